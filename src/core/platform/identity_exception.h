#pragma once

#include <QString>

#include <stdexcept>

namespace quorvi {

/// An error of the identity service, with its error code ("invalid-email",
/// "invalid-credential", "email-already-in-use", "weak-password", ...).
/// The text never holds a password or a token.
class IdentityException : public std::runtime_error {
public:
  IdentityException(QString code, const QString& message)
      : std::runtime_error(("[" + code + "] " + message).toStdString()), code_(std::move(code)) {}
  [[nodiscard]] const QString& code() const { return code_; }

private:
  QString code_;
};

}  // namespace quorvi
