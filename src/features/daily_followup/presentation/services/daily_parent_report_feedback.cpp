/*
 * Opens the blocking progress overlay and shows the failure snack bar; both do nothing without a
 * context widget.
 */
#include "features/daily_followup/presentation/services/daily_parent_report_feedback.h"

#include "core/widgets/app_snack_bar.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "features/parent_reports/presentation/widgets/parent_report_build_progress.h"
#include "l10n/app_localizations.h"

namespace quorvi {

// The returned QPointer goes null by itself when the overlay is destroyed, for example together
// with its screen, so the caller can test it before closing.
QPointer<AppDialogOverlay> DailyParentReportFeedback::showProgress(QWidget* context) {
  if (!context) return nullptr;
  AppDialogOverlay::Options options;
  options.barrierDismissible = false;
  options.escapeDismissible = false;
  return AppDialogOverlay::open(context, new ParentReportBuildProgress, options);
}

void DailyParentReportFeedback::showBuildError(QWidget* context) {
  if (!context) return;
  AppSnackBar::showError(context, buildErrorText(AppLocalizations::of(context).isEnglish()));
}

QString DailyParentReportFeedback::buildErrorText(bool english) {
  return english ? QStringLiteral("Could not generate the report") : QStringLiteral(u"تعذر إنشاء التقرير");
}

}  // namespace quorvi
