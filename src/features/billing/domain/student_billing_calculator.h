#pragma once

#include <QtGlobal>

namespace quorvi {

struct Student;

/// A private student's price after discount, as the screens show it.
struct StudentBillingAdjustmentResult {
  qint64 sessionPrice = 0;
  /// sessionPrice - adjustedAmount.
  qint64 discountAmount = 0;
  qint64 adjustedAmount = 0;
  bool isExempt = false;

  friend bool operator==(const StudentBillingAdjustmentResult&, const StudentBillingAdjustmentResult&) = default;
};

class StudentBillingCalculator final {
public:
  StudentBillingCalculator() = delete;
  [[nodiscard]] static StudentBillingAdjustmentResult calculateAdjustedAmount(qint64 price, const Student& student);
};

}  // namespace quorvi
