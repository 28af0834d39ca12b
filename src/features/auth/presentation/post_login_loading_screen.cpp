/*
 * Takes a freshly signed-in user to a usable workspace while a shimmering logo is shown. The first
 * showEvent() or a retry starts a Run, which prepares the user, opens the account's scope,
 * recovers the workspace, writes the login settings and navigates on. Each asynchronous step has a
 * time limit, and a failure ends in a status view that replaces the loading view. A Run has its
 * own copy of the services and only a weak hold on the screen, so it must ask shown() before it
 * uses the screen.
 */
#include "features/auth/presentation/post_login_loading_screen.h"

#include "core/theme/app_theme.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/motion/shimmer.h"
#include "core/widgets/rive/asset_bundle.h"
#include "features/auth/domain/email_auth_service.h"
#include "features/auth/domain/auth_async.h"
#include "features/auth/domain/owner_workspace_recovery.h"
#include "features/auth/presentation/auth_texts.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <cmath>

namespace quorvi {

namespace {

using auth_async::withDeadline;

// The logo under its shimmer: only its shape shows, in the shimmer's
// colours. The brand word stands in when the logo file cannot be read.
class PostLoginLogo final : public QWidget {
public:
  static constexpr int kWidth = 150;

  explicit PostLoginLogo(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("post-login-logo"));
    // Starts with invalid colours; syncTheme() sets the real ones straight away.
    shimmer_ = new Shimmer(this, QColor(), QColor());
    syncTheme();
  }

protected:
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::PaletteChange) syncTheme();
    QWidget::changeEvent(event);
  }

  void paintEvent(QPaintEvent*) override {
    // Drawn on its own transparent layer so the shimmer paints the shape only.
    const qreal dpr = devicePixelRatioF();
    // The image is scaled for one pixel ratio, so a move to a screen with another ratio loads it
    // again.
    if (!logo_.isNull() && !qFuzzyCompare(logo_.devicePixelRatio(), dpr)) load();
    // Sized in physical pixels: 150 wide at a ratio of 2 gives a layer of 300 pixels, which the
    // ratio set below maps back to 150.
    QImage layer((QSizeF(size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(dpr);
    layer.fill(Qt::transparent);
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    if (!logo_.isNull()) {
      p.drawImage(QPointF(0, 0), logo_);
    } else {
      QFont font = AppTheme::current().textTheme.headlineLarge.font();
      font.setFamily(QStringLiteral("Inter"));
      font.setWeight(QFont::ExtraBold);
      p.setFont(font);
      // Any opaque colour would do, since the next composition step keeps only the coverage of the
      // letters.
      p.setPen(Qt::black);
      p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Quorvi"));
    }
    // SourceIn paints the gradient only where the layer is already opaque and scales it by that
    // opacity, so the background stays transparent and the edges stay smooth.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(rect(), shimmer_->gradient(QRectF(rect())));
    // The painter must let go of the layer before the layer is drawn on the widget.
    p.end();
    QPainter(this).drawImage(QPoint(0, 0), layer);
  }

private:
  // logo_dark.png in the dark theme and logo.png in the light one: under the
  // shimmer only the shape counts.
  void load() {
    const bool dark = AppTheme::current().isDark();
    const auto bytes = AssetBundle::read(dark ? QStringLiteral("assets/images/logo_dark.png")
                                              : QStringLiteral("assets/images/logo.png"));
    QImage image;
    // Emptied first, so that a failed load leaves a null image and paintEvent() draws the word
    // instead.
    logo_ = QImage();
    if (bytes && image.loadFromData(*bytes) && image.width() > 0) {
      const qreal dpr = devicePixelRatioF();
      logo_ = image.scaledToWidth(int(std::lround(kWidth * dpr)), Qt::SmoothTransformation);
      logo_.setDevicePixelRatio(dpr);
      // Keeps the file's proportions at the fixed width: a 600x200 image gives 150x50. The width
      // test above guards this division.
      setFixedSize(kWidth, int(std::lround(kWidth * double(image.height()) / image.width())));
    } else {
      setFixedSize(kWidth, 96);
    }
  }

  void syncTheme() {
    load();
    // The brand's primary with a lighter band sweeping over it.
    const QColor base = AppTheme::current().scheme.primary;
    // Moves each channel 55 percent of the way to white, so 0.2 becomes 0.2 + 0.8 * 0.55 = 0.64.
    const QColor highlight = QColor::fromRgbF(float(base.redF() + (1 - base.redF()) * 0.55f),
                                              float(base.greenF() + (1 - base.greenF()) * 0.55f),
                                              float(base.blueF() + (1 - base.blueF()) * 0.55f));
    shimmer_->setColors(base, highlight);
    update();
  }

  Shimmer* shimmer_;
  QImage logo_;
};

QString postLoginTypeName(const std::exception_ptr& error) { return errorTypeName(error); }

}  // namespace

/// One run of the post-login sequence. It keeps the services, so the writes
/// after a ready recovery happen even when the screen has gone.
class PostLoginLoadingScreen::Run : public std::enable_shared_from_this<Run> {
public:
  Run(PostLoginLoadingScreen* screen, PostLoginServices services)
      : screen_(screen), alive_(screen->alive_), s_(std::move(services)) {}

  // Each callback captures a shared pointer to the run, which is what keeps it alive between
  // steps. An exception thrown before there is a future goes to failed().
  void start() {
    auto self = shared_from_this();
    QFuture<PostLoginAuthResult> prepared;
    try {
      prepared = s_.gateway().prepareSignedInUser();
    } catch (...) {
      return failed(std::current_exception());
    }
    whenFinished(withDeadline(prepared, kIdentityLimit, s_.delay), [self](const QFuture<PostLoginAuthResult>& done) {
      if (!self->shown()) return;
      PostLoginAuthResult result;
      // A failed future and an elapsed limit are treated alike here.
      if (futureError(done)) {
        result.status = PostLoginAuthStatus::authError;  // 15 seconds passed
      } else {
        result = done.result();
      }
      // Tested before the general check below, which would otherwise show this status as an
      // authentication error.
      if (result.status == PostLoginAuthStatus::unverifiedEmail) {
        return self->screen_->setStatus(PostLoginViewStatus::unverifiedEmail);
      }
      // An authenticated result without a user counts as an error too, since the later steps need
      // the user's uid and e-mail.
      if (result.status != PostLoginAuthStatus::authenticated || !result.user) {
        return self->screen_->setStatus(PostLoginViewStatus::authError);
      }
      self->user_ = *result.user;
      self->openScope();
    });
  }

private:
  // The weak pointer expires with the screen. screen_ is a plain pointer and may be used only
  // while this is true.
  [[nodiscard]] bool shown() const { return !alive_.expired(); }
  void log(const QString& line) const {
    if (s_.log) s_.log(line);
  }

  void openScope() {
    const QString uid = user_.uid;
    log(QStringLiteral("[FIREBASE_AUTH] uid=") + uid + QStringLiteral(" ready"));
    // Taken before the scope opens: nothing may create the file before the
    // recovery has looked for the account's cloud copy.
    hadDatabaseFile_ = s_.userDatabaseExists(uid);
    auto self = shared_from_this();
    QFuture<void> opening;
    try {
      opening = s_.initializeUserScope(uid);
    } catch (...) {
      opening = failedFuture(std::current_exception());
    }
    whenFinished(withDeadline(opening, kScopeLimit, s_.delay), [self](const QFuture<void>& done) {
      // The failure is logged and recorded even when the screen has gone; only the status change
      // needs it.
      if (auto error = futureError(done)) {
        self->log(QStringLiteral("[PostLogin] dependencyResetFailed=") + postLoginTypeName(error));
        if (self->s_.recordNonFatalError) {
          self->s_.recordNonFatalError(errorText(error), QStringLiteral("PostLoginLoadingScreen._initializeUserDependencies"));
        }
        if (self->shown()) self->screen_->setStatus(PostLoginViewStatus::workspaceError);
        return;
      }
      self->log(QStringLiteral("[ACCOUNT_SCOPE] uid=") + self->user_.uid + QStringLiteral(" ready"));
      // A file that was there before the scope opened is checked now, ahead of the recovery.
      // Without one the check waits until complete().
      if (self->hadDatabaseFile_ && !self->databaseOpens()) return;
      // The recovery is not started for a screen that has gone; one already under way runs to its
      // end.
      if (!self->shown()) return;
      self->recover();
    });
  }

  /// The health check; false (having navigated) when the database does not open.
  bool databaseOpens() {
    const std::optional<QString> failure = s_.checkUserDatabaseOpens();
    if (!failure) return true;
    // The failure text goes along as the second argument, for the recovery page.
    if (shown() && s_.navigate) s_.navigate(QStringLiteral("/database-recovery"), *failure);
    return false;
  }

  // Hands the recovery its services as callbacks and maps its outcome to a status or to
  // complete(). The callbacks hold a copy of the services rather than the run, and the whole step
  // is bound by kRecoveryLimit.
  void recover() {
    const QString uid = user_.uid;
    PostLoginServices s = s_;
    OwnerWorkspaceRecovery::Collaborators c;
    c.databaseExists = [s](const QString& id) { return s.userDatabaseExists(id); };
    c.refreshIdToken = s.refreshIdToken;
    c.lookupCloudBackup = [s](const QString& id) { return s.cloudBackup().lookupCloudBackup(id); };
    c.recoverFreshInstall = [s](const QString& id) { return s.cloudBackup().recoverFreshInstall(id); };
    c.syncPreferencesFromRestoredDb = [s] { return s.cloudBackup().syncPreferencesFromRestoredDb(); };
    c.startWorkspaceServices = s.startWorkspaceServices;
    // Compares the uid this run began with to the live one, so the recovery can tell that the
    // account has changed meanwhile.
    c.isCurrentAccount = [s, uid] { return s.liveAccountUid() == uid; };
    c.log = s.log;
    c.delay = s.delay;
    auto self = shared_from_this();
    OwnerWorkspaceRecovery recovery(std::move(c));
    QFuture<OwnerWorkspaceRecoveryOutcome> outcome;
    try {
      outcome = recovery.recover(uid);
    } catch (...) {
      return failed(std::current_exception());
    }
    whenFinished(withDeadline(outcome, kRecoveryLimit, s_.delay),
                 [self](const QFuture<OwnerWorkspaceRecoveryOutcome>& done) {
                   if (auto error = futureError(done)) return self->failed(error);
                   switch (done.result()) {
                     // Called without asking shown(), because the settings are to be written even
                     // when the screen has gone.
                     case OwnerWorkspaceRecoveryOutcome::ready: return self->complete();
                     case OwnerWorkspaceRecoveryOutcome::workspaceError:
                       if (self->shown()) self->screen_->setStatus(PostLoginViewStatus::workspaceError);
                       return;
                     case OwnerWorkspaceRecoveryOutcome::networkError:
                       if (self->shown()) self->screen_->setStatus(PostLoginViewStatus::networkError);
                       return;
                     // A stale outcome ends the run silently: no status, no settings and no
                     // navigation.
                     case OwnerWorkspaceRecoveryOutcome::stale: return;
                   }
                 });
  }

  void complete() {
    // Without a file before, the database is checked only now that the
    // recovery has restored it or decided to start afresh.
    if (!hadDatabaseFile_ && !databaseOpens()) return;
    try {
      QSettings& settings = s_.settings();
      settings.setValue(QStringLiteral("isLoggedIn"), true);
      const QString name = user_.displayName ? user_.displayName->trimmed() : QString();
      // A missing or blank display name falls back to the part of the e-mail before the '@'.
      settings.setValue(QStringLiteral("teacher_name"), name.isEmpty() ? user_.email.section(u'@', 0, 0) : name);
      // Written out before the navigation, so the next page finds the values stored.
      settings.sync();
      // From here on only the navigation is left, and that needs the screen.
      if (!shown()) return;
      const bool profile = s_.hasProfile(settings);
      if (!shown() || !s_.navigate) return;
      s_.navigate(profile ? QStringLiteral("/dashboard") : QStringLiteral("/teacher-setup"), {});
    } catch (...) {
      failed(std::current_exception());
    }
  }

  // The common end for unexpected errors. Logging and recording work without the screen; only the
  // status view depends on it.
  void failed(const std::exception_ptr& error) {
    log(QStringLiteral("[PostLogin] state=workspaceError type=") + postLoginTypeName(error));
    if (s_.recordNonFatalError) {
      s_.recordNonFatalError(errorText(error), QStringLiteral("PostLoginLoadingScreen._initializeApp workspaceError"));
    }
    if (shown()) screen_->setStatus(PostLoginViewStatus::workspaceError);
  }

  // Not owned, and left dangling once the screen is destroyed; see shown().
  PostLoginLoadingScreen* screen_;
  std::weak_ptr<bool> alive_;
  PostLoginServices s_;
  PostLoginUser user_;
  // Set once in openScope(), before the scope can create a file. It decides whether the database
  // is checked before or after the recovery.
  bool hadDatabaseFile_ = false;
};

PostLoginLoadingScreen::PostLoginLoadingScreen(PostLoginServices services, QWidget* parent)
    : QWidget(parent), s_(std::move(services)) {
  setObjectName(QStringLiteral("PostLoginLoadingScreen"));
  // Filled in before any run copies the services, because every deadline in a run is timed with
  // this scheduler.
  if (!s_.delay) s_.delay = qtDelayScheduler();
  // The loading view stays in the stack for the screen's whole life, while status views are added
  // and removed by setStatus().
  stack_ = new QStackedLayout(this);
  loadingView_ = new QWidget(this);
  loadingView_->setObjectName(QStringLiteral("post-login-loading-view"));
  auto* column = new QVBoxLayout(loadingView_);
  column->addStretch(1);
  column->addWidget(new PostLoginLogo(loadingView_), 0, Qt::AlignHCenter);
  column->addSpacing(24);
  auto* text = new StyledText({}, themetext::font(&AppTextTheme::titleMedium, std::nullopt, 600),
                              themetext::color(&AppColorScheme::onSurface), loadingView_);
  text->setObjectName(QStringLiteral("post-login-preparing"));
  text->setHorizontalAlignment(Qt::AlignHCenter);
  text->setText(AppLocalizations::of(this).text(auth_texts::preparingWorkspace));
  column->addWidget(text);
  column->addStretch(1);
  stack_->addWidget(loadingView_);
}

PostLoginLoadingScreen::~PostLoginLoadingScreen() = default;

void PostLoginLoadingScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A widget can be shown many times, but only the first time starts the sequence; later runs come
  // from retry().
  if (started_) return;
  started_ = true;
  run();
}

