/*
 * Shows a centred message with a retry button under it and runs the given action when the button
 * is pressed. The constructor builds both widgets without text and then calls retranslate, which
 * is also the path for a language change, so the wording is set in one place and the widgets stay
 * the same.
 */
#include "features/groups/presentation/widgets/group_detail/header/group_detail_load_error.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/buttons/app_button.h"
#include "features/groups/presentation/widgets/group_detail/payments/group_payments_texts.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace quorvi {

GroupDetailLoadError::GroupDetailLoadError(std::function<void()> onRetry, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("GroupDetailLoadError"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(12);
  // This stretch and the equal one at the end share the spare height, which keeps the message and
  // button in the middle.
  column->addStretch(1);
  message_ = new QLabel(this);
  message_->setAlignment(Qt::AlignCenter);
  message_->setWordWrap(true);
  message_->setFont(AppTheme::current().textTheme.bodyMedium.font());
  ThemeApplier::followColor(message_, QPalette::WindowText, [](const AppTheme& t) { return QColor(t.scheme.onSurfaceVariant); });
  column->addWidget(message_);
  retry_ = new AppButton({}, AppButtonVariant::outlined, AppButtonSize::md, this);
  retry_->setObjectName(QStringLiteral("group-payments-retry"));
  retry_->setOnPressed(std::move(onRetry));
  column->addWidget(retry_, 0, Qt::AlignHCenter);
  column->addStretch(1);
  // Must come last, as it writes to both the label and the button.
  retranslate();
}

void GroupDetailLoadError::retranslate() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  message_->setText(l10n.text(group_payments_texts::loadError));
  retry_->setLabel(l10n.text(group_payments_texts::retry));
}

void GroupDetailLoadError::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
