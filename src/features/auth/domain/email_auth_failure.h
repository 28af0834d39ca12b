#pragma once

#include <QString>

#include <stdexcept>

namespace quorvi {

/// What went wrong with an e-mail account operation, as the screens tell it.
enum class EmailAuthFailure {
  invalidEmail,
  wrongCredentials,
  emailInUse,
  weakPassword,
  tooManyRequests,
  userDisabled,
  network,
  requiresRecentLogin,
  alreadyHasPassword,
  noEmailAccount,
  reauthAccountMismatch,
  cancelled,
  unknown,
};

/// An identity-service failure of an e-mail account operation: its kind and
/// the code that produced it (the service's, or "no-email-account",
/// "reauth-failed", "reauth-cancelled"). Screens log the code and show the
/// message of the kind.
class EmailAuthException : public std::runtime_error {
public:
  EmailAuthException(EmailAuthFailure failure, QString code)
      : std::runtime_error(("EmailAuthException(" + code + ")").toStdString()),
        failure_(failure),
        code_(std::move(code)) {}
  [[nodiscard]] EmailAuthFailure failure() const { return failure_; }
  [[nodiscard]] const QString& code() const { return code_; }
  /// "EmailAuthException(<code>)".
  [[nodiscard]] QString toString() const { return QStringLiteral("EmailAuthException(") + code_ + u')'; }

private:
  EmailAuthFailure failure_;
  QString code_;
};

}  // namespace quorvi
