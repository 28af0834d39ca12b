#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class QAbstractButton;
class QHBoxLayout;

namespace quorvi {

class GroupsCubit;
class PageHelpButton;
class PrintWeeklySchedule;
class RecurringSessionConflictChecker;
class StudentsCubit;
class StyledText;
class WeeklyScheduleCubit;
class WeeklyScheduleView;

/// The page of "/sessions/weekly", full window above the shell: the app
/// bar (back, title, help, print) over the weekly timetable. It starts the
/// three loads each time it is built and closes none of the state holders.
class WeeklyScheduleScreen final : public QWidget {
  Q_OBJECT
public:
  struct Holders {
    std::shared_ptr<WeeklyScheduleCubit> weekly;
    std::shared_ptr<GroupsCubit> groups;
    std::shared_ptr<StudentsCubit> students;
    /// The print button's use case; none leaves the button without one.
    std::shared_ptr<PrintWeeklySchedule> print;
    /// What the add-slot sheet checks stored lessons with.
    std::shared_ptr<const RecurringSessionConflictChecker> conflicts;
    /// The account scope's shared instances.
    [[nodiscard]] static Holders fromContainer();
  };

  WeeklyScheduleScreen(Holders holders, std::function<void()> onBack, QWidget* parent = nullptr);

  [[nodiscard]] WeeklyScheduleView* view() const { return view_; }
  [[nodiscard]] QAbstractButton* backButton() const { return back_; }
  [[nodiscard]] PageHelpButton* helpButton() const { return help_; }
  [[nodiscard]] QString title() const;
  /// The app bar's actions row (help, then print).
  [[nodiscard]] QHBoxLayout* actions() const { return actions_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  Holders holders_;
  std::function<void()> onBack_;
  QAbstractButton* back_ = nullptr;
  StyledText* title_ = nullptr;
  PageHelpButton* help_ = nullptr;
  QHBoxLayout* actions_ = nullptr;
  WeeklyScheduleView* view_ = nullptr;
};

/// The app bar shared by the schedule pages: a back button (when given),
/// the title and room for actions at the end side.
class ScheduleAppBar final : public QWidget {
  Q_OBJECT
public:
  ScheduleAppBar(const QString& title, std::function<void()> onBack, QWidget* parent = nullptr);
  [[nodiscard]] QAbstractButton* backButton() const { return back_; }
  [[nodiscard]] StyledText* titleText() const { return title_; }
  [[nodiscard]] QHBoxLayout* actions() const { return actions_; }

private:
  QAbstractButton* back_ = nullptr;
  StyledText* title_ = nullptr;
  QHBoxLayout* actions_ = nullptr;
};

}  // namespace quorvi
