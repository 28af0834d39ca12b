/*
 * Builds the count-dependent wording of the weekly views and the list of day names in Arabic or
 * English, chosen by the `english` flag. The functions keep no state, and the two that count slots
 * or weekly times share one helper for the Arabic plural.
 */
#include "features/schedule/presentation/models/weekly_schedule_texts.h"

namespace quorvi {

namespace {

// Judges the last two digits, so large counts follow the small ones: 103 gives 3 and takes the few
// form, while 111 gives 11 and does not. A count of 0 or 100 gives 0 and also falls outside.
bool weeklyTextsFewForm(int count) {
  const int lastTwo = count % 100;
  return lastTwo >= 3 && lastTwo <= 10;
}

}  // namespace

QString WeeklyScheduleTexts::slotCount(bool english, int count) {
  const QString n = QString::number(count);
  if (english) return count == 1 ? QStringLiteral("One slot") : n + QStringLiteral(" slots");
  if (count == 1) return QStringLiteral("موعد واحد");
  if (count == 2) return QStringLiteral("موعدين");
  return n + (weeklyTextsFewForm(count) ? QStringLiteral(" مواعيد") : QStringLiteral(" موعد"));
}

QString WeeklyScheduleTexts::timesPerWeek(bool english, int count) {
  const QString n = QString::number(count);
  if (english) return count == 1 ? QStringLiteral("once a week") : n + QStringLiteral(" times a week");
  if (count == 1) return QStringLiteral("مرة في الأسبوع");
  if (count == 2) return QStringLiteral("مرتين في الأسبوع");
  return n + (weeklyTextsFewForm(count) ? QStringLiteral(" مرات في الأسبوع") : QStringLiteral(" مرة في الأسبوع"));
}

QString WeeklyScheduleTexts::overviewTitle(bool english, int slots, int days) {
  if (english) {
    return QString::number(slots) + QStringLiteral(" recurring appointments across ") + QString::number(days) +
           QStringLiteral(" teaching days");
  }
  return QString::number(slots) + QStringLiteral(" موعد ثابت خلال ") + QString::number(days) +
         QStringLiteral(" أيام تدريس");
}

// Callers index this list with a slot's day number, so Sunday must stay at position 0 and Saturday
// at 6 in both languages.
QStringList WeeklyScheduleTexts::dayNames(bool english) {
  if (english) {
    return {QStringLiteral("Sunday"),   QStringLiteral("Monday"), QStringLiteral("Tuesday"),
            QStringLiteral("Wednesday"), QStringLiteral("Thursday"), QStringLiteral("Friday"),
            QStringLiteral("Saturday")};
  }
  return {QStringLiteral("الأحد"),    QStringLiteral("الاثنين"), QStringLiteral("الثلاثاء"), QStringLiteral("الأربعاء"),
          QStringLiteral("الخميس"), QStringLiteral("الجمعة"),  QStringLiteral("السبت")};
}

}  // namespace quorvi
