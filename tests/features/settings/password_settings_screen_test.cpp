// The password page over the local identity service (accounts with a
// password) and a scripted one (Google accounts, which the local service
// cannot hold).
#include "features/settings/presentation/password_settings_screen.h"

#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/styled_text.h"
#include "features/settings/presentation/settings_components/settings_page_bar.h"
#include "hub_test_support.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// Runs the password page over an identity service the test picks, types into its fields, saves,
// and checks what came back: field errors, the notice, log lines and the value the page closed
// with. The fixture's callbacks record into forgotFor, closed and logged, which only grow during a
// test. An account with a password has a current field and a forgot button; a Google account has
// neither, so the helpers accept null fields. The page's callbacks refer to the identity service,
// so the service must outlive the page.
class PasswordSettingsScreenTest : public hubtest::HubTest {
protected:
  PasswordSettingsScreen* open(IdentityService& identity, bool reauthOk = true) {
    PasswordSettingsScreen::Dependencies deps;
    deps.makeEmailAuth = emailAuthOver(identity, reauthOk);
    deps.currentEmail = [&identity] { return identity.currentUser() ? identity.currentUser()->email : QString(); };
    // Stands in for the reset page: it notes the address and keeps the callback, so the test
    // decides when the reset ends and with which result.
    deps.openForgotPassword = [this](QWidget*, const QString& email, std::function<void(bool)> onClosed) {
      forgotFor << email;
      forgotClosed = std::move(onClosed);
    };
    deps.onClosed = [this](bool saved) { closed << saved; };
    deps.log = [this](const QString& line) { logged << line; };
    screen = PasswordSettingsScreen::showOver(window, std::move(deps));
    settle();
    return screen;
  }

  // The current password is dropped silently when the page has no field for it, so tests of Google
  // accounts pass {} there.
  void type(const QString& current, const QString& next, const QString& confirm) {
    if (screen->currentField()) screen->currentField()->edit()->setText(current);
    screen->newField()->edit()->setText(next);
    screen->confirmField()->edit()->setText(confirm);
  }

  void saveAndWait() {
    screen->saveButton()->click();
    // closed is looked at first: once the page has reported its end, this wait does not touch
    // screen again. A save that fails keeps the page open, so the end of isSaving() counts as
    // well. closed is never emptied, so after a successful save the wait would return at once for
    // a second one.
    ASSERT_TRUE(uikit::waitUntil([&] { return !closed.isEmpty() || !screen->isSaving(); }, 8000));
    testing::processEvents();
  }

  [[nodiscard]] bool formEnabled() const {
    for (AuthFormField* f : {screen->currentField(), screen->newField(), screen->confirmField()}) {
      if (f && !f->isEnabled()) return false;
    }
    return screen->saveButton()->isEnabled();
  }

  PasswordSettingsScreen* screen = nullptr;
  QStringList forgotFor;
  std::function<void(bool)> forgotClosed;
  QList<bool> closed;
  QStringList logged;
};

TEST_F(PasswordSettingsScreenTest, FormRefusesBeforeAnythingIsSent) {
  uikit::useTheme(true, false);
  // The provider list names password, so the page takes this for an account that has one and shows
  // the current field.
  scripted.user = IdentityUser{u"u1"_s, u"a@b.c"_s, true, {}, {u"password"_s}};
  struct Case {
    QString current, next, confirm;
    QString currentError, newError, confirmError;
  };
  // Seven characters are one short of the minimum, and the empty current field is reported in the
  // same pass; the matching confirmation gets no error. The other two cases meet the minimum of
  // eight and fail only on the comparison.
  const Case cases[] = {
      {{}, u"1234567"_s, u"1234567"_s, u"Enter your current password"_s, u"Password must be at least 8 characters"_s, {}},
      // Letter case counts.
      {u"old-pass"_s, u"Abcdefgh"_s, u"abcdefgh"_s, {}, {}, u"Passwords do not match"_s},
      // Spaces are characters; a trailing one makes a difference.
      {u"old-pass"_s, u"12345678"_s, u"12345678 "_s, {}, {}, u"Passwords do not match"_s},
  };
  open(scripted);
  // One page takes all cases, so errors from an earlier case have to clear: the first sets a
  // current-password error, the second expects none.
  for (const Case& c : cases) {
    type(c.current, c.next, c.confirm);
    screen->saveButton()->click();
    testing::processEvents();
    EXPECT_EQ(screen->currentField()->error(), c.currentError) << c.next.toStdString();
    EXPECT_EQ(screen->newField()->error(), c.newError) << c.next.toStdString();
    EXPECT_EQ(screen->confirmField()->error(), c.confirmError) << c.next.toStdString();
    EXPECT_FALSE(screen->isSaving());
  }
  // An empty call list shows that the refusals came from the form alone.
  EXPECT_TRUE(scripted.calls.isEmpty()) << scripted.calls.join(u", ").toStdString();
  EXPECT_TRUE(closed.isEmpty());
}

