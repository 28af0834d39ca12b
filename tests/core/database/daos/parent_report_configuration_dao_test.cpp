/*
 * Checks how the parent report DAO stores one configuration row and a list of custom presets.
 * Configuration writes go to a single row under a default key, while presets are keyed by id and
 * listed by creation time. The last test shows that clearing user data treats the two differently.
 */
#include "core/database/daos/parent_report_configuration_dao.h"

#include "core/database/database_exceptions.h"

#include "core_dao_fixture.h"

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

QDateTime configAt(qint64 secs) { return QDateTime::fromSecsSinceEpoch(secs); }

class ParentReportConfigurationDaoTest : public testing::CoreDaoFixture {
protected:
  ParentReportConfigurationDao& dao() { return db->parentReportConfigurationDao(); }
  static ParentReportPresetsCompanion preset(const QString& id, const QString& name, qint64 created) {
    // The name is pasted into the JSON unescaped, so callers pass plain text: "B" gives
    // {"name":"B"}. One time serves as both creation and update time.
    return ParentReportPresetsCompanion::insert(id, name, uR"({"name":")"_s + name + u"\"}"_s, configAt(created), configAt(created));
  }
  // Keeps the order the DAO returned, so the tests can compare it directly.
  [[nodiscard]] QStringList presetIds() {
    QStringList ids;
    for (const auto& p : dao().getCustomPresets()) ids << p.id;
    return ids;
  }
};

TEST_F(ParentReportConfigurationDaoTest, SingleDefaultRow) {
  EXPECT_EQ(dao().getConfiguration(), std::nullopt);
  // Only the JSON and the time: the key and the layout version take their defaults.
  dao().saveConfiguration(ParentReportConfigurationsCompanion::insert(u"{\"a\":1}"_s, configAt(100)));
  // Spells out the key and version that the first save left to their defaults; both saves must
  // meet in one row.
  auto second = ParentReportConfigurationsCompanion::insert(u"{\"a\":2}"_s, configAt(200));
  second.id = u"default"_s;
  second.schemaVersion = qint64{1};
  EXPECT_GT(dao().saveConfiguration(second), 0);

  const auto row = dao().getConfiguration();
  ASSERT_TRUE(row);
  EXPECT_EQ(row->id, u"default"_s);
  EXPECT_EQ(row->schemaVersion, 1);
  EXPECT_EQ(row->settingsJson, u"{\"a\":2}"_s);
  EXPECT_EQ(row->updatedAt, configAt(200));
  EXPECT_EQ(rows(u"parent_report_configurations"_s), 1);
}

TEST_F(ParentReportConfigurationDaoTest, PresetsSaveListAndDelete) {
  EXPECT_TRUE(dao().getCustomPresets().empty());
  dao().savePreset(preset(u"b"_s, u"B"_s, 300));
  dao().savePreset(preset(u"a"_s, u"A"_s, 100));
  dao().savePreset(preset(u"c"_s, u"C"_s, 200));
  // Creation times decide the order, not ids or insertion: a at 100, c at 200, b at 300.
  EXPECT_EQ(presetIds(), (QStringList{u"a"_s, u"c"_s, u"b"_s}));

  // A stored id: name, JSON and both times replaced, still one row.
  dao().savePreset(ParentReportPresetsCompanion::insert(u"b"_s, u"B2"_s, u"{}"_s, configAt(50), configAt(400)));
  const auto presets = dao().getCustomPresets();
  ASSERT_EQ(presets.size(), 3u);
  // b moves from last to first because its creation time fell from 300 to 50, below a's 100.
  EXPECT_EQ(presets[0], (ParentReportPresetRow{u"b"_s, u"B2"_s, u"{}"_s, configAt(50), configAt(400)}));

  // The JSON and both times are missing, so the preset is refused.
  ParentReportPresetsCompanion incomplete;
  incomplete.id = u"x"_s;
  incomplete.name = u"X"_s;
  EXPECT_THROW(dao().savePreset(incomplete), InvalidDataException);

  // The result is the number of rows deleted, so an unknown id gives 0 and no error.
  EXPECT_EQ(dao().deletePreset(u"missing"_s), 0);
  EXPECT_EQ(dao().deletePreset(u"c"_s), 1);
  EXPECT_EQ(presetIds(), (QStringList{u"b"_s, u"a"_s}));
}

TEST_F(ParentReportConfigurationDaoTest, ClearingUserDataKeepsTheConfigurationOnly) {
  dao().saveConfiguration(ParentReportConfigurationsCompanion::insert(u"{}"_s, configAt(1)));
  dao().savePreset(preset(u"p"_s, u"P"_s, 1));
  db->clearAllUserData();
  EXPECT_TRUE(dao().getCustomPresets().empty());
  EXPECT_TRUE(dao().getConfiguration());
}

}  // namespace
}  // namespace quorvi
