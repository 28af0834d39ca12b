#pragma once

#include "core/error/result.h"
#include "features/daily_followup/domain/follow_up_field_config.h"
#include "features/daily_followup/domain/student_session_follow_up_projection.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

/// One student's daily report data of a lesson.
struct DailyStudentReportData {
  QString studentId;
  QString studentName;
  std::optional<QString> groupId;
  QString groupName;
  QString subjectName;
  QString sessionId;
  QDateTime sessionDate;
  SessionFollowUpAttendance attendance = SessionFollowUpAttendance::notRecorded;
  QString attendanceLabel;
  std::optional<MemorizationLevel> memorization;
  QString recitationText;
  std::optional<HomeworkStatus> homework;
  QString homeworkText;
  std::optional<InteractionLevel> interaction;
  QString performanceText;
  /// The session or attendance notes when not blank, else the follow-up note.
  std::optional<QString> note;
  /// By exam name.
  std::vector<DailyFollowUpExamEntry> examEntries;
  QString examsText;
  QString teacherName;
  bool isGroupSession = false;
  std::optional<QString> parentPhone;
  std::optional<QString> whatsappGroupLink;
  /// The enabled fields included in the report, in definition order.
  std::vector<ResolvedFollowUpField> fields;

  friend bool operator==(const DailyStudentReportData&, const DailyStudentReportData&) = default;
};

/// The daily report data of a group lesson.
struct DailyGroupReportData {
  /// Empty when the group is missing.
  QString groupName;
  QDateTime sessionDate;
  QString sessionId;
  std::vector<DailyStudentReportData> students;
  std::optional<QString> whatsappGroupLink;

  friend bool operator==(const DailyGroupReportData&, const DailyGroupReportData&) = default;
};

/// Builds the daily report data of a lesson from the stored follow-up.
/// Reading a group lesson completes its roster from the group's current
/// members; reading monthly dues (only while a report field shows them) can
/// create the student's due months.
class DailyFollowUpReportService {
public:
  virtual ~DailyFollowUpReportService() = default;
  /// None when the student is not one of the lesson's students.
  [[nodiscard]] virtual Result<std::optional<StudentSessionFollowUpProjection>> resolveProjection(
      const QString& sessionId, const QString& studentId) = 0;
  /// The projections of all the lesson's students (the group's
  /// participants, or the private student), read once for all of them.
  [[nodiscard]] virtual Result<std::vector<StudentSessionFollowUpProjection>> projectionsForSession(
      const QString& sessionId) {
    (void)sessionId;
    return std::unexpected(DatabaseFailure(QStringLiteral("projectionsForSession is not available")));
  }
  /// Every student's report data, group or private lesson, in roster order.
  [[nodiscard]] virtual Result<std::vector<DailyStudentReportData>> buildSessionReports(const QString& sessionId) = 0;
  /// Fails for a lesson without a group.
  [[nodiscard]] virtual Result<DailyGroupReportData> buildGroupReport(const QString& sessionId) = 0;
  /// Fails for a student who has no report in that lesson.
  [[nodiscard]] virtual Result<DailyStudentReportData> buildStudentReport(const QString& sessionId,
                                                                        const QString& studentId) = 0;
  /// The enabled fields a teacher fills in: follow-up columns and custom fields.
  [[nodiscard]] virtual Result<std::vector<FollowUpFieldConfig>> getEditableFieldDefinitions() = 0;
};

}  // namespace quorvi
