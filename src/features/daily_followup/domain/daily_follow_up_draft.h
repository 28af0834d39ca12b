#pragma once

#include "features/daily_followup/domain/follow_up_levels.h"

#include <QString>

#include <map>
#include <optional>

namespace quorvi {

struct DailyStudentReportData;

/// Custom field id to its value; none is no value.
using FollowUpCustomValues = std::map<QString, std::optional<QString>>;

/// One student's editable follow-up of a lesson: the current values and
/// the values they had when loaded. Screens change a draft by making a new
/// one with new current values and the same loaded values.
struct DailyFollowUpDraft {
  std::optional<MemorizationLevel> memorization;
  std::optional<HomeworkStatus> homework;
  std::optional<InteractionLevel> interaction;
  std::optional<QString> note;
  std::optional<MemorizationLevel> loadedMemorization;
  std::optional<HomeworkStatus> loadedHomework;
  std::optional<InteractionLevel> loadedInteraction;
  std::optional<QString> loadedNote;
  FollowUpCustomValues customValues;
  FollowUpCustomValues loadedCustomValues;

  /// Current and loaded values both from the report data (its resolved
  /// note included) and the given custom values.
  [[nodiscard]] static DailyFollowUpDraft fromReport(const DailyStudentReportData& report,
                                                     const FollowUpCustomValues& customValues);

  /// A level or the note differs from its loaded value (an empty note and
  /// no note differ), or a current custom value differs from the loaded
  /// value of its field (a field missing there counts as no value). Fields
  /// only among the loaded custom values are not compared.
  [[nodiscard]] bool isChanged() const;
  [[nodiscard]] bool customValueChanged(const QString& fieldId) const;
  /// The draft with every current value set back to its loaded value.
  [[nodiscard]] DailyFollowUpDraft reverted() const;

  friend bool operator==(const DailyFollowUpDraft&, const DailyFollowUpDraft&) = default;
};

}  // namespace quorvi
