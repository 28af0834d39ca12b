#pragma once

#include "features/groups/domain/student_group.h"
#include "features/private_students/domain/private_student_lesson_period.h"
#include "features/private_students/presentation/widgets/private_billing_status_card.h"
#include "features/private_students/presentation/widgets/private_reprice_banner.h"
#include "features/sessions/domain/session.h"
#include "features/students/domain/student.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace quorvi {

class PrivateStudentActions;
class StudentFinanceCubit;
class StudentScheduleSetupCubit;

/// What the private student's workspace shows: the student, the student's
/// loaded groups (in the loaded list's order), every loaded group's name,
/// the lessons of the page's window and whether they are loading.
struct PrivateStudentWorkspaceData {
  Student student;
  QList<StudentGroup> groups;
  QHash<QString, QString> groupNames;
  QList<Session> lessons;
  /// The span the lessons were loaded for, when they have loaded.
  std::optional<LessonWindow> lessonsWindow;
  bool lessonsLoading = false;
  friend bool operator==(const PrivateStudentWorkspaceData&, const PrivateStudentWorkspaceData&) = default;
};

/// What the workspace hands the components under it: its tab controller,
/// the reloads of the page's state holders, the state holders the
/// components follow, the actions and the clock. The components reload
/// nothing by themselves.
struct PrivateWorkspaceLinks {
  /// Moves to tab 1 (Sessions), 2 (Payments) or 3 (Performance).
  std::function<void(int index)> openTab;
  /// Adds the lesson window's load event to the page's lessons.
  std::function<void()> reloadLessons;
  /// Reloads the students silently.
  std::function<void()> reloadStudent;
  /// The workspace's own (borrowed).
  StudentFinanceCubit* finance = nullptr;
  /// The page's own (borrowed).
  StudentScheduleSetupCubit* scheduleSetup = nullptr;
  std::shared_ptr<PrivateStudentActions> actions;
  /// The re-price banner's collaborators; empty gives the container's.
  std::function<PrivateRepriceBanner::Dependencies()> repriceBanner;
  /// The student's group memberships card; empty shows none.
  std::function<QWidget*(const QList<StudentGroup>& groups, QWidget* parent)> groupMemberships;
  std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };

  [[nodiscard]] QDateTime now() const { return clock ? clock() : QDateTime::currentDateTime(); }
};

}  // namespace quorvi
