/*
 * Runs an asynchronous output behind a busy flag that disables its button. A press goes through
 * OutputCubit::run, which raises the flag, starts the action, and lowers the flag before
 * completing the future it returned. The button watches that future only to report a failure.
 */
#include "core/widgets/buttons/output_action_button.h"

#include "core/theme/theme_properties.h"
#include "core/widgets/app_snack_bar.h"
#include "l10n/app_localizations.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPromise>

namespace quorvi {

OutputCubit::~OutputCubit() { *alive_ = false; }

// Lowers the shared flag first, so an action that ends later emits nothing on the closed holder.
void OutputCubit::close() {
  *alive_ = false;
  Cubit<bool>::close();
}

QFuture<void> OutputCubit::run(const Action& action) {
  if (isClosed() || state()) return QtFuture::makeReadyFuture();
  emit(true);

  QFuture<void> pending;
  // An exception thrown by the call itself becomes a failed future, so both kinds of failure reach
  // the continuation below and the busy flag is cleared.
  try {
    pending = action ? action() : QtFuture::makeReadyFuture();
  } catch (...) {
    QPromise<void> failed;
    failed.start();
    failed.setException(std::current_exception());
    failed.finish();
    pending = failed.future();
  }

  auto done = std::make_shared<QPromise<void>>();
  done->start();
  QFuture<void> result = done->future();
  std::weak_ptr<bool> alive = alive_;
  // Bound to the application, not the holder, so the returned future still completes when the
  // holder is destroyed first.
  pending.then(QCoreApplication::instance(), [this, alive, done](QFuture<void> finished) {
    std::exception_ptr error;
    try {
      // The future has already finished here; the call serves to rethrow its stored exception.
      finished.waitForFinished();
    } catch (...) {
      error = std::current_exception();
    }
    // A holder closed during the action is not touched again.
    if (auto flag = alive.lock(); flag && *flag) emit(false);
    // Completed after emit(false), so whoever waits on the result finds the flag already lowered.
    if (error) done->setException(error);
    done->finish();
  });
  return result;
}

OutputActionButton::OutputActionButton(const QString& label, OutputCubit::Action action, QWidget* parent)
    : QPushButton(label, parent), action_(std::move(action)), cubit_(std::make_unique<OutputCubit>()) {
  setObjectName(QStringLiteral("OutputActionButton"));
  setProperty(themeprop::kButtonStyle, themeprop::button::kFilled);
  cubit_->listen(this, [this](const bool& busy) { setEnabled(!busy); });
  connect(this, &QPushButton::clicked, this, &OutputActionButton::press);
}

OutputActionButton::~OutputActionButton() { cubit_->close(); }

QString OutputActionButton::failureMessage(bool english) {
  return english ? QStringLiteral("Output could not be completed. Please try again.")
                 : QStringLiteral("تعذر إتمام الطباعة أو المشاركة. حاول مرة أخرى.");
}

// A press while busy receives a finished future without an error, so it shows no notice.
void OutputActionButton::press() {
  QFuture<void> run = cubit_->run(action_);
  QPointer<OutputActionButton> self(this);
  // Continuations bound to the button are dropped once it is gone.
  run.then(this, [self](QFuture<void> finished) {
    try {
      finished.waitForFinished();
    } catch (...) {
      if (self && self->isVisible()) {
        AppSnackBar::showError(self, failureMessage(AppLocalizations::of(self).isEnglish()));
      }
    }
  });
}

}  // namespace quorvi
