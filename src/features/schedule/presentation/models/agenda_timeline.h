#pragma once

#include "features/sessions/domain/session.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <vector>

namespace quorvi {

/// The look of a lesson's node on the agenda, in the order the node looks
/// are assigned: hollow ring, glowing fill, solid fill, faint ring.
enum class TimelineNodeState { upcoming, live, done, off };

/// True when `day` is now's calendar day and now lies strictly inside the
/// lesson (a missing duration counts 60 minutes). A cancelled or postponed
/// lesson is never live: it did not take place.
[[nodiscard]] bool agendaSessionIsLive(const Session& session, const QDateTime& day, const QDateTime& now);

/// `live` for a live lesson; otherwise "attended", "late", "completed",
/// "absent" and "excused" give `done`, "cancelled" and "postponed" `off`,
/// anything else `upcoming`.
[[nodiscard]] TimelineNodeState agendaNodeState(const Session& session, const QDateTime& day, const QDateTime& now);

/// Cancelled or postponed: struck through, faded, never live.
[[nodiscard]] bool agendaSessionIsOff(const Session& session);

/// The lesson's end: its start plus its duration, 60 minutes when missing.
[[nodiscard]] QDateTime agendaSessionEnd(const Session& session);

/// One row of the agenda's timeline.
struct TimelineItem {
  enum class Kind { session, breakTime, timeMarker };
  Kind kind = Kind::session;
  Session session;
  QString displayName;
  int breakMinutes = 0;

  /// "session", "break" or "time_marker".
  [[nodiscard]] QString type() const;
  friend bool operator==(const TimelineItem&, const TimelineItem&) = default;
};

/// What the timeline names a lesson by.
struct TimelineNames {
  QHash<QString, QString> studentNames;
  QHash<QString, QString> groupNames;
  QString unknownStudent;
  QString groupFallback;
};

/// The rows of a day: lessons by start, breaks of 10 minutes or more between
/// them and, on today's agenda, one "Now" marker before the first lesson not
/// begun, inside the break now falls in, or at the end; none while a lesson
/// spans now, and none on another day.
[[nodiscard]] std::vector<TimelineItem> buildTimelineItems(const std::vector<Session>& sessions,
                                                           const TimelineNames& names, const QDateTime& selectedDate,
                                                           const QDateTime& now);

/// The hero's three counts.
struct AgendaDayCounts {
  int total = 0;
  /// Attended (late included), absent or excused.
  int recorded = 0;
  /// Neither recorded nor cancelled or postponed ("completed" included).
  int toGo = 0;
  friend bool operator==(const AgendaDayCounts&, const AgendaDayCounts&) = default;
};
[[nodiscard]] AgendaDayCounts agendaDayCounts(const std::vector<Session>& sessions);

/// The hours pictured by the day sky: 8 to 22 widened to every lesson, the
/// labels' step and the labelled hours.
struct AgendaDaySkySpan {
  int startHour = 8;
  int endHour = 22;
  int step = 5;
  std::vector<int> labelHours;
  friend bool operator==(const AgendaDaySkySpan&, const AgendaDaySkySpan&) = default;
};
[[nodiscard]] AgendaDaySkySpan agendaDaySkySpan(const std::vector<Session>& sessions);

/// Minutes from the lesson's day start to its start, read from its own clock.
[[nodiscard]] int agendaMinutesOfDay(const QDateTime& value);

}  // namespace quorvi
