/*
 * Shows the attendance totals of one group's students, narrowed by a query and sorted, and exports
 * those same rows. The setters store their input and call rebuild(), which clears the column and
 * creates the widgets anew from index_. On the way rebuild() fills shown_, figures_ and
 * effectiveGroup_, which exportShown() and figures() read later. Controls inside the view queue
 * their changes, because a rebuild replaces the very control that is still sending its signal.
 */
#include "features/attendance/presentation/widgets/group_attendance_totals_view.h"

#include "core/di/service_locator.h"
#include "core/platform/share_service.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/utils/percent_formatter.h"
#include "core/utils/search_text.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/cards/app_card.h"
#include "core/widgets/empty_states/app_empty_state.h"
#include "core/widgets/icons/material_icon.h"
#include "features/attendance/domain/attendance_totals_exporter.h"
#include "features/attendance/presentation/widgets/attendance_badges.h"
#include "l10n/app_localizations.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace quorvi {

namespace {

// Sets the order of the entries in the sort menu. A new sort needs an entry here and a text in
// sortLabel().
constexpr AttendanceTotalsSort kAttendanceTotalsSorts[] = {AttendanceTotalsSort::name, AttendanceTotalsSort::rateDesc,
                                                            AttendanceTotalsSort::rateAsc,
                                                            AttendanceTotalsSort::presentDesc,
                                                            AttendanceTotalsSort::absentDesc};

// Takes a percentage. The limits belong to the better colour: 85 is green, 84.9 and 60 are amber,
// 59.9 is red.
QColor attendanceRateColor(double rate) {
  if (rate >= 85) return QColor::fromRgba(kAttendanceGreen);
  if (rate >= 60) return QColor::fromRgba(kAttendanceAmber);
  return QColor::fromRgba(kAttendanceRed);
}

// A thin bar filled to `fraction` in `color`.
class AttendanceRateBar final : public QWidget {
public:
  AttendanceRateBar(double fraction, QColor color, QWidget* parent) : QWidget(parent), fraction_(fraction), color_(color) {
    setFixedHeight(6);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppTheme::current().scheme.surfaceContainerHighest);
    p.drawRoundedRect(rect(), 3, 3);
    // Nothing attended shows the bare track.
    if (fraction_ <= 0) return;
    QRectF fill = rect();
    // Capped at the full track: a fraction of 0.75 on a bar 200 wide fills 150.
    fill.setWidth(fill.width() * std::min(1.0, fraction_));
    // QRect::right() is one less than the real edge, hence the + 1. In a right-to-left layout a
    // fill of 150 on a bar 200 wide then covers 50 to 200.
    if (layoutDirection() == Qt::RightToLeft) fill.moveRight(rect().right() + 1);
    p.setBrush(color_);
    p.drawRoundedRect(fill, 3, 3);
  }

private:
  double fraction_;
  QColor color_;
};

QWidget* attendanceTotalsStat(const QString& value, const QString& label, QWidget* parent) {
  auto* tile = new QWidget(parent);
  tile->setObjectName(QStringLiteral("AttendanceTotalsStat"));
  auto* col = new QVBoxLayout(tile);
  col->setContentsMargins(8, 10, 8, 10);
  col->setSpacing(2);
  auto* v = attendanceLabel(value, 20, true, &AppColorScheme::primary, tile);
  v->setAlignment(Qt::AlignCenter);
  auto* l = attendanceLabel(label, 12, false, &AppColorScheme::onSurfaceVariant, tile);
  l->setAlignment(Qt::AlignCenter);
  col->addWidget(v);
  col->addWidget(l);
  // A plain QWidget does not paint its palette's window colour unless this is set, and the tile's
  // background relies on it.
  tile->setAutoFillBackground(true);
  ThemeApplier::followColor(tile, QPalette::Window, [](const AppTheme& t) { return QColor(t.scheme.surfaceContainerLow); });
  return tile;
}

