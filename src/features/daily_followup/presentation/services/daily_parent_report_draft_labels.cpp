/*
 * Turns optional follow-up levels into label text: no level gives no label, otherwise
 * followUpDraftLabel picks the text from the level and the stored language flag.
 */
#include "features/daily_followup/presentation/services/daily_parent_report_draft_labels.h"

#include "l10n/app_localizations.h"

namespace quorvi {

// Keeps only the flag, not the localizations, so that object need not outlive this one; its
// language stays fixed from here on.
DailyParentReportDraftLabels::DailyParentReportDraftLabels(const AppLocalizations& localizations)
    : english_(localizations.isEnglish()) {}

std::optional<QString> DailyParentReportDraftLabels::memorization(const std::optional<MemorizationLevel>& level) const {
  if (!level) return std::nullopt;
  return followUpDraftLabel(*level, english_);
}

std::optional<QString> DailyParentReportDraftLabels::homework(const std::optional<HomeworkStatus>& status) const {
  if (!status) return std::nullopt;
  return followUpDraftLabel(*status, english_);
}

std::optional<QString> DailyParentReportDraftLabels::interaction(const std::optional<InteractionLevel>& level) const {
  if (!level) return std::nullopt;
  return followUpDraftLabel(*level, english_);
}

}  // namespace quorvi