void PostLoginLoadingScreen::run() {
  setStatus(PostLoginViewStatus::loading);
  // The run must be owned by a shared pointer for shared_from_this() to work. Nothing is stored
  // here: the pending callbacks own it, and it goes away with the last of them.
  std::make_shared<Run>(this, s_)->start();
}

void PostLoginLoadingScreen::retry() { run(); }

void PostLoginLoadingScreen::log(const QString& line) const {
  if (s_.log) s_.log(line);
}

// Swaps the visible view. Any earlier status view is dropped first, even for the same status, so
// at most one exists beside the loading view.
void PostLoginLoadingScreen::setStatus(PostLoginViewStatus status) {
  status_ = status;
  if (statusView_) {
    stack_->removeWidget(statusView_);
    // Deleted later rather than at once, because this call can come from the retry button inside
    // that very view.
    statusView_->deleteLater();
    statusView_ = nullptr;
  }
  if (status == PostLoginViewStatus::loading) {
    stack_->setCurrentWidget(loadingView_);
    return;
  }
  PostLoginStatusView::Model model;
  model.status = status;
  model.onRetry = [this] { retry(); };
  model.onChangeAccount = [this] { changeAccount(); };
  const bool password = s_.currentUserUsesPassword && s_.currentUserUsesPassword();
  // Sending the verification again is offered only to password accounts with an unverified e-mail;
  // otherwise the model has no such callback.
  if (status == PostLoginViewStatus::unverifiedEmail && password) {
    if (s_.currentEmail) model.email = s_.currentEmail();
    model.onResendVerification = [this] { resendVerification(); };
  }
  statusView_ = new PostLoginStatusView(std::move(model), this);
  stack_->addWidget(statusView_);
  stack_->setCurrentWidget(statusView_);
}

