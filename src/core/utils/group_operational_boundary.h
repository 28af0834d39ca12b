#pragma once

#include <QDateTime>

#include <optional>

namespace quorvi {

/// From which day a group, and a member of it, count as running, and until
/// when a member counts. Every date is compared by its calendar day, so the
/// time of day never matters.
class GroupOperationalBoundary final {
public:
  GroupOperationalBoundary() = delete;

  /// On or after the group's start day.
  [[nodiscard]] static bool allowsGroupDate(const QDateTime& date, const QDateTime& groupStart);

  /// The later of the group's start day and the range's first day.
  [[nodiscard]] static QDateTime effectiveGroupStart(const QDateTime& groupStart,
                                                     const QDateTime& from);

  /// The later of effectiveGroupStart and the member's join day.
  [[nodiscard]] static QDateTime effectiveStudentStart(const QDateTime& groupStart,
                                                       const QDateTime& joinedAt,
                                                       const QDateTime& from);

  /// Not before the group's start nor the member's join day, and strictly
  /// before the leave day when there is one: the leave day no longer counts.
  [[nodiscard]] static bool allowsStudentDate(const QDateTime& date, const QDateTime& groupStart,
                                              const QDateTime& joinedAt,
                                              const std::optional<QDateTime>& leftAt);
};

}  // namespace quorvi
