/*
 * Checks how a group's roster for a period is loaded, cached and refreshed, and which students
 * count as already sent to. The scripted service answers on the spot, so loadSummary() has done
 * its work when it returns and the emitted states can be counted straight away. Holders made in
 * one test share a cache, which is how a later one can start with the figures of an earlier one.
 * The last test leaves the holder aside and runs the delivered rule on a real database.
 */
#include "features/parent_reports/presentation/bloc/parent_report_group_batch_cubit.h"

#include "features/parent_reports/data/batch/parent_report_group_period_summary_service_impl.h"
#include "features/parent_reports/data/parent_daily_report_local_data_source.h"
#include "features/parent_reports/presentation/bloc/parent_daily_report_cubit.h"

#include "../../core/database/daos/ledger_fixture.h"
#include "parent_report_delivery_fixtures.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace group_batch_test {

using namespace delivery_fixtures;

// Answers with the aggregates the test sets; can start another run while
// "reading", or fail.
class ScriptedSummaries final : public ParentReportGroupPeriodSummaryService {
public:
  std::map<QString, ParentReportPeriodAggregate> summarize(const QString&, const QDate&, const ParentReportPeriod& period,
                                                           const QStringList& ids) override {
    ++calls;
    // The hook is emptied before it runs because it calls loadSummary(), which comes back into
    // this method. If it stayed set, the calls would nest without end.
    if (duringRead) std::exchange(duringRead, {})();
    if (failure) throw std::runtime_error(failure->toStdString());
    std::map<QString, ParentReportPeriodAggregate> out;
    // Each id asked for gets an aggregate, with 0 lessons if the test set none. A student without
    // lessons is thus an answered student, not an absent one.
    for (const QString& id : ids) {
      ParentReportPeriodAggregate a;
      a.type = period.type;
      a.from = period.periodFrom;
      a.to = period.periodTo;
      a.sessionsCount = lessons.value(id, 0);
      out[id] = a;
    }
    return out;
  }
  QSet<QString> deliveredStudentIds(const QString&, const ParentReportPeriod&) override { return delivered; }

  QHash<QString, int> lessons;
  QSet<QString> delivered;
  std::optional<QString> failure;
  std::function<void()> duringRead;
  int calls = 0;
};

StudentGroup dawnGroup() {
  StudentGroup g;
  g.id = u"g1"_s;
  g.name = u"Dawn"_s;
  g.createdAt = at(2026, 1, 1);
  return g;
}

// Only the first student has a parent phone.
std::vector<Student> students() {
  Student a;
  a.id = u"s1"_s;
  a.name = u"Omar"_s;
  a.parentPhone = u"01012345678"_s;
  Student b;
  b.id = u"s2"_s;
  b.name = u"Laila"_s;
  return {a, b};
}

class ParentReportGroupBatchCubitTest : public ::testing::Test {
protected:
  // Each call gives a new holder over the same summaries and cache; holders must not outlive the
  // fixture. The report factory yields null, so these tests can only load summaries, not build
  // reports.
  std::unique_ptr<ParentReportGroupBatchCubit> make() {
    return std::make_unique<ParentReportGroupBatchCubit>(ParentReportGroupBatchCubit::Dependencies{
        .reportCubit = [] { return std::unique_ptr<ParentDailyReportCubit>(); }, .summaries = &summaries, .cache = &cache});
  }
  const QDateTime anchor = at(2026, 3, 4, 12);
  ScriptedSummaries summaries;
  ParentReportGroupSummaryCache cache;
};

TEST_F(ParentReportGroupBatchCubitTest, CacheKeyOfAWeek) {
  // 6 March 2024 is a Wednesday. Its week runs from Monday the 4th to the last millisecond of
  // Sunday the 10th, and the key spells out type, both bounds and group, so a change in any of
  // them is another entry.
  const ParentReportPeriod week = ParentReportPeriodResolver::resolve(ParentReportPeriodType::thisWeek, at(2024, 3, 6));
  EXPECT_EQ(ParentReportGroupSummaryCache::keyFor(u"g1"_s, week),
            u"thisWeek|2024-03-04T00:00:00.000|2024-03-10T23:59:59.999|g1"_s);
}

