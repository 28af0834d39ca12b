#pragma once

#include "core/bloc/cubit.h"
#include "features/parent_portal/presentation/bloc/portal_state.h"

#include <QFuture>
#include <QObject>

#include <memory>
#include <optional>
#include <stdexcept>

namespace quorvi {

class ParentPortalRepository;

/// Raised by `addStudent` when the student could not be linked; carries the
/// failure's message.
class PortalAddStudentError : public std::runtime_error {
public:
  explicit PortalAddStudentError(QString message)
      : std::runtime_error(message.toStdString()), message_(std::move(message)) {}
  [[nodiscard]] const QString& message() const { return message_; }

private:
  QString message_;
};

/// The state holder of the guardian portal page: opens the session for the
/// link's token, switches between the linked students and links further ones.
class PortalCubit final : public SafeEmitMixin<Cubit<PortalState>> {
public:
  explicit PortalCubit(std::shared_ptr<ParentPortalRepository> repository);
  ~PortalCubit() override;

  /// The portal token of the student shown; none before the first open.
  [[nodiscard]] const std::optional<QString>& currentToken() const { return currentToken_; }

  /// The futures finish when the state settled (tests and the screen wait on them).
  QFuture<void> initSession(const QString& token);
  QFuture<void> switchStudent(const QString& studentId, const QString& token);
  /// Finishes when linked; holds a PortalAddStudentError when it failed.
  /// Outside PortalLoaded it does nothing.
  QFuture<void> addStudent(const QString& studentCode, const QString& parentPhone);

private:
  std::shared_ptr<ParentPortalRepository> repository_;
  std::optional<QString> currentToken_;
  /// Continuations run on this object's thread and stop with the cubit.
  std::unique_ptr<QObject> context_;
};

}  // namespace quorvi
