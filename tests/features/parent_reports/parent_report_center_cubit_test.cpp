/*
 * Drives the report center cubit against in-memory repositories, a fixed clock and a constant id
 * source. Each test builds a cubit through make, calls its methods, and then checks both the state
 * it shows and what reached the fake configuration. The static date functions for the default
 * anchor and for stepping a period are checked directly. Order matters: a cubit stores a period
 * choice only after its settings have been loaded.
 */
#include "features/parent_reports/presentation/bloc/parent_report_center_cubit.h"

#include "features/parent_reports/domain/parent_report_configuration_repository.h"
#include "features/parent_reports/domain/parent_reports_overview_repository.h"
#include "parent_report_delivery_fixtures.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace center_cubit_test {

using namespace delivery_fixtures;

// Stands in for the database. Tests read and change its public fields directly, before or between
// calls, to set the starting settings, make loading fail or count the saves.
class CenterConfiguration final : public ParentReportConfigurationRepository {
public:
  Result<ParentReportSettings> loadSettings() override {
    if (failLoad) return std::unexpected(DatabaseFailure(u"no table"_s));
    return settings;
  }
  Result<Unit> saveSettings(const ParentReportSettings& s) override {
    settings = s;
    ++saves;
    return Unit{};
  }
  Result<std::vector<ParentReportPreset>> loadPresets() override {
    std::vector<ParentReportPreset> all = ParentReportPreset::builtIns();
    // Built-in presets come first, as the cubit's list is expected to start with them.
    all.insert(all.end(), custom.begin(), custom.end());
    return all;
  }
  Result<Unit> saveCustomPreset(const ParentReportPreset& preset) override {
    if (preset.isBuiltIn) return std::unexpected(ValidationFailure(u"Built-in preset"_s));
    // Appends without looking for the same id, so saving one id twice would list it twice.
    custom.push_back(preset);
    return Unit{};
  }
  Result<Unit> deleteCustomPreset(const QString& id) override {
    // Refuses one id and reports success for others without touching the custom list; the refusal
    // is the path tested here.
    if (id == u"built_in_daily"_s) return std::unexpected(ValidationFailure(u"Built-in preset cannot be deleted"_s));
    return Unit{};
  }
  ParentReportSettings settings;
  std::vector<ParentReportPreset> custom;
  bool failLoad = false;
  int saves = 0;
};

class CenterOverview final : public ParentReportsOverviewRepository {
public:
  std::vector<ParentDailyReport> loadRecent() override { return {dailyReport()}; }
};

class ParentReportCenterCubitTest : public ::testing::Test {
protected:
  std::unique_ptr<ParentReportCenterCubit> make(QDateTime now) {
    // The cubit gets plain pointers to the fixture's two repositories, so it must not outlive the
    // fixture; each test keeps it in a local. The clock copies its time and does not move on.
    return std::make_unique<ParentReportCenterCubit>(ParentReportCenterCubit::Dependencies{
        .configuration = &configuration, .overview = &overview, .clock = [now] { return now; },
        .newId = [] { return u"new-id"_s; }});
  }
  CenterConfiguration configuration;
  CenterOverview overview;
};

TEST_F(ParentReportCenterCubitTest, LoadsAndAnchorsTheWeekOnTheDayAfterTheReportDay) {
  // A stored period type other than the week shows that loading restores the last choice.
  configuration.settings.lastReportPeriodType = ParentReportPeriodType::thisMonth;
  // 6 March 2026 is a Friday: the day after the default Thursday.
  const QDateTime friday = at(2026, 3, 6, 10, 15);
  auto cubit = make(friday);
  cubit->ensureLoaded();
  EXPECT_EQ(cubit->state().status, ParentReportCenterStatus::ready);
  EXPECT_EQ(cubit->state().selectedPeriodType, ParentReportPeriodType::thisMonth);
  // On the day after the report day the anchor goes back seven days, from 6 March to 27 February
  // with the time kept, so the week just finished is offered instead of the one that has just
  // begun.
  EXPECT_EQ(cubit->state().periodAnchor, at(2026, 2, 27, 10, 15));
  EXPECT_EQ(cubit->state().recentReports.size(), 1u);
  EXPECT_EQ(ParentReportCenterCubit::defaultPeriodAnchor(4, at(2026, 3, 5, 9)), at(2026, 3, 5, 9));
  // Report day 7 is Sunday, so the day after wraps round to Monday: 9 March goes back to 2 March.
  // The line before shows the report day itself left alone.
  EXPECT_EQ(ParentReportCenterCubit::defaultPeriodAnchor(7, at(2026, 3, 9, 9)), at(2026, 3, 2, 9));  // a Monday

  // A failed first load is tried again by ensureLoaded.
  configuration.failLoad = true;
  auto failed = make(friday);
  failed->ensureLoaded();
  EXPECT_EQ(failed->state().status, ParentReportCenterStatus::error);
  configuration.failLoad = false;
  failed->ensureLoaded();
  EXPECT_EQ(failed->state().status, ParentReportCenterStatus::ready);
}

