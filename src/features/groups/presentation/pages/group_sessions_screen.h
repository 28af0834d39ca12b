#pragma once

// moc cannot read the database headers; the compiler needs them.
#ifndef Q_MOC_RUN
#include "features/groups/presentation/bloc/group_sessions_state.h"
#endif
#include "features/groups/domain/student_group.h"
#include "features/groups/presentation/widgets/group_quick_attendance/group_quick_attendance_bottom_sheet.h"
#include "features/students/domain/student.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <any>
#include <functional>
#include <memory>
#include <vector>

class QStackedLayout;

namespace quorvi {

class AppBottomSheet;
class GroupSessionsContent;
class GroupSessionsCubit;

/// The lessons of one group month by month over its own GroupSessionsCubit
/// (made by the route, closed with the page). A lesson that has started (or
/// is cancelled) opens its attendance page; one still to come explains when
/// it can be recorded. The title bar also opens the quick attendance sheet.
class GroupSessionsScreen final : public QWidget {
  Q_OBJECT
public:
  struct Dependencies {
    std::shared_ptr<GroupSessionsCubit> cubit;
    /// Opens a location above the page; told the value it closes with.
    std::function<void(const QString& location, std::any extra, std::function<void(const std::any&)> onResult)> push;
    /// Closes the page; none hides the back button.
    std::function<void()> back;
    /// The students the quick sheet offers for the group.
    std::function<std::vector<Student>(const QString& groupId)> groupStudents;
    /// The quick sheet's services; none hides its button.
    std::function<GroupQuickAttendanceSheetServices()> quickAttendance;
    std::function<QDateTime()> clock;
  };

  GroupSessionsScreen(StudentGroup group, Dependencies dependencies, QWidget* parent = nullptr);
  ~GroupSessionsScreen() override;

  [[nodiscard]] const StudentGroup& group() const { return group_; }
  /// The body for the state shown: content, error, loading or nothing.
  [[nodiscard]] QWidget* currentBody() const;
  [[nodiscard]] GroupSessionsContent* content() const;
  [[nodiscard]] QWidget* quickAttendanceButton() const { return quick_; }

  /// What a tap on a lesson does at `now`.
  void openSession(const SessionData& session, const QDateTime& now);
  /// The bottom sheet of a lesson still to come.
  AppBottomSheet* showNotStartedSheet(const QDateTime& scheduledAt);
  /// Opens the quick attendance sheet of the group.
  AppBottomSheet* openQuickAttendance();

private:
  void showState(const GroupSessionsState& state);
  [[nodiscard]] QDateTime now() const;

  StudentGroup group_;
  Dependencies deps_;
  QStackedLayout* stack_ = nullptr;
  QWidget* empty_ = nullptr;
  QWidget* loading_ = nullptr;
  /// The state's own body in the stack (content or error view).
  QPointer<QWidget> shown_;
  QPointer<QWidget> error_;
  QPointer<GroupSessionsContent> content_;
  QWidget* quick_ = nullptr;
};

}  // namespace quorvi
