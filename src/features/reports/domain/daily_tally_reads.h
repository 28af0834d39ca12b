#pragma once

#include "core/error/result.h"
#include "features/reports/domain/daily_attendance_tally.h"
#include "features/reports/domain/daily_payments_tally.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace quorvi {

/// A day's payments tally as read.
struct DailyPaymentsRead {
  DailyPaymentsTally tally;
  /// Set when the reversed amounts could not be read: the tally then counts
  /// nothing as reversed, so its totals may be too high.
  std::optional<QString> reversalsError;
};

/// The two reads of the daily tally, run away from the window; each calls
/// `done` on the caller's thread with the tally or the failure.
struct DailyTallyReads {
  template <class T>
  using Done = std::function<void(Result<T>)>;

  /// The local calendar day of `day`: its payments, their students' names
  /// and what was reversed of them.
  std::function<void(const QDateTime& day, Done<DailyPaymentsRead> done)> payments;
  /// The local calendar day of `day`: its lessons and their attendance.
  std::function<void(const QDateTime& day, Done<DailyAttendanceTally> done)> attendance;
};

}  // namespace quorvi
