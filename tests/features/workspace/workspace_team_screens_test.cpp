// The team screens as a user sees them, over the real workspace repository
// and the backend peer.
#include "features/workspace/presentation/pages/assistant_home_screen.h"
#include "features/workspace/presentation/pages/workspace_coming_soon_page.h"
#include "features/workspace/presentation/bloc/workspace_join_cubit.h"
#include "features/workspace/domain/secretary_role_preset.h"
#include "features/workspace/presentation/pages/workspace_invite_page.h"
#include "features/workspace/presentation/pages/workspace_join_page.h"
#include "features/workspace/presentation/pages/workspace_member_page.h"
#include "features/workspace/presentation/pages/workspace_owner_team_content.h"
#include "features/workspace/presentation/pages/workspace_page_frame.h"
#include "features/workspace/presentation/pages/workspace_permissions_page.h"
#include "features/workspace/presentation/pages/workspace_team_navigation.h"
#include "features/workspace/presentation/pages/workspace_team_page.h"
#include "features/workspace/presentation/pages/workspace_team_settings_page.h"

#include "core/preferences/locale_notifier.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/forms/form_kit.h"
#include "features/workspace/presentation/bloc/workspace_team_settings_cubit.h"
#include "features/workspace/data/local_workspace_team_settings_repository.h"
#include "features/workspace/presentation/widgets/secretary_kit.h"
#include "features/workspace/presentation/workspace_permission_labels.h"

#include "backend_peer.h"
#include "future_test_support.h"
#include "test_support.h"
#include "text_printers.h"
#include "workspace_backend_peer.h"
#include "workspace_team_test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace quorvi {
namespace {

using quorvi::testing::awaitValue;
using quorvi::testing::BackendPeer;
using quorvi::testing::PeerFault;
using quorvi::testing::TeamAccount;
using quorvi::testing::WorkspaceBackendPeer;
using P = WorkspacePermission;

// Language, direction and theme are application-wide and are changed together. The notifier comes
// first, because the theme is derived from its value; widgets built afterwards pick up all three.
void teamScreensUseLanguage(const char* lang, bool dark = false) {
  localeNotifier().setValue(QLocale(QString::fromLatin1(lang)));
  QApplication::setLayoutDirection(QString::fromLatin1(lang) == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
  ThemeApplier::apply(*qApp, AppTheme::forLocale(localeNotifier().value(), dark));
}

QStringList teamTexts(const QWidget* root) {
  QStringList out;
  for (const StyledText* t : root->findChildren<StyledText*>()) {
    // A text is left out when it was hidden itself. One inside a hidden parent still counts, which
    // also lets pages be read that were never shown.
    if (t->isVisibleTo(root->window()) || !t->isHidden()) out << t->text();
  }
  // Pills and buttons draw their own label and are not StyledText, so they are gathered separately
  // and whatever their visibility.
  for (const FormHeroPill* p : root->findChildren<FormHeroPill*>()) out << p->label();
  for (const SecretaryPill* p : root->findChildren<SecretaryPill*>()) out << p->label();
  for (const AppButton* b : root->findChildren<AppButton*>()) out << b->label();
  return out;
}

/// Runs the event loop until `done` holds (at most 10 s).
template <class F>
bool teamSpinUntil(F done) {
  // Returns at once if the condition holds. A false result means that the time ran out, so callers
  // assert on it.
  if (done()) return true;
  return QTest::qWaitFor(
      [&] {
        quorvi::testing::processEvents(1);
        return done();
      },
      10000);
}

}  // namespace
// Stands between two anonymous namespaces on purpose: the test library finds it through the
// argument's namespace, and that lookup does not see into an anonymous one. A failed comparison
// then prints wire names such as "viewStudents,viewGroups".
void PrintTo(const WorkspacePermissionSet& set, std::ostream* os) { *os << toWire(set).join(u',').toStdString(); }
namespace {

// No notice gives an empty string, so a test can check for silence with isEmpty() and needs no
// null check.
QString teamSnackText(QWidget* context) {
  AppSnackBarNotice* notice = AppSnackBarHost::of(context).current();
  return notice ? notice->message() : QString();
}

// Shared ground for the suites below, which derive from it to get a name of their own. Each test
// has its own peer and directory, while language, direction and theme belong to the process and
// are set around each test.
class WorkspaceTeamScreensTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Registered before the theme is applied, so that the texts are measured and drawn in the
    // bundled fonts.
    AppFonts::registerBundledFonts();
    teamScreensUseLanguage("en");
  }
  // Runs even when an assertion ended the test early, so a following suite does not inherit the
  // English setting.
  void TearDown() override { teamScreensUseLanguage("ar"); }
  std::unique_ptr<TeamAccount> account(const QString& uid) {
    return std::make_unique<TeamAccount>(peer, dir.filePath(uid + QStringLiteral(".ini")), uid);
  }
  QString workspace() { return backend.createWorkspace(QStringLiteral("uid-owner"), QStringLiteral("Nour Centre")); }
  /// Builds the screen anew in each language and brightness and saves it.
  void shoot(const QString& name, const std::function<QWidget*(QWidget* window)>& make) {
    // One call writes four pictures, for example team_page_owner_ar_light.png, _ar_dark, _en_light
    // and _en_dark.
    for (const char* lang : {"ar", "en"}) {
      for (bool dark : {false, true}) {
        // Has to precede make(), because the screen takes its texts and colours from the settings
        // in force when it is built.
        teamScreensUseLanguage(lang, dark);
        QWidget window;
        window.resize(800, 1100);
        // The callback has to make the screen a child of the window it is given: the window then
        // deletes it at the end of the pass.
        QWidget* screen = make(&window);
        screen->resize(800, 1100);
        window.show();
        // Lets the layout and any pending updates settle before the picture is taken.
        quorvi::testing::processEvents();
        quorvi::testing::renderToPng(window, quorvi::testing::screenshotPath(
                                                 QStringLiteral("%1_%2_%3.png").arg(name, QString::fromLatin1(lang),
                                                                                    dark ? QStringLiteral("dark")
                                                                                         : QStringLiteral("light"))));
      }
    }
    // Leaves English behind whatever was set before the call, so the assertions after a picture
    // can go on comparing English texts.
    teamScreensUseLanguage("en");
  }

  /// An owner with three assistants, each with a name and an e-mail, and a
  /// join request waiting.
  std::unique_ptr<TeamAccount> ownerWithATeam() {
    const QString ws = workspace();
    // Gives three member cards, one of them paused, and one request card. The layout tests further
    // down count on exactly these numbers.
    const std::tuple<const char*, const char*, const char*> people[] = {
        {"uid-a1", "Sara Adel", "active"},
        {"uid-a2", "Omar Nabil", "active"},
        {"uid-a3", "Mona Samir", "disabled"},
        {"uid-p1", "Hany Fathy", "pending"}};
    for (const auto& [uid, name, status] : people) {
      const QString id = backend.addMember(ws, QString::fromLatin1(uid), QStringLiteral("assistant"),
                                           QString::fromLatin1(status), {QStringLiteral("viewStudents")});
      // addMember takes neither a name nor an e-mail, so the stored row is edited in place.
      for (auto& row : peer.tableRows(QStringLiteral("workspace_members"))) {
        if (row["id"] != id.toStdString()) continue;
        row["display_name"] = name;
        row["email"] = QStringLiteral("%1@centre.test").arg(QString::fromLatin1(uid)).toStdString();
      }
    }
    auto owner = account(QStringLiteral("uid-owner"));
    // Loaded after the rows were completed, otherwise the cards would be built without names and
    // e-mails.
    awaitValue(owner->cubit->load());
    return owner;
  }

  quorvi::testing::TempDir dir;
  BackendPeer peer;
  WorkspaceBackendPeer backend{peer};
};

class WorkspaceTeamPageTest : public WorkspaceTeamScreensTest {};

