#pragma once

#include "features/daily_followup/presentation/daily_parent_report_launcher.h"
#include "features/parent_reports/domain/parent_report_preset.h"

#include <QFuture>

#include <functional>
#include <memory>
#include <optional>

namespace quorvi {

class DailyParentReportDraftLabels;
class ParentDailyReportCubit;

/// The launcher over the parent reports engine: one fresh report holder per
/// student, each report saved as a draft before the preview opens.
class DailyParentReportLauncherImpl final : public DailyParentReportLauncher {
public:
  struct Dependencies {
    /// The preset to build with; none when the teacher cancelled.
    std::function<QFuture<std::optional<ParentReportPreset>>(QWidget* context)> choosePreset;
    /// A fresh report holder; null when there is no account.
    std::function<std::shared_ptr<ParentDailyReportCubit>()> makeHolder;
    /// The preview and send sheet of the report `holder` holds; completes
    /// when it has closed.
    std::function<QFuture<void>(QWidget* context, ParentDailyReportCubit& holder,
                                const DailyStudentReportData& report)>
        openStudentPreview;
    /// The group mode of the preview sheet.
    std::function<QFuture<void>(QWidget* context, const QString& title, const QString& text,
                                const std::optional<QString>& whatsappGroupLink)>
        openGroupPreview;
    /// Asked when a report was built but its draft could not be saved: true
    /// sends it anyway, false sends nothing. `error` is the save's failure.
    std::function<QFuture<bool>(QWidget* context, const QString& error)> confirmUnsavedSend;

    /// The selector, holders and sheets of the parent report screens.
    [[nodiscard]] static Dependencies defaults();
  };

  explicit DailyParentReportLauncherImpl(Dependencies dependencies);

  void openGroup(QWidget* context, const QMap<QString, DailyFollowUpDraft>& followUpDrafts,
                 const DailyGroupReportData& report, const std::vector<DailyStudentReportData>& students,
                 const QMap<QString, ParentDailyReportFactOverrides>& factOverrides = {}) override;
  void openStudent(QWidget* context, const DailyFollowUpDraft& followUpDraft, const DailyStudentReportData& report,
                   const std::optional<ParentDailyReportFactOverrides>& factOverrides = std::nullopt) override;

  /// The two flows; each completes when its sheet has closed, or when it
  /// ended without one.
  QFuture<void> launchGroup(QWidget* context, const QMap<QString, DailyFollowUpDraft>& followUpDrafts,
                            const DailyGroupReportData& report, const std::vector<DailyStudentReportData>& students,
                            const QMap<QString, ParentDailyReportFactOverrides>& factOverrides);
  QFuture<void> launchStudent(QWidget* context, const DailyFollowUpDraft& followUpDraft,
                              const DailyStudentReportData& report,
                              const std::optional<ParentDailyReportFactOverrides>& factOverrides);

  /// Builds one student's report on `holder` and saves it as a draft;
  /// whether a report was built. A failed save is logged and its failure
  /// given in `saveError`: the send then waits for the teacher's choice.
  static bool generate(ParentDailyReportCubit& holder, const DailyFollowUpDraft& draft,
                       const std::optional<ParentDailyReportFactOverrides>& factOverrides,
                       const DailyParentReportDraftLabels& labels, const QString& presetId,
                       const DailyStudentReportData& report, QString* saveError = nullptr);

  /// The question asked before sending a report whose draft was not saved.
  static QFuture<bool> askToSendUnsaved(QWidget* context, const QString& error);

private:
  Dependencies deps_;
};

}  // namespace quorvi
