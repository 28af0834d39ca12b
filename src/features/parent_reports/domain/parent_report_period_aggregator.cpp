/*
 * Folds a student's lesson projections into the counts, averages, exam entries and field summaries
 * of one period report. A single pass over the projections updates the counters and collects the
 * custom field answers; averages, sorting and field summaries follow, since they need the complete
 * data. The range is only copied into the result and filters nothing, so the caller must pass just
 * the lessons that belong to it. Homework and notes come from SessionFollowUpPrecedence, and the
 * same resolved values feed both the totals and the lesson entries.
 */
#include "features/parent_reports/domain/parent_report_period_aggregator.h"

#include "features/daily_followup/domain/session_follow_up_precedence.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace quorvi {

namespace {

// One trimmed, non-empty answer to a custom field, with the date of its lesson.
struct PeriodFieldValue {
  QDateTime at;
  QString value;
};

// Falls back to the raw value when no option matches, so an answer whose option is no longer
// configured still shows up in the report.
QString periodOptionLabel(const FollowUpFieldConfig& field, const QString& value) {
  for (const FollowUpFieldOption& option : field.options) {
    if (option.value == value) return option.label;
  }
  return value;
}

// Needs at least one value, because back() on an empty vector is undefined; aggregate skips fields
// without answers. The vector is taken by value so that it can be sorted here.
PeriodCustomFieldSummary summarizePeriodField(const FollowUpFieldConfig& field, std::vector<PeriodFieldValue> values) {
  // The last element is now the most recent answer. The stable sort keeps input order for equal
  // dates, so of two such answers the later one met wins, whereas the most recent note keeps the
  // first.
  std::ranges::stable_sort(values, {}, &PeriodFieldValue::at);
  PeriodCustomFieldSummary summary;
  summary.fieldId = field.id;
  summary.fieldLabel = field.name;
  summary.mostRecentDate = values.back().at;
  if (field.valueType == FollowUpFieldValueType::select) {
    summary.isSelect = true;
    for (const PeriodFieldValue& v : values) {
      const QString label = periodOptionLabel(field, v.value);
      // Counting goes by label, so two options sharing a label are counted together. Answers A, B,
      // A give A 2 and B 1, in order of first appearance.
      const auto it = std::ranges::find(summary.optionCounts, label, &std::pair<QString, int>::first);
      if (it == summary.optionCounts.end()) summary.optionCounts.emplace_back(label, 1);
      else ++it->second;
    }
    summary.mostRecentValue = periodOptionLabel(field, values.back().value);
  } else {
    summary.mostRecentValue = values.back().value;
  }
  return summary;
}

std::optional<int> narrowPeriodScore(const std::optional<qint64>& value) {
  return value ? std::optional<int>(static_cast<int>(*value)) : std::nullopt;
}

}  // namespace

