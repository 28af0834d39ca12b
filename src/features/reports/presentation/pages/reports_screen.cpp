/*
 * Shows the three report tabs under one bar, with a shared export to PDF. Changes of tab, day,
 * language or finance state end in refresh methods that derive the bar, the pills and the shown
 * body from the members, so they can be run again at any time after construction. The finance
 * state drives the month and the base currency; the month's payments are read separately and
 * matched to it by month and by a request number. Tab bodies are built when first needed and then
 * kept. Exports use data already loaded, build the document in the background and come back to the
 * application thread to save it. Late callbacks test a shared alive flag before they touch the
 * screen.
 */
#include "features/reports/presentation/pages/reports_screen.h"

#include "core/platform/share_service.h"

#include "core/database/database_read_worker.h"
#include "core/di/async_support.h"
#include "core/services/report_pdf_service.h"
#include "core/theme/app_theme.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/box_shadow.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/error_states/app_error_state.h"
#include "core/widgets/help/page_help_button.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/motion/circular_spinner.h"
#include "core/widgets/motion/reduce_motion.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/finance/domain/repositories/finance_repository.h"
#include "features/finance/presentation/bloc/finance_cubit.h"
#include "features/quorvi_guide/presentation/widgets/quorvi_guide_tab_marker.h"
#include "features/reports/presentation/bloc/reports_cubit.h"
#include "features/reports/presentation/pages/reports_screen_exports.h"
#include "features/reports/presentation/widgets/common/report_day_navigator.h"
#include "features/reports/presentation/widgets/common/report_month_navigator.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"
#include "features/reports/presentation/widgets/reports_main/performance_report_tab.h"
#include "l10n/app_localizations.h"

#include <QFileInfo>
#include <QAbstractButton>
#include <QAccessible>
#include <QEasingCurve>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace quorvi {

using namespace Qt::StringLiterals;
using report_ui::scheme;

namespace {

constexpr int kPillAnimationMs = 180;

// Blends each channel linearly, alpha included: from 0.2 to 0.6 at t = 0.5 gives 0.4. t is
// expected within 0 to 1.
QColor mix(const QColor& a, const QColor& b, qreal t) {
  return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                          float(a.blueF() + (b.blueF() - a.blueF()) * t),
                          float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// The year counts too: 1 March and 31 March of one year match, March of two different years does
// not.
bool sameMonth(const QDateTime& a, const QDateTime& b) {
  return a.date().year() == b.date().year() && a.date().month() == b.date().month();
}

bool dark() { return scheme().isDark(); }

// The red PDF mark of the export action.
class ExportPdfButton final : public QAbstractButton {
public:
  explicit ExportPdfButton(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFixedSize(40, 40);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || hasFocus()) {
      p.setPen(Qt::NoPen);
      p.setBrush(report_ui::alpha(scheme().onSurface, 0.08));
      p.drawEllipse(rect());
    }
    QColor red = scheme().error;
    if (!isEnabled()) red.setAlphaF(0.38f);
    MaterialIconPainter::paint(p, QRectF(8, 8, 24, 24), MaterialIcons::pictureAsPdfRounded, red, layoutDirection());
  }
  // The hover circle depends on underMouse(), so entering and leaving each have to ask for a
  // repaint.
  void enterEvent(QEnterEvent*) override { update(); }
  void leaveEvent(QEvent*) override { update(); }
};

}  // namespace

