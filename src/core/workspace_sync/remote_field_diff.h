#pragma once

#include "core/workspace_sync/workspace_sync_types.h"

#include <QStringList>

#include <optional>

namespace quorvi {

/// Which remote fields a local change touched, for the outbox's "f" list.
class RemoteFieldDiff final {
public:
  RemoteFieldDiff() = delete;
  /// None without `before` (the changed fields are unknown); otherwise the
  /// keys of `after`, in its order, missing from `before` or holding
  /// another value there.
  [[nodiscard]] static std::optional<QStringList> compare(const std::optional<RemoteRow>& before,
                                                          const RemoteRow& after);
};

}  // namespace quorvi
