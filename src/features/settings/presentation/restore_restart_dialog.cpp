/*
 * Builds the restart prompt from the inside out: message, button, then the dialog that takes both,
 * which AppDialog::show puts up over the given context. Texts and layout direction are read once
 * while building.
 */
#include "features/settings/presentation/restore_restart_dialog.h"

#include "core/platform/app_exit.h"
#include "core/theme/app_theme.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/icons/material_icon.h"
#include "l10n/app_localizations.h"

namespace quorvi {

AppDialogOverlay* showRestoreRestartDialog(QWidget* context, std::shared_ptr<AppExit> exit) {
  // Checked before any widget is created, so a call without a context allocates nothing.
  if (!context) return nullptr;
  const AppLocalizations& l10n = AppLocalizations::current();
  auto* message = new StyledText(l10n.pick(u"تم استرجاع البيانات بنجاح. يرجى إعادة تشغيل التطبيق لتطبيق التغييرات.",
                                           u"Data restored successfully. Please restart the app to apply changes."),
                                 themetext::font(&AppTextTheme::bodyMedium),
                                 themetext::color(&AppColorScheme::onSurfaceVariant));
  message->setObjectName(QStringLiteral("RestoreRestartMessage"));
  message->setMaxLines(0);
  message->setHorizontalAlignment(Qt::AlignHCenter);
  auto* close = new AppButton(l10n.pick(u"إغلاق التطبيق", u"Close App"), AppButtonVariant::primary,
                              AppButtonSize::md);
  close->setObjectName(QStringLiteral("RestoreRestartClose"));
  close->setDefault(true);
  // The callback takes over the shared pointer, so the exit object lives at least as long as the
  // callback does. With a null pointer the press does nothing.
  close->setOnPressed([exit = std::move(exit)] {
    if (exit) exit->exit(0);
  });
  auto* dialog = new AppDialog(MaterialIcons::checkCircleRounded, AppTheme::current().scheme.primary,
                               l10n.pick(u"تمت الاستعادة", u"Restored"), message, {close});
  dialog->setObjectName(QStringLiteral("RestoreRestartDialog"));
  dialog->setLayoutDirection(l10n.layoutDirection());
  // Escape is switched off along with the tap outside, which leaves the button as the way on.
  return AppDialog::show(context, dialog, /*barrierDismissible=*/false, /*escapeDismissible=*/false);
}

}  // namespace quorvi
