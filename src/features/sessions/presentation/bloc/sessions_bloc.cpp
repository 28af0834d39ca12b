/*
 * Turns screen events into use case calls and emits the outcome as states. A load emits loading,
 * then the list together with the query that produced it. A write first copies the current state,
 * and after success uses that copy to repeat the load, so the list shows the stored result. Failed
 * results and exceptions both end as an error state.
 */
#include "features/sessions/presentation/bloc/sessions_bloc.h"

#include "core/di/async_support.h"
#include "features/schedule/domain/services/conflict_detector.h"
#include "features/sessions/domain/session_use_cases.h"

#include <QDebug>

#include <chrono>

namespace quorvi {

SessionsBloc::SessionsBloc(Dependencies deps) : SafeEmitMixin(SessionsInitial{}), deps_(std::move(deps)) {}

SessionsBloc::~SessionsBloc() = default;

// Runs the handler directly, so the work is finished when this returns; reloadState relies on it
// to load from within a write.
void SessionsBloc::add(const SessionsEvent& event) {
  if (isClosed()) return;
  std::visit(
      [this](const auto& e) {
        using E = std::decay_t<decltype(e)>;
        // The last branch takes the one remaining alternative, ChangeSessionStatus. A new event
        // type needs its own branch, or it fails to compile there.
        if constexpr (std::is_same_v<E, LoadSessionsByDate>) onLoadByDate(e);
        else if constexpr (std::is_same_v<E, LoadSessionsByStudent>) onLoadByStudent(e);
        else if constexpr (std::is_same_v<E, AddNewSession>) onAdd(e);
        else if constexpr (std::is_same_v<E, UpdateSessionEvent>) onUpdate(e);
        else onChangeStatus(e);
      },
      event);
}

// Must be called while an exception is being handled, as it reads the current one.
void SessionsBloc::failWithCurrentError() { emit(SessionsError{errorText(std::current_exception())}); }

void SessionsBloc::ensureDay(const QDateTime& date) {
  if (!deps_.ensureMaterialized) return;
  const QDate day = date.date();
  // The last instant of the day; startOfDay copes with a skipped midnight.
  const QDateTime from = day.startOfDay();
  // Goes through the start of the next day rather than adding 24 hours, because a day with a clock
  // change is shorter or longer. An ordinary day ends at 23:59:59.999.
  const QDateTime to = day.addDays(1).startOfDay().addMSecs(-1);
  try {
    deps_.ensureMaterialized(from, to);
  } catch (...) {
    // The exception stops here, so onLoadByDate still goes on to list what is stored.
    qDebug().noquote().nospace() << "[Sessions] event=ensure_day_failed day=" << day.toString(Qt::ISODate)
                       << " error=" << errorText(std::current_exception());
  }
}

void SessionsBloc::onLoadByDate(const LoadSessionsByDate& event) {
  emit(SessionsLoading{});
  try {
    // Has to come before the read, or occurrences laid just now would be missing from the list.
    ensureDay(event.date);
    Result<std::vector<Session>> lessons = deps_.getSessionsByDate->call(event.date);
    if (!lessons) {
      emit(SessionsError{lessons.error().message()});
      return;
    }
    SessionsLoaded loaded;
    loaded.sessions = std::move(*lessons);
    // The date and the mode are what reloadState needs to run this load again.
    loaded.date = event.date;
    loaded.mode = SessionLoadMode::byDate;
    emit(std::move(loaded));
  } catch (...) {
    failWithCurrentError();
  }
}

void SessionsBloc::onLoadByStudent(const LoadSessionsByStudent& event) {
  emit(SessionsLoading{});
  try {
    Result<std::vector<Session>> lessons = deps_.getStudentSessions->call(GetStudentSessionsParams{
        event.studentId, event.includeIndividualSessions, event.includeGroupSessions, event.from, event.to});
    if (!lessons) {
      emit(SessionsError{lessons.error().message()});
      return;
    }
    SessionsLoaded loaded;
    loaded.sessions = std::move(*lessons);
    loaded.studentId = event.studentId;
    loaded.mode = SessionLoadMode::byStudent;
    // The filters are kept with the list so that a reload after a write asks for the same
    // selection.
    loaded.includeIndividualSessions = event.includeIndividualSessions;
    loaded.includeGroupSessions = event.includeGroupSessions;
    loaded.from = event.from;
    loaded.to = event.to;
    emit(std::move(loaded));
  } catch (...) {
    failWithCurrentError();
  }
}

bool SessionsBloc::warnOfConflicts(const Session& session, bool isUpdate) {
  ConflictDetector::SessionQuery query;
  // An edited lesson is already stored and would otherwise overlap with itself.
  if (isUpdate) query.excludingSessionId = session.id;
  // Only an absent duration becomes 60 minutes; a given one is used as it is.
  const int minutes = session.durationMinutes.value_or(60);
  std::vector<SessionConflict> conflicts =
      deps_.conflicts->findSessionConflicts(std::chrono::minutes(minutes), session.scheduledAt, query);
  if (conflicts.empty()) return false;
  // Carries the lesson and the kind of write, enough to send the same event again with
  // skipConflictCheck set.
  emit(SessionConflictWarning{session, std::move(conflicts), isUpdate});
  return true;
}

void SessionsBloc::onAdd(const AddNewSession& event) { writeChecked(event.session, event.skipConflictCheck, false); }

void SessionsBloc::onUpdate(const UpdateSessionEvent& event) {
  writeChecked(event.session, event.skipConflictCheck, true);
}

void SessionsBloc::writeChecked(const Session& session, bool skipConflictCheck, bool isUpdate) {
  // Copied before the loading state replaces it; taken later, it would hold no list and nothing
  // would be reloaded.
  const SessionsState remembered = state();
  emit(SessionsLoading{});
  try {
    // On an overlap nothing is written and the warning stays as the last state.
    if (!skipConflictCheck && warnOfConflicts(session, isUpdate)) return;
    const SessionParams params{session};
    finishWrite(isUpdate ? deps_.updateSession->call(params) : deps_.addSession->call(params),
                isUpdate ? kUpdatedText : kAddedText, remembered);
  } catch (...) {
    failWithCurrentError();
  }
}

void SessionsBloc::onChangeStatus(const ChangeSessionStatus& event) {
  const SessionsState remembered = state();
  try {
    // The three empty extras leave score, notes and homework as stored. No loading state is
    // emitted before this write.
    finishWrite(deps_.updateSessionStatus->call(UpdateStatusParams{event.sessionId, event.status, {}, {}, {}}),
                kStatusChangedText, remembered);
  } catch (...) {
    failWithCurrentError();
  }
}

void SessionsBloc::finishWrite(const Result<Unit>& written, const QString& message, const SessionsState& remembered) {
  if (!written) {
    emit(SessionsError{written.error().message()});
    return;
  }
  // Success comes before the reload, whose loading and list states then follow it at once. After a
  // failed write there is no reload.
  emit(SessionActionSuccess{message});
  reloadState(remembered);
}

void SessionsBloc::reloadState(const SessionsState& remembered) {
  const auto* loaded = std::get_if<SessionsLoaded>(&remembered);
  // Without a list on show before the write there is no query to repeat, and the success state
  // remains.
  if (!loaded) return;
  if (loaded->mode == SessionLoadMode::byDate && loaded->date) {
    add(LoadSessionsByDate{*loaded->date});
  } else if (loaded->mode == SessionLoadMode::byStudent && loaded->studentId) {
    add(LoadSessionsByStudent{*loaded->studentId, loaded->includeIndividualSessions, loaded->includeGroupSessions,
                              loaded->from, loaded->to});
  }
}

}  // namespace quorvi
