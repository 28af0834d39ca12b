#pragma once

// The house account the main road grows and the report benchmarks measure:
// monthly groups of 15 students with two weekly slots each, started a year
// ago; every past lesson recorded (a few of the last two days not yet), one
// attendance row per member; twelve monthly dues per student and their
// payments, every tenth student two months behind and every seventh paying
// half of this month. A group of another size and private students with a
// year of weekly lessons can be grown beside them.

#include "core/database/database_connection.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QUuid>

namespace quorvi::bench {

inline constexpr int kHouseStudentsPerGroup = 15;
inline constexpr qint64 kHouseMonthly = 300;
inline constexpr int kHouseDurationMinutes = 90;

inline QString roadUuid() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

inline QString roadStudentName(int s) {
  static const char16_t* const first[] = {u"أحمد", u"محمد", u"سارة", u"مريم", u"يوسف", u"ليلى", u"عمر",
                                          u"نور", u"خالد", u"هدى", u"كريم", u"سلمى", u"مصطفى", u"فاطمة"};
  static const char16_t* const last[] = {u"سامي", u"محمود", u"علي", u"حسن", u"خالد", u"إبراهيم",
                                         u"عادل", u"فتحي", u"شريف", u"نبيل", u"رضا"};
  return QString::fromUtf16(first[s % 14]) + u' ' + QString::fromUtf16(last[(s / 14) % 11]) + u' ' +
         QString::number(s + 1);
}

/// What one growth wrote.
struct RoadGrowth {
  qint64 groups = 0, students = 0, lessons = 0, attendance = 0, dues = 0, payments = 0;
};

/// One monthly group of `size` students, the students numbered from
/// `firstStudent` (their names, codes and phones follow the number): its two
/// weekly slots, a year of lessons up to `now` with their attendance, twelve
/// monthly dues per student and what was paid of them. `g` picks the slots,
/// the grade and the name. Returns the group's id.
inline QString growHouseGroup(DatabaseConnection& c, const QString& teacher, int g, int size, int firstStudent,
                              const QDateTime& now, RoadGrowth& grown) {
  const QDate today = now.date();
  const QDate firstDay = today.addDays(-364);
  const QDateTime started = firstDay.startOfDay();
  static const char* const kStatuses[] = {"attended", "attended", "attended", "late", "absent", "attended", "excused"};
  const QString group = roadUuid();
  c.execute("INSERT INTO student_groups (id, teacher_id, name, grade, group_type, payment_type, session_price,"
            " currency, group_start_date, created_at, updated_at) VALUES (?, ?, ?, ?, 'center', 'monthly', ?, 'EGP',"
            " ?, ?, ?)",
            {group, teacher, QStringLiteral(u"مجموعة %1").arg(g + 1, 3, 10, QChar(u'0')),
             QStringLiteral(u"الصف %1").arg(1 + g % 3), kHouseMonthly, started, started, started});
  ++grown.groups;
  // Two weekly slots (Sunday is 0), in the afternoon and evening.
  const int days[2] = {g % 7, (g + 3) % 7};
  const QTime at(14 + g % 8, (g % 2) * 30);
  QString schedules[2];
  for (int k = 0; k < 2; ++k) {
    schedules[k] = roadUuid();
    c.execute("INSERT INTO recurring_schedules (id, teacher_id, group_id, day_of_week, start_time, duration_minutes,"
              " session_price, currency, starts_on, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, 'EGP', ?, ?, ?)",
              {schedules[k], teacher, group, days[k], at.toString(QStringLiteral("HH:mm")), kHouseDurationMinutes,
               kHouseMonthly, started, started, started});
  }
  QStringList members;
  for (int m = 0; m < size; ++m) {
    const int s = firstStudent + m;
    const QString student = roadUuid();
    members << student;
    c.execute("INSERT INTO students (id, teacher_id, code, name, phone, parent_phone, grade, enrollment_type,"
              " group_id, session_price, currency, payment_type, start_date, created_at, updated_at)"
              " VALUES (?, ?, ?, ?, ?, ?, ?, 'group', ?, ?, 'EGP', 'monthly', ?, ?, ?)",
              {student, teacher, QStringLiteral("B%1").arg(s + 1, 5, 10, QChar(u'0')), roadStudentName(s),
               QStringLiteral("010%1").arg(20000000 + s, 8, 10, QChar(u'0')),
               QStringLiteral("012%1").arg(20000000 + s, 8, 10, QChar(u'0')), QStringLiteral(u"الصف %1").arg(1 + g % 3),
               group, kHouseMonthly, started, started, started});
    c.execute("INSERT INTO group_members (id, group_id, student_id, joined_at) VALUES (?, ?, ?, ?)",
              {roadUuid(), group, student, started});
    ++grown.students;
  }
  // The lessons of the year up to today, on the schedules' occurrences.
  for (QDate day = firstDay; day <= today; day = day.addDays(1)) {
    for (int k = 0; k < 2; ++k) {
      if (day.dayOfWeek() % 7 != days[k]) continue;
      const QDateTime when(day, at);
      const bool over = when.addSecs(kHouseDurationMinutes * 60) < now;
      const bool unrecorded = over && g % 40 == 0 && when.daysTo(now) < 2;
      const bool recorded = over && !unrecorded;
      const QString lesson = roadUuid();
      c.execute("INSERT INTO sessions (id, teacher_id, group_id, recurring_schedule_id, scheduled_at, duration_minutes,"
                " status, currency, is_recurring, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, 'EGP', 1, ?, ?)",
                {lesson, teacher, group, schedules[k], when, kHouseDurationMinutes,
                 recorded ? "attended" : "scheduled", started, recorded ? when.addSecs(600) : started});
      ++grown.lessons;
      if (!recorded) continue;
      for (int m = 0; m < size; ++m) {
        c.execute("INSERT INTO group_session_attendance (id, session_id, student_id, status, created_at)"
                  " VALUES (?, ?, ?, ?, ?)",
                  {roadUuid(), lesson, members[m], kStatuses[(day.dayOfYear() + m) % 7], when.addSecs(600)});
        ++grown.attendance;
      }
    }
  }
  // Twelve monthly dues up to this month, and what was paid of them.
  for (int m = 0; m < size; ++m) {
    const int s = firstStudent + m;
    for (int back = 11; back >= 0; --back) {
      const QDate month = QDate(today.year(), today.month(), 1).addMonths(-back);
      const QDateTime opened = month.startOfDay();
      const QString due = roadUuid();
      c.execute("INSERT INTO billing_obligations (id, student_id, group_id, category, billing_mode, source_type,"
                " description, original_amount, adjusted_amount, currency, target_month, target_year, due_date,"
                " created_at, updated_at) VALUES (?, ?, ?, 'tuition', 'monthly', 'monthly_period',"
                " 'finance.monthlyTuition', ?, ?, 'EGP', ?, ?, ?, ?, ?)",
                {due, members[m], group, kHouseMonthly, kHouseMonthly, month.month(), month.year(), opened.addDays(4),
                 opened, opened});
      ++grown.dues;
      const bool behind = s % 10 == 0 && back < 2;
      if (behind) continue;
      const qint64 amount = s % 7 == 0 && back == 0 ? kHouseMonthly / 2 : kHouseMonthly;
      QDateTime paidAt = opened.addDays(1 + s % 20).addSecs(10 * 3600 + (s % 50) * 60);
      if (paidAt > now) paidAt = now.addSecs(-3600);
      const QString payment = roadUuid();
      c.execute("INSERT INTO payments (id, student_id, group_id, amount, currency, amount_in_base_currency,"
                " exchange_rate_used, finance_ledger_version, category, target_month, target_year, paid_at, method,"
                " created_at, updated_at) VALUES (?, ?, ?, ?, 'EGP', ?, 1.0, 1, 'subscription', ?, ?, ?, 'cash', ?, ?)",
                {payment, members[m], group, amount, amount, month.month(), month.year(), paidAt, paidAt, paidAt});
      c.execute("INSERT INTO payment_allocations (id, payment_id, obligation_id, amount, currency, created_at)"
                " VALUES (?, ?, ?, ?, 'EGP', ?)",
                {roadUuid(), payment, due, amount, paidAt});
      ++grown.payments;
    }
  }
  return group;
}

/// Grows `c`, whose teacher row exists, by `groups` groups of
/// kHouseStudentsPerGroup around `now`.
inline RoadGrowth growHouseAccount(DatabaseConnection& c, int groups, const QDateTime& now) {
  RoadGrowth grown;
  const QString teacher = c.scalar("SELECT id FROM teachers LIMIT 1")->toText();
  for (int g = 0; g < groups; ++g)
    (void)growHouseGroup(c, teacher, g, kHouseStudentsPerGroup, g * kHouseStudentsPerGroup, now, grown);
  return grown;
}

inline constexpr qint64 kHousePrivateLessonPrice = 200;

/// A private lesson's own due and, when `paid`, its payment in cash two hours
/// after the lesson, allocated to that due in full.
inline void growPrivateLessonDue(DatabaseConnection& c, const QString& student, const QString& lesson, qint64 price,
                                 const QDateTime& when, bool paid) {
  const QString due = roadUuid();
  c.execute("INSERT INTO billing_obligations (id, student_id, session_id, category, billing_mode, source_type,"
            " description, original_amount, adjusted_amount, currency, due_date, created_at, updated_at)"
            " VALUES (?, ?, ?, 'tuition', 'per_session', 'session', 'finance.privateLesson', ?, ?, 'EGP', ?, ?, ?)",
            {due, student, lesson, price, price, when, when, when});
  if (!paid) return;
  const QString payment = roadUuid();
  const QDateTime paidAt = when.addSecs(2 * 3600);
  c.execute("INSERT INTO payments (id, student_id, amount, currency, amount_in_base_currency,"
            " exchange_rate_used, finance_ledger_version, category, paid_at, method, created_at, updated_at)"
            " VALUES (?, ?, ?, 'EGP', ?, 1.0, 1, 'private_session', ?, 'cash', ?, ?)",
            {payment, student, price, price, paidAt, paidAt, paidAt});
  c.execute("INSERT INTO payment_allocations (id, payment_id, obligation_id, amount, currency, created_at)"
            " VALUES (?, ?, ?, ?, 'EGP', ?)",
            {roadUuid(), payment, due, price, paidAt});
}

/// A private student numbered `p` (code "HP0001"...): a weekly one-hour
/// lesson from a year back to four weeks ahead, each with its own due, nine
/// in ten of the past ones paid. Returns the student's id.
inline QString growHousePrivateStudent(DatabaseConnection& c, int p, const QDateTime& now, RoadGrowth& grown) {
  static const char16_t* const first[] = {u"يحيى", u"ياسمين", u"يمنى", u"ياسر", u"يارا"};
  const QString teacher = c.scalar("SELECT id FROM teachers LIMIT 1")->toText();
  const QDateTime started = now.date().addDays(-364).startOfDay();
  const QString student = roadUuid();
  const QString name = QString::fromUtf16(first[p % 5]) + u' ' + roadStudentName(p).section(u' ', 1, 1) + u' ' +
                       QString::number(p + 1);
  c.execute("INSERT INTO students (id, teacher_id, code, name, phone, parent_phone, grade, enrollment_type,"
            " session_price, currency, payment_type, start_date, created_at, updated_at)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, 'individual', ?, 'EGP', 'per_session', ?, ?, ?)",
            {student, teacher, QStringLiteral("HP%1").arg(p + 1, 4, 10, QChar(u'0')), name,
             QStringLiteral("011%1").arg(30000000 + p, 8, 10, QChar(u'0')),
             QStringLiteral("015%1").arg(30000000 + p, 8, 10, QChar(u'0')), QStringLiteral(u"الصف %1").arg(1 + p % 3),
             kHousePrivateLessonPrice, started, started, started});
  ++grown.students;
  static const char* const kPrivateStatuses[] = {"attended", "attended", "late", "attended", "absent", "attended"};
  // Each on its own weekday and hour, so no two private lessons meet.
  const QDate firstLesson = started.date().addDays((p % 7 - started.date().dayOfWeek() % 7 + 7) % 7);
  const QTime at(9 + (p / 7) % 5, 0);
  int count = 0;
  for (QDateTime when(firstLesson, at); when < now.addDays(28); when = when.addDays(7), ++count) {
    const bool past = when.addSecs(3600) < now;
    const QString lesson = roadUuid();
    c.execute("INSERT INTO sessions (id, teacher_id, student_id, scheduled_at, duration_minutes, status,"
              " session_price, currency, billing_type, performance_score, created_at, updated_at)"
              " VALUES (?, ?, ?, ?, 60, ?, ?, 'EGP', 'per_session', ?, ?, ?)",
              {lesson, teacher, student, when, past ? kPrivateStatuses[count % 6] : "scheduled",
               kHousePrivateLessonPrice, past ? std::optional<int>(1 + (count + p) % 5) : std::nullopt, started,
               past ? when.addSecs(3600) : started});
    ++grown.lessons;
    const bool paid = past && count % 10 != 0;
    growPrivateLessonDue(c, student, lesson, kHousePrivateLessonPrice, when, paid);
    ++grown.dues;
    if (paid) ++grown.payments;
  }
  return student;
}

}  // namespace quorvi::bench
