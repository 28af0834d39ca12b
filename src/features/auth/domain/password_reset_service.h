#pragma once

#include "core/platform/hosted_backend_client.h"

#include <QFuture>
#include <QString>

#include <stdexcept>

namespace quorvi {

/// What went wrong with a password reset. `localAccount`: the account lives
/// on this computer only, and a reset by e-mailed code needs the online
/// account service.
enum class PasswordResetFailure { invalidCode, weakPassword, network, unknown, localAccount };

class PasswordResetException : public std::runtime_error {
public:
  explicit PasswordResetException(PasswordResetFailure failure);
  [[nodiscard]] PasswordResetFailure failure() const { return failure_; }
  /// "PasswordResetException(PasswordResetFailure.<name>)".
  [[nodiscard]] QString toString() const;

private:
  PasswordResetFailure failure_;
};

/// The backend function "password-reset": request a 6-digit code by e-mail,
/// then confirm it with the new password. Failures arrive as
/// PasswordResetException.
class PasswordResetService {
public:
  explicit PasswordResetService(HostedBackendClient& backend) : backend_(backend) {}

  /// `language` is "en" for "en", otherwise "ar".
  [[nodiscard]] QFuture<void> requestCode(const QString& email, const QString& languageCode);
  [[nodiscard]] QFuture<void> confirm(const QString& code, const QString& email, const QString& newPassword);

  [[nodiscard]] static PasswordResetFailure failureFor(int status, const BackendJson& details);

private:
  [[nodiscard]] QFuture<void> invoke(const BackendJson& body);

  HostedBackendClient& backend_;
};

}  // namespace quorvi
