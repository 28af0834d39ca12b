/*
 * Runs the guardian operations as chains: take the session token from the local source, call the
 * remote source with it, then parse the JSON reply into domain objects. Exceptions from these
 * steps are caught inside the chain and become a failed Result with a ServerFailure text, so
 * callers check the Result. The repository keeps no copy of the token but asks for it on each
 * call. Only opening a portal may create a token; the other two operations need one already
 * stored.
 */
#include "features/parent_portal/data/repositories/parent_portal_repository_impl.h"

#include "core/error/current_exception_text.h"
#include "core/error/exceptions.h"
#include "core/platform/hosted_backend_errors.h"
#include "features/parent_portal/data/datasources/guardian_session_local_data_source.h"
#include "features/parent_portal/data/datasources/parent_portal_remote_data_source.h"

#include <QDebug>

#include <optional>
#include <stdexcept>

namespace quorvi {

namespace {

/// A reply that lacks a field or has one of the wrong type.
class PortalReplyError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// An absent field and a null one are treated alike: an error when required, otherwise nullopt.
// With `required` true the result therefore always holds a value, which lets callers dereference
// it directly. An empty text is accepted.
std::optional<QString> portalReplyText(const BackendJson& object, const char* key, bool required) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) {
    if (required) throw PortalReplyError(std::string("portal reply: missing ") + key);
    return std::nullopt;
  }
  // Applies to optional fields too, so a number in place of a text is an error and not read as
  // absent.
  if (!it->is_string()) throw PortalReplyError(std::string("portal reply: ") + key + " is not a text");
  return QString::fromStdString(it->get<std::string>());
}

LinkedStudent portalLinkedStudent(const BackendJson& item) {
  if (!item.is_object()) throw PortalReplyError("portal reply: a linked student is not an object");
  LinkedStudent student;
  student.studentId = *portalReplyText(item, "studentId", true);
  student.studentName = *portalReplyText(item, "studentName", true);
  // Without a token the student id stands in: {"studentId":"s1","studentName":"A"} gives the token
  // "s1".
  student.token = portalReplyText(item, "token", false).value_or(student.studentId);
  return student;
}

/// The document held under `data`, or the object itself.
PortalData portalDocumentOf(const BackendJson& object) {
  if (!object.is_object()) throw PortalReplyError("portal reply: the portal data is not an object");
  const auto data = object.find("data");
  // A `data` that is not an object is ignored and the whole object becomes the document.
  if (data != object.end() && data->is_object()) return PortalData(*data);
  return PortalData(object);
}

// Builds the session from the token that was sent, not from anything in the reply. Linked students
// may be absent or null, which gives an empty list, but one malformed entry fails the whole
// opening.
std::pair<GuardianSession, PortalData> portalOpening(const QString& sessionToken, const BackendJson& reply) {
  if (!reply.is_object()) throw PortalReplyError("portal reply: not an object");
  GuardianSession session{sessionToken, {}};
  const auto linked = reply.find("linkedStudents");
  if (linked != reply.end() && !linked->is_null()) {
    if (!linked->is_array()) throw PortalReplyError("portal reply: linkedStudents is not a list");
    for (const BackendJson& item : *linked) session.linkedStudents.append(portalLinkedStudent(item));
  }
  const auto portal = reply.find("portalData");
  // Only absence is caught here; a null portalData is rejected by portalDocumentOf as not being an
  // object.
  if (portal == reply.end()) throw PortalReplyError("portal reply: missing portalData");
  return {session, portalDocumentOf(*portal)};
}

/// The failure's message: the code of a failure this side named, and the
/// text of any other error. A refusal of the backend (a function's own
/// raised error) gives its message, not its generic SQL state.
QString portalFailureText() {
  // Rethrows the exception being handled to sort it by type, so this may only be called from
  // within a catch block; elsewhere the bare throw ends the program.
  try {
    throw;
  } catch (const BackendRestException& e) {
    return e.message().isEmpty() ? e.code() : e.message();
  } catch (const ServerException& e) {
    return e.code();
  } catch (...) {
    return currentExceptionText();
  }
}

// Turns a backend call into a Result. The continuation takes the future itself, so a failed call
// and an exception thrown by `map` while parsing end in the same handler. It runs in the thread of
// `context` and does not run once that object is destroyed. T appears only in the return type, so
// callers must name it.
template <class T, class Map>
QFuture<Result<T>> portalSettle(QFuture<BackendJson> call, QObject* context, Map map) {
  return call.then(context, [map = std::move(map)](QFuture<BackendJson> done) -> Result<T> {
    try {
      return map(done.result());
    } catch (...) {
      return failed<T>(ServerFailure(portalFailureText()));
    }
  });
}

}  // namespace

