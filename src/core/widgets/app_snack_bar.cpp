/*
 * Turns each kind of message into a notice's content and passes it to the notice host of the
 * calling page's window. All the public calls end in showNotice, which checks the context, builds
 * the notice and lets the host show it. Error texts are classified on the way, so a recognised
 * technical failure travels as a kind instead of as its raw text.
 */
#include "core/widgets/app_snack_bar.h"

#include "core/error/app_error_kind.h"
#include "core/utils/log.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QWidget>

namespace quorvi {

namespace {

// The titles of the kinds, in the page's language.
QString titleOf(SnackBarType type, const QWidget* context) {
  // showPlain asks for the title before showNotice has checked the context, so a null context must
  // work here; it falls back to the application's current language.
  const AppLocalizations& l10n = context ? AppLocalizations::of(context) : AppLocalizations::current();
  switch (type) {
    case SnackBarType::success:
      return l10n.pick(u"نجاح", u"Success");
    case SnackBarType::error:
      return l10n.pick(u"خطأ", u"Error");
    case SnackBarType::info:
      return l10n.pick(u"معلومة", u"Info");
    case SnackBarType::warning:
      break;
  }
  return l10n.pick(u"تنبيه", u"Warning");
}

// A null context is logged first, so the record exists even where the assertion stops a debug
// build. With assertions off, the content is dropped along with its action, which then never runs.
void showNotice(QWidget* context, SnackBarContent content) {
  if (context == nullptr) {
    logEvent(u"AppSnackBar", {{u"event", QStringLiteral("no_context")}});
    Q_ASSERT_X(false, "AppSnackBar", "a notice needs the widget of the calling page");
    return;
  }
  auto& host = AppSnackBarHost::of(context);
  // The notice is created as a child of the window because the host asserts that parent when it
  // takes the notice. The host later deletes it, once its fade-out has ended.
  host.show(new AppSnackBarNotice(std::move(content), context->window()));
}

void showPlain(QWidget* context, SnackBarType type, const QString& message) {
  showNotice(context, SnackBarContent{.type = type, .title = titleOf(type, context), .message = message});
}

}  // namespace

void AppSnackBar::showSuccess(QWidget* context, const QString& message) {
  showPlain(context, SnackBarType::success, message);
}

void AppSnackBar::showInfo(QWidget* context, const QString& message) {
  showPlain(context, SnackBarType::info, message);
}

void AppSnackBar::showWarning(QWidget* context, const QString& message) {
  showPlain(context, SnackBarType::warning, message);
}

void AppSnackBar::showError(QWidget* context, const QString& message) {
  // No kind means the text was not recognised as a technical failure, so it is shown unchanged
  // under the error title.
  const std::optional<AppErrorKind> kind = AppErrorClassifier::classify(message);
  if (!kind) {
    showPlain(context, SnackBarType::error, message);
    return;
  }
  // The raw text is for the log only; the notice takes the kind's copy,
  // filled in by the notice in its page's language.
  qDebug().noquote() << QStringLiteral("[AppSnackBar] technical error: ") + message;
  // Title and message stay empty on purpose: the kind alone tells the notice which texts to show.
  showNotice(context, SnackBarContent{.type = SnackBarType::error, .errorKind = kind});
}

void AppSnackBar::showSuccessWithUndo(QWidget* context, const QString& message,
                                      std::function<void()> onUndo, const QString& undoLabel) {
  // The callback is moved into the content, so the notice owns it and whatever it captured must
  // stay usable until the notice is gone.
  showNotice(context, SnackBarContent{.type = SnackBarType::success,
                                      .title = titleOf(SnackBarType::success, context),
                                      .message = message,
                                      .actionLabel = undoLabel,
                                      .onAction = std::move(onUndo)});
}

void AppSnackBar::showMessage(QWidget* context, const QString& message, const QString& actionLabel,
                              std::function<void()> onAction) {
  // Without a callback the label is dropped too, so no button appears that does nothing. The label
  // must stay ahead of the callback: designated initialisers run in order, and testing onAction
  // after it was moved from would be unreliable.
  showNotice(context, SnackBarContent{.type = SnackBarType::info,
                                      .message = message,
                                      .actionLabel = onAction ? actionLabel : QString(),
                                      .onAction = std::move(onAction)});
}

void AppSnackBar::showInfoWithAction(QWidget* context, const QString& message, const QString& actionLabel,
                                     std::function<void()> onAction) {
  // Unlike showMessage, this notice carries the information title and passes its label on whether
  // or not a callback is set.
  showNotice(context, SnackBarContent{.type = SnackBarType::info,
                                      .title = titleOf(SnackBarType::info, context),
                                      .message = message,
                                      .actionLabel = actionLabel,
                                      .onAction = std::move(onAction)});
}

}  // namespace quorvi
