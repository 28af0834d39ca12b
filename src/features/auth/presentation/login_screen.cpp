/*
 * Shows the sign-in choices, runs the chosen provider's flow and then either navigates on or shows
 * one message. The constructor builds the hero and the buttons, while relayout(), driven by
 * resizing, moves those same widgets between a two-half page and a scrolling column. Both
 * providers share the loading flags, which allow one flow at a time, and both end in
 * finishSignIn(). Callbacks of pending futures hold a weak pointer to alive_ and do nothing once
 * the screen is gone.
 */
#include "features/auth/presentation/login_screen.h"

#include "core/di/async_support.h"
#include "core/platform/identity_exception.h"
#include "core/theme/app_theme.h"
#include "core/widgets/app_snack_bar.h"
#include "features/auth/domain/apple_auth_service.h"
#include "features/auth/presentation/auth_texts.h"
#include "features/auth/presentation/login_actions_section.h"
#include "features/auth/presentation/login_hero_section.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quorvi {

namespace {

/// The code a failed sign-in is judged by.
QString loginErrorCode(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const IdentityException& e) {
    return e.code();
  } catch (...) {
    // showSignInError() has no case of its own for this code, so it ends in the general failure
    // message.
    return QStringLiteral("not-available");
  }
}

/// The only error text that reaches the log: diagnostic messages of our own
/// flow and the identity service's message; for anything else its type.
QString loginSafeErrorMessage(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const IdentityException& e) {
    const QString what = QString::fromUtf8(e.what());
    const qsizetype close = what.indexOf(u']');
    // Drops everything up to the first ']', so "[abc] No access" is logged as "No access"; a text
    // without a bracket is logged as empty.
    return close >= 0 ? what.mid(close + 1).trimmed() : QString();
  } catch (const std::logic_error& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return errorTypeName(error);
  }
}

// A widget accepts a new layout only after the old one is deleted. The items go with it, but the
// widgets they held stay alive under their parents, so relayout() can place them again.
void clearLoginLayoutOf(QWidget* widget) {
  if (QLayout* old = widget->layout()) {
    while (QLayoutItem* item = old->takeAt(0)) delete item;
    delete old;
  }
}

}  // namespace

LoginScreen::LoginScreen(Dependencies dependencies, QWidget* parent)
    : QWidget(parent), d_(std::move(dependencies)) {
  setObjectName(QStringLiteral("LoginScreen"));
  hero_ = new LoginHeroSection(false, this);
  heroHalf_ = new QWidget(this);
  actionsHalf_ = new QWidget(this);
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Made without a parent because setWidget() below hands it to the scroll area, which then owns
  // it.
  column_ = new QWidget;
  column_->setAutoFillBackground(false);
  scroll_->setWidget(column_);
  scroll_->viewport()->setAutoFillBackground(false);
  rebuildActions();

  // Asked once; on this platform the answer is false.
  if (d_.apple) {
    // The answer may arrive after the screen is gone, so the callback tests this pointer before it
    // touches any member.
    std::weak_ptr<bool> alive = alive_;
    whenFinished(d_.apple->isAvailable(), [this, alive](const QFuture<bool>& f) {
      if (alive.expired() || futureError(f)) return;
      // The flag starts as false, so a false answer leaves the buttons as they were built.
      if (f.result() != appleAvailable_) {
        appleAvailable_ = f.result();
        rebuildActions();
        // The new section is in no layout yet; clearing the flag takes relayout() past its early
        // return.
        laidOut_ = false;
        relayout();
      }
    });
  }
}

LoginScreen::~LoginScreen() = default;

