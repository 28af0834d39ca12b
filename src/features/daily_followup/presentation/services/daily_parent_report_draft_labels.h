#pragma once

#include "features/daily_followup/domain/follow_up_levels.h"

#include <QString>

#include <optional>

namespace quorvi {

class AppLocalizations;

/// The labels a parent report shows for a follow-up draft's levels, in the
/// interface language: English for the English localisations, else Arabic.
class DailyParentReportDraftLabels final {
public:
  explicit DailyParentReportDraftLabels(const AppLocalizations& localizations);
  explicit DailyParentReportDraftLabels(bool english) : english_(english) {}

  [[nodiscard]] bool isEnglish() const { return english_; }
  /// None for no value.
  [[nodiscard]] std::optional<QString> memorization(const std::optional<MemorizationLevel>& level) const;
  [[nodiscard]] std::optional<QString> homework(const std::optional<HomeworkStatus>& status) const;
  [[nodiscard]] std::optional<QString> interaction(const std::optional<InteractionLevel>& level) const;

private:
  bool english_ = false;
};

}  // namespace quorvi
