#pragma once

#include "core/database/daos/exams_dao.h"
#include "core/database/daos/reports_dao.h"
#include "core/platform/hosted_backend_client.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace quorvi {

struct StudentSessionFollowUpProjection;

/// What every lesson summary of one portal document shares.
struct PortalSessionInputs {
  QString studentId;
  /// Lessons after this moment are upcoming.
  QDateTime buildTime;
  /// The exams of the student's current groups, in table order.
  std::vector<ExamData> currentGroupExams;
  /// The student's score rows by exam id.
  QHash<QString, ExamScoreData> scoresByExamId;
};

/// One lesson of the student as the portal lists it (14 keys).
[[nodiscard]] BackendJson mapSessionForParentPortal(const SessionWithAttendance& entry,
                                                    const PortalSessionInputs& inputs);

namespace parent_portal_session {

/// The attendance row's status when it has one, else the lesson's.
[[nodiscard]] QString effectiveStatus(const SessionWithAttendance& entry);

/// The first exam of the lesson's group held on the lesson's local day; a
/// private lesson matches none.
[[nodiscard]] const ExamData* matchExam(const SessionData& session, const std::vector<ExamData>& exams);

/// The follow-up view the daily score is computed from.
[[nodiscard]] StudentSessionFollowUpProjection projectionForPortalSession(const SessionWithAttendance& entry,
                                                                          const QString& studentId,
                                                                          const ExamData* exam,
                                                                          const ExamScoreData* score);

/// Local ISO 8601 time without zone, always with milliseconds.
[[nodiscard]] std::string dateText(const QDateTime& at);

/// The category name of a 0-100 score, or null.
[[nodiscard]] BackendJson categoryName(const std::optional<double>& score);

/// The score of a score row, or null when the student was absent.
[[nodiscard]] BackendJson examScore(const ExamScoreData* score);

}  // namespace parent_portal_session

}  // namespace quorvi
