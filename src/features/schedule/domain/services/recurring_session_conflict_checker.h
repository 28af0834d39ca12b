#pragma once

#include "features/schedule/domain/entities/recurring_conflict_check_result.h"
#include "features/sessions/domain/session.h"

#include <QDateTime>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

class ConflictDetector;

/// Counts how many occurrences of planned weekly slots inside a window
/// collide with stored lessons or, when a teacher is given, with that
/// teacher's other weekly slots. Keeps no state; database errors reach the
/// caller.
class RecurringSessionConflictChecker final {
public:
  explicit RecurringSessionConflictChecker(const ConflictDetector& detector) : detector_(detector) {}

  /// Occurrences run weekly from the date of `from` (an occurrence earlier
  /// that day counts) up to `to` inclusive, each at the slot's wall-clock
  /// time. A slot whose start does not read as "H:M" has none.
  [[nodiscard]] RecurringConflictCheckResult check(const QDateTime& from, const std::vector<WeeklyScheduleSlot>& slots,
                                                   const QDateTime& to,
                                                   const std::optional<QString>& teacherId = std::nullopt,
                                                   const QSet<QString>& excludingRecurringScheduleIds = {}) const;

  /// The occurrences of one slot in the window, in order.
  [[nodiscard]] static std::vector<QDateTime> occurrencesOf(const QDateTime& from, const WeeklyScheduleSlot& slot,
                                                            const QDateTime& to);

private:
  const ConflictDetector& detector_;
};

}  // namespace quorvi
