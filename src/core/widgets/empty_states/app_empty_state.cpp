/*
 * Lays out a centred column with an illustration, a title and, where given, a message and an
 * action button. The constructor builds all of it once from the options; compact only selects
 * smaller sizes and gaps. The entrance animation waits for the first show event, and entered_
 * keeps later ones from repeating it.
 */
#include "core/widgets/empty_states/app_empty_state.h"

#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/motion/entrance_effect.h"

#include <QBoxLayout>

namespace quorvi {

namespace {
inline constexpr MaterialIcon kAddRounded{0xe145, MaterialIconStyle::rounded};
}  // namespace

int AppEmptyState::illustrationSizeFor(bool compact) { return qBound(140, compact ? 168 : 208, 240); }

AppEmptyState::AppEmptyState(EmptyIllustrationType illustration, const QString& title, const Options& options,
                             QWidget* parent)
    : QWidget(parent), compact_(options.compact) {
  setObjectName(QStringLiteral("AppEmptyState"));
  const int vertical = compact_ ? 16 : 40;
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(28, vertical, 28, vertical);
  outer->addStretch(1);

  auto* holder = new QWidget();
  holder->setMaximumWidth(kMaxWidth);
  // The Maximum vertical policy stops the column from growing past its content height, so spare
  // height stays outside it and the vertical centring below has an effect.
  holder->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  illustration_ = new EmptyStateIllustration(illustration, illustrationSizeFor(compact_));
  column->addWidget(illustration_, 0, Qt::AlignHCenter);
  column->addSpacing(compact_ ? 12 : 20);

  title_ = new StyledText(title, themetext::font(&AppTextTheme::titleMedium, std::nullopt, 700),
                          themetext::color(&AppColorScheme::onSurface));
  title_->setObjectName(QStringLiteral("title"));
  title_->setMaxLines(0);
  title_->setHorizontalAlignment(Qt::AlignHCenter);
  column->addWidget(title_);

  // The gap belongs to the message: without text neither is added and message_ stays null.
  if (!options.message.isEmpty()) {
    column->addSpacing(6);
    message_ = new StyledText(options.message, themetext::font(&AppTextTheme::bodyMedium),
                              themetext::color(&AppColorScheme::onSurfaceVariant));
    message_->setObjectName(QStringLiteral("message"));
    message_->setMaxLines(0);
    message_->setHeightFactor(1.55);
    message_->setHorizontalAlignment(Qt::AlignHCenter);
    column->addWidget(message_);
  }

  // A label without a callback would give a button that does nothing, so either one missing leaves
  // out the button and its gap.
  if (!options.actionLabel.isEmpty() && options.onAction) {
    column->addSpacing(compact_ ? 16 : 24);
    action_ = new AppButton(options.actionLabel, AppButtonVariant::primary, AppButtonSize::md);
    action_->setButtonIcon(options.actionIcon.value_or(kAddRounded));
    action_->setOnPressed(options.onAction);
    column->addWidget(action_, 0, Qt::AlignHCenter);
  }

  outer->addWidget(holder, 0, Qt::AlignVCenter);
  outer->addStretch(1);
}

void AppEmptyState::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Qt sends a show event each time the widget is shown again, for instance on return to a tab.
  if (entered_) return;
  entered_ = true;
  // Opacity t and scale 0.96 + 0.04 t, with t on an ease-out cubic over 380 ms.
  EntranceSpec spec;
  spec.fadeMs = 380;
  spec.fadeCurve = QEasingCurve::OutCubic;
  spec.scaleMs = 380;
  // Halfway, at 190 ms, the curve gives 1 - 0.5^3 = 0.875, so the scale is already 0.96 + 0.04 *
  // 0.875 = 0.995.
  spec.fromScale = 0.96;
  spec.scaleCurve = QEasingCurve::OutCubic;
  EntranceEffect::play(illustration_, spec);
}

}  // namespace quorvi
