// The team settings as stored on the device, their holder, and the role
// presets they name.
#include "features/workspace/data/local_workspace_team_settings_repository.h"
#include "features/workspace/domain/secretary_role_preset.h"
#include "features/workspace/presentation/bloc/workspace_team_settings_cubit.h"
#include "features/workspace/presentation/workspace_permission_labels.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>

namespace quorvi {
namespace {

using P = WorkspacePermission;

// Checks how team settings survive as JSON text in a QSettings file, how the cubit shows and saves
// a change, and how permission sets map to role presets. The repository tests plant raw text under
// one workspace's key and load it, or save a value and compare the exact text. The cubit tests run
// over a real repository on a temporary ini file, so shown state and stored value can be compared.
// The preset tests need no storage and work on plain permission sets.
class LocalWorkspaceTeamSettingsRepositoryTest : public ::testing::Test {
protected:
  LocalWorkspaceTeamSettingsRepositoryTest() : settings(dir.filePath("s.ini"), QSettings::IniFormat), repo(settings) {}
  // Writes the text straight to the key instead of going through save, so malformed values can be
  // tried too. Each call overwrites the previous text, which lets one test run many cases on the
  // same fixture.
  WorkspaceTeamSettings read(const QString& stored) {
    settings.setValue(LocalWorkspaceTeamSettingsRepository::key("ws-1"), stored);
    return repo.load("ws-1").value();
  }
  // Members are built in this order: dir must exist before settings asks it for a path, and
  // settings before repo takes it. Reordering them would use an unbuilt member.
  quorvi::testing::TempDir dir;
  QSettings settings;
  LocalWorkspaceTeamSettingsRepository repo;
};

TEST_F(LocalWorkspaceTeamSettingsRepositoryTest, NothingStoredGivesTheDefaults) {
  const WorkspaceTeamSettings s = repo.load("ws-1").value();
  EXPECT_EQ(s, WorkspaceTeamSettings::defaults());
  // The values are also spelled out because comparing with defaults() alone would still pass if a
  // default changed.
  EXPECT_EQ(s.defaultInviteValidityDays, 7);
  EXPECT_EQ(s.defaultPreset, SecretaryRolePreset::reception);
  EXPECT_TRUE(s.notifyOnJoinRequest);
  EXPECT_TRUE(s.notifyOnPayments);
  EXPECT_FALSE(s.notifyOnStudentChanges);
  EXPECT_FALSE(s.notifyOnAttendance);
  EXPECT_FALSE(s.accessHoursEnabled);
  // Day 5 is the one left out of 1 to 7. The order written here is irrelevant, since std::set
  // compares sorted.
  EXPECT_EQ(s.accessDays, (std::set<int>{6, 7, 1, 2, 3, 4}));
  // Minutes counted from midnight: 480 is 8 * 60, so 08:00, and 1320 is 22 * 60, so 22:00.
  EXPECT_EQ(s.accessStartMinute, 480);
  EXPECT_EQ(s.accessEndMinute, 1320);
}

// A bad value normally costs only its own field, which falls back to its default. The exception is
// a preset of the wrong type: with 5 as the preset, even the valid notify_on_attendance beside it
// is dropped and the whole result equals the defaults.
TEST_F(LocalWorkspaceTeamSettingsRepositoryTest, ReadsEachFieldByItsRule) {
  const WorkspaceTeamSettings d = WorkspaceTeamSettings::defaults();
  struct Case {
    const char* stored;
    std::function<bool(const WorkspaceTeamSettings&)> holds;
  };
  // Numbers are cut, clamped or refused by field: 3.9 days becomes 3, 14 is not an accepted
  // validity and gives 7, minutes -30 and 5000 become 0 and 1440, and an end of 0 becomes 1. In
  // [5, 5, 9, 0, 2.7] the repeat collapses, 9 and 0 are out of range and 2.7 is cut to 2, leaving
  // 2 and 5. A missing preset means reception, while null or an unknown name means none.
  const Case cases[] = {
      {R"({"default_invite_validity_days": 14})", [](auto& s) { return s.defaultInviteValidityDays == 7; }},
      {R"({"default_invite_validity_days": 30})", [](auto& s) { return s.defaultInviteValidityDays == 30; }},
      {R"({"default_invite_validity_days": 3.9})", [](auto& s) { return s.defaultInviteValidityDays == 3; }},
      {R"({"default_invite_validity_days": "3"})", [](auto& s) { return s.defaultInviteValidityDays == 7; }},
      {R"({"default_preset": null})", [](auto& s) { return !s.defaultPreset; }},
      {R"({})", [](auto& s) { return s.defaultPreset == SecretaryRolePreset::reception; }},
      {R"({"default_preset": "owner"})", [](auto& s) { return !s.defaultPreset; }},
      {R"({"default_preset": "cashier"})", [](auto& s) { return s.defaultPreset == SecretaryRolePreset::cashier; }},
      {R"({"default_preset": 5, "notify_on_attendance": true})", [d](auto& s) { return s == d; }},
      {R"({"notify_on_payments": false, "notify_on_attendance": 1})",
       [](auto& s) { return !s.notifyOnPayments && !s.notifyOnAttendance; }},
      {R"({"access_days": [5, 5, 9, 0, 2.7]})", [](auto& s) { return s.accessDays == std::set<int>{5, 2}; }},
      {R"({"access_days": []})", [d](auto& s) { return s.accessDays == d.accessDays; }},
      {R"({"access_days": "1,2"})", [d](auto& s) { return s.accessDays == d.accessDays; }},
      {R"({"access_start_minute": -30, "access_end_minute": 5000})",
       [](auto& s) { return s.accessStartMinute == 0 && s.accessEndMinute == 1440; }},
      {R"({"access_end_minute": 0})", [](auto& s) { return s.accessEndMinute == 1; }},
      {R"({"access_start_minute": "9"})", [](auto& s) { return s.accessStartMinute == 480; }},
      {R"(not json)", [d](auto& s) { return s == d; }},
      {R"([1, 2])", [d](auto& s) { return s == d; }},
  };
  for (const Case& c : cases) {
    // All cases share one expectation line, so the stored text is what tells a failing case apart.
    SCOPED_TRACE(c.stored);
    EXPECT_TRUE(c.holds(read(QString::fromUtf8(c.stored))));
  }
}

TEST_F(LocalWorkspaceTeamSettingsRepositoryTest, WritesTheKeysInOrderWithTheDaysSorted) {
  WorkspaceTeamSettings s;
  s.accessDays = {7, 1, 6};
  // No preset has to be written as an explicit null. Leaving the key out would load back as
  // reception.
  s.defaultPreset.reset();
  ASSERT_TRUE(repo.save("ws-9", s));
  // The storage key and the full text are literals, so renaming a key, reordering fields or
  // changing the prefix fails here instead of orphaning settings already on devices.
  EXPECT_EQ(settings.value("workspace_team_settings_ws-9").toString(),
            QStringLiteral(R"({"default_invite_validity_days":7,"default_preset":null,"notify_on_join_request":true,)"
                           R"("notify_on_payments":true,"notify_on_student_changes":false,"notify_on_attendance":false,)"
                           R"("access_hours_enabled":false,"access_days":[1,6,7],"access_start_minute":480,)"
                           R"("access_end_minute":1320})"));
  EXPECT_EQ(repo.load("ws-9").value(), s);
  // Saving for ws-9 must not show up under another workspace id.
  EXPECT_EQ(repo.load("ws-other").value(), WorkspaceTeamSettings::defaults());
}

// Holds only the folder, because one test needs a writable settings file and the other a path that
// cannot be written.
class WorkspaceTeamSettingsCubitTest : public ::testing::Test {
protected:
  quorvi::testing::TempDir dir;
};

TEST_F(WorkspaceTeamSettingsCubitTest, AnEqualResultSavesNothingAndAChangeIsShownAndStored) {
  QSettings settings(dir.filePath("s.ini"), QSettings::IniFormat);
  auto repo = std::make_shared<LocalWorkspaceTeamSettingsRepository>(settings);
  WorkspaceTeamSettingsCubit cubit(repo, "ws-1");
  EXPECT_TRUE(cubit.state().isLoading);
  cubit.load();
  EXPECT_FALSE(cubit.state().isLoading);
  int changes = 0;
  // Listening starts after load, so the states load emits are not counted.
  Subscription sub = cubit.listen([&](const WorkspaceTeamSettingsState&) { ++changes; });
  cubit.update([](const WorkspaceTeamSettings& s) { return s; });
  EXPECT_EQ(changes, 0);
  // The key is still absent, which shows that neither load nor an update with an equal result
  // writes the defaults out.
  EXPECT_FALSE(settings.contains("workspace_team_settings_ws-1"));

  // The expectations follow with no event loop in between, so update has to finish its save before
  // it returns.
  cubit.update([](const WorkspaceTeamSettings& s) { return s.copyWith({.defaultInviteValidityDays = 30}); });
  EXPECT_EQ(cubit.state().settings.defaultInviteValidityDays, 30);
  EXPECT_FALSE(cubit.state().isSaving);
  EXPECT_EQ(repo->load("ws-1").value().defaultInviteValidityDays, 30);
}

TEST_F(WorkspaceTeamSettingsCubitTest, AFailingSaveRevertsAndLeavesTheError) {
  // A settings file whose folder is a file cannot be written.
  QFile blocker(dir.filePath("blocked"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // The path runs through the plain file created above as if it were a folder, so the ini file can
  // never be created there.
  QSettings settings(dir.filePath("blocked/s.ini"), QSettings::IniFormat);
  auto repo = std::make_shared<LocalWorkspaceTeamSettingsRepository>(settings);
  WorkspaceTeamSettingsCubit cubit(repo, "ws-1");
  cubit.load();
  // States are collected rather than counted because the first one exists only while the save runs
  // and is gone once update returns.
  QList<WorkspaceTeamSettingsState> seen;
  Subscription sub = cubit.listen([&](const WorkspaceTeamSettingsState& s) { seen.append(s); });
  cubit.update([](const WorkspaceTeamSettings& s) { return s.copyWith({.accessHoursEnabled = true}); });
  // Exactly two states: the new value shown at once with isSaving set, then the old value back
  // with the error. The switch goes on and off again without a third state.
  ASSERT_EQ(seen.size(), 2);
  EXPECT_TRUE(seen[0].settings.accessHoursEnabled);
  EXPECT_TRUE(seen[0].isSaving);
  EXPECT_FALSE(cubit.state().settings.accessHoursEnabled);
  EXPECT_FALSE(cubit.state().isSaving);
  ASSERT_TRUE(cubit.state().error);
}

TEST(SecretaryRolePresetTest, MatchesFindsTheExactPresetOnly) {
  const WorkspacePermissionSet offered = grantableAssistantPermissions();
  // An empty permission set is no preset, not a smallest one.
  EXPECT_FALSE(secretary_role_preset::match({}, offered));
  const WorkspacePermissionSet cashier{P::viewStudents, P::viewGroups, P::viewPayments, P::addPayments,
                                       P::viewReports};
  EXPECT_EQ(secretary_role_preset::match(cashier, offered), SecretaryRolePreset::cashier);
  // One permission beyond the five of cashier is enough to lose the match, so a superset is never
  // reported as the preset it contains.
  WorkspacePermissionSet more = cashier;
  more.insert(P::viewExams);
  EXPECT_FALSE(secretary_role_preset::match(more, offered));
  // Order does not matter.
  EXPECT_EQ(secretary_role_preset::match({P::viewReports, P::addPayments, P::viewPayments, P::viewGroups,
                                          P::viewStudents},
                                         offered),
            SecretaryRolePreset::cashier);
}

// fullAccess has no fixed list: it grows from 19 to 21 permissions when the wider set is passed.
// The other three give their own bundle whichever of the two sets is available.
TEST(SecretaryRolePresetTest, FullAccessFollowsTheAvailableSet) {
  EXPECT_EQ(secretary_role_preset::permissions(SecretaryRolePreset::fullAccess, grantableAssistantPermissions()).size(),
            19);
  EXPECT_EQ(secretary_role_preset::permissions(SecretaryRolePreset::fullAccess, assistantGrantablePermissions()).size(),
            21);
  for (SecretaryRolePreset preset :
       {SecretaryRolePreset::reception, SecretaryRolePreset::classAssistant, SecretaryRolePreset::cashier}) {
    SCOPED_TRACE(secretary_role_preset::id(preset).toStdString());
    EXPECT_EQ(secretary_role_preset::permissions(preset, grantableAssistantPermissions()),
              secretary_role_preset::bundle(preset));
    EXPECT_EQ(secretary_role_preset::permissions(preset, assistantGrantablePermissions()),
              secretary_role_preset::bundle(preset));
  }
  // Sizes are pinned so that adding or dropping a permission in a bundle is noticed here.
  EXPECT_EQ(secretary_role_preset::bundle(SecretaryRolePreset::reception).size(), 6);
  EXPECT_EQ(secretary_role_preset::bundle(SecretaryRolePreset::classAssistant).size(), 8);
}

TEST(SecretaryRolePresetTest, FromIdComparesExactly) {
  EXPECT_EQ(secretary_role_preset::fromId("fullAccess"), SecretaryRolePreset::fullAccess);
  EXPECT_FALSE(secretary_role_preset::fromId("FullAccess"));
  EXPECT_FALSE(secretary_role_preset::fromId(""));
  // Each preset's id has to lead back to the same preset, so a preset added to all() without a
  // matching id fails.
  for (SecretaryRolePreset preset : secretary_role_preset::all()) {
    EXPECT_EQ(secretary_role_preset::fromId(secretary_role_preset::id(preset)), preset);
  }
}

}  // namespace
}  // namespace quorvi
