/*
 * Turns stored level names, exam scores and dues into the Arabic value texts of the report. Level
 * names are first parsed into their enumeration and then labelled, so an unknown name reads like a
 * missing one. The fixed phrases and the exam separator written here are matched literally by
 * followUpFieldDisplayText to show them in English, so both places must change together.
 */
#include "features/daily_followup/domain/daily_follow_up_report_text_renderer.h"

#include "core/utils/currency_formatter.h"
#include "features/daily_followup/domain/follow_up_levels.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace quorvi {

QString DailyFollowUpReportTextRenderer::memorization(const std::optional<QString>& storedName) {
  return followUpReportLabel(memorizationLevelFromName(storedName));
}

QString DailyFollowUpReportTextRenderer::interaction(const std::optional<QString>& storedName) {
  return followUpReportLabel(interactionLevelFromName(storedName));
}

QString DailyFollowUpReportTextRenderer::homework(const std::optional<QString>& storedName) {
  return followUpReportLabel(homeworkStatusFromName(storedName));
}

QString DailyFollowUpReportTextRenderer::exams(const std::vector<ExamData>& exams,
                                               const std::vector<StudentExamResult>& results) {
  if (exams.empty()) return QStringLiteral("لا يوجد");
  // Points into results, which outlives the map. With two results for one exam, the later one
  // replaces the earlier.
  QHash<QString, const ExamScoreData*> byExam;
  for (const auto& r : results) byExam.insert(r.exam.id, &r.score);
  std::vector<const ExamData*> sorted;
  for (const auto& e : exams) sorted.push_back(&e);
  // Pointers are sorted so the exams are not copied; exams with equal names keep their incoming
  // order.
  std::ranges::stable_sort(sorted, [](const ExamData* a, const ExamData* b) { return a->name < b->name; });
  QStringList parts;
  for (const ExamData* e : sorted) {
    const ExamScoreData* score = byExam.value(e->id, nullptr);
    // A missing result, a marked absence and an empty score all give the same absent text; a
    // recorded 17.5 of 20 gives "name: 17.5/20".
    if (score && !score->isAbsent && score->score) {
      parts << e->name + QStringLiteral(": ") + number(*score->score) + u'/' + QString::number(e->maxScore);
    } else {
      parts << e->name + QStringLiteral(": لم يؤدِ الامتحان");
    }
  }
  return parts.join(QStringLiteral("، "));
}

QString DailyFollowUpReportTextRenderer::monthlyDues(double amount, const QString& currency) {
  // The negated test also sends NaN here, which `amount <= 0` would let through to the formatter.
  if (!(amount > 0)) return QStringLiteral("لا يوجد مستحقات");
  return CurrencyFormatter::format(amount, currency);
}

QString DailyFollowUpReportTextRenderer::number(double value) {
  // The bound lies below 2^53 (about 9.007e15), so the cast to qint64 is exact: 17.0 gives "17".
  // NaN and infinities fail isfinite and take the path below.
  if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 9.0e15) {
    return QString::number(static_cast<qint64>(value));
  }
  char buffer[64];
  // Without a precision, to_chars writes the shortest form that reads back the same and ignores
  // the locale, as in "17.5". That form of a double fits well within 64 characters.
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return QString::fromLatin1(buffer, end - buffer);
}

}  // namespace quorvi
