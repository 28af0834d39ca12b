#pragma once

#include "features/groups/domain/group_membership_batch_result.h"
#include "features/groups/domain/student_group.h"

#include <QFuture>

#include <memory>
#include <optional>

class QWidget;

namespace quorvi {

class GroupsCubit;
class StudentsCubit;

/// How students are added to a group, in the order offered.
enum class GroupAddStudentAction { createNew, selectExisting, bulkImport };

/// The small sheet that asks how to add students; it only returns the choice.
struct GroupAddStudentChoiceSheet {
  /// The chosen action, or nothing when the sheet is dismissed.
  static QFuture<std::optional<GroupAddStudentAction>> show(QWidget* context);
};

/// The sheet that adds existing students to a group in one batch.
struct GroupAddStudentModal {
  /// Both holders are the caller's and stay open. The batch's counts after
  /// a successful add, or nothing when the sheet is closed without one.
  static QFuture<std::optional<GroupMembershipBatchResult>> show(QWidget* context, const StudentGroup& group,
                                                                 std::shared_ptr<StudentsCubit> students,
                                                                 std::shared_ptr<GroupsCubit> groups);
};

}  // namespace quorvi
