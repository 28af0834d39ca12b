#pragma once

// The house account the main road grows and the report benchmarks measure:
// monthly groups of 15 students with two weekly slots each, started a year
// ago; every past lesson recorded (a few of the last two days not yet), one
// attendance row per member; twelve monthly dues per student and their
// payments, every tenth student two months behind and every seventh paying
// half of this month.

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

/// Grows `c`, whose teacher row exists, by `groups` groups around `now`.
inline RoadGrowth growHouseAccount(DatabaseConnection& c, int groups, const QDateTime& now) {
  RoadGrowth grown;
  const QString teacher = c.scalar("SELECT id FROM teachers LIMIT 1")->toText();
  const QDate today = now.date();
  const QDate firstDay = today.addDays(-364);
  const QDateTime started = firstDay.startOfDay();
  static const char* const kStatuses[] = {"attended", "attended", "attended", "late", "absent", "attended", "excused"};
  for (int g = 0; g < groups; ++g) {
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
    for (int m = 0; m < kHouseStudentsPerGroup; ++m) {
      const int s = g * kHouseStudentsPerGroup + m;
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
        for (int m = 0; m < kHouseStudentsPerGroup; ++m) {
          c.execute("INSERT INTO group_session_attendance (id, session_id, student_id, status, created_at)"
                    " VALUES (?, ?, ?, ?, ?)",
                    {roadUuid(), lesson, members[m], kStatuses[(day.dayOfYear() + m) % 7], when.addSecs(600)});
          ++grown.attendance;
        }
      }
    }
    // Twelve monthly dues up to this month, and what was paid of them.
    for (int m = 0; m < kHouseStudentsPerGroup; ++m) {
      const int s = g * kHouseStudentsPerGroup + m;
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
  }
  return grown;
}

}  // namespace quorvi::bench
