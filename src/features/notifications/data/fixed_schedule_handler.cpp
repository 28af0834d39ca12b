/*
 * Turns stored settings into planned notices at fixed local times, and scan results into notices
 * shown at once. Registration passes a key, a default time and texts in the current language to
 * the daily or weekly planner, which reads the switches and the custom time, works out the next
 * occurrence and hands it to the helper. The two scans pull their data through optional source
 * functions and treat a missing function like a failed load. The payment scan records debt
 * episodes through the DAO first and then announces the new ones.
 */
#include "features/notifications/data/fixed_schedule_handler.h"

#include "core/database/daos/notification_dao.h"
#include "core/error/failures.h"
#include "features/notifications/data/notification_helper.h"
#include "features/notifications/data/timezone_service.h"
#include "features/notifications/domain/notification_setting_keys.h"
#include "features/notifications/domain/notification_target.h"

#include <QDebug>
#include <QHash>
#include <QStringList>

#include <algorithm>

namespace quorvi {

namespace {

namespace keys = NotificationSettingKeys;

// "abc" and "" are not integers; the default stays.
int fixedTimePart(const QString& text, int fallback) {
  bool ok = false;
  // The range is not checked here: "25" and "-1" are valid integers and pass through, and
  // fixedWallClock later folds them into a real time of day.
  const int value = text.trimmed().toInt(&ok);
  return ok ? value : fallback;
}

// Division that rounds down, where C++ rounds toward zero. For -30 / 1440 the plain quotient is 0,
// but the remainder is not zero and the signs differ, so the result is -1. The divisor must not be
// 0.
qint64 fixedFloorDiv(qint64 a, qint64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

// hour:minute of `date` as date arithmetic reads it: 25:00 is 01:00 the next day.
QDateTime fixedWallClock(const QDate& date, qint64 hour, qint64 minute, const QTimeZone& zone) {
  // Everything is folded into minutes first, so an hour or a minute beyond its range carries over.
  // 25:00 gives 1500, hence 1 day and 60 minutes left; -1:30 gives -30, hence -1 day and 1410
  // minutes, which is 23:30 the day before. Rounding down keeps the rest within 0-1439, as QTime
  // needs.
  const qint64 total = hour * 60 + minute;
  const qint64 days = fixedFloorDiv(total, 1440);
  const qint64 rest = total - days * 1440;
  return QDateTime(date.addDays(days), QTime(int(rest / 60), int(rest % 60)), zone);
}

// The key's row, and the global sound flags, while both switches are on.
struct FixedNoticeSwitches {
  // Empty when nothing is stored for the key; the planners then use their default time.
  std::optional<NotificationSetting> row;
  NotificationSoundFlags flags;
};

// A missing row counts as switched on, so a notice is held back just by a stored row that says
// disabled, either its own or the global one. The empty result tells the planner to plan nothing.
std::optional<FixedNoticeSwitches> fixedNoticeSwitches(NotificationDao& dao, const QString& key) {
  auto row = dao.getSetting(key);
  const auto global = dao.getSetting(keys::kGlobal);
  if ((global && !global->enabled) || (row && !row->enabled)) return std::nullopt;
  NotificationSoundFlags flags;
  // Sound and vibration come from the global row; the flags of the key's own row are not
  // consulted. Without a global row the struct's own defaults apply.
  if (global) flags = {global->soundEnabled, global->vibrationEnabled};
  return FixedNoticeSwitches{std::move(row), flags};
}

}  // namespace

// Both arguments are kept as references, so they must outlive the handler.
FixedScheduleHandler::FixedScheduleHandler(NotificationHelper& helper, const NotificationDataSources& sources)
    : helper_(helper), sources_(sources) {}

QDateTime FixedScheduleHandler::atDayOffset(const QDateTime& zoned, int days) {
  // The step is made on the calendar date and the time is rebuilt in the same zone. Adding 86400
  // seconds per day instead would move a 20:00 notice to 19:00 or 21:00 across a clock change.
  const QTime time = zoned.time();
  return QDateTime(zoned.date().addDays(days), QTime(time.hour(), time.minute()), zoned.timeZone());
}

int FixedScheduleHandler::defaultParentReportsReminderDay() const {
  if (!sources_.parentReportsWeekday) return 4;
  // The source may throw, return nothing or return a value such as 0 or 8; these cases fall
  // through to 4. The weekly planner relies on this result being within 1-7, because it is the
  // value that planner falls back to.
  try {
    const auto weekday = sources_.parentReportsWeekday();
    if (weekday && *weekday >= 1 && *weekday <= 7) return *weekday;
  } catch (const std::exception&) {
  }
  return 4;
}

void FixedScheduleHandler::registerFixedDailyNotifications() {
  // The language is read once per registration, so the texts are fixed at planning time and a
  // later change of language shows up with the next registration.
  const bool en = helper_.getL10n() == NotificationLanguage::english;
  const auto pick = [en](const char* english, const char* arabic) {
    return en ? QString::fromUtf8(english) : QString::fromUtf8(arabic);
  };
  scheduleFixedTime(keys::kLessonTodayFirst, QStringLiteral("Medium"), 7, pick("Today's Schedule", "جدول اليوم"),
                    pick("You have lessons today.", "لديك دروس اليوم."), NotificationTargetType::todaySchedule);
  scheduleFixedTime(keys::kLessonTomorrowPreview, QStringLiteral("Low"), 20, pick("Tomorrow Preview", "نظرة على الغد"),
                    pick("Check out tomorrow's lessons.", "تعرف على دروس الغد."), NotificationTargetType::schedule);
  scheduleFixedTime(keys::kFinanceDailySummary, QStringLiteral("Medium"), 22, pick("Daily Finance", "المالية اليومية"),
                    pick("Your daily financial summary is ready.", "ملخصك المالي اليومي جاهز."),
                    NotificationTargetType::finance);
  scheduleWeeklyTime(keys::kReportsWeeklySummary, 5, pick("Reports & Summaries", "التقارير والملخصات"),
                     pick("Weekly report of attendance and finance", "تقرير أسبوعي يشمل الحضور والمالية"),
                     NotificationTargetType::reports);
  // The weekday is asked for again at each registration, so a changed report day takes effect
  // then. A weekday stored in the reminder's own custom time still takes precedence over it.
  const int parentDay = defaultParentReportsReminderDay();
  scheduleWeeklyTime(keys::kReportsParentWeeklyReminder, parentDay,
                     pick("Parent reports 📋", "تقارير أولياء الأمور 📋"),
                     pick("Today's the weekly parent reports deadline — open to follow up on sending",
                          "النهارده معاد التقارير الأسبوعية — افتح لمتابعة الإرسال"),
                     NotificationTargetType::parentReportsPending);
}

void FixedScheduleHandler::scheduleFixedTime(const QString& key, const QString& importance, int defaultHour,
                                             const QString& title, const QString& body,
                                             NotificationTargetType target) {
  const auto on = fixedNoticeSwitches(helper_.dao(), key);
  if (!on) return;
  const auto& row = on->row;
  const bool sound = on->flags.sound;
  const bool vibration = on->flags.vibration;

  int hour = defaultHour;
  int minute = 0;
  // A daily custom time needs exactly two parts. "7:30" gives 07:30, "abc:15" keeps the default
  // hour but takes minute 15, and "7" or "7:30:00" leaves the default time untouched.
  if (row && row->customTime) {
    const QStringList parts = row->customTime->split(QLatin1Char(':'));
    if (parts.size() == 2) {
      hour = fixedTimePart(parts[0], defaultHour);
      minute = fixedTimePart(parts[1], 0);
    }
  }
  const QTimeZone zone = helper_.timezone().zone();
  // The current moment is converted to the zone of the timezone service, because its date decides
  // which day counts as today.
  const QDateTime now = helper_.timezone().toLocal(helper_.now());
  QDateTime t = fixedWallClock(now.date(), hour, minute, zone);
  // A time already past today moves to tomorrow. For 22:00, registering at 21:00 plans today and
  // registering at 22:30 plans tomorrow; a time equal to now stays today.
  if (t < now) t = atDayOffset(t, 1);
  // The id is derived from the key alone, so planning the same notice again uses the same id. The
  // 0 stands where lesson notices pass their source id, since a fixed notice belongs to no lesson.
  helper_.schedule(NotificationHelper::fixedId(key), key, NotificationCategory::kSummary, importance.toLower(), t,
                   title, body, NotificationTarget{target}.toPayload(), 0, sound, vibration);
}

void FixedScheduleHandler::scheduleWeeklyTime(const QString& key, int defaultWeekday, const QString& title,
                                              const QString& body, NotificationTargetType target) {
  const auto on = fixedNoticeSwitches(helper_.dao(), key);
  if (!on) return;
  const auto& row = on->row;
  const bool sound = on->flags.sound;
  const bool vibration = on->flags.vibration;

  int weekday = defaultWeekday;
  int hour = 20;
  int minute = 0;
  // A weekly custom time needs three parts: weekday, hour and minute, with 1 for Monday as Qt
  // counts. "4:18:30" means Thursday 18:30; with another number of parts the defaults stay.
  if (row && row->customTime) {
    const QStringList parts = row->customTime->split(QLatin1Char(':'));
    if (parts.size() == 3) {
      weekday = fixedTimePart(parts[0], defaultWeekday);
      hour = fixedTimePart(parts[1], 20);
      minute = fixedTimePart(parts[2], 0);
    }
  }
  // No day has a weekday outside 1-7: such a value is unreadable.
  if (weekday < 1 || weekday > 7) weekday = defaultWeekday;
  const QTimeZone zone = helper_.timezone().zone();
  const QDateTime now = helper_.timezone().toLocal(helper_.now());
  // Starts from today and walks forward to the wanted weekday in at most six steps. The loop ends
  // because the weekday was forced into 1-7 above, which also requires callers to pass a default
  // in that range.
  QDateTime t = fixedWallClock(now.date(), hour, minute, zone);
  while (t.date().dayOfWeek() != weekday) t = atDayOffset(t, 1);
  // This matters when today is the wanted weekday but the time has gone by. On a Thursday at
  // 21:00, a Thursday 20:00 notice moves seven days on, so it stays on its weekday.
  if (t < now) t = atDayOffset(t, 7);
  helper_.schedule(NotificationHelper::fixedId(key), key, NotificationCategory::kSummary, NotificationPriority::kMedium,
                   t, title, body, NotificationTarget{target}.toPayload(), 0, sound, vibration);
}

PeriodicScanners::PeriodicScanners(NotificationHelper& helper, const NotificationDataSources& sources)
    : helper_(helper), sources_(sources) {}

// Walks from the newest session back and stops at the first attended or excused one. Newest first,
// absent, cancelled, absent, excused, absent gives 2: the cancelled session neither counts nor
// ends the run, and the last absence lies behind the excused one. The list is taken by value
// because it gets sorted.
int PeriodicScanners::consecutiveAbsences(std::vector<Session> sessions, const QDateTime& now) {
  std::stable_sort(sessions.begin(), sessions.end(),
                   [](const Session& a, const Session& b) { return a.scheduledAt > b.scheduledAt; });
  int count = 0;
  for (const Session& s : sessions) {
    // A session later than now says nothing about attendance yet, whatever its status.
    if (s.scheduledAt > now) continue;
    if (s.status == SessionStatus::kScheduled || s.status == SessionStatus::kCancelled) continue;
    if (s.status == SessionStatus::kAbsent) {
      ++count;
    } else if (s.status == SessionStatus::kAttended || s.status == SessionStatus::kExcused) {
      break;
    }
  }
  return count;
}

void PeriodicScanners::scanStudentAbsences() {
  if (helper_.isSwitchedOff(keys::kGlobal) || helper_.isSwitchedOff(keys::kStudentLongAbsence)) return;
  Result<std::vector<Student>> students =
      sources_.allStudents
          ? sources_.allStudents()
          : Result<std::vector<Student>>(std::unexpected(DatabaseFailure(QStringLiteral("no students source"))));
  if (!students) {
    qInfo().noquote() << QStringLiteral("scanStudentAbsences failed to load students: ") +
                             toLogString(students.error());
    return;
  }
  const QDateTime now = helper_.now();
  for (const Student& student : *students) {
    if (student.status != QLatin1String("active")) continue;
    Result<std::vector<Session>> sessions =
        sources_.sessionsByStudent
            ? sources_.sessionsByStudent(student.id)
            : Result<std::vector<Session>>(std::unexpected(DatabaseFailure(QStringLiteral("no sessions source"))));
    if (!sessions) {
      qInfo().noquote() << QStringLiteral("scanStudentAbsences failed to load sessions for ") + student.id +
                               QStringLiteral(": ") + toLogString(sessions.error());
      // One student's failed load is logged and skipped; the scan goes on with the others.
      continue;
    }
    const int count = consecutiveAbsences(std::move(*sessions), now);
    // The notice starts at three absences in a row and also covers longer runs, with the actual
    // count in its text.
    if (count < 3) continue;
    const bool en = helper_.getL10n() == NotificationLanguage::english;
    const QString title = en ? QStringLiteral("Repeated absence") : QStringLiteral("غياب متكرر");
    const QString body = en ? QStringLiteral("Student %1 has been absent %2 consecutive times").arg(student.name).arg(count)
                            : QStringLiteral("الطالب %1 غاب %2 مرات متتالية").arg(student.name).arg(count);
    // The student id is part of the key and of the hash, so notices for different students stay
    // apart.
    helper_.showInstant(keys::kStudentLongAbsence + QLatin1Char('.') + student.id, NotificationPriority::kMedium,
                        notificationTextHash(student.id), title, body,
                        NotificationTarget{NotificationTargetType::student, student.id}.toPayload());
  }
}

void PeriodicScanners::scanFinancials() {
  if (helper_.isSwitchedOff(keys::kGlobal) || helper_.isSwitchedOff(keys::kFinanceMissedPayment)) return;
  const QDateTime now = helper_.now();
  // The names also act as a filter. If the student list is missing or fails to load, the map stays
  // empty and the balances are skipped below before their episodes are recorded, so a later scan
  // can still announce them.
  QHash<QString, QString> names;
  if (sources_.allStudents) {
    if (auto students = sources_.allStudents()) {
      for (const Student& s : *students) names.insert(s.id, s.name);
    }
  }
  Result<std::vector<OverdueStudentBalance>> overdue =
      sources_.overdueStudents
          ? sources_.overdueStudents(now)
          : Result<std::vector<OverdueStudentBalance>>(
                std::unexpected(DatabaseFailure(QStringLiteral("no finance source"))));
  if (!overdue) {
    qInfo().noquote() << QStringLiteral("scanFinancials failed to load overdue students: ") +
                             toLogString(overdue.error());
    return;
  }
  // One row per student, currency and open episode (its oldest due date):
  // a notice is due only for an episode without a row. Two currencies
  // whose debts begin on one day are two episodes.
  QHash<QString, std::vector<MissedPaymentsCompanion>> freshByStudent;
  for (const auto& balance : *overdue) {
    // The inner loop gathers the student's balances in one go, so further rows of the same student
    // are skipped here.
    if (!names.contains(balance.studentId) || freshByStudent.contains(balance.studentId)) continue;
    std::vector<MissedPaymentsCompanion> open;
    for (const auto& b : *overdue) {
      if (b.studentId != balance.studentId) continue;
      // The last argument is the number of whole days overdue: 36 hours are 129600 seconds, which
      // gives 1.
      auto entry = MissedPaymentsCompanion::insert(b.studentId, double(b.amount), b.oldestDueDate,
                                                   b.oldestDueDate.secsTo(now) / 86400);
      entry.notified = true;
      entry.currency = std::optional<QString>(b.currency);
      open.push_back(entry);
    }
    // The DAO gets the student's open episodes together and returns the ones to announce. They are
    // recorded as notified before the loop below shows anything.
    freshByStudent.insert(balance.studentId, helper_.dao().recordMissedPaymentEpisodes(balance.studentId, open));
  }
  for (const auto& balance : *overdue) {
    const auto fresh = freshByStudent.constFind(balance.studentId);
    if (fresh == freshByStudent.constEnd()) continue;
    // Due date and currency must both match. If a student owes in two currencies since the same
    // day and one debt is already recorded, the date alone would announce both.
    const bool isNew = std::any_of(fresh->begin(), fresh->end(), [&](const MissedPaymentsCompanion& entry) {
      return entry.dueDate.value() == balance.oldestDueDate && entry.currency.value() == balance.currency;
    });
    if (!isNew) continue;
    const QString name = names.value(balance.studentId);
    const bool en = helper_.getL10n() == NotificationLanguage::english;
    const QString amount = QString::number(balance.amount) + QLatin1Char(' ') + balance.currency;
    const QString title = en ? QStringLiteral("Pending payment") : QStringLiteral("مبلغ مستحق");
    const QString body = en ? QStringLiteral("There is a pending amount of ") + amount + QStringLiteral(" for student ") + name
                            : QStringLiteral("هناك مبلغ مستحق بقيمة ") + amount + QStringLiteral(" للطالب ") + name;
    // The currency is part of the key and of the hash, so a student who owes in two currencies
    // gets two separate notices.
    helper_.showInstant(keys::kFinanceMissedPayment + QLatin1Char('.') + balance.studentId + QLatin1Char('.') +
                            balance.currency,
                        NotificationPriority::kHigh,
                        notificationTextHash(balance.studentId + QLatin1Char('|') + balance.currency), title, body,
                        NotificationTarget{NotificationTargetType::financeOverdue}.toPayload());
  }
}

}  // namespace quorvi
