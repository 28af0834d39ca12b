/*
 * Drives the guardian portal's state from repository calls. Each operation starts a call and emits
 * its outcome from a continuation bound to context_, and the session travels inside the states, so
 * switching students copies it from one state to the next. A PortalError carries no session, which
 * is why a switch after an error goes back through initSession.
 */
#include "features/parent_portal/presentation/bloc/portal_cubit.h"

#include "features/parent_portal/domain/repositories/parent_portal_repository.h"

#include <algorithm>

namespace quorvi {

PortalCubit::PortalCubit(std::shared_ptr<ParentPortalRepository> repository)
    : SafeEmitMixin(PortalInitial{}), repository_(std::move(repository)), context_(std::make_unique<QObject>()) {}

PortalCubit::~PortalCubit() = default;

QFuture<void> PortalCubit::initSession(const QString& token) {
  emit(PortalLoading{});
  currentToken_ = token;
  using Opening = std::pair<GuardianSession, PortalData>;
  return repository_->initGuardianSession(token).then(context_.get(), [this](const Result<Opening>& result) {
    if (!result) {
      emit(PortalError{result.error().message()});
      return;
    }
    emit(PortalLoaded{result->first, result->second});
  });
}

QFuture<void> PortalCubit::switchStudent(const QString& studentId, const QString& token) {
  // Copied out before the emit below, which replaces the state that `loaded` and `switching` point
  // into.
  std::optional<GuardianSession> session;
  if (const auto* loaded = std::get_if<PortalLoaded>(&state())) session = loaded->session;
  if (const auto* switching = std::get_if<PortalSwitchingStudent>(&state())) session = switching->session;
  if (session) {
    emit(PortalSwitchingStudent{*session});
  } else {
    emit(PortalLoading{});
  }
  currentToken_ = token;
  // The continuation returns a future itself, so unwrap() flattens the two and the caller also
  // waits for a reopened session.
  return repository_->getPortalDataForSession(studentId)
      .then(context_.get(),
            [this, session, token](const Result<PortalData>& result) -> QFuture<void> {
              if (!result) {
                emit(PortalError{result.error().message()});
              } else if (session) {
                emit(PortalLoaded{*session, *result});
              } else {
                // Without a session the data just read are dropped: the
                // session is opened again for that student's token.
                return initSession(token);
              }
              return QtFuture::makeReadyFuture();
            })
      .unwrap();
}

QFuture<void> PortalCubit::addStudent(const QString& studentCode, const QString& parentPhone) {
  if (!std::holds_alternative<PortalLoaded>(state())) return QtFuture::makeReadyFuture();
  return repository_->addStudentToSession(studentCode, parentPhone)
      .then(context_.get(), [this](const Result<LinkedStudent>& result) {
        // The exception is stored in the returned future for the caller's onFailed; the state is
        // untouched, so the page stays as it was.
        if (!result) throw PortalAddStudentError(result.error().message());
        // The state may have moved on while the call ran; build on what is shown now.
        const auto* loaded = std::get_if<PortalLoaded>(&state());
        if (loaded == nullptr || isClosed()) return;
        GuardianSession session = loaded->session;
        // Tokens decide identity: with A and B linked, a reply carrying B leaves two entries, and
        // the page still switches to B.
        const bool known = std::any_of(session.linkedStudents.cbegin(), session.linkedStudents.cend(),
                                       [&](const LinkedStudent& s) { return s.token == result->token; });
        if (!known) session.linkedStudents.append(*result);
        emit(PortalLoaded{session, loaded->data});
        // Its future is dropped, so adding does not wait for the new student's document.
        switchStudent(result->studentId, result->token);
      });
}

}  // namespace quorvi