QWidget* attendanceTotalsRow(int position, const StudentAttendanceTotals& t, const AppLocalizations& l10n,
                             QWidget* parent) {
  auto* body = new QWidget;
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(8);
  auto* first = new QHBoxLayout;
  first->setSpacing(10);
  first->addWidget(attendanceLabel(QString::number(position), 14, true, &AppColorScheme::onSurfaceVariant, body));
  auto* name = attendanceLabel(t.studentName, 15, true, &AppColorScheme::onSurface, body);
  // Ignored lets the name take whatever width is left over, so a long one cannot push the count
  // and the rate out of the row.
  name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // The text itself is cut at 360 pixels, measured in the label's own font.
  name->setText(name->fontMetrics().elidedText(t.studentName, Qt::ElideRight, 360));
  first->addWidget(name, 1);
  first->addWidget(attendanceLabel(QString::number(t.present()) + l10n.pick(u" من ", u" of ") + QString::number(t.total),
                                   13, false, &AppColorScheme::onSurfaceVariant, body));
  const QColor rateColor = attendanceRateColor(t.rate());
  const QString rate = PercentFormatter::formatWesternWhole(GroupAttendanceTotals::roundedRate(t.rate()), l10n.localeName());
  first->addWidget(new AttendancePill(rate, rateColor, std::nullopt, body));
  col->addLayout(first);
  // A student with no lessons gets an empty bar instead of a division by zero. The bar and the
  // pill share one colour, so they agree on the rating.
  col->addWidget(new AttendanceRateBar(t.total == 0 ? 0.0 : double(t.present()) / t.total, rateColor, body));
  col->addWidget(attendanceLabel(
      l10n.pick(u"غياب ", u"Absent ") + QString::number(t.absent) + l10n.pick(u" · تأخير ", u" · Late ") +
          QString::number(t.late) + l10n.pick(u" · بعذر ", u" · Excused ") + QString::number(t.excused),
      12, false, &AppColorScheme::onSurfaceVariant, body));
  auto* card = new AppCard(body, QMargins(14, 12, 14, 12), {}, parent);
  card->setObjectName(QStringLiteral("AttendanceTotalsStudentRow"));
  return card;
}

// Writes the file, then hands it to the share service. The first step that fails ends the run and
// its error text is returned; success returns an empty value.
std::expected<void, QString> attendanceTotalsDefaultExport(QWidget* parent, const QString& groupName,
                                                           const AppLocalizations& l10n,
                                                           const std::vector<StudentAttendanceTotals>& shown) {
  // Asked first, so a missing exporter comes back as an ordinary error that the caller can show.
  if (!sl().isRegistered<AttendanceTotalsExporter>()) return std::unexpected(QStringLiteral("No exporter is registered"));
  const auto file = sl().get<AttendanceTotalsExporter>().exportTotals(groupName, l10n, shown);
  if (!file) return std::unexpected(file.error());
  const auto shared = ShareService::shareFile(parent, *file, groupName);
  if (!shared) return std::unexpected(shared.error());
  return {};
}

}  // namespace