// Leaves the account in a fixed order: push registration, user scope, sign-out, then the login
// page. The steps work on a copy of the services, so they carry on if the screen goes away; only
// the navigation checks that it is still there.
void PostLoginLoadingScreen::changeAccount() {
  std::weak_ptr<bool> alive = alive_;
  PostLoginServices s = s_;
  auto disposeAndSignOut = [alive, s] {
    // A service that is not set counts as finished at once, so the chain goes on without it.
    QFuture<void> disposed = s.disposeUserScope ? s.disposeUserScope() : readyFuture();
    // The result is not looked at, so a failed disposal does not keep the user from signing out.
    whenFinished(disposed, [alive, s](const QFuture<void>&) {
      QFuture<void> signedOut = s.signOut ? s.signOut() : readyFuture();
      whenFinished(signedOut, [alive, s](const QFuture<void>&) {
        if (!alive.expired() && s.navigate) s.navigate(QStringLiteral("/login"), {});
      });
    });
  };
  if (!s.unregisterRemotePush) return disposeAndSignOut();
  QFuture<void> unregistered;
  try {
    unregistered = s.unregisterRemotePush();
  } catch (...) {
    // An immediate exception joins the path of a failed future: it is logged below and the account
    // change continues.
    unregistered = failedFuture(std::current_exception());
  }
  whenFinished(unregistered, [s, disposeAndSignOut](const QFuture<void>& done) {
    if (futureError(done) && s.log) s.log(QStringLiteral("[AUTH] push unregister failed during account change"));
    disposeAndSignOut();
  });
}

