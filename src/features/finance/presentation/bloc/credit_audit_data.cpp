#include "features/finance/presentation/bloc/credit_audit_data.h"

#include "features/finance/domain/repositories/finance_read_repository.h"

namespace quorvi {

QString CreditAuditData::nameOf(const QString& studentId) const { return studentNames.value(studentId, studentId); }

Result<CreditAuditData> loadCreditAuditData(FinanceReadRepository&,
                                            const std::function<Result<std::vector<Student>>()>&) {
  return CreditAuditData{};
}

}  // namespace quorvi
