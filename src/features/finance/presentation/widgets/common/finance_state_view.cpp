/*
 * Builds a centred message view once, in the constructor, and picks one of two forms. An error
 * whose message is recognised by the classifier is handed to the shared error widget, and the
 * constructor ends there. Anything else gets an icon, a title and, when supplied, a message and an
 * action button. The label and button pointers stay null for parts that were not built, so callers
 * must check them.
 */
#include "features/finance/presentation/widgets/common/finance_state_view.h"

#include "core/error/app_error_kind.h"
#include "core/theme/app_theme.h"
#include "core/widgets/error_states/app_error_state.h"
#include "core/widgets/icons/material_icon.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// Allocates device pixels but paints in logical ones: size 48 at a ratio of 2 gives a 96 by 96
// pixmap that still occupies 48 by 48 on screen and stays sharp.
QPixmap financeStateIcon(const MaterialIcon& icon, const QColor& color, int size, qreal dpr) {
  QPixmap pixmap(QSize(size, size) * dpr);
  pixmap.setDevicePixelRatio(dpr);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  MaterialIconPainter::paint(painter, QRectF(0, 0, size, size), icon, color, Qt::LeftToRight);
  return pixmap;
}

}  // namespace

FinanceStateView::FinanceStateView(const QString& title, const Options& options, QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 24, 24, 24);
  layout->setSpacing(12);
  layout->addStretch(1);

  // Only errors with a message are classified; an empty state never takes this path, whatever its
  // text.
  if (options.isError && !options.message.isEmpty()) {
    if (const auto kind = AppErrorClassifier::classify(options.message)) {
      AppErrorState::Options errorOptions;
      errorOptions.onRetry = options.onAction;
      errorOptions.kind = kind;
      errorOptions.compact = true;
      sharedError_ = new AppErrorState(options.message, errorOptions, this);
      layout->addWidget(sharedError_, 0, Qt::AlignHCenter);
      // Pairs with the stretch added at the top to centre the content vertically. The early return
      // skips the closing stretch below, so this branch adds its own.
      layout->addStretch(1);
      return;
    }
  }

  const AppTheme& theme = AppTheme::current();
  // The tone is read once and baked into the icon's pixmap and the message's palette.
  const QColor tone = options.isError ? theme.scheme.error : theme.scheme.onSurfaceVariant;
  const MaterialIcon icon = options.isError ? MaterialIcon{0xe002, MaterialIconStyle::rounded}
                                            : MaterialIcons::receiptLongOutlined;
  auto* iconLabel = new QLabel(this);
  iconLabel->setPixmap(financeStateIcon(icon, tone, 48, devicePixelRatioF()));
  iconLabel->setAlignment(Qt::AlignCenter);
  layout->addWidget(iconLabel);

  title_ = new QLabel(title, this);
  title_->setAlignment(Qt::AlignCenter);
  title_->setWordWrap(true);
  QFont titleFont = theme.textTheme.titleMedium.font();
  title_->setFont(titleFont);
  layout->addWidget(title_);

  if (!options.message.isEmpty()) {
    message_ = new QLabel(options.message, this);
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    message_->setFont(theme.textTheme.bodyMedium.font());
    QPalette palette = message_->palette();
    palette.setColor(QPalette::WindowText, tone);
    message_->setPalette(palette);
    layout->addWidget(message_);
  }

  if (!options.actionLabel.isEmpty() && options.onAction) {
    action_ = new QPushButton(options.actionLabel, this);
    action_->setProperty("variant", QStringLiteral("outlined"));
    // The callback is copied into the connection because `options` is a reference that may be gone
    // by the time of a click.
    connect(action_, &QPushButton::clicked, this, [cb = options.onAction] { cb(); });
    layout->addWidget(action_, 0, Qt::AlignHCenter);
  }
  layout->addStretch(1);
  if (options.isError) setAccessibleDescription(options.message.isEmpty() ? title : options.message);
}

}  // namespace quorvi
