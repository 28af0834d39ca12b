/*
 * Joins the credit audit rows with student names for display, sorting the rows here and resolving
 * names later through nameOf.
 */
#include "features/finance/presentation/bloc/credit_audit_data.h"

#include "features/finance/domain/repositories/finance_read_repository.h"

#include <algorithm>

namespace quorvi {

QString CreditAuditData::nameOf(const QString& studentId) const { return studentNames.value(studentId, studentId); }

Result<CreditAuditData> loadCreditAuditData(FinanceReadRepository& reads,
                                            const std::function<Result<std::vector<Student>>()>& allStudents) {
  auto rows = reads.getCreditAudit();
  if (!rows) return std::unexpected(rows.error());
  CreditAuditData data;
  data.rows = std::move(*rows);
  // Stable, so rows with equal credit keep the order in which they were read.
  std::stable_sort(data.rows.begin(), data.rows.end(),
                   [](const StudentCreditAuditRow& a, const StudentCreditAuditRow& b) { return a.credit > b.credit; });
  if (allStudents) {
    if (auto students = allStudents()) {
      // If an id occurs twice, the later name replaces the earlier one.
      for (const auto& s : *students) data.studentNames.insert(s.id, s.name);
    }
  }
  return data;
}

}  // namespace quorvi
