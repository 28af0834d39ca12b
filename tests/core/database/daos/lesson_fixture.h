/*
 * Opens a database with three students for each test and writes groups, memberships, lessons and
 * attendance as direct SQL rows, past the DAO. SetUp gives SessionDao a fixed clock, noon on 10
 * March 2024, so its results need not depend on the day the tests run. at() builds times in the
 * local zone, and ScopedTimeZone swaps that zone for the length of a scope.
 */
#pragma once

// An opened account with a teacher, students and groups, and short ways to
// add groups, memberships, lessons and attendance rows.
#include "core/database/daos/session_dao.h"

#include "../schema_fixture.h"

#include <QDateTime>

#include <cstdlib>
#include <ctime>

namespace quorvi::testing {

/// Runs a test in another local time zone and restores the previous one.
class ScopedTimeZone {
public:
  // Whether TZ was set at all is kept apart from its value, because an unset variable has to be
  // unset again and not restored as an empty one.
  explicit ScopedTimeZone(const char* zone) : had_(std::getenv("TZ") != nullptr) {
    // The text is copied now, since the pointer from getenv may stop being valid once TZ is
    // changed.
    if (had_) previous_ = std::getenv("TZ");
    qputenv("TZ", zone);
    // Makes the C library read TZ again; changing the variable alone need not affect local times.
    tzset();
  }
  ~ScopedTimeZone() {
    if (had_) qputenv("TZ", previous_);
    else qunsetenv("TZ");
    tzset();
  }
  // A copy would restore the zone a second time when it is destroyed, perhaps over a zone set in
  // between.
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
  bool had_;
  QByteArray previous_;
};

inline QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::LocalTime);
}

class LessonFixture : public SchemaFixture {
protected:
  void SetUp() override {
    SchemaFixture::SetUp();
    db = open();
    c().execute("INSERT INTO students (id, teacher_id, name) VALUES ('s1', '1', 'Ali'), ('s2', '1', 'Badr'), "
                "('s3', '1', 'Camil')");
    sessions().setClock(clock.fn());
  }

  DatabaseConnection& c() { return db->connection(); }
  SessionDao& sessions() { return c().dao<SessionDao>(); }

  void addGroup(const QString& id, const std::optional<QDateTime>& start, const QDateTime& created = at(2024, 1, 1)) {
    c().execute("INSERT INTO student_groups (id, teacher_id, name, group_start_date, created_at) VALUES (?, '1', ?, ?, ?)",
                {id, QStringLiteral("Group ") + id, start, created});
  }
  void addMember(const QString& group, const QString& student, const QDateTime& joined,
                 const std::optional<QDateTime>& left = std::nullopt) {
    c().execute("INSERT INTO group_members (group_id, student_id, joined_at, left_at) VALUES (?, ?, ?, ?)",
                {group, student, joined, left});
  }
  // Set group for a group lesson or student for a private one; the one left out is stored as NULL.
  struct Lesson {
    QString id;
    QDateTime when;
    std::optional<QString> group;
    std::optional<QString> student;
    QString status = QStringLiteral("scheduled");
    bool deleted = false;
  };
  void addLesson(const Lesson& l) {
    c().execute("INSERT INTO sessions (id, teacher_id, student_id, group_id, scheduled_at, status, is_deleted) "
                "VALUES (?, '1', ?, ?, ?, ?, ?)",
                {l.id, l.student, l.group, l.when, l.status, l.deleted});
  }
  void addAttendance(const QString& session, const QString& student, bool deleted = false,
                     const QString& status = QStringLiteral("attended")) {
    // The id is built from the pair, such as feb:s1, so a test can name a row without looking it
    // up.
    c().execute("INSERT INTO group_session_attendance (id, session_id, student_id, status, is_deleted) "
                "VALUES (?, ?, ?, ?, ?)",
                {session + QStringLiteral(":") + student, session, student, status, deleted});
  }
  // Keeps the order of the rows, so comparing the result with a list checks the sorting too.
  static QStringList idsOf(const std::vector<SessionData>& rows) {
    QStringList ids;
    for (const auto& r : rows) ids << r.id;
    return ids;
  }

  std::unique_ptr<AppDatabase> db;
  FixedClock clock{at(2024, 3, 10, 12, 0)};
};

}  // namespace quorvi::testing
