#pragma once

// Shared pieces of the settings hub tests: a themed window, the local
// identity service on a temporary file, a scripted one for Google accounts,
// and readers for notices and dialogs.

#include "core/platform/local_identity_service.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "features/auth/domain/email_auth_service.h"

#include "../../core/widgets/motion/ui_kit_test_support.h"
#include "../auth/auth_test_support.h"
#include "test_support.h"

#include <QCoreApplication>

#include <memory>

namespace quorvi::hubtest {

using auth_testing::ScriptedIdentity;

inline IdentityUser googleUser(const QString& email = QStringLiteral("mona@example.com")) {
  return IdentityUser{QStringLiteral("uid-g"), email, true, QStringLiteral("Mona"), {QStringLiteral("google.com")}};
}

class HubTest : public uikit::UiKitTest {
protected:
  void SetUp() override {
    UiKitTest::SetUp();
    window->resize(720, 900);
    local = std::make_unique<LocalIdentityService>(dir.filePath(QStringLiteral("accounts.json")), 1000);
    (void)local->initializeApp({});
  }
  void TearDown() override {
    testing::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    UiKitTest::TearDown();
  }

  /// Signs up a local account with a password and leaves it signed in.
  void signUpLocal(const QString& email, const QString& password) {
    auto created = local->createUserWithEmailAndPassword(email, password);
    ASSERT_TRUE(uikit::waitUntil([&] { return created.isFinished(); }));
    ASSERT_TRUE(local->currentUser().has_value());
  }

  /// An e-mail service over `identity`; the Google check answers `reauthOk`.
  std::function<std::unique_ptr<EmailAuthService>()> emailAuthOver(IdentityService& identity, bool reauthOk = true) {
    return [&identity, reauthOk] {
      return std::make_unique<EmailAuthService>(
          identity, [reauthOk](const IdentityUser&) { return readyFuture(reauthOk); });
    };
  }

  /// The message of the notice the window shows (or is about to), if any.
  [[nodiscard]] QStringList notices() const {
    AppSnackBarNotice* notice = AppSnackBarHost::of(window).current();
    return notice ? QStringList{notice->message()} : QStringList{};
  }

  [[nodiscard]] ConfirmationDialog* dialog() const {
    ConfirmationDialog* shown = nullptr;
    uikit::waitUntil([&] { return (shown = window->findChild<ConfirmationDialog*>()) != nullptr; }, 1000);
    return shown;
  }

  void answer(bool yes) {
    ConfirmationDialog* d = dialog();
    ASSERT_NE(d, nullptr);
    (yes ? d->confirmButton() : d->cancelButton())->click();
    testing::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    testing::processEvents();
  }

  void shot(const QString& name) {
    settle();
    testing::processEvents();
    EXPECT_TRUE(testing::renderToPng(*window, testing::screenshotPath(name + QStringLiteral(".png"))));
  }

  testing::TempDir dir;
  std::unique_ptr<LocalIdentityService> local;
  ScriptedIdentity scripted;
};

/// Each language and brightness, with its file-name tag.
struct HubLook {
  bool english;
  bool dark;
  [[nodiscard]] QString tag() const {
    return QString::fromLatin1(english ? "en_" : "ar_") + QString::fromLatin1(dark ? "dark" : "light");
  }
};
inline constexpr HubLook kHubLooks[] = {{false, false}, {false, true}, {true, false}, {true, true}};

}  // namespace quorvi::hubtest
