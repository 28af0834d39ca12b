// Month step 9: the team. The owner opens the team page by its path (no
// screen of an active owner links to it), which makes her workspace on the
// hosted side the first time; she invites an assistant by e-mail with the
// fees role and finds the invitation among the open ones. The driver then
// finds it on the backend (expectTeamOnBackend).
#include "month_steps.h"
#include "road.h"
#include "road_plan.h"
#include "road_steps.h"

#include "core/router/app_router.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "features/workspace/presentation/pages/workspace_invite_page.h"
#include "features/workspace/presentation/pages/workspace_team_page.h"
#include "features/workspace/presentation/widgets/secretary_kit.h"

#include <QLineEdit>
#include <QPointer>
#include <QSet>

#include <gtest/gtest.h>

namespace quorvi::e2e {

namespace team_step {

using testing::PeerJson;

constexpr char kInviteEmail[] = "nadia.assistant@example.com";
QString inviteName(bool ar) { return ar ? QStringLiteral(u"نادية فؤاد") : QStringLiteral("Nadia Fouad"); }
/// The invite form's "Fees" preset (the third tile) and its permissions.
constexpr int kFeesPreset = 2;
const QSet<QString>& feesPermissions() {
  static const QSet<QString> set = {QStringLiteral("viewStudents"), QStringLiteral("viewGroups"),
                                    QStringLiteral("viewPayments"), QStringLiteral("addPayments"),
                                    QStringLiteral("viewReports")};
  return set;
}

QString peerText(const PeerJson& row, const char* key) {
  return row.is_object() && row.contains(key) && row.at(key).is_string() ? QString::fromStdString(row.at(key).get<std::string>())
                                                                         : QString();
}

/// The titles of the open invites the team page lists.
QStringList openInviteTitles(Road& road) {
  QStringList out;
  for (SecretaryInviteTile* tile : road.allShown<SecretaryInviteTile>())
    for (QWidget* title : tile->findChildren<QWidget*>(QStringLiteral("SecretaryInviteTitle")))
      if (auto* text = qobject_cast<StyledText*>(title)) out << text->text();
  return out;
}

}  // namespace team_step

void expectTeamOnBackend(const testing::BackendPeer& peer) {
  using namespace team_step;
  QList<PeerJson> invites;
  for (const PeerJson& row : peer.rows(QStringLiteral("workspace_invites")))
    if (peerText(row, "invited_email_normalized") == QLatin1String(kInviteEmail)) invites << row;
  ASSERT_EQ(invites.size(), 1) << peer.rows(QStringLiteral("workspace_invites")).dump();
  const PeerJson& invite = invites.first();
  EXPECT_EQ(peerText(invite, "invitation_type"), QStringLiteral("email"));
  EXPECT_EQ(peerText(invite, "status"), QStringLiteral("pending"));
  EXPECT_TRUE(invite.at("revoked_at").is_null());
  EXPECT_TRUE(peerText(invite, "invited_display_name") == inviteName(true) ||
              peerText(invite, "invited_display_name") == inviteName(false))
      << invite.dump();
  QSet<QString> granted;
  for (const PeerJson& p : invite.at("permissions")) granted << QString::fromStdString(p.get<std::string>());
  EXPECT_EQ(granted, feesPermissions()) << invite.dump();
  // In the owner's own workspace, the one the team page made.
  const PeerJson workspaces = peer.rows(QStringLiteral("workspaces"));
  ASSERT_EQ(workspaces.size(), 1u) << workspaces.dump();
  EXPECT_EQ(peerText(workspaces.at(0), "id"), peerText(invite, "workspace_id"));
  EXPECT_EQ(peerText(workspaces.at(0), "owner_user_id"), peerText(invite, "created_by"));
}

void stepTeam(Road& road) {
  using namespace team_step;
  const bool ar = road.arabic();
  const DatabaseSnapshot before = road.snapshot();

  // The path, as a link hands it to the app.
  ASSERT_NE(road.router(), nullptr);
  road.router()->go(QStringLiteral("/workspace/team"));
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/workspace/team"))) << describe(road);
  auto* team = road.waitShown<WorkspaceTeamPage>();
  ASSERT_NE(team, nullptr) << describe(road);
  ASSERT_TRUE(road.waitUntil([&] { return team->mode() == u"owner"; }, 20000)) << team->mode().toStdString() << "\n"
                                                                                 << describe(road);
  road.settle();
  const QStringList invitesBefore = openInviteTitles(road);
  EXPECT_FALSE(invitesBefore.contains(inviteName(ar)));
  road.shot(QStringLiteral("m09a_team"));

  ASSERT_TRUE(road.waitUntil([&] { return team->addAssistantButton() && team->addAssistantButton()->isVisible(); }))
      << describe(road);
  ASSERT_TRUE(road.click(team->addAssistantButton())) << describe(road);
  QPointer<WorkspaceInvitePage> invite = road.waitShown<WorkspaceInvitePage>();
  ASSERT_NE(invite.data(), nullptr) << describe(road);
  ASSERT_TRUE(road.waitUntil([&] { return invite->mode() == u"form"; })) << describe(road);
  road.settle();

  // By e-mail, for the fees.
  ASSERT_TRUE(road.click(road.waitShown<QWidget>(QStringLiteral("InviteMethodEmail")))) << describe(road);
  ASSERT_EQ(invite->method(), WorkspaceInviteMethod::email);
  road.type(road.waitShown<QLineEdit>(QStringLiteral("InviteEmail")), QString::fromLatin1(kInviteEmail));
  road.type(road.waitShown<QLineEdit>(QStringLiteral("InviteDisplayName")), inviteName(ar));
  ASSERT_TRUE(road.click(road.waitShown<QWidget>(QStringLiteral("InvitePreset%1").arg(kFeesPreset)))) << describe(road);
  EXPECT_TRUE(invite->emailValid());
  EXPECT_EQ(invite->heroTitle(), inviteName(ar));
  EXPECT_EQ(invite->saveStatus(), road.text(QStringLiteral(u"5 من 19 صلاحية"), QStringLiteral("5 of 19 permissions")));
  EXPECT_EQ(invite->validityDays(), 7);
  road.shot(QStringLiteral("m09b_invite_form"));
  ASSERT_TRUE(road.waitUntil([&] { return invite->createButton() && invite->createButton()->isEnabled(); }))
      << describe(road);
  ASSERT_TRUE(road.click(invite->createButton())) << describe(road);
  ASSERT_TRUE(road.waitUntil([&] { return invite->mode() == u"ready"; }, 20000))
      << invite->mode().toStdString() << "\n" << describe(road);
  road.settle();
  EXPECT_TRUE(road.visibleTexts().contains(QString::fromLatin1(kInviteEmail))) << describe(road);
  road.shot(QStringLiteral("m09c_invite_ready"));

  // Done: back on the team page, the invitation is an open one.
  ASSERT_TRUE(road.click(road.waitShown<QWidget>(QStringLiteral("InviteReadyDone")))) << describe(road);
  ASSERT_TRUE(road.waitUntil([&] { return invite.isNull() || !invite->isVisible(); })) << describe(road);
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/workspace/team"))) << describe(road);
  QStringList invitesAfter;
  EXPECT_TRUE(road.waitUntil([&] {
    invitesAfter = openInviteTitles(road);
    return invitesAfter.size() == invitesBefore.size() + 1 && invitesAfter.contains(inviteName(ar));
  })) << invitesAfter.join(u',').toStdString() << "\n" << describe(road);
  // The pill's noun follows the count (Western digits on the team screens).
  const qsizetype open = invitesAfter.size();
  const qsizetype lastTwo = open % 100;
  const QString openCount =
      !ar ? (open == 1 ? QStringLiteral("1 open invite") : QStringLiteral("%1 open invites").arg(open))
      : open == 2 ? QStringLiteral(u"2 دعوتان مفتوحتان")
      : lastTwo >= 3 && lastTwo <= 10 ? QStringLiteral(u"%1 دعوات مفتوحة").arg(open)
                                      : QStringLiteral(u"%1 دعوة مفتوحة").arg(open);
  EXPECT_TRUE(road.visibleTexts().contains(openCount)) << describe(road);
  for (SecretaryInviteTile* tile : road.allShown<SecretaryInviteTile>()) scrollIntoView(road, tile);
  road.settle();
  road.shot(QStringLiteral("m09d_team_after"));

  ASSERT_TRUE(returnToDashboard(road)) << describe(road);
  // The team lives on the hosted side: nothing of it in the account's file.
  const QStringList changed = road.unexpectedChanges(before, {{QStringLiteral("sync_queue"), {}},
                                                              {QStringLiteral("sessions"), {}},
                                                              {QStringLiteral("app_preferences"), {}}});
  EXPECT_TRUE(changed.isEmpty()) << changed.join(u'\n').toStdString();
}

}  // namespace quorvi::e2e
