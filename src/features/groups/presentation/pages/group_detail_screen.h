#pragma once

#include "features/groups/domain/student_group.h"
#include "features/groups/presentation/bloc/groups_state.h"
#include "features/groups/presentation/widgets/group_detail/header/group_detail_app_bar.h"
#include "features/groups/presentation/widgets/group_detail/header/group_detail_header_card.h"
#include "features/groups/presentation/widgets/group_detail/header/group_detail_quick_actions.h"
#include "features/groups/presentation/widgets/group_schedules_list.h"

#include <QPointer>
#include <QWidget>

#include <any>
#include <functional>
#include <memory>

class QStackedWidget;
class QVBoxLayout;

namespace quorvi {

class AppLocalizations;
class AttendanceLogCubit;
class FinanceCubit;
class GroupsCubit;
class QuorviSegmentedTabBar;
class StudentsCubit;

/// The page of one group: a Details page (header card, the billing-cycle
/// card of a session-cycle group, quick actions, weekly class schedules) and
/// a Students page (the registered students), switched by a tab bar. It
/// borrows the account's long-lived state holders and closes none of them;
/// what it opens reloads it silently when it completes. The attendance log
/// is the exception: the scope makes a new one per request, so the page makes
/// its own and closes it when it goes.
class GroupDetailScreen final : public QWidget {
  Q_OBJECT
public:
  using OnResult = std::function<void(const std::any& result)>;

  struct Dependencies {
    std::shared_ptr<GroupsCubit> groups;
    std::shared_ptr<StudentsCubit> students;
    std::shared_ptr<FinanceCubit> finance;
    /// A long-lived attendance log lent to the page (never closed by it).
    std::shared_ptr<AttendanceLogCubit> attendanceLog;
    /// Makes the page's own attendance log when none is lent; the page
    /// closes it when it goes.
    std::function<std::shared_ptr<AttendanceLogCubit>()> makeAttendanceLog;
    /// Pushes a route with its extra; `onResult` gets the page's result.
    std::function<void(const QString& to, std::any extra, OnResult onResult)> push;
    /// Closes the page.
    std::function<void()> back;
    GroupDetailAppBar::Services appBar;
    GroupDetailQuickActions::Services quickActions;
    /// The schedule list's services.
    std::function<GroupSchedulesList::Dependencies()> schedules;
    /// Opens the add-schedule sheet; `saved` runs after a schedule was added.
    std::function<void(QWidget* context, const StudentGroup& group, std::function<void()> saved)> openAddSchedule;
    /// The billing-cycle card of a session-cycle group.
    std::function<QWidget*(const StudentGroup& group, QWidget* parent)> cycleCard;
    /// The registered students list; `openParentReports` is empty when the
    /// group has no WhatsApp link.
    std::function<QWidget*(const StudentGroup& group, std::function<void()> openParentReports, QWidget* parent)>
        registeredStudents;
  };

  GroupDetailScreen(StudentGroup group, Dependencies deps, QWidget* parent = nullptr);
  ~GroupDetailScreen() override;

  /// The loaded version of `input` when the loaded groups hold it, else
  /// `input` itself (loading, error, or a group that left the list).
  [[nodiscard]] static StudentGroup displayedGroupOf(const StudentGroup& input, const GroupsState& state);

  [[nodiscard]] const StudentGroup& displayedGroup() const { return displayed_; }
  [[nodiscard]] GroupDetailAppBar* appBar() const { return appBar_; }
  [[nodiscard]] QuorviSegmentedTabBar* tabBar() const { return tabBar_; }
  [[nodiscard]] GroupDetailHeaderCard* headerCard() const { return headerCard_; }
  /// Null unless the group bills by completed sessions.
  [[nodiscard]] QWidget* cycleCard() const { return cycleCard_; }
  [[nodiscard]] GroupDetailQuickActions* quickActions() const { return quickActions_; }
  [[nodiscard]] GroupSchedulesList* schedulesList() const { return schedulesList_; }
  [[nodiscard]] QWidget* registeredStudents() const { return registeredStudents_; }
  /// The attendance log the page works with: the lent one, else its own.
  [[nodiscard]] AttendanceLogCubit* attendanceLog() const { return deps_.attendanceLog.get(); }
  /// Raised by every schedule save and delete; the list is rebuilt with it.
  [[nodiscard]] int schedulesReloadCount() const { return schedulesReloadCount_; }

  /// The "Record Payment" target: the group's payments page, then a silent
  /// reload of the students and the month's finance.
  void openGroupPayments();
  /// The add-schedule sheet.
  void openAddSchedule();
  /// The labels of the page's two tabs.
  [[nodiscard]] static QStringList tabLabels(const AppLocalizations& l10n);

protected:
  void changeEvent(QEvent* event) override;

private:
  void startFirstLoads();
  void onGroupsChanged();
  void rebuild();
  void rebuildAppBar();
  void rebuildDetailsTop();
  void rebuildSchedules();
  void rebuildStudentsPage();
  void raiseSchedulesCounter();
  [[nodiscard]] std::vector<Student> groupStudents() const;

  StudentGroup input_;
  StudentGroup displayed_;
  StudentGroup studentsPageGroup_;
  Dependencies deps_;
  // Set when the page made the attendance log itself.
  bool ownsAttendanceLog_ = false;
  // Set by a language change: the quick actions are made anew with its
  // labels instead of being kept.
  bool remakeQuickActions_ = false;
  int schedulesReloadCount_ = 0;

  QVBoxLayout* column_ = nullptr;
  QuorviSegmentedTabBar* tabBar_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QVBoxLayout* detailsTop_ = nullptr;
  QVBoxLayout* schedulesHost_ = nullptr;
  QVBoxLayout* studentsHost_ = nullptr;
  QWidget* schedulesHeader_ = nullptr;
  QVBoxLayout* schedulesHeaderHost_ = nullptr;
  QPointer<GroupDetailAppBar> appBar_;
  QPointer<GroupDetailHeaderCard> headerCard_;
  QPointer<QWidget> cycleCard_;
  QPointer<GroupDetailQuickActions> quickActions_;
  QPointer<GroupSchedulesList> schedulesList_;
  QPointer<QWidget> registeredStudents_;
};

}  // namespace quorvi
