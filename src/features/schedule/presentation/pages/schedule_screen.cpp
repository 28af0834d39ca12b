/*
 * Runs the planner page, where one selected day drives the agenda tab and a second tab shows the
 * recurring timetable. The constructor starts the loads, builds both tabs in a stack and listens
 * for weekly outcomes. Later day changes, from the agenda or the date picker, pass through
 * `onDaySelected`, which updates the selection and requests that day's sessions. `selected_` is
 * the day shown, while `anchor_` is an optional day for the strip to stand on.
 */
#include "features/schedule/presentation/pages/schedule_screen.h"

#include "core/di/service_locator.h"
#include "core/theme/app_theme.h"
#include "core/utils/calendar_date.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/help/page_help_button.h"
#include "core/widgets/navigation/quorvi_segmented_tab_bar.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/schedule/domain/services/recurring_session_conflict_checker.h"
#include "features/schedule/presentation/bloc/weekly_schedule_cubit.h"
#include "features/schedule/presentation/pages/weekly_schedule_screen.h"
#include "features/schedule/presentation/views/weekly_schedule_view.h"
#include "features/schedule/presentation/widgets/agenda_tab/agenda_tab_view.h"
#include "features/sessions/presentation/bloc/sessions_bloc.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QTimer>
#include <QVariantMap>
#include <QVBoxLayout>

namespace quorvi {

// `create` gives this page a sessions holder of its own, which it may close, while `getShared`
// hands out holders that outlive it. `pickDate` and `clock` keep their default values.
ScheduleScreen::Dependencies ScheduleScreen::Dependencies::fromContainer(Push push) {
  Dependencies deps;
  deps.sessions = sl().create<SessionsBloc>();
  deps.students = sl().getShared<StudentsCubit>();
  deps.groups = sl().getShared<GroupsCubit>();
  deps.weekly = sl().getShared<WeeklyScheduleCubit>();
  deps.conflicts = sl().getShared<RecurringSessionConflictChecker>();
  deps.push = std::move(push);
  return deps;
}

QString ScheduleScreen::title(const AppLocalizations& l10n) {
  return l10n.pick(u"مخطط الوقت والجدول", u"Time and schedule planner");
}

QStringList ScheduleScreen::tabLabels(const AppLocalizations& l10n) {
  return {l10n.pick(u"أجندة الحصص", u"Session agenda"), l10n.pick(u"الجدول الثابت", u"Recurring schedule")};
}

ScheduleScreen::ScheduleScreen(Dependencies deps, QWidget* parent) : QWidget(parent), deps_(std::move(deps)) {
  setObjectName(QStringLiteral("ScheduleScreen"));
  const AppLocalizations& l10n = AppLocalizations::of(this);
  // The selection has to be set before the first load and before the agenda is given its day.
  // `clock` is called without a check, so it must hold a function.
  selected_ = deps_.clock();
  deps_.sessions->add(LoadSessionsByDate{selected_});
  deps_.students->loadStudents();
  deps_.groups->loadGroupsOnWorker();
  deps_.weekly->loadSchedules();

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The empty callback leaves the bar without a back button.
  bar_ = new ScheduleAppBar(title(l10n), {}, this);
  help_ = new PageHelpButton(HelpTopic::schedule, bar_);
  bar_->actions()->addWidget(help_);
  column->addWidget(bar_);

  tabs_ = new QuorviSegmentedTabBar(tabLabels(l10n), this);
  tabs_->setObjectName(QStringLiteral("schedule-tabs"));
  column->addWidget(tabs_);

  stack_ = new QStackedWidget(this);
  // The callbacks hold a guarded pointer, so one that fires after the page is gone does nothing.
  QPointer<ScheduleScreen> self(this);
  AgendaTabView::Actions actions;
  actions.selectDay = [self](const QDateTime& day) {
    if (self) self->onDaySelected(day);
  };
  actions.addSession = [self] {
    if (self) self->navigateToAddSession();
  };
  actions.pickDate = [self] {
    if (self) self->pickDate();
  };
  agenda_ = new AgendaTabView(*deps_.sessions, *deps_.students, *deps_.groups, std::move(actions), stack_);
  agenda_->setClock(deps_.clock);
  agenda_->setSelection(selected_, anchor_);
  weeklyView_ = new WeeklyScheduleView(*deps_.weekly, *deps_.groups, *deps_.students, stack_);
  weeklyView_->setClock(deps_.clock);
  weeklyView_->setConflictChecker(deps_.conflicts);
  // The order in the stack must match `tabLabels` and the index test in `onTabChanged`: agenda at
  // 0, weekly timetable at 1.
  stack_->addWidget(agenda_);
  stack_->addWidget(weeklyView_);
  tabs_->setController(stack_);
  column->addWidget(stack_, 1);
  connect(tabs_, &QuorviSegmentedTabBar::currentChanged, this, &ScheduleScreen::onTabChanged);

  // The whole body reports the weekly outcomes too; a new notice replaces
  // the one shown, so one message stays visible.
  deps_.weekly->listen(this, [this](const WeeklyScheduleState& state) {
    if (const auto* done = std::get_if<WeeklyScheduleOperationSuccess>(&state)) AppSnackBar::showInfo(this, done->message);
    if (const auto* failed = std::get_if<WeeklyScheduleError>(&state)) AppSnackBar::showError(this, failed->message);
  });
  scrollStripSoon();
}

ScheduleScreen::~ScheduleScreen() {
  // The page's own state holder goes with it; the shared ones stay.
  if (deps_.sessions) deps_.sessions->close();
}

void ScheduleScreen::onTabChanged(int index) {
  help_->setTopic(index == 0 ? HelpTopic::schedule : HelpTopic::weeklySchedule);
}

// Waits for the next pass of the event loop, so that the constructor or the current handler
// finishes before the strip is scrolled.
void ScheduleScreen::scrollStripSoon() {
  QPointer<ScheduleScreen> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self) self->agenda_->scrollToAnchor();
  });
}

