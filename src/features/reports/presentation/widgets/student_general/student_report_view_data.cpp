/*
 * Chooses, orders, labels and totals the rows of a student's report. The three session pickers
 * each filter their input into a new vector and pass it through newestFirst, while exams get a
 * sort of their own. Homework totals are counted over the result of homeworkSessions, so they
 * agree with that list. Callers' lists are read and left as they are, and the one thing kept
 * between calls is the default clock.
 */
#include "features/reports/presentation/widgets/student_general/student_report_view_data.h"

#include "core/theme/app_color_scheme.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/arabic_numerals.h"
#include "l10n/app_localizations.h"

#include <algorithm>

namespace quorvi {

namespace student_report_view_data_detail {

// Takes the rows by value: callers move their filtered vector in, so the sort needs no further
// copy of the list.
std::vector<SessionData> newestFirst(std::vector<SessionData> rows) {
  std::ranges::sort(rows, [](const SessionData& a, const SessionData& b) { return a.scheduledAt > b.scheduledAt; });
  return rows;
}

// Text made of spaces counts as none, just like an absent value.
bool hasText(const std::optional<QString>& text) { return text && !text->trimmed().isEmpty(); }

}  // namespace student_report_view_data_detail


const StudentReportViewData::Clock& StudentReportViewData::defaultClock() {
  using namespace student_report_view_data_detail;
  // Made on first use and kept until the program ends, so the returned reference can serve as a
  // default argument.
  static const Clock clock = [] { return QDateTime::currentDateTime(); };
  return clock;
}

std::vector<SessionData> StudentReportViewData::recordedSessions(const std::vector<SessionData>& sessions,
                                                                 const Clock& clock) {
  using namespace student_report_view_data_detail;
  // Read once, so all lessons are measured against the same moment. The clock must hold a
  // function, since calling an empty one throws.
  const QDateTime now = clock();
  std::vector<SessionData> out;
  for (const SessionData& s : sessions) {
    // A lesson starting exactly now is kept: at 10:00 the 10:00 lesson passes and the 10:01 lesson
    // does not.
    if (s.isDeleted || s.scheduledAt > now) continue;
    // "late" is a recorded attendance too: the attendance report counts it attended.
    if (s.status == u"attended" || s.status == u"late" || s.status == u"absent" || s.status == u"excused")
      out.push_back(s);
  }
  return newestFirst(std::move(out));
}

// There is no time test here, so a coming lesson that already has homework is included.
std::vector<SessionData> StudentReportViewData::homeworkSessions(const std::vector<SessionData>& sessions) {
  using namespace student_report_view_data_detail;
  std::vector<SessionData> out;
  for (const SessionData& s : sessions)
    if (!s.isDeleted && hasText(s.homework)) out.push_back(s);
  return newestFirst(std::move(out));
}

// A rating or a note is enough on its own. The rating is tested for presence, not for its value,
// so a score of 0 counts.
std::vector<SessionData> StudentReportViewData::evaluatedSessions(const std::vector<SessionData>& sessions) {
  using namespace student_report_view_data_detail;
  std::vector<SessionData> out;
  for (const SessionData& s : sessions)
    if (!s.isDeleted && (s.performanceScore.has_value() || hasText(s.notes))) out.push_back(s);
  return newestFirst(std::move(out));
}

std::vector<StudentExamResult> StudentReportViewData::sortedExams(const std::vector<StudentExamResult>& results) {
  using namespace student_report_view_data_detail;
  std::vector<StudentExamResult> out = results;
  // The stable sort keeps exams with the same date in the order they were passed in.
  std::ranges::stable_sort(out,
                           [](const StudentExamResult& a, const StudentExamResult& b) { return a.exam.date > b.exam.date; });
  return out;
}

QString StudentReportViewData::attendanceStatusLabel(const QString& status, const AppLocalizations& l10n) {
  using namespace student_report_view_data_detail;
  if (status == u"attended") return l10n.pick(u"تم الحضور", u"Attended");
  if (status == u"absent") return l10n.pick(u"غائب", u"Absent");
  if (status == u"excused") return l10n.pick(u"مُعتذر", u"Excused");
  if (status == u"late") return l10n.pick(u"متأخر", u"Late");
  // An unknown status is shown as it stands, untranslated, rather than as blank.
  return status;
}

QColor StudentReportViewData::attendanceStatusColor(const QString& status, const AppColorScheme& scheme) {
  using namespace student_report_view_data_detail;
  if (status == u"attended" || status == u"late") return kGreen;
  if (status == u"absent") return scheme.error;
  if (status == u"excused") return kAmber;
  // Any other status gets the muted text colour, or the plain one when the scheme leaves the muted
  // one unset.
  return scheme.onSurfaceVariant.isValid() ? scheme.onSurfaceVariant : scheme.onSurface;
}

QString StudentReportViewData::formatDate(QStringView languageCode, const QDateTime& date) {
  using namespace student_report_view_data_detail;
  // A prefix test, so a code with a region after "ar" is treated as Arabic too. It decides the
  // year's digits; day and month come from the formatter as they are.
  const bool arabic = languageCode.startsWith(u"ar");
  const QString year = QString::number(date.date().year());
  return AppDateFormatter::dayOfMonth(languageCode, date) + u' ' + AppDateFormatter::monthShort(languageCode, date) +
         u' ' + (arabic ? ArabicNumerals::toArabic(year) : year);
}

QString StudentReportViewData::sessionLabel(const SessionData& session, const QMap<QString, QString>& groupNames,
                                            const AppLocalizations& l10n) {
  using namespace student_report_view_data_detail;
  if (!session.groupId) return l10n.pick(u"حصة دراسية", u"Study session");
  // A group id that is not in the map falls through to the general group label, so the row still
  // has a title.
  const auto it = groupNames.constFind(*session.groupId);
  if (it != groupNames.constEnd()) return *it;
  return l10n.pick(u"حصة مجموعة", u"Group session");
}

StudentHomeworkStats StudentHomeworkStats::from(const std::vector<SessionData>& rows) {
  using namespace student_report_view_data_detail;
  StudentHomeworkStats stats;
  for (const SessionData& row : StudentReportViewData::homeworkSessions(rows)) {
    ++stats.total;
    // homeworkSessions lets through rows with a text, so the optional is known to be set. Other
    // texts add to the total alone: "done", "not_done" and "page 12" give total 3, done 1, notDone
    // 1.
    const QString text = row.homework->trimmed();
    if (text == u"done") ++stats.done;
    else if (text == u"not_done") ++stats.notDone;
  }
  return stats;
}

StudentExamsStats StudentExamsStats::from(const std::vector<StudentExamResult>& results) {
  using namespace student_report_view_data_detail;
  StudentExamsStats stats;
  // Counts each result, absent and ungraded ones included, so it can exceed the number behind the
  // average.
  stats.count = int(results.size());
  double sum = 0;
  double highest = 0;
  int graded = 0;
  for (const StudentExamResult& r : results) {
    // Absences and missing scores are left out rather than taken as 0, and a maximum of 0 or less
    // would spoil the division.
    if (r.score.isAbsent || !r.score.score || r.exam.maxScore <= 0) continue;
    // 18 of 20 and 30 of 60 give 90 and 50, so the average is 70 and the highest 90. Adding the
    // points up first would give 60.
    const double percent = *r.score.score / double(r.exam.maxScore) * 100.0;
    sum += percent;
    highest = std::max(highest, percent);
    ++graded;
  }
  // With nothing graded both values stay unset, which keeps "no result" apart from a real 0
  // percent.
  if (graded > 0) {
    stats.average = sum / graded;
    stats.highest = highest;
  }
  return stats;
}

}  // namespace quorvi
