/*
 * Wraps a caller's line edit in a labelled text field for a WhatsApp group link and validates it
 * as the user types. Each edit sets touched_ and runs check, which sets or clears the field's
 * error. A language change goes through retranslate, which renews the texts and runs check again
 * so a visible error changes language too.
 */
#include "features/groups/presentation/widgets/create_group/create_group_whatsapp_section.h"

#include "core/utils/whatsapp_group_link.h"
#include "core/widgets/icons/huge_icon.h"
#include "features/groups/presentation/create_group_texts.h"
#include "features/groups/presentation/widgets/create_group/create_group_settings_styles.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace quorvi {

// linkController is dereferenced at once, so it must not be null.
CreateGroupWhatsappSection::CreateGroupWhatsappSection(QLineEdit* linkController, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CreateGroupWhatsappSection"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  linkController->setObjectName(QStringLiteral("group-whatsapp-link-field"));
  linkController->setInputMethodHints(Qt::ImhUrlCharactersOnly | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
  // Links read left to right in both languages.
  linkController->setLayoutDirection(Qt::LeftToRight);
  field_ = new CreateGroupTextField(linkController, HugeIcons::whatsapp, this);
  column->addWidget(field_);
  // textEdited fires for the user's typing but not for setText, so a link filled in by code shows
  // no error until it is edited.
  connect(linkController, &QLineEdit::textEdited, this, [this] {
    touched_ = true;
    check();
  });
  retranslate();
}

void CreateGroupWhatsappSection::check() {
  if (!touched_) return;
  const QString link = field_->edit()->text().trimmed();
  // Spaces alone trim to an empty text, which clears the error: the link is optional here.
  const bool bad = !link.isEmpty() && !WhatsAppGroupLink::isValid(link);
  field_->setError(bad ? AppLocalizations::of(this).text(create_group_texts::invalidLink) : QString());
}

void CreateGroupWhatsappSection::retranslate() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  field_->setTexts(l10n.text(create_group_texts::whatsappLabel), QString::fromLatin1(kExampleLink),
                   l10n.text(create_group_texts::whatsappHelper));
  check();
}

void CreateGroupWhatsappSection::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
