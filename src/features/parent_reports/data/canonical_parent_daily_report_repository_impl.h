#pragma once

#include "core/access/workspace_permission.h"
#include "features/parent_reports/domain/canonical_parent_daily_report_repository.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

namespace quorvi {

class AppDatabase;
class DailyFollowUpReportService;
class ParentDailyReportLocalDataSource;
class ParentReportFinanceFacts;
class WorkspaceSessionService;

/// The parent report repository over the account database: the build from
/// the live tables and the revision store. Every operation runs on the
/// calling (UI) thread through the account's one connection.
///
/// Access: building and every store write need manageParentReports; finance
/// is read only with viewFinance and only when the report's configuration
/// shows it. Without a session service everything is refused.
class CanonicalParentDailyReportRepositoryImpl final : public CanonicalParentDailyReportRepository {
public:
  struct Dependencies {
    AppDatabase* database = nullptr;
    ParentDailyReportLocalDataSource* local = nullptr;
    /// The finance position of a report (the money steps of the build).
    ParentReportFinanceFacts* finance = nullptr;
    /// Follow-up views of lessons; asked for a service at each build.
    std::function<std::shared_ptr<DailyFollowUpReportService>()> followUp;
    WorkspaceSessionService* session = nullptr;
    /// The current time (local); stamps are taken from it in UTC.
    std::function<QDateTime()> clock;
    /// A new random UUID (version 4) as text.
    std::function<QString()> newId;
  };

  explicit CanonicalParentDailyReportRepositoryImpl(Dependencies dependencies);

  [[nodiscard]] Result<ParentDailyReport> build(const ParentDailyReportBuildRequest& request) override;
  [[nodiscard]] Result<ParentDailyReport> saveDraft(const ParentDailyReport& report) override;
  [[nodiscard]] Result<std::optional<ParentDailyReport>> reopenDraft(const QString& id) override;
  [[nodiscard]] Result<ParentDailyReport> review(const QString& id) override;
  [[nodiscard]] Result<ParentDailyReport> publish(const QString& id) override;
  [[nodiscard]] Result<ParentReportDeliveryAttempt> recordDeliveryAttempt(
      const ParentReportDeliveryAttempt& attempt) override;
  [[nodiscard]] Result<std::vector<ParentDailyReport>> history() override;
  [[nodiscard]] Result<ParentDailyReport> updatePresentation(const QString& id,
                                                             const PresentationOverrides& presentation) override;

private:
  [[nodiscard]] std::optional<Failure> refusal(WorkspacePermission permission) const;
  [[nodiscard]] ParentDailyReport requireMutableReport(const QString& id);
  [[nodiscard]] ParentDailyReport buildReport(const ParentDailyReportBuildRequest& request);

  Dependencies deps_;
};

}  // namespace quorvi
