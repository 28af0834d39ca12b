/*
 * Checks which students the service lists as the best of a period, and in which order, over
 * lessons stored in a test database. The service asks the period data source for the lessons of
 * the given ids, scores each student, drops those without enough data and keeps at most five.
 * rate() writes the lessons and topIds() reduces the result to ids in rank order.
 */
#include "features/performance/data/services/top_performers_service.h"

#include "features/daily_followup/data/follow_up_projection_reader_impl.h"
#include "features/performance/data/services/performance_period_data_source.h"

#include "../../core/database/daos/lesson_fixture.h"

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

// Now is 10 March 2024 at 12:00; every student has private lessons in March.
class TopPerformersServiceTest : public LessonFixture {
protected:
  void SetUp() override {
    // The base has to run first, since the inserts and the data source below use its database and
    // clock.
    LessonFixture::SetUp();
    c().execute("INSERT INTO students (id, teacher_id, name) VALUES ('s4', '1', 'Dina'), ('s5', '1', 'Emad'), "
                "('s6', '1', 'Farid'), ('s7', '1', 'Gamal'), ('s8', '1', 'Hala')");
    source = std::make_unique<PerformancePeriodDataSource>(*db, std::make_shared<FollowUpProjectionReaderImpl>(), clock.fn());
    service = std::make_unique<TopPerformersService>(*source);
  }

  // One attended lesson per rating, on consecutive days of March.
  void rate(const QString& student, const std::vector<qint64>& ratings) {
    int day = 1;
    for (const qint64 rating : ratings) {
      const QString id = student + u"-"_s + QString::number(day);
      addLesson({.id = id, .when = at(2024, 3, day, 10), .student = student, .status = u"attended"_s});
      // The rating is written by an update, so the lesson has to be in the table already. Its id
      // is made of student and day, so a second call for the same student would repeat ids.
      c().execute("UPDATE sessions SET performance_score = ? WHERE id = ?", {rating, id});
      ++day;
    }
  }

  QStringList topIds(const QStringList& ids) {
    QStringList out;
    for (const auto& e : service->compute(at(2024, 3, 1), ids, at(2024, 3, 31, 23, 59, 59))) out << e.studentId;
    return out;
  }

  // Declared before the service that is built over it, so it is destroyed after it.
  std::unique_ptr<PerformancePeriodDataSource> source;
  std::unique_ptr<TopPerformersService> service;
};

TEST_F(TopPerformersServiceTest, SevenStudentsWithEnoughDataGiveTheFiveBest) {
  rate(u"s1"_s, {5, 5, 5});     // 100
  rate(u"s2"_s, {1, 1, 1});     // lowest
  rate(u"s3"_s, {4, 4, 4});
  rate(u"s4"_s, {3, 3, 3});
  rate(u"s5"_s, {5, 5, 4, 4});  // between 5s and 4s
  rate(u"s6"_s, {2, 2, 2});     // sixth
  rate(u"s7"_s, {5, 5, 5, 5});  // 100 with more rated lessons than s1
  const QStringList all = {u"s1"_s, u"s2"_s, u"s3"_s, u"s4"_s, u"s5"_s, u"s6"_s, u"s7"_s};
  // s7 and s1 both reach 100, and four rated lessons against three put s7 first. The ratings of s5
  // average (100 + 100 + 82.5 + 82.5) / 4 = 91.25, which lies between s1 and s3 at 82.5.
  EXPECT_EQ(topIds(all), (QStringList{u"s7"_s, u"s1"_s, u"s5"_s, u"s3"_s, u"s4"_s}));
  const auto entries = service->compute(at(2024, 3, 1), all, at(2024, 3, 31, 23, 59, 59));
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_DOUBLE_EQ(*entries.front().result.overallScore, 100);
  EXPECT_EQ(entries.front().result.evaluatedSessionsCount, 4);
}

TEST_F(TopPerformersServiceTest, StudentsWithFewerThanThreeRatedLessonsAreNeverListed) {
  // Would come first by score, which shows that the minimum is applied before the ranking.
  rate(u"s1"_s, {5, 5});        // high but only two rated lessons
  rate(u"s2"_s, {2, 2, 2});
  rate(u"s3"_s, {3, 3, 3});
  addLesson({.id = u"unrated"_s, .when = at(2024, 3, 5, 10), .student = u"s4"_s, .status = u"attended"_s});
  // s5 has no lessons at all, and "ghost" is no student.
  EXPECT_EQ(topIds({u"s1"_s, u"s2"_s, u"s3"_s, u"s4"_s, u"s5"_s, u"ghost"_s}), (QStringList{u"s3"_s, u"s2"_s}));
}

TEST_F(TopPerformersServiceTest, TiesKeepTheOrderOfTheGivenIdsAndNoIdsGiveNothing) {
  rate(u"s1"_s, {4, 4, 4});
  rate(u"s2"_s, {4, 4, 4});
  // Both students are equal in every step of the comparison, so the order of the ids passed in
  // decides. Running it both ways rules out an order that comes from the database.
  EXPECT_EQ(topIds({u"s2"_s, u"s1"_s}), (QStringList{u"s2"_s, u"s1"_s}));
  EXPECT_EQ(topIds({u"s1"_s, u"s2"_s}), (QStringList{u"s1"_s, u"s2"_s}));
  EXPECT_TRUE(topIds({}).isEmpty());
}

}  // namespace
}  // namespace quorvi::testing
