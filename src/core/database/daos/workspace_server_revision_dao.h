#pragma once

#include "core/database/database_accessor.h"

#include <QString>

#include <optional>

namespace quorvi {

/// The backend's last known revision (`updated_at`, opaque text) of each
/// synced record, sent back as the expected revision of a conditional push.
class WorkspaceServerRevisionDao final : public DatabaseAccessor {
public:
  using DatabaseAccessor::DatabaseAccessor;

  /// The stored revision of the record, or none.
  [[nodiscard]] std::optional<QString> get(const QString& recordId, const QString& targetTable);
  /// Inserts or overwrites the record's revision.
  void put(const QString& recordId, const QString& serverUpdatedAt, const QString& targetTable);
};

}  // namespace quorvi
