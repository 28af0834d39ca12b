#pragma once

#include <QDateTime>
#include <QString>

namespace quorvi {

/// Who owns the lesson or weekly slot that a planned lesson runs into.
enum class SessionConflictSource {
  /// A lesson or slot of one student.
  privateSession,
  /// A lesson or slot of a group.
  groupSession,
  /// A weekly slot with neither a student nor a group.
  recurring,
  /// A stored lesson with neither a student nor a group.
  unknown,
};

/// One overlap found by the conflict detector: a stored lesson, or an
/// occurrence of an active weekly slot.
struct SessionConflict {
  /// The stored lesson's id, or the weekly slot's.
  QString conflictingId;
  QDateTime startsAt;
  QDateTime endsAt;
  /// The owning student's or group's name; empty without an owner row.
  QString counterpartName;
  SessionConflictSource source = SessionConflictSource::unknown;
  /// "Session Overlap" or "Recurring Schedule Overlap".
  QString overlapKind;

  static constexpr const char* kSessionOverlap = "Session Overlap";
  static constexpr const char* kRecurringScheduleOverlap = "Recurring Schedule Overlap";

  friend bool operator==(const SessionConflict&, const SessionConflict&) = default;
};

}  // namespace quorvi
