#pragma once

#include "core/database/database_accessor.h"
#include "core/database/tables/core_tables.h"

#include <optional>

namespace quorvi {

/// The account's single teacher row: read it, or save a profile by
/// inserting the row when there is none and updating it otherwise.
class TeacherDao final : public DatabaseAccessor {
public:
  using DatabaseAccessor::DatabaseAccessor;

  /// The first teacher row, soft-deleted or not; none for an empty table.
  [[nodiscard]] std::optional<TeacherData> getTeacher();

  /// The default price of one lesson that the profile stores, which new
  /// groups and private students start with; 0 without a teacher row.
  [[nodiscard]] qint64 defaultSessionPrice();

  /// Inserts `companion` when there is no row, else writes its present
  /// columns over the stored row (absent ones stay as stored). Stamps nothing.
  void saveOrUpdateTeacher(const TeachersCompanion& companion);
};

}  // namespace quorvi
