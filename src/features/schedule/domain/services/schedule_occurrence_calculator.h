#pragma once

#include "core/database/tables/scheduling_tables.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QTime>

#include <optional>
#include <utility>

namespace quorvi {

/// The local date-times a weekly slot produces in a window.
class ScheduleOccurrenceCalculator final {
public:
  /// Ascending. The window's start counts by its calendar date only; an
  /// occurrence exactly at the end (or at `endsOn`, when earlier) is kept.
  /// Dates whose "yyyy-MM-dd" key is among the exceptions are skipped.
  [[nodiscard]] static QList<QDateTime> between(const QSet<QString>& exceptionDates, const QDateTime& windowStart,
                                                const RecurringScheduleData& schedule, const QDateTime& windowEnd);
  /// The first two ":" parts of a start time read as whole numbers, with no
  /// range check; none with fewer parts or when either is not a number.
  [[nodiscard]] static std::optional<std::pair<int, int>> clockParts(const QString& startTime);
  /// The hour and minute of an "H:mm[:...]" text; none when it is not one.
  [[nodiscard]] static std::optional<QTime> parseStartTime(const QString& startTime);
  /// "yyyy-MM-dd" of a local date.
  [[nodiscard]] static QString dateKey(const QDate& date);
};

}  // namespace quorvi
