// The hub's account section: which rows show for which account, the
// password row after a save, and the deletion with its confirmation.
#include "features/settings/presentation/account_settings_section.h"

#include "core/widgets/motion/circular_spinner.h"
#include "features/settings/presentation/password_settings_screen.h"
#include "features/settings/presentation/settings_components/settings_card.h"
#include "features/settings/presentation/settings_components/settings_tile.h"
#include "hub_test_support.h"

#include <QLineEdit>
#include <QPromise>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// Drives the account section with a scripted user and a deletion whose end the test decides. The
// section asks for the user through a callback, so a test sets scripted.user before open().
// Confirming a deletion creates a pending promise, which keeps the section in its deleting state
// until finishDeletion() gives the result; the outcome then shows as a notice or as a route in
// went. The password row opens the real password page over the same scripted sign-in, and the
// page's close callback leads back to the section.
class AccountSettingsSectionTest : public hubtest::HubTest {
protected:
  AccountSettingsSection* open() {
    AccountSettingsSection::Dependencies deps;
    deps.currentUser = [this] { return scripted.currentUser(); };
    deps.makeEmailAuth = emailAuthOver(scripted);
    deps.deleteAccount = [this] {
      ++deletions;
      // A fresh promise for each deletion, since a finished one can't be used again. It is started
      // but left without a result, so the section sees a running deletion for as long as the test
      // wants.
      deletion = std::make_shared<QPromise<AccountDeletionResult>>();
      deletion->start();
      return deletion->future();
    };
    deps.openPasswordSettings = [this](QWidget*, std::function<void(bool)> onClosed) {
      PasswordSettingsScreen::Dependencies page;
      page.makeEmailAuth = emailAuthOver(scripted);
      page.currentEmail = [this] { return scripted.currentUser() ? scripted.currentUser()->email : QString(); };
      // Passed on unchanged, so the section itself hears how the page closed and can update its
      // password row.
      page.onClosed = std::move(onClosed);
      passwordPage = PasswordSettingsScreen::showOver(window, std::move(page));
    };
    deps.go = [this](const QString& to) { went << to; };
    section = place(new AccountSettingsSection(std::move(deps)));
    return section;
  }

  // Ends the running deletion; no reason means success. It needs a promise, so a confirmed
  // deletion must come first.
  void finishDeletion(std::optional<AccountDeletionFailureReason> reason) {
    deletion->addResult(AccountDeletionResult{reason});
    deletion->finish();
    // A failure is seen by the section leaving its deleting state, a success by a route, whichever
    // comes first. Routes are not cleared, so once one is recorded this wait ends at once.
    ASSERT_TRUE(uikit::waitUntil([&] { return !section->isDeleting() || !went.isEmpty(); }));
    testing::processEvents();
  }

  static void click(SettingsTile* tile) { QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(tile->width() / 2, 10)); }

  AccountSettingsSection* section = nullptr;
  PasswordSettingsScreen* passwordPage = nullptr;
  std::shared_ptr<QPromise<AccountDeletionResult>> deletion;
  int deletions = 0;
  QStringList went;
};

TEST_F(AccountSettingsSectionTest, RowsFollowTheSignedInAccount) {
  uikit::useTheme(true, false);
  struct Case {
    const char* name;
    std::optional<IdentityUser> user;
    // Both the expected title and whether the row should exist at all come from this one field.
    QString passwordTitle;  // empty: no password row
    QString passwordSubtitle;
    bool deleteRow;
  };
  // The password row depends on an email address and its wording on whether "password" is among
  // the providers. The last account has a provider but no address: it gets no password row, yet it
  // can still be deleted.
  const Case cases[] = {
      {"nobody", std::nullopt, {}, {}, false},
      {"google only", hubtest::googleUser(u"a@b.c"_s), u"Set a password"_s,
       u"So you can also sign in with a@b.c and a password"_s, true},
      {"password", IdentityUser{u"u2"_s, u"a@b.c"_s, true, {}, {u"google.com"_s, u"password"_s}}, u"Change password"_s,
       u"Password for signing in with a@b.c"_s, true},
      {"no address", IdentityUser{u"u3"_s, {}, true, {}, {u"apple.com"_s}}, {}, {}, true},
  };
  for (const Case& c : cases) {
    scripted.user = c.user;
    open();
    SettingsTile* password = section->passwordTile();
    // Stops the test on a mismatch. The null check below then skips the text checks just for
    // accounts that should have no row.
    ASSERT_EQ(password != nullptr, !c.passwordTitle.isEmpty()) << c.name;
    if (password) {
      EXPECT_EQ(password->title(), c.passwordTitle) << c.name;
      EXPECT_EQ(password->subtitle(), c.passwordSubtitle) << c.name;
      EXPECT_EQ(password->titleColor(), AppTheme::current().scheme.onSurface) << c.name;
    }
    ASSERT_EQ(section->deleteTile() != nullptr, c.deleteRow) << c.name;
    if (SettingsTile* remove = section->deleteTile()) {
      EXPECT_EQ(remove->title(), u"Delete Account"_s);
      EXPECT_EQ(remove->subtitle(), u"Permanently delete your account and all your data"_s);
      EXPECT_EQ(remove->accentColor(), AppTheme::current().scheme.error);
      EXPECT_EQ(remove->leadingGlyph(), std::nullopt);
    }
    // isVisibleTo() asks whether the card would show if the section did, so the answer does not
    // depend on the window being on screen.
    EXPECT_EQ(section->card()->isVisibleTo(section), c.user.has_value()) << c.name;
    delete section;
  }
}

