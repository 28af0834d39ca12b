/*
 * Converts period types to and from their stored names, turns a type and an anchor into a range of
 * whole days, and decides whether a lesson counts as held. Nothing here keeps state: the anchor
 * and the current time both come from the caller. Names are read back through the same function
 * that writes them, so the two directions share one spelling.
 */
#include "features/parent_reports/domain/parent_report_period.h"

#include "core/database/tables/scheduling_tables.h"
#include "core/utils/stored_enum_name.h"

#include <QTime>

#include <stdexcept>

namespace quorvi {

namespace {

QDateTime dayStart(const QDate& date) { return QDateTime(date, QTime(0, 0)); }

}  // namespace

QString parentReportPeriodTypeName(ParentReportPeriodType type) {
  switch (type) {
    case ParentReportPeriodType::today: return QStringLiteral("today");
    case ParentReportPeriodType::lastSession: return QStringLiteral("lastSession");
    case ParentReportPeriodType::thisWeek: return QStringLiteral("thisWeek");
    case ParentReportPeriodType::thisMonth: return QStringLiteral("thisMonth");
    case ParentReportPeriodType::last30Days: return QStringLiteral("last30Days");
    case ParentReportPeriodType::custom: return QStringLiteral("custom");
  }
  return QStringLiteral("today");
}

std::optional<ParentReportPeriodType> parentReportPeriodTypeFromName(const std::optional<QString>& name) {
  // A new enumerator has to be added to this list as well as to the switch above; without it the
  // type could be written but not read back.
  return valueFromStoredName(name,
                             {ParentReportPeriodType::today, ParentReportPeriodType::lastSession,
                              ParentReportPeriodType::thisWeek, ParentReportPeriodType::thisMonth,
                              ParentReportPeriodType::last30Days, ParentReportPeriodType::custom},
                             parentReportPeriodTypeName);
}

QDateTime ParentReportPeriodResolver::dayEnd(const QDate& date) { return QDateTime(date, QTime(23, 59, 59, 999)); }

ParentReportPeriod ParentReportPeriodResolver::resolve(ParentReportPeriodType type, const QDateTime& anchor,
                                                       int weekEndsOn) {
  // QDate arithmetic moves by calendar days, so daylight-saving changes never shift a bound.
  const QDate date = anchor.date();
  switch (type) {
    case ParentReportPeriodType::today:
    case ParentReportPeriodType::lastSession: return {type, dayStart(date), dayEnd(date)};
    case ParentReportPeriodType::thisWeek: {
      // Days until the week's closing day, 0 to 6. With weekEndsOn 7, a Wednesday (3) gives 11 % 7
      // = 4, the coming Sunday; with 5, a Saturday (6) gives 6, so the week starts on that same
      // Saturday.
      const int ahead = ((weekEndsOn + 7 - date.dayOfWeek()) % 7 + 7) % 7;
      const QDate end = date.addDays(ahead);
      return {type, dayStart(end.addDays(-6)), dayEnd(end)};
    }
    case ParentReportPeriodType::thisMonth: {
      const QDate first(date.year(), date.month(), 1);
      // Stepping back one day from the next month's first copes with any month length: February
      // 2024 goes to 1 March, then to 29 February.
      return {type, dayStart(first), dayEnd(first.addMonths(1).addDays(-1))};
    }
    // The anchor's own day is the 30th, hence 29 back: 30 March starts at 1 March.
    case ParentReportPeriodType::last30Days: return {type, dayStart(date.addDays(-29)), dayEnd(date)};
    case ParentReportPeriodType::custom: break;
  }
  throw std::invalid_argument("ParentReportPeriodType.custom requires customFrom and customTo");
}

bool SessionHappenedPredicate::hasHappened(const QDateTime& scheduledAt, const QString& status, const QDateTime& now) {
  // A lesson scheduled exactly at now counts, and so does one with any status other than these
  // two.
  return scheduledAt <= now && status != u"cancelled" && status != u"postponed";
}

bool SessionHappenedPredicate::hasHappened(const SessionData& lesson, const QDateTime& now) {
  return hasHappened(lesson.scheduledAt, lesson.status, now);
}

}  // namespace quorvi
