/*
 * Shows one day's attendance and payments as metric cards and lists, read through two asynchronous
 * callbacks. Each load takes a new generation number and starts both reads; a result is stored
 * only if its generation is still the current one, and then the whole page is built again from the
 * stored tallies. Changing the day, pressing refresh or F5 and finance changes start a load, while
 * a new currency or language only rebuilds. The owner is told of each accepted result through
 * callbacks, which receive null when there is nothing to pass on.
 */
#include "features/reports/presentation/widgets/reports_main/daily_tally_tab.h"

#include "core/utils/arabic_numerals.h"
#include "core/database/services/finance_revision_service.h"
#include "core/di/service_locator.h"
#include "core/utils/app_date_formatter.h"
#include "core/widgets/cards/app_card.h"
#include "core/widgets/icons/huge_icon.h"
#include "core/widgets/illustrations/auto_quorvi_icon.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/finance/domain/entities/finance_enums.h"
#include "features/reports/presentation/widgets/common/report_empty_state.h"
#include "features/reports/presentation/widgets/common/report_format_utils.h"
#include "features/reports/presentation/widgets/common/report_list_row.h"
#include "features/reports/presentation/widgets/common/report_section_header.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"
#include "features/reports/presentation/widgets/reports_main/reports_main_widgets.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace quorvi {

using namespace Qt::StringLiterals;
using report_ui::scheme;

namespace {

QString dailyPick(bool en, const QString& english, const QString& arabic) { return en ? english : arabic; }

StyledText::ColorFn dailyMuted() { return themetext::color(&AppColorScheme::onSurfaceVariant); }

// The tinted circle holding the money icon of a method line.
class DailyMethodBadge final : public QWidget {
public:
  explicit DailyMethodBadge(QWidget* parent = nullptr) : QWidget(parent) {
    setFixedSize(36, 36);
    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(report_ui::hugeIcon(HugeIcons::money01, themetext::color(&AppColorScheme::primary), 18, this), 0, Qt::AlignCenter);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(report_ui::alpha(scheme().primary, 0.12));
    p.drawEllipse(QRectF(rect()));
  }
};

// Stacks the given widgets without gaps inside one chart card; the layout takes them over as
// children, so callers pass freshly made rows and do not delete them.
QWidget* dailyListCard(const std::vector<QWidget*>& rows) {
  auto* list = new QWidget();
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(4, 4, 4, 4);
  column->setSpacing(0);
  for (QWidget* row : rows) column->addWidget(row);
  return reports_main::chartCard(list);
}

// A list as long as the day is busy: painted rows that scroll inside a card
// of bounded height, so neither the card's shadow nor a widget per row grows
// with the account.
QWidget* dailyLongListCard(std::vector<ReportListRowData> rows, const QString& name, ReportListRowsView** view) {
  // The view is handed back through the out parameter, so the tab can keep a pointer to it until
  // the next rebuild clears that pointer.
  auto* list = new ReportListRowsView(std::move(rows));
  list->setObjectName(name);
  *view = list;
  return dailyListCard({list});
}

}  // namespace

// The revision service is optional: when it is not registered the pointer is null and the tab
// simply does not follow finance changes. The pointer is borrowed from the locator, not owned.
DailyTallyTab::Dependencies DailyTallyTab::Dependencies::defaults() {
  ServiceLocator& l = sl();
  return {.reads = l.get<DailyTallyReads>(),
          .revisions = l.isRegistered<FinanceRevisionService>() ? &l.get<FinanceRevisionService>() : nullptr};
}

DailyTallyTab::DailyTallyTab(QDate day, QString currency, PaymentsCallback onPayments, AttendanceCallback onAttendance,
                             Dependencies deps, QWidget* parent)
    : QWidget(parent), day_(day), currency_(std::move(currency)), onPayments_(std::move(onPayments)),
      onAttendance_(std::move(onAttendance)), deps_(std::move(deps)) {
  // Lets the tab take the keyboard focus by click or Tab key, which the F5 handling depends on.
  setFocusPolicy(Qt::StrongFocus);
  // The root layout has to exist before the first load, because that load rebuilds the page into
  // it at once.
  root_ = new QVBoxLayout(this);
  root_->setContentsMargins(0, 0, 0, 0);
  // Every finance change reloads both tallies, without a debounce.
  if (deps_.revisions != nullptr) {
    // A silent load: the page keeps what it shows, with no loading state, until the new results
    // land.
    financeChanges_ = deps_.revisions->listen([this](const FinanceChange&) { load(true); });
  }
  load(false);
}

