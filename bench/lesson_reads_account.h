#pragma once

// The large account of the lesson-reads benchmark, shared by the benchmarks
// that measure over the same data: 200 groups of 15 students (3,000
// students), 150,000 lessons over four years (135,000 group lessons,
// 15,000 private ones), all past group lessons but one in fifty recorded
// with one attendance row per member (about 1.2 million rows). The test run
// builds 20 groups and 7,000 lessons over the same four years.
#include "bench_repetitions.h"
#include "core/database/app_database.h"
#include "core/database/daos/group_session_attendance_dao.h"
#include "core/database/daos/reports_dao.h"
#include "core/database/daos/session_dao.h"
#include "core/platform/app_directories.h"

#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>

namespace quorvi::bench {

inline const int kGroups = sized(200, 20);
constexpr int kStudentsPerGroup = 15;
inline const int kGroupLessons = sized(135'000, 6'000);
inline const int kPrivateLessons = sized(15'000, 1'000);
constexpr int kDays = 1461;
inline const QDate kFirstDay(2023, 1, 1);
inline const QDate kToday(2025, 6, 15);

inline QString groupId(int g) { return QStringLiteral("g%1").arg(g, 3, 10, QChar(u'0')); }
inline QString studentId(int s) { return QStringLiteral("st%1").arg(s, 4, 10, QChar(u'0')); }

/// The account, filled once for every benchmark of the run.
class LessonAccount {
public:
  /// What a benchmark adds to the data before the statistics are taken; set
  /// it before the first instance().
  static std::function<void(DatabaseConnection&)>& extraFill() {
    static std::function<void(DatabaseConnection&)> fill;
    return fill;
  }
  static LessonAccount& instance() {
    static LessonAccount account;
    return account;
  }
  DatabaseConnection& db() { return app_->connection(); }
  AppDatabase& app() { return *app_; }
  SessionDao& sessions() { return db().dao<SessionDao>(); }
  GroupSessionAttendanceDao& attendance() { return db().dao<GroupSessionAttendanceDao>(); }
  ReportsDao& reports() { return db().dao<ReportsDao>(); }
  [[nodiscard]] QDateTime now() const { return kToday.startOfDay().addSecs(20 * 3600); }

private:
  LessonAccount() {
    (void)db().query("SELECT 1");
    std::fprintf(stderr, "Filling the account...\n");
    db().transaction([&] { fill(); });
    if (extraFill()) db().transaction([&] { extraFill()(db()); });
    db().execute("ANALYZE");
    sessions().setClock([this] { return now(); });
    attendance().setClock([this] { return now(); });
    std::fprintf(stderr, "Filled: %lld lessons, %lld attendance rows\n",
                 static_cast<long long>(db().scalar("SELECT COUNT(*) FROM sessions")->toInt64()),
                 static_cast<long long>(db().scalar("SELECT COUNT(*) FROM group_session_attendance")->toInt64()));
  }

  void fill() {
    DatabaseConnection& c = db();
    for (int g = 0; g < kGroups; ++g) {
      // Staggered starts, so the operational filter has lessons to drop.
      c.execute("INSERT INTO student_groups (id, teacher_id, name, group_start_date, created_at) VALUES (?, '1', ?, ?, ?)",
                {groupId(g), QStringLiteral("مجموعة %1").arg(g), kFirstDay.addDays((g % 10) * 20).startOfDay(),
                 kFirstDay.addDays(-30).startOfDay()});
    }
    const int students = kGroups * kStudentsPerGroup;
    for (int s = 0; s < students; ++s) {
      c.execute("INSERT INTO students (id, teacher_id, name) VALUES (?, '1', ?)",
                {studentId(s), QStringLiteral("طالب %1").arg(s)});
      const std::optional<QDateTime> left =
          s % 50 == 0 ? std::optional(kFirstDay.addDays(400 + s % 300).startOfDay()) : std::nullopt;
      c.execute("INSERT INTO group_members (group_id, student_id, joined_at, left_at) VALUES (?, ?, ?, ?)",
                {groupId(s / kStudentsPerGroup), studentId(s), kFirstDay.addDays(-10).startOfDay(), left});
    }
    static const char* kStatuses[] = {"attended", "attended", "late", "attended", "absent", "excused"};
    const QDateTime now = this->now();
    const int perGroup = kGroupLessons / kGroups;
    for (int g = 0; g < kGroups; ++g) {
      for (int k = 0; k < perGroup; ++k) {
        // Each group's lessons spread evenly over the years, the groups
        // staggered, so that every day has about a hundred lessons (a few
        // in the test run).
        const QDate day = kFirstDay.addDays((qint64(k) * kDays + qint64(g) * kDays / kGroups) / perGroup);
        const QDateTime when = day.startOfDay().addSecs((8 + g % 12) * 3600);
        const QString id = QStringLiteral("gs%1-%2").arg(g).arg(k);
        const bool past = when < now;
        const bool recorded = past && k % 50 != 7;
        c.execute("INSERT INTO sessions (id, teacher_id, group_id, scheduled_at, duration_minutes, status, created_at, "
                  "updated_at) VALUES (?, '1', ?, ?, 90, ?, ?, ?)",
                  {id, groupId(g), when, recorded ? "attended" : "scheduled", when, when});
        if (!recorded) continue;
        for (int m = 0; m < kStudentsPerGroup; ++m) {
          const int s = g * kStudentsPerGroup + m;
          c.execute("INSERT INTO group_session_attendance (id, session_id, student_id, status, created_at) "
                    "VALUES (?, ?, ?, ?, ?)",
                    {id + u':' + QString::number(s), id, studentId(s), kStatuses[(k + m) % 6], when.addSecs(600)});
        }
      }
    }
    for (int p = 0; p < kPrivateLessons; ++p) {
      const QDate day = kFirstDay.addDays(qint64(p) * kDays / kPrivateLessons);
      const QDateTime when = day.startOfDay().addSecs((14 + p % 6) * 3600);
      const bool past = when < now;
      c.execute("INSERT INTO sessions (id, teacher_id, student_id, scheduled_at, status, created_at, updated_at) "
                "VALUES (?, '1', ?, ?, ?, ?, ?)",
                {QStringLiteral("ps%1").arg(p), studentId(p % students), when,
                 past && p % 40 != 3 ? kStatuses[p % 6] : "scheduled", when, when});
    }
  }

  QTemporaryDir dir_;
  ScopedDocumentsPath documents_{dir_.path()};
  std::unique_ptr<AppDatabase> app_ = AppDatabase::forUser(QStringLiteral("bench"));
};

}  // namespace quorvi::bench