// One tab of the pill row: raised on a lighter surface with a soft shadow
// while selected, flat and muted otherwise; the change eases out in 180 ms.
class ReportsTabPill final : public QAbstractButton {
public:
  ReportsTabPill(QString label, QWidget* parent) : QAbstractButton(parent) {
    setText(label);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setMinimumHeight(40);
    // The width hint is ignored, so with equal stretch in the row the pills share the width evenly
    // whatever the length of their labels.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    animation_.setEasingCurve(QEasingCurve::OutCubic);
    animation_.setDuration(kPillAnimationMs);
    QObject::connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
      selection_ = v.toReal();
      update();
    });
    // A checked pill stays checked on a second tap: the row decides.
    QObject::connect(this, &QAbstractButton::toggled, this, [this](bool on) {
      // A new run starts from the value now painted. A pill deselected while at 0.6 fades from 0.6
      // to 0 and does not jump to 1 first.
      animation_.stop();
      // A hidden pill takes its end value at once, so the row does not play an old change when it
      // appears.
      if (ReduceMotion::enabled() || !isVisible()) {
        selection_ = on ? 1.0 : 0.0;
        update();
        return;
      }
      animation_.setStartValue(selection_);
      animation_.setEndValue(on ? 1.0 : 0.0);
      animation_.start();
    });
  }
  [[nodiscard]] QSize sizeHint() const override { return {120, 40}; }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppColorScheme& c = scheme();
    const QRectF box = QRectF(rect()).adjusted(3, 3, -3, -3);
    // Near zero the raised surface would be invisible, so the shadow and fill are skipped.
    if (selection_ > 0.001) {
      p.save();
      p.setOpacity(selection_);
      BoxShadowPainter::paint(p, box, 10,
                              {BoxShadow{report_ui::alpha(c.shadow.isValid() ? c.shadow : Qt::black, dark() ? 0.30 : 0.10),
                                         QPointF(0, 2), 8}});
      p.setPen(Qt::NoPen);
      p.setBrush(dark() ? c.surfaceContainerHighest : c.surfaceContainerLowest);
      p.drawRoundedRect(box, 10, 10);
      p.restore();
    }
    QFont font = themetext::roleFont(&AppTextTheme::labelLarge, 14);
    // Weight cannot be blended like the colour, so it switches once, halfway through the
    // animation. The font is set before measuring, because the elided text depends on it.
    font.setWeight(selection_ >= 0.5 ? QFont::Bold : QFont::DemiBold);
    p.setFont(font);
    p.setPen(mix(c.onSurfaceVariant, c.primary, selection_));
    const QRectF textBox = box.adjusted(8, 0, -8, 0);
    const QString shown = QFontMetrics(font).elidedText(text(), Qt::ElideRight, int(textBox.width()));
    p.drawText(textBox, Qt::AlignCenter | Qt::TextSingleLine, shown);
    if (hasFocus()) {
      p.setPen(QPen(report_ui::alpha(c.primary, 0.6), 1.5));
      p.setBrush(Qt::NoBrush);
      p.drawRoundedRect(box, 10, 10);
    }
  }

private:
  QVariantAnimation animation_;
  qreal selection_ = 0;
};

// The three pills, from the start side: financial, daily, performance.
class ReportsTabPills final : public QWidget {
public:
  ReportsTabPills(std::function<void(ReportsMainTab)> onTap, QWidget* parent)
      : QWidget(parent), onTap_(std::move(onTap)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(4);
    for (ReportsMainTab tab : kOrder) {
      auto* pill = new ReportsTabPill({}, this);
      row->addWidget(pill, 1);
      // Qt has already toggled the tapped pill when clicked arrives. Restoring the current tab's
      // marks first undoes that, and the screen then sets the new ones through changeMainTab and
      // refreshPills. A tap on the active pill therefore leaves it checked.
      QObject::connect(pill, &QAbstractButton::clicked, this, [this, tab] {
        // The row keeps the check marks in line with the screen's tab.
        setActive(active_);
        onTap_(tab);
      });
      pills_.push_back(pill);
    }
  }
  void setTexts(bool english) {
    for (size_t i = 0; i < pills_.size(); ++i) {
      pills_[i]->setText(ReportsScreen::titleFor(kOrder[i], english));
      pills_[i]->setAccessibleName(pills_[i]->text());
    }
  }
  // Exactly one pill ends up checked. A setChecked that changes nothing emits no toggled signal,
  // so repeated calls start no animation.
  void setActive(ReportsMainTab tab) {
    active_ = tab;
    for (size_t i = 0; i < pills_.size(); ++i) pills_[i]->setChecked(kOrder[i] == tab);
  }
  [[nodiscard]] QStringList labels() const {
    QStringList out;
    for (const auto* pill : pills_) out << pill->text();
    return out;
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(dark() ? scheme().surfaceContainer : scheme().surfaceContainerHigh);
    p.drawRoundedRect(QRectF(rect()), 14, 14);
  }

private:
  // pills_ is filled in this order, and the index loops above rely on both lists matching. It is
  // the visual order only: the pages in the body stack are numbered differently.
  static constexpr ReportsMainTab kOrder[] = {ReportsMainTab::financial, ReportsMainTab::daily,
                                              ReportsMainTab::general};
  std::function<void(ReportsMainTab)> onTap_;
  std::vector<ReportsTabPill*> pills_;
  ReportsMainTab active_ = ReportsMainTab::general;
};

