#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvi {

struct SessionData;

/// Stored by its value name.
enum class ParentReportPeriodType { today, lastSession, thisWeek, thisMonth, last30Days, custom };

[[nodiscard]] QString parentReportPeriodTypeName(ParentReportPeriodType type);
/// Exact, case-sensitive match of a value name; none for anything else.
[[nodiscard]] std::optional<ParentReportPeriodType> parentReportPeriodTypeFromName(const std::optional<QString>& name);

/// A report's range of whole local days: `periodFrom` at 00:00, `periodTo` at 23:59:59.999.
struct ParentReportPeriod {
  ParentReportPeriodType type = ParentReportPeriodType::today;
  QDateTime periodFrom;
  QDateTime periodTo;

  friend bool operator==(const ParentReportPeriod&, const ParentReportPeriod&) = default;
};

/// Turns a period type and an anchor into a concrete range. Pure: no clock is read.
class ParentReportPeriodResolver final {
public:
  ParentReportPeriodResolver() = delete;

  /// `weekEndsOn` is 1 (Monday) to 7 (Sunday). Throws std::invalid_argument
  /// for `custom`, which has no anchor rule.
  [[nodiscard]] static ParentReportPeriod resolve(ParentReportPeriodType type, const QDateTime& anchor,
                                                  int weekEndsOn = 7);
  /// The same calendar day at 23:59:59.999 local time.
  [[nodiscard]] static QDateTime dayEnd(const QDate& date);
};

/// Whether a lesson counts as held.
class SessionHappenedPredicate final {
public:
  SessionHappenedPredicate() = delete;

  /// Scheduled no later than `now`, and the stored status is neither
  /// "cancelled" nor "postponed".
  [[nodiscard]] static bool hasHappened(const SessionData& lesson, const QDateTime& now);
  [[nodiscard]] static bool hasHappened(const QDateTime& scheduledAt, const QString& status, const QDateTime& now);
};

}  // namespace quorvi