// One workspace seen by six accounts. The mode follows the membership that the peer reports, and
// the button for adding an assistant is there for the owner alone.
TEST_F(WorkspaceTeamPageTest, ShowsTheViewOfEachMembership) {
  const QString ws = workspace();
  backend.addMember(ws, QStringLiteral("uid-p"), QStringLiteral("assistant"), QStringLiteral("pending"));
  backend.addMember(ws, QStringLiteral("uid-r"), QStringLiteral("assistant"), QStringLiteral("rejected"));
  backend.addMember(ws, QStringLiteral("uid-d"), QStringLiteral("assistant"), QStringLiteral("disabled"),
                    {QStringLiteral("viewStudents")});
  // Two permissions, of which one counts: manageFinance is not among the 19 offered, so the page
  // says "1 of 19".
  backend.addMember(ws, QStringLiteral("uid-a"), QStringLiteral("assistant"), QStringLiteral("active"),
                    {QStringLiteral("viewStudents"), QStringLiteral("manageFinance")});
  struct Case {
    QString uid;
    QString mode;
    QString seen;
    bool addButton;
  };
  const Case cases[] = {
      {QStringLiteral("uid-p"), QStringLiteral("pending"), QStringLiteral("Join request sent"), false},
      {QStringLiteral("uid-r"), QStringLiteral("rejected"), QStringLiteral("Rejected"), false},
      {QStringLiteral("uid-d"), QStringLiteral("disabled"), QStringLiteral("Disabled"), false},
      {QStringLiteral("uid-a"), QStringLiteral("assistant"), QStringLiteral("1 of 19 permissions"), false},
      {QStringLiteral("uid-owner"), QStringLiteral("owner"), QStringLiteral("Team & secretaries"), true},
      {QStringLiteral("uid-stranger"), QStringLiteral("error"), QStringLiteral("Couldn't load your team"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uid.toStdString());
    auto member = account(c.uid);
    // Built before the load, so the page has to follow the cubit to reach the expected mode.
    WorkspaceTeamPage page(*member->cubit, [] {});
    page.resize(800, 1000);
    awaitValue(member->cubit->load());
    quorvi::testing::processEvents();
    EXPECT_EQ(page.mode(), c.mode);
    EXPECT_TRUE(teamTexts(&page).contains(c.seen)) << teamTexts(&page).join(u'|').toStdString();
    EXPECT_EQ(page.addAssistantButton()->isVisibleTo(&page), c.addButton);
    // Pictures are taken for three of the modes; the other three are checked by text alone.
    if (c.mode == u"pending" || c.mode == u"owner" || c.mode == u"assistant") {
      WorkspaceTeamCubit* cubit = member->cubit.get();
      shoot(QStringLiteral("team_page_") + c.mode,
            [cubit](QWidget* w) { return new WorkspaceTeamPage(*cubit, [] {}, w); });
    }
  }
}

// The owner's context resolves but the member list does not. Showing the owner view then would
// look like an empty team, so the page must say error until a load succeeds.
TEST_F(WorkspaceTeamPageTest, AnOwnerWhoseListFailedSeesTheErrorUntilARetryLoadsIt) {
  workspace();
  auto owner = account(QStringLiteral("uid-owner"));
  PeerFault lost{PeerFault::Kind::serverError, QStringLiteral("workspace_members")};
  // Without the method the fault would match by table name alone; only reading the list is meant
  // to fail.
  lost.method = "GET";
  peer.injectFault(lost);
  WorkspaceTeamPage page(*owner->cubit, [] {});
  awaitValue(owner->cubit->load());
  quorvi::testing::processEvents();
  EXPECT_EQ(page.mode(), QStringLiteral("error"));
  peer.clearFaults();
  // The same page and cubit are used again: a later load has to bring the page out of the error
  // view without a rebuild from outside.
  awaitValue(owner->cubit->load());
  quorvi::testing::processEvents();
  EXPECT_EQ(page.mode(), QStringLiteral("owner"));
}

class WorkspacePermissionsPageTest : public WorkspaceTeamScreensTest {};

// Permissions depend on each other. Switching one on adds what it needs, switching one off removes
// what needs it, and the notice names the others so that no change goes unseen.
TEST_F(WorkspacePermissionsPageTest, SaysWhatChangedAlongWithTheToggledPermission) {
  QWidget window;
  window.resize(800, 1000);
  auto* editor = new WorkspacePermissionsPage({}, {}, {}, &window);
  editor->resize(800, 1000);
  window.show();
  EXPECT_EQ(editor->countText(), QStringLiteral("0 of 19 permissions"));
  // One toggle selects three: attendance needs the sessions and the students.
  editor->toggle(P::manageAttendance, true);
  EXPECT_EQ(editor->selected(), (WorkspacePermissionSet{P::manageAttendance, P::viewSessions, P::viewStudents}));
  EXPECT_EQ(teamSnackText(editor), QStringLiteral("Also added: View students، View sessions"));
  // Also brings in viewPayments, which is why the notice after the next toggle lists it among the
  // removed.
  editor->toggle(P::addPayments, true);
  // From five selected, the students go and take attendance, adding payments and viewing payments
  // with them. Viewing sessions does not need the students and stays.
  editor->toggle(P::viewStudents, false);
  EXPECT_EQ(teamSnackText(editor), QStringLiteral("Also removed: Manage attendance، Add payments، View payments"));
  EXPECT_EQ(editor->selected(), (WorkspacePermissionSet{P::viewSessions}));
  // Stated for a permission that is not selected: the line depends on the rules and not on the
  // current choice.
  EXPECT_EQ(editor->needsLine(P::exportReports), QStringLiteral("Needs: View reports"));
  EXPECT_EQ(editor->needsLine(P::manageAttendance), QStringLiteral("Needs: View sessions، View students"));
  editor->toggle(P::editPayments, true);
  EXPECT_TRUE(editor->sensitiveNoticeShown());
  // A selection that matches no preset must leave all of them unmarked, so the index is empty.
  EXPECT_FALSE(editor->chosenPresetIndex());
  // Copied for the callback, since each picture builds a new editor and cannot use the one toggled
  // here.
  const WorkspacePermissionSet shown = editor->selected();
  shoot(QStringLiteral("permissions_editor"),
        [shown](QWidget* w) { return new WorkspacePermissionsPage(shown, QStringLiteral("Sara"), {}, w); });
}

// A member may hold rights that the editor has no switch for. They are listed apart, survive a
// save that does not touch them, and can be removed there one by one or with clear all.
TEST_F(WorkspacePermissionsPageTest, ListsTheHeldRightsItDoesNotOfferAndHandsBackOnlyWhatItShows) {
  // Two of the four are offered by the editor and two are not, so each kind is mixed with the
  // other.
  const WorkspacePermissionSet initial{P::viewStudents, P::manageFinance, P::manageParentPortal, P::viewGroups};
  QWidget window;
  window.resize(800, 1400);
  auto* editor = new WorkspacePermissionsPage(initial, QStringLiteral("Sara"), {}, &window);
  editor->resize(800, 1400);
  window.show();
  quorvi::testing::processEvents();
  EXPECT_EQ(editor->title(), QStringLiteral("Sara's permissions"));
  EXPECT_FALSE(editor->selected().contains(P::manageFinance));
  EXPECT_EQ(editor->heldNotOffered(), (WorkspacePermissionSet{P::manageFinance, P::manageParentPortal}));
  // Each held right is on the page, with its own way out.
  for (const char* wire : {"manageFinance", "manageParentPortal"}) {
    // The object name ends in the permission's wire name, which is how a single row can be picked
    // out.
    auto* row = editor->findChild<QWidget*>(QStringLiteral("PermissionHeld_") + QLatin1String(wire));
    ASSERT_TRUE(row) << wire;
    EXPECT_TRUE(row->isVisibleTo(&window)) << wire;
    EXPECT_TRUE(row->findChild<AppButton*>(QStringLiteral("PermissionHeldRemove"))) << wire;
  }
  EXPECT_TRUE(teamTexts(editor).contains(QStringLiteral("Manage finance")));
  EXPECT_TRUE(teamTexts(editor).contains(QStringLiteral("Granted before")));
  // Saving an unchanged editor gives the set it was opened with: all of it is shown.
  EXPECT_EQ(editor->result(), initial);
  shoot(QStringLiteral("permissions_editor_held"),
        [initial](QWidget* w) { return new WorkspacePermissionsPage(initial, QStringLiteral("Sara"), {}, w); });
  // The card of held rights sits below the fold: shown on its own.
  for (const char* lang : {"ar", "en"}) {
    teamScreensUseLanguage(lang);
    QWidget host;
    host.resize(800, 1400);
    auto* page = new WorkspacePermissionsPage(initial, QStringLiteral("Sara"), {}, &host);
    page->resize(800, 1400);
    host.show();
    quorvi::testing::processEvents();
    auto* held = page->findChild<QWidget*>(QStringLiteral("PermissionsHeld"));
    ASSERT_TRUE(held);
    // Renders the card itself and not the window, so its place in the scrolled page does not
    // matter.
    quorvi::testing::renderToPng(
        *held, quorvi::testing::screenshotPath(QStringLiteral("permissions_editor_held_card_%1.png").arg(QLatin1String(lang))));
  }
  teamScreensUseLanguage("en");

  // The first editor is still in use; the pages built for the pictures were separate ones.
  auto* remove = editor->findChild<QWidget*>(QStringLiteral("PermissionHeld_manageFinance"))
                     ->findChild<AppButton*>(QStringLiteral("PermissionHeldRemove"));
  remove->click();
  quorvi::testing::processEvents();
  // Looks through all matches for a visible one, because a replaced row may still exist as a child
  // until it is deleted.
  const auto shown = [&](const QString& name) {
    for (QWidget* w : editor->findChildren<QWidget*>(name))
      if (w->isVisibleTo(&window)) return true;
    return false;
  };
  EXPECT_FALSE(shown(QStringLiteral("PermissionHeld_manageFinance")));
  EXPECT_TRUE(shown(QStringLiteral("PermissionHeld_manageParentPortal")));
  // Just the removed right is missing; the other one listed apart and both switches stay.
  EXPECT_EQ(editor->result(), (WorkspacePermissionSet{P::viewStudents, P::viewGroups, P::manageParentPortal}));
  editor->toggle(P::viewStudents, false);
  // Switching an offered right off leaves manageParentPortal in place: the switches and the list
  // apart are changed separately.
  EXPECT_EQ(editor->result(), (WorkspacePermissionSet{P::viewGroups, P::manageParentPortal}));
  // Starts with one entry, so the empty check below also fails if onSave is not called at all.
  WorkspacePermissionSet saved{P::viewStudents};
  editor->onSave = [&](const WorkspacePermissionSet& s) { saved = s; };
  editor->clearAll();
  editor->save();
  EXPECT_TRUE(saved.isEmpty()) << "clear all clears what is listed apart too";
  quorvi::testing::processEvents();
  EXPECT_FALSE(shown(QStringLiteral("PermissionsHeld")));
}

// Ties the full-access preset to the editor: the preset is cut to the grantable permissions, so it
// holds all 19 on show and nothing the editor would have to list apart.
TEST_F(WorkspacePermissionsPageTest, AFullAccessGrantHoldsWhatTheEditorCounts) {
  const WorkspacePermissionSet full =
      secretary_role_preset::permissions(SecretaryRolePreset::fullAccess, grantableAssistantPermissions());
  WorkspacePermissionsPage editor(full, QStringLiteral("Sara"));
  EXPECT_EQ(editor.countText(), QStringLiteral("19 of 19 permissions"));
  EXPECT_TRUE(editor.heldNotOffered().isEmpty());
  EXPECT_EQ(editor.result(), grantableAssistantPermissions());
  EXPECT_FALSE(editor.result().contains(P::manageFinance));
  EXPECT_FALSE(editor.result().contains(P::manageParentPortal));
}

class WorkspaceMemberPageTest : public WorkspaceTeamScreensTest {};

// Three rounds of editing one member: a save without changes, one that adds a right, and one that
// takes away a right listed apart.
TEST_F(WorkspaceMemberPageTest, AnUnchangedEditorSendsNothingAndAChangeIsSaved) {
  const QString ws = workspace();
  const QString id = backend.addMember(ws, QStringLiteral("uid-a"), QStringLiteral("assistant"),
                                       QStringLiteral("active"),
                                       {QStringLiteral("viewStudents"), QStringLiteral("manageFinance")});
  auto owner = account(QStringLiteral("uid-owner"));
  awaitValue(owner->cubit->load());
  QWidget window;
  window.resize(800, 1000);
  window.show();
  // Stands in for the page that a member page is opened from; openOver is asked with it for the
  // pages on top.
  auto* opener = new QWidget(&window);
  opener->setProperty(kWorkspaceAnchorProperty, true);
  openWorkspaceMemberPage(opener, *owner->cubit, id);
  quorvi::testing::processEvents();
  ASSERT_EQ(WorkspaceFullPage::openOver(opener).size(), 1);
  auto* memberPage = window.findChild<WorkspaceMemberPage*>();
  ASSERT_TRUE(memberPage);
  EXPECT_TRUE(teamTexts(memberPage).contains(QStringLiteral("Manage finance")));
  // manageFinance is named on the page by the line above but is not counted, so the member has 1
  // of 19.
  EXPECT_TRUE(teamTexts(memberPage).contains(QStringLiteral("1 of 19 permissions")));
  WorkspaceTeamCubit* cubit = owner->cubit.get();
  shoot(QStringLiteral("member_page"), [cubit, id](QWidget* w) { return new WorkspaceMemberPage(*cubit, id, w); });

  memberPage->editPermissions();
  quorvi::testing::processEvents();
  // The editor was opened over the member page, so it is the last of the open pages.
  auto* editor = WorkspaceFullPage::openOver(opener).last()->findChild<WorkspacePermissionsPage*>();
  ASSERT_TRUE(editor);
  editor->save();
  quorvi::testing::processEvents(6);
  // The set equals the one the member already has, so no request is sent and no message claims
  // that something was saved.
  EXPECT_EQ(peer.requestCount(QStringLiteral("set_workspace_member_permissions")), 0);
  EXPECT_TRUE(teamSnackText(memberPage).isEmpty());

  memberPage->editPermissions();
  quorvi::testing::processEvents();
  // Fetched again, since each call to editPermissions opens an editor of its own and the earlier
  // one has been closed by its save.
  editor = WorkspaceFullPage::openOver(opener).last()->findChild<WorkspacePermissionsPage*>();
  ASSERT_TRUE(editor);
  editor->toggle(P::viewGroups, true);
  editor->save();
  // Saving goes through the peer and ends later. The notice marks the end, and the state's error
  // is printed if it does not come.
  EXPECT_TRUE(teamSpinUntil([&] { return teamSnackText(memberPage) == u"Permissions saved"; }))
      << teamSnackText(memberPage).toStdString() << " error=" << owner->cubit->state().error.value_or(QString()).toStdString();
  ASSERT_TRUE(owner->cubit->memberById(id));
  // The newly added viewGroups joins the set, and manageFinance is still there although the editor
  // has no switch for it.
  EXPECT_EQ(owner->cubit->memberById(id)->permissions,
            (WorkspacePermissionSet{P::viewStudents, P::viewGroups, P::manageFinance}));

  // The right granted before, which the editor does not offer, can be taken away there.
  memberPage->editPermissions();
  quorvi::testing::processEvents();
  editor = WorkspaceFullPage::openOver(opener).last()->findChild<WorkspacePermissionsPage*>();
  ASSERT_TRUE(editor);
  ASSERT_EQ(editor->heldNotOffered(), (WorkspacePermissionSet{P::manageFinance}));
  editor->removeHeld(P::manageFinance);
  editor->save();
  // The lookup is repeated on each pass and checked first, as it gives an optional that is empty
  // when the member is not in the list.
  EXPECT_TRUE(teamSpinUntil([&] {
    const auto m = owner->cubit->memberById(id);
    return m && !m->permissions.contains(P::manageFinance);
  }));
  EXPECT_EQ(owner->cubit->memberById(id)->permissions, (WorkspacePermissionSet{P::viewStudents, P::viewGroups}));
  // The page rebuilds from the state after it lands.
  EXPECT_TRUE(teamSpinUntil([&] { return !teamTexts(memberPage).contains(QStringLiteral("Manage finance")); }));
}

class WorkspaceOwnerTeamContentTest : public WorkspaceTeamScreensTest {};

// Works on a state built by hand, with neither peer nor load, so the filters and the order are
// checked alone.
TEST_F(WorkspaceOwnerTeamContentTest, ListsActiveFirstByNameAndOnlyOpenInvites) {
  const QDateTime now = QDateTime::currentDateTime();
  WorkspaceTeamState state;
  auto member = [](QString id, QString name, WorkspaceMemberStatus status, WorkspaceRole role = WorkspaceRole::assistant) {
    WorkspaceMember m;
    m.id = id;
    m.userId = QStringLiteral("user-") + id;
    m.displayName = name;
    m.status = status;
    m.role = role;
    return m;
  };
  // Seven members, of whom four are to be listed. The owner, the rejected and the pending one are
  // not; the pending one belongs to the requests.
  state.members = {member("1", "zed", WorkspaceMemberStatus::active), member("2", "Amy", WorkspaceMemberStatus::disabled),
                   member("3", "amy", WorkspaceMemberStatus::active), member("4", "Bob", WorkspaceMemberStatus::active),
                   member("5", "Rex", WorkspaceMemberStatus::rejected), member("6", "Pat", WorkspaceMemberStatus::pending),
                   member("7", "Own", WorkspaceMemberStatus::active, WorkspaceRole::owner)};
  QStringList order;
  // Active members come before the paused one even where the name would say otherwise: Amy is
  // disabled and ends up behind zed.
  for (const WorkspaceMember& m : WorkspaceOwnerTeamContent::assistantsOf(state)) order << m.id;
  // Code-unit order puts capitals first: Bob, amy, zed; then the paused one.
  EXPECT_EQ(order, (QStringList{"4", "3", "1", "2"}));
  EXPECT_EQ(WorkspaceOwnerTeamContent::requestsOf(state).size(), 1);
  auto invite = [now](QString id, qint64 secs, WorkspaceInvitationStatus status, int used) {
    WorkspaceInvite i;
    i.id = id;
    i.expiresAt = now.addSecs(secs);
    i.status = status;
    i.maxUses = 2;
    i.usedCount = used;
    return i;
  };
  // One invite for each reason to be left out: a is open, b ran out a minute ago, c was revoked,
  // and d has used both of its two uses although its status is still pending.
  state.invites = {invite("a", 3600, WorkspaceInvitationStatus::pending, 0),
                   invite("b", -60, WorkspaceInvitationStatus::pending, 0),
                   invite("c", 3600, WorkspaceInvitationStatus::revoked, 0),
                   invite("d", 3600, WorkspaceInvitationStatus::pending, 2)};
  // Given the same moment from which the expiries were computed, so the result does not depend on
  // how long the test takes.
  ASSERT_EQ(WorkspaceOwnerTeamContent::openInvitesOf(state, now).size(), 1);
  EXPECT_EQ(WorkspaceOwnerTeamContent::openInvitesOf(state, now).first().id, QStringLiteral("a"));
}

// An owner without assistants still gets both sections with their empty texts, but no heading for
// requests, since there are none.
TEST_F(WorkspaceOwnerTeamContentTest, AnEmptyTeamShowsTheInviteCardAndZeroActive) {
  workspace();
  auto owner = account(QStringLiteral("uid-owner"));
  awaitValue(owner->cubit->load());
  QWidget window;
  window.resize(800, 1200);
  auto* content = new WorkspaceOwnerTeamContent(owner->cubit->state(), *owner->cubit, &window);
  content->resize(800, 1200);
  window.show();
  const QStringList texts = teamTexts(content);
  EXPECT_TRUE(texts.contains(QStringLiteral("0 active")));
  EXPECT_TRUE(texts.contains(QStringLiteral("0 open invites")));
  EXPECT_FALSE(texts.contains(QStringLiteral("Pending requests")));
  EXPECT_TRUE(texts.contains(QStringLiteral("No assistants yet")));
  EXPECT_TRUE(texts.contains(QStringLiteral("No open invites")));
  WorkspaceTeamCubit* cubit = owner->cubit.get();
  shoot(QStringLiteral("owner_team_empty"),
        [cubit](QWidget* w) { return new WorkspaceOwnerTeamContent(cubit->state(), *cubit, w); });
}

class WorkspaceInvitePageTest : public WorkspaceTeamScreensTest {};

// Follows the page through its modes: loading until the cubit has a team, then the form, then the
// finished code, and back to the form for another.
TEST_F(WorkspaceInvitePageTest, CreatesACodeInviteThenStartsAnother) {
  workspace();
  auto owner = account(QStringLiteral("uid-owner"));
  QWidget window;
  window.resize(800, 1200);
  // Left running while the page is built; after an awaited load the "loading" mode could not be
  // observed.
  QFuture<void> loading = owner->cubit->load();
  auto* page = new WorkspaceInvitePage(*owner->cubit, WorkspaceInviteMethod::code, &window);
  page->resize(800, 1200);
  window.show();
  EXPECT_EQ(page->mode(), QStringLiteral("loading"));
  awaitValue(loading);
  quorvi::testing::processEvents();
  ASSERT_EQ(page->mode(), QStringLiteral("form"));
  // No stored defaults: a week and the front desk's six permissions.
  EXPECT_EQ(page->validityDays(), 7);
  EXPECT_EQ(page->selectedPermissions().size(), 6);
  // The defaults are already enough for a code invitation, so the form can be sent without any
  // input.
  EXPECT_TRUE(page->canSubmit());
  WorkspaceTeamCubit* cubit = owner->cubit.get();
  shoot(QStringLiteral("invite_form"),
        [cubit](QWidget* w) { return new WorkspaceInvitePage(*cubit, WorkspaceInviteMethod::code, w); });
  page->chooseUses(3);
  // The page turns to "ready" when the answer has arrived, so the state is read after the wait
  // below.
  page->submit();
  ASSERT_TRUE(teamSpinUntil([&] { return page->mode() == u"ready"; }));
  const WorkspaceInvite made = *owner->cubit->state().generatedInvite;
  ASSERT_TRUE(made.inviteCode);
  EXPECT_EQ(made.maxUses, 3);
  // Uses a fixed code so that the sentence can be compared in full, while the real code is made by
  // the peer.
  EXPECT_EQ(page->shareTextFor(QStringLiteral("AB12")),
            QStringLiteral("Join my team on Quorvi: open the app, choose \"I have an assistant invite\" and enter the "
                           "code AB12"));
  // These pages are built while the cubit still holds the generated invite, so they open on the
  // finished code and not on the form.
  shoot(QStringLiteral("invite_ready"),
        [cubit](QWidget* w) { return new WorkspaceInvitePage(*cubit, WorkspaceInviteMethod::code, w); });
  page->inviteAnother();
  EXPECT_EQ(page->mode(), QStringLiteral("form"));
  // The number of uses chosen for the first invitation is kept for the next one.
  EXPECT_EQ(page->maxUses(), 3);
}

// The address is checked without its outer spaces, and the form can be sent exactly when it is
// valid, because the default permissions meet the other condition.
TEST_F(WorkspaceInvitePageTest, AnEmailMustBeValidOnceTrimmed) {
  workspace();
  auto owner = account(QStringLiteral("uid-owner"));
  awaitValue(owner->cubit->load());
  WorkspaceInvitePage page(*owner->cubit, WorkspaceInviteMethod::email);
  struct Case {
    const char* text;
    bool valid;
  };
  // The refused ones are a domain without a dot, two @ signs, an empty field, and a space inside
  // the address, which trimming does not remove.
  for (const Case& c : {Case{"  sara@example.com  ", true}, Case{"sara@example", false}, Case{"a@b@c.d", false},
                        Case{"", false}, Case{"s a@b.c", false}}) {
    SCOPED_TRACE(c.text);
    page.emailField()->setText(QString::fromUtf8(c.text));
    EXPECT_EQ(page.emailValid(), c.valid);
    EXPECT_EQ(page.canSubmit(), c.valid);
  }
  page.emailField()->setText(QStringLiteral(" Sara@Example.com "));
  page.nameField()->setText(QStringLiteral("  Sara  "));
  // The heading follows the name as it is typed, also without its outer spaces.
  EXPECT_EQ(page.heroTitle(), QStringLiteral("Sara"));
  page.submit();
  ASSERT_TRUE(teamSpinUntil([&] { return page.mode() == u"ready"; }));
  EXPECT_EQ(owner->cubit->state().generatedInvite->invitedEmailNormalized, QStringLiteral("sara@example.com"));
}

class WorkspaceTeamSettingsPageTest : public WorkspaceTeamScreensTest {};

// Opening hours are kept on the device and lock nobody out, and the page has to say so in both
// languages. The second half checks the message for hours in the wrong order.
TEST_F(WorkspaceTeamSettingsPageTest, TheHoursSayTheyStayOnThisDevice) {
  const QString ws = workspace();
  backend.addMember(ws, QStringLiteral("uid-a"), QStringLiteral("assistant"), QStringLiteral("active"),
                    {QStringLiteral("viewStudents")});
  auto owner = account(QStringLiteral("uid-owner"));
  awaitValue(owner->cubit->load());
  // Declared before the cubit that reaches it through its repository: QSettings cannot be copied,
  // so the repository can only refer to this object, which has to outlive it.
  QSettings store(dir.filePath(QStringLiteral("team.ini")), QSettings::IniFormat);
  auto settings = std::make_shared<WorkspaceTeamSettingsCubit>(
      std::make_shared<LocalWorkspaceTeamSettingsRepository>(store), ws);
  settings->load();
  QWidget window;
  window.resize(800, 1400);
  auto* page = new WorkspaceTeamSettingsPage(*owner->cubit, settings, &window);
  page->resize(800, 1400);
  window.show();
  EXPECT_TRUE(teamTexts(page).contains(QStringLiteral("Saved on this device only; assistants are not locked out by it yet.")));
  teamScreensUseLanguage("ar");
  // A second page is built for the Arabic text, after the language was changed, over the same two
  // cubits.
  WorkspaceTeamSettingsPage arabic(*owner->cubit, settings);
  EXPECT_TRUE(teamTexts(&arabic).contains(QStringLiteral("تُحفظ على هذا الجهاز فقط، ولا تمنع وصول المساعدين حتى الآن.")));
  teamScreensUseLanguage("en");
  settings->update([](const WorkspaceTeamSettings& s) {
    // The minutes count from midnight: 1320 is 22:00 and 480 is 08:00. The end lies before the
    // start, so the page must show the message checked below.
    return s.copyWith({.accessHoursEnabled = true, .accessStartMinute = 1320, .accessEndMinute = 480});
  });
  quorvi::testing::processEvents();
  EXPECT_TRUE(teamTexts(page).contains(QStringLiteral("End time must be after start time")));
  // The wording offers pausing because the workspace has an active assistant.
  EXPECT_TRUE(teamTexts(page).contains(QStringLiteral("Pause everyone's access")));
  WorkspaceTeamCubit* cubit = owner->cubit.get();
  shoot(QStringLiteral("team_settings"), [cubit, settings](QWidget* w) { return new WorkspaceTeamSettingsPage(*cubit, settings, w); });
}

class WorkspaceComingSoonPageTest : public WorkspaceTeamScreensTest {};

// The page needs neither an account nor a load, just the callback it is given.
TEST_F(WorkspaceComingSoonPageTest, AnnouncesTheFeature) {
  WorkspaceComingSoonPage page([] {});
  page.resize(800, 900);
  EXPECT_TRUE(teamTexts(&page).contains(QStringLiteral("This feature is under development")));
  EXPECT_TRUE(teamTexts(&page).contains(QStringLiteral("Coming soon")));
  shoot(QStringLiteral("coming_soon"), [](QWidget* w) { return new WorkspaceComingSoonPage([] {}, w); });
}

// The picture, the pill and the texts lie one under the other at any width
// the page is shown at, however the texts wrap.
TEST_F(WorkspaceComingSoonPageTest, ItsPartsLieOneUnderTheOtherAtAnyWidth) {
  for (const char* lang : {"ar", "en"}) {
    teamScreensUseLanguage(lang);
    // Three widths, because narrower pages wrap the texts into more lines, which makes the parts
    // taller and pushes the following ones down.
    for (const int width : {1018, 800, 520}) {
      SCOPED_TRACE(std::string(lang) + " " + std::to_string(width));
      WorkspaceComingSoonPage page([] {});
      // The page is laid out as if shown, without a window appearing on the screen.
      page.setAttribute(Qt::WA_DontShowOnScreen);
      // Much taller than the content, so the height does not squeeze the parts and just the width
      // is under test.
      page.resize(width, 2000);
      page.show();
      quorvi::testing::processEvents();
      // The pill serves as the way in: its parent is the container whose children are compared.
      QWidget* pill = page.findChild<SecretaryPill*>(QStringLiteral("ComingSoonPill"));
      ASSERT_NE(pill, nullptr);
      // children() lists in the order of creation, which the loop takes for the order from top to
      // bottom. Layouts and other objects that are not widgets are skipped.
      QList<QWidget*> parts;
      for (QObject* o : pill->parentWidget()->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && w->isVisible()) parts << w;
      // Guards the loop below, which would pass without checking anything if too few parts were
      // found.
      ASSERT_GE(parts.size(), 4);
      // bottom() is the last row inside a part: one at y 10 with height 20 ends at 29, so a
      // neighbour starting at 30 touches it without overlapping.
      for (int i = 1; i < parts.size(); ++i)
        EXPECT_GE(parts[i]->y(), parts[i - 1]->geometry().bottom()) << i;
    }
  }
}

class AssistantHomeScreenTest : public WorkspaceTeamScreensTest {};

// The home screen takes its mode from the session and follows it: waiting without a context, no
// access without viewStudents, and the students with it.
TEST_F(AssistantHomeScreenTest, OffersStudentsOnlyWithTheRightToSeeThem) {
  WorkspaceSessionService session;
  QString went;
  AssistantHomeScreen home([&](const QString& to) { went = to; }, nullptr, &session);
  home.resize(800, 900);
  EXPECT_EQ(home.mode(), QStringLiteral("waiting"));
  WorkspaceContext context;
  context.workspaceId = QStringLiteral("ws");
  context.workspaceName = QStringLiteral("Nour Centre");
  context.role = WorkspaceRole::assistant;
  context.status = WorkspaceMemberStatus::active;
  // A right that is not the one asked for, so an active assistant with some permissions still sees
  // "No access yet".
  context.permissions = {P::viewGroups};
  session.setCurrentContext(context);
  EXPECT_EQ(home.mode(), QStringLiteral("noAccess"));
  EXPECT_TRUE(teamTexts(&home).contains(QStringLiteral("No access yet")));
  // The local context is changed and then set again; the session is what the screen listens to,
  // and this screen is not rebuilt by the test.
  context.permissions = {P::viewStudents};
  session.setCurrentContext(context);
  EXPECT_EQ(home.mode(), QStringLiteral("students"));
  shoot(QStringLiteral("assistant_home"),
        [&session](QWidget* w) { return new AssistantHomeScreen([](const QString&) {}, w, &session); });
}

}  // namespace
}  // namespace quorvi

