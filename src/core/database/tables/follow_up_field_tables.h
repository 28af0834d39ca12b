#pragma once

#include "core/database/table.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvi {

// follow_up_field_definitions: the configurable fields of the daily
// follow-up, the seven built-in ones and the teacher's own. `key` is not
// unique; the built-in seeding guards against duplicates.
// clang-format off
#define QUORVI_FOLLOW_UP_FIELD_DEFINITIONS_COLUMNS(X)                                  \
  X(QString,                id,              column().primaryKey().uuidV4Default())   \
  X(QString,                key,             column())                                \
  X(QString,                source,          column())                                \
  X(QString,                valueType,       column())                                \
  X(QString,                name,            column())                                \
  X(std::optional<QString>, optionsJson,     column())                                \
  X(bool,                   isBuiltIn,       column())                                \
  X(bool,                   enabled,         column().defaultValue(true))             \
  X(bool,                   includeInReport, column().defaultValue(true))             \
  X(qint64,                 sortOrder,       column())                                \
  X(bool,                   isArchived,      column().defaultValue(false))            \
  X(QDateTime,              createdAt,       column().defaultNow())                   \
  X(QDateTime,              updatedAt,       column().defaultNow())
// clang-format on

QUORVI_DECLARE_TABLE(FollowUpFieldDefinitionsTable, FollowUpFieldDefinitionData, FollowUpFieldDefinitionsCompanion,
                     QUORVI_FOLLOW_UP_FIELD_DEFINITIONS_COLUMNS,
                     [[nodiscard]] static FollowUpFieldDefinitionsCompanion insert(QString key, QString source,
                                                                                   QString valueType, QString name,
                                                                                   bool isBuiltIn, qint64 sortOrder);)

// follow_up_field_values: the value of one custom field for one student in
// one lesson, stored as text whatever the field's type.
// clang-format off
#define QUORVI_FOLLOW_UP_FIELD_VALUES_COLUMNS(X)                                                                  \
  X(QString,                  id,        column().primaryKey().uuidV4Default())                                  \
  X(QString,                  fieldId,   column().references("follow_up_field_definitions", "id", OnDelete::cascade)) \
  X(QString,                  sessionId, column().references("sessions", "id", OnDelete::cascade))               \
  X(QString,                  studentId, column().references("students", "id", OnDelete::cascade))               \
  X(std::optional<QString>,   value,     column())                                                               \
  X(QDateTime,                createdAt, column().defaultNow())                                                  \
  X(QDateTime,                updatedAt, column().defaultNow())                                                  \
  X(bool,                     isDeleted, column().defaultValue(false))                                           \
  X(std::optional<QDateTime>, deletedAt, column())
// clang-format on

QUORVI_DECLARE_TABLE(FollowUpFieldValuesTable, FollowUpFieldValueData, FollowUpFieldValuesCompanion,
                     QUORVI_FOLLOW_UP_FIELD_VALUES_COLUMNS,
                     [[nodiscard]] static FollowUpFieldValuesCompanion insert(QString fieldId, QString sessionId,
                                                                              QString studentId);)

}  // namespace quorvi
