/*
 * Turns short structs into database rows, so that a test spells out only the columns it is about.
 * SetUp prepares the rows that the cases refer to and then builds the detector over the same
 * connection. A test stores its rows, calls the detector directly and can reduce the answer to
 * ids.
 */
#pragma once

// An opened account in Cairo with a conflict detector over it and short
// ways to store lessons and weekly slots as older writers left them.
#include "features/schedule/domain/services/conflict_detector.h"

#include "daos/lesson_fixture.h"

#include <memory>

namespace quorvi::testing {

class ConflictFixture : public LessonFixture {
protected:
  // The base class must run first: it provides the connection and the student row that is marked
  // as deleted here.
  void SetUp() override {
    LessonFixture::SetUp();
    addGroup(QStringLiteral("g"), at(2024, 1, 1));
    c().execute("UPDATE students SET is_deleted = 1 WHERE id = 's3'");
    // Gives lessons a schedule to refer to. It lies on day 0 at 00:00, away from the Tuesday
    // plans.
    c().execute("INSERT INTO recurring_schedules (id, teacher_id, day_of_week, start_time, starts_on) "
                "VALUES ('own', '1', 0, '00:00', 0)");
    // The lambda reads the member at the time of the call, so a test can switch the teacher after
    // SetUp.
    detector = std::make_unique<ConflictDetector>(
        ConflictDetector::Dependencies{&c(), [this] { return teacherSetting; }});
  }

public:
  // Public because a case struct outside the fixture holds one.
  struct Stored {
    QString id;
    QDateTime when;
    // An empty optional is stored as NULL, which is a different case from 0.
    std::optional<qint64> duration = 60;
    QString status = QStringLiteral("scheduled");
    std::optional<QString> student = QStringLiteral("s1");
    std::optional<QString> group;
    bool deleted = false;
    std::optional<QString> schedule;
    QString teacher = QStringLiteral("1");
  };

protected:
  void store(const Stored& s) {
    c().execute("INSERT INTO sessions (id, teacher_id, student_id, group_id, recurring_schedule_id, scheduled_at, "
                "duration_minutes, status, is_deleted) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {s.id, s.teacher, s.student, s.group, s.schedule, s.when, s.duration, s.status, s.deleted});
  }

public:
  struct Slot {
    QString id;
    int day;
    QString start;
    qint64 duration = 60;
    std::optional<QString> student;
    // A slot for a student has to pass std::nullopt here, or it would carry both owners.
    std::optional<QString> group = QStringLiteral("g");
    QDateTime startsOn = at(2024, 1, 1);
    std::optional<QDateTime> endsOn;
    QString teacher = QStringLiteral("1");
  };

protected:
  void addSlot(const Slot& s) {
    c().execute("INSERT INTO recurring_schedules (id, teacher_id, student_id, group_id, day_of_week, start_time, "
                "duration_minutes, starts_on, ends_on) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {s.id, s.teacher, s.student, s.group, s.day, s.start, s.duration, s.startsOn, s.endsOn});
  }
  void addTeacher(const QString& id) {
    c().execute("INSERT INTO teachers (id, name) VALUES (?, 'Other teacher')", {id});
  }

  static QStringList idsOf(const std::vector<SessionConflict>& conflicts) {
    QStringList ids;
    for (const SessionConflict& c : conflicts) ids << c.conflictingId;
    return ids;
  }

  // As a member it is set before SetUp runs, so the times stored there are already Cairo times.
  ScopedTimeZone zone{"Africa/Cairo"};
  QString teacherSetting;
  std::unique_ptr<ConflictDetector> detector;
};

}  // namespace quorvi::testing
