/*
 * Draws the logout button and runs the logout after the user confirms. press() starts the push
 * unregister and, without waiting for it, the identity sign-out. If that sign-out succeeds, the
 * app navigates to the login route, closes the user scope, waits for the push step, signs out of
 * Google and finally clears the stored profile keys. If it fails, the button is enabled again and
 * a retry is offered. The button may be gone by then, so the later steps use a copy of the
 * services and check `alive` before touching it.
 */
#include "features/settings/presentation/logout_button.h"

#include "core/di/async_support.h"
#include "core/theme/app_theme.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/motion/circular_spinner.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPainter>
#include <QSettings>

namespace quorvi {

namespace {

inline constexpr MaterialIcon kLogoutButtonIcon{0xe9ba, MaterialIconStyle::rounded};

/// `future` for at most `limit`; a failure or the time-out is logged with
/// `failedLine` and the result settles normally either way.
QFuture<void> logoutSoftStep(std::function<QFuture<void>()> start, std::chrono::milliseconds limit,
                             const DelayScheduler& delay, std::function<void(const QString&)> onDone) {
  QFuture<void> step;
  // A missing step counts as done at once, and a throw while starting becomes a failed future, so
  // both take the same path below as a normal result.
  try {
    step = start ? start() : readyFuture();
  } catch (...) {
    step = failedFuture(std::current_exception());
  }
  // Shared because std::function needs copyable lambdas and QPromise can only be moved.
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  auto settled = std::make_shared<bool>(false);
  // `finish` is created before the timer exists, so it holds this shared slot, which is filled
  // once the delay is scheduled.
  auto timer = std::make_shared<Subscription>();
  auto finish = [promise, settled, timer, onDone](const QString& error) {
    // The time-out and the step can both arrive here; the first one wins. A step that ends after
    // its time-out is ignored, though it is not cancelled.
    if (*settled) return;
    *settled = true;
    timer->cancel();
    // Runs before the promise finishes, so the step's log line comes before those of whatever
    // waits for it.
    onDone(error);
    promise->finish();
  };
  *timer = delay(limit, [finish] { finish(QStringLiteral("timed out after 5s")); });
  // An empty text stands for success, and the callers choose their log line by it.
  whenFinished(step, [finish](const QFuture<void>& done) {
    const std::exception_ptr error = futureError(done);
    finish(error ? errorText(error) : QString());
  });
  return promise->future();
}

}  // namespace

LogoutButton::LogoutButton(bool compact, LogoutServices services, QWidget* parent)
    : QWidget(parent), compact_(compact), s_(std::move(services)) {
  setObjectName(QStringLiteral("LogoutButton"));
  // The soft steps call the scheduler without checking it, so there has to be one.
  if (!s_.delay) s_.delay = qtDelayScheduler();
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_Hover);
  if (compact_) {
    setFixedSize(40, 40);
  } else {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(52);
  }
  spinner_ = new CircularSpinner(18, 2.5, this);
  spinner_->hide();
  retranslate();
}

LogoutButton::~LogoutButton() = default;

QString LogoutButton::label() const { return AppLocalizations::of(this).pick(u"تسجيل الخروج", u"Logout"); }

void LogoutButton::retranslate() {
  // The compact button shows only an icon and needs the tool tip; the wide one paints its label.
  setToolTip(compact_ ? label() : QString());
  setAccessibleName(label());
}

QSize LogoutButton::sizeHint() const { return compact_ ? QSize(40, 40) : QSize(240, 52); }

// Disabling stops mouse and keyboard input, while the flag also stops direct calls of press() and
// switches the icon to the spinner.
void LogoutButton::setLoggingOut(bool loggingOut) {
  loggingOut_ = loggingOut;
  setEnabled(!loggingOut);
  update();
}

