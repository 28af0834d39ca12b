/*
 * Turns a month's lessons into the figures and texts of the performance tab, with no state of its
 * own. The number methods return an empty optional when there is nothing to measure, and the text
 * methods show that as a dash, so "no data" never reads as zero.
 */
#include "features/private_students/presentation/widgets/performance/private_performance_figures.h"

#include "core/utils/arabic_numerals.h"

#include <algorithm>
#include <cmath>

namespace quorvi {

namespace {

QString performanceLocal(const QString& text, bool english) {
  return ArabicNumerals::localize(text, english ? u"en" : u"ar");
}

// A homework value of spaces alone counts as none.
bool performanceHasHomework(const Session& s) { return s.homework && !s.homework->trimmed().isEmpty(); }

}  // namespace

bool PrivatePerformanceFigures::counts(const Session& lesson) {
  // A scheduled lesson with a score or a homework value counts; so does a lesson of any other
  // status, even with neither.
  return !(lesson.status == SessionStatus::kScheduled && !lesson.performanceScore && !performanceHasHomework(lesson));
}

std::vector<Session> PrivatePerformanceFigures::counted(const std::vector<Session>& monthLessons) {
  std::vector<Session> out;
  for (const Session& s : monthLessons) {
    if (counts(s)) out.push_back(s);
  }
  // The stable sort keeps lessons at the same time in the order they came in.
  std::stable_sort(out.begin(), out.end(), [](const Session& a, const Session& b) { return a.scheduledAt > b.scheduledAt; });
  return out;
}

std::optional<double> PrivatePerformanceFigures::average(const std::vector<Session>& lessons) {
  qint64 sum = 0;
  int n = 0;
  for (const Session& s : lessons) {
    // Lessons without a score are left out of the divisor too: 4, 5 and none give 9 / 2 = 4.5.
    if (!s.performanceScore) continue;
    sum += *s.performanceScore;
    ++n;
  }
  if (n == 0) return std::nullopt;
  return double(sum) / double(n);
}

std::optional<int> PrivatePerformanceFigures::homeworkDonePercent(const std::vector<Session>& lessons) {
  int with = 0;
  int done = 0;
  for (const Session& s : lessons) {
    if (!performanceHasHomework(s)) continue;
    ++with;
    if (*s.homework == u"done") ++done;
  }
  if (with == 0) return std::nullopt;
  // One done of three gives 33; one of eight is 12.5 and gives 13.
  return int(std::round(double(done) * 100.0 / double(with)));
}

int PrivatePerformanceFigures::scoredCount(const std::vector<Session>& lessons) {
  return int(std::count_if(lessons.begin(), lessons.end(), [](const Session& s) { return s.performanceScore.has_value(); }));
}

QString PrivatePerformanceFigures::averageText(const std::optional<double>& average, bool english) {
  if (!average) return QStringLiteral("—");
  return performanceLocal(QString::number(*average, 'f', 1) + QStringLiteral("/5"), english);
}

QString PrivatePerformanceFigures::homeworkText(const std::optional<int>& percent, bool english) {
  if (!percent) return QStringLiteral("—");
  // The sign is added after localising, so it stays "%" in both languages.
  return performanceLocal(QString::number(*percent), english) + QStringLiteral("%");
}

std::optional<PrivatePerformanceFigures::Comparison> PrivatePerformanceFigures::compare(
    const std::optional<double>& current, const std::optional<double>& previous, bool english) {
  if (!current || !previous) return std::nullopt;
  // The trend follows the unrounded difference, so a gap under 0.05 is still up or down while the
  // text shows 0.0.
  const double diff = *current - *previous;
  Comparison c;
  QString sign;
  if (diff > 0) {
    c.trend = Trend::up;
    sign = QStringLiteral("+");
  } else if (diff < 0) {
    c.trend = Trend::down;
    sign = QString(QChar(0x2212));
  } else {
    sign = QString(QChar(0x00B1));
  }
  // The sign is already chosen, so the number is made absolute: 4.2 after 4.5 gives "−0.3".
  c.text = sign + performanceLocal(QString::number(std::abs(diff), 'f', 1), english) +
           (english ? QStringLiteral(" vs last month") : QStringLiteral(" عن الشهر السابق"));
  return c;
}

QDate PrivatePerformanceFigures::previousMonth(QDate month) {
  // Going to the first day before stepping back keeps the day out of it: 31 March gives 1
  // February.
  return QDate(month.year(), month.month(), 1).addMonths(-1);
}

}  // namespace quorvi
