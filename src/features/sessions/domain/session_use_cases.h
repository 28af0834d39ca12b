/*
 * Gives callers one small object per lesson operation, with the arguments bundled into a
 * comparable parameter struct where there are several. Reads and writes that answer once implement
 * UseCase; the two watching classes stand apart because they hand back a stream. All hold the
 * repository by reference and keep no other state, so the repository must outlive them.
 */
#pragma once

// The use cases of the lesson repository: each forwards to one repository
// operation and returns its result unchanged.
#include "core/usecases/result_stream.h"
#include "core/usecases/usecase.h"
#include "features/sessions/domain/session.h"
#include "features/sessions/domain/sessions_repository.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

// Shared by adding and editing; which of the two happens depends on the use case it is given to.
struct SessionParams {
  Session session;
  friend bool operator==(const SessionParams&, const SessionParams&) = default;
};

// An absent extra means "leave as stored", not "clear". SessionsBloc fills this struct by
// position, so the order of the fields matters: the first two are both texts and could be swapped
// unnoticed.
struct UpdateStatusParams {
  QString sessionId;
  QString status;
  std::optional<int> performanceScore;
  std::optional<QString> notes;
  std::optional<bool> isHomeworkDone;
  friend bool operator==(const UpdateStatusParams&, const UpdateStatusParams&) = default;
};

// The defaults match those of the repository's getSessionsByStudent: both kinds of lessons, no
// date bounds. It is also filled by position, and the two flags and the two dates are neighbours
// of the same type, so reordering them would still compile.
struct GetStudentSessionsParams {
  QString studentId;
  bool includeIndividualSessions = true;
  bool includeGroupSessions = true;
  std::optional<QDateTime> from;
  std::optional<QDateTime> to;
  friend bool operator==(const GetStudentSessionsParams&, const GetStudentSessionsParams&) = default;
};

class GetSessionsByDate final : public UseCase<std::vector<Session>, QDateTime> {
public:
  explicit GetSessionsByDate(SessionsRepository& repository) : repository_(repository) {}
  Result<std::vector<Session>> call(const QDateTime& date) override { return repository_.getSessionsByDate(date); }

private:
  SessionsRepository& repository_;
};

// Not a UseCase, since one call leads to a series of results instead of a single one.
class WatchSessionsByDate final {
public:
  explicit WatchSessionsByDate(SessionsRepository& repository) : repository_(repository) {}
  [[nodiscard]] ResultStream<std::vector<Session>> call(const QDateTime& date) {
    return repository_.watchSessionsByDate(date);
  }

private:
  SessionsRepository& repository_;
};

class GetStudentSessions final : public UseCase<std::vector<Session>, GetStudentSessionsParams> {
public:
  explicit GetStudentSessions(SessionsRepository& repository) : repository_(repository) {}
  Result<std::vector<Session>> call(const GetStudentSessionsParams& p) override {
    // All five arguments are passed explicitly, so the repository's own defaults never apply here;
    // the defaults of the parameter struct do.
    return repository_.getSessionsByStudent(p.studentId, p.includeIndividualSessions, p.includeGroupSessions, p.from,
                                            p.to);
  }

private:
  SessionsRepository& repository_;
};

class AddSession final : public UseCase<Unit, SessionParams> {
public:
  explicit AddSession(SessionsRepository& repository) : repository_(repository) {}
  Result<Unit> call(const SessionParams& p) override { return repository_.addSession(p.session); }

private:
  SessionsRepository& repository_;
};

// Takes the whole lesson, not a set of changes, so the caller supplies the complete edited value.
class UpdateSessionUseCase final : public UseCase<Unit, SessionParams> {
public:
  explicit UpdateSessionUseCase(SessionsRepository& repository) : repository_(repository) {}
  Result<Unit> call(const SessionParams& p) override { return repository_.updateSession(p.session); }

private:
  SessionsRepository& repository_;
};

class UpdateSessionStatus final : public UseCase<Unit, UpdateStatusParams> {
public:
  explicit UpdateSessionStatus(SessionsRepository& repository) : repository_(repository) {}
  Result<Unit> call(const UpdateStatusParams& p) override {
    // The extras go on as optionals, which lets the repository tell an absent note from an empty
    // one.
    return repository_.updateSessionStatus(p.sessionId, p.status, p.performanceScore, p.notes, p.isHomeworkDone);
  }

private:
  SessionsRepository& repository_;
};

class GetUnrecordedPastSessions final : public UseCase<std::vector<Session>, NoParams> {
public:
  explicit GetUnrecordedPastSessions(SessionsRepository& repository) : repository_(repository) {}
  Result<std::vector<Session>> call(const NoParams&) override { return repository_.getUnrecordedPastSessions(); }

private:
  SessionsRepository& repository_;
};

// Takes no parameters: the repository fixes the candidate range when the stream is listened to.
class WatchUnrecordedSessions final {
public:
  explicit WatchUnrecordedSessions(SessionsRepository& repository) : repository_(repository) {}
  [[nodiscard]] ResultStream<std::vector<Session>> call() { return repository_.watchUnrecordedSessions(); }

private:
  SessionsRepository& repository_;
};

}  // namespace quorvi
