// The stored team settings as the approval and the invite form start from
// them, inside an open account scope.
#include "features/workspace/presentation/pages/workspace_invite_page.h"
#include "features/workspace/presentation/pages/workspace_owner_team_content.h"

#include "core/di/service_locator.h"
#include "core/preferences/locale_notifier.h"
#include "core/widgets/buttons/app_button.h"
#include "features/workspace/domain/workspace_team_settings_repository.h"
#include "features/workspace/presentation/workspace_permission_labels.h"

#include "account_scope_test_support.h"
#include "workspace_backend_peer.h"
#include "workspace_team_test_support.h"
#include "workspace_test_support.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using P = WorkspacePermission;

// Approval starts from a suggested grant derived from the stored settings and the workspace id in
// the state. Having nothing stored, having stored no preset and having no context are three
// separate cases.
TEST(WorkspaceOwnerTeamContentDefaultsTest, ApprovalStartsFromTheStoredSuggestedRole) {
  // Has to stay first: the repository on the next line is looked up in the service locator while
  // this scope is open.
  testing::OpenedAccountScope scope(QStringLiteral("uid-defaults"));
  WorkspaceTeamSettingsRepository& repository = sl().get<WorkspaceTeamSettingsRepository>();
  WorkspaceTeamState state;
  // Its workspace id is the key under which the settings are saved below; with another id,
  // defaultGrant would not find them.
  state.context = testing::workspaceMember(WorkspaceRole::owner, WorkspaceMemberStatus::active, {},
                                           QStringLiteral("ws-defaults"));
  EXPECT_EQ(WorkspaceOwnerTeamContent::defaultGrant(state),
            (WorkspacePermissionSet{P::viewStudents, P::createStudents, P::editStudents, P::viewGroups,
                                    P::viewSessions, P::manageAttendance}))
      << "nothing stored: front desk";
  struct Case {
    std::optional<SecretaryRolePreset> stored;
    qsizetype size;
  };
  // A stored nullopt means that no role is suggested and gives 0 permissions, unlike the untouched
  // settings above, which give the front desk's six.
  for (const Case& c : {Case{SecretaryRolePreset::cashier, 5}, Case{std::nullopt, 0},
                        Case{SecretaryRolePreset::fullAccess, 19}, Case{SecretaryRolePreset::classAssistant, 8}}) {
    WorkspaceTeamSettings settings;
    settings.defaultPreset = c.stored;
    ASSERT_TRUE(repository.save(QStringLiteral("ws-defaults"), settings));
    EXPECT_EQ(WorkspaceOwnerTeamContent::defaultGrant(state).size(), c.size);
  }
  WorkspaceTeamSettings full;
  full.defaultPreset = SecretaryRolePreset::fullAccess;
  ASSERT_TRUE(repository.save(QStringLiteral("ws-defaults"), full));
  // The loop compared just the size; here the set itself must match, as 19 other permissions would
  // also have passed.
  EXPECT_EQ(WorkspaceOwnerTeamContent::defaultGrant(state), grantableAssistantPermissions())
      << "the approval grants what the editor shows as 19 of 19, nothing hidden";
  WorkspaceTeamSettings cashier;
  cashier.defaultPreset = SecretaryRolePreset::cashier;
  ASSERT_TRUE(repository.save(QStringLiteral("ws-defaults"), cashier));
  EXPECT_EQ(WorkspaceOwnerTeamContent::defaultGrant(state),
            (WorkspacePermissionSet{P::viewStudents, P::viewGroups, P::viewPayments, P::addPayments, P::viewReports}));
  state.context.reset();
  // Without a context there is no workspace to look up, so the grant is empty and does not fall
  // back to front desk.
  EXPECT_TRUE(WorkspaceOwnerTeamContent::defaultGrant(state).isEmpty());
}

// The stored settings differ from the built-in ones on purpose, with no preset and 30 days, so a
// form that ignored them would be noticed.
TEST(WorkspaceInvitePageDefaultsTest, TheFormStartsFromTheStoredDefaults) {
  testing::OpenedAccountScope scope(QStringLiteral("uid-invite-defaults"));
  // The expected sentences below are English, so the language is set before the page is built.
  localeNotifier().setValue(QLocale(QLocale::English));
  testing::TempDir dir;
  testing::BackendPeer peer;
  testing::WorkspaceBackendPeer backend(peer);
  const QString ws = backend.createWorkspace(QStringLiteral("uid-owner"), QStringLiteral("Nour"));
  WorkspaceTeamSettings stored;
  stored.defaultPreset.reset();
  stored.defaultInviteValidityDays = 30;
  // Saved under the id the peer gave the workspace, and before the page exists, since the form
  // takes its defaults from there.
  ASSERT_TRUE(sl().get<WorkspaceTeamSettingsRepository>().save(ws, stored));
  testing::TeamAccount owner(peer, dir.filePath(QStringLiteral("o.ini")), QStringLiteral("uid-owner"));
  testing::awaitValue(owner.cubit->load());
  WorkspaceInvitePage page(*owner.cubit, WorkspaceInviteMethod::code);
  EXPECT_EQ(page.validityDays(), 30);
  EXPECT_TRUE(page.selectedPermissions().isEmpty());
  // With no permission chosen, the button is disabled and this line gives the reason.
  EXPECT_EQ(page.saveStatus(), QStringLiteral("Choose at least one permission"));
  EXPECT_FALSE(page.createButton()->isEnabled());
  // A choice made by the owner stays when the form is rebuilt.
  page.choosePreset(2);
  page.chooseValidity(3);
  // Preset 2 brings five permissions, replacing the empty stored default.
  EXPECT_EQ(page.selectedPermissions().size(), 5);
  EXPECT_EQ(page.saveStatus(), QStringLiteral("5 of 19 permissions"));
  EXPECT_TRUE(page.createButton()->isEnabled());
  // The notifier is shared by the whole process, so the language is set back for the tests that
  // follow.
  localeNotifier().setValue(QLocale(QLocale::Arabic));
}

}  // namespace
}  // namespace quorvi
