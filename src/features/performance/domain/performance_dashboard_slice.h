#pragma once

#include "features/daily_followup/domain/student_session_follow_up_projection.h"
#include "features/performance/domain/performance_dashboard.h"
#include "features/performance/domain/performance_dashboard_input.h"
#include "features/performance/domain/performance_student_index.h"
#include "features/performance/domain/student_performance_calculator.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace quorvi {

/// The sums of the projections and lessons of a run of whole local days,
/// which dashboards of any period covering those days add up: a period's
/// dashboard is the same from one slice for the period as from its months'
/// slices taken in order, so a month that nothing changed in is summed once.
/// A slice holds what its lessons add per student and group, never its
/// projections or lessons.
class PerformanceDashboardSlice final {
public:
  /// A trend bucket inside the slice: its first and last days as Julian days.
  using DayRange = std::pair<qint64, qint64>;

  /// The days first..last; `buckets` are the trend buckets that split the
  /// slice, in order and without overlap (none when the slice lies inside
  /// one bucket, or in none). Students are held by their numbers in
  /// `students` (one of its own when none is given): slices that share one
  /// add up without comparing ids.
  PerformanceDashboardSlice(const QDate& first, const QDate& last, std::vector<DayRange> buckets = {},
                            std::shared_ptr<PerformanceStudentIndex> students = nullptr);

  /// One projection of the slice's days; each student's in the order of
  /// the student's list.
  void add(const QString& studentId, const StudentSessionFollowUpProjection& projection);
  /// One lesson of the slice's days, of any status.
  void addLesson(const PerformanceLessonFact& lesson);
  /// Once everything was added: sessions become counts, and the sets that
  /// counted them are let go.
  void finish();

  [[nodiscard]] const QDate& first() const { return first_; }
  [[nodiscard]] const QDate& last() const { return last_; }
  [[nodiscard]] const std::vector<DayRange>& buckets() const { return buckets_; }
  [[nodiscard]] const std::shared_ptr<PerformanceStudentIndex>& studentIndex() const { return index_; }

  // What the slice's projections add to one student's share of one group.
  struct Member {
    StudentPerformanceAccumulator sums;
    PeriodAttendance attendance;
    // Of the member's first projection in the group.
    QString firstStudentName;
    QString firstGroupName;
  };
  struct Group {
    // By the student's number; in that order once finished.
    std::vector<std::pair<int, Member>> members;
    PeriodAttendance attendance;
    // Held lessons and lessons with projections; counted by finish().
    QSet<QString> sessions;
    int lessonCount = 0;
    // Projections of the group were added.
    bool projected = false;
  };
  struct GroupShare {
    int count = 0;
    QString firstGroupName;
  };
  struct Student {
    StudentPerformanceAccumulator sums;
    PeriodAttendance attendance;
    std::map<QString, GroupShare> groups;
    QString firstName;
    // Per bucket of the slice; empty while none was reached.
    std::vector<StudentPerformanceAccumulator> buckets;
    bool evaluated = false;
    bool absent = false;
    bool attendedNotEvaluated = false;
  };
  struct LessonCounts {
    int total = 0;
    int happened = 0;
    int cancelled = 0;
    int postponed = 0;
    int unrecorded = 0;
    int upcoming = 0;
    int privateLessons = 0;
    int groupLessons = 0;
    // Of the held lessons with a positive duration; whole minutes, so the
    // sum is exact in any order.
    double durationSum = 0;
    int durationCount = 0;
  };

  // By the student's number; in that order once finished.
  std::vector<std::pair<int, Student>> students;
  QHash<QString, Group> groups;
  PeriodAttendance attendance;
  LessonCounts lessons;
  // Per bucket of the slice.
  std::vector<PeriodAttendance> bucketAttendance;
  std::vector<int> bucketLessons;
  int teacherRatingCount = 0;
  int homeworkRecordedCount = 0;
  int homeworkDoneCount = 0;
  int recitationCount = 0;
  int gradedExamCount = 0;

private:
  [[nodiscard]] int bucketOf(const QDate& date) const;

  QDate first_;
  QDate last_;
  std::vector<DayRange> buckets_;
  std::shared_ptr<PerformanceStudentIndex> index_;
  // Until finish(): where each student's and member's sums are.
  QHash<int, size_t> studentAt_;
  QHash<QString, QHash<int, size_t>> memberAt_;
  // Until finish(): the held lessons, and the sessions with a record.
  std::vector<std::pair<QString, std::optional<QString>>> held_;
  QSet<QString> recordedSessions_;
};

}  // namespace quorvi
