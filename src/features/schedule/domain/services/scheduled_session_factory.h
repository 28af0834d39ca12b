#pragma once

#include "core/database/tables/scheduling_tables.h"
#include "features/schedule/domain/services/session_billing_snapshot.h"

#include <QDateTime>
#include <QString>

namespace quorvi {

/// The id and the row of one occurrence of a weekly slot. Every device
/// computes the same id for the same slot and local minute.
class ScheduledSessionFactory final {
public:
  /// The name hashed into the id; changing its text changes every stored id.
  [[nodiscard]] static QString occurrenceName(const QString& scheduleId, const QDateTime& occurrence);
  [[nodiscard]] static QString occurrenceId(const QString& scheduleId, const QDateTime& occurrence);
  /// The insert of the occurrence's lesson; status, type, flags and times
  /// take the table defaults.
  [[nodiscard]] static SessionsCompanion build(const SessionBillingSnapshot& billing, const QString& sessionId,
                                               const RecurringScheduleData& schedule, const QDateTime& occurrence);
};

}  // namespace quorvi
