/*
 * Turns the guardian calls into backend function calls with named JSON parameters and checks the
 * replies for the refusals those functions express as data. A null reply becomes a ServerException
 * with a code that depends on the call, and other replies pass on unparsed. The methods share only
 * the client and keep nothing between calls.
 */
#include "features/parent_portal/data/datasources/parent_portal_remote_data_source.h"

#include "core/error/exceptions.h"

#include <QDebug>

namespace quorvi {

namespace {

std::string portalRemoteText(const QString& text) { return text.toStdString(); }

}  // namespace

QFuture<BackendJson> ParentPortalRemoteDataSourceImpl::initGuardianSession(const QString& portalToken,
                                                                           const QString& sessionToken) {
  const BackendJson params{{"p_portal_token", portalRemoteText(portalToken)},
                           {"p_session_token", portalRemoteText(sessionToken)}};
  // The continuation takes the reply by value, so a failed call skips it and reaches the caller
  // with its own exception.
  return client_.rpc(QStringLiteral("guardian_session_init"), params).then([](const BackendJson& reply) {
    if (reply.is_null()) throw ServerException(QStringLiteral("PORTAL_NOT_FOUND"));
    return reply;
  });
}

QFuture<BackendJson> ParentPortalRemoteDataSourceImpl::getPortalDataForSession(const QString& sessionToken,
                                                                               const QString& studentId) {
  const BackendJson params{{"p_student_id", portalRemoteText(studentId)},
                           {"p_session_token", portalRemoteText(sessionToken)}};
  // Taking the future instead of its value lets this step see a failed call and recode it as
  // UNKNOWN_ERROR; the original text goes only to the debug log.
  return client_.rpc(QStringLiteral("get_parent_portal_for_session"), params).then([](QFuture<BackendJson> done) {
    BackendJson reply;
    try {
      reply = done.result();
    } catch (const std::exception& error) {
      qDebug().noquote() << "[ParentPortal] portal read failed:" << error.what();
      throw ServerException(QStringLiteral("UNKNOWN_ERROR"));
    } catch (...) {
      throw ServerException(QStringLiteral("UNKNOWN_ERROR"));
    }
    // Checked after the try block, since inside it the handlers would turn PORTAL_NOT_FOUND into
    // UNKNOWN_ERROR.
    if (reply.is_null()) throw ServerException(QStringLiteral("PORTAL_NOT_FOUND"));
    return reply;
  });
}

QFuture<BackendJson> ParentPortalRemoteDataSourceImpl::addStudentToSession(const QString& sessionToken,
                                                                           const QString& studentCode,
                                                                           const QString& parentPhone) {
  const BackendJson params{{"p_session_token", portalRemoteText(sessionToken)},
                           {"p_student_code", portalRemoteText(studentCode)},
                           {"p_parent_phone", portalRemoteText(parentPhone)}};
  return client_.rpc(QStringLiteral("guardian_session_add_student"), params).then([](const BackendJson& reply) {
    if (reply.is_null()) throw ServerException(QStringLiteral("VERIFICATION_FAILED"));
    if (reply.is_object()) {
      const auto error = reply.find("error");
      // A null `error` counts as success. A text is used as the code as it stands, while any other
      // value is written out as JSON: an `error` of {"a":1} gives the code {"a":1}.
      if (error != reply.end() && !error->is_null()) {
        throw ServerException(error->is_string() ? QString::fromStdString(error->get<std::string>())
                                                 : QString::fromStdString(error->dump()));
      }
    }
    return reply;
  });
}

}  // namespace quorvi
