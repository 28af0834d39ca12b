/*
 * Sends the password-reset requests to the backend and turns their failures into
 * PasswordResetException. requestCode and confirm only build a JSON body; both hand it to invoke,
 * which makes the call and translates the outcome. A BackendFunctionException carries a status and
 * a body, which failureFor sorts into a failure kind, while an error of another type is reported
 * as network.
 */
#include "features/auth/domain/password_reset_service.h"

#include "core/platform/hosted_backend_errors.h"
#include "core/platform/hosted_backend_client.h"
#include "core/platform/local_hosted_backend_client.h"
#include "features/auth/domain/auth_async.h"

#include <QDebug>

namespace quorvi {

namespace {

// A value outside the enum gives a null string, so the exception text would then end in
// "PasswordResetFailure.)".
QString passwordResetFailureName(PasswordResetFailure failure) {
  switch (failure) {
    case PasswordResetFailure::invalidCode: return QStringLiteral("invalidCode");
    case PasswordResetFailure::weakPassword: return QStringLiteral("weakPassword");
    case PasswordResetFailure::network: return QStringLiteral("network");
    case PasswordResetFailure::unknown: return QStringLiteral("unknown");
    case PasswordResetFailure::localAccount: return QStringLiteral("localAccount");
  }
  return {};
}

}  // namespace

PasswordResetException::PasswordResetException(PasswordResetFailure failure)
    : std::runtime_error(("PasswordResetException(PasswordResetFailure." + passwordResetFailureName(failure) + ")")
                             .toStdString()),
      failure_(failure) {}

QString PasswordResetException::toString() const { return QString::fromUtf8(what()); }

PasswordResetFailure PasswordResetService::failureFor(int status, const BackendJson& details) {
  // Stays empty unless the body is an object with a textual "error"; the checks run left to right,
  // so the value is read only once its type is known.
  QString error;
  if (details.is_object() && details.contains("error") && details["error"].is_string()) {
    error = QString::fromStdString(details["error"].get<std::string>());
  }
  // Both codes count only with status 400: 400 with "weak_password" gives weakPassword, while 500
  // with the same text does not match here.
  if (status == 400 && error == u"invalid_code") return PasswordResetFailure::invalidCode;
  if (status == 400 && error == u"weak_password") return PasswordResetFailure::weakPassword;
  // Matched by the error text alone, whatever the status.
  if (error == QLatin1String(LocalHostedBackendClient::kLocalAccountError)) return PasswordResetFailure::localAccount;
  return PasswordResetFailure::unknown;
}

QFuture<void> PasswordResetService::requestCode(const QString& email, const QString& languageCode) {
  // The function reads these keys in this order.
  BackendJson body = BackendJson::object();
  body["action"] = "request";
  body["email"] = email.trimmed().toStdString();
  // The match is exact, so "EN" or "en-US" also sends "ar".
  body["language"] = languageCode == u"en" ? "en" : "ar";
  return invoke(body);
}

QFuture<void> PasswordResetService::confirm(const QString& code, const QString& email, const QString& newPassword) {
  BackendJson body = BackendJson::object();
  body["action"] = "confirm";
  body["email"] = email.trimmed().toStdString();
  body["code"] = code.trimmed().toStdString();
  // Sent exactly as typed, unlike the e-mail and the code, because spaces can be part of a
  // password.
  body["newPassword"] = newPassword.toStdString();
  return invoke(body);
}

QFuture<void> PasswordResetService::invoke(const BackendJson& body) {
  QFuture<BackendJson> call;
  try {
    call = backend_.invokeFunction(QStringLiteral("password-reset"), body);
  } catch (...) {
    // A throw during the call itself becomes a failed future, so it takes the same path through
    // the mapping below as a failure that arrives later.
    call = failedFuture<BackendJson>(std::current_exception());
  }
  return auth_async::then<void>(call, [](const QFuture<BackendJson>& done) -> QFuture<void> {
    const std::exception_ptr error = futureError(done);
    if (!error) return readyFuture();
    try {
      // Rethrown so that the catch clauses can tell the error's type, which an exception_ptr does
      // not reveal.
      std::rethrow_exception(error);
    } catch (const BackendFunctionException& e) {
      qDebug().noquote() << QStringLiteral("[PasswordReset] status=") + QString::number(e.status());
      return failedFuture(std::make_exception_ptr(PasswordResetException(failureFor(e.status(), e.body()))));
    } catch (...) {
      qDebug().noquote() << QStringLiteral("[PasswordReset] request failed type=") + errorTypeName(error);
      return failedFuture(std::make_exception_ptr(PasswordResetException(PasswordResetFailure::network)));
    }
  });
}

}  // namespace quorvi
