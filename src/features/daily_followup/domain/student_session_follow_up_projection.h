#pragma once

#include "core/database/daos/exams_dao.h"
#include "features/daily_followup/domain/follow_up_levels.h"

#include <QDateTime>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace quorvi {

/// One student's follow-up of one lesson: what the session row (private),
/// the attendance row (group), the follow-up row, the exams and the custom
/// fields hold for that student. Every reader of a lesson's follow-up sees
/// it through this value; SessionFollowUpPrecedence decides between sources.
struct StudentSessionFollowUpProjection {
  QString sessionId;
  QString studentId;
  QDateTime sessionDate;
  bool isGroupSession = false;
  std::optional<QString> groupId;
  /// The session's group, else the student's own group; empty when none.
  QString groupName;
  /// Empty when none.
  QString subjectName;
  QString studentName;
  /// Trimmed; empty without a teacher row.
  QString teacherName;
  std::optional<QString> parentPhone;
  /// Only of the session's own group.
  std::optional<QString> whatsappGroupLink;
  SessionFollowUpAttendance attendance = SessionFollowUpAttendance::notRecorded;
  /// Session row (private) or attendance row (group).
  std::optional<qint64> performanceScore;
  /// Follow-up row.
  std::optional<InteractionLevel> interaction;
  /// Session row (private) or attendance row (group).
  std::optional<bool> sessionHomeworkDone;
  /// Follow-up row.
  std::optional<HomeworkStatus> homework;
  /// Session row (private) or attendance row (group).
  std::optional<qint64> recitationScore;
  std::optional<qint64> recitationMaxScore;
  /// Follow-up row.
  std::optional<MemorizationLevel> memorization;
  /// Session row (private) or attendance row (group).
  std::optional<QString> sessionNotes;
  /// Follow-up row.
  std::optional<QString> followUpNote;
  /// The session's live exams; the same list for every student.
  std::vector<ExamData> exams;
  /// This student's live scores of those exams, each with its exam.
  std::vector<StudentExamResult> examResults;
  /// Custom field id to this student's stored value.
  std::map<QString, std::optional<QString>> customValues;

  friend bool operator==(const StudentSessionFollowUpProjection&, const StudentSessionFollowUpProjection&) = default;
};

}  // namespace quorvi