ParentPortalRepositoryImpl::ParentPortalRepositoryImpl(std::shared_ptr<GuardianSessionLocalDataSource> local,
                                                       std::shared_ptr<ParentPortalRemoteDataSource> remote,
                                                       QObject* parent)
    : QObject(parent), local_(std::move(local)), remote_(std::move(remote)) {}

QFuture<Result<std::pair<GuardianSession, PortalData>>> ParentPortalRepositoryImpl::initGuardianSession(
    const QString& portalToken) {
  using Opening = std::pair<GuardianSession, PortalData>;
  // The copy held by the continuation keeps the remote source alive while the token read is
  // pending.
  std::shared_ptr<ParentPortalRemoteDataSource> remote = remote_;
  return local_->getOrCreateSessionToken()
      .then(this,
            [this, remote, portalToken](QFuture<QString> token) -> QFuture<Result<Opening>> {
              QString sessionToken;
              try {
                // Rethrows a failed read or write of the token, so the backend is not called
                // without one.
                sessionToken = token.result();
              } catch (...) {
                return QtFuture::makeReadyFuture(failed<Opening>(ServerFailure(portalFailureText())));
              }
              return portalSettle<Opening>(remote->initGuardianSession(portalToken, sessionToken), this,
                                           [sessionToken](const BackendJson& reply) {
                                             return portalOpening(sessionToken, reply);
                                           });
            })
      .unwrap();
}

// Reads the token without creating one. A missing or empty token gives SESSION_EXPIRED; an
// unreadable token, a failed call or a malformed reply gives FAILED_TO_SWITCH, with the cause only
// in the debug log.
QFuture<Result<PortalData>> ParentPortalRepositoryImpl::getPortalDataForSession(const QString& studentId) {
  std::shared_ptr<ParentPortalRemoteDataSource> remote = remote_;
  const auto switchFailed = [] { return failed<PortalData>(ServerFailure(QStringLiteral("FAILED_TO_SWITCH"))); };
  return local_->getSessionToken()
      .then(this,
            [this, remote, studentId, switchFailed](QFuture<std::optional<QString>> read) -> QFuture<Result<PortalData>> {
              std::optional<QString> token;
              try {
                token = read.result();
              } catch (...) {
                qDebug().noquote() << "[ParentPortal] session token unreadable:" << currentExceptionText();
                return QtFuture::makeReadyFuture(switchFailed());
              }
              if (!token || token->isEmpty()) {
                return QtFuture::makeReadyFuture(failed<PortalData>(ServerFailure(QStringLiteral("SESSION_EXPIRED"))));
              }
              // Handled here and not through portalSettle, which would put the cause's own text in
              // the Result.
              return remote->getPortalDataForSession(*token, studentId)
                  .then(this, [switchFailed](QFuture<BackendJson> done) -> Result<PortalData> {
                    // The code the call raised is not kept: every failure here is a failed switch.
                    try {
                      return portalDocumentOf(done.result());
                    } catch (...) {
                      qDebug().noquote() << "[ParentPortal] switch failed:" << portalFailureText();
                      return switchFailed();
                    }
                  });
            })
      .unwrap();
}

// Unlike the switch above, this keeps the cause: a refusal such as VERIFICATION_FAILED reaches the
// caller as the failure text. A missing or empty token gives SESSION_NOT_FOUND.
QFuture<Result<LinkedStudent>> ParentPortalRepositoryImpl::addStudentToSession(const QString& studentCode,
                                                                               const QString& parentPhone) {
  std::shared_ptr<ParentPortalRemoteDataSource> remote = remote_;
  return local_->getSessionToken()
      .then(this,
            [this, remote, studentCode, parentPhone](
                QFuture<std::optional<QString>> read) -> QFuture<Result<LinkedStudent>> {
              std::optional<QString> token;
              try {
                token = read.result();
              } catch (...) {
                return QtFuture::makeReadyFuture(failed<LinkedStudent>(ServerFailure(portalFailureText())));
              }
              if (!token || token->isEmpty()) {
                return QtFuture::makeReadyFuture(
                    failed<LinkedStudent>(ServerFailure(QStringLiteral("SESSION_NOT_FOUND"))));
              }
              // The reply itself is the linked student, with no wrapping field, so it needs its
              // own studentId and studentName.
              return portalSettle<LinkedStudent>(remote->addStudentToSession(*token, studentCode, parentPhone), this,
                                                 [](const BackendJson& reply) { return portalLinkedStudent(reply); });
            })
      .unwrap();
}

}  // namespace quorvi
