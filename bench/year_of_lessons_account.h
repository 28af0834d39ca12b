#pragma once

// A centre's year for the report benchmarks: 200 groups of 15 students, two
// lessons a week each over the last 365 days, every held lesson with each
// member's attendance (a status mix, a score and homework on every second
// one), optionally a monthly exam per group. The test run's year has 10
// groups: every read still spans the year, at a fraction of the fill.

#include "bench_repetitions.h"
#include "core/database/database_connection.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace quorvi::bench {

inline const int kYearGroups = sized(200, 10);
inline constexpr int kYearMembers = 15;

inline QString yearAccountId(const char* prefix, int n) { return QString::fromLatin1(prefix) + QString::number(n); }

/// Fills `c` around `now`; gives the number of attendance rows written.
inline int fillYearOfLessons(DatabaseConnection& c, const QDateTime& now, bool monthlyExams) {
  const QDate today = now.date();
  const QDate firstDay = today.addDays(-364);
  const QDateTime started = firstDay.addDays(-400).startOfDay();
  static const char* const kStatuses[] = {"attended", "attended", "late", "absent", "attended", "excused"};
  int student = 0;
  int logRows = 0;
  for (int g = 0; g < kYearGroups; ++g) {
    const QString group = yearAccountId("g", g);
    c.execute("INSERT INTO student_groups (id, teacher_id, name, group_start_date, created_at, updated_at) "
              "VALUES (?, '1', ?, ?, ?, ?)",
              {group, QStringLiteral(u"مجموعة %1").arg(g + 1), started, started, started});
    QStringList members;
    for (int m = 0; m < kYearMembers; ++m, ++student) {
      const QString id = yearAccountId("s", student);
      members << id;
      c.execute("INSERT INTO students (id, teacher_id, name, group_id, created_at, updated_at) "
                "VALUES (?, '1', ?, ?, ?, ?)",
                {id, QStringLiteral(u"طالب %1").arg(student + 1), group, started, started});
      c.execute("INSERT INTO group_members (id, group_id, student_id, joined_at) VALUES (?, ?, ?, ?)",
                {yearAccountId("m", student), group, id, started});
    }
    const int days[2] = {g % 7, (g + 3) % 7};
    const QTime at(14 + g % 8, (g % 2) * 30);
    int examMonth = 0;
    for (QDate day = firstDay; day <= today; day = day.addDays(1)) {
      if (day.dayOfWeek() % 7 != days[0] && day.dayOfWeek() % 7 != days[1]) continue;
      const QDateTime when(day, at);
      const bool recorded = when < now;
      const QString lesson = group + u'-' + day.toString(Qt::ISODate);
      c.execute("INSERT INTO sessions (id, teacher_id, group_id, scheduled_at, status, duration_minutes, "
                "created_at, updated_at) VALUES (?, '1', ?, ?, ?, 60, ?, ?)",
                {lesson, group, when, recorded ? "attended" : "scheduled", started, started});
      if (!recorded) continue;
      for (int m = 0; m < members.size(); ++m) {
        const bool evaluated = (day.dayOfYear() + m) % 2 == 0;
        c.execute("INSERT INTO group_session_attendance (id, session_id, student_id, status, performance_score, "
                  "is_homework_done, created_at) VALUES (?, ?, ?, ?, ?, ?, ?)",
                  {lesson + u':' + members[m], lesson, members[m], kStatuses[(day.dayOfYear() + m) % 6],
                   evaluated ? std::optional<qint64>(1 + (m + g) % 5) : std::nullopt,
                   evaluated ? std::optional<bool>(m % 3 != 0) : std::nullopt, when});
        ++logRows;
      }
      const int month = day.year() * 12 + day.month();
      if (!monthlyExams || month == examMonth) continue;
      examMonth = month;
      const QString exam = QStringLiteral("e:") + lesson;
      c.execute("INSERT INTO exams (id, group_id, session_id, name, date, max_score) VALUES (?, ?, ?, ?, ?, 20)",
                {exam, group, lesson, QStringLiteral(u"اختبار الشهر"), when});
      for (int m = 0; m < members.size(); ++m)
        c.execute("INSERT INTO exam_scores (id, exam_id, student_id, score, is_absent) VALUES (?, ?, ?, ?, 0)",
                  {exam + u':' + members[m], exam, members[m], double(8 + (m * 7 + g) % 13)});
    }
  }
  return logRows;
}

}  // namespace quorvi::bench
