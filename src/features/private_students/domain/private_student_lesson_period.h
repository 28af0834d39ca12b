#pragma once

#include "features/sessions/presentation/bloc/sessions_event.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace quorvi {

struct Session;

/// A span of local time: `start` inclusive, `end` exclusive.
struct LessonWindow {
  QDateTime start;
  QDateTime end;
  friend bool operator==(const LessonWindow&, const LessonWindow&) = default;
};

/// The window of a student's lessons that the student pages load: from the
/// first day of the previous month to the first day of the month after
/// next, local time, so the month navigator can step one month either way
/// without a new load.
struct PrivateStudentLessonPeriod {
  PrivateStudentLessonPeriod() = delete;

  /// Last month, this month and next month around `now`'s local month.
  [[nodiscard]] static LessonWindow workspaceWindow(const QDateTime& now);

  /// The load of the student's lessons over the window around `today`'s
  /// month.
  [[nodiscard]] static LoadSessionsByStudent loadEvent(const QString& studentId, bool includeGroupSessions = false,
                                                       bool includeIndividualSessions = true,
                                                       QDate today = QDate::currentDate());

  /// True when the lesson is scheduled in the year and month of `month`.
  [[nodiscard]] static bool inMonth(const Session& session, QDate month);
};

}  // namespace quorvi