TEST_F(PasswordSettingsScreenTest, EightSpacesGoToTheServiceUnchanged) {
  uikit::useTheme(true, false);
  signUpLocal(u"mona@example.com"_s, u"first-pass"_s);
  open(*local);
  EXPECT_TRUE(screen->hasPassword());
  EXPECT_EQ(screen->title(), u"Change password"_s);
  EXPECT_EQ(screen->heading(), u"Password for signing in with mona@example.com"_s);
  EXPECT_EQ(screen->explanation(), nullptr);
  // Eight spaces just reach the minimum; if they were trimmed, the length would be 0 and the form
  // would refuse them.
  const QString spaces(8, u' ');
  type(u"first-pass"_s, spaces, spaces);
  saveAndWait();
  EXPECT_EQ(closed, QList<bool>{true});
  EXPECT_EQ(notices(), QStringList{u"Password changed"_s});
  // The new password is the eight spaces exactly.
  auto out = local->signOut();
  // Signing out first makes the sign-in below depend on the stored password rather than on the
  // open session.
  ASSERT_TRUE(uikit::waitUntil([&] { return out.isFinished(); }));
  auto in = local->signInWithEmailAndPassword(u"mona@example.com"_s, spaces);
  ASSERT_TRUE(uikit::waitUntil([&] { return in.isFinished(); }, 8000));
  EXPECT_EQ(futureError(in), nullptr);
}

TEST_F(PasswordSettingsScreenTest, WrongCurrentPasswordUsesTheChangeWording) {
  uikit::useTheme(true, false);
  signUpLocal(u"mona@example.com"_s, u"first-pass"_s);
  open(*local);
  type(u"not-the-one"_s, u"second-pass"_s, u"second-pass"_s);
  saveAndWait();
  EXPECT_TRUE(closed.isEmpty());
  EXPECT_EQ(notices(), QStringList{u"Current password is incorrect"_s});
  EXPECT_TRUE(formEnabled());
  EXPECT_EQ(logged.size(), 1);
  EXPECT_TRUE(logged.value(0).startsWith(u"[PasswordSettings] save failed code="_s));
}

TEST_F(PasswordSettingsScreenTest, GoogleAccountSetsAPassword) {
  uikit::useTheme(true, false);
  scripted.user = hubtest::googleUser(u"a@b.c"_s);
  open(scripted);
  EXPECT_FALSE(screen->hasPassword());
  EXPECT_EQ(screen->title(), u"Set a password"_s);
  EXPECT_EQ(screen->heading(), u"So you can also sign in with a@b.c and a password"_s);
  EXPECT_EQ(screen->currentField(), nullptr);
  EXPECT_EQ(screen->forgotButton(), nullptr);
  ASSERT_NE(screen->explanation(), nullptr);
  // One eye for all three fields.
  ASSERT_NE(screen->newField()->eyeButton(), nullptr);
  screen->newField()->eyeButton()->click();
  EXPECT_FALSE(screen->isObscured());
  // The eye clicked belongs to the new field; the confirm field showing plain text proves that the
  // state is shared.
  EXPECT_EQ(screen->confirmField()->edit()->echoMode(), QLineEdit::Normal);

  type({}, u"long-enough"_s, u"long-enough"_s);
  saveAndWait();
  EXPECT_EQ(closed, QList<bool>{true});
  EXPECT_EQ(notices(), QStringList{u"Password set. You can now also sign in with your email and password."_s});
  EXPECT_TRUE(scripted.calls.contains(u"link:password"_s));
}

TEST_F(PasswordSettingsScreenTest, CancelledGoogleCheckIsSilent) {
  uikit::useTheme(true, false);
  scripted.user = hubtest::googleUser(u"a@b.c"_s);
  // Linking is scripted to demand a recent sign-in, which leads to the Google check; reauthOk
  // false makes that check end as cancelled.
  scripted.linkErrors = {u"requires-recent-login"_s};
  open(scripted, /*reauthOk=*/false);
  type({}, u"long-enough"_s, u"long-enough"_s);
  saveAndWait();
  EXPECT_TRUE(closed.isEmpty());
  EXPECT_TRUE(screen->isVisible());
  EXPECT_TRUE(formEnabled());
  EXPECT_TRUE(notices().isEmpty());
  EXPECT_EQ(logged, QStringList{u"[PasswordSettings] save failed code=reauth-cancelled"_s});
}

// The scripted identity service, except that linking a password fails with
// an error that is not a sign-in error (a broken store, say).
class BrokenLinkIdentity final : public IdentityService {
public:
  // Public so that a test can set the signed-in user; each override except linkWithCredential()
  // passes its call on to it.
  hubtest::ScriptedIdentity inner;

