/*
 * Builds the full-window weekly timetable page and the app bar it shares with the planner. The
 * page starts the three loads, then puts the bar with its help and print actions above a
 * `WeeklyScheduleView`. The view reads the same holders, so results that arrive later reach it
 * through its own listeners. The page keeps shared ownership of the holders, while the view and
 * the print button work with references and raw pointers to them.
 */
#include "features/schedule/presentation/pages/weekly_schedule_screen.h"

#include "core/router/route_navigation.h"
#include "core/di/service_locator.h"
#include "core/theme/app_theme.h"
#include "core/widgets/buttons/app_back_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/help/page_help_button.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/schedule/presentation/bloc/weekly_schedule_cubit.h"
#include "features/schedule/domain/services/recurring_session_conflict_checker.h"
#include "features/schedule/domain/usecases/print_weekly_schedule.h"
#include "features/schedule/presentation/views/weekly_schedule_view.h"
#include "features/schedule/presentation/widgets/weekly_schedule_print_button.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace quorvi {

// With an empty `onBack` no button is made and `backButton()` returns null, so callers must allow
// for that.
ScheduleAppBar::ScheduleAppBar(const QString& title, std::function<void()> onBack, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("schedule-app-bar"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 10, 16, 6);
  row->setSpacing(8);
  if (onBack) {
    back_ = new AppBackButton(std::move(onBack), this, 22);
    back_->setObjectName(QStringLiteral("schedule-back"));
    setPageBackButton(back_);
    row->addWidget(back_);
  }
  title_ = new StyledText(
      title, [] { return AppTheme::current().textTheme.titleLarge.withWeight(QFont::Bold).font(); },
      [] { return AppTheme::current().scheme.onSurface; }, this);
  // The title takes the spare width, which pushes the actions to the end side.
  row->addWidget(title_, 1);
  actions_ = new QHBoxLayout;
  actions_->setSpacing(4);
  row->addLayout(actions_);
}

// The values fill `Holders` by position, so their order must follow the order in which its fields
// are declared.
WeeklyScheduleScreen::Holders WeeklyScheduleScreen::Holders::fromContainer() {
  return {sl().getShared<WeeklyScheduleCubit>(), sl().getShared<GroupsCubit>(), sl().getShared<StudentsCubit>(),
          sl().getShared<PrintWeeklySchedule>(), sl().getShared<RecurringSessionConflictChecker>()};
}

WeeklyScheduleScreen::WeeklyScheduleScreen(Holders holders, std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), holders_(std::move(holders)), onBack_(std::move(onBack)) {
  setObjectName(QStringLiteral("WeeklyScheduleScreen"));
  const AppLocalizations& l10n = AppLocalizations::of(this);
  holders_.weekly->loadSchedules();
  // Every group of the account: read beside the UI thread.
  holders_.groups->loadGroupsOnWorker();
  holders_.students->loadStudents();

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  QPointer<WeeklyScheduleScreen> self(this);
  // The bar always gets a callback here, so this page always has a back button. With an empty
  // `onBack_` a press does nothing.
  auto* bar = new ScheduleAppBar(l10n.pick(u"الجدول الأسبوعي الثابت", u"Recurring weekly schedule"), [self] {
    if (self && self->onBack_) self->onBack_();
  }, this);
  back_ = bar->backButton();
  title_ = bar->titleText();
  actions_ = bar->actions();
  help_ = new PageHelpButton(HelpTopic::weeklySchedule, bar);
  actions_->addWidget(help_);
  WeeklySchedulePrintButton::Dependencies print;
  // The three state holders go in as raw pointers, kept alive by `holders_`, while the print use
  // case is passed as a shared pointer.
  print.weekly = holders_.weekly.get();
  print.groups = holders_.groups.get();
  print.students = holders_.students.get();
  print.print = holders_.print;
  actions_->addWidget(new WeeklySchedulePrintButton(std::move(print), bar));
  column->addWidget(bar);
  view_ = new WeeklyScheduleView(*holders_.weekly, *holders_.groups, *holders_.students, this);
  // Without a checker the view's add request returns without opening a sheet.
  view_->setConflictChecker(holders_.conflicts);
  column->addWidget(view_, 1);
}

QString WeeklyScheduleScreen::title() const { return title_->text(); }

void WeeklyScheduleScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), AppTheme::current().scaffoldBackground);
}

}  // namespace quorvi
