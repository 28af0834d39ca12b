#pragma once

#include "core/error/result.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

/// One student's daily report data of a lesson.
struct DailyStudentReportData {
  QString studentId;
  QString studentName;
  std::optional<QString> parentPhone;

  friend bool operator==(const DailyStudentReportData&, const DailyStudentReportData&) = default;
};

/// The daily report data of a group lesson.
struct DailyGroupReportData {
  /// Empty when the group is missing.
  QString groupName;
  QDateTime sessionTime;
  QString sessionId;
  std::vector<DailyStudentReportData> students;
  std::optional<QString> whatsappGroupLink;

  friend bool operator==(const DailyGroupReportData&, const DailyGroupReportData&) = default;
};

/// Builds the daily report data of a lesson from the stored follow-up.
class DailyFollowUpReportService {
public:
  virtual ~DailyFollowUpReportService() = default;
  /// Fails for a lesson without a group.
  [[nodiscard]] virtual Result<DailyGroupReportData> buildGroupReport(const QString& sessionId) = 0;
  /// Fails for a student who has no report in that lesson.
  [[nodiscard]] virtual Result<DailyStudentReportData> buildStudentReport(const QString& sessionId,
                                                                        const QString& studentId) = 0;
};

}  // namespace quorvi
