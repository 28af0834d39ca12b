#pragma once

#include "core/access/workspace_context.h"
#include "core/bloc/cubit.h"

#include <QFuture>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace quorvi {

struct WorkspaceJoinState {
  bool isSubmitting = false;
  std::optional<WorkspaceContext> context;
  std::optional<QString> error;

  friend bool operator==(const WorkspaceJoinState&, const WorkspaceJoinState&) = default;
};

/// Sends an assistant's join request with an invitation code.
class WorkspaceJoinCubit : public SafeEmitMixin<Cubit<WorkspaceJoinState>> {
public:
  /// The session service's join (code, display name, e-mail).
  using Join = std::function<QFuture<WorkspaceContext>(const QString&, const QString&, const QString&)>;

  explicit WorkspaceJoinCubit(Join join);
  ~WorkspaceJoinCubit() override;

  /// Nothing for a code that is blank once trimmed; the code goes on as typed.
  QFuture<void> submit(const QString& code, const std::optional<QString>& displayName,
                       const std::optional<QString>& email);
  void close() override;

private:
  Join join_;
  std::shared_ptr<int> life_;
};

}  // namespace quorvi