TEST_F(ParentReportGroupBatchCubitTest, SummaryStatesCountsAndDelivered) {
  summaries.lessons = {{u"s1"_s, 3}, {u"s2"_s, 0}};
  summaries.delivered = {u"s1"_s};
  auto cubit = make();
  std::vector<ParentReportGroupBatchState> seen;
  auto sub = cubit->listen([&](const ParentReportGroupBatchState& s) { seen.push_back(s); });
  cubit->loadSummary(anchor, dawnGroup(), ParentReportPeriodType::thisWeek, students());
  // Exactly two states: the roster without figures, then the roster with them.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].status, ParentReportGroupBatchStatus::summarizing);
  EXPECT_FALSE(seen[0].isRefreshing);
  EXPECT_FALSE(seen[0].items[0].aggregate);
  const ParentReportGroupBatchState& ready = seen[1];
  EXPECT_EQ(ready.status, ParentReportGroupBatchStatus::ready);
  // Both students are ready because both got an aggregate, even s2 with 0 lessons. That zero is
  // what makes s2 the one with missing data, and the one sent is s1.
  EXPECT_EQ(ready.readyCount(), 2);
  EXPECT_EQ(ready.sentCount(), 1);
  EXPECT_EQ(ready.missingDataCount(), 1);
  EXPECT_TRUE(ready.items[0].delivered);
  EXPECT_EQ(ready.items[0].parentPhone, u"01012345678"_s);

  // An empty group: ready with no items.
  auto empty = make();
  // No students still has to end in ready, or a view waiting for the figures would never leave its
  // loading state.
  empty->loadSummary(anchor, dawnGroup(), ParentReportPeriodType::thisMonth, {});
  EXPECT_EQ(empty->state().status, ParentReportGroupBatchStatus::ready);
  EXPECT_TRUE(empty->state().items.empty());
}

TEST_F(ParentReportGroupBatchCubitTest, CachedStartAndSuppressedRefresh) {
  summaries.lessons = {{u"s1"_s, 3}};
  // This holder is a temporary and is gone after the statement; what it leaves behind is the cache
  // entry.
  make()->loadSummary(anchor, dawnGroup(), ParentReportPeriodType::thisWeek, students());
  auto second = make();
  std::vector<ParentReportGroupBatchState> seen;
  auto sub = second->listen([&](const ParentReportGroupBatchState& s) { seen.push_back(s); });
  second->loadSummary(anchor, dawnGroup(), ParentReportPeriodType::thisWeek, students());
  // At once from the cache, refreshing; nothing changed, so only the
  // refresh ends.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].status, ParentReportGroupBatchStatus::ready);
  EXPECT_TRUE(seen[0].isRefreshing);
  EXPECT_EQ(seen[0].items[0].aggregate->sessionsCount, 3);
  EXPECT_FALSE(seen[1].isRefreshing);
  // The fresh read gave equal items, so the second state differs only in its refresh flag.
  EXPECT_EQ(seen[1].items, seen[0].items);

  // A changed figure replaces the roster.
  summaries.lessons = {{u"s1"_s, 4}};
  second->loadSummary(anchor, dawnGroup(), ParentReportPeriodType::thisWeek, students());
  // The cache said 3 and the new read says 4, so here the refresh does replace the items.
  EXPECT_EQ(second->state().items[0].aggregate->sessionsCount, 4);
  EXPECT_FALSE(second->state().isRefreshing);
}