GroupAttendanceTotalsView::GroupAttendanceTotalsView(QWidget* parent)
    : QWidget(parent), exporter_(attendanceTotalsDefaultExport) {
  setObjectName(QStringLiteral("GroupAttendanceTotalsView"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(16, 8, 16, 16);
  column_->setSpacing(10);
  // rebuild() needs column_ to exist, so it comes last.
  rebuild();
}

QString GroupAttendanceTotalsView::sortLabel(const AppLocalizations& l10n, AttendanceTotalsSort sort) {
  switch (sort) {
    case AttendanceTotalsSort::name: return l10n.pick(u"الاسم", u"Name");
    case AttendanceTotalsSort::rateDesc: return l10n.pick(u"الأعلى حضورًا أولًا", u"Highest attendance first");
    case AttendanceTotalsSort::rateAsc: return l10n.pick(u"الأقل حضورًا أولًا", u"Lowest attendance first");
    case AttendanceTotalsSort::presentDesc: return l10n.pick(u"عدد مرات الحضور", u"Times attended");
    case AttendanceTotalsSort::absentDesc: return l10n.pick(u"الأكثر غيابًا", u"Most absences");
  }
  // Reached just for a value outside the enumerators. The switch has no default, so a compiler can
  // warn about a sort left without a text.
  return {};
}

void GroupAttendanceTotalsView::setData(const std::vector<AttendanceRecord>& records, const QString& query) {
  // Builds the index here; a caller that already has one can share it through the other overload.
  setData(std::make_shared<const GroupAttendanceTotalsIndex>(records), query);
}

void GroupAttendanceTotalsView::setData(std::shared_ptr<const GroupAttendanceTotalsIndex> index, const QString& query) {
  // rebuild() and exportShown() use index_ without a null check, so a null argument becomes an
  // empty index.
  index_ = index ? std::move(index) : std::make_shared<const GroupAttendanceTotalsIndex>();
  query_ = query;
  rebuild();
}

void GroupAttendanceTotalsView::setQuery(const QString& query) {
  // Compares the raw text, so a repeated query does not throw the widgets away and build them
  // again.
  if (query == query_) return;
  query_ = query;
  rebuild();
}

void GroupAttendanceTotalsView::setSort(AttendanceTotalsSort sort) {
  sort_ = sort;
  rebuild();
}

void GroupAttendanceTotalsView::selectGroup(const QString& groupId) {
  // Remembers the wish even if the index does not hold that group now. rebuild() decides which
  // group is really shown, and the wish takes effect once later data contains it.
  selectedGroup_ = groupId;
  rebuild();
}

QStringList GroupAttendanceTotalsView::figures() const { return figures_; }

void GroupAttendanceTotalsView::exportShown() {
  // exporting_ blocks a second export while the first is still running, and an empty list is not
  // exported.
  if (exporting_ || shown_.empty()) return;
  exporting_ = true;
  if (export_) export_->setEnabled(false);
  QString groupName;
  for (const AttendanceGroupOption& o : index_->groups())
    if (o.groupId == effectiveGroup_) groupName = o.groupName;
  // The exporter is outside code and the view may be deleted while it runs, so self is checked
  // before any member is used again.
  QPointer<GroupAttendanceTotalsView> self(this);
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const auto done = exporter_(this, groupName, l10n, shown_);
  if (!self) return;
  if (!done) AppSnackBar::showError(this, l10n.pick(u"حصلت مشكلة في تصدير الملف", u"Could not export the file"));
  exporting_ = false;
  // export_ is read again here, as a rebuild during the export may have replaced the button or,
  // with no groups, left it null.
  if (export_) export_->setEnabled(!shown_.empty());
}

void GroupAttendanceTotalsView::rebuild() {
  clearAttendanceLayout(column_);
  // These pointed to widgets in the column just cleared. They stay null on the early return below,
  // so their users check them first.
  picker_ = nullptr;
  export_ = nullptr;
  shown_.clear();
  figures_.clear();
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const std::vector<AttendanceGroupOption>& options = index_->groups();
  showingEmpty_ = options.empty();
  if (options.empty()) {
    // shown_ and figures_ were emptied above and stay so, which makes exportShown() do nothing
    // here.
    effectiveGroup_.clear();
    column_->addWidget(new AppEmptyState(EmptyIllustrationType::groups,
                                         l10n.pick(u"مفيش حضور متسجل لأي مجموعة لسه", u"No group attendance recorded yet"),
                                         this));
    column_->addStretch(1);
    return;
  }
  // The first group is the fallback. A selected group replaces it only when the index still lists
  // it, so a stale selection shows the first group instead of nothing.
  effectiveGroup_ = options.front().groupId;
  if (selectedGroup_) {
    for (const AttendanceGroupOption& o : options)
      if (o.groupId == *selectedGroup_) effectiveGroup_ = o.groupId;
  }
  const QString needle = SearchText::normalize(query_);
  // The rows arrive already sorted by sort_, and the filter merely drops some, so the order holds.
  for (StudentAttendanceTotals& t : index_->forGroup(effectiveGroup_, sort_)) {
    if (SearchText::matchesNormalized(t.studentName, needle)) shown_.push_back(std::move(t));
  }
  int sessions = 0;
  double rateSum = 0;
  for (const StudentAttendanceTotals& t : shown_) {
    // The largest total among the shown students, not a sum: totals of 8, 10 and 9 give 10
    // sessions.
    sessions = std::max(sessions, t.total);
    rateSum += t.rate();
  }
  // A plain mean of the students' rates, so each student weighs the same: 100 and 50 give 75
  // however many lessons lie behind them. Rounding happens once, after the mean.
  const int average = shown_.empty() ? 0 : GroupAttendanceTotals::roundedRate(rateSum / double(shown_.size()));
  // The three tiles below take these by position, so the order of students, sessions and average
  // must stay.
  figures_ = {QString::number(shown_.size()), QString::number(sessions),
              PercentFormatter::formatWesternWhole(average, l10n.localeName())};

  // The toolbar: group picker, sort menu, export.
  auto* bar = new QHBoxLayout;
  bar->setSpacing(8);
  bar->addWidget(attendanceLabel(l10n.pick(u"المجموعة", u"Group"), 13, true, &AppColorScheme::onSurfaceVariant, this));
  picker_ = new QComboBox(this);
  picker_->setObjectName(QStringLiteral("AttendanceTotalsGroupPicker"));
  // The box is sized by a minimum of 14 characters and not by its longest entry, so a long group
  // name does not stretch the toolbar.
  picker_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  picker_->setMinimumContentsLength(14);
  // The id travels as item data, so groups that share a name can still be told apart.
  for (const AttendanceGroupOption& o : options) picker_->addItem(o.groupName, o.groupId);
  picker_->setCurrentIndex(picker_->findData(effectiveGroup_));
  // activated comes from a user's choice and not from setCurrentIndex(), so building the picker
  // does not select a group and rebuild again.
  connect(picker_, &QComboBox::activated, this, [this](int index) {
    if (!picker_) return;
    const QString id = picker_->itemData(index).toString();
    // Queued because selectGroup() clears this picker while its signal is still being delivered.
    // The id is copied out first, since the picker may be gone when the call runs.
    QMetaObject::invokeMethod(this, [this, id] { selectGroup(id); }, Qt::QueuedConnection);
  });
  bar->addWidget(picker_, 1);
  auto* sortButton = new QToolButton(this);
  sortButton->setObjectName(QStringLiteral("AttendanceTotalsSort"));
  sortButton->setToolTip(l10n.pick(u"ترتيب", u"Sort"));
  sortButton->setText(sortLabel(l10n, sort_));
  sortButton->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(sortButton);
  for (AttendanceTotalsSort option : kAttendanceTotalsSorts) {
    QAction* a = menu->addAction(sortLabel(l10n, option));
    a->setCheckable(true);
    a->setChecked(option == sort_);
    connect(a, &QAction::triggered, this, [this, option] {
      // Queued for the same reason: the menu belongs to the sort button, which the rebuild clears
      // away.
      QMetaObject::invokeMethod(this, [this, option] { setSort(option); }, Qt::QueuedConnection);
    });
  }
  sortButton->setMenu(menu);
  bar->addWidget(sortButton);
  export_ = new QToolButton(this);
  export_->setObjectName(QStringLiteral("AttendanceTotalsExport"));
  export_->setToolTip(l10n.pick(u"تصدير Excel", u"Export to Excel"));
  export_->setText(l10n.pick(u"تصدير Excel", u"Export to Excel"));
  // Keeps the new button disabled if a rebuild happens during an export; exportShown() enables it
  // at the end.
  export_->setEnabled(!exporting_ && !shown_.empty());
  connect(export_, &QToolButton::clicked, this, [this] { exportShown(); });
  bar->addWidget(export_);
  column_->addLayout(bar);

  auto* stats = new QHBoxLayout;
  stats->setSpacing(8);
  stats->addWidget(attendanceTotalsStat(figures_[0], l10n.pick(u"طالب", u"students"), this), 1);
  stats->addWidget(attendanceTotalsStat(figures_[1], l10n.pick(u"حصة", u"sessions"), this), 1);
  stats->addWidget(attendanceTotalsStat(figures_[2], l10n.pick(u"متوسط الحضور", u"average"), this), 1);
  column_->addLayout(stats);

  // Numbers the rows as shown, from 1, so a student's number changes with the query and the sort.
  int position = 0;
  for (const StudentAttendanceTotals& t : shown_) column_->addWidget(attendanceTotalsRow(++position, t, l10n, this));
  column_->addStretch(1);
}

}  // namespace quorvi
