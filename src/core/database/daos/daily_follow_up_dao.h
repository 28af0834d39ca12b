#pragma once

#include "core/database/database_accessor.h"
#include "core/database/tables/daily_followup_tables.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace quorvi {

/// A local follow-up write for one lesson and student. Each level is given
/// by the stored name of its value (memorisation "excellent", "good",
/// "fair", "weak"; homework "done", "partial", "notDone"; interaction
/// "active", "average", "weak"): a present value is written, a present null
/// clears the column, an absent one leaves it as stored.
struct DailyFollowUpUpsert {
  QString sessionId;
  QString studentId;
  Value<std::optional<QString>> memorization;
  Value<std::optional<QString>> homework;
  Value<std::optional<QString>> interaction;
  Value<std::optional<QString>> note;
};

/// The data-access object of `daily_follow_ups`: local writes by lesson and
/// student (the row's deterministic id on insert, `updated_at` moving
/// forward by at least a second on every write, a tombstoned row brought
/// back), the reads of a lesson's and a student's live rows, and pulled
/// workspace rows. Queues nothing for the workspace.
class DailyFollowUpDao final : public DatabaseAccessor {
public:
  using DatabaseAccessor::DatabaseAccessor;

  /// The source of "now" (local time); the system clock by default.
  void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

  /// Writes only the homework status, in a transaction of its own.
  void upsertFollowUp(const QString& sessionId, const QString& studentId,
                      const Value<std::optional<QString>>& homework);
  /// One transaction, in list order; a failing element rolls back all.
  void upsertFollowUpsBulk(const std::vector<DailyFollowUpUpsert>& upserts);

  /// Live rows; no order is guaranteed.
  [[nodiscard]] std::vector<DailyFollowUpData> getFollowUpsForSession(const QString& sessionId);
  [[nodiscard]] std::vector<DailyFollowUpData> getFollowUpsForStudent(const QString& studentId);

  /// A pulled row: inserted, or its present columns replace the row with the
  /// same id; no times are compared. Returns the last inserted rowid.
  qint64 applyRemoteUpsert(const DailyFollowUpsCompanion& row);

  /// Throws LessonArgumentError for a present name that is not a value of
  /// its level.
  static void validateLevels(const DailyFollowUpUpsert& upsert);

private:
  /// The one local write; runs inside the caller's transaction.
  void upsert(const DailyFollowUpUpsert& upsert);

  std::function<QDateTime()> clock_ = [] { return QDateTime::currentDateTime(); };
};

}  // namespace quorvi
