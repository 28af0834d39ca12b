#pragma once

#include "core/database/database_accessor.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace quorvi {

/// Reads the dates on which weekly slots produce no lesson, for the schedule
/// engine's expansion of many slots at once.
class ScheduleExceptionsDao final : public DatabaseAccessor {
public:
  using DatabaseAccessor::DatabaseAccessor;

  /// Slot id to the `exception_date` texts of its live exceptions, as
  /// stored; a slot without any has no entry. One query per started block
  /// of 500 ids; an empty list runs none.
  [[nodiscard]] QHash<QString, QSet<QString>> getExceptionDatesForSchedules(const QStringList& scheduleIds);

  static constexpr qsizetype kIdsPerQuery = 500;
};

}  // namespace quorvi
