/*
 * Lays out a title between two side containers, one for the back button and one for the actions.
 * The constructor and addAction both end in balance(), which has to run again whenever the content
 * of a side changes, or the title drifts off centre.
 */
#include "features/settings/presentation/settings_components/settings_page_bar.h"

#include "core/router/route_navigation.h"
#include "core/widgets/buttons/app_back_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/icons/material_icon.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>

namespace quorvi {

SettingsPageBar::SettingsPageBar(const QString& title, std::function<void()> onBack, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("SettingsPageBar"));
  setMinimumHeight(56);
  row_ = new QHBoxLayout(this);
  row_->setContentsMargins(8, 8, 8, 8);
  row_->setSpacing(4);
  // Created even without a back button, since it must still offset the width of the actions.
  leadingSpace_ = new QWidget(this);
  auto* leading = new QHBoxLayout(leadingSpace_);
  leading->setContentsMargins(0, 0, 0, 0);
  if (onBack) {
    back_ = new AppBackButton(std::move(onBack), leadingSpace_, 22);
    back_->setObjectName(QStringLiteral("SettingsPageBack"));
    setPageBackButton(back_);
    leading->addWidget(back_);
  }
  row_->addWidget(leadingSpace_);
  title_ = new StyledText(title, themetext::font(&AppTextTheme::titleLarge, std::nullopt, QFont::Bold),
                          themetext::color(&AppColorScheme::onSurface), this);
  title_->setObjectName(QStringLiteral("SettingsPageTitle"));
  title_->setHorizontalAlignment(Qt::AlignHCenter);
  row_->addWidget(title_, 1);
  actions_ = new QWidget(this);
  auto* actions = new QHBoxLayout(actions_);
  actions->setContentsMargins(0, 0, 0, 0);
  actions->setSpacing(4);
  row_->addWidget(actions_);
  balance();
}

void SettingsPageBar::setTitle(const QString& title) { title_->setText(title); }

QString SettingsPageBar::title() const { return title_->text(); }

void SettingsPageBar::addAction(QWidget* action) {
  // The container becomes the parent, so the action is deleted together with the bar.
  action->setParent(actions_);
  actions_->layout()->addWidget(action);
  balance();
}

// Both sides take the same width, so the title sits in the middle.
void SettingsPageBar::balance() {
  // The hints come from the inner layouts and not from the fixed widths set below, so repeated
  // calls measure afresh. Hints of 40 and 84 make both sides 84.
  const int side = qMax(leadingSpace_->sizeHint().width(), actions_->sizeHint().width());
  leadingSpace_->setFixedWidth(side);
  actions_->setFixedWidth(side);
}

void SettingsPageBar::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Only the tooltip is renewed here; the title belongs to the caller, who passes a new one to
  // setTitle.
  if (event->type() == QEvent::LanguageChange && back_ != nullptr) {
    back_->setToolTip(AppLocalizations::of(this).pick(u"رجوع", u"Back"));
  }
}

}  // namespace quorvi
