/*
 * Shows the recurring timetable in a scroll area as day cards, a week grid or a list by class,
 * under an overview, a week strip and a mode switch. Changes of the weekly, groups and students
 * holders are gathered into one queued `rebuild`, which replaces the whole page. A change of mode
 * goes through `chooseMode`, which refills just the body when a page with slots data is standing.
 * Both paths end in `fillBody`, which relies on `body_` and `inner_` being set by `buildContent`.
 * Adding and deleting start at the day cards, and their outcomes come back through the weekly
 * listener.
 */
#include "features/schedule/presentation/views/weekly_schedule_view.h"

#include "core/theme/app_theme.h"
#include "core/utils/app_date_formatter.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/quorvi_guide/presentation/widgets/quorvi_guide_tab_marker.h"
#include "features/schedule/presentation/bloc/weekly_schedule_cubit.h"
#include "features/schedule/presentation/models/weekly_schedule_layout.h"
#include "features/schedule/presentation/models/weekly_schedule_texts.h"
#include "features/schedule/presentation/widgets/add_recurring_slot_bottom_sheet.h"
#include "features/schedule/presentation/widgets/slot_time_text.h"
#include "features/schedule/presentation/widgets/weekly/weekly_card_frame.h"
#include "features/schedule/presentation/widgets/weekly/weekly_schedule_by_class.h"
#include "features/schedule/presentation/widgets/weekly/weekly_schedule_day_card.h"
#include "features/schedule/presentation/widgets/weekly/weekly_schedule_grid.h"
#include "features/schedule/presentation/widgets/weekly/weekly_week_strip.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <set>

namespace quorvi {

namespace {

// One value for the whole run: the weekly page and the planner's tab share it.
WeeklyScheduleViewMode& weeklyLastModeValue() {
  // Created on the first call and returned by reference, so `chooseMode` and `resetLastMode` write
  // straight into the shared value.
  static WeeklyScheduleViewMode mode = WeeklyScheduleViewMode::days;
  return mode;
}

// These are upper limits for the content's width, not thresholds that switch the layout. The grid
// has the larger one because it sets seven day columns side by side.
constexpr int kWeeklyNarrowWidth = 760;
constexpr int kWeeklyGridWidth = 1640;

}  // namespace

// ---- WeeklyScheduleOverview --------------------------------------------------

WeeklyScheduleOverview::WeeklyScheduleOverview(int slotCount, int dayCount, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("weekly-overview"));
  const AppLocalizations& l10n = AppLocalizations::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 16, 20, 16);
  column->setSpacing(4);
  title_ = new StyledText(
      WeeklyScheduleTexts::overviewTitle(l10n.isEnglish(), slotCount, dayCount),
      [] { return AppTheme::current().textTheme.titleMedium.withWeight(QFont::Bold).font(); },
      [] { return AppTheme::current().scheme.onSurface; }, this);
  title_->setMaxLines(2);
  subtitle_ = new StyledText(
      l10n.pick(u"يتكرر هذا الجدول تلقائيًا كل أسبوع", u"This schedule repeats automatically every week"),
      [] { return AppTheme::current().textTheme.bodySmall.font(); },
      [] { return AppTheme::current().scheme.onSurfaceVariant; }, this);
  column->addWidget(title_);
  column->addWidget(subtitle_);
}

QString WeeklyScheduleOverview::title() const { return title_->text(); }
QString WeeklyScheduleOverview::subtitle() const { return subtitle_->text(); }

void WeeklyScheduleOverview::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintWeeklyCardFrame(p, rect());
}

// ---- WeeklyScheduleView ------------------------------------------------------

WeeklyScheduleViewMode WeeklyScheduleView::lastMode() { return weeklyLastModeValue(); }

void WeeklyScheduleView::resetLastMode() { weeklyLastModeValue() = WeeklyScheduleViewMode::days; }

