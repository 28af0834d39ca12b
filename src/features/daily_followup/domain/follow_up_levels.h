#pragma once

#include "features/attendance/domain/homework_status.h"

#include <QString>

#include <optional>

namespace quorvi {

/// How well a student recited; stored in `daily_follow_ups.memorization` by name.
enum class MemorizationLevel { excellent, good, fair, weak };

/// How actively a student took part; stored in `daily_follow_ups.interaction` by name.
enum class InteractionLevel { active, average, weak };

/// A student's attendance in one lesson as the follow-up reads it; derived, never stored.
enum class SessionFollowUpAttendance { attended, absent, excused, late, notRecorded };

/// The daily report's text for a level that was not recorded.
inline constexpr QStringView kFollowUpNotRecordedLabel = u"غير مسجل";

[[nodiscard]] QString memorizationLevelName(MemorizationLevel level);
/// Exact, case-sensitive match of a stored name; none for anything else.
[[nodiscard]] std::optional<MemorizationLevel> memorizationLevelFromName(const std::optional<QString>& name);

[[nodiscard]] QString interactionLevelName(InteractionLevel level);
/// Exact, case-sensitive match of a stored name; none for anything else.
[[nodiscard]] std::optional<InteractionLevel> interactionLevelFromName(const std::optional<QString>& name);

[[nodiscard]] QString sessionFollowUpAttendanceName(SessionFollowUpAttendance attendance);
/// A stored lesson or attendance status: "attended", "absent", "excused" and
/// "late" give their value; anything else, none included, is not recorded.
[[nodiscard]] SessionFollowUpAttendance sessionFollowUpAttendanceFromStatus(const std::optional<QString>& status);

/// The Arabic texts of the daily report, in both languages.
[[nodiscard]] QString followUpReportLabel(MemorizationLevel level);
[[nodiscard]] QString followUpReportLabel(HomeworkStatus status);
[[nodiscard]] QString followUpReportLabel(InteractionLevel level);
[[nodiscard]] QString followUpReportLabel(SessionFollowUpAttendance attendance);
/// The labels of a level in the current language, as the parent-report
/// launcher sends them in place of the report's own text.
[[nodiscard]] QString followUpDraftLabel(MemorizationLevel level, bool english);
[[nodiscard]] QString followUpDraftLabel(HomeworkStatus status, bool english);
[[nodiscard]] QString followUpDraftLabel(InteractionLevel level, bool english);

/// The label of a recorded level, kFollowUpNotRecordedLabel for none.
template <class Level>
[[nodiscard]] QString followUpReportLabel(const std::optional<Level>& level) {
  return level ? followUpReportLabel(*level) : kFollowUpNotRecordedLabel.toString();
}

}  // namespace quorvi