namespace quorvi {
namespace {

class WorkspaceJoinPageTest : public WorkspaceTeamScreensTest {};

// Sends three inputs through one form: blank, wrong and right. It also checks that the error line
// comes with a refusal and goes with the next attempt.
TEST_F(WorkspaceJoinPageTest, SendsTheCodeAsTypedAndShowsOnlyItsOwnErrorLine) {
  const QString ws = workspace();
  auto owner = account(QStringLiteral("uid-owner"));
  awaitValue(owner->cubit->load());
  // A real code is needed for the last step, so the owner creates one at the same peer first.
  ASSERT_EQ(awaitValue(owner->cubit->createCodeInvite(1, {P::viewStudents}, std::chrono::hours(24))),
            WorkspaceTeamOutcome::applied);
  const QString code = *owner->cubit->state().generatedInvite->inviteCode;
  auto assistant = account(QStringLiteral("uid-new"));
  // The cubit knows just this function and not the session, so the join runs in the assistant's
  // account and the captured account has to live as long as the cubit.
  WorkspaceJoinCubit cubit([&](const QString& c, const QString& n, const QString& e) {
    return assistant->session->join(c, n, e);
  });
  WorkspaceJoinPage::Actions actions;
  // Tells the page who is signed in, here with both a name and an e-mail.
  actions.currentUser = [] {
    return std::pair<std::optional<QString>, std::optional<QString>>(QStringLiteral("Sara"),
                                                                     QStringLiteral("uid-new@x.test"));
  };
  WorkspaceJoinPage page(cubit, true, actions);
  page.resize(700, 900);
  EXPECT_TRUE(teamTexts(&page).contains(QStringLiteral("No invitation is linked to this account")));
  // Blank: nothing is sent.
  page.codeField()->setText(QStringLiteral("   "));
  page.submit();
  // Spaces alone count as blank, and the stop comes before the request and before isSubmitting is
  // raised.
  EXPECT_EQ(peer.requestCount(QStringLiteral("submit_workspace_join_request")), 0);
  EXPECT_FALSE(cubit.state().isSubmitting);
  // A wrong code fails with the one line under the field.
  page.codeField()->setText(QStringLiteral("nope"));
  page.submit();
  // The peer has to refuse the code, so the error arrives after a round trip.
  ASSERT_TRUE(teamSpinUntil([&] { return cubit.state().error.has_value(); }));
  EXPECT_TRUE(page.findChild<StyledText*>(QStringLiteral("JoinError")));
  // Lower case with spaces goes on as typed; the request waits for the owner.
  page.codeField()->setText(QStringLiteral("  ") + code.toLower() + QStringLiteral(" "));
  page.submit();
  // Checked straight after submit(), with no pass of the event loop in between, so the clearing
  // cannot come from the answer.
  EXPECT_FALSE(cubit.state().error) << "a new request clears the last error at once";
  ASSERT_TRUE(teamSpinUntil([&] { return !cubit.state().isSubmitting; }));
  ASSERT_TRUE(cubit.state().context);
  EXPECT_EQ(cubit.state().context->status, WorkspaceMemberStatus::pending);
  // A request that is waiting for the owner leaves this page on its form.
  EXPECT_EQ(page.mode(), QStringLiteral("form"));
  // Carries out pending deletions, so the search on the next line does not find an error line that
  // has already been taken out of use.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(page.findChild<StyledText*>(QStringLiteral("JoinError")));
  WorkspaceJoinCubit* held = &cubit;
  shoot(QStringLiteral("join_page"), [held](QWidget* w) {
    return new WorkspaceJoinPage(*held, true, WorkspaceJoinPage::Actions{}, w);
  });
}

class SecretaryInviteTileTest : public WorkspaceTeamScreensTest {};

// Each case changes what the tile may show: the pill for uses needs more than one use, the copy
// button needs a code, and the colour depends on the time left.
TEST_F(SecretaryInviteTileTest, ShowsUsesCopyAndExpiryByTheInvite) {
  // Passed to the tile as its current time, so the seconds left are exact and the colour limit can
  // be hit to the second.
  const QDateTime now(QDate(2026, 12, 7), QTime(16, 50));
  struct Case {
    const char* name;
    std::optional<QString> code;
    int maxUses;
    qint64 secondsLeft;
    bool usedPill;
    bool copy;
    QString title;
    bool amber;
  };
  const Case cases[] = {
      {"one use", QStringLiteral("QRV-1"), 1, 24 * 3600, false, true, QStringLiteral("QRV-1"), false},
      {"three uses, a second short of a day", QStringLiteral("QRV-2"), 3, 24 * 3600 - 1, true, true,
       QStringLiteral("QRV-2"), true},
      {"no code", std::nullopt, 1, 3 * 86400, false, false, QStringLiteral("Code invite"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorkspaceInvite invite;
    invite.id = QStringLiteral("i");
    invite.inviteCode = c.code;
    invite.maxUses = c.maxUses;
    invite.expiresAt = now.addSecs(c.secondsLeft);
    invite.permissions = {P::viewStudents};
    QWidget host;
    // Declared after its parent, so it is destroyed first and the host does not try to delete an
    // object on the stack.
    SecretaryInviteTile tile(invite, false, [] {}, [] {}, &host, now);
    // The pill is missing altogether for a single use and not merely hidden, so the search
    // returning null is the check.
    EXPECT_EQ(tile.findChild<SecretaryPill*>(QStringLiteral("SecretaryInviteUsed")) != nullptr, c.usedPill);
    EXPECT_EQ(tile.copyButton() != nullptr, c.copy);
    EXPECT_EQ(tile.findChild<StyledText*>(QStringLiteral("SecretaryInviteTitle"))->text(), c.title);
    auto* expires = tile.findChild<SecretaryPill*>(QStringLiteral("SecretaryInviteExpires"));
    EXPECT_EQ(expires->color() == QColor::fromRgba(kSecretaryAmber), c.amber);
  }
}

class SecretaryMemberCardTest : public WorkspaceTeamScreensTest {};

// Covers the two ends of the card: a member with every grantable right, and one without a display
// name.
TEST_F(SecretaryMemberCardTest, AFullMemberHasAFullAmberMeterAndNoSecondLineForTheSameName) {
  WorkspaceMember m;
  m.id = QStringLiteral("m");
  m.userId = QStringLiteral("u");
  // No display name is set, so the e-mail serves as the name. A second line with the same address
  // would repeat it and is left out.
  m.email = QStringLiteral("sara@x.test");
  m.status = WorkspaceMemberStatus::active;
  // All 19 grantable permissions, which fills the meter and turns it amber.
  m.permissions = grantableAssistantPermissions();
  QWidget host;
  SecretaryMemberCard card(m, [] {}, &host);
  auto* meter = card.findChild<SecretaryPermissionMeter*>();
  ASSERT_TRUE(meter);
  EXPECT_EQ(meter->text(), QStringLiteral("19 of 19 permissions"));
  EXPECT_EQ(meter->barColor(), QColor::fromRgba(kSecretaryAmber));
  EXPECT_FALSE(card.findChild<StyledText*>(QStringLiteral("SecretaryMemberEmail"))) << "the name is the e-mail";
}

class WorkspaceTeamOutcomeScreensTest : public WorkspaceTeamScreensTest {};

// Links the notRun outcome to the screen: the second of two overlapping declines is turned away,
// and the owner must not be told that it was done.
TEST_F(WorkspaceTeamOutcomeScreensTest, AChangeThatDidNotRunShowsNothing) {
  const QString ws = workspace();
  const QString a = backend.addMember(ws, QStringLiteral("uid-p1"), QStringLiteral("assistant"),
                                      QStringLiteral("pending"));
  const QString b = backend.addMember(ws, QStringLiteral("uid-p2"), QStringLiteral("assistant"),
                                      QStringLiteral("pending"));
  auto owner = account(QStringLiteral("uid-owner"));
  awaitValue(owner->cubit->load());
  QWidget window;
  window.resize(800, 1000);
  window.show();
  auto* content = new WorkspaceOwnerTeamContent(owner->cubit->state(), *owner->cubit, &window);
  PeerFault slow{PeerFault::Kind::delay, QStringLiteral("review_workspace_join_request")};
  // Long enough for the second decline and the check for silence to fall while the first is still
  // waiting for its answer.
  slow.delay = std::chrono::milliseconds(400);
  peer.injectFault(slow);
  // Not awaited: reject() returns while the review is under way, which is what lets the next call
  // overlap it.
  content->reject(*owner->cubit->memberById(a));
  // A second decline while the first runs is dropped: no message for it.
  content->reject(*owner->cubit->memberById(b));
  quorvi::testing::processEvents();
  // The first decline has no answer yet and the second did not run, so neither may have produced a
  // message.
  EXPECT_TRUE(teamSnackText(&window).isEmpty());
  ASSERT_TRUE(teamSpinUntil([&] { return teamSnackText(&window) == u"Request declined"; }));
  EXPECT_EQ(peer.requestCount(QStringLiteral("review_workspace_join_request")), 1);
  // The dropped decline left the member's request open, so the owner can still answer it.
  EXPECT_EQ(owner->cubit->memberById(b)->status, WorkspaceMemberStatus::pending);
}

}  // namespace
}  // namespace quorvi

namespace quorvi {
namespace {

class WorkspaceTeamFlowTest : public WorkspaceTeamScreensTest {};

// The same path as a user takes, with two accounts on one peer but without a router. Each side
// sees the other's change after loading again.
TEST_F(WorkspaceTeamFlowTest, AnOwnerInvitesApprovesAndPausesAnAssistant) {
  workspace();
  auto owner = account(QStringLiteral("uid-owner"));
  QWidget window;
  window.resize(900, 1100);
  window.show();
  // Created before the first load, so the page follows the owner's cubit from its initial state
  // onwards.
  auto* ownerPage = new WorkspaceTeamPage(*owner->cubit, [] {}, &window);
  ownerPage->resize(900, 1100);
  awaitValue(owner->cubit->load());
  quorvi::testing::processEvents();
  ASSERT_EQ(ownerPage->mode(), QStringLiteral("owner"));

  // The owner creates a code invitation from the team page.
  openWorkspaceInvitePage(ownerPage, *owner->cubit);
  quorvi::testing::processEvents();
  auto* invite = WorkspaceFullPage::openOver(ownerPage).last()->findChild<WorkspaceInvitePage*>();
  ASSERT_TRUE(invite);
  invite->submit();
  ASSERT_TRUE(teamSpinUntil([&] { return invite->mode() == u"ready"; }));
  // The code is taken from the owner's state and typed in by the other account, as it would be
  // after sharing it.
  const QString code = *owner->cubit->state().generatedInvite->inviteCode;
  WorkspaceFullPage::openOver(ownerPage).last()->pop();

  // The assistant sends a join request with it.
  auto assistant = account(QStringLiteral("uid-sara"));
  const WorkspaceContext joined = awaitValue(assistant->session->join(code, QStringLiteral("Sara"), {}));
  EXPECT_EQ(joined.status, WorkspaceMemberStatus::pending);
  // The join changed the peer but not the owner's cubit, so the request shows after this load.
  awaitValue(owner->cubit->load());
  quorvi::testing::processEvents();
  ASSERT_TRUE(teamTexts(ownerPage).contains(QStringLiteral("Pending requests")));
  // A copy, as the lists in the state are replaced by the loads and changes that follow.
  const WorkspaceMember request = WorkspaceOwnerTeamContent::requestsOf(owner->cubit->state()).first();

  // Approve with "Front desk".
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Looked up after the pending deletions were carried out, since the reload may have replaced the
  // content and a pointer to the old one would be stale.
  auto* content = ownerPage->findChild<WorkspaceOwnerTeamContent*>();
  ASSERT_TRUE(content);
  content->approve(request);
  quorvi::testing::processEvents();
  auto* editor = WorkspaceFullPage::openOver(ownerPage).last()->findChild<WorkspacePermissionsPage*>();
  ASSERT_TRUE(editor);
  // Chosen explicitly, although front desk is also the starting grant when nothing is stored.
  editor->choosePreset(0);
  editor->save();
  ASSERT_TRUE(teamSpinUntil([&] { return teamSnackText(&window) == u"Approved, they're now on the team"; }));
  // One approval means one request: the permissions travel with the review and are not sent
  // separately.
  EXPECT_EQ(peer.requestCount(QStringLiteral("review_workspace_join_request")), 1);
  EXPECT_EQ(owner->cubit->memberById(request.id)->permissions.size(), 6);

  // The assistant refreshes and sees their access; the next start is their home.
  WorkspaceTeamPage assistantPage(*assistant->cubit, [] {});
  awaitValue(assistant->cubit->load());
  quorvi::testing::processEvents();
  EXPECT_EQ(assistantPage.mode(), QStringLiteral("assistant"));
  EXPECT_TRUE(teamTexts(&assistantPage).contains(QStringLiteral("6 of 19 permissions")));
  // Reads the session that the assistant's load has just updated; front desk includes viewing
  // students, so it opens on them.
  AssistantHomeScreen home([](const QString&) {}, nullptr, assistant->session.get());
  EXPECT_EQ(home.mode(), QStringLiteral("students"));

  // Paused by the owner, the assistant's next load ends on "Disabled".
  ASSERT_EQ(awaitValue(owner->cubit->setEnabled(request.id, false)), WorkspaceTeamOutcome::applied);
  awaitValue(assistant->cubit->load());
  quorvi::testing::processEvents();
  EXPECT_EQ(assistantPage.mode(), QStringLiteral("disabled"));
  EXPECT_TRUE(teamTexts(&assistantPage).contains(QStringLiteral("Disabled")));
}

}  // namespace
}  // namespace quorvi

namespace quorvi {
namespace {

class WorkspaceTeamSettingsPausesTest : public WorkspaceTeamScreensTest {};

// One assistant is active and one already paused, so the number of requests tells whether the
// second was left alone.
TEST_F(WorkspaceTeamSettingsPausesTest, PausingEveryoneAsksFirstAndTouchesOnlyActiveAssistants) {
  const QString ws = workspace();
  const QString active = backend.addMember(ws, QStringLiteral("uid-a"), QStringLiteral("assistant"),
                                           QStringLiteral("active"), {QStringLiteral("viewStudents")});
  const QString paused = backend.addMember(ws, QStringLiteral("uid-d"), QStringLiteral("assistant"),
                                           QStringLiteral("disabled"), {QStringLiteral("viewStudents")});
  auto owner = account(QStringLiteral("uid-owner"));
  awaitValue(owner->cubit->load());
  QSettings store(dir.filePath(QStringLiteral("pause.ini")), QSettings::IniFormat);
  auto settings = std::make_shared<WorkspaceTeamSettingsCubit>(
      std::make_shared<LocalWorkspaceTeamSettingsRepository>(store), ws);
  settings->load();
  QWidget window;
  window.resize(800, 1200);
  window.show();
  auto* page = new WorkspaceTeamSettingsPage(*owner->cubit, settings, &window);
  page->resize(800, 1200);
  // Opens the question and returns; nothing is sent until the dialog has been answered.
  page->pauseOrResumeEveryone();
  quorvi::testing::processEvents();
  // The dialog is searched for in the window because the page opens it there and does not hand it
  // back.
  auto* dialog = window.findChild<ConfirmationDialog*>();
  ASSERT_TRUE(dialog) << "pausing asks first";
  dialog->confirmButton()->click();
  ASSERT_TRUE(teamSpinUntil([&] { return teamSnackText(&window) == u"Access paused"; }));
  // A single call, for the active assistant. A second one would mean that the paused member had
  // been sent as well.
  EXPECT_EQ(peer.requestCount(QStringLiteral("set_workspace_member_enabled")), 1);
  EXPECT_EQ(owner->cubit->memberById(active)->status, WorkspaceMemberStatus::disabled);
  EXPECT_EQ(owner->cubit->memberById(paused)->status, WorkspaceMemberStatus::disabled);
}

}  // namespace
}  // namespace quorvi

namespace quorvi {
namespace {

class ConfirmSecretaryActionTest : public WorkspaceTeamScreensTest {};

// The question is answered through a future: the cancelling button gives false, the confirming one
// true. Two dialogs are opened in turn, one for each answer.
TEST_F(ConfirmSecretaryActionTest, OnlyTheConfirmingButtonSaysYes) {
  QWidget window;
  window.resize(700, 700);
  window.show();
  QFuture<bool> kept = confirmSecretaryAction(&window, QStringLiteral("Cancel this invite?"),
                                              QStringLiteral("Nobody can join with it once it's cancelled."),
                                              QStringLiteral("Cancel invite"));
  quorvi::testing::processEvents();
  auto* dialog = window.findChild<ConfirmationDialog*>();
  ASSERT_TRUE(dialog);
  // The wording of the refusing button comes from the helper, while the confirming one carries the
  // label passed in.
  EXPECT_EQ(dialog->cancelButton()->label(), QStringLiteral("Keep"));
  EXPECT_EQ(dialog->confirmButton()->label(), QStringLiteral("Cancel invite"));
  dialog->cancelButton()->click();
  EXPECT_FALSE(awaitValue(kept));
  // Deletes the first dialog for good; without this, findChild below could return it instead of
  // the second.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QFuture<bool> yes = confirmSecretaryAction(&window, QStringLiteral("t"), QStringLiteral("m"), QStringLiteral("Go"));
  quorvi::testing::processEvents();
  dialog = window.findChild<ConfirmationDialog*>();
  ASSERT_TRUE(dialog);
  dialog->confirmButton()->click();
  EXPECT_TRUE(awaitValue(yes));
}

class SecretaryStatusChipTest : public WorkspaceTeamScreensTest {};

// The label is a static function of status and language, so it is checked without a widget; the
// colour needs a chip and is checked for two of the statuses.
TEST_F(SecretaryStatusChipTest, NamesAndColoursEachStatus) {
  struct Case {
    WorkspaceMemberStatus status;
    QString en;
    QString ar;
  };
  const Case cases[] = {{WorkspaceMemberStatus::pending, "Pending", "قيد الانتظار"},
                        {WorkspaceMemberStatus::active, "Active", "نشط"},
                        {WorkspaceMemberStatus::rejected, "Rejected", "مرفوض"},
                        {WorkspaceMemberStatus::disabled, "Disabled", "معطل"}};
  for (const Case& c : cases) {
    // The flag selects the language, true for English and false for Arabic, independently of the
    // notifier.
    EXPECT_EQ(SecretaryStatusChip::labelOf(c.status, true), c.en);
    EXPECT_EQ(SecretaryStatusChip::labelOf(c.status, false), c.ar);
  }
  QWidget host;
  // The chip is a temporary that ends with the statement, before its parent does.
  EXPECT_EQ(SecretaryStatusChip(WorkspaceMemberStatus::pending, &host).color(), QColor::fromRgba(kSecretaryAmber));
  EXPECT_EQ(SecretaryStatusChip(WorkspaceMemberStatus::active, &host).color(), QColor::fromRgba(kSecretaryGreen));
}

}  // namespace
}  // namespace quorvi

// Desktop layout of the team screens at 1280 x 720, in both directions.
namespace quorvi {
namespace {

/// The horizontal span of what a widget draws, in `frame`'s coordinates.
std::pair<int, int> teamLayoutInk(QWidget* w, QWidget* frame) {
  // Starts out fully transparent, so a pixel that is not transparent afterwards was painted by the
  // widget.
  QImage img(w->size(), QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  // Asks for the children but not for the window background, which would fill the whole image and
  // count as ink.
  w->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
  // Start values outside the image on the opposite sides, so the first pixel found replaces both.
  // If nothing is painted, the result has its first value above its second.
  int lo = img.width(), hi = -1;
  for (int y = 0; y < img.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      // Passes over nearly transparent pixels, such as the faint edges of smoothed letters, which
      // would widen the span.
      if (qAlpha(line[x]) > 40) {
        lo = std::min(lo, x);
        hi = std::max(hi, x);
      }
    }
  }
  // Moves the span from the widget's own coordinates to the frame's, which requires the frame to
  // be an ancestor of the widget. With the widget at x 50 and ink from 4 to 90, the result is 54
  // to 140.
  const int origin = w->mapTo(frame, QPoint(0, 0)).x();
  return {origin + lo, origin + hi};
}

/// Where a line of text starts in the reading direction.
int teamLayoutStart(QWidget* w, QWidget* frame, bool rtl) {
  // Arabic lines begin at their right end, so the start is the last inked column there and the
  // first one otherwise.
  const auto [lo, hi] = teamLayoutInk(w, frame);
  return rtl ? hi : lo;
}

// Compares what is painted and not the label's geometry: a label can fill the row while its text
// sits at the wrong end, and its rectangle would not show that.
TEST_F(WorkspaceTeamPageTest, EMailsStartWhereTheNamesStartAt1280) {
  auto owner = ownerWithATeam();
  for (const char* lang : {"ar", "en"}) {
    SCOPED_TRACE(lang);
    teamScreensUseLanguage(lang);
    const bool rtl = QString::fromLatin1(lang) == u"ar";
    QWidget window;
    window.resize(1280, 720);
    auto* page = new WorkspaceTeamPage(*owner->cubit, [] {}, &window);
    page->resize(1280, 720);
    window.show();
    quorvi::testing::processEvents();
    ASSERT_EQ(page->mode(), QStringLiteral("owner"));
    const auto members = page->findChildren<SecretaryMemberCard*>();
    // The paused assistant has a card too; the join request does not count here and is checked
    // below.
    ASSERT_EQ(members.size(), 3);
    for (SecretaryMemberCard* card : members) {
      auto* name = card->findChild<StyledText*>(QStringLiteral("SecretaryMemberName"));
      auto* mail = card->findChild<StyledText*>(QStringLiteral("SecretaryMemberEmail"));
      ASSERT_TRUE(name && mail);
      // Three pixels of play, since letters do not all begin at the very edge of their space.
      EXPECT_NEAR(teamLayoutStart(mail, card, rtl), teamLayoutStart(name, card, rtl), 3) << mail->text().toStdString();
    }
    const auto requests = page->findChildren<SecretaryRequestCard*>();
    ASSERT_EQ(requests.size(), 1);
    auto* name = requests.first()->findChild<StyledText*>(QStringLiteral("SecretaryRequestName"));
    StyledText* mail = nullptr;
    // The request's e-mail line is recognised by its @ sign, which the person's name does not
    // contain.
    for (StyledText* t : requests.first()->findChildren<StyledText*>()) {
      if (t->text().contains(u'@')) mail = t;
    }
    ASSERT_TRUE(name && mail);
    EXPECT_NEAR(teamLayoutStart(mail, requests.first(), rtl), teamLayoutStart(name, requests.first(), rtl), 3);
  }
}

// In each module card the count, such as "1/4", has to begin where the module's name does, in both
// reading directions.
TEST_F(WorkspacePermissionsPageTest, ModuleCountsStartUnderTheModuleNamesAt1280) {
  for (const char* lang : {"ar", "en"}) {
    SCOPED_TRACE(lang);
    teamScreensUseLanguage(lang);
    const bool rtl = QString::fromLatin1(lang) == u"ar";
    QWidget editorWindow;
    editorWindow.resize(1280, 720);
    auto* editor = new WorkspacePermissionsPage({P::viewStudents, P::viewGroups}, QStringLiteral("Sara"), {},
                                                &editorWindow);
    editor->resize(1280, 720);
    editorWindow.show();
    quorvi::testing::processEvents();
    int checked = 0;
    // Finds the cards by the beginning of their object names, so the test does not have to list
    // the modules.
    for (QWidget* card : editor->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^PermissionsModule_")))) {
      StyledText* label = nullptr;
      StyledText* count = nullptr;
      for (StyledText* t : card->findChildren<StyledText*>()) {
        // A text of digits, a slash and digits is the count. The first other text longer than two
        // characters is taken for the name, which passes over very short ones.
        if (QRegularExpression(QStringLiteral("^[0-9]+/[0-9]+$")).match(t->text()).hasMatch()) count = t;
        else if (!label && t->text().size() > 2) label = t;
      }
      ASSERT_TRUE(label && count) << card->objectName().toStdString();
      EXPECT_NEAR(teamLayoutStart(count, card, rtl), teamLayoutStart(label, card, rtl), 3)
          << label->text().toStdString();
      ++checked;
    }
    // Without this number the test would pass if no card matched the expression and the loop did
    // nothing.
    EXPECT_EQ(checked, 8);
  }
}

// Two checks on one page at two widths and in both directions: how the request's buttons share
// their row, and whether the floating button leaves the last card free once scrolled to the end.
TEST_F(WorkspaceTeamPageTest, RequestButtonsSpanTheCardAndTheLastCardScrollsClearOfTheAddButton) {
  auto owner = ownerWithATeam();
  // The whole window, and the shell's content beside its open sidebar.
  for (const auto& [lang, width] : {std::pair{"ar", 1280}, std::pair{"en", 1280}, std::pair{"ar", 1028},
                                    std::pair{"en", 1028}}) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::fromLatin1(lang)).arg(width).toStdString());
    teamScreensUseLanguage(lang);
    QWidget window;
    window.resize(width, 720);
    auto* page = new WorkspaceTeamPage(*owner->cubit, [] {}, &window);
    page->resize(width, 720);
    window.show();
    quorvi::testing::processEvents();
    auto* request = page->findChild<SecretaryRequestCard*>();
    ASSERT_TRUE(request);
    // The room left between the margins of the card's column, which the two buttons and the gap
    // between them have to fill.
    const int inner = request->width() - request->column()->contentsMargins().left() -
                      request->column()->contentsMargins().right();
    AppButton* reject = request->rejectButton();
    AppButton* approve = request->approveButton();
    // The outermost edges are used because the buttons change sides with the direction. right() is
    // the last column inside, hence the 1: from 0 to 99 is a width of 100.
    const int span = std::max(reject->geometry().right(), approve->geometry().right()) -
                     std::min(reject->geometry().left(), approve->geometry().left()) + 1;
    EXPECT_EQ(span, inner) << "the two buttons fill the card's row";
    // The tolerance leaves room for rounding to whole pixels, for instance 301 to 150.
    EXPECT_NEAR(double(approve->width()) / reject->width(), 2.0, 0.1) << "two shares against one";
    EXPECT_EQ(reject->labelColor(), AppTheme::current().scheme.error) << "the refusal reads in the error colour";