// Replaces the whole section, because the callbacks go in through its constructor. The loading
// flags live in the screen and are handed to the new section. Once the page has been laid out, the
// caller must lay it out again.
void LoginScreen::rebuildActions() {
  delete actions_;
  LoginActionsSection::Actions a;
  if (googleOffered()) a.onGoogle = [this] { signInWithGoogle(); };
  if (appleAvailable_) a.onApple = [this] { signInWithApple(); };
  a.onEmail = [this] {
    if (d_.navigate) d_.navigate(QStringLiteral("/login/email"));
  };
  actions_ = new LoginActionsSection(std::move(a), this);
  actions_->setLoading(googleLoading_, appleLoading_);
}

// Without a sign-in function the answer is no; without a settings check it is yes; otherwise it is
// yes unless the check throws.
bool LoginScreen::googleOffered() const {
  if (!d_.signInWithGoogle) return false;
  if (!d_.checkGoogleSettings) return true;
  try {
    d_.checkGoogleSettings();
    return true;
  } catch (const std::exception& e) {
    // Said once in the log; the button is simply not offered.
    qDebug().noquote() << QStringLiteral("[GoogleSignIn] offered=false reason=") + QString::fromUtf8(e.what());
    return false;
  }
}

void LoginScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
}

// Picks the arrangement from the current size. At 1100x600 it is two halves and never compact; at
// 800x600 it is a compact column with buttons 440 wide; at 500x700 it is a full-size column whose
// buttons fill the width.
void LoginScreen::relayout() {
  const bool twoHalves = width() >= kTwoHalvesMinWidth;
  const bool compact = !twoHalves && height() < kCompactBelowHeight;
  const bool narrowColumn = width() >= 600;
  // The column mode is kept as a property on the section itself, so a freshly built section does
  // not carry the old value. Resizes that cross no threshold stop here and leave the layouts
  // alone.
  if (laidOut_ && twoHalves == twoHalves_ && compact == compact_ && actions_->property("narrow") == narrowColumn) {
    return;
  }
  laidOut_ = true;
  twoHalves_ = twoHalves;
  compact_ = compact;
  actions_->setProperty("narrow", narrowColumn);
  hero_->setCompact(compact);
  clearLoginLayoutOf(this);
  clearLoginLayoutOf(heroHalf_);
  clearLoginLayoutOf(actionsHalf_);
  clearLoginLayoutOf(column_);

  if (twoHalves) {
    scroll_->hide();
    heroHalf_->show();
    actionsHalf_->show();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* heroBox = new QVBoxLayout(heroHalf_);
    heroBox->addStretch(1);
    // Changing the parent hides a widget, which is why both branches end by showing the hero and
    // the actions.
    hero_->setParent(heroHalf_);
    heroBox->addWidget(hero_, 0, Qt::AlignHCenter);
    heroBox->addStretch(1);
    auto* actionsBox = new QVBoxLayout(actionsHalf_);
    actionsBox->addStretch(1);
    actions_->setParent(actionsHalf_);
    actions_->setFixedWidth(400);
    actionsBox->addWidget(actions_, 0, Qt::AlignHCenter);
    actionsBox->addStretch(1);
    // The hero leads: on the right in right-to-left (the layout mirrors).
    row->addWidget(heroHalf_, 1);
    row->addWidget(actionsHalf_, 1);
    hero_->show();
    actions_->show();
    update();
    return;
  }

  heroHalf_->hide();
  actionsHalf_->hide();
  scroll_->show();
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll_);
  auto* column = new QVBoxLayout(column_);
  column->setContentsMargins(24, 0, 24, 0);
  column->setSpacing(0);
  column->addStretch(1);
  column->addSpacing(compact ? 24 : 48);
  hero_->setParent(column_);
  column->addWidget(hero_, 0, Qt::AlignHCenter);
  column->addSpacing(compact ? 36 : 56);
  actions_->setParent(column_);
  if (narrowColumn) {
    actions_->setFixedWidth(440);
  } else {
    // Undoes the fixed width an earlier arrangement may have set, as setFixedWidth() pins both the
    // minimum and the maximum.
    actions_->setMinimumWidth(0);
    actions_->setMaximumWidth(QWIDGETSIZE_MAX);
  }
  // An empty alignment lets the section fill the column, while AlignHCenter keeps it at its fixed
  // width in the middle.
  column->addWidget(actions_, 0, narrowColumn ? Qt::AlignHCenter : Qt::Alignment());
  column->addSpacing(compact ? 24 : 40);
  column->addStretch(1);
  hero_->show();
  actions_->show();
  update();
}

void LoginScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const AppColorScheme& s = AppTheme::current().scheme;
  p.fillRect(rect(), s.surface);
  if (twoHalves_ && heroHalf_->isVisible()) {
    // The tint is painted by the screen, beneath the hero's half, over the surface colour just
    // filled in.
    p.fillRect(heroHalf_->geometry(), AppColorScheme::withOpacity(s.primary, 0.06));
  }
}

void LoginScreen::setLoading(bool google, bool apple) {
  googleLoading_ = google;
  appleLoading_ = apple;
  actions_->setLoading(google, apple);
}

// Does nothing while either provider is busy. An exception thrown before a future exists is turned
// into a failed future, so that finishSignIn() is the one place that clears the loading state and
// reports the error.
void LoginScreen::signInWithGoogle() {
  if (googleLoading_ || appleLoading_) return;
  setLoading(true, false);
  QFuture<IdentityUser> flow;
  try {
    if (d_.checkGoogleSettings) d_.checkGoogleSettings();
    flow = d_.signInWithGoogle ? d_.signInWithGoogle()
                               : failedFuture<IdentityUser>(std::make_exception_ptr(std::logic_error("no Google")));
  } catch (...) {
    flow = failedFuture<IdentityUser>(std::current_exception());
  }
  finishSignIn(flow, QStringLiteral("[GoogleSignIn]"));
}

void LoginScreen::signInWithApple() {
  if (googleLoading_ || appleLoading_ || !d_.apple) return;
  setLoading(false, true);
  finishSignIn(d_.apple->signIn(), QStringLiteral("[AppleSignIn]"));
}

void LoginScreen::finishSignIn(const QFuture<IdentityUser>& flow, const QString& tag) {
  std::weak_ptr<bool> alive = alive_;
  whenFinished(flow, [this, alive, tag](const QFuture<IdentityUser>& done) {
    if (alive.expired()) return;
    const std::exception_ptr error = futureError(done);
    // Cleared before the outcome is looked at, so the buttons are usable again after a failure as
    // well.
    setLoading(false, false);
    if (!error) {
      if (d_.navigate) d_.navigate(QStringLiteral("/post-login-loading"));
      return;
    }
    QString code = loginErrorCode(error);
    try {
      // Thrown again only to look at its type: PlatformNotSupportedError brings its own code, and
      // the empty handler leaves the code of any other error as it was.
      std::rethrow_exception(error);
    } catch (const PlatformNotSupportedError&) {
      code = PlatformNotSupportedError::code();
    } catch (...) {
    }
    qDebug().noquote() << tag + QStringLiteral(" state=failed type=") + errorTypeName(error) +
                              QStringLiteral(" code=") + code + QStringLiteral(" message=") +
                              loginSafeErrorMessage(error);
    showSignInError(code);
  });
}

// Sorts the codes into three messages: a cancelled sign-in is a mere warning, network trouble has
// its own text, and every other code gets the general failure.
void LoginScreen::showSignInError(const QString& code) {
  const AppLocalizations& l = AppLocalizations::of(this);
  if (code == u"sign_in_canceled" || code == u"popup-closed-by-user" || code == u"cancelled-popup-request" ||
      code == u"canceled") {
    AppSnackBar::showWarning(this, l.text(auth_texts::signInCancelled));
  } else if (code == u"network-request-failed" || code == u"network_error" || code == u"7") {
    AppSnackBar::showError(this, l.text(auth_texts::failureNetwork));
  } else {
    AppSnackBar::showError(this, l.text(auth_texts::googleFailed));
  }
}

}  // namespace quorvi