// Used for both the pills and the bar's title, so the two cannot differ. The performance tab
// leaves the switch and takes the last return.
QString ReportsScreen::titleFor(ReportsMainTab tab, bool english) {
  switch (tab) {
    case ReportsMainTab::financial: return u"التقرير المالي"_s;
    case ReportsMainTab::daily: return english ? u"Daily Tally"_s : u"الحصر اليومي"_s;
    case ReportsMainTab::general: break;
  }
  return english ? u"Performance Report"_s : u"تقرير الأداء"_s;
}

// The clock is settled first because the selected day and the bar's navigators are made from it.
// The three refresh calls come last because they use widgets created on the way.
ReportsScreen::ReportsScreen(Dependencies deps, int initialTabIndex, QWidget* parent)
    : QWidget(parent), deps_(std::move(deps)) {
  if (!deps_.clock) deps_.clock = [] { return QDateTime::currentDateTime(); };
  // 1 opens the financial tab, 2 the daily tab, and any other number, negative ones included, the
  // performance tab.
  activeTab_ = initialTabIndex == 1   ? ReportsMainTab::financial
               : initialTabIndex == 2 ? ReportsMainTab::daily
                                      : ReportsMainTab::general;
  selectedDay_ = deps_.clock().date().startOfDay();
  // A null channel is the sign, in loadPaymentsIfNeeded, to read on this thread.
  if (deps_.worker) paymentsChannel_ = std::make_unique<DatabaseReadChannel>(deps_.worker);
  // The screen itself can hold the keyboard focus, which lets F5 reach keyPressEvent even when no
  // child has it.
  setFocusPolicy(Qt::StrongFocus);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  buildBar();

  pills_ = new ReportsTabPills([this](ReportsMainTab tab) { changeMainTab(tab); }, nullptr);
  pillsBox_ = new QWidget(this);
  auto* pillsLayout = new QVBoxLayout(pillsBox_);
  pillsLayout->setContentsMargins(16, 8, 16, 4);
  marker_ = new QuorviGuideTabMarker(pills_, {}, pillsBox_);
  pillsLayout->addWidget(marker_);
  column->addWidget(pillsBox_);

  bodies_ = new QStackedWidget(this);
  // The order of the calls fixes the stack indexes that refreshBody uses: 0 performance, 1
  // financial, 2 daily.
  auto page = [this](QVBoxLayout*& layout) {
    auto* w = new QWidget(bodies_);
    layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    bodies_->addWidget(w);
    return w;
  };
  page(performanceLayout_);  // the performance tab's place, filled at first sight
  financialPage_ = page(financialLayout_);
  dailyPage_ = page(dailyLayout_);
  column->addWidget(bodies_, 1);

  if (deps_.finance) {
    financeSubscription_ = deps_.finance->listen([this](const FinanceState&) { onFinanceState(); });
    // An overview that is already loaded gives the currency right away. An empty name counts as
    // EGP, while an unset baseCurrency_ means that no overview has been seen yet.
    if (const FinanceLoaded* loaded = financeLoadedOf(deps_.finance->state()))
      baseCurrency_ = loaded->summary.baseCurrency.isEmpty() ? u"EGP"_s : loaded->summary.baseCurrency;
  }
  refreshBar();
  refreshPills();
  refreshBody();
}

ReportsScreen::~ReportsScreen() {
  *alive_ = false;
  // The flag is already false here, so a read or export that finishes later returns before it
  // touches a member. The subscription and the channel are then stopped while the members they use
  // still exist.
  financeSubscription_.cancel();
  if (paymentsChannel_) paymentsChannel_->cancel();
  // The tabs go before the state holder they read is closed.
  delete bodies_;
  bodies_ = nullptr;
  // The adapters hold plain pointers to widgets deleted just above; they are only dropped here,
  // not called.
  dailyBody_.reset();
  financialBody_.reset();
  // Only the reports holder is closed. The finance holder is left open, since the screen merely
  // listens to it.
  if (deps_.reports) deps_.reports->close();
}