// Starts in the mode last chosen in any of these views. The three holders are kept by reference
// and must outlive the view.
WeeklyScheduleView::WeeklyScheduleView(WeeklyScheduleCubit& weekly, Cubit<GroupsState>& groups,
                                       Cubit<StudentsState>& students,
                                       QWidget* parent)
    : QWidget(parent),
      weekly_(weekly),
      groups_(groups),
      students_(students),
      mode_(lastMode()),
      clock_([] { return QDateTime::currentDateTime(); }) {
  setObjectName(QStringLiteral("WeeklyScheduleView"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  // Content wider than the viewport gets no horizontal bar from this scroll area.
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->viewport()->setAutoFillBackground(false);
  column->addWidget(scroll_);

  openAddSheet_ = [this](QWidget* over, int day) {
    // Until `setConflictChecker` has supplied a checker, an add request has no effect.
    if (!conflicts_) return;
    AddRecurringSlotBottomSheet::Dependencies deps;
    deps.weekly = &weekly_;
    deps.groups = &groups_;
    deps.students = &students_;
    // The sheet receives plain pointers here, so the view goes on owning its share of the checker.
    deps.conflicts = conflicts_.get();
    deps.clock = clock_;
    AddRecurringSlotBottomSheet::show(over, day, std::move(deps));
  };

  weekly_.listen(this, [this](const WeeklyScheduleState& state) {
    if (const auto* done = std::get_if<WeeklyScheduleOperationSuccess>(&state)) AppSnackBar::showInfo(this, done->message);
    if (const auto* failed = std::get_if<WeeklyScheduleError>(&state)) AppSnackBar::showError(this, failed->message);
    queueRebuild();
  });
  groups_.listen(this, [this](const GroupsState& state) {
    // A successful group operation also reloads the slots, since the change may concern them. The
    // rebuild queued below covers the time until that load reports.
    if (std::holds_alternative<GroupOperationSuccess>(state)) weekly_.loadSchedules();
    queueRebuild();
  });
  students_.listen(this, [this](const StudentsState&) { queueRebuild(); });
  // Called directly rather than queued, so the view has content as soon as it is constructed.
  rebuild();
}

void WeeklyScheduleView::queueRebuild() {
  // The three state holders often change in one go (a load of each, a
  // reload after a write): the timetable is built once for all of them.
  if (rebuildQueued_) return;
  rebuildQueued_ = true;
  QMetaObject::invokeMethod(this, [this] {
    // Cleared before the rebuild, so a change that arrives while it runs can queue another. The
    // holders' states are read when the queued call runs: three changes in one go give one rebuild
    // that shows the latest of each.
    rebuildQueued_ = false;
    rebuild();
  }, Qt::QueuedConnection);
}

// Rebuilds because the clock decides which day is marked as today.
void WeeklyScheduleView::setClock(std::function<QDateTime()> clock) {
  clock_ = std::move(clock);
  rebuild();
}

void WeeklyScheduleView::chooseMode(WeeklyScheduleViewMode mode) {
  // Stored even when this view's mode does not change, because another view may have stored a
  // different one. If this view shows days and the other last chose the grid, choosing days here
  // must still make days the last mode.
  weeklyLastModeValue() = mode;
  if (mode_ == mode) return;
  mode_ = mode;
  const std::vector<RecurringScheduleData>* slots = loadedSchedulesOf(weekly_.state());
  // There is no body to refill while the page is loading or blank. The new mode is already in
  // `mode_`, so the next full build uses it.
  if (!slots || !body_ || !switch_) {
    rebuild();
    return;
  }
  // Only the body changes, so the switch's highlight can move.
  switch_->setCurrent(mode);
  marker_->setLabel(modeLabels().value(int(mode)));
  const AppLocalizations& l10n = AppLocalizations::of(this);
  fillBody(*slots, weeklySlotRows(*slots, groups_.state(), students_.state(), l10n, AppTheme::current().scheme),
           WeeklyScheduleTexts::dayNames(l10n.isEnglish()), weeklyDayNumber(clock_().date()));
}

QStringList WeeklyScheduleView::modeLabels() const { return modeLabels(AppLocalizations::of(this)); }

// The labels are looked up by the mode's integer value, so their order must match the order of the
// enumerators.
QStringList WeeklyScheduleView::modeLabels(const AppLocalizations& l10n) {
  return {l10n.pick(u"بالأيام", u"By day"), l10n.pick(u"جدول الأسبوع", u"Week grid"),
          l10n.pick(u"بالمجموعة", u"By class")};
}

// Returns plain pointers to the cards still present and skips null entries. The list is empty when
// the body shows the grid or the classes.
std::vector<WeeklyScheduleDayCard*> WeeklyScheduleView::dayCards() const {
  std::vector<WeeklyScheduleDayCard*> out;
  for (const auto& card : dayCards_) {
    if (card) out.push_back(card);
  }
  return out;
}

void WeeklyScheduleView::rebuild() {
  // Read before the page is swapped, so that a reload does not throw the user back to the top.
  const int scrolled = scroll_->verticalScrollBar()->value();
  dayCards_.clear();
  // A null body tells `chooseMode` that it cannot refill in place. `buildContent` sets both
  // pointers again.
  body_ = nullptr;
  inner_ = nullptr;
  QWidget* next = nullptr;
  const WeeklyScheduleState& state = weekly_.state();
  if (std::holds_alternative<WeeklyScheduleLoading>(state)) {
    next = new QWidget;
    auto* column = new QVBoxLayout(next);
    column->addStretch(1);
    auto* indicator = new AppLoadingIndicator(next);
    column->addWidget(indicator, 0, Qt::AlignHCenter);
    column->addStretch(1);
    loading_ = indicator;
  } else if (const std::vector<RecurringScheduleData>* slots = loadedSchedulesOf(state)) {
    next = buildContent(*slots);
  } else {
    // A state that is not loading and carries no schedules gets a blank page.
    next = new QWidget;
  }
  next->setAutoFillBackground(false);
  // `setWidget` would delete the previous page at once. Taking it out first allows a deferred
  // deletion, so a callback from a widget inside that page can finish safely after triggering a
  // rebuild.
  QWidget* old = scroll_->takeWidget();
  scroll_->setWidget(next);
  if (old) old->deleteLater();
  // `setValue` clamps to the bar's current range, so a shorter page ends at its bottom.
  scroll_->verticalScrollBar()->setValue(scrolled);
}

QWidget* WeeklyScheduleView::buildContent(const std::vector<RecurringScheduleData>& slots) {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const AppTheme& theme = AppTheme::current();
  const QStringList dayNames = WeeklyScheduleTexts::dayNames(l10n.isEnglish());
  // Worked out once and given to both the strip and the body, so they mark the same day.
  const int today = weeklyDayNumber(clock_().date());
  const std::vector<WeeklySlotRow> rows =
      weeklySlotRows(slots, groups_.state(), students_.state(), l10n, theme.scheme);

  auto* page = new QWidget;
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(16, 16, 16, 24);
  auto* inner = new QWidget(page);
  // The two stretches centre the content once `inner` reaches its maximum width. In a viewport
  // 1000 wide, the margins leave 968; with a limit of 760, the other 208 is shared between the two
  // sides.
  row->addStretch(0);
  row->addWidget(inner, 1);
  row->addStretch(0);
  auto* column = new QVBoxLayout(inner);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);

  // The set counts each teaching day once: three slots on Sunday and one on Tuesday give 4 slots
  // and 2 days.
  std::set<qint64> days;
  for (const RecurringScheduleData& s : slots) days.insert(s.dayOfWeek);
  overview_ = new WeeklyScheduleOverview(int(slots.size()), int(days.size()), inner);
  column->addWidget(overview_);

  // Cleared first, so `weekStrip()` returns null for a timetable without slots instead of pointing
  // at the strip of the replaced page.
  strip_ = nullptr;
  if (!slots.empty()) {
    std::vector<WeeklyWeekStrip::Entry> entries;
    entries.reserve(rows.size());
    for (const WeeklySlotRow& r : rows) entries.push_back({int(r.slot.dayOfWeek), r.startMinutes, int(r.slot.durationMinutes)});
    strip_ = new WeeklyWeekStrip(std::move(entries), kWeeklyDisplayOrder, today, inner);
    column->addWidget(strip_);
  }

  const QStringList labels = modeLabels();
  QPointer<WeeklyScheduleView> self(this);
  switch_ = new WeeklyViewModeSwitch(mode_, labels, [self](WeeklyScheduleViewMode chosen) {
    if (self) self->chooseMode(chosen);
  });
  marker_ = new QuorviGuideTabMarker(switch_, labels.value(int(mode_)), inner);
  marker_->setObjectName(QStringLiteral("weekly-view-mode-marker"));
  column->addWidget(marker_);

  body_ = new QWidget(inner);
  (new QVBoxLayout(body_))->setContentsMargins(0, 0, 0, 0);
  body_->layout()->setSpacing(14);
  column->addWidget(body_);
  // Must be set before `fillBody`, which changes the width limit of `inner_` and adds to the
  // layout of `body_`.
  inner_ = inner;
  fillBody(slots, rows, dayNames, today);
  column->addStretch(1);
  return page;
}

// Empties the body and fills it for the current mode. It serves both a new page, where there is
// nothing to remove, and a change of mode on a standing one.
void WeeklyScheduleView::fillBody(const std::vector<RecurringScheduleData>& slots,
                                  const std::vector<WeeklySlotRow>& rows, const QStringList& dayNames, int today) {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  QPointer<WeeklyScheduleView> self(this);
  dayCards_.clear();
  // Deletion waits for the event loop, so the old children are hidden at once to keep them from
  // showing beside the new ones. The search takes direct children only, as deeper widgets go with
  // their parents.
  for (QWidget* child : body_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    child->hide();
    child->deleteLater();
  }
  // The limit follows what is really shown: grid mode without slots falls back to day cards and
  // keeps the narrow width.
  inner_->setMaximumWidth(mode_ == WeeklyScheduleViewMode::grid && !slots.empty() ? kWeeklyGridWidth
                                                                                  : kWeeklyNarrowWidth);
  auto* column = static_cast<QVBoxLayout*>(body_->layout());
  QWidget* inner = body_;
  // Reset on each fill, so `grid()` and `byClass()` do not return a widget that was just marked
  // for deletion.
  grid_ = nullptr;
  byClass_ = nullptr;
  if (mode_ == WeeklyScheduleViewMode::grid && !slots.empty()) {
    grid_ = new WeeklyScheduleGrid(inner);
    QStringList hours;
    // One label for each hour from 0 to 23, so an hour is also its index in the list.
    for (int h = 0; h < 24; ++h) hours << slotTimeText(l10n.localeName(), QTime(h, 0));
    std::vector<WeeklyGridEntry> entries;
    entries.reserve(rows.size());
    // An entry carries no slot id and is passed beside `slots` as a separate list, so the order of
    // `rows` has to be kept.
    for (const WeeklySlotRow& r : rows) entries.push_back({r.name, r.ownerColor, r.startText});
    grid_->canvas()->setContent(slots, std::move(entries), dayNames, today, hours);
    column->addWidget(grid_);
  } else if (mode_ == WeeklyScheduleViewMode::byClass && !slots.empty()) {
    byClass_ = new WeeklyScheduleByClass(rows, dayNames, inner);
    column->addWidget(byClass_);
  } else {
    // Also reached from the grid and class modes when there are no slots, so a new timetable still
    // offers its seven cards to add to. A day without rows gets a card too, and rows keep their
    // given order within a day.
    for (int day : kWeeklyDisplayOrder) {
      std::vector<WeeklySlotRow> ofDay;
      for (const WeeklySlotRow& r : rows) {
        if (r.slot.dayOfWeek == day) ofDay.push_back(r);
      }
      auto* card = new WeeklyScheduleDayCard(day, dayNames.value(day), day == today, std::move(ofDay), inner);
      connect(card, &WeeklyScheduleDayCard::addRequested, this, [self](int d) {
        if (self && self->openAddSheet_) self->openAddSheet_(self, d);
      });
      connect(card, &WeeklyScheduleDayCard::deleteRequested, this, [self](const QString& id) {
        if (self) self->confirmRemove(id);
      });
      column->addWidget(card);
      dayCards_.emplace_back(card);
    }
  }
}

// Removes the slot only after a yes. The id is captured by value because the answer arrives after
// this call has returned, when the reference may no longer be valid. The result is shown by the
// weekly listener, not here.
void WeeklyScheduleView::confirmRemove(const QString& slotId) {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  QPointer<WeeklyScheduleView> self(this);
  ConfirmationDialog::show(this, l10n.pick(u"حذف الموعد", u"Delete Appointment"),
                           l10n.pick(u"هل أنت متأكد من رغبتك في حذف هذا الموعد؟",
                                     u"Are you sure you want to delete this appointment?"),
                           l10n.pick(u"إلغاء", u"Cancel"), l10n.pick(u"حذف", u"Delete"))
      .then(this, [self, slotId](bool yes) {
        if (yes && self) self->weekly_.removeSchedule(slotId);
      });
}

void WeeklyScheduleView::changeEvent(QEvent* event) {
  // Texts and the mirrored layout are fixed when the widgets are built, so either change calls for
  // a full rebuild.
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LayoutDirectionChange) rebuild();
  QWidget::changeEvent(event);
}

WeeklyWeekStrip* WeeklyScheduleView::weekStrip() const { return strip_; }
QuorviGuideTabMarker* WeeklyScheduleView::guideMarker() const { return marker_; }
WeeklyScheduleGrid* WeeklyScheduleView::grid() const { return grid_; }
WeeklyScheduleByClass* WeeklyScheduleView::byClass() const { return byClass_; }

}  // namespace quorvi
