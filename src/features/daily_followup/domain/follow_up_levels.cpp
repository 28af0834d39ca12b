/*
 * Maps the follow-up levels between three forms: the enumeration, the name kept in the database
 * and the label a person reads. Reading goes from stored name to value and then to label, and a
 * failed lookup gives none or, for attendance, notRecorded. Report labels are Arabic; draft labels
 * are the same Arabic text or an English word. Names and labels are kept apart because labels may
 * be reworded without touching stored rows, while names may not.
 */
#include "features/daily_followup/domain/follow_up_levels.h"

#include "core/utils/stored_enum_name.h"

namespace quorvi {

// Existing rows hold these names, so they must stay as they are when a label or an enumerator is
// renamed.
QString memorizationLevelName(MemorizationLevel level) {
  switch (level) {
    case MemorizationLevel::excellent: return QStringLiteral("excellent");
    case MemorizationLevel::good: return QStringLiteral("good");
    case MemorizationLevel::fair: return QStringLiteral("fair");
    case MemorizationLevel::weak: return QStringLiteral("weak");
  }
  // Reached only if level holds a number outside the enumeration; the switch returns for each of
  // the four named values.
  return QStringLiteral("excellent");
}

std::optional<MemorizationLevel> memorizationLevelFromName(const std::optional<QString>& name) {
  // The lookup takes its names from memorizationLevelName, so writing and reading cannot drift
  // apart. A level added to the enumeration must also join this list, or its stored name reads
  // back as none.
  return valueFromStoredName(
      name, {MemorizationLevel::excellent, MemorizationLevel::good, MemorizationLevel::fair, MemorizationLevel::weak},
      memorizationLevelName);
}

QString interactionLevelName(InteractionLevel level) {
  switch (level) {
    case InteractionLevel::active: return QStringLiteral("active");
    case InteractionLevel::average: return QStringLiteral("average");
    // The same name is used by MemorizationLevel, so a stored "weak" has meaning only together
    // with the column it came from.
    case InteractionLevel::weak: return QStringLiteral("weak");
  }
  return QStringLiteral("active");
}

std::optional<InteractionLevel> interactionLevelFromName(const std::optional<QString>& name) {
  // Names of the other level type are not accepted: "good" gives none here, though
  // memorizationLevelFromName knows it.
  return valueFromStoredName(name, {InteractionLevel::active, InteractionLevel::average, InteractionLevel::weak},
                             interactionLevelName);
}

QString sessionFollowUpAttendanceName(SessionFollowUpAttendance attendance) {
  switch (attendance) {
    case SessionFollowUpAttendance::attended: return QStringLiteral("attended");
    case SessionFollowUpAttendance::absent: return QStringLiteral("absent");
    case SessionFollowUpAttendance::excused: return QStringLiteral("excused");
    case SessionFollowUpAttendance::late: return QStringLiteral("late");
    // This name is not offered to the lookup in sessionFollowUpAttendanceFromStatus, which reaches
    // the value through its fallback.
    case SessionFollowUpAttendance::notRecorded: return QStringLiteral("notRecorded");
  }
  return QStringLiteral("notRecorded");
}

SessionFollowUpAttendance sessionFollowUpAttendanceFromStatus(const std::optional<QString>& status) {
  // Four values are listed and the fifth is the fallback, so callers get a value without an
  // optional to check. "late" gives late, while "Late", an empty text and none all give
  // notRecorded.
  return valueFromStoredName(status,
                             {SessionFollowUpAttendance::attended, SessionFollowUpAttendance::absent,
                              SessionFollowUpAttendance::excused, SessionFollowUpAttendance::late},
                             sessionFollowUpAttendanceName)
      .value_or(SessionFollowUpAttendance::notRecorded);
}

// followUpFieldDisplayText finds the level again by comparing text with this label, so the labels
// within one level type must stay distinct. Two equal labels would both show the English of
// whichever level is listed first there.
QString followUpReportLabel(MemorizationLevel level) {
  switch (level) {
    case MemorizationLevel::excellent: return QStringLiteral("ممتاز");
    case MemorizationLevel::good: return QStringLiteral("جيد");
    // InteractionLevel::average has this same label, and weak is shared as well, so the Arabic
    // text alone does not tell the two types apart.
    case MemorizationLevel::fair: return QStringLiteral("متوسط");
    case MemorizationLevel::weak: return QStringLiteral("ضعيف");
  }
  return kFollowUpNotRecordedLabel.toString();
}

// HomeworkStatus is declared with attendance, but its labels are kept here so that the optional
// template in the header can choose an overload by type.
QString followUpReportLabel(HomeworkStatus status) {
  switch (status) {
    case HomeworkStatus::done: return QStringLiteral("منجز");
    case HomeworkStatus::partial: return QStringLiteral("جزئي");
    case HomeworkStatus::notDone: return QStringLiteral("لم يُنجز");
  }
  return kFollowUpNotRecordedLabel.toString();
}

QString followUpReportLabel(InteractionLevel level) {
  switch (level) {
    case InteractionLevel::active: return QStringLiteral("فعال");
    case InteractionLevel::average: return QStringLiteral("متوسط");
    case InteractionLevel::weak: return QStringLiteral("ضعيف");
  }
  return kFollowUpNotRecordedLabel.toString();
}

QString followUpReportLabel(SessionFollowUpAttendance attendance) {
  switch (attendance) {
    case SessionFollowUpAttendance::attended: return QStringLiteral("حضر");
    case SessionFollowUpAttendance::absent: return QStringLiteral("غائب");
    case SessionFollowUpAttendance::excused: return QStringLiteral("غياب بعذر");
    case SessionFollowUpAttendance::late: return QStringLiteral("متأخر");
    // Attendance carries its own unrecorded value, while the other levels express that state as an
    // empty optional; both end in the same label.
    case SessionFollowUpAttendance::notRecorded: return kFollowUpNotRecordedLabel.toString();
  }
  return kFollowUpNotRecordedLabel.toString();
}

// With english false this is exactly the report label, so rewording a report label also changes
// the Arabic draft label.
QString followUpDraftLabel(MemorizationLevel level, bool english) {
  if (!english) return followUpReportLabel(level);
  switch (level) {
    case MemorizationLevel::excellent: return QStringLiteral("Excellent");
    case MemorizationLevel::good: return QStringLiteral("Good");
    case MemorizationLevel::fair: return QStringLiteral("Fair");
    case MemorizationLevel::weak: return QStringLiteral("Weak");
  }
  // A value outside the enumeration gives an empty text in English, but the not-recorded label in
  // Arabic through followUpReportLabel.
  return {};
}

// Takes a recorded status only; a caller holding an optional has to handle none itself, since just
// followUpReportLabel has an overload for it.
QString followUpDraftLabel(HomeworkStatus status, bool english) {
  if (!english) return followUpReportLabel(status);
  switch (status) {
    case HomeworkStatus::done: return QStringLiteral("Done");
    case HomeworkStatus::partial: return QStringLiteral("Partial");
    case HomeworkStatus::notDone: return QStringLiteral("Not done");
  }
  return {};
}

QString followUpDraftLabel(InteractionLevel level, bool english) {
  if (!english) return followUpReportLabel(level);
  switch (level) {
    case InteractionLevel::active: return QStringLiteral("Active");
    // English separates what Arabic does not: "متوسط" is Average here and Fair for memorization.
    case InteractionLevel::average: return QStringLiteral("Average");
    case InteractionLevel::weak: return QStringLiteral("Weak");
  }
  return {};
}

}  // namespace quorvi