TEST_F(AccountSettingsSectionTest, SavedPasswordTurnsTheRowIntoChangePassword) {
  uikit::useTheme(true, false);
  scripted.user = hubtest::googleUser(u"a@b.c"_s);
  open();
  click(section->passwordTile());
  ASSERT_NE(passwordPage, nullptr);
  // A Google account has no password yet, so the page can neither ask for the current one nor
  // offer to recover it.
  EXPECT_EQ(passwordPage->currentField(), nullptr);
  EXPECT_EQ(passwordPage->forgotButton(), nullptr);
  passwordPage->newField()->edit()->setText(u"long-enough"_s);
  passwordPage->confirmField()->edit()->setText(u"long-enough"_s);
  passwordPage->saveButton()->click();
  // The tile is fetched anew on every poll and checked for null, because the row may be rebuilt
  // while the save is running.
  ASSERT_TRUE(uikit::waitUntil([&] { return section->passwordTile() && section->passwordTile()->title() == u"Change password"_s; }));
  EXPECT_EQ(section->passwordTile()->subtitle(), u"Password for signing in with a@b.c"_s);
  // The password was linked to the signed-in account; the row's new title alone would not show
  // that.
  EXPECT_TRUE(scripted.calls.contains(u"link:password"_s));
}

TEST_F(AccountSettingsSectionTest, DeletionAsksFirstAndAFailureLeavesTheRowUsable) {
  uikit::useTheme(true, false);
  scripted.user = hubtest::googleUser();
  open();

  click(section->deleteTile());
  ConfirmationDialog* question = dialog();
  ASSERT_NE(question, nullptr);
  EXPECT_TRUE(question->isDestructive());
  EXPECT_EQ(question->confirmButton()->label(), u"Delete Account"_s);
  // Declining must end the matter before the delete callback is reached.
  answer(false);
  EXPECT_EQ(deletions, 0);

  click(section->deleteTile());
  answer(true);
  // An assertion, because finishDeletion() below would otherwise use a null promise.
  ASSERT_EQ(deletions, 1);
  EXPECT_TRUE(section->isDeleting());
  ASSERT_NE(section->deleteTile(), nullptr);
  EXPECT_NE(qobject_cast<CircularSpinner*>(section->deleteTile()->trailing()), nullptr);
  // Taps while it runs do nothing.
  click(section->deleteTile());
  testing::processEvents();
  EXPECT_EQ(window->findChild<ConfirmationDialog*>(), nullptr);

  finishDeletion(AccountDeletionFailureReason::network);
  EXPECT_FALSE(section->isDeleting());
  EXPECT_TRUE(went.isEmpty());
  // The whole list is compared, here and after the next failure, so an older notice still present
  // would fail the check.
  EXPECT_EQ(notices(), QStringList{u"Check your internet connection and try again."_s});
  EXPECT_NE(section->deleteTile()->chevron(), nullptr);

  // The same row starts a second deletion, which proves that the failure left it working.
  click(section->deleteTile());
  answer(true);
  finishDeletion(AccountDeletionFailureReason::server);
  EXPECT_EQ(notices(), QStringList{u"Unable to delete your account. Please try again later."_s});

  click(section->deleteTile());
  answer(true);
  finishDeletion(std::nullopt);
  EXPECT_EQ(went, QStringList{u"/login"_s});
}

TEST_F(AccountSettingsSectionTest, ClosedWhileDeletingShowsNothing) {
  scripted.user = hubtest::googleUser();
  open();
  click(section->deleteTile());
  answer(true);
  ASSERT_EQ(deletions, 1);
  // The section goes away while its future is still pending. The result is then given by hand,
  // because finishDeletion() reads the section and would use a dangling pointer.
  delete section;
  deletion->addResult(AccountDeletionResult{std::nullopt});
  deletion->finish();
  testing::processEvents();
  EXPECT_TRUE(went.isEmpty());
  EXPECT_TRUE(notices().isEmpty());
}

TEST_F(AccountSettingsSectionTest, ScreenshotsInBothLanguagesAndThemes) {
  scripted.user = hubtest::googleUser();
  for (const hubtest::HubLook& look : hubtest::kHubLooks) {
    uikit::useTheme(look.english, look.dark);
    window->resize(560, 320);
    open();
    shot(u"account_idle_"_s + look.tag());
    click(section->deleteTile());
    shot(u"account_confirm_"_s + look.tag());
    answer(true);
    // The promise is still unfinished here, which holds the spinner in place for the picture.
    shot(u"account_deleting_"_s + look.tag());
    finishDeletion(AccountDeletionFailureReason::network);
    shot(u"account_failed_"_s + look.tag());
    delete section;
    // Notices belong to the window and outlive the section, so one left over would appear in the
    // next look's pictures.
    for (auto* notice : window->findChildren<AppSnackBarNotice*>()) delete notice;
  }
}

}  // namespace
}  // namespace quorvi
