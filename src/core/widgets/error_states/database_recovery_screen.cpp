/*
 * Runs the retry loop for a database that will not open: a failure text gets a kind, both go to an
 * AppErrorState child, and that child's retry callback leads back to retry(). The reopen runs in a
 * later event-loop turn, then either sends the app to the dashboard or stores the new failure and
 * rebuilds the child. opening_ keeps the first failure unchanged, error_ holds the text on show,
 * and retrying_ lets one attempt run at a time.
 */
#include "core/widgets/error_states/database_recovery_screen.h"

#include "core/error/app_error_kind.h"
#include "core/theme/app_theme.h"
#include "core/widgets/error_states/app_error_state.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace quorvi {

namespace {

QString recoveryFirstLine(const QString& text) { return text.section(u'\n', 0, 0); }

}  // namespace

DatabaseRecoveryScreen::Dependencies DatabaseRecoveryScreen::Dependencies::defaults(
    std::function<void(const QString& location)> go) {
  Dependencies deps;
  deps.reopen = [] { return reopenUserDatabase(); };
  deps.go = std::move(go);
  return deps;
}

DatabaseRecoveryScreen::DatabaseRecoveryScreen(const QString& failure, Dependencies deps, QWidget* parent)
    : QWidget(parent), opening_(failure), error_(failure), deps_(std::move(deps)) {
  setObjectName(QStringLiteral("DatabaseRecoveryScreen"));
  setFocusPolicy(Qt::StrongFocus);
  root_ = new QVBoxLayout(this);
  root_->setContentsMargins(0, 0, 0, 0);
  rebuild();
}

AppErrorKind DatabaseRecoveryScreen::kindFor(const QString& failure) {
  // A concrete kind comes back even for text the classifier cannot place, so the child is never
  // left without one.
  const std::optional<AppErrorKind> kind = AppErrorClassifier::classify(failure);
  if (!kind || *kind == AppErrorKind::unknown) return AppErrorKind::database;
  return *kind;
}

QString DatabaseRecoveryScreen::afterFailedRetry(const QString& opening, const QString& latest) {
  // With opening "A\nx", a latest of "A\ny" is shown alone, while "B" is followed by the marker
  // and "A\nx". Comparing with the opening text, not the previous one, keeps repeated retries from
  // piling up old failures.
  if (recoveryFirstLine(latest) == recoveryFirstLine(opening)) return latest;
  return latest + QStringLiteral("\n\n--- first failure ---\n") + opening;
}

void DatabaseRecoveryScreen::retry() {
  if (retrying_) return;
  retrying_ = true;
  if (state_) state_->setRetrying(true);
  QPointer<DatabaseRecoveryScreen> self(this);
  // The reopen blocks; the busy button is painted first.
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    const UserDatabaseReopenOutcome outcome =
        self->deps_.reopen ? self->deps_.reopen() : UserDatabaseReopenOutcome{};
    // The page may have been destroyed during the reopen, so the pointer is checked again before a
    // member is touched.
    if (!self) return;
    if (outcome.status != UserDatabaseReopenOutcome::Status::failed) {
      // Nobody signed in counts as no failure: home sorts out where to go.
      if (self->deps_.go) self->deps_.go(QStringLiteral("/dashboard"));
      // retrying_ stays true on this path, so later retry() calls on this page return at once.
      return;
    }
    self->error_ = afterFailedRetry(self->opening_, outcome.details);
    // Cleared before rebuild(), which copies the flag into the new child's options; otherwise the
    // new button would start out busy.
    self->retrying_ = false;
    self->rebuild();
  });
}

void DatabaseRecoveryScreen::rebuild() {
  state_ = nullptr;
  while (QLayoutItem* item = root_->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      // deleteLater() keeps the old child alive until the event loop runs again, so it is hidden
      // now. Deleting the layout item below does not delete its widget.
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  const AppLocalizations& l10n = AppLocalizations::current();
  setLayoutDirection(l10n.layoutDirection());
  AppErrorState::Options options;
  options.onRetry = [this] { retry(); };
  options.kind = kindFor(error_);
  options.eyebrow = l10n.pick(u"محتاجين نصلّح حاجة بسيطة", u"We need to fix something small");
  options.isRetrying = retrying_;
  options.compact = false;
  state_ = new AppErrorState(error_, options, this);
  state_->setObjectName(QStringLiteral("DatabaseRecoveryError"));
  root_->addWidget(state_);
}

void DatabaseRecoveryScreen::keyPressEvent(QKeyEvent* event) {
  // The way back is closed: only a working database leaves this page.
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void DatabaseRecoveryScreen::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::BackButton) {
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void DatabaseRecoveryScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), AppTheme::current().scaffoldBackground);
}

void DatabaseRecoveryScreen::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange && root_) rebuild();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
