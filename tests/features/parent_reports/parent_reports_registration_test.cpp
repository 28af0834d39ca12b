// The account scope's parent report entries of the settings side.
#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "features/parent_reports/domain/parent_report_config_resolver.h"
#include "features/parent_reports/domain/parent_report_configuration_repository.h"

#include "../../core/di/di_fixture.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

using ParentReportsRegistrationTest = testing::DiFixture;

TEST_F(ParentReportsRegistrationTest, TheScopeRegistersTheConfigurationRepositoryAndTheResolver) {
  // Opening the scope comes first, because the lookups below expect its registrations to be in
  // place.
  open(u"u1"_s);
  ServiceLocator& locator = sl();
  ASSERT_TRUE(locator.isRegistered<ParentReportConfigurationRepository>());
  ASSERT_TRUE(locator.isRegistered<ParentReportConfigResolver>());
  // Equal addresses show that the resolver is one shared instance, not a new object for each
  // lookup.
  EXPECT_EQ(&locator.get<ParentReportConfigResolver>(), &locator.get<ParentReportConfigResolver>());

  // The name is written straight to the table, past the repository, so finding it in the loaded
  // identity shows that loading takes it from there.
  sl().get<AppDatabase>().connection().execute("UPDATE teachers SET name = 'سارة'");
  ParentReportConfigurationRepository& repository = locator.get<ParentReportConfigurationRepository>();
  const Result<ParentReportSettings> settings = repository.loadSettings();
  ASSERT_TRUE(settings) << settings.error().message().toStdString();
  EXPECT_EQ(settings->identity.name, u"سارة"_s);
  ASSERT_TRUE(repository.saveSettings(settings->copyWith({.weeklyReportWeekday = 6})));
  // Read back through the repository, because the settings object in hand still holds the old
  // weekday; copyWith() left it unchanged.
  EXPECT_EQ(loadWeeklyReportWeekday(repository), 6);
  const auto presets = repository.loadPresets();
  ASSERT_TRUE(presets);
  const ResolvedParentReportConfig config = locator.get<ParentReportConfigResolver>().resolve(*settings, presets->front());
  // This also fixes the order of the presets: the built-in daily one comes first.
  EXPECT_EQ(config.presetId, u"built_in_daily"_s);
  EXPECT_EQ(config.identity.name, u"سارة"_s);
}

}  // namespace
}  // namespace quorvi
