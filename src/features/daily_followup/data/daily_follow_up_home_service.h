#pragma once

#include "core/error/result.h"
#include "features/daily_followup/domain/daily_follow_up_group_options.h"
#include "features/daily_followup/domain/follow_up_field_config.h"

#include <QDate>
#include <QDateTime>
#include <QFuture>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace quorvi {

class AppDatabase;
class DatabaseConnection;

/// The lessons to follow up, summarised, and the groups to filter them by.
/// Listing a group lesson completes its roster from the group's current
/// members. Stateless: every call reads afresh.
///
/// The lists grow with the account, so they can also be read in two steps:
/// `readRecentSessions` / `readSessions` over any connection, a read-only
/// one included (they write nothing), then `completeRosters` on the
/// account's own connection, which writes only the roster rows still
/// missing (none once a lesson's roster is complete).
class DailyFollowUpHomeService : public DailyFollowUpGroupOptions {
public:
  explicit DailyFollowUpHomeService(AppDatabase& database,
                                    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); })
      : database_(database), clock_(std::move(clock)) {}

  /// The lessons of the last `days` local days, today included (later ones
  /// of today too), newest first; only those of `groupId` when given.
  [[nodiscard]] virtual Result<std::vector<DailyFollowUpSessionSummary>> loadRecentSessions(
      const std::optional<QString>& groupId = std::nullopt, int days = 7);
  /// The lessons of one local day, oldest first.
  [[nodiscard]] virtual Result<std::vector<DailyFollowUpSessionSummary>> loadSessions(
      const QDate& date, const std::optional<QString>& groupId = std::nullopt);
  /// Live groups as (id, name), by name in code-unit order.
  [[nodiscard]] Result<std::vector<std::pair<QString, QString>>> loadGroupOptions() override;

  /// The first step of `loadRecentSessions`, over `db`, as of `now`.
  [[nodiscard]] static Result<DailyFollowUpLessonsRead> readRecentSessions(DatabaseConnection& db, const QDateTime& now,
                                                                           const std::optional<QString>& groupId,
                                                                           int days = 7);
  /// The first step of `loadSessions`, over `db`.
  [[nodiscard]] static Result<DailyFollowUpLessonsRead> readSessions(DatabaseConnection& db, const QDate& date,
                                                                     const std::optional<QString>& groupId);
  /// The second step: writes the rosters `read` left to complete, in one
  /// transaction, and gives its summaries with those rosters' sizes.
  [[nodiscard]] virtual Result<std::vector<DailyFollowUpSessionSummary>> completeRosters(DailyFollowUpLessonsRead read);
  /// The second step over `db`, a connection that may write.
  [[nodiscard]] static Result<std::vector<DailyFollowUpSessionSummary>> completeRostersOn(DatabaseConnection& db,
                                                                                         DailyFollowUpLessonsRead read);
  /// The second step on a worker thread, over a connection of its own to
  /// the account's file (closed there); nothing to write answers at once.
  [[nodiscard]] virtual QFuture<Result<std::vector<DailyFollowUpSessionSummary>>> completeRostersOnWorker(
      DailyFollowUpLessonsRead read);

  [[nodiscard]] QDateTime now() const { return clock_(); }

private:
  AppDatabase& database_;
  std::function<QDateTime()> clock_;
};

}  // namespace quorvi
