#pragma once

#include "core/error/result.h"
#include "features/finance/domain/entities/student_finance_indicator.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

namespace quorvi {

/// Student figures by student id.
using StudentFinanceIndicators = std::map<QString, StudentFinanceIndicator>;

/// The finance reads the students views build on.
class FinanceReadRepository {
public:
  virtual ~FinanceReadRepository() = default;
  /// One indicator for every requested id over the calendar month (local
  /// time), also for a student without dues; no ids give an empty map.
  [[nodiscard]] virtual Result<StudentFinanceIndicators> getStudentIndicators(
      int month, const QStringList& studentIds, int year, std::optional<QDateTime> asOf = std::nullopt) = 0;
};

}  // namespace quorvi
