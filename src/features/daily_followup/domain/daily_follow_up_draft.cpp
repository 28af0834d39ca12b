/*
 * Pairs each editable value with the value it was loaded with, so changes can be found without
 * reading the store again. A draft starts in fromReport with both halves equal, and isChanged
 * compares them. Since reverted copies the loaded half back, its result never counts as changed.
 */
#include "features/daily_followup/domain/daily_follow_up_draft.h"

#include "features/daily_followup/domain/daily_follow_up_report_service.h"

#include <algorithm>

namespace quorvi {

DailyFollowUpDraft DailyFollowUpDraft::fromReport(const DailyStudentReportData& report,
                                                  const FollowUpCustomValues& customValues) {
  DailyFollowUpDraft d;
  d.memorization = d.loadedMemorization = report.memorization;
  d.homework = d.loadedHomework = report.homework;
  d.interaction = d.loadedInteraction = report.interaction;
  d.note = d.loadedNote = report.note;
  d.customValues = d.loadedCustomValues = customValues;
  return d;
}

bool DailyFollowUpDraft::customValueChanged(const QString& fieldId) const {
  const auto current = customValues.find(fieldId);
  // A field absent from the current values is unchanged, even if it was loaded with a value:
  // loaded {a: "x"} against current {} gives false.
  if (current == customValues.end()) return false;
  const auto loaded = loadedCustomValues.find(fieldId);
  // A field that was not loaded compares as no value, so adding it with none changes nothing,
  // while adding it with an empty text does.
  const std::optional<QString> before = loaded == loadedCustomValues.end() ? std::nullopt : loaded->second;
  return current->second != before;
}

bool DailyFollowUpDraft::isChanged() const {
  if (memorization != loadedMemorization || homework != loadedHomework || interaction != loadedInteraction) return true;
  // std::optional keeps an empty text apart from none.
  if (note != loadedNote) return true;
  return std::ranges::any_of(customValues, [this](const auto& entry) { return customValueChanged(entry.first); });
}

DailyFollowUpDraft DailyFollowUpDraft::reverted() const {
  DailyFollowUpDraft d = *this;
  d.memorization = loadedMemorization;
  d.homework = loadedHomework;
  d.interaction = loadedInteraction;
  d.note = loadedNote;
  d.customValues = loadedCustomValues;
  return d;
}

}  // namespace quorvi