DailyTallyTab::~DailyTallyTab() {
  *alive_ = false;
  // Ends the subscription while the object is still whole, so no finance change can start a load
  // on a tab being torn down. Reads still under way are stopped by their weak pointers, which
  // expire when alive_ is released after this body.
  financeChanges_.cancel();
}

// The same day again is ignored, so setting it repeatedly starts no further reads.
void DailyTallyTab::setDay(QDate day) {
  if (day == day_) return;
  day_ = day;
  load(false);
}

void DailyTallyTab::setCurrency(QString currency) {
  if (currency == currency_) return;
  currency_ = std::move(currency);
  // The stored amounts carry no currency text; it is added while building, so no new read is
  // needed.
  rebuild();
}

void DailyTallyTab::refresh() { load(false); }

void DailyTallyTab::load(bool silent) {
  // Makes the results of earlier loads stale. After a quick change from day A to day B, a late
  // answer for A carries the old number and is dropped instead of overwriting B.
  const int generation = ++generation_;
  if (!silent) {
    loading_ = true;
    paymentsFailed_ = false;
    // Shows the loading state at once: the indicator if nothing has been read yet, otherwise the
    // earlier content with its refresh button disabled.
    rebuild();
  }
  const QDateTime day = day_.startOfDay();
  // Both reads run together; the load ends when both have.
  auto remaining = std::make_shared<int>(2);
  std::weak_ptr<bool> alive = alive_;
  // Called once per read, whether it succeeded, failed or was not available. The counter is shared
  // by both copies, so the first call takes it from 2 to 1 and returns, and the second ends the
  // load. An outdated load never clears loading_; the newest one does, even a silent one that
  // overtook a visible load.
  auto ended = [this, alive, generation, remaining] {
    if (--*remaining > 0 || alive.expired() || generation != generation_) return;
    loading_ = false;
    rebuild();
    Q_EMIT loadFinished();
  };
  loadAttendance(day, generation, ended);
  loadPayments(day, generation, ended);
}