TEST_F(ParentReportCenterCubitTest, StepsOfTheAnchor) {
  using T = ParentReportPeriodType;
  // Month steps drop the time of day, here 14:00, while week and day steps keep it.
  EXPECT_EQ(ParentReportCenterCubit::shiftedAnchor(T::thisMonth, at(2026, 5, 15, 14), 1), at(2026, 6, 15));
  // 31 January onto February: its last day, at midnight.
  EXPECT_EQ(ParentReportCenterCubit::shiftedAnchor(T::thisMonth, at(2026, 1, 31, 14), 1), at(2026, 2, 28));
  EXPECT_EQ(ParentReportCenterCubit::shiftedAnchor(T::thisMonth, at(2026, 3, 31, 14), -1), at(2026, 2, 28));
  EXPECT_EQ(ParentReportCenterCubit::shiftedAnchor(T::thisWeek, at(2026, 3, 10, 18, 30), -1), at(2026, 3, 3, 18, 30));
  EXPECT_EQ(ParentReportCenterCubit::shiftedAnchor(T::today, at(2026, 3, 10, 8), 2), at(2026, 3, 12, 8));

  // A week across Cairo's spring change keeps the time of day.
  const QTimeZone cairo("Africa/Cairo");
  ASSERT_TRUE(cairo.isValid());
  // The clocks change between 20 and 27 April. Adding 7 times 24 hours would land on 19:00;
  // stepping by calendar days keeps 18:00.
  const QDateTime before(QDate(2026, 4, 20), QTime(18, 0), cairo);
  const QDateTime after = ParentReportCenterCubit::shiftedAnchor(T::thisWeek, before, 1);
  EXPECT_EQ(after.date(), QDate(2026, 4, 27));
  EXPECT_EQ(after.time(), QTime(18, 0));

  auto cubit = make(at(2026, 3, 10, 9));
  cubit->selectPeriodType(T::thisWeek);  // nothing loaded: no store
  EXPECT_EQ(configuration.saves, 0);
  cubit->shiftPeriod(1);
  // The choice above was not stored but did take effect in the state: one step moves the anchor by
  // a week, from 10 to 17 March.
  EXPECT_EQ(cubit->state().periodAnchor, at(2026, 3, 17, 9));
}

TEST_F(ParentReportCenterCubitTest, PresetsAndSettings) {
  auto cubit = make(at(2026, 3, 10, 9));
  cubit->load();
  cubit->selectPeriodType(ParentReportPeriodType::thisWeek);
  EXPECT_EQ(configuration.settings.lastReportPeriodType, ParentReportPeriodType::thisWeek);

  // Kind decides which default is set. A monthly preset fills the monthly id and leaves the
  // general and weekly defaults as they were.
  ParentReportPreset monthly = ParentReportPreset::builtIns().front().copyWith({.id = u"m1"_s, .kind = ParentReportKind::monthly});
  cubit->setDefaultPreset(monthly);
  EXPECT_EQ(cubit->state().settings->monthlyPresetId, u"m1"_s);
  EXPECT_EQ(cubit->state().settings->defaultPresetId, u"built_in_daily"_s);
  EXPECT_FALSE(cubit->state().settings->weeklyPresetId);

  const ParentReportPreset& builtIn = ParentReportPreset::builtIns().front();
  // Saving a body on the basis of the built-in preset creates a custom one: it takes the id from
  // newId, a trimmed name and a cleared built-in flag, without which the repository would refuse
  // it. The new preset becomes the selected one.
  cubit->saveTemplateBody(false, ParentReportKind::weekly, u"{{student_name}}"_s, u"  Weekly  "_s,
                          {ParentReportSection::attendance}, builtIn);
  EXPECT_EQ(cubit->state().selectedPresetId, u"new-id"_s);
  ASSERT_EQ(configuration.custom.size(), 1u);
  EXPECT_EQ(configuration.custom[0].name, u"Weekly"_s);
  EXPECT_FALSE(configuration.custom[0].isBuiltIn);
  EXPECT_EQ(cubit->state().presets.size(), 2u);
  EXPECT_EQ(cubit->state().presets.front(), builtIn);

  cubit->deletePreset(u"built_in_daily"_s);
  // A refused deletion shows the repository's message and keeps the loaded presets, so the list
  // does not vanish with the error.
  EXPECT_EQ(cubit->state().status, ParentReportCenterStatus::error);
  EXPECT_EQ(cubit->state().errorMessage, u"Built-in preset cannot be deleted"_s);
  EXPECT_EQ(cubit->state().presets.size(), 2u);
}

}  // namespace center_cubit_test
}  // namespace quorvi