// Needs the screen's column layout, the clock and the selected day, so it runs after those are set
// in the constructor.
void ReportsScreen::buildBar() {
  auto* bar = new QWidget(this);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(20, 12, 12, 4);
  row->setSpacing(4);
  title_ = report_ui::text({}, 22, 700, themetext::color(&AppColorScheme::onSurface), 1, bar);
  row->addWidget(title_);
  help_ = new PageHelpButton(HelpTopic::reports, bar);
  row->addWidget(help_);
  row->addStretch(1);

  // Both steppers share this slot; refreshBar shows the day stepper on the daily tab, the month
  // stepper on a loaded financial tab, and neither otherwise.
  stepperSlot_ = new QWidget(bar);
  auto* stepperRow = new QHBoxLayout(stepperSlot_);
  stepperRow->setContentsMargins(0, 0, 0, 0);
  dayNavigator_ = new ReportDayNavigator(selectedDay_, [this](const QDateTime& day) { selectDay(day); },
                                         deps_.clock, showDatePicker, stepperSlot_);
  stepperRow->addWidget(dayNavigator_);
  // The month is not stored here. The request goes to the finance holder, and the stepper and the
  // payments follow when its new state reaches onFinanceState.
  monthNavigator_ = new ReportMonthNavigator(deps_.clock().date().startOfDay(), [this](const QDateTime& month) {
    if (deps_.finance && !deps_.finance->isClosed()) deps_.finance->changeMonth(month);
  }, stepperSlot_);
  stepperRow->addWidget(monthNavigator_);
  row->addWidget(stepperSlot_);

  // No pull gesture on the desktop: the bar's refresh (and F5) does what a
  // pull does on the active tab.
  refreshButton_ = new AppIconButton(MaterialIcon{0xe5d5, MaterialIconStyle::rounded}, 22, {},
                                     [this] { refreshActiveTab(); }, bar);
  row->addWidget(refreshButton_);

  exportButton_ = new QWidget(bar);
  exportButton_->setFixedSize(40, 40);
  // Page 0 is the PDF mark and page 1 the spinner; refreshBar picks between them by these numbers.
  exportStack_ = new QStackedLayout(exportButton_);
  auto* pdf = new ExportPdfButton(exportButton_);
  QObject::connect(pdf, &QAbstractButton::clicked, this, [this] { (void)exportActiveTab(); });
  exportStack_->addWidget(pdf);
  auto* spinnerBox = new QWidget(exportButton_);
  auto* spinnerLayout = new QHBoxLayout(spinnerBox);
  spinnerLayout->setContentsMargins(0, 0, 0, 0);
  exportSpinner_ = new CircularSpinner(20, 2.5, spinnerBox);
  spinnerLayout->addWidget(exportSpinner_, 0, Qt::AlignCenter);
  exportStack_->addWidget(spinnerBox);
  row->addWidget(exportButton_);
  layout()->addWidget(bar);
}

// Texts are set by code, so they have to be written again after a language change. The body is not
// rebuilt here.
void ReportsScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) {
    refreshBar();
    refreshPills();
  }
}

