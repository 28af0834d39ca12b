#pragma once

#include "core/error/result.h"
#include "features/daily_followup/domain/follow_up_field_config.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace quorvi {

class AppDatabase;

/// The lessons to follow up, summarised, and the groups to filter them by.
/// Listing a group lesson completes its roster from the group's current
/// members. Stateless: every call reads afresh.
class DailyFollowUpHomeService {
public:
  explicit DailyFollowUpHomeService(AppDatabase& database,
                                    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); })
      : database_(database), clock_(std::move(clock)) {}
  virtual ~DailyFollowUpHomeService() = default;

  /// The lessons of the last `days` local days, today included (later ones
  /// of today too), newest first; only those of `groupId` when given.
  [[nodiscard]] virtual Result<std::vector<DailyFollowUpSessionSummary>> loadRecentSessions(
      const std::optional<QString>& groupId = std::nullopt, int days = 7);
  /// The lessons of one local day, oldest first.
  [[nodiscard]] virtual Result<std::vector<DailyFollowUpSessionSummary>> loadSessions(
      const QDate& date, const std::optional<QString>& groupId = std::nullopt);
  /// Live groups as (id, name), by name in code-unit order.
  [[nodiscard]] virtual Result<std::vector<std::pair<QString, QString>>> loadGroupOptions();

private:
  AppDatabase& database_;
  std::function<QDateTime()> clock_;
};

}  // namespace quorvi
