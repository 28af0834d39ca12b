#pragma once

// Offered for reuse by other features.

#include "core/access/workspace_permission.h"
#include "core/bloc/cubit.h"
#include "core/error/failures.h"
#include "core/error/result.h"
#include "features/parent_reports/domain/parent_daily_report.h"
#include "features/parent_reports/domain/parent_daily_report_fact_overrides.h"
#include "features/parent_reports/domain/parent_report_delivery_attempt.h"
#include "features/parent_reports/domain/parent_report_period.h"
#include "features/parent_reports/domain/report_share_service.h"

#include <QFuture>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace quorvi {

class AppLocalizations;
class BuildParentDailyReport;
class ParentReportConfigResolver;
class ParentReportConfigurationRepository;
class ParentReportPortalPublisher;
class PublishParentDailyReport;
class RecordParentReportDeliveryAttempt;
class ReopenParentDailyReportDraft;
class ReviewParentDailyReport;
class SaveParentDailyReportDraft;
class TeacherDao;

enum class ParentDailyReportStatus { initial, loading, loaded, saving, reviewing, sharing, failure };

struct ParentDailyReportState {
  ParentDailyReportStatus status = ParentDailyReportStatus::initial;
  std::optional<ParentDailyReport> report;
  /// A save, review, publish, portal publish or share is running.
  bool isSubmitting = false;
  std::optional<QString> errorMessage;
  /// From the teacher row, once read.
  std::optional<QString> teacherName;

  /// A field left none keeps its value; `clearError` wins over a message.
  struct Changes {
    std::optional<ParentDailyReportStatus> status;
    std::optional<ParentDailyReport> report;
    std::optional<bool> isSubmitting;
    std::optional<QString> errorMessage;
    std::optional<QString> teacherName;
    bool clearError = false;
  };
  [[nodiscard]] ParentDailyReportState copyWith(const Changes& changes) const;

  friend bool operator==(const ParentDailyReportState&, const ParentDailyReportState&) = default;
};

/// Carries one parent report from its build to its delivery: builds or
/// reopens it, saves it as a draft, reviews and publishes it, puts it on the
/// parent portal, sends its message on a share channel and records every
/// delivery attempt. Short-lived: made for one use and closed by whoever
/// asked for it.
class ParentDailyReportCubit final : public SafeEmitMixin<Cubit<ParentDailyReportState>> {
public:
  struct Dependencies {
    BuildParentDailyReport* build = nullptr;
    SaveParentDailyReportDraft* saveDraft = nullptr;
    ReopenParentDailyReportDraft* reopenDraft = nullptr;
    ReviewParentDailyReport* review = nullptr;
    PublishParentDailyReport* publish = nullptr;
    RecordParentReportDeliveryAttempt* recordAttempt = nullptr;
    const ReportShareService* share = nullptr;
    TeacherDao* teachers = nullptr;
    ParentReportConfigurationRepository* configuration = nullptr;
    ParentReportConfigResolver* resolver = nullptr;
    ParentReportPortalPublisher* portal = nullptr;
    /// The workspace's write check: none when the permission is held.
    std::function<std::optional<Failure>(WorkspacePermission)> writeRefusal;
    std::function<QDateTime()> clock;
    std::function<QString()> newId;
  };

  struct GenerateOptions {
    std::optional<QString> sessionId;
    std::optional<QString> presetIdOverride;
    std::optional<std::map<QString, QString>> customFieldOverrides;
    std::optional<ParentDailyReportFactOverrides> factOverrides;
    bool overrideTeacherNote = false;
    std::optional<QString> teacherNoteOverride;
    bool overrideHomeworkLabel = false;
    std::optional<QString> homeworkLabelOverride;
    bool overrideRecitationLabel = false;
    std::optional<QString> recitationLabelOverride;
    bool overridePerformanceLabel = false;
    std::optional<QString> performanceLabelOverride;
  };

  explicit ParentDailyReportCubit(Dependencies dependencies);
  ~ParentDailyReportCubit() override;

  /// Every section but finance, full layout, no texts.
  [[nodiscard]] static const PresentationOverrides& defaultPresentation();

  void generate(const std::optional<QString>& groupId, const ParentReportPeriod& period, const QString& studentId,
                const GenerateOptions& options);
  void generate(const std::optional<QString>& groupId, const ParentReportPeriod& period, const QString& studentId) {
    generate(groupId, period, studentId, GenerateOptions());
  }
  void loadDraft(const QString& id);
  void saveDraft();
  void review();
  void publish();
  /// Whether the report reached the parent portal.
  [[nodiscard]] QFuture<bool> publishToPortal();
  /// Reviews and publishes as far as needed, then publishToPortal.
  [[nodiscard]] QFuture<bool> publishAndShareToPortal();
  /// None while nothing can be sent (no report, or a submission running).
  std::optional<ReportShareResult> share(ReportShareChannel channel, const AppLocalizations& localizations,
                                         QStringView languageCode, const std::optional<QString>& parentPhone);
  void recordExternalDeliveryAttempt(ParentReportDeliveryChannel channel, ParentReportDeliveryStatus status,
                                     const std::optional<QString>& recipient = std::nullopt,
                                     const std::optional<QString>& error = std::nullopt);

private:
  [[nodiscard]] Result<ResolvedParentReportConfig> resolvedConfig(ParentReportPeriodType type,
                                                                  const std::optional<QString>& presetId) const;
  void loadTeacherName();
  [[nodiscard]] std::optional<Failure> refusal(std::initializer_list<WorkspacePermission> needed) const;
  void record(ParentReportDeliveryChannel channel, ParentReportDeliveryStatus status,
              const std::optional<QString>& recipient, const std::optional<QString>& error);
  void change(const ParentDailyReportState::Changes& changes) { emit(state().copyWith(changes)); }

  Dependencies deps_;
  // Expires with the holder, so late results of the portal publish are dropped.
  std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

}  // namespace quorvi
