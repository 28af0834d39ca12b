/*
 * Turns a day's lessons into what the agenda shows: the ordered timeline rows, the look of a
 * lesson's node, the day's counts and the hours of the day sky. The functions keep no state and
 * take the current time as a parameter, so a caller passing one value throughout gets rows and
 * nodes that agree. Lesson ends and the sky span share one fallback duration. The timeline walks
 * the sorted lessons once, carrying a flag that allows at most one time marker.
 */
#include "features/schedule/presentation/models/agenda_timeline.h"

#include "core/policies/attendance_status_values.h"

#include <algorithm>

namespace quorvi {

namespace {

constexpr int kAgendaDefaultMinutes = 60;
constexpr int kAgendaShortestBreak = 10;

int agendaDurationOf(const Session& session) {
  return session.durationMinutes.value_or(kAgendaDefaultMinutes);
}

}  // namespace

QDateTime agendaSessionEnd(const Session& session) {
  return session.scheduledAt.addSecs(qint64(agendaDurationOf(session)) * 60);
}

bool agendaSessionIsOff(const Session& session) {
  return session.status == SessionStatus::kCancelled || session.status == SessionStatus::kPostponed;
}

bool agendaSessionIsLive(const Session& session, const QDateTime& day, const QDateTime& now) {
  if (agendaSessionIsOff(session)) return false;
  if (day.date() != now.date()) return false;
  return session.scheduledAt < now && now < agendaSessionEnd(session);
}

// Liveness is tested first, so a lesson already marked attended while it still runs shows as live
// and turns to done when it ends.
TimelineNodeState agendaNodeState(const Session& session, const QDateTime& day, const QDateTime& now) {
  if (agendaSessionIsLive(session, day, now)) return TimelineNodeState::live;
  const QString& status = session.status;
  if (AttendanceStatusValues::didAttend(status) || status == u"completed" || status == SessionStatus::kAbsent ||
      status == SessionStatus::kExcused) {
    return TimelineNodeState::done;
  }
  if (agendaSessionIsOff(session)) return TimelineNodeState::off;
  return TimelineNodeState::upcoming;
}

QString TimelineItem::type() const {
  switch (kind) {
    case Kind::session: return QStringLiteral("session");
    case Kind::breakTime: return QStringLiteral("break");
    case Kind::timeMarker: return QStringLiteral("time_marker");
  }
  return {};
}

std::vector<TimelineItem> buildTimelineItems(const std::vector<Session>& sessions, const TimelineNames& names,
                                             const QDateTime& selectedDate, const QDateTime& now) {
  std::vector<Session> sorted = sessions;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Session& a, const Session& b) { return a.scheduledAt < b.scheduledAt; });
  const bool todayMode = selectedDate.date() == now.date();
  bool markerPlaced = false;
  std::vector<TimelineItem> items;
  auto addMarker = [&] {
    items.push_back(TimelineItem{.kind = TimelineItem::Kind::timeMarker});
    markerPlaced = true;
  };

  for (size_t i = 0; i < sorted.size(); ++i) {
    const Session& lesson = sorted[i];
    QString name = lesson.studentId ? names.studentNames.value(*lesson.studentId) : QString();
    // A lesson whose student is missing or has no known name falls back to its group; only one
    // without a group becomes the unknown student.
    if (name.isEmpty()) {
      name = !lesson.groupId ? names.unknownStudent : names.groupNames.value(*lesson.groupId, names.groupFallback);
    }
    if (todayMode && !markerPlaced && now < lesson.scheduledAt) addMarker();
    items.push_back(TimelineItem{.kind = TimelineItem::Kind::session, .session = lesson, .displayName = name});

    const QDateTime end = agendaSessionEnd(lesson);
    // The lesson itself shows that it is running.
    if (todayMode && !markerPlaced && lesson.scheduledAt < now && now < end) markerPlaced = true;
    if (i + 1 == sorted.size()) continue;
    const QDateTime& nextStart = sorted[i + 1].scheduledAt;
    if (!(nextStart > end)) continue;
    // Whole minutes, rounded down: a pause of 9 minutes 59 seconds counts as 9 and gives no break
    // row.
    const int gap = int(end.secsTo(nextStart) / 60);
    if (gap < kAgendaShortestBreak) continue;
    // With lessons from 09:00 to 10:00 and from 10:30, at 10:15 the marker goes in first, then the
    // 30-minute break, then the second lesson.
    if (todayMode && !markerPlaced && end < now && now < nextStart) addMarker();
    items.push_back(TimelineItem{.kind = TimelineItem::Kind::breakTime, .breakMinutes = gap});
  }
  if (todayMode && !markerPlaced) addMarker();
  return items;
}

AgendaDayCounts agendaDayCounts(const std::vector<Session>& sessions) {
  AgendaDayCounts counts;
  int off = 0;
  for (const Session& s : sessions) {
    ++counts.total;
    if (AttendanceStatusValues::didAttend(s.status) || s.status == SessionStatus::kAbsent ||
        s.status == SessionStatus::kExcused) {
      ++counts.recorded;
    } else if (agendaSessionIsOff(s)) {
      ++off;
    }
  }
  counts.toGo = counts.total - counts.recorded - off;
  return counts;
}

int agendaMinutesOfDay(const QDateTime& value) {
  const QTime t = value.time();
  return t.hour() * 60 + t.minute();
}

AgendaDaySkySpan agendaDaySkySpan(const std::vector<Session>& sessions) {
  AgendaDaySkySpan span;
  for (const Session& s : sessions) {
    const int start = agendaMinutesOfDay(s.scheduledAt);
    // On the lesson's own clock, so a clock change that day moves nothing.
    const int end = start + std::max(0, agendaDurationOf(s));
    span.startHour = std::min(span.startHour, start / 60);
    // A started hour counts whole: a lesson at 22:15 of 60 minutes ends at minute 1395, so 23
    // becomes 24.
    span.endHour = std::max(span.endHour, end / 60 + (end % 60 != 0 ? 1 : 0));
  }
  // A lesson running past midnight, such as 23:30 for 60 minutes, would give hour 25 and is cut to
  // 24.
  span.endHour = std::clamp(span.endHour, span.startHour + 1, 24);
  const int hours = span.endHour - span.startHour;
  // A third of the span, rounded up: 8 to 22 is 14 hours, which gives step 5 and the labels 8, 13
  // and 18.
  span.step = std::clamp((hours + 2) / 3, 1, 24);
  for (int h = span.startHour; h <= span.endHour; h += span.step) span.labelHours.push_back(h);
  return span;
}

}  // namespace quorvi