void LogoutButton::press() {
  if (loggingOut_) return;
  const AppLocalizations& l = AppLocalizations::of(this);
  // Without a confirm callback the answer is no, so nobody is logged out unasked.
  QFuture<bool> answer = s_.confirm ? s_.confirm(this) : readyFuture(false);
  std::weak_ptr<bool> alive = alive_;
  // Captured by value, so the steps after navigation still have their services when the button is
  // destroyed.
  LogoutServices s = s_;
  whenFinished(answer, [this, alive, s](const QFuture<bool>& done) {
    // The order matters: `this` may be used only after the alive check, and result() would rethrow
    // an error that was not tested first.
    if (alive.expired() || futureError(done) || !done.result()) return;
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    setLoggingOut(true);
    s.log(QStringLiteral("[LOGOUT] requested"));
    // Not waited for by the user: its result never fails.
    QFuture<void> push = logoutSoftStep(s.unregisterRemotePush, kStepLimit, s.delay, [s](const QString& error) {
      s.log(error.isEmpty() ? QStringLiteral("[LOGOUT] push unregister: done")
                            : QStringLiteral("[LOGOUT] push unregister: failed (") + error +
                                  QStringLiteral("); continuing logout."));
    });
    QFuture<void> signedOut;
    // A throw is turned into a failed future, so it reaches the same error handling as a sign-out
    // that fails later.
    try {
      signedOut = s.identitySignOut();
    } catch (...) {
      signedOut = failedFuture(std::current_exception());
    }
    whenFinished(signedOut, [this, alive, s, push](const QFuture<void>& out) {
      if (auto error = futureError(out)) {
        s.log(QStringLiteral("[LOGOUT] failed: ") + errorText(error));
        // The failure is logged even without the button, but the snack bar and the reset need it.
        if (alive.expired()) return;
        setLoggingOut(false);
        const AppLocalizations& tl = AppLocalizations::of(this);
        SnackBarContent content;
        content.type = SnackBarType::error;
        content.title = tl.pick(u"خطأ", u"Error");
        content.message = tl.pick(u"حدث خطأ", u"An error occurred");
        content.actionLabel = tl.pick(u"إعادة المحاولة", u"Retry");
        // Retry starts over with press(), including the confirmation. The snack bar can outlast
        // the button, hence another check.
        content.onAction = [this, alive] {
          if (!alive.expired()) press();
        };
        AppSnackBarHost::of(this).show(new AppSnackBarNotice(std::move(content)));
        return;
      }
      s.log(QStringLiteral("[LOGOUT] Firebase signOut: done, navigating"));
      if (!alive.expired() && s.navigate) s.navigate(QStringLiteral("/login"));
      // The background part needs nothing of the button.
      auto stopwatch = std::make_shared<QElapsedTimer>();
      // Started after navigation and shared by the later steps, so their times are totals and not
      // single durations: 120ms for the scope and 900ms for Google means Google ended 780ms later.
      stopwatch->start();
      QFuture<void> disposed = s.disposeUserScope ? s.disposeUserScope() : readyFuture();
      whenFinished(disposed, [s, stopwatch, push](const QFuture<void>& d) {
        if (auto error = futureError(d)) {
          // The scope could not close: the profile keys stay for it.
          s.log(QStringLiteral("[LOGOUT] dispose account scope: failed (") + errorText(error) + u')');
          // Also skips the Google sign-out below.
          return;
        }
        s.log(QStringLiteral("[LOGOUT] dispose account scope: done ") + QString::number(stopwatch->elapsed()) +
              QStringLiteral("ms"));
        // The push step has been running since before the sign-out and is bounded by its own
        // limit, so this wait ends. Its failure is already logged and does not matter here.
        whenFinished(push, [s, stopwatch](const QFuture<void>&) {
          QFuture<void> google =
              logoutSoftStep(s.googleSignOut, kStepLimit, s.delay, [s, stopwatch](const QString& error) {
                const QString ms = QString::number(stopwatch->elapsed());
                s.log(error.isEmpty() ? QStringLiteral("[LOGOUT] Google signOut: done ") + ms + QStringLiteral("ms")
                                      : QStringLiteral("[LOGOUT] Google signOut: failed after ") + ms +
                                            QStringLiteral("ms (") + error + QStringLiteral("); continuing logout."));
              });
          whenFinished(google, [s](const QFuture<void>&) {
            QSettings& settings = s.settings();
            settings.setValue(QStringLiteral("isLoggedIn"), false);
            for (const char* key : {"hasSetupProfile", "teacher_name", "teacher_phone", "teacher_subject",
                                    "local_db_last_modified"}) {
              settings.remove(QLatin1String(key));
            }
            // Writes the changes out now instead of leaving it to the event loop.
            settings.sync();
          });
        });
      });
    });
  });
  Q_UNUSED(l);
}

void LogoutButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const AppColorScheme& scheme = AppTheme::current().scheme;
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  if (compact_) {
    if (hovered_ && !loggingOut_) {
      p.setPen(Qt::NoPen);
      p.setBrush(AppColorScheme::withOpacity(scheme.error, 0.08));
      p.drawEllipse(box);
    }
    spinner_->setColors(scheme.error, QColor());
    // Centres the spinner: (40 - 18) / 2 puts it at 11, while the icon of 20 sits at 10.
    spinner_->setGeometry(QRect((width() - 18) / 2, (height() - 18) / 2, 18, 18));
    spinner_->setVisible(loggingOut_);
    if (!loggingOut_) MaterialIconPainter::paint(p, QRectF(10, 10, 20, 20), kLogoutButtonIcon, scheme.error, layoutDirection());
    return;
  }
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 18));
  // A faint shadow two pixels lower, painted first so that the button covers most of it.
  p.drawRoundedRect(box.translated(0, 2), 14, 14);
  p.setPen(QPen(AppColorScheme::withOpacity(scheme.error, 0.5), 1.0));
  p.setBrush(AppColorScheme::withOpacity(scheme.errorContainer, hovered_ ? 0.75 : 0.5));
  p.drawRoundedRect(box, 14, 14);
  QFont font = AppTheme::current().textTheme.titleSmall.font();
  font.setWeight(QFont::Bold);
  const QFontMetrics metrics(font);
  const QString text = label();
  // Icon, gap and label are centred as one group. With width 240 and a label of 60, the total is
  // 92 and the start 74: left to right the icon is at 74 and the text at 106; right to left the
  // text is at 74 and the icon at 144.
  const int total = 22 + 10 + metrics.horizontalAdvance(text);
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  const int start = (width() - total) / 2;
  const QRect icon = rtl ? QRect(start + total - 22, (height() - 22) / 2, 22, 22) : QRect(start, (height() - 22) / 2, 22, 22);
  const QRect textRect = rtl ? QRect(start, 0, total - 32, height()) : QRect(start + 32, 0, total - 32, height());
  spinner_->setColors(scheme.error, QColor());
  // Cuts the 22 pixel icon box to the spinner's 18, so the label does not move when one replaces
  // the other.
  spinner_->setGeometry(icon.adjusted(2, 2, -2, -2));
  spinner_->setVisible(loggingOut_);
  if (!loggingOut_) MaterialIconPainter::paint(p, QRectF(icon), kLogoutButtonIcon, scheme.error, layoutDirection());
  p.setFont(font);
  p.setPen(scheme.error);
  p.drawText(textRect, Qt::AlignCenter, text);
}

// A release outside the button, after dragging off it, does nothing.
void LogoutButton::mouseReleaseEvent(QMouseEvent* event) {
  if (rect().contains(event->position().toPoint())) press();
}

void LogoutButton::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    press();
    return;
  }
  QWidget::keyPressEvent(event);
}

void LogoutButton::enterEvent(QEnterEvent*) {
  hovered_ = true;
  update();
}

void LogoutButton::leaveEvent(QEvent*) {
  hovered_ = false;
  update();
}

// The painted label is looked up on each paint, but the tool tip and accessible name are stored
// and have to be set again.
void LogoutButton::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) retranslate();
}

}  // namespace quorvi
