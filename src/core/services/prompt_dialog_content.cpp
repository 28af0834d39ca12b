/*
 * Builds the widgets shared by the prompt dialogs and returns plain pointers to them, so that the
 * caller can attach its own actions and adjust the parts.
 */
#include "core/services/prompt_dialog_content.h"

#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/theme_text.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace quorvi {

PromptDialogContent makePromptDialogContent(const QString& message, const QString& primaryLabel,
                                            const QString& primaryObjectName) {
  PromptDialogContent p;
  // Created without a parent: it belongs to the caller until a dialog takes it over. The message
  // and the buttons become its children through the layout and are deleted with it.
  p.content = new QWidget;
  p.column = new QVBoxLayout(p.content);
  p.column->setContentsMargins(0, 0, 0, 0);
  p.column->setSpacing(0);
  p.message = new StyledText(message, themetext::font(&AppTextTheme::bodyMedium),
                             themetext::color(&AppColorScheme::onSurfaceVariant));
  p.message->setObjectName(QStringLiteral("message"));
  p.message->setMaxLines(0);
  p.message->setHeightFactor(1.5);
  p.message->setHorizontalAlignment(Qt::AlignHCenter);
  p.column->addWidget(p.message);
  p.column->addSpacing(24);

  p.primary = new AppButton(primaryLabel, AppButtonVariant::primary, AppButtonSize::md);
  p.primary->setObjectName(primaryObjectName);
  p.primary->setFullWidth(true);
  // A starting choice that the caller can change; NuvarisPromoDialog moves the default to the
  // later button.
  p.primary->setDefault(true);
  p.column->addWidget(p.primary);
  p.column->addSpacing(12);

  p.later = new AppButton(AppLocalizations::current().pick(u"لاحقًا", u"Maybe later"), AppButtonVariant::outlined, AppButtonSize::md);
  p.later->setObjectName(QStringLiteral("laterButton"));
  p.later->setFullWidth(true);
  p.column->addWidget(p.later);
  return p;
}

}  // namespace quorvi
