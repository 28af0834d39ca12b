#pragma once

#include <QString>

#include <stdexcept>

namespace quorvi {

/// Thrown by remote data sources; carries an upper-case error code such as
/// "PORTAL_NOT_FOUND". Repositories turn it into a ServerFailure.
class ServerException : public std::runtime_error {
public:
  explicit ServerException(QString code)
      : std::runtime_error(code.toStdString()), code_(std::move(code)) {}
  /// With a fuller text for logs than the code alone.
  ServerException(QString code, const QString& what)
      : std::runtime_error(what.toStdString()), code_(std::move(code)) {}
  [[nodiscard]] const QString& code() const { return code_; }

private:
  QString code_;
};

/// A money write repeated an operation id stored with a different request.
class IdempotencyConflictException : public std::runtime_error {
public:
  IdempotencyConflictException()
      : std::runtime_error("Payment operation identity conflicts with its request.") {}
};

}  // namespace quorvi
