#pragma once

#include <QString>

#include <memory>

namespace quorvi {

enum class FailureKind {
  Database,
  Server,
  Validation,
  IdempotencyConflict,
  WorkspacePermission,
  StudentScheduleSetup,
};

/// Extra fields of a failure kind of a feature (a schedule set-up failure
/// with its code and conflict detail, say). When present, equality compares
/// these fields instead of the message.
class FailureDetail {
public:
  virtual ~FailureDetail() = default;
  [[nodiscard]] virtual bool equals(const FailureDetail& other) const = 0;
};

/// The error value of repositories: a kind and one message text. Value type;
/// two failures are equal when kind and message (or detail) are equal.
class Failure {
public:
  Failure(FailureKind kind, QString message,
          std::shared_ptr<const FailureDetail> detail = nullptr)
      : kind_(kind), message_(std::move(message)), detail_(std::move(detail)) {}

  [[nodiscard]] FailureKind kind() const { return kind_; }
  [[nodiscard]] const QString& message() const { return message_; }
  [[nodiscard]] const FailureDetail* detail() const { return detail_.get(); }

  /// True when this failure is of the kind of F (e.g. `is<DatabaseFailure>()`).
  template <class F>
  [[nodiscard]] bool is() const { return kind_ == F::kKind; }

  friend bool operator==(const Failure& a, const Failure& b);

private:
  FailureKind kind_;
  QString message_;
  std::shared_ptr<const FailureDetail> detail_;
};

/// A name for the kind, for log lines ("DatabaseFailure", ...).
[[nodiscard]] QString failureKindName(FailureKind kind);
/// Text form for logs: "DatabaseFailure(message)".
[[nodiscard]] QString toLogString(const Failure& failure);

// The kinds. None adds a field, so they slice into `Failure` without loss.

struct DatabaseFailure : Failure {
  static constexpr FailureKind kKind = FailureKind::Database;
  explicit DatabaseFailure(QString message) : Failure(kKind, std::move(message)) {}
};

struct ServerFailure : Failure {
  static constexpr FailureKind kKind = FailureKind::Server;
  explicit ServerFailure(QString message) : Failure(kKind, std::move(message)) {}
};

struct ValidationFailure : Failure {
  static constexpr FailureKind kKind = FailureKind::Validation;
  explicit ValidationFailure(QString message) : Failure(kKind, std::move(message)) {}
};

struct IdempotencyConflictFailure : Failure {
  static constexpr FailureKind kKind = FailureKind::IdempotencyConflict;
  static QString defaultMessage() {
    return QStringLiteral("Payment operation identity conflicts with its request.");
  }
  IdempotencyConflictFailure() : Failure(kKind, defaultMessage()) {}
  explicit IdempotencyConflictFailure(QString message) : Failure(kKind, std::move(message)) {}
};

struct WorkspacePermissionFailure : Failure {
  static constexpr FailureKind kKind = FailureKind::WorkspacePermission;
  static QString constantMessage() {
    return QStringLiteral("ليس لديك صلاحية للقيام بهذا الإجراء.");
  }
  /// The one shared instance that denied writes return.
  static const Failure& instance();

private:
  WorkspacePermissionFailure() : Failure(kKind, constantMessage()) {}
};

}  // namespace quorvi
