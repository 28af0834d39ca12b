#pragma once

#include "features/daily_followup/data/daily_follow_up_projection_service.h"
#include "features/daily_followup/domain/daily_follow_up_report_service.h"

#include <QHash>

#include <memory>

namespace quorvi {

class AppDatabase;
class GetStudentFinance;

/// The report service over the account database. Without a finance use
/// case the monthly dues read as not recorded; with one, balances are read
/// (and this month's dues made sure of) only while a report field shows them.
class DailyFollowUpReportServiceImpl final : public DailyFollowUpReportService {
public:
  explicit DailyFollowUpReportServiceImpl(AppDatabase& database, std::shared_ptr<GetStudentFinance> finance = nullptr)
      : database_(database), projections_(database), finance_(std::move(finance)) {}

  [[nodiscard]] Result<std::vector<StudentSessionFollowUpProjection>> projectionsForSession(
      const QString& sessionId) override;
  [[nodiscard]] Result<std::optional<StudentSessionFollowUpProjection>> resolveProjection(
      const QString& sessionId, const QString& studentId) override;
  [[nodiscard]] Result<std::vector<DailyStudentReportData>> buildSessionReports(const QString& sessionId) override;
  [[nodiscard]] Result<DailyGroupReportData> buildGroupReport(const QString& sessionId) override;
  [[nodiscard]] Result<DailyStudentReportData> buildStudentReport(const QString& sessionId,
                                                                const QString& studentId) override;
  [[nodiscard]] Result<std::vector<FollowUpFieldConfig>> getEditableFieldDefinitions() override;

  /// The text of one report field of a student.
  [[nodiscard]] static QString resolveFieldText(const FollowUpFieldConfig& field, const DailyStudentReportData& report,
                                                const std::map<QString, std::optional<QString>>& customValues,
                                                const std::optional<QString>& monthlyDuesText);

  /// The report data of the lesson's students (one when asked for); throws
  /// as the projections do.
  [[nodiscard]] std::vector<DailyStudentReportData> buildReports(const QString& sessionId,
                                                                 const std::optional<QString>& onlyStudent);

private:
  [[nodiscard]] std::vector<FollowUpFieldConfig> activeConfigs();
  [[nodiscard]] QHash<QString, QString> monthlyDuesTexts(const std::vector<StudentSessionFollowUpProjection>& ps);

  AppDatabase& database_;
  DailyFollowUpProjectionService projections_;
  std::shared_ptr<GetStudentFinance> finance_;
};

}  // namespace quorvi
