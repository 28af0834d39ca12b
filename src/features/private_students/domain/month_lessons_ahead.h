#pragma once

#include "core/error/result.h"
#include "features/sessions/domain/session.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <vector>

namespace quorvi {

struct Student;

/// A student's lesson list holds a group lesson only once the student's
/// attendance on it is taken, so a month's summary would count none of the
/// group lessons still ahead. This adds them from their own read.
struct MonthLessonsAhead {
  MonthLessonsAhead() = delete;

  /// The student's group lessons still "scheduled" in [from, to) with no
  /// attendance row of theirs yet, in start order.
  using Read = std::function<Result<std::vector<Session>>(const QString& studentId, const QDateTime& from,
                                                          const QDateTime& to)>;

  /// `monthLessons` (the lessons of `month` that a list holds) with the
  /// student's group lessons of that month still ahead of `now` that it
  /// lacks. The list alone for a past month, a student without groups, no
  /// read, or a failed read (logged).
  [[nodiscard]] static QList<Session> withGroupLessonsAhead(QList<Session> monthLessons, const Student& student,
                                                            QDate month, const QDateTime& now, const Read& read);
};

}  // namespace quorvi
