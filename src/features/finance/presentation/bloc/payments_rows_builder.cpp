#include "features/finance/presentation/bloc/payments_rows_builder.h"

#include "features/finance/domain/entities/finance_workspace_snapshot.h"
#include "features/groups/domain/student_group.h"

namespace quorvi {

std::vector<PaymentRow> PaymentsRowsBuilder::build(const QString&, const std::vector<WorkspaceCredit>&,
                                                   const std::vector<StudentGroup>&, const std::vector<Payment>&,
                                                   const std::vector<FinanceStudentRow>&,
                                                   const QHash<QString, qint64>&, const std::vector<Student>&) {
  return {};
}

qint64 PaymentsRowsBuilder::netBaseAmount(qint64, qint64 base, qint64) { return base; }

}  // namespace quorvi
