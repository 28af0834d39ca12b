/*
 * Ties the subjects column list to the SQL table name "subjects".
 */
#include "core/database/tables/subject_tables.h"

#include "core/database/table_definition.h"

namespace quorvi {

QUORVI_DEFINE_TABLE(SubjectsTable, "subjects", QUORVI_SUBJECTS_COLUMNS)

}  // namespace quorvi