std::vector<PeriodExamEntry> ParentReportPeriodAggregator::examEntriesFor(
    const StudentSessionFollowUpProjection& projection) {
  std::vector<PeriodExamEntry> entries;
  entries.reserve(projection.exams.size());
  for (const ExamData& exam : projection.exams) {
    const auto result = std::ranges::find_if(projection.examResults,
                                             [&](const StudentExamResult& r) { return r.score.examId == exam.id; });
    PeriodExamEntry entry;
    entry.sessionId = projection.sessionId;
    entry.sessionDate = projection.sessionDate;
    entry.examName = exam.name;
    entry.maxScore = static_cast<int>(exam.maxScore);
    // The end check must come first, since the other two dereference the result. A score stored on
    // a result marked absent is left out of the entry.
    if (result == projection.examResults.end() || result->score.isAbsent || !result->score.score) {
      entry.notTaken = true;
    } else {
      entry.score = result->score.score;
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

ParentReportPeriodAggregate ParentReportPeriodAggregator::aggregate(
    const std::vector<FollowUpFieldConfig>& customFields, const QDateTime& from,
    const std::vector<StudentSessionFollowUpProjection>& projections, const QDateTime& to,
    ParentReportPeriodType type) {
  ParentReportPeriodAggregate a;
  a.type = type;
  a.from = from;
  a.to = to;
  // Includes lessons without recorded attendance, so the four attendance counts can add up to less
  // than this.
  a.sessionsCount = static_cast<int>(projections.size());

  qint64 ratingSum = 0;
  int ratingCount = 0;
  double ratioSum = 0;
  int ratioCount = 0;
  // Runs parallel to customFields: index i holds the answers to field i.
  std::vector<std::vector<PeriodFieldValue>> fieldValues(customFields.size());

  for (const StudentSessionFollowUpProjection& p : projections) {
    switch (p.attendance) {
      case SessionFollowUpAttendance::attended: ++a.presentCount; break;
      case SessionFollowUpAttendance::absent: ++a.absentCount; break;
      case SessionFollowUpAttendance::excused: ++a.excusedCount; break;
      case SessionFollowUpAttendance::late: ++a.lateCount; break;
      case SessionFollowUpAttendance::notRecorded: break;
    }
    const std::optional<bool> homework = SessionFollowUpPrecedence::homeworkDone(p);
    // No value means homework was not evaluated, which leaves both counts alone; false raises only
    // the evaluated count.
    if (homework) {
      ++a.homeworkEvaluatedCount;
      if (*homework) ++a.homeworkDoneCount;
    }
    if (p.performanceScore) {
      ratingSum += *p.performanceScore;
      ++ratingCount;
    }
    // The maximum must be positive because it is the divisor. Each lesson weighs the same: 9 of 10
    // and 10 of 20 average to (0.9 + 0.5) / 2 = 0.7, not 19 / 30.
    if (p.recitationScore && p.recitationMaxScore && *p.recitationMaxScore > 0) {
      ratioSum += double(*p.recitationScore) / double(*p.recitationMaxScore);
      ++ratioCount;
    }
    // Exam entries keep the order in which the projections arrive; unlike the lesson entries they
    // are not sorted afterwards.
    for (PeriodExamEntry& exam : examEntriesFor(p)) a.examEntries.push_back(std::move(exam));

    const std::optional<QString> note = SessionFollowUpPrecedence::resolvedNote(p);
    if (note) {
      ++a.notesCount;
      // Strictly later only: of equal times the first one met stays.
      if (!a.mostRecentNoteDate || p.sessionDate > *a.mostRecentNoteDate) {
        a.mostRecentNote = note;
        a.mostRecentNoteDate = p.sessionDate;
      }
    }

    PeriodSessionEntry entry;
    entry.sessionId = p.sessionId;
    entry.sessionDate = p.sessionDate;
    entry.attendance = p.attendance;
    entry.homeworkDone = homework;
    entry.recitationScore = narrowPeriodScore(p.recitationScore);
    entry.recitationMaxScore = narrowPeriodScore(p.recitationMaxScore);
    entry.performanceScore = narrowPeriodScore(p.performanceScore);
    entry.note = note;
    a.sessionEntries.push_back(std::move(entry));

    for (std::size_t i = 0; i < customFields.size(); ++i) {
      const auto stored = p.customValues.find(customFields[i].id);
      if (stored == p.customValues.end() || !stored->second) continue;
      const QString value = stored->second->trimmed();
      // An answer of nothing but spaces counts as no answer.
      if (!value.isEmpty()) fieldValues[i].push_back({p.sessionDate, value});
    }
  }

  // Halves round away from zero (3.5 gives 4).
  if (ratingCount > 0) a.averagePerformanceScore = int(std::lround(double(ratingSum) / ratingCount));
  if (ratioCount > 0) a.recitationAverageRatio = ratioSum / ratioCount;
  std::ranges::stable_sort(a.sessionEntries, {}, &PeriodSessionEntry::sessionDate);
  for (std::size_t i = 0; i < customFields.size(); ++i) {
    // A field nobody answered gets no summary; the others keep the order of customFields.
    if (!fieldValues[i].empty()) a.customFieldSummaries.push_back(summarizePeriodField(customFields[i], std::move(fieldValues[i])));
  }
  return a;
}

}  // namespace quorvi