// Choosing today drops the anchor, and the strip scrolls back. Another day leaves the anchor as it
// was, so a tap on a day does not move the strip. The anchor must be settled before
// `setSelection`, which passes both values on.
void ScheduleScreen::onDaySelected(const QDateTime& day) {
  selected_ = day;
  const bool today = day.date() == deps_.clock().date();
  if (today) anchor_.reset();
  agenda_->setSelection(selected_, anchor_);
  if (today) scrollStripSoon();
  deps_.sessions->add(LoadSessionsByDate{day});
}

void ScheduleScreen::pickDate() {
  if (!deps_.pickDate) return;
  const QDate first(2020, 1, 1);
  // The range ends with the second year after the current one: with a clock in 2025, the last day
  // offered is 31 December 2027.
  const QDate last(deps_.clock().date().year() + 2, 12, 31);
  QPointer<ScheduleScreen> self(this);
  deps_.pickDate(this, selected_.date(), first, last, [self](std::optional<QDate> picked) {
    // An empty result means that no date was chosen, and the selection stays.
    if (!picked || !self) return;
    const QDateTime day = CalendarDate::startOfDay(*picked, self->selected_);
    // Set before `onDaySelected`, which hands the anchor to the agenda. If the picked date is
    // today, that call clears it again.
    self->anchor_ = day;
    self->onDaySelected(day);
    // Needed for dates other than today, for which `onDaySelected` does not scroll.
    self->scrollStripSoon();
  });
}

void ScheduleScreen::navigateToAddSession() {
  if (!deps_.push) return;
  QVariantMap extra;
  extra.insert(QStringLiteral("initialDate"), selected_);
  QPointer<ScheduleScreen> self(this);
  // The value travels as a `QVariantMap` inside `std::any`, so the receiver must cast to exactly
  // that type. Whatever the opened page hands back is ignored: the reload always runs, for the day
  // selected at that moment.
  deps_.push(QStringLiteral("/sessions/add"), std::any(extra), [self](const std::any&) {
    if (!self) return;
    self->deps_.sessions->add(LoadSessionsByDate{self->selected_});
  });
}

void ScheduleScreen::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

// Renews just the texts this page sets itself, the title and the tab labels. The weekly view
// reacts to the language change on its own.
void ScheduleScreen::retranslate() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  bar_->titleText()->setText(title(l10n));
  tabs_->setLabels(tabLabels(l10n));
}

void ScheduleScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), AppTheme::current().scaffoldBackground);
}

}  // namespace quorvi
