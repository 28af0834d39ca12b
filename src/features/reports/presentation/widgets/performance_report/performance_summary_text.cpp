/*
 * Turns one performance dashboard into a list of ready sentences, in English or Arabic, adding
 * each one only when its own condition holds. The order of the blocks is the order of the
 * sentences: the average first, then the best group, the top student, attendance and the counts.
 * Nothing is kept between calls. The format object words numbers and period names, and the count
 * of evaluations feeds one of the sentences.
 */
#include "features/reports/presentation/widgets/performance_report/performance_summary_text.h"

#include "features/reports/presentation/widgets/performance_report/performance_format.h"

#include <cmath>

namespace quorvi {

using namespace Qt::StringLiterals;

// A plain sum of four counters: 3 ratings, 2 homework records, 4 recitations and 1 graded exam
// give 10.
int PerformanceSummaryText::evaluationsCount(const PeriodActivity& activity) {
  return activity.teacherRatingCount + activity.homeworkRecordedCount + activity.recitationCount +
         activity.gradedExamCount;
}

QStringList PerformanceSummaryText::build(const PerformanceDashboard& dashboard, const PerformanceFormat& f) {
  const bool en = f.isEnglish();
  const auto& o = dashboard.overview;
  const QString l = f.periodLabel(dashboard.period);
  const QString p = f.periodLabel(dashboard.previousPeriod());
  QStringList out;

  // The bare average is stated only when there is no trend to compare. With neither a trend nor an
  // average the summary has no opening sentence.
  if (!o.trend && o.averageScore) {
    out << (en ? u"During %1, average student performance was %2."_s : u"خلال %1 بلغ متوسط أداء الطلاب %2."_s)
                   .arg(l, f.score(o.averageScore));
  } else if (o.trend) {
    const double raw = o.trend->currentScore - o.trend->previousScore;
    // Rounding comes before the choice of wording, so a change too small to show reads as stable:
    // 72.4 against 72.1 gives 0, while 72.6 against 72.1 gives 1. A difference that is not finite
    // also counts as 0.
    const double d = std::isfinite(raw) ? double(std::llround(raw)) : 0.0;
    if (d >= 1) {
      out << (en ? u"During %1, average student performance increased by %2 compared with %3."_s
                 : u"خلال %1 ارتفع متوسط أداء الطلاب بمقدار %2 مقارنةً بـ %3."_s)
                     .arg(l, f.score(d), p);
    } else if (d < 0) {
      // The verb carries the direction, so the sign is turned: -4 is written as a decrease by 4.
      out << (en ? u"During %1, average student performance decreased by %2 compared with %3."_s
                 : u"خلال %1 انخفض متوسط أداء الطلاب بمقدار %2 مقارنةً بـ %3."_s)
                     .arg(l, f.score(-d), p);
    } else {
      out << (en ? u"During %1, average student performance stayed stable compared with %2."_s
                 : u"خلال %1 ظل متوسط أداء الطلاب مستقرًا مقارنةً بـ %2."_s)
                     .arg(l, p);
    }
  }
  if (dashboard.bestGroup) {
    out << (en ? dashboard.bestGroup->groupName + u" had the highest average performance."_s
               : u"حققت مجموعة "_s + dashboard.bestGroup->groupName + u" أعلى متوسط أداء."_s);
  }
  if (dashboard.studentOfThePeriod) {
    out << (en ? dashboard.studentOfThePeriod->studentName + u" was the top-performing student."_s
               : u"كان "_s + dashboard.studentOfThePeriod->studentName + u" الطالب الأعلى أداءً."_s);
  }
  // A rate is quoted only together with a lesson count above zero; lessons without a rate fall
  // through to the plain count below.
  if (o.attendanceRate && o.lessonCount > 0) {
    out << (en ? u"Attendance was %1 across %2 lessons."_s : u"بلغت نسبة الحضور %1 عبر %2 حصة."_s)
                   .arg(f.score(o.attendanceRate), f.count(o.lessonCount));
  } else if (o.lessonCount > 0) {
    out << (en ? u"Lessons past their time: %1."_s : u"عدد الحصص التي مضى موعدها: %1."_s).arg(f.count(o.lessonCount));
  }
  const bool hasStudents = !dashboard.students.empty();
  if (hasStudents) {
    out << (en ? u"Evaluations recorded: %1."_s : u"عدد التقييمات المسجلة: %1."_s)
                   .arg(f.count(evaluationsCount(dashboard.activity)));
  }
  if (hasStudents && !dashboard.activity.attendedNotEvaluatedStudents.empty()) {
    out << (en ? u"Students who attended without an evaluation: %1."_s : u"عدد الطلاب الذين حضروا دون تقييم: %1."_s)
                   .arg(f.count(int(dashboard.activity.attendedNotEvaluatedStudents.size())));
  }
  // With a trend a zero is worth stating; without one the sentence appears only for a count above
  // zero. The declined count follows the same rule.
  if (o.trend || o.improvedCount > 0) {
    out << (en ? u"Students who improved: %1."_s : u"عدد الطلاب الذين تحسّن أداؤهم: %1."_s).arg(f.count(o.improvedCount));
  }
  if (o.trend || o.declinedCount > 0) {
    out << (en ? u"Students whose performance declined: %1."_s : u"عدد الطلاب الذين تراجع أداؤهم: %1."_s)
                   .arg(f.count(o.declinedCount));
  }
  if (hasStudents) {
    out << (en ? u"Students who may need follow-up: %1."_s : u"عدد الطلاب الذين قد يحتاجون متابعة: %1."_s)
                   .arg(f.count(o.attentionCount));
  }
  return out;
}

}  // namespace quorvi
