#pragma once

#include "core/error/result.h"
#include "features/private_students/domain/private_student_lesson_period.h"
#include "features/sessions/domain/session.h"
#include "features/sessions/domain/session_use_cases.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace quorvi {

/// One read of a student's lessons; `done` runs later on the UI thread.
using StudentLessonsRead = std::function<void(const GetStudentSessionsParams& params,
                                              std::function<void(Result<std::vector<Session>>)> done)>;

/// The lessons of one month of a student: the months of the host's window
/// come from the host's list, any other month is read on demand and kept
/// in a cache until the host hands over a new list. Several reads may be
/// outstanding; each lands under its own month, and none lands once the
/// loader is gone.
class PrivateMonthLessons final : public QObject {
public:
  struct Inputs {
    QString studentId;
    /// Any date inside the month to show.
    QDate month;
    /// The host's list, for the months inside the window.
    QList<Session> lessons;
    /// The bounds the host's list was loaded for; none: the window around
    /// the clock.
    std::optional<LessonWindow> window;
    bool includeIndividualSessions = true;
    bool includeGroupSessions = false;
  };
  /// The month's lessons, or none while they load.
  using Builder = std::function<void(const std::optional<QList<Session>>& lessons)>;
  using ErrorBuilder = std::function<void(std::function<void()> retry)>;

  PrivateMonthLessons(Inputs inputs, StudentLessonsRead read, std::function<QDateTime()> now, Builder builder,
                      ErrorBuilder errorBuilder = {}, QObject* parent = nullptr);

  /// New inputs from the host: a list other than the one held empties the
  /// cache; then the shown month loads when it must, and builds.
  void setInputs(Inputs inputs);
  /// Forgets the month's failure and loads it again.
  void retry();
  /// Calls the builder (or the error builder) for the shown month.
  void build();

  [[nodiscard]] const Inputs& inputs() const { return inputs_; }
  [[nodiscard]] QDate monthValue() const;
  [[nodiscard]] bool inWindow(QDate month) const;
  [[nodiscard]] bool isCached(QDate month) const;
  [[nodiscard]] bool hasFailed(QDate month) const;
  /// The month of the read started last, until any read answers.
  [[nodiscard]] std::optional<QDate> running() const { return running_; }
  /// The reads started so far.
  [[nodiscard]] int readCount() const { return readCount_; }

  /// The first day of `date`'s month.
  [[nodiscard]] static QDate monthOf(QDate date) { return QDate(date.year(), date.month(), 1); }
  /// Whether two host lists are the same list object (copies of one list
  /// share its data); two empty lists count as the same.
  [[nodiscard]] static bool sameList(const QList<Session>& a, const QList<Session>& b);

private:
  void fetchIfNeeded();

  Inputs inputs_;
  StudentLessonsRead read_;
  std::function<QDateTime()> now_;
  Builder builder_;
  ErrorBuilder errorBuilder_;
  QHash<QDate, QList<Session>> cache_;
  QSet<QDate> failed_;
  std::optional<QDate> running_;
  int readCount_ = 0;
};

}  // namespace quorvi
