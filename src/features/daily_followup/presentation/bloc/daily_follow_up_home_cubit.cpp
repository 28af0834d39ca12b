/*
 * Runs the lesson list of the follow-up home. The public operations put their choice into the
 * state and end in loadSessions, which reads for that choice either directly or through the worker
 * channel; showSessions turns the outcome into ready or failure. They share ticket_, raised for
 * each request: a first load takes 1 and its lesson read 2, so if a filter change then takes 3,
 * the answer carrying 2 is dropped. Read callbacks therefore have to compare their ticket before
 * they emit.
 */
#include "features/daily_followup/presentation/bloc/daily_follow_up_home_cubit.h"

#include "core/database/database_read_worker.h"
#include "core/di/async_support.h"
#include "core/utils/calendar_date.h"

#include <QDebug>

namespace quorvi {

namespace {

DailyFollowUpHomeState homeInitialState(const QDateTime& now) {
  DailyFollowUpHomeState state;
  state.selectedDate = now;
  return state;
}

}  // namespace

// The base class is initialised before the members, so the clock is called for the first state
// before it is moved into clock_.
DailyFollowUpHomeCubit::DailyFollowUpHomeCubit(DailyFollowUpHomeReads reads, std::function<QDateTime()> clock)
    : SafeEmitMixin(homeInitialState(clock())), reads_(std::move(reads)), clock_(std::move(clock)) {
  // The channel needs all four of these; with one absent, lessons are read through recent and
  // ofDay. completeRostersOnWorker is not required, since loadSessions can fall back to
  // completeRosters.
  if (reads_.worker && reads_.recentOnWorker && reads_.ofDayOnWorker && reads_.completeRosters)
    channel_ = std::make_unique<DatabaseReadChannel>(reads_.worker);
}

DailyFollowUpHomeCubit::~DailyFollowUpHomeCubit() = default;

void DailyFollowUpHomeCubit::close() {
  if (channel_) channel_->cancel();
  SafeEmitMixin::close();
}

void DailyFollowUpHomeCubit::load(const std::optional<QString>& groupId, const std::optional<QString>& groupName) {
  if (isClosed()) return;
  const quint64 ticket = ++ticket_;
  Result<std::vector<std::pair<QString, QString>>> options = reads_.groupOptions();
  if (ticket != ticket_) return;
  if (!options) {
    qWarning().noquote() << "[DailyFollowUpHome] groupOptions=failed" << toLogString(options.error());
    // Makes the next refresh repeat the whole load, with the filter that the failure state below
    // keeps.
    optionsRead_ = false;
    emit(state().copyWith(
        {.status = DailyFollowUpHomeStatus::failure, .groupFilterId = groupId, .groupFilterName = groupName}));
    return;
  }
  optionsRead_ = true;
  emit(state().copyWith({.groupFilterId = groupId, .groupFilterName = groupName, .groupOptions = std::move(*options)}));
  loadSessions();
}

void DailyFollowUpHomeCubit::refresh() {
  if (!optionsRead_) {
    load(state().groupFilterId, state().groupFilterName);
    return;
  }
  loadSessions();
}

void DailyFollowUpHomeCubit::setGroupFilter(const std::optional<QString>& groupId,
                                            const std::optional<QString>& groupName) {
  emit(state().copyWith({.groupFilterId = groupId, .groupFilterName = groupName}));
  loadSessions();
}

void DailyFollowUpHomeCubit::browseOlder() {
  // Mode and date change in one emit, so no state pairs the new mode with a date browsed earlier.
  emit(state().copyWith({.browseMode = DailyFollowUpHomeBrowseMode::byDate, .selectedDate = clock_()}));
  loadSessions();
}

void DailyFollowUpHomeCubit::returnToRecent() {
  emit(state().copyWith({.browseMode = DailyFollowUpHomeBrowseMode::recent}));
  loadSessions();
}

void DailyFollowUpHomeCubit::shiftDate(int days) { selectDate(CalendarDate::addDays(state().selectedDate, days)); }

// The browse mode stays as it is, so the date affects the list only in byDate mode.
void DailyFollowUpHomeCubit::selectDate(const QDateTime& date) {
  emit(state().copyWith({.selectedDate = date}));
  loadSessions();
}

void DailyFollowUpHomeCubit::loadSessions() {
  if (isClosed()) return;
  const quint64 ticket = ++ticket_;
  emit(state().copyWith({.status = DailyFollowUpHomeStatus::loading}));
  // A listener of the loading state may have started a newer request, which then does the reading.
  if (ticket != ticket_) return;
  // Taken after the emit, so filter, mode and date all come from the same state.
  const DailyFollowUpHomeState asked = state();
  const bool recent = asked.browseMode == DailyFollowUpHomeBrowseMode::recent;
  if (channel_) {
    // A newer read makes the channel drop this one's result.
    channel_->read<DailyFollowUpLessonsRead>(
        recent ? reads_.recentOnWorker(asked.groupFilterId)
               : reads_.ofDayOnWorker(asked.selectedDate.date(), asked.groupFilterId),
        [this, ticket](Result<DailyFollowUpLessonsRead> read) {
          if (isClosed() || ticket != ticket_) return;
          if (!read) return showSessions(ticket, std::unexpected(read.error()));
          // Nothing is missing from the rosters, so the lessons can be shown without a write.
          if (read->rostersToComplete.empty()) return showSessions(ticket, std::move(read->sessions));
          if (!reads_.completeRostersOnWorker) return showSessions(ticket, reads_.completeRosters(std::move(*read)));
          // The rows are written whatever happens to this request; only a
          // result still asked for is shown.
          std::weak_ptr<int> alive = alive_;
          (void)thenOnAppThread(reads_.completeRostersOnWorker(std::move(*read)),
                                [this, alive, ticket](const QFuture<Result<std::vector<DailyFollowUpSessionSummary>>>& done) {
                                  // alive_ goes away with this cubit, so a failed lock means
                                  // `this` must not be touched. The ticket is checked afterwards,
                                  // in showSessions.
                                  if (!alive.lock()) return;
                                  // A future that was cancelled or never started holds no result
                                  // to take, so it is reported as a failure.
                                  showSessions(ticket, done.isValid() && done.resultCount() > 0
                                                           ? done.result()
                                                           : failed<std::vector<DailyFollowUpSessionSummary>>(
                                                                 DatabaseFailure(QStringLiteral("the roster write did not run"))));
                                });
        });
    return;
  }
  showSessions(ticket, recent ? reads_.recent(asked.groupFilterId)
                              : reads_.ofDay(asked.selectedDate.date(), asked.groupFilterId));
}

void DailyFollowUpHomeCubit::showSessions(quint64 ticket, Result<std::vector<DailyFollowUpSessionSummary>> sessions) {
  // A newer request started while this one ran: its result wins.
  if (isClosed() || ticket != ticket_) return;
  if (!sessions) {
    qWarning().noquote() << "[DailyFollowUpHome] sessions=failed" << toLogString(sessions.error());
    // The lessons of the last successful read stay in the state beside the failure status.
    emit(state().copyWith({.status = DailyFollowUpHomeStatus::failure}));
    return;
  }
  emit(state().copyWith({.status = DailyFollowUpHomeStatus::ready, .sessions = std::move(*sessions)}));
}

}  // namespace quorvi
