#pragma once

// What the teacher of the main road does in the first weeks: one place for
// the names, times and amounts every step uses, so a step can find what an
// earlier step made.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QTimeZone>

namespace quorvi::e2e::plan {

/// The road's time zone (the driver sets TZ for the app's process).
inline constexpr char kTimeZone[] = "Africa/Cairo";
/// The road starts on Monday 7 December 2026 at 16:50, ten minutes before
/// the first group's Monday lesson.
inline QDateTime roadStart() { return QDateTime(QDate(2026, 12, 7), QTime(16, 50), QTimeZone(kTimeZone)); }

// The teacher (step 1).
inline QString teacherName(bool ar) { return ar ? QStringLiteral(u"منى عادل") : QStringLiteral("Mona Adel"); }
inline constexpr char kTeacherEmail[] = "mona.road@example.com";
inline constexpr char kTeacherPassword[] = "Road-secret-42";
inline constexpr char kTeacherPhone[] = "01001234567";
/// The phone the teacher changes after the backup (step 8); the restore
/// takes it back.
inline constexpr char kChangedTeacherPhone[] = "01009998877";

// Groups (step 2).
// A: monthly plan, 300 EGP a month, Monday and Thursday 17:00-18:30,
// started on 1 November 2026.
inline QString groupA(bool ar) { return ar ? QStringLiteral(u"رياضيات الصف الأول") : QStringLiteral("Grade 1 Maths"); }
inline constexpr qint64 kGroupAMonthly = 300;
inline QDate groupAStart() { return QDate(2026, 11, 1); }
inline QTime groupATime() { return QTime(17, 0); }
inline constexpr int kGroupADurationMinutes = 90;
// B: billed per lesson, 50 EGP a lesson, Monday 19:00-20:00.
inline QString groupB(bool ar) { return ar ? QStringLiteral(u"فيزياء الصف الثاني") : QStringLiteral("Grade 2 Physics"); }
inline constexpr qint64 kGroupBPerLesson = 50;
inline QTime groupBTime() { return QTime(19, 0); }
inline constexpr int kGroupBDurationMinutes = 60;

// Students (step 3). The first is added through the form into group A
// from the group's start; the next five through group A's bulk add from
// the first of this month (bulkJoinDate). A move to another group takes
// effect on the day it is made (the transfer dialog offers no later date)
// and a member who left that day is not on the day's roster, so the sixth
// student is the one moved to group B from group A's page: group A keeps
// five students (0-4) for today's lesson. The first is then edited (phone)
// from his student page. Only the first has a parent phone (the bulk page
// takes names and phones).
inline QString studentName(int i, bool ar) {
  static const char16_t* const arabic[] = {u"أحمد سامي", u"سارة محمود", u"يوسف علي",
                                           u"مريم حسن",  u"عمر خالد",   u"خالد منصور"};
  static const char* const english[] = {"Ahmed Sami",    "Sara Mahmoud", "Youssef Ali",
                                        "Mariam Hassan", "Omar Khaled",  "Khaled Mansour"};
  return ar ? QString::fromUtf16(arabic[i]) : QString::fromLatin1(english[i]);
}
/// Every student of step 3 (group A's five and the moved one).
inline constexpr int kStudentCount = 6;
/// Group A's roster after step 3: students 0 to kGroupAStudents - 1.
inline constexpr int kGroupAStudents = 5;
/// The students added through the bulk add page: 1 to kStudentCount - 1.
inline constexpr int kFirstBulkStudent = 1;
/// The bulk students join group A on 1 December (a whole month's due).
inline QDate bulkJoinDate() { return QDate(2026, 12, 1); }
inline QString studentPhone(int i) { return QStringLiteral("0101111000%1").arg(i + 1); }
inline QString parentPhone(int i) { return QStringLiteral("0122222000%1").arg(i + 1); }
/// The index of the student moved to group B.
inline constexpr int kMovedStudent = 5;
/// The first student's phone after the edit.
inline constexpr char kEditedPhone[] = "01011110099";

// The newcomer (month step 3): registered from group A's page through the
// student form on the day of the parent reports, from that day, so the
// weeks before have no lesson of hers.
inline QString newcomerName(bool ar) { return ar ? QStringLiteral(u"هالة فؤاد") : QStringLiteral("Hala Fouad"); }
inline constexpr char kNewcomerPhone[] = "01011110007";
inline constexpr char kNewcomerParentPhone[] = "01222220007";
/// Her December due: group A's month for the six of its nine December
/// lessons left from 14 December.
inline constexpr qint64 kNewcomerDecemberDue = kGroupAMonthly * 6 / 9;

// The private student (step 2): session-cycle plan of 4 lessons for 400 EGP,
// Wednesday 15:00-16:00.
inline QString privateStudent(bool ar) { return ar ? QStringLiteral(u"ليلى إبراهيم") : QStringLiteral("Laila Ibrahim"); }
inline constexpr char kPrivatePhone[] = "01033330001";
inline constexpr int kCycleLessons = 4;
inline constexpr qint64 kCyclePrice = 400;
inline QTime privateTime() { return QTime(15, 0); }

}  // namespace quorvi::e2e::plan
