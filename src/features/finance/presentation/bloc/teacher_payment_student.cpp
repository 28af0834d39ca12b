#include "features/finance/presentation/bloc/teacher_payment_student.h"

#include "features/finance/domain/entities/finance_workspace_snapshot.h"
#include "features/groups/domain/student_group.h"

namespace quorvi {

std::vector<TeacherPaymentStudent> TeacherPaymentStudent::build(const QString&, const std::vector<StudentGroup>&,
                                                                const std::vector<FinanceStudentRow>&,
                                                                const std::vector<Student>&,
                                                                const FinanceWorkspaceSnapshot*) {
  return {};
}
bool TeacherPaymentStudent::matchesFilters(const QString&, const std::optional<QString>&,
                                           const std::optional<QString>&, const QString&) const {
  return true;
}
bool TeacherPaymentStudent::hasPayableAmount() const { return false; }
PaymentStatus TeacherPaymentStudent::displayStatus() const { return status; }
std::optional<QString> TeacherPaymentStudent::primaryGroupName() const { return std::nullopt; }

}  // namespace quorvi
