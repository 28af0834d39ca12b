/*
 * Converts stored field definitions into typed configs and shows resolved report fields on screen
 * in Arabic or English. Sources and value types are stored by name, with each name function also
 * serving its own reverse lookup. The report holds only Arabic text, so an English screen works
 * backwards: it recognises the Arabic wording by the field's key or source and replaces it. Text
 * that is not recognised is shown as it is.
 */
#include "features/daily_followup/domain/follow_up_field_config.h"

#include "core/database/daos/lesson_errors.h"
#include "core/utils/stored_enum_name.h"
#include "features/daily_followup/domain/follow_up_levels.h"

#include <array>

namespace quorvi {

// These names are stored data: renaming one makes existing rows unreadable to fromRow, which
// throws for a name it does not know.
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
  // A new source must be added to this list as well as to the switch above; otherwise its name can
  // be written but reads back as none.
  return valueFromStoredName(std::optional<QString>(name),
                             {FollowUpFieldSource::canonicalAttendance, FollowUpFieldSource::canonicalExams,
                              FollowUpFieldSource::canonicalMonthlyDues, FollowUpFieldSource::followUpColumn,
                              FollowUpFieldSource::customField},
                             followUpFieldSourceName);
}

QString followUpFieldValueTypeName(FollowUpFieldValueType type) {
  // Anything other than select is named "text", so a third value type would need its own branch
  // here and an entry in the list below.
  return type == FollowUpFieldValueType::select ? QStringLiteral("select") : QStringLiteral("text");
}

std::optional<FollowUpFieldValueType> followUpFieldValueTypeFromName(const QString& name) {
  return valueFromStoredName(std::optional<QString>(name),
                             {FollowUpFieldValueType::select, FollowUpFieldValueType::text},
                             followUpFieldValueTypeName);
}

FollowUpFieldConfig FollowUpFieldConfig::fromRow(const FollowUpFieldDefinitionData& row) {
  // Both names are checked before the config is filled, so a row with an unknown source or value
  // type yields no partly built config.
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

namespace {

// Decided by the source and not by the isBuiltIn flag, which a ResolvedFollowUpField does not
// carry.
bool isBuiltInFollowUpSource(FollowUpFieldSource source) { return source != FollowUpFieldSource::customField; }

// The English of a recorded level's report label, for the field it belongs to.
template <class Level, size_t N>
std::optional<QString> englishLevelLabel(const QString& text, const std::array<Level, N>& levels) {
  // Compares with the Arabic labels of the given levels only, because the same word can belong to
  // two types: "متوسط" is Fair as a memorization level but Average as an interaction level. The
  // caller picks the levels from the field's key.
  for (Level level : levels)
    if (text == followUpReportLabel(level)) return followUpDraftLabel(level, true);
  return std::nullopt;
}

// The rating words a recorded performance score gives in place of the
// interaction level.
std::optional<QString> englishRatingWord(const QString& text) {
  // The views point at string literals, which live as long as the program, so the static table
  // owns no text.
  static const std::array<std::pair<QStringView, QStringView>, 5> words{{{u"يحتاج تحسين", u"Needs improvement"},
                                                                          {u"مقبول", u"Acceptable"},
                                                                          {u"جيد", u"Good"},
                                                                          {u"جيد جدًا", u"Very good"},
                                                                          {u"ممتاز", u"Excellent"}}};
  // The whole word must match, so "جيد جدًا" gives Very good and is not caught by the shorter
  // "جيد".
  for (const auto& [arabic, english] : words)
    if (text == arabic) return english.toString();
  return std::nullopt;
}

}  // namespace

QString followUpFieldDisplayName(const ResolvedFollowUpField& field, bool english) {
  // Arabic screens and custom fields keep the stored name; below, a built-in field is named by its
  // key, so a stored name that differs from the table's is not shown in English.
  if (!english || !isBuiltInFollowUpSource(field.source)) return field.name;
  static const std::array<std::pair<QStringView, QStringView>, 7> names{{{u"attendance", u"Attendance"},
                                                                          {u"memorization", u"Memorization"},
                                                                          {u"homework", u"Homework"},
                                                                          {u"interaction", u"Interaction"},
                                                                          {u"exams", u"Exams"},
                                                                          {u"teacher_note", u"Teacher note"},
                                                                          {u"monthly_dues", u"Monthly dues"}}};
  for (const auto& [key, name] : names)
    if (field.key == key) return name.toString();
  // A built-in key missing from the table falls back to its stored name.
  return field.name;
}

QString followUpFieldDisplayText(const ResolvedFollowUpField& field, bool english) {
  if (!english) return field.text;
  // The trimmed copy is for matching; where nothing matches, the untrimmed original is returned.
  const QString text = field.text.trimmed();
  // Tested before the custom and note check below, so those fields also show "Not recorded" when
  // their whole text is the Arabic label.
  if (text == kFollowUpNotRecordedLabel) return QStringLiteral("Not recorded");
  // Free text leaves here before any level matching; otherwise a note that consists of "جيد" alone
  // could be translated as if it were a level.
  if (!isBuiltInFollowUpSource(field.source) || field.key == u"teacher_note") return field.text;
  std::optional<QString> shown;
  if (field.key == u"memorization") {
    shown = englishLevelLabel(text, std::array{MemorizationLevel::excellent, MemorizationLevel::good,
                                               MemorizationLevel::fair, MemorizationLevel::weak});
  } else if (field.key == u"homework") {
    shown = englishLevelLabel(text, std::array{HomeworkStatus::done, HomeworkStatus::partial, HomeworkStatus::notDone});
  } else if (field.key == u"interaction") {
    // An interaction field can hold either a rating word or a level label. The two sets share no
    // word, so trying the ratings first cannot hide a level.
    shown = englishRatingWord(text);
    if (!shown)
      shown = englishLevelLabel(text,
                                std::array{InteractionLevel::active, InteractionLevel::average, InteractionLevel::weak});
  } else if (field.source == FollowUpFieldSource::canonicalExams) {
    if (text == u"لا يوجد") return QStringLiteral("None");
    QString exams = field.text;
    // Replaces inside a copy, since the line mixes names and scores with fixed phrases: "A: 17/20،
    // B: لم يؤدِ الامتحان" becomes "A: 17/20, B: absent".
    return exams.replace(QStringLiteral(": لم يؤدِ الامتحان"), QStringLiteral(": absent"))
        .replace(QStringLiteral("، "), QStringLiteral(", "));
  } else if (field.source == FollowUpFieldSource::canonicalMonthlyDues) {
    // An actual amount does not match and passes through as the report formatted it.
    if (text == u"لا يوجد مستحقات") return QStringLiteral("No dues");
  }
  // Reached with shown empty when no label matched, or when the field's branch sets none; the
  // original text is then shown.
  return shown.value_or(field.text);
}

}  // namespace quorvi
