#pragma once

#include "core/database/daos/follow_up_field_dao.h"
#include "core/database/tables/follow_up_field_tables.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace quorvi {

/// Where a follow-up field's value comes from; stored in
/// `follow_up_field_definitions.source` by name.
enum class FollowUpFieldSource { canonicalAttendance, canonicalExams, canonicalMonthlyDues, followUpColumn, customField };

/// How a field is filled in; stored in `follow_up_field_definitions.value_type` by name.
enum class FollowUpFieldValueType { select, text };

[[nodiscard]] QString followUpFieldSourceName(FollowUpFieldSource source);
/// Exact, case-sensitive match; none for anything else.
[[nodiscard]] std::optional<FollowUpFieldSource> followUpFieldSourceFromName(const QString& name);
[[nodiscard]] QString followUpFieldValueTypeName(FollowUpFieldValueType type);
[[nodiscard]] std::optional<FollowUpFieldValueType> followUpFieldValueTypeFromName(const QString& name);

/// One follow-up field definition of the account.
struct FollowUpFieldConfig {
  QString id;
  /// The built-in key, or "custom_" and 8 characters for a custom field.
  QString key;
  FollowUpFieldSource source = FollowUpFieldSource::customField;
  FollowUpFieldValueType valueType = FollowUpFieldValueType::text;
  /// Shown to the teacher and used as the report label.
  QString name;
  std::vector<FollowUpFieldOption> options;
  bool isBuiltIn = false;
  bool enabled = true;
  bool includeInReport = true;
  qint64 sortOrder = 0;

  /// Throws LessonArgumentError for a source or value type that is not a
  /// name of its enumeration; the options JSON errors of
  /// FollowUpFieldDao::parseOptions pass unchanged.
  [[nodiscard]] static FollowUpFieldConfig fromRow(const FollowUpFieldDefinitionData& row);

  friend bool operator==(const FollowUpFieldConfig&, const FollowUpFieldConfig&) = default;
};

/// One report field of a student, resolved to its text.
struct ResolvedFollowUpField {
  QString name;
  QString text;
  FollowUpFieldSource source = FollowUpFieldSource::customField;
  /// The definition's key, or its id for a custom field.
  QString key;

  friend bool operator==(const ResolvedFollowUpField&, const ResolvedFollowUpField&) = default;
};

/// A resolved field as a screen in `english` shows it. The report keeps its
/// Arabic texts for the parent; an English screen names a built-in field and
/// its recorded level in English. A custom field's name and a free text are
/// the teacher's own words and stay as written.
[[nodiscard]] QString followUpFieldDisplayName(const ResolvedFollowUpField& field, bool english);
[[nodiscard]] QString followUpFieldDisplayText(const ResolvedFollowUpField& field, bool english);

/// One exam in a student's report data.
struct DailyFollowUpExamEntry {
  QString name;
  qint64 maxScore = 0;
  /// Empty when the student has no score, is marked absent or the score is empty.
  std::optional<double> score;
  /// True exactly when score is empty.
  bool absent = true;

  friend bool operator==(const DailyFollowUpExamEntry&, const DailyFollowUpExamEntry&) = default;
};

/// One lesson in the follow-up home.
struct DailyFollowUpSessionSummary {
  QString sessionId;
  std::optional<QString> groupId;
  /// The group name (group lesson) or student name (private); empty when the row is missing.
  QString title;
  QDateTime sessionDate;
  bool isGroupSession = false;
  qint64 recordedCount = 0;
  qint64 studentCount = 0;

  friend bool operator==(const DailyFollowUpSessionSummary&, const DailyFollowUpSessionSummary&) = default;
};

/// Lessons summarised over a connection that writes nothing (the read
/// worker's): the summaries as they stand once the rosters of
/// `rostersToComplete` (group id, session id) have their current members,
/// rows only the account's own connection writes.
struct DailyFollowUpLessonsRead {
  std::vector<DailyFollowUpSessionSummary> sessions;
  std::vector<std::pair<QString, QString>> rostersToComplete;
};

}  // namespace quorvi