    auto* scroll = page->findChild<WorkspaceOwnerTeamContent*>()->findChild<QScrollArea*>();
    ASSERT_TRUE(scroll);
    // If everything fitted, there would be nothing to scroll and the check against the button
    // would prove nothing.
    ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0) << "the team is taller than the window";
    // At the very end of the range, the last card is as high up as it can get.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    quorvi::testing::processEvents();
    auto* last = page->findChild<SecretaryOwnerOnlyCard*>();
    ASSERT_TRUE(last);
    // Mapped into the page's coordinates, because the card lies inside the scrolled content and
    // its own geometry is relative to its parent there.
    const QRect lastRect(last->mapTo(page, QPoint(0, 0)), last->size());
    const QRect add = page->addAssistantButton()->geometry();
    ASSERT_TRUE(page->addAssistantButton()->isVisible());
    // Strictly less: the card's last row has to lie above the button's first one.
    EXPECT_LT(lastRect.bottom(), add.top()) << "the last card ends above the floating button";

    const QString png = quorvi::testing::screenshotPath(QStringLiteral("team_page_%1_end_%2.png").arg(width).arg(QString::fromLatin1(lang)));
    quorvi::testing::renderToPng(window, png);
    // Back to the top for the second picture, so that both ends of the page are on record for each
    // width and language.
    scroll->verticalScrollBar()->setValue(0);
    quorvi::testing::processEvents();
    quorvi::testing::renderToPng(
        window, quorvi::testing::screenshotPath(QStringLiteral("team_page_%1_top_%2.png").arg(width).arg(QString::fromLatin1(lang))));
  }
}

}  // namespace
}  // namespace quorvi
