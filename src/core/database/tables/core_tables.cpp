/*
 * Defines the teachers table and starts an insert from name, its one non-null column without a
 * default.
 */
#include "core/database/tables/core_tables.h"

#include "core/database/table_definition.h"

namespace quorvi {

QUORVI_DEFINE_TABLE(TeachersTable, "teachers", QUORVI_TEACHERS_COLUMNS)

TeachersCompanion TeachersCompanion::insert(QString name) {
  TeachersCompanion c;
  c.name = std::move(name);
  return c;
}

}  // namespace quorvi