  bool hasApp() const override { return inner.hasApp(); }
  QFuture<void> initializeApp(const IdentityAppOptions& o) override { return inner.initializeApp(o); }
  std::optional<IdentityUser> currentUser() const override { return inner.currentUser(); }
  Subscription listenAuthState(AuthStateListener l) override { return inner.listenAuthState(std::move(l)); }
  QFuture<QString> idToken(bool force) override { return inner.idToken(force); }
  QFuture<IdentityUser> signInWithEmailAndPassword(const QString& e, const QString& p) override {
    return inner.signInWithEmailAndPassword(e, p);
  }
  QFuture<IdentityUser> createUserWithEmailAndPassword(const QString& e, const QString& p) override {
    return inner.createUserWithEmailAndPassword(e, p);
  }
  QFuture<void> updateDisplayName(const QString& n) override { return inner.updateDisplayName(n); }
  QFuture<void> reload() override { return inner.reload(); }
  QFuture<void> signOut() override { return inner.signOut(); }
  QFuture<IdentityTokenResult> idTokenResult(bool force) override { return inner.idTokenResult(force); }
  QFuture<void> sendEmailVerification() override { return inner.sendEmailVerification(); }
  QFuture<void> setLanguageCode(const QString& c) override { return inner.setLanguageCode(c); }
  QFuture<IdentityUser> signInWithCredential(const IdentityCredential& c) override { return inner.signInWithCredential(c); }
  // The error travels in the returned future as a plain runtime_error, so it carries no sign-in
  // code to choose a wording from.
  QFuture<void> linkWithCredential(const IdentityCredential&) override {
    return failedFuture(std::make_exception_ptr(std::runtime_error("the account store could not be written")));
  }
  QFuture<void> reauthenticateWithCredential(const IdentityCredential& c) override {
    return inner.reauthenticateWithCredential(c);
  }
  QFuture<void> updatePassword(const QString& p) override { return inner.updatePassword(p); }
};

TEST_F(PasswordSettingsScreenTest, AnErrorThatIsNoSignInErrorIsShownInWords) {
  const struct {
    bool english;
    QString message;
  } cases[] = {{true, u"Couldn't save the password. Try again."_s}, {false, u"تعذر حفظ كلمة المرور، حاول مرة أخرى"_s}};
  for (const auto& c : cases) {
    uikit::useTheme(c.english, false);
    // Lives for one round, and the page's callbacks hold a reference to it, so the page has to be
    // deleted before the round ends.
    BrokenLinkIdentity broken;
    broken.inner.user = hubtest::googleUser(u"a@b.c"_s);
    open(broken);
    type({}, u"long-enough"_s, u"long-enough"_s);
    saveAndWait();
    EXPECT_TRUE(closed.isEmpty());
    EXPECT_TRUE(formEnabled());
    EXPECT_EQ(notices(), QStringList{c.message});
    ASSERT_NE(AppSnackBarHost::of(window).current(), nullptr);
    EXPECT_EQ(AppSnackBarHost::of(window).current()->type(), SnackBarType::error);
    // The shot shows the notice once it has faded in (its effect gone).
    EXPECT_TRUE(uikit::waitUntil([this] { return AppSnackBarHost::of(window).current()->graphicsEffect() == nullptr; }))
        << "the notice never finished fading in";
    shot(u"password_save_failed_"_s + (c.english ? u"en"_s : u"ar"_s));
    // Clears the notice so that the next round reads its own, in the other language.
    AppSnackBarHost::of(window).hideCurrent();
    delete screen;
    screen = nullptr;
  }
}

TEST_F(PasswordSettingsScreenTest, ResetOfTheCurrentPasswordClosesThePage) {
  uikit::useTheme(false, false);
  signUpLocal(u"mona@example.com"_s, u"first-pass"_s);
  open(*local);
  EXPECT_EQ(screen->title(), u"تغيير كلمة المرور"_s);
  ASSERT_NE(screen->forgotButton(), nullptr);
  screen->forgotButton()->click();
  EXPECT_EQ(forgotFor, QStringList{u"mona@example.com"_s});
  // Leaving the reset keeps this page; a reset closes it with true.
  forgotClosed(false);
  EXPECT_TRUE(closed.isEmpty());
  // The second click supplies a fresh callback; closed ends with one entry, so the first result
  // never closed the page.
  screen->forgotButton()->click();
  forgotClosed(true);
  EXPECT_EQ(closed, QList<bool>{true});
}

TEST_F(PasswordSettingsScreenTest, ScreenshotsInBothLanguagesAndThemes) {
  signUpLocal(u"mona@example.com"_s, u"first-pass"_s);
  scripted.user = hubtest::googleUser(u"mona@example.com"_s);
  for (const hubtest::HubLook& look : hubtest::kHubLooks) {
    uikit::useTheme(look.english, look.dark);
    open(*local);
    // Aims at all three errors at once: no current password, seven characters where eight are
    // needed, and a confirmation that differs. The form refuses, so the local account is unchanged
    // for the next look.
    type({}, u"1234567"_s, u"1234"_s);
    screen->saveButton()->click();
    shot(u"password_change_errors_"_s + look.tag());
    delete screen;
    open(scripted);
    shot(u"password_set_"_s + look.tag());
    delete screen;
  }
}

}  // namespace
}  // namespace quorvi