void PostLoginLoadingScreen::resendVerification() {
  if (!s_.resendVerification) return;
  // Every language other than English is sent as Arabic.
  const QString languageCode = AppLocalizations::of(this).isEnglish() ? QStringLiteral("en") : QStringLiteral("ar");
  std::weak_ptr<bool> alive = alive_;
  whenFinished(s_.resendVerification(languageCode), [this, alive](const QFuture<void>& done) {
    if (alive.expired()) return;
    const AppLocalizations& l = AppLocalizations::of(this);
    const std::exception_ptr error = futureError(done);
    if (!error) return AppSnackBar::showSuccess(this, l.text(auth_texts::confirmationSent));
    try {
      std::rethrow_exception(error);
    } catch (const EmailAuthException& e) {
      log(QStringLiteral("[PostLogin] resendVerification failed code=") + e.code());
      // Too many requests has a text of its own, and all other e-mail failures share the generic
      // one.
      AppSnackBar::showError(this, l.text(e.failure() == EmailAuthFailure::tooManyRequests
                                              ? auth_texts::failureTooManyRequests
                                              : auth_texts::failureGeneric));
    } catch (...) {
      log(QStringLiteral("[PostLogin] resendVerification failed type=") + errorTypeName(error));
    }
  });
}

void PostLoginLoadingScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), AppTheme::current().scheme.surface);
}

void PostLoginLoadingScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) {
    // Found by the object name given in the constructor, so the two strings must stay the same.
    // Only the text of the loading view is renewed here.
    if (auto* text = loadingView_->findChild<StyledText*>(QStringLiteral("post-login-preparing"))) {
      text->setText(AppLocalizations::of(this).text(auth_texts::preparingWorkspace));
    }
  }
}

}  // namespace quorvi
