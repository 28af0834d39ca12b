#pragma once

#include "features/schedule/presentation/widgets/agenda_tab/agenda_date_picker.h"
#include "features/sessions/presentation/bloc/sessions_bloc.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <any>
#include <functional>
#include <memory>
#include <optional>

class QStackedWidget;

namespace quorvi {

class AppLocalizations;

class AgendaTabView;
class GroupsCubit;
class PageHelpButton;
class QuorviSegmentedTabBar;
class RecurringSessionConflictChecker;
class ScheduleAppBar;
class StudentsCubit;
class WeeklyScheduleCubit;
class WeeklyScheduleView;

/// The page of "/sessions": the time and schedule planner with the day
/// agenda and the recurring weekly timetable as its two tabs. It owns its
/// sessions state holder (closed with the page) and shares the account's
/// students, groups and weekly state holders, which it loads each time it
/// is built and never closes.
class ScheduleScreen final : public QWidget {
  Q_OBJECT
public:
  /// The page's title.
  [[nodiscard]] static QString title(const AppLocalizations& l10n);
  /// The labels of the page's two tabs.
  [[nodiscard]] static QStringList tabLabels(const AppLocalizations& l10n);
  /// Opens a location with an extra value and is told what the opened page
  /// hands back when it closes.
  using Push = std::function<void(const QString& location, std::any extra, std::function<void(const std::any&)>)>;

  struct Dependencies {
    std::unique_ptr<SessionsBloc> sessions;
    std::shared_ptr<StudentsCubit> students;
    std::shared_ptr<GroupsCubit> groups;
    std::shared_ptr<WeeklyScheduleCubit> weekly;
    /// What the weekly tab's add-slot sheet checks stored lessons with.
    std::shared_ptr<const RecurringSessionConflictChecker> conflicts;
    Push push;
    /// The platform date picker unless replaced.
    AgendaDatePicker pickDate = showAgendaDatePicker;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };

    /// A new sessions state holder and the shared ones, from the account scope.
    [[nodiscard]] static Dependencies fromContainer(Push push);
  };

  explicit ScheduleScreen(Dependencies deps, QWidget* parent = nullptr);
  ~ScheduleScreen() override;

  [[nodiscard]] const QDateTime& selectedDate() const { return selected_; }
  [[nodiscard]] const std::optional<QDateTime>& stripAnchor() const { return anchor_; }
  [[nodiscard]] QuorviSegmentedTabBar* tabBar() const { return tabs_; }
  [[nodiscard]] PageHelpButton* helpButton() const { return help_; }
  [[nodiscard]] AgendaTabView* agenda() const { return agenda_; }
  [[nodiscard]] WeeklyScheduleView* weeklyView() const { return weeklyView_; }
  [[nodiscard]] SessionsBloc& sessions() const { return *deps_.sessions; }

  /// Shows the day's lessons; today also re-centres the strip on today.
  void onDaySelected(const QDateTime& day);
  /// The date picker; a picked date re-centres the strip on it.
  void pickDate();
  /// Opens "/sessions/add" preset to the selected date and reloads after.
  void navigateToAddSession();

protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void retranslate();
  void onTabChanged(int index);
  void scrollStripSoon();

  Dependencies deps_;
  QDateTime selected_;
  std::optional<QDateTime> anchor_;
  ScheduleAppBar* bar_ = nullptr;
  QuorviSegmentedTabBar* tabs_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  PageHelpButton* help_ = nullptr;
  AgendaTabView* agenda_ = nullptr;
  WeeklyScheduleView* weeklyView_ = nullptr;
};

}  // namespace quorvi