void DailyTallyTab::loadPayments(const QDateTime& day, int generation, std::function<void()> ended) {
  // A missing reader still has to report its end, or the counter would never reach zero and the
  // loading state would stay on.
  if (!deps_.reads.payments) {
    ended();
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  // The order of the checks matters: alive is tested before generation_, since reading a member of
  // a destroyed tab is not allowed. A stale result skips the storing but still reports its end.
  deps_.reads.payments(day, [this, alive, generation, ended](Result<DailyPaymentsRead> result) {
    if (alive.expired()) return;
    if (generation == generation_) {
      if (result) {
        payments_ = std::move(result->tally);
        paymentsFailed_ = false;
        // Payments can be read while their reversals are not. This is no failure: the tally is
        // kept, but the flag makes the page hide its sums of money.
        reversalsUnknown_ = result->reversalsError.has_value();
        if (reversalsUnknown_) qWarning().noquote() << "[DailyTallyTab] reversals unread error=" << *result->reversalsError;
        rebuild();
        // Totals that may be too high are not handed on (the daily export).
        if (onPayments_) onPayments_(reversalsUnknown_ ? nullptr : &*payments_);
      } else {
        qWarning().noquote() << "[DailyTallyTab] payments load failed error=" << result.error().message();
        // An earlier tally may remain in payments_; this flag is what keeps the section from
        // showing it.
        paymentsFailed_ = true;
        rebuild();
        if (onPayments_) onPayments_(nullptr);
      }
    }
    ended();
  });
}

// Follows the same steps as the payments read, with no partial case: the tally is either complete
// or failed.
void DailyTallyTab::loadAttendance(const QDateTime& day, int generation, std::function<void()> ended) {
  if (!deps_.reads.attendance) {
    ended();
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  deps_.reads.attendance(day, [this, alive, generation, ended](Result<DailyAttendanceTally> result) {
    if (alive.expired()) return;
    if (generation == generation_) {
      if (result) {
        attendance_ = std::move(*result);
        attendanceFailed_ = false;
        rebuild();
        if (onAttendance_) onAttendance_(&*attendance_);
      } else {
        qWarning().noquote() << "[DailyTallyTab] attendance load failed error=" << result.error().message();
        attendanceFailed_ = true;
        rebuild();
        if (onAttendance_) onAttendance_(nullptr);
      }
    }
    ended();
  });
}

void DailyTallyTab::keyPressEvent(QKeyEvent* event) {
  // The desktop's pull to refresh.
  if (event->key() == Qt::Key_F5) {
    refresh();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

// The base class handles the event first, so the rebuild already sees the new language or
// direction. The check of root_ covers an event that comes before the layout is in place.
void DailyTallyTab::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Texts are made for one language: a switch builds the tab again.
  if ((event->type() == QEvent::LanguageChange || event->type() == QEvent::LayoutDirectionChange) && root_)
    rebuild();
}

// Throws the page away and builds it again from the stored tallies. It must stay callable at any
// moment of a load, so every section copes with its tally being absent.
void DailyTallyTab::rebuild() {
  // Has to be read before scroll_ is cleared below; it is 0 when the loading indicator was
  // showing.
  const int scrolled = scroll_ != nullptr ? scroll_->verticalScrollBar()->value() : 0;
  if (shown_) {
    // Deletion is deferred because a rebuild can start from a click on the refresh button inside
    // this very widget, which must outlive its own signal. Until then the old page is still a
    // child of the tab, so it is hidden and taken out of the layout.
    shown_->hide();
    root_->removeWidget(shown_);
    shown_->deleteLater();
  }
  // These point into the old page. A section that is not built this time leaves its pointer null,
  // so none of them refers to a widget about to be deleted.
  scroll_ = nullptr;
  refresh_ = nullptr;
  absentees_ = nullptr;
  entries_ = nullptr;
  // The indicator replaces the page only while neither tally has ever arrived; later loads keep
  // the content in view.
  if (loading_ && !payments_ && !attendance_) {
    shown_ = new AppLoadingIndicator(this);
    root_->addWidget(shown_);
    return;
  }
  const bool en = report_ui::isEnglish(this);
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget();
  content->setObjectName(u"reportsTabContent"_s);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 8, 16, 24);
  column->setSpacing(12);

  auto* top = new QHBoxLayout();
  top->addStretch(1);
  auto* button = new QPushButton(dailyPick(en, u"Refresh"_s, u"تحديث"_s), content);
  button->setObjectName(u"daily-tally-refresh"_s);
  button->setFlat(true);
  button->setCursor(Qt::PointingHandCursor);
  // Disabled during a visible load; the rebuild at the end of that load makes a new, enabled
  // button.
  button->setEnabled(!loading_);
  connect(button, &QPushButton::clicked, this, [this] { refresh(); });
  top->addWidget(button);
  refresh_ = button;
  column->addLayout(top);

  addAttendanceSection(column);
  addPaymentsSection(column);
  column->addStretch(1);
  scroll_->setWidget(content);
  root_->addWidget(scroll_);
  shown_ = scroll_;
  scroll_->verticalScrollBar()->setValue(scrolled);
}

// Goes from the least to the most detail and leaves early: failed or absent data, then a day
// without lessons, each end in a note instead of cards full of zeros.
void DailyTallyTab::addAttendanceSection(QVBoxLayout* column) {
  const bool en = report_ui::isEnglish(this);
  const QString lang = report_ui::languageCode(this);
  column->addWidget(new ReportSectionHeader(dailyPick(en, u"Attendance"_s, u"الحضور"_s)));
  if (attendanceFailed_ || !attendance_) {
    column->addWidget(new ReportEmptyState(dailyPick(en, u"Data not available"_s, u"بيانات غير متوفرة"_s)));
    return;
  }
  const DailyAttendanceTally& t = *attendance_;
  if (t.totalSessions == 0) {
    column->addWidget(new ReportEmptyState(dailyPick(en, u"No lessons on this day"_s, u"لا توجد حصص في هذا اليوم"_s)));
    return;
  }
  auto count = [&](int v) { return ReportFormatUtils::amount(double(v), lang); };
  const std::optional<double> rate = t.attendanceRate();
  std::vector<reports_main::Metric> cards = {
      {dailyPick(en, u"Present"_s, u"حاضر"_s), count(t.attended + t.late), &HugeIcons::userCheck01, reports_main::green()},
      {dailyPick(en, u"Absent"_s, u"غائب"_s), count(t.absent), &HugeIcons::userRemove01, scheme().error},
      {dailyPick(en, u"Excused"_s, u"بعذر"_s), count(t.excused), &HugeIcons::userQuestion01, reports_main::amber()},
      {dailyPick(en, u"Attendance rate"_s, u"نسبة الحضور"_s), rate ? ReportFormatUtils::percent(*rate, lang) : u"—"_s,
       &HugeIcons::chartLineData01, scheme().primary},
  };
  if (t.late > 0) {
    cards.push_back({dailyPick(en, u"Late"_s, u"متأخر"_s), count(t.late), &HugeIcons::clock01,
                     reports_main::tertiaryOrSecondary()});
  }
  column->addWidget(reports_main::metricWrap(cards));

  // `_SessionsSummary`.
  QStringList parts{count(t.totalSessions) + dailyPick(en, u" lessons"_s, u" حصة"_s),
                    count(t.recordedSessions) + dailyPick(en, u" recorded"_s, u" مسجلة"_s)};
  if (t.unrecordedSessions > 0)
    parts.append(count(t.unrecordedSessions) + dailyPick(en, u" not recorded yet"_s, u" لم يُسجل حضورها"_s));
  if (t.cancelledSessions > 0)
    parts.append(count(t.cancelledSessions) + dailyPick(en, u" cancelled or postponed"_s, u" ملغاة أو مؤجلة"_s));
  auto* summary = new QWidget();
  auto* line = new QHBoxLayout(summary);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(10);
  line->addWidget(report_ui::hugeIcon(HugeIcons::calendar03, themetext::color(&AppColorScheme::primary), 22, summary));
  // The line is muted when every lesson is recorded and takes the stronger text colour while some
  // are still open.
  auto* text = report_ui::text(parts.join(u" · "_s), 13, 500,
                               t.unrecordedSessions > 0 ? themetext::color(&AppColorScheme::onSurface) : dailyMuted(), 2,
                               summary);
  text->setObjectName(u"daily-tally-sessions"_s);
  line->addWidget(text, 1);
  column->addWidget(new AppCard(summary, QMargins(14, 12, 14, 12)));

  if (t.absentees.empty()) return;
  column->addWidget(new ReportSectionHeader(dailyPick(en, u"Absent students"_s, u"الغائبون"_s)));
  std::vector<ReportListRowData> rows;
  rows.reserve(t.absentees.size());
  // The list mixes excused and unexcused students; one colour, chosen here, marks both the avatar
  // and the badge. An entry without a group is named a private lesson.
  for (const DailyAbsentEntry& entry : t.absentees) {
    const QColor color = entry.excused ? reports_main::amber() : scheme().error;
    rows.push_back({
        .avatarName = entry.studentName,
        .avatarColor = color,
        .title = entry.studentName,
        .subtitle = entry.groupName.value_or(dailyPick(en, u"Private lesson"_s, u"حصة خاصة"_s)) + u" · "_s +
                    AppDateFormatter::time(lang, entry.time),
        .badge = entry.excused ? dailyPick(en, u"Excused"_s, u"بعذر"_s) : dailyPick(en, u"Absent"_s, u"غائب"_s),
        .badgeColor = color,
    });
  }
  column->addWidget(dailyLongListCard(std::move(rows), u"daily-tally-absentees"_s, &absentees_));
}

// Handles three states: nothing to show, a full tally, and a tally whose reversals are unknown. In
// the last one the counts and lists remain while the sums are held back.
void DailyTallyTab::addPaymentsSection(QVBoxLayout* column) {
  const bool en = report_ui::isEnglish(this);
  const QString lang = report_ui::languageCode(this);
  column->addWidget(new ReportSectionHeader(dailyPick(en, u"Payments"_s, u"المدفوعات"_s)));
  if (paymentsFailed_ || !payments_) {
    column->addWidget(new ReportEmptyState(dailyPick(en, u"Data not available"_s, u"بيانات غير متوفرة"_s)));
    return;
  }
  const DailyPaymentsTally& t = *payments_;
  auto count = [&](int v) { return ReportFormatUtils::amount(double(v), lang); };
  // Without the reversed amounts every sum of money could be too high: none
  // is shown, the counts are.
  auto money = [&](qint64 v) {
    return reversalsUnknown_ ? u"—"_s : ReportFormatUtils::amountWithCurrency(double(v), currency_, lang);
  };
  std::vector<reports_main::Metric> cards = {
      {dailyPick(en, u"Payments count"_s, u"عدد عمليات الدفع"_s), count(t.paymentCount), &HugeIcons::receiptDollar,
       scheme().primary}};
  // What was collected is the gross sum less the reversals: 500 taken and 120 reversed shows 380.
  // When the reversals are unknown the card is left out and a notice below says why.
  if (!reversalsUnknown_) {
    cards.push_back({dailyPick(en, u"Total collected"_s, u"إجمالي المحصّل"_s), money(t.grossTotal - t.reversedTotal),
                     &HugeIcons::moneyReceive01, reports_main::green()});
  }
  cards.push_back({dailyPick(en, u"Students"_s, u"عدد الطلاب"_s), count(t.payerCount), &HugeIcons::userGroup,
                   scheme().secondary});
  // The reversed card appears only for a known amount above zero, so an ordinary day has three
  // cards.
  if (!reversalsUnknown_ && t.reversedTotal > 0) {
    cards.push_back({dailyPick(en, u"Reversed"_s, u"مرتجع"_s), money(t.reversedTotal), &HugeIcons::moneySend01,
                     scheme().error});
  }
  column->addWidget(reports_main::metricWrap(cards));
  if (reversalsUnknown_) {
    auto* notice = report_ui::text(dailyPick(en, u"The reversed amounts could not be read, so the total collected is not shown."_s,
                                        u"تعذّرت قراءة المبالغ المرتجعة، لذلك لا يظهر إجمالي المحصّل."_s),
                                   12, 600, themetext::color(&AppColorScheme::error), 0);
    notice->setObjectName(u"daily-tally-reversals-error"_s);
    column->addWidget(notice);
  }
  // Leaves after the cards, so a day without payments still shows its zero counts but no empty
  // lists.
  if (t.paymentCount == 0) {
    column->addWidget(
        new ReportEmptyState(dailyPick(en, u"No payments were recorded on this day"_s, u"لا توجد عمليات دفع في هذا اليوم"_s)));
    return;
  }
  column->addWidget(new ReportSectionHeader(dailyPick(en, u"By payment method"_s, u"حسب طريقة الدفع"_s)));
  std::vector<QWidget*> methods;
  for (const DailyTallyMethodTotal& m : t.methodTotals) {
    // One widget per method is affordable here because the rows are grouped by method; the entries
    // further down grow with the number of payments and use the painted list instead.
    methods.push_back(new ReportListRow({
        .leading = new DailyMethodBadge(),
        .title = paymentMethodLabel(m.method, !en),
        .subtitle = count(m.count) + dailyPick(en, u" payments"_s, u" عملية"_s),
        .value = money(m.amount),
        .valueColor = reports_main::green(),
    }));
  }
  column->addWidget(dailyListCard(methods));
  column->addWidget(new ReportSectionHeader(dailyPick(en, u"Payments"_s, u"عمليات الدفع"_s)));
  std::vector<ReportListRowData> entries;
  entries.reserve(t.entries.size());
  for (const DailyTallyEntry& e : t.entries) {
    QString subtitle = AppDateFormatter::time(lang, e.paidAt) + ArabicNumerals::separator(lang) + paymentMethodLabel(e.method, !en);
    // A reversed payment stays in the list, marked in its subtitle and by the error colour of its
    // amount, which is the net one.
    if (e.reversed) subtitle += ArabicNumerals::separator(lang) + dailyPick(en, u"Reversed"_s, u"مرتجع"_s);
    entries.push_back({
        .avatarName = e.studentName,
        .avatarColor = scheme().primary,
        .title = e.studentName,
        .subtitle = subtitle,
        .value = money(e.netAmount),
        .valueColor = e.reversed ? scheme().error : reports_main::green(),
    });
  }
  column->addWidget(dailyLongListCard(std::move(entries), u"daily-tally-entries"_s, &entries_));
}

}  // namespace quorvi
