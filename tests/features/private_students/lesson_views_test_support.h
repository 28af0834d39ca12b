/*
 * Supplies fixed lessons and students, a scoped change of time zone, and reads whose answers the
 * test controls. The builders fill in the fields the views need, while HeldLessonReads stores each
 * request with its callback until the test answers or fails it by index.
 */
#pragma once

// Lessons, clocks, zones and answerable reads for the tests of the lesson
// views.
#include "core/error/failures.h"
#include "features/private_students/presentation/widgets/lessons/private_month_lessons.h"
#include "features/sessions/domain/session.h"
#include "features/students/domain/student.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <vector>

namespace quorvi::testing {

/// Runs a test in another local time zone and restores the previous one.
class LessonViewsTimeZone {
public:
  explicit LessonViewsTimeZone(const char* zone) : had_(std::getenv("TZ") != nullptr) {
    // The value is copied into a QByteArray because the pointer from getenv may become invalid
    // once the variable is changed.
    if (had_) previous_ = std::getenv("TZ");
    qputenv("TZ", zone);
    // Makes the C library take up the new TZ value; the destructor repeats it after restoring the
    // old one.
    tzset();
  }
  ~LessonViewsTimeZone() {
    // A variable that was absent before is removed again, not left behind with an empty value.
    if (had_) qputenv("TZ", previous_);
    else qunsetenv("TZ");
    tzset();
  }
  LessonViewsTimeZone(const LessonViewsTimeZone&) = delete;
  LessonViewsTimeZone& operator=(const LessonViewsTimeZone&) = delete;

private:
  bool had_;
  QByteArray previous_;
};

// The time is local, so the instant it names depends on the zone in force. Create a
// LessonViewsTimeZone first if the test needs a particular one.
inline QDateTime lessonAt(int y, int mo, int d, int h = 10, int mi = 0) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi));
}

inline Session viewLesson(const QString& id, const QDateTime& at, const QString& status = SessionStatus::kAttended,
                          std::optional<QString> groupId = std::nullopt) {
  Session s;
  s.id = id;
  // A lesson belongs either to the group or to student s1: passing a group id leaves studentId
  // empty.
  s.studentId = groupId ? std::nullopt : std::optional<QString>(QStringLiteral("s1"));
  s.groupId = std::move(groupId);
  s.scheduledAt = at;
  s.durationMinutes = 60;
  s.status = status;
  s.currency = QStringLiteral("EGP");
  return s;
}

inline Student viewStudent(QStringList groupIds = {}) {
  Student s;
  s.id = QStringLiteral("s1");
  s.name = QStringLiteral("Laila Hassan");
  s.enrollmentType = QStringLiteral("individual");
  s.groupIds = std::move(groupIds);
  s.currency = QStringLiteral("EGP");
  return s;
}

/// A read the test answers when it wants, in any order.
struct HeldLessonReads {
  struct Call {
    GetStudentSessionsParams params;
    std::function<void(Result<std::vector<Session>>)> done;
  };
  // Kept in the order the reads were made, which is the index that answer, fail and monthOf take.
  std::vector<Call> calls;

  // The returned function captures `this`, so this object must stay in place and outlive the view
  // that reads through it.
  [[nodiscard]] StudentLessonsRead read() {
    return [this](const GetStudentSessionsParams& params, std::function<void(Result<std::vector<Session>>)> done) {
      calls.push_back({params, std::move(done)});
    };
  }
  /// Answers the `index`th read with `lessons`.
  void answer(std::size_t index, std::vector<Session> lessons) { calls.at(index).done(std::move(lessons)); }
  void fail(std::size_t index) {
    calls.at(index).done(std::unexpected(DatabaseFailure(QStringLiteral("disk I/O error"))));
  }
  // Dereferences `from`, so it suits reads that carry a start bound.
  [[nodiscard]] QDate monthOf(std::size_t index) const { return calls.at(index).params.from->date(); }
};

}  // namespace quorvi::testing
