#pragma once

#include "core/error/exceptions.h"
#include "core/platform/hosted_backend_client.h"

#include <QString>

namespace quorvi {

/// A REST table or RPC request the backend refused: the HTTP status and
/// the error object's `code`, `message`, `details` and `hint`. Its
/// ServerException code is `code`, or "HTTP_<status>" when the body had none.
class BackendRestException : public ServerException {
public:
  BackendRestException(int status, QString code, QString message, QString details = {}, QString hint = {});

  [[nodiscard]] int status() const { return status_; }
  /// The backend's own code ("23505", "PGRST301"); may be empty.
  [[nodiscard]] const QString& restCode() const { return restCode_; }
  [[nodiscard]] const QString& message() const { return message_; }
  [[nodiscard]] const QString& details() const { return details_; }
  [[nodiscard]] const QString& hint() const { return hint_; }

private:
  int status_;
  QString restCode_;
  QString message_;
  QString details_;
  QString hint_;
};

/// An edge function answered with a status outside 2xx; carries the status
/// and the decoded body (text when it was not JSON).
class BackendFunctionException : public ServerException {
public:
  BackendFunctionException(int status, BackendJson body);
  [[nodiscard]] int status() const { return status_; }
  [[nodiscard]] const BackendJson& body() const { return body_; }

private:
  int status_;
  BackendJson body_;
};

/// Object storage refused a request ("not_found" for a missing object).
class BackendStorageException : public ServerException {
public:
  /// `statusCode` is the body's own status text; empty: the HTTP status.
  BackendStorageException(int status, QString error, QString message, QString statusCode = {});
  [[nodiscard]] int status() const { return status_; }
  /// The status the body gives ("404" for a missing object, also when the
  /// HTTP status says something else), else the HTTP status as text.
  [[nodiscard]] const QString& statusCode() const { return statusCode_; }
  [[nodiscard]] const QString& error() const { return error_; }
  [[nodiscard]] const QString& message() const { return message_; }

private:
  int status_;
  QString error_;
  QString message_;
  QString statusCode_;
};

/// The client's own session handling failed: the access token could not be
/// obtained. Nothing was sent.
class BackendAuthException : public std::runtime_error {
public:
  explicit BackendAuthException(const QString& reason)
      : std::runtime_error(("BackendAuthException: " + reason).toStdString()) {}
};

}  // namespace quorvi
