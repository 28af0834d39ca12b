#pragma once

#include "core/bloc/cubit.h"
#include "core/error/result.h"
#include "features/daily_followup/presentation/bloc/daily_follow_up_home_state.h"

#include <QDate>

#include <functional>
#include <memory>

namespace quorvi {

/// The reads of the follow-up home service that the home makes.
struct DailyFollowUpHomeReads {
  /// Today and the six days before, newest first; one group's when given.
  std::function<Result<std::vector<DailyFollowUpSessionSummary>>(const std::optional<QString>& groupId)> recent;
  /// One local day, earliest first.
  std::function<Result<std::vector<DailyFollowUpSessionSummary>>(const QDate& day,
                                                                 const std::optional<QString>& groupId)>
      ofDay;
  /// (id, name), by name.
  std::function<Result<std::vector<std::pair<QString, QString>>>()> groupOptions;
};

/// The follow-up home's state holder. Every operation emits its new choice
/// first, then loads the lessons for it; a result overtaken by a newer
/// request is dropped, so the list always matches the choice on show.
class DailyFollowUpHomeCubit final : public SafeEmitMixin<Cubit<DailyFollowUpHomeState>> {
public:
  explicit DailyFollowUpHomeCubit(DailyFollowUpHomeReads reads,
                                  std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); });
  ~DailyFollowUpHomeCubit() override;

  /// Reads the group options, then the lessons. When the options cannot be
  /// read the state is `failure`, and `refresh` tries the whole load again.
  void load(const std::optional<QString>& groupId = std::nullopt,
            const std::optional<QString>& groupName = std::nullopt);
  void refresh();
  void setGroupFilter(const std::optional<QString>& groupId, const std::optional<QString>& groupName);
  /// Always starts on today.
  void browseOlder();
  void returnToRecent();
  /// Moves the browsed date by whole calendar days, keeping its time of day.
  void shiftDate(int days);
  void selectDate(const QDateTime& date);

  [[nodiscard]] QDateTime now() const { return clock_(); }

private:
  void loadSessions();

  DailyFollowUpHomeReads reads_;
  std::function<QDateTime()> clock_;
  // Counts requests: a result whose ticket is no longer the latest is stale.
  quint64 ticket_ = 0;
  bool optionsRead_ = false;
};

}  // namespace quorvi
