/*
 * Scores one lesson or a whole run of lessons on a 0-100 scale. Recorded values are first
 * normalised to components; combineWeighted then averages those that exist and reports how much of
 * the total weight they cover. A lesson is scored directly from its components, while a run goes
 * through StudentPerformanceAccumulator, which keeps a running mean per component and weighs these
 * means only in result(). Both paths share the component helpers, so a recorded value counts the
 * same in each.
 */
#include "features/performance/domain/student_performance_calculator.h"

#include "features/daily_followup/domain/session_follow_up_precedence.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <span>

namespace quorvi {

namespace {

// These four weights sum to 1. Exams have no share: dailyScore reports the exam mean beside the
// lesson's score, not in it.
constexpr double kDailyRatingWeight = 0.40;
constexpr double kDailyAttendanceWeight = 0.25;
constexpr double kDailyHomeworkWeight = 0.20;
constexpr double kDailyRecitationWeight = 0.15;

constexpr double kOverallExamWeight = 0.35;
constexpr double kOverallRatingWeight = 0.25;
constexpr double kOverallAttendanceWeight = 0.20;
constexpr double kOverallHomeworkWeight = 0.10;
constexpr double kOverallRecitationWeight = 0.10;

std::optional<double> ratingComponent(const StudentSessionFollowUpProjection& p) {
  if (!p.performanceScore) return std::nullopt;
  return PerformanceScoreNormalizer::teacherRating(*p.performanceScore);
}

// Done is 100 and not done 0; an unknown state is absent, so it leaves the average instead of
// lowering it.
std::optional<double> homeworkComponent(const StudentSessionFollowUpProjection& p) {
  const auto done = SessionFollowUpPrecedence::homeworkDone(p);
  if (!done) return std::nullopt;
  return *done ? 100.0 : 0.0;
}

std::optional<double> recitationComponent(const StudentSessionFollowUpProjection& p) {
  return PerformanceScoreNormalizer::recitation(p.recitationScore, p.recitationMaxScore);
}

// Results of absent students and unmarked ones are left out altogether; a recorded 0 is graded and
// does count.
bool isGraded(const StudentExamResult& result) { return !result.score.isAbsent && result.score.score.has_value(); }

std::optional<double> examComponent(const StudentExamResult& result) {
  return PerformanceScoreNormalizer::exam(result.score.score, result.exam.maxScore);
}


// Dividing by the present weight spreads the missing weight in proportion. With an overall exam
// mean of 80 and a rating mean of 65 alone, the sum is 28 + 16.25 = 44.25 and the weight 0.35 +
// 0.25 = 0.60, giving a score of 73.75 and a completeness of 0.60.
WeightedAverageRedistributor::Combined combineWeighted(std::span<const WeightedComponent> components) {
  double totalWeight = 0;
  double presentWeight = 0;
  double weightedSum = 0;
  for (const auto& c : components) {
    totalWeight += c.weight;
    if (c.value) {
      presentWeight += c.weight;
      weightedSum += *c.value * c.weight;
    }
  }
  // Keeps both divisions from a zero divisor. No present component gives no score, which is not
  // the same as a score of 0.
  if (totalWeight > 0 && presentWeight > 0) return {presentWeight / totalWeight, weightedSum / presentWeight};
  return {0.0, std::nullopt};
}

}  // namespace

std::optional<double> PerformanceScoreNormalizer::attendance(SessionFollowUpAttendance attendance) {
  switch (attendance) {
    case SessionFollowUpAttendance::attended: return 100.0;
    case SessionFollowUpAttendance::late: return 70.0;
    case SessionFollowUpAttendance::absent: return 0.0;
    case SessionFollowUpAttendance::excused:
    case SessionFollowUpAttendance::notRecorded: return std::nullopt;
  }
  return std::nullopt;
}

double PerformanceScoreNormalizer::teacherRating(qint64 rating) {
  switch (std::clamp<qint64>(rating, 1, 5)) {
    case 1: return 35;
    case 2: return 50;
    case 3: return 65;
    case 4: return 82.5;
    default: return 100;
  }
}

std::optional<double> PerformanceScoreNormalizer::recitation(const std::optional<qint64>& score,
                                                             const std::optional<qint64>& max) {
  // The maximum is checked before it divides. 7 of 10 gives 70, and 12 of 10 is held at 100.
  if (!score || !max || *max < 1) return std::nullopt;
  return std::clamp(static_cast<double>(*score) / static_cast<double>(*max) * 100, 0.0, 100.0);
}

std::optional<double> PerformanceScoreNormalizer::exam(const std::optional<double>& score, qint64 max) {
  if (!score || max < 1) return std::nullopt;
  return std::clamp(*score / static_cast<double>(max) * 100, 0.0, 100.0);
}

WeightedAverageRedistributor::Combined WeightedAverageRedistributor::combine(
    const std::vector<WeightedComponent>& components) {
  return combineWeighted(components);
}

DailyPerformanceResult StudentPerformanceCalculator::dailyScore(const StudentSessionFollowUpProjection& projection) {
  DailyPerformanceResult r;
  r.attendanceScore = PerformanceScoreNormalizer::attendance(projection.attendance);
  r.performanceScore = ratingComponent(projection);
  r.homeworkScore = homeworkComponent(projection);
  r.recitationScore = recitationComponent(projection);

  PerformanceRunningMean exams;
  std::optional<qint64> singleMax;
  int graded = 0;
  for (const auto& result : projection.examResults) {
    if (!isGraded(result)) continue;
    ++graded;
    singleMax = result.exam.maxScore;
    exams.add(examComponent(result));
  }
  r.examScore = exams.mean();
  // The maximum is given only when a single graded exam makes up the mean, since two exams may
  // differ in theirs. The loop overwrites singleMax, so it is meaningful only while graded is 1.
  if (r.examScore && graded == 1) r.examMaxScore = singleMax;

  const std::array<WeightedComponent, 4> parts{{{kDailyRatingWeight, r.performanceScore},
                                                {kDailyAttendanceWeight, r.attendanceScore},
                                                {kDailyHomeworkWeight, r.homeworkScore},
                                                {kDailyRecitationWeight, r.recitationScore}}};
  const auto combined = combineWeighted(parts);
  r.score = combined.score;
  r.dataCompleteness = combined.dataCompleteness;
  r.hasAttendance = r.attendanceScore.has_value();
  r.hasPerformance = r.performanceScore.has_value();
  r.hasHomework = r.homeworkScore.has_value();
  r.hasRecitation = r.recitationScore.has_value();
  // Looks at the lesson's exams, not at their results, so it can be true while examScore is
  // absent.
  r.hasExam = !projection.exams.empty();
  return r;
}

namespace {

// The two overloads let the template below walk a list of values or of pointers alike. The
// pointers must not be null.
const StudentSessionFollowUpProjection& scoredProjection(const StudentSessionFollowUpProjection& p) { return p; }
const StudentSessionFollowUpProjection& scoredProjection(const StudentSessionFollowUpProjection* p) { return *p; }

template <class Projections>
StudentPerformanceResult overallScoreOver(const Projections& projections, const std::optional<PerformanceTrend>& trend) {
  StudentPerformanceAccumulator sums;
  for (const auto& item : projections) sums.add(scoredProjection(item));
  return sums.result(trend);
}

}  // namespace

void StudentPerformanceAccumulator::add(const StudentSessionFollowUpProjection& p) {
  ++count_;
  attendance_.add(PerformanceScoreNormalizer::attendance(p.attendance));
  if (const auto rating = ratingComponent(p)) {
    ratings_.add(*rating);
    ++rated_;
  }
  homework_.add(homeworkComponent(p));
  recitation_.add(recitationComponent(p));
  for (const auto& result : p.examResults) {
    if (!isGraded(result)) continue;
    // Counted even when a maximum below 1 leaves it without a value.
    ++examsCount_;
    exams_.add(examComponent(result));
  }
}

// Scaling by 2^64 turns the value into an integer, where adding does not round; bits below 2^-64
// are cut off by the cast. One call adds at most 100 x 2^64, which is under 2^71, so the 128-bit
// sum has room for 2^57 values, far more than count can hold.
void PerformanceExactMean::add(const std::optional<double>& value) {
  if (!value) return;
  // Clamped to 0-100 already; scaled by a power of two, exactly.
  sum += static_cast<Sum>(std::ldexp(std::clamp(*value, 0.0, 100.0), 64));
  ++count;
}

std::optional<double> PerformanceExactMean::mean() const {
  if (count == 0) return std::nullopt;
  // The sum is turned into a double, and so may be rounded, only here and not at each addition.
  return std::ldexp(static_cast<double>(sum), -64) / static_cast<double>(count);
}

namespace {

// Plain double sums may be merged this way only for components that are multiples of 0.5, whose
// sums carry no rounding; recitation and exam ratios go through PerformanceExactMean.
void appendExact(PerformanceRunningMean& to, const PerformanceRunningMean& later) {
  to.sum += later.sum;
  to.count += later.count;
}

}  // namespace

// A sum added to the class must be merged here too, or a period joined from parts would differ
// from one summed whole.
void StudentPerformanceAccumulator::append(const StudentPerformanceAccumulator& later) {
  count_ += later.count_;
  appendExact(attendance_, later.attendance_);
  appendExact(ratings_, later.ratings_);
  appendExact(homework_, later.homework_);
  recitation_.append(later.recitation_);
  exams_.append(later.exams_);
  rated_ += later.rated_;
  examsCount_ += later.examsCount_;
}

StudentPerformanceResult StudentPerformanceAccumulator::result(const std::optional<PerformanceTrend>& trend) const {
  StudentPerformanceResult r;
  r.attendanceScore = attendance_.mean();
  r.dailyPerformanceScore = ratings_.mean();
  r.examScore = exams_.mean();
  r.homeworkScore = homework_.mean();
  r.recitationScore = recitation_.mean();
  const std::array<WeightedComponent, 5> parts{{{kOverallExamWeight, r.examScore},
                                                {kOverallRatingWeight, r.dailyPerformanceScore},
                                                {kOverallAttendanceWeight, r.attendanceScore},
                                                {kOverallHomeworkWeight, r.homeworkScore},
                                                {kOverallRecitationWeight, r.recitationScore}}};
  const auto combined = combineWeighted(parts);
  r.overallScore = combined.score;
  r.dataCompleteness = combined.dataCompleteness;
  r.evaluatedSessionsCount = rated_;
  r.examsCount = examsCount_;
  // Only rated lessons count towards this, however many attendance, homework or exam values there
  // are.
  r.hasEnoughData = rated_ >= 3;
  r.trend = trend;
  return r;
}

StudentPerformanceResult StudentPerformanceCalculator::overallScore(
    const std::vector<StudentSessionFollowUpProjection>& projections, const std::optional<PerformanceTrend>& trend) {
  return overallScoreOver(projections, trend);
}

StudentPerformanceResult StudentPerformanceCalculator::overallScoreOf(
    const std::vector<const StudentSessionFollowUpProjection*>& projections) {
  return overallScoreOver(projections, std::nullopt);
}

}  // namespace quorvi
