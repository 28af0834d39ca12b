/*
 * Builds a yes-or-no dialog and turns its closing into a QFuture<bool>. The two buttons close the
 * dialog through AppDialog::closeWith with false or true; show() hears that value from the
 * overlay's finished signal and completes the future with it. The buttons are made in a helper and
 * passed to the base class as a list, so the list's order is what links them to cancel_ and
 * confirm_.
 */
#include "core/widgets/dialogs/confirmation_dialog.h"

#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "l10n/app_localizations.h"

#include <QPromise>

#include <memory>

namespace quorvi {

namespace {

inline constexpr MaterialIcon kHelpOutlineRounded{0xe8fd, MaterialIconStyle::rounded};
inline constexpr MaterialIcon kWarningRounded{0xe002, MaterialIconStyle::rounded};

// The localisation's cancel and confirm texts; they read the same in both
// interface languages.
const AppTextTable kConfirmationTexts({
    {u"cancel", u"إلغاء", u"Cancel"},
    {u"confirm", u"تأكيد", u"Confirm"},
});

// The constructor finds the buttons again by position, so cancel must stay first and confirm
// second. An empty label is swapped for the localised default here, when the dialog is made.
QList<QWidget*> makeActions(const QString& cancelLabel, const QString& confirmLabel, bool destructive) {
  auto* cancel = new AppButton(cancelLabel.isEmpty() ? ConfirmationDialog::defaultCancelLabel() : cancelLabel,
                               AppButtonVariant::outlined, AppButtonSize::md);
  cancel->setObjectName(QStringLiteral("cancelButton"));
  // The button passes itself to closeWith, so this helper needs no pointer to the dialog, which
  // does not exist yet when the list is built.
  cancel->setOnPressed([cancel] { AppDialog::closeWith(cancel, false); });
  auto* confirm = new AppButton(confirmLabel.isEmpty() ? ConfirmationDialog::defaultConfirmLabel() : confirmLabel,
                                destructive ? AppButtonVariant::danger : AppButtonVariant::primary,
                                AppButtonSize::md);
  confirm->setObjectName(QStringLiteral("confirmButton"));
  confirm->setDefault(true);
  confirm->setOnPressed([confirm] { AppDialog::closeWith(confirm, true); });
  return {cancel, confirm};
}

StyledText* makeMessage(const QString& message) {
  auto* text = new StyledText(message, themetext::font(&AppTextTheme::bodyMedium),
                              themetext::color(&AppColorScheme::onSurfaceVariant));
  text->setObjectName(QStringLiteral("message"));
  text->setMaxLines(0);
  text->setHeightFactor(1.6);
  text->setHorizontalAlignment(Qt::AlignHCenter);
  return text;
}

}  // namespace

QString ConfirmationDialog::defaultCancelLabel() { return AppLocalizations::current().text(TextId{u"cancel"}); }
QString ConfirmationDialog::defaultConfirmLabel() { return AppLocalizations::current().text(TextId{u"confirm"}); }

ConfirmationDialog::ConfirmationDialog(const QString& title, const QString& message, const QString& cancelLabel,
                                       const QString& confirmLabel, bool isDestructive, QWidget* parent)
    : AppDialog(isDestructive ? kWarningRounded : kHelpOutlineRounded,
                isDestructive ? AppTheme::current().scheme.error : AppTheme::current().scheme.primary, title,
                makeMessage(message), makeActions(cancelLabel, confirmLabel, isDestructive), parent),
      destructive_(isDestructive) {
  setObjectName(QStringLiteral("ConfirmationDialog"));
  // The list is read back from the base class. A missing entry or one of another type would leave
  // the member null, since value() gives a null pointer out of range.
  cancel_ = qobject_cast<AppButton*>(actions().value(0));
  confirm_ = qobject_cast<AppButton*>(actions().value(1));
}

QFuture<bool> ConfirmationDialog::show(QWidget* context, const QString& title, const QString& message,
                                       const QString& cancelLabel, const QString& confirmLabel,
                                       bool isDestructive) {
  // QPromise cannot be copied and has to outlive this function; the shared pointer held by the
  // finished handler keeps it alive until the overlay closes.
  auto promise = std::make_shared<QPromise<bool>>();
  QFuture<bool> answer = promise->future();
  promise->start();
  auto* dialog = new ConfirmationDialog(title, message, cancelLabel, confirmLabel, isDestructive);
  AppDialogOverlay* overlay = AppDialog::show(context, dialog);
  // The overlay finishes once, whatever closed it; only the confirm button
  // gives true.
  QObject::connect(overlay, &AppDialogOverlay::finished, overlay, [promise](const QVariant& result) {
    // The type is checked before the value because toBool() also converts other types: a string
    // "yes" would turn into true. An empty QVariant fails the type check and gives false.
    promise->addResult(result.typeId() == QMetaType::Bool && result.toBool());
    promise->finish();
  });
  return answer;
}

}  // namespace quorvi
