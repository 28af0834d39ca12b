#pragma once

#include "core/bloc/cubit.h"
#include "core/error/result.h"
#include "features/daily_followup/presentation/bloc/daily_follow_up_home_state.h"

#include <QFuture>
#include <QDate>

#include <functional>
#include <memory>

namespace quorvi {

class DatabaseConnection;
class DatabaseReadChannel;
class DatabaseReadWorker;

/// The reads of the follow-up home service that the home makes.
struct DailyFollowUpHomeReads {
  using WorkerRead = std::function<Result<DailyFollowUpLessonsRead>(DatabaseConnection&)>;

  /// Today and the six days before, newest first; one group's when given.
  std::function<Result<std::vector<DailyFollowUpSessionSummary>>(const std::optional<QString>& groupId)> recent;
  /// One local day, earliest first.
  std::function<Result<std::vector<DailyFollowUpSessionSummary>>(const QDate& day,
                                                                 const std::optional<QString>& groupId)>
      ofDay;
  /// (id, name), by name.
  std::function<Result<std::vector<std::pair<QString, QString>>>()> groupOptions;

  /// Given (with the three below), the lessons are read on this worker over
  /// its own connection instead of `recent` / `ofDay`: the read is made here
  /// with what it needs from here (the current time), runs there, and
  /// `completeRosters` then writes here the roster rows it found missing.
  std::shared_ptr<DatabaseReadWorker> worker;
  std::function<WorkerRead(const std::optional<QString>& groupId)> recentOnWorker;
  std::function<WorkerRead(const QDate& day, const std::optional<QString>& groupId)> ofDayOnWorker;
  std::function<Result<std::vector<DailyFollowUpSessionSummary>>(DailyFollowUpLessonsRead)> completeRosters;
  /// Given, the missing roster rows are written by it instead, on a worker
  /// thread over a connection of its own, and the lessons show when it
  /// has answered.
  std::function<QFuture<Result<std::vector<DailyFollowUpSessionSummary>>>(DailyFollowUpLessonsRead)>
      completeRostersOnWorker;
};

/// The follow-up home's state holder. Every operation emits its new choice
/// first, then loads the lessons for it; a result overtaken by a newer
/// request is dropped, so the list always matches the choice on show. With
/// a read worker the state stays `loading` until the lessons land; a closed
/// holder gets nothing.
class DailyFollowUpHomeCubit final : public SafeEmitMixin<Cubit<DailyFollowUpHomeState>> {
public:
  explicit DailyFollowUpHomeCubit(DailyFollowUpHomeReads reads,
                                  std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); });
  ~DailyFollowUpHomeCubit() override;
  void close() override;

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
  void showSessions(quint64 ticket, Result<std::vector<DailyFollowUpSessionSummary>> sessions);

  DailyFollowUpHomeReads reads_;
  std::unique_ptr<DatabaseReadChannel> channel_;
  std::function<QDateTime()> clock_;
  // Counts requests: a result whose ticket is no longer the latest is stale.
  quint64 ticket_ = 0;
  bool optionsRead_ = false;
  // Watched by the roster writes' answers, which may outlive this holder.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace quorvi
