/*
 * Checks PerformanceDashboardMemo, which keeps computed dashboards by key and gives one back only
 * while its stamp still matches and the time lies between the moment it was asked for and its
 * validUntil. Both keep and find take the time from the caller, so the tests move the clock by
 * passing another value. Results are compared as shared pointers: a hit is the very object that
 * was kept, not an equal one.
 */
#include "features/reports/presentation/bloc/performance_dashboard_memo.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

using Stamp = PerformanceDashboardMemo::Stamp;

// The version lands in lessonStatistics.total, which gives two dashboards with the same end
// different contents.
PerformanceDashboardMemo::Dashboard dashboardUntil(std::optional<QDateTime> until, int version = 0) {
  PerformanceDashboard d{.period = PerformanceReportPeriod::month(QDateTime(QDate(2025, 3, 1), QTime(0, 0)))};
  d.validUntil = until;
  d.lessonStatistics.total = version;
  return std::make_shared<const PerformanceDashboard>(std::move(d));
}

TEST(PerformanceDashboardMemoTest, AKeptDashboardComesBackOnlyForItsKeyItsStampAndBeforeItsEnd) {
  const QDateTime noon(QDate(2025, 3, 7), QTime(12, 0));
  const QDateTime until(QDate(2025, 3, 7), QTime(18, 0));
  const Stamp stamp{.ownCommits = 4, .otherCommits = 2};
  PerformanceDashboardMemo memo;
  const auto kept = dashboardUntil(until);
  // Asked for at 11:59: noon lies inside the span, 11:58 in the last case lies before it, and
  // 18:00 itself is already too late.
  memo.keep(u"month"_s, stamp, noon.addSecs(-60), kept);
  struct Case {
    const char* what;
    QString key;
    std::optional<Stamp> stamp;
    QDateTime now;
    bool found;
  };
  const std::vector<Case> cases = {
      {"the same file, before its end", u"month"_s, stamp, noon, true},
      {"another period", u"year"_s, stamp, noon, false},
      {"a write of this connection since", u"month"_s, Stamp{5, 2}, noon, false},
      {"a commit of another connection since", u"month"_s, Stamp{4, 3}, noon, false},
      {"inside a transaction", u"month"_s, std::nullopt, noon, false},
      {"at its end", u"month"_s, stamp, until, false},
      {"the clock set back before it was asked for", u"month"_s, stamp, noon.addSecs(-120), false},
  };
  for (const auto& c : cases) EXPECT_EQ(memo.find(c.key, c.stamp, c.now) == kept, c.found) << c.what;

  // Kept without an end it is never given back; kept without a stamp it
  // replaces nothing and is not kept either.
  memo.keep(u"open"_s, stamp, noon, dashboardUntil(std::nullopt));
  EXPECT_EQ(memo.find(u"open"_s, stamp, noon), nullptr);
  memo.keep(u"month"_s, std::nullopt, noon, dashboardUntil(until, 2));
  // Neither version 2 nor the first dashboard comes back, although key, stamp and time are those
  // of the hit in the table above.
  EXPECT_EQ(memo.find(u"month"_s, stamp, noon), nullptr);
}

TEST(PerformanceDashboardMemoTest, ANewerComputationReplacesItsKeyAndTheOldestKeyGoesFirst) {
  const QDateTime noon(QDate(2025, 3, 7), QTime(12, 0));
  const QDateTime until = noon.addDays(1);
  const Stamp stamp{1, 1};
  PerformanceDashboardMemo memo;
  memo.keep(u"k0"_s, stamp, noon, dashboardUntil(until, 0));
  const auto newer = dashboardUntil(until, 1);
  memo.keep(u"k0"_s, stamp, noon, newer);
  EXPECT_EQ(memo.find(u"k0"_s, stamp, noon), newer);
  // With k0 these make kCapacity + 1 keys, one too many, so k0 alone has to go. All were kept at
  // the same noon, so age is the order of keeping, not the time passed in.
  for (size_t i = 1; i <= PerformanceDashboardMemo::kCapacity; ++i)
    memo.keep(u"k"_s + QString::number(i), stamp, noon, dashboardUntil(until));
  EXPECT_EQ(memo.find(u"k0"_s, stamp, noon), nullptr);
  for (size_t i = 1; i <= PerformanceDashboardMemo::kCapacity; ++i)
    EXPECT_NE(memo.find(u"k"_s + QString::number(i), stamp, noon), nullptr) << i;
}

}  // namespace
}  // namespace quorvi::testing
