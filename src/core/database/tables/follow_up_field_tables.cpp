/*
 * Defines the configurable follow-up fields and the values recorded for them. A value row points
 * at its definition through fieldId, so the definition must exist first, and deleting it cascades
 * to its values.
 */
#include "core/database/tables/follow_up_field_tables.h"

#include "core/database/table_definition.h"

namespace quorvi {

using namespace Qt::Literals::StringLiterals;

QUORVI_DEFINE_TABLE(FollowUpFieldDefinitionsTable, "follow_up_field_definitions",
                    QUORVI_FOLLOW_UP_FIELD_DEFINITIONS_COLUMNS)

FollowUpFieldDefinitionsCompanion FollowUpFieldDefinitionsCompanion::insert(QString key, QString source,
                                                                            QString valueType, QString name,
                                                                            bool isBuiltIn, qint64 sortOrder) {
  // enabled and includeInReport default to true and isArchived to false, so a new field is active
  // and reported at once; optionsJson stays absent unless assigned.
  FollowUpFieldDefinitionsCompanion c;
  c.key = std::move(key);
  c.source = std::move(source);
  c.valueType = std::move(valueType);
  c.name = std::move(name);
  c.isBuiltIn = isBuiltIn;
  c.sortOrder = sortOrder;
  return c;
}

// One value per field, lesson and student. is_deleted is not part of the key, so a soft-deleted
// value still occupies its triple.
QUORVI_DEFINE_TABLE(FollowUpFieldValuesTable, "follow_up_field_values", QUORVI_FOLLOW_UP_FIELD_VALUES_COLUMNS,
                    TableOptions().uniqueKey({u"field_id"_s, u"session_id"_s, u"student_id"_s}))

FollowUpFieldValuesCompanion FollowUpFieldValuesCompanion::insert(QString fieldId, QString sessionId,
                                                                  QString studentId) {
  // value stays absent, so a row inserted as is holds NULL.
  FollowUpFieldValuesCompanion c;
  c.fieldId = std::move(fieldId);
  c.sessionId = std::move(sessionId);
  c.studentId = std::move(studentId);
  return c;
}

}  // namespace quorvi