void ReportsScreen::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F5) {
    refreshActiveTab();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void ReportsScreen::refreshActiveTab() {
  switch (activeTab_) {
    case ReportsMainTab::general:
      if (performanceTab_) performanceTab_->load(performanceTab_->selectedPeriod(), true);
      break;
    // The payments are tied to the month, so this leaves a finished read of the same month
    // untouched.
    case ReportsMainTab::financial:
      // The overview of the selected month; the payments stay while the
      // month does.
      if (deps_.finance && !deps_.finance->isClosed()) deps_.finance->loadCurrentMonth();
      break;
    case ReportsMainTab::daily:
      if (dailyBody_) dailyBody_->refresh();
      break;
  }
}

// The tab is stored first because all three refresh calls read it. Bodies of the other tabs stay
// built behind the stack and keep their state.
void ReportsScreen::changeMainTab(ReportsMainTab tab) {
  activeTab_ = tab;
  refreshBar();
  refreshPills();
  refreshBody();
}

void ReportsScreen::selectDay(const QDateTime& day) {
  // The same day again changes nothing: the tab would not reload it, so
  // clearing its tallies would only disable the export.
  if (day.date() == selectedDay_.date()) return;
  selectedDay_ = day.date().startOfDay();
  // Until the daily tab reports the new day, the daily export does nothing.
  paymentsTally_.reset();
  attendanceTally_.reset();
  dayNavigator_->setDate(selectedDay_);
  if (dailyBody_) dailyBody_->setDay(selectedDay_);
}

QStringList ReportsScreen::pillLabels() const { return pills_->labels(); }

QWidget* ReportsScreen::pillRow() const { return pills_; }

// Null while the active tab has nothing built. On the financial tab a waiting or error widget
// comes before the body, which is kept but hidden at that time.
QWidget* ReportsScreen::shownBody() const {
  switch (activeTab_) {
    case ReportsMainTab::general: return performanceTab_;
    case ReportsMainTab::financial:
      if (financialWaiting_) return financialWaiting_;
      return financialBody_ ? financialBody_->widget() : nullptr;
    case ReportsMainTab::daily: return dailyBody_ ? dailyBody_->widget() : dailyWaiting_.data();
  }
  return nullptr;
}

// The currency is updated before the bodies are refreshed, because the daily tab uses it there. A
// state without an overview keeps the last currency known.
void ReportsScreen::onFinanceState() {
  const FinanceLoaded* loaded = financeLoadedOf(deps_.finance->state());
  if (loaded) baseCurrency_ = loaded->summary.baseCurrency.isEmpty() ? u"EGP"_s : loaded->summary.baseCurrency;
  refreshBar();
  if (activeTab_ == ReportsMainTab::financial) {
    refreshPills();
    refreshFinancialBody();
  } else if (activeTab_ == ReportsMainTab::daily && (loaded || !dailyBody_)) {
    refreshDailyBody();
  }
}

void ReportsScreen::refreshBar() {
  const bool en = report_ui::isEnglish(this);
  title_->setText(titleFor(activeTab_, en));
  help_->setTopic(activeTab_ == ReportsMainTab::financial ? HelpTopic::payments : HelpTopic::reports);
  dayNavigator_->setVisible(activeTab_ == ReportsMainTab::daily);
  const FinanceLoaded* loaded = deps_.finance ? financeLoadedOf(deps_.finance->state()) : nullptr;
  const bool month = activeTab_ == ReportsMainTab::financial && loaded;
  // The month is set before the stepper is shown, so it does not appear with the month of an
  // earlier state.
  if (month) monthNavigator_->setMonth(loaded->selectedMonth);
  monthNavigator_->setVisible(month);
  // The daily tab has a refresh of its own.
  refreshButton_->setVisible(activeTab_ != ReportsMainTab::daily);
  refreshButton_->setToolTip(en ? u"Refresh"_s : u"تحديث"_s);
  refreshButton_->setAccessibleName(refreshButton_->toolTip());
  const QString tip = en ? u"Export this report as a PDF file"_s : u"تصدير التقرير كملف PDF"_s;
  exportButton_->setToolTip(tip);
  exportStack_->widget(0)->setToolTip(tip);
  exportStack_->widget(0)->setAccessibleName(tip);
  // The financial export waits, busy, until the month shown is read whole:
  // its overview and its payments, both of that month.
  const bool waits = activeTab_ == ReportsMainTab::financial && !financialExportReady() && !paymentsError_ &&
                     !(deps_.finance && std::holds_alternative<FinanceError>(deps_.finance->state()));
  // With the overview loaded and payments still running, the spinner shows. After a failed read it
  // is the PDF mark, disabled, since waiting longer would bring nothing. The other tabs stay
  // enabled, and exportActiveTab returns quietly if their data is missing.
  const bool usable = activeTab_ != ReportsMainTab::financial || financialExportReady();
  exportStack_->widget(0)->setEnabled(!exporting_ && usable);
  exportStack_->setCurrentIndex(exporting_ || waits ? 1 : 0);
}

// True only when overview and payments are complete and of one month. If the overview has moved on
// to April while the payments held are March's, the answer is false until April's read lands.
bool ReportsScreen::financialExportReady() const {
  const FinanceLoaded* loaded = deps_.finance ? financeLoadedOf(deps_.finance->state()) : nullptr;
  // While fetching, the overview still holds the month shown before.
  if (!loaded || loaded->isFetching) return false;
  return paymentsArrived_ && !paymentsError_ && paymentsMonth_ && sameMonth(*paymentsMonth_, loaded->selectedMonth);
}

void ReportsScreen::refreshPills() {
  const bool en = report_ui::isEnglish(this);
  pills_->setTexts(en);
  pills_->setActive(activeTab_);
  marker_->setLabel(titleFor(activeTab_, en));
  // On the financial tab the pills wait for the overview.
  const bool financialWaits = activeTab_ == ReportsMainTab::financial &&
                              !(deps_.finance && financeLoadedOf(deps_.finance->state()));
  pillsBox_->setVisible(!financialWaits);
}

// Switches the stack to the active tab and builds what is missing. The financial and daily cases
// run their refresh at each visit, which picks up states that arrived while another tab was shown.
void ReportsScreen::refreshBody() {
  switch (activeTab_) {
    case ReportsMainTab::general: {
      // Built once, at first sight, so opening the screen on another tab does not create the
      // performance tab.
      if (!performanceTab_ && deps_.reports) {
        performanceTab_ = new PerformanceReportTab(
            {deps_.reports, deps_.navigator ? deps_.navigator(this) : nullptr, deps_.clock, {}}, bodies_->widget(0));
        performanceLayout_->addWidget(performanceTab_);
      }
      bodies_->setCurrentIndex(0);
      break;
    }
    case ReportsMainTab::financial:
      bodies_->setCurrentIndex(1);
      refreshFinancialBody();
      break;
    case ReportsMainTab::daily:
      bodies_->setCurrentIndex(2);
      refreshDailyBody();
      break;
  }
}

// Ends with either the body or one waiting widget visible. The body is hidden and not deleted
// while something waits, so the tab is the same object when data returns.
void ReportsScreen::refreshFinancialBody() {
  if (!deps_.finance) return;
  const FinanceState& state = deps_.finance->state();
  QWidget* waiting = nullptr;
  if (const auto* error = std::get_if<FinanceError>(&state)) {
    waiting = new AppErrorState(error->message, financialPage_);
  } else if (const FinanceLoaded* loaded = financeLoadedOf(state)) {
    // Has to come before the payment flags are read below, because a change of month resets them.
    loadPaymentsIfNeeded(loaded->selectedMonth);
    if (paymentsError_) {
      // A failed read is not an empty month: say so and offer another try.
      AppErrorState::Options options;
      options.onRetry = [this] { retryPayments(); };
      waiting = new AppErrorState(*paymentsError_, options, financialPage_);
    } else {
      // Until the read lands the body shows the new overview with an empty payments list, not with
      // the payments of the month before.
      if (!paymentsArrived_) payments_.clear();
      if (financialBody_) {
        financialBody_->setInputs(*loaded, payments_);
      } else if (deps_.financialBody) {
        financialBody_ = deps_.financialBody(*loaded, payments_, financialPage_);
        financialLayout_->addWidget(financialBody_->widget(), 1);
      }
    }
  } else {
    waiting = new AppLoadingIndicator(financialPage_);
  }
  // The old waiting widget goes in every case. Its guarded pointer turns null with the deletion,
  // so shownBody does not return a dead widget when no new one follows.
  if (financialWaiting_) delete financialWaiting_.data();
  if (financialBody_) financialBody_->widget()->setVisible(waiting == nullptr);
  if (waiting) {
    financialWaiting_ = waiting;
    financialLayout_->addWidget(waiting, 1);
  }
}

// Starts at most one read per month. Repeated states of the same month return at the first line,
// also after a failure, so an error does not set off read after read; only retryPayments or
// another month opens the way again.
void ReportsScreen::loadPaymentsIfNeeded(const QDateTime& month) {
  if (paymentsMonth_ && sameMonth(*paymentsMonth_, month) && paymentsRequested_) return;
  paymentsMonth_ = month;
  paymentsRequested_ = true;
  paymentsArrived_ = false;
  paymentsError_.reset();
  payments_.clear();
  // Numbers the requests. If March is request 1 and April request 2, March's late answer finds 2
  // in the member and is dropped, whatever order the reads finish in.
  const int generation = ++paymentsGeneration_;
  const int m = month.date().month();
  const int y = month.date().year();
  // Copied so that the flag outlives the screen; the callback must test it before reading any
  // member.
  const std::shared_ptr<bool> alive = alive_;
  auto land = [this, alive, generation](Result<std::vector<Payment>> result) {
    // Only the newest request is watched.
    if (!*alive || generation != paymentsGeneration_) return;
    paymentsArrived_ = true;
    if (result) {
      payments_ = std::move(*result);
      paymentsError_.reset();
    } else {
      payments_.clear();
      paymentsError_ = result.error().message();
      qWarning().noquote() << "[ReportsScreen] payments read failed:" << *paymentsError_;
    }
    // On another tab the body is left alone, as refreshBody brings it up to date on return. The
    // bar is refreshed either way, because the export state depends on the payments.
    if (activeTab_ == ReportsMainTab::financial) refreshFinancialBody();
    refreshBar();
  };
  if (!deps_.financeRepository) {
    // Lands at once, inside this call, and so may enter refreshFinancialBody a second time. The
    // month and the request flag are already set, which makes that inner pass skip the load and
    // keeps it from recursing.
    land(std::unexpected(DatabaseFailure(u"no finance repository"_s)));
    return;
  }
  // The repository may return no read for the worker; a null falls through to the read on this
  // thread, as does a missing channel.
  auto elsewhere = paymentsChannel_ ? deps_.financeRepository->paymentsByMonthReadElsewhere(m, y) : nullptr;
  if (elsewhere) {
    paymentsChannel_->read<std::vector<Payment>>(std::move(elsewhere), std::move(land));
    return;
  }
  // Without a worker the read runs here, on a later turn, as it would land.
  std::shared_ptr<FinanceRepository> repository = deps_.financeRepository;
  // The screen is the timer's context, so a screen destroyed before the next turn cancels the
  // read.
  QTimer::singleShot(0, this, [repository, m, y, land = std::move(land)] { land(repository->getPaymentsByMonth(m, y)); });
}

// Clearing the request flag is what lets the load through for a month already asked for.
void ReportsScreen::retryPayments() {
  paymentsRequested_ = false;
  paymentsError_.reset();
  refreshFinancialBody();
}

// Has two phases. Without a base currency it shows a spinner or an error; from the first overview
// on it shows the body. As baseCurrency_ is never cleared, the tab does not fall back to waiting.
void ReportsScreen::refreshDailyBody() {
  if (baseCurrency_) {
    if (dailyWaiting_) delete dailyWaiting_.data();
    if (!dailyBody_) {
      if (!deps_.dailyBody) return;
      const std::shared_ptr<bool> alive = alive_;
      // The body reports its tallies through these callbacks, and the screen stores copies because
      // an export can need them long after the call. A null tally empties the stored one.
      dailyBody_ = deps_.dailyBody(
          selectedDay_, *baseCurrency_,
          [this, alive](const DailyPaymentsTally* tally) {
            if (!*alive) return;
            // A failed load clears the stored tally; no rebuild is needed.
            paymentsTally_ = tally ? std::optional<DailyPaymentsTally>(*tally) : std::nullopt;
          },
          [this, alive](const DailyAttendanceTally* tally) {
            if (!*alive) return;
            attendanceTally_ = tally ? std::optional<DailyAttendanceTally>(*tally) : std::nullopt;
          },
          dailyPage_);
      dailyLayout_->addWidget(dailyBody_->widget(), 1);
    } else {
      // An existing body is kept along with its day; only the currency is passed on.
      dailyBody_->setCurrency(*baseCurrency_);
    }
    return;
  }
  // No figure is shown under a currency it was not summed in: until the
  // overview names the base currency the tab waits, or says why it cannot.
  const FinanceState* state = deps_.finance ? &deps_.finance->state() : nullptr;
  // Without a finance holder there is no error either, so the tab shows the loading indicator.
  const auto* error = state ? std::get_if<FinanceError>(state) : nullptr;
  if (dailyWaiting_) delete dailyWaiting_.data();
  if (error) {
    AppErrorState::Options options;
    // Retries the overview and not the tally, since the missing currency is what holds the tab
    // back.
    options.onRetry = [this] {
      if (deps_.finance && !deps_.finance->isClosed()) deps_.finance->loadCurrentMonth();
    };
    dailyWaiting_ = new AppErrorState(error->message, options, dailyPage_);
  } else {
    dailyWaiting_ = new AppLoadingIndicator(dailyPage_);
  }
  dailyLayout_->addWidget(dailyWaiting_, 1);
}

// The only place that changes the flag, so the bar's button and spinner always follow it.
void ReportsScreen::setExporting(bool exporting) {
  exporting_ = exporting;
  refreshBar();
}

// Returns a finished future and does nothing when an export is running or the tab's data is not
// there. The daily export requires the payments tally, while a missing attendance tally is passed
// on as empty.
QFuture<void> ReportsScreen::exportActiveTab() {
  if (exporting_) return readyFuture();
  switch (activeTab_) {
    case ReportsMainTab::general: return exportPerformance();
    case ReportsMainTab::daily:
      if (!paymentsTally_ || !baseCurrency_) return readyFuture();
      return exportDaily(*paymentsTally_, attendanceTally_, *baseCurrency_);
    case ReportsMainTab::financial: {
      // The overview and the payments must both be of the month shown: a
      // failed or running read would list none, or another month's.
      if (!financialExportReady()) return readyFuture();
      // The dereference relies on financialExportReady(), which is false when no overview is
      // loaded.
      return exportFinancial(*financeLoadedOf(deps_.finance->state()), payments_);
    }
  }
  return readyFuture();
}

// Exports the report already cached for the selected period and starts no read. No period or no
// cached report means no export.
QFuture<void> ReportsScreen::exportPerformance() {
  if (!deps_.reports) return readyFuture();
  const auto& period = deps_.reports->selectedPerformancePeriod();
  if (!period) return readyFuture();
  const std::shared_ptr<const PerformanceDashboard> dashboard = deps_.reports->cachedPerformanceReport(*period);
  if (!dashboard) return readyFuture();
  return runExport(ReportsScreenExports::performance(*dashboard, AppLocalizations::of(this), deps_.clock()),
                   QString::fromLatin1(ReportsScreenExports::kPerformanceFileName));
}

QFuture<void> ReportsScreen::exportFinancial(const FinanceLoaded& loaded, const std::vector<Payment>& payments) {
  return runExport(ReportsScreenExports::financial(loaded, payments, AppLocalizations::of(this), deps_.clock()),
                   QString::fromLatin1(ReportsScreenExports::kFinancialFileName));
}

QFuture<void> ReportsScreen::exportDaily(const DailyPaymentsTally& payments,
                                         const std::optional<DailyAttendanceTally>& attendance,
                                         const QString& currency) {
  return runExport(ReportsScreenExports::daily(payments, attendance, currency, AppLocalizations::of(this), deps_.clock()),
                   ReportsScreenExports::dailyFileName(payments.day));
}

// Marks the screen busy, builds the document in the background, then saves it under a suggested
// name. While the screen lives, each outcome ends the busy state: success and failure through
// `finish`, a cancelled save in its own branch.
QFuture<void> ReportsScreen::runExport(ReportPdfRequest request, QString fileName) {
  const bool en = report_ui::isEnglish(this);
  const QString failed = en ? u"An error occurred during export"_s : u"حدث خطأ أثناء التصدير"_s;
  setExporting(true);
  const std::shared_ptr<bool> alive = alive_;
  // An empty error text means success. The details go to the log, while the user sees one general
  // message in the screen's language.
  auto finish = [this, alive, failed](const QString& error, const QString& path) {
    if (!*alive) return;
    if (!error.isEmpty()) {
      qWarning().noquote() << "[ReportsScreen] export failed:" << error;
      AppSnackBar::showError(this, failed);
    }
    // Busy ends before the signal goes out, so a listener to `exported` can start another export
    // at once.
    setExporting(false);
    if (error.isEmpty()) Q_EMIT exported(path);
  };
  const std::shared_ptr<const ReportPdfService> pdf = deps_.pdf;
  if (!pdf) {
    finish(u"no document service"_s, {});
    return readyFuture();
  }
  QFuture<std::expected<QByteArray, QString>> built;
  // Catches what is thrown while the work is being started. A failure during the background build
  // arrives through the future and is handled in the continuation.
  try {
    built = pdf->buildReportPdfInBackground(request);
  } catch (const std::exception& e) {
    finish(QString::fromUtf8(e.what()), {});
    return readyFuture();
  }
  // The name says what the file holds: the report and its period (a day's
  // name already carries its day).
  const QString stem = QFileInfo(fileName).completeBaseName();
  const QString suggested = fileName.startsWith(u"daily-tally-"_s)
                                ? fileName
                                : ShareService::descriptiveFileName({stem, request.periodValue}, u".pdf"_s);
  const QString title = request.title;
  // Runs on the application thread, as saving and messages involve widgets. Everything needed is
  // captured by value, because this function has long returned by then.
  return thenOnAppThread(built, [this, alive, pdf, suggested, title, finish](
                                    const QFuture<std::expected<QByteArray, QString>>& done) {
    (void)pdf;  // kept alive until the document is built
    // The screen went meanwhile: nothing is written or opened.
    if (!*alive) return;
    // Asked before result(), which would throw again an exception stored in the future.
    if (futureError(done)) return finish(u"the document could not be built"_s, {});
    const std::expected<QByteArray, QString> bytes = done.result();
    if (!bytes) return finish(bytes.error(), {});
    // Three outcomes: an error, an empty value for a cancelled save, or the path of the saved
    // file. The alive flag is tested again after this call, in `finish` and in the cancelled
    // branch.
    const auto saved = ReportPdfService::shareNew(this, *bytes, suggested, title);
    if (!saved) return finish(saved.error(), {});
    if (!*saved) {
      // Cancelled: nothing was kept, and nothing is wrong.
      if (*alive) setExporting(false);
      return;
    }
    finish({}, **saved);
  });
}

}  // namespace quorvi
