#pragma once

#include "core/error/failures.h"
#include "features/daily_followup/domain/daily_follow_up_draft.h"
#include "features/daily_followup/domain/daily_follow_up_report_service.h"
#include "features/daily_followup/domain/follow_up_field_config.h"

#include <QMap>
#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

enum class DailyFollowUpStatus { initial, loading, ready, failure };

/// One lesson's follow-up as its page shows it.
struct DailyFollowUpState {
  DailyFollowUpStatus status = DailyFollowUpStatus::initial;
  /// In the order the report service gives them.
  std::vector<DailyStudentReportData> students;
  /// Student id to draft; one for every student of the list.
  QMap<QString, DailyFollowUpDraft> drafts;
  /// Only for a group lesson.
  std::optional<DailyGroupReportData> groupReport;
  std::vector<FollowUpFieldConfig> fields;
  /// What the last failed load caught.
  std::optional<Failure> error;

  /// The same state with a new status; `error` stays unless given (none
  /// clears it).
  [[nodiscard]] DailyFollowUpState copyWith(DailyFollowUpStatus nextStatus,
                                            std::optional<std::optional<Failure>> nextError = std::nullopt) const {
    DailyFollowUpState next = *this;
    next.status = nextStatus;
    if (nextError) next.error = *nextError;
    return next;
  }

  friend bool operator==(const DailyFollowUpState&, const DailyFollowUpState&) = default;
};

}  // namespace quorvi
