#include "features/daily_followup/domain/follow_up_field_config.h"

#include "core/database/daos/lesson_errors.h"
#include "core/utils/stored_enum_name.h"

namespace quorvi {

QString followUpFieldSourceName(FollowUpFieldSource source) {
  switch (source) {
    case FollowUpFieldSource::canonicalAttendance: return QStringLiteral("canonicalAttendance");
    case FollowUpFieldSource::canonicalExams: return QStringLiteral("canonicalExams");
    case FollowUpFieldSource::canonicalMonthlyDues: return QStringLiteral("canonicalMonthlyDues");
    case FollowUpFieldSource::followUpColumn: return QStringLiteral("followUpColumn");
    case FollowUpFieldSource::customField: return QStringLiteral("customField");
  }
  return QStringLiteral("customField");
}

std::optional<FollowUpFieldSource> followUpFieldSourceFromName(const QString& name) {
  return valueFromStoredName(std::optional<QString>(name),
                             {FollowUpFieldSource::canonicalAttendance, FollowUpFieldSource::canonicalExams,
                              FollowUpFieldSource::canonicalMonthlyDues, FollowUpFieldSource::followUpColumn,
                              FollowUpFieldSource::customField},
                             followUpFieldSourceName);
}

QString followUpFieldValueTypeName(FollowUpFieldValueType type) {
  return type == FollowUpFieldValueType::select ? QStringLiteral("select") : QStringLiteral("text");
}

std::optional<FollowUpFieldValueType> followUpFieldValueTypeFromName(const QString& name) {
  return valueFromStoredName(std::optional<QString>(name),
                             {FollowUpFieldValueType::select, FollowUpFieldValueType::text},
                             followUpFieldValueTypeName);
}

FollowUpFieldConfig FollowUpFieldConfig::fromRow(const FollowUpFieldDefinitionData& row) {
  const auto source = followUpFieldSourceFromName(row.source);
  if (!source) throw LessonArgumentError(QStringLiteral("Unknown follow-up field source: ") + row.source);
  const auto valueType = followUpFieldValueTypeFromName(row.valueType);
  if (!valueType) throw LessonArgumentError(QStringLiteral("Unknown follow-up field value type: ") + row.valueType);
  FollowUpFieldConfig c;
  c.id = row.id;
  c.key = row.key;
  c.source = *source;
  c.valueType = *valueType;
  c.name = row.name;
  c.options = FollowUpFieldDao::parseOptions(row.optionsJson);
  c.isBuiltIn = row.isBuiltIn;
  c.enabled = row.enabled;
  c.includeInReport = row.includeInReport;
  c.sortOrder = row.sortOrder;
  return c;
}

}  // namespace quorvi
