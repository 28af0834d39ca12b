#pragma once

#include <QDateTime>

#include <optional>
#include <vector>

namespace quorvi {

/// When a private student's billing starts: the start date the teacher
/// chose, else his first private schedule, else his first private lesson.
class PrivateBillingStartAuthority final {
public:
  [[nodiscard]] std::optional<QDateTime> resolve(const std::optional<QDateTime>& startDate,
                                                 const std::vector<QDateTime>& scheduleStarts = {},
                                                 const std::vector<QDateTime>& sessionDates = {}) const;
  /// Whether a lesson at `lessonDate` falls on or after the billing start;
  /// false without one.
  [[nodiscard]] bool allows(const QDateTime& lessonDate, const std::optional<QDateTime>& billingStart) const;

private:
  /// The smallest date, the first met on ties; none for an empty list.
  [[nodiscard]] static std::optional<QDateTime> earliest(const std::vector<QDateTime>& dates);
};

}  // namespace quorvi