TEST_F(ParentReportGroupBatchCubitTest, StaleRunsStaySilentAndFailuresKeepTheRoster) {
  auto cubit = make();
  std::vector<ParentReportGroupBatchState> seen;
  auto sub = cubit->listen([&](const ParentReportGroupBatchState& s) { seen.push_back(s); });
  // A month asked for while the week is still being read.
  summaries.duringRead = [&] { cubit->loadSummary(anchor, dawnGroup(), ParentReportPeriodType::thisMonth, students()); };
  // The week run starts first, and the month run begins and ends inside its read. When the week's
  // figures come back, a newer run has taken over and they must be dropped.
  cubit->loadSummary(anchor, dawnGroup(), ParentReportPeriodType::thisWeek, students());
  // States of the week may appear while it is summarizing, but a ready state may only be the
  // month's.
  for (const ParentReportGroupBatchState& s : seen) {
    if (s.status == ParentReportGroupBatchStatus::ready) { EXPECT_EQ(s.period->type, ParentReportPeriodType::thisMonth); }
  }
  EXPECT_EQ(cubit->state().period->type, ParentReportPeriodType::thisMonth);
  const QString weekKey = ParentReportGroupSummaryCache::keyFor(
      u"g1"_s, ParentReportPeriodResolver::resolve(ParentReportPeriodType::thisWeek, anchor));
  // The overtaken run must not write to the cache either.
  EXPECT_FALSE(cache.read(weekKey));

  summaries.failure = u"database is locked"_s;
  // The month is cached from the run above, so this failure meets a roster that already has
  // figures: the status stays ready and the exception text goes into refreshError.
  cubit->loadSummary(anchor, dawnGroup(), ParentReportPeriodType::thisMonth, students());
  EXPECT_EQ(cubit->state().status, ParentReportGroupBatchStatus::ready);
  EXPECT_EQ(cubit->state().refreshError, u"database is locked"_s);
  EXPECT_TRUE(cubit->state().items[0].aggregate);  // the cached figures stay
  summaries.failure.reset();
  // A later run that succeeds clears the error.
  cubit->loadSummary(anchor, dawnGroup(), ParentReportPeriodType::thisMonth, students());
  EXPECT_FALSE(cubit->state().refreshError);

  // A closed holder emits nothing more.
  cubit->close();
  seen.clear();
  // A new figure would be worth announcing, so silence here comes from the closed holder and not
  // from unchanged data.
  summaries.lessons = {{u"s1"_s, 9}};
  cubit->loadSummary(anchor, dawnGroup(), ParentReportPeriodType::thisMonth, students());
  EXPECT_TRUE(seen.empty());
}

// The delivered rule over the account database.
class ParentReportGroupDeliveredTest : public testing::LedgerFixture {};

TEST_F(ParentReportGroupDeliveredTest, OnlyAReportOfTheRostersPeriodCounts) {
  c().execute("INSERT INTO student_groups (id, teacher_id, name) VALUES ('gd', '1', 'Dawn')");
  ParentDailyReportLocalDataSource local(*db);
  const ParentReportPeriod week =
      ParentReportPeriodResolver::resolve(ParentReportPeriodType::thisWeek, at(2026, 3, 4, 12));
  // Takes the report by value, so the weekly template can be saved twice under different ids. The
  // report is stored before the attempt that names it.
  const auto save = [&](const QString& id, const QString& student, ParentDailyReport r,
                        ParentReportDeliveryStatus status) {
    r.id = id;
    r.logicalReportId = id + u"-l"_s;
    r.facts.student.id = student;
    r.facts.context.groupId = u"gd"_s;
    local.replaceMutable(r);
    local.recordDeliveryAttempt({id + u"-a"_s, id, ParentReportDeliveryChannel::whatsapp, std::nullopt,
                                 QDateTime(QDate(2026, 3, 5), QTime(9, 0), Qt::UTC), status, std::nullopt});
  };
  // s1: a weekly report of this week, sent. s2: only a daily report of a day
  // inside the week, sent. s3: a weekly report whose sending failed.
  ParentDailyReport weekly = weeklyReport();
  // Puts the fixture's aggregate on the bounds of this week, so that the report and the roster
  // speak of the same period.
  weekly.facts.periodAggregate->from = week.periodFrom;
  weekly.facts.periodAggregate->to = week.periodTo;
  weekly.reportDate = week.periodTo;
  save(u"r1"_s, u"s1"_s, weekly, ParentReportDeliveryStatus::appOpened);
  save(u"r2"_s, u"s2"_s, dailyReport(), ParentReportDeliveryStatus::shareInitiated);
  save(u"r3"_s, u"s3"_s, weekly, ParentReportDeliveryStatus::failed);
  ParentReportGroupPeriodSummaryServiceImpl service({.database = db.get(), .followUp = {}, .clock = {}});
  // s2 drops out because a daily report does not cover the week, s3 because its only attempt
  // failed. An attempt that got as far as appOpened counts as delivered.
  EXPECT_EQ(service.deliveredStudentIds(u"gd"_s, week), QSet<QString>{u"s1"_s});
  // The same days as a custom period are another roster.
  ParentReportPeriod custom = week;
  // Only the type changes, the bounds stay equal, so matching by dates alone would wrongly find s1
  // here.
  custom.type = ParentReportPeriodType::custom;
  EXPECT_TRUE(service.deliveredStudentIds(u"gd"_s, custom).isEmpty());
}

}  // namespace group_batch_test
}  // namespace quorvi
