#include "features/groups/presentation/widgets/add_student/group_add_student_sheets.h"

#include <QFuture>

namespace quorvi {

QFuture<std::optional<GroupAddStudentAction>> GroupAddStudentChoiceSheet::show(QWidget*) {
  return QtFuture::makeReadyFuture(std::optional<GroupAddStudentAction>{});
}

QFuture<std::optional<GroupMembershipBatchResult>> GroupAddStudentModal::show(QWidget*, const StudentGroup&,
                                                                              std::shared_ptr<StudentsCubit>,
                                                                              std::shared_ptr<GroupsCubit>) {
  return QtFuture::makeReadyFuture(std::optional<GroupMembershipBatchResult>{});
}

}  // namespace quorvi
