#include "features/sessions/domain/unrecorded_session_policy.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

QDateTime unrecordedAt(int d, int h, int mi, int s = 0) {
  return QDateTime(QDate(2024, 3, d), QTime(h, mi, s), Qt::LocalTime);
}

TEST(UnrecordedSessionPolicyTest, BoundsOfTheRule) {
  struct Row {
    const char* name;
    std::optional<int> duration;
    QString status;
    QDateTime now;
    bool unrecorded;
  };
  // Every lesson starts on 10 March at 10:00.
  const std::vector<Row> rows = {
      {"one second before the grace ends", 60, SessionStatus::kScheduled, unrecordedAt(10, 11, 14, 59), false},
      {"the grace ends", 60, SessionStatus::kScheduled, unrecordedAt(10, 11, 15), true},
      {"during the window", 60, SessionStatus::kScheduled, unrecordedAt(12, 8, 0), true},
      {"the window's last instant", 60, SessionStatus::kScheduled, unrecordedAt(13, 11, 15), true},
      {"just after the window", 60, SessionStatus::kScheduled, unrecordedAt(13, 11, 15, 1), false},
      {"no duration counts as an hour", std::nullopt, SessionStatus::kScheduled, unrecordedAt(10, 11, 15), true},
      {"no duration, before the grace", std::nullopt, SessionStatus::kScheduled, unrecordedAt(10, 11, 14, 59), false},
      {"zero minutes counts as an hour", 0, SessionStatus::kScheduled, unrecordedAt(10, 11, 14, 59), false},
      {"a 30-minute lesson", 30, SessionStatus::kScheduled, unrecordedAt(10, 10, 45), true},
      {"before the lesson", 60, SessionStatus::kScheduled, unrecordedAt(10, 9, 0), false},
      {"attended", 60, SessionStatus::kAttended, unrecordedAt(10, 12, 0), false},
      {"postponed", 60, SessionStatus::kPostponed, unrecordedAt(10, 12, 0), false},
      {"cancelled", 60, SessionStatus::kCancelled, unrecordedAt(10, 12, 0), false},
      {"status differs only in case", 60, QStringLiteral("Scheduled"), unrecordedAt(10, 12, 0), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Session lesson;
    lesson.scheduledAt = unrecordedAt(10, 10, 0);
    lesson.durationMinutes = row.duration;
    lesson.status = row.status;
    EXPECT_EQ(UnrecordedSessionPolicy::shouldNotify(lesson, row.now), row.unrecorded);
  }
}

TEST(UnrecordedSessionPolicyTest, CandidateWindowReachesBackNinetySixHoursAndAQuarter) {
  EXPECT_EQ(UnrecordedSessionPolicy::candidateWindowStart(unrecordedAt(14, 12, 0)), unrecordedAt(10, 11, 45));
}

}  // namespace
}  // namespace quorvi
