#pragma once

#include "core/platform/identity_user.h"

#include <QFuture>
#include <QWidget>

#include <functional>
#include <memory>

class QScrollArea;

namespace quorvi {

class AppleAuthService;
class LoginActionsSection;
class LoginHeroSection;

/// The page of "/login": Google in the system browser, Apple where the
/// platform offers it, and e-mail. Writes nothing itself.
class LoginScreen final : public QWidget {
  Q_OBJECT
public:
  struct Dependencies {
    /// Replaces the current location.
    std::function<void(const QString& location)> navigate;
    /// The browser sign-in with Google (signInWithGoogleDesktop).
    std::function<QFuture<IdentityUser>()> signInWithGoogle;
    std::shared_ptr<AppleAuthService> apple;
    /// Checks the two Google build settings (throws when one is empty).
    std::function<void()> checkGoogleSettings;

    /// The application's.
    [[nodiscard]] static Dependencies defaults(std::function<void(const QString&)> navigate);
  };

  static constexpr int kTwoHalvesMinWidth = 1024;
  static constexpr int kCompactBelowHeight = 640;

  explicit LoginScreen(Dependencies dependencies, QWidget* parent = nullptr);
  ~LoginScreen() override;

  [[nodiscard]] bool isTwoHalves() const { return twoHalves_; }
  [[nodiscard]] bool isCompact() const { return compact_; }
  [[nodiscard]] bool isGoogleLoading() const { return googleLoading_; }
  [[nodiscard]] bool appleAvailable() const { return appleAvailable_; }
  /// Whether "Continue with Google" is shown: only with a Google sign-in
  /// whose build settings are all there.
  [[nodiscard]] bool googleOffered() const;
  [[nodiscard]] LoginActionsSection* actions() const { return actions_; }
  [[nodiscard]] LoginHeroSection* hero() const { return hero_; }

protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void relayout();
  void rebuildActions();
  void signInWithGoogle();
  void signInWithApple();
  /// Ends a sign-in of either provider: on to the post-login page, or one
  /// message (the error's diagnostics go to the debug line under `tag`).
  void finishSignIn(const QFuture<IdentityUser>& flow, const QString& tag);
  void showSignInError(const QString& code);
  void setLoading(bool google, bool apple);

  Dependencies d_;
  bool googleLoading_ = false;
  bool appleLoading_ = false;
  bool appleAvailable_ = false;
  bool twoHalves_ = false;
  bool compact_ = false;
  bool laidOut_ = false;
  LoginHeroSection* hero_;
  LoginActionsSection* actions_ = nullptr;
  QWidget* heroHalf_;
  QWidget* actionsHalf_;
  QScrollArea* scroll_;
  QWidget* column_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quorvi
