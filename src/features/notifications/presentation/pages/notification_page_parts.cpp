#include "features/notifications/presentation/pages/notification_page_parts.h"

#include "core/router/route_navigation.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/utils/text_side.h"
#include "core/widgets/buttons/app_back_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/rive/quorvi_sync_loader.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorvi {

void NotificationPageBase::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) rebuild();
  QWidget::changeEvent(event);
}

void NotificationPageBase::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), AppTheme::current().scaffoldBackground);
}

int NotificationText::heightForWidth(int width) const {
  const QString shown = text();
  const QFont f = font();
  for (const Kept& k : kept_)
    if (k.width == width && k.text == shown && k.font == f) return k.height;
  const int height = QLabel::heightForWidth(width);
  kept_[next_] = {width, height, shown, f};
  next_ = (next_ + 1) % kept_.size();
  return height;
}

void NotificationText::changeEvent(QEvent* event) {
  // A style sheet or margins can change the height for the same text.
  const auto type = event->type();
  if (type == QEvent::StyleChange || type == QEvent::ContentsRectChange || type == QEvent::LayoutDirectionChange)
    kept_ = {};
  QLabel::changeEvent(event);
}

QLabel* makeNotificationText(const QString& text, const AppTextStyle& style, QColor AppColorScheme::*color,
                             QWidget* parent) {
  auto* label = new NotificationText(text, parent);
  label->setFont(style.font());
  label->setWordWrap(true);
  const bool rtl = AppLocalizations::current().layoutDirection() == Qt::RightToLeft;
  label->setAlignment(startSide(rtl) | Qt::AlignVCenter);
  ThemeApplier::restyleOnApply(label, [label, color] {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, AppTheme::current().scheme.*color);
    label->setPalette(pal);
  });
  return label;
}

void clearNotificationPage(QVBoxLayout* column) {
  while (QLayoutItem* item = column->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      w->setParent(nullptr);
      w->deleteLater();
    }
    delete item;
  }
}

QWidget* makeNotificationLoader(const QString& name, QWidget* parent) {
  auto* body = new QWidget(parent);
  auto* center = new QVBoxLayout(body);
  auto* loader = new QuorviSyncLoader(40, true, body);
  loader->setObjectName(name);
  center->addWidget(loader, 0, Qt::AlignCenter);
  return body;
}

QScrollArea* makeNotificationScroll(QWidget* inner, QWidget* parent) {
  auto* scroll = new QScrollArea(parent);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(inner);
  scroll->viewport()->setAutoFillBackground(false);
  return scroll;
}

QLabel* makeNotificationIcon(char16_t codePoint, int size, QColor AppColorScheme::*color, QWidget* parent) {
  auto* icon = new QLabel(QString(QChar(codePoint)), parent);
  icon->setFont(MaterialIconPainter::font(size));
  icon->setFixedSize(size + 4, size + 4);
  icon->setAlignment(Qt::AlignCenter);
  ThemeApplier::restyleOnApply(icon, [icon, color] {
    QPalette pal = icon->palette();
    pal.setColor(QPalette::WindowText, AppTheme::current().scheme.*color);
    icon->setPalette(pal);
  });
  return icon;
}

QToolButton* makeNotificationIconButton(char16_t codePoint, int size, QColor AppColorScheme::*color, const QString& label,
                                        std::function<void()> onPressed, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setText(QString(QChar(codePoint)));
  button->setFont(MaterialIconPainter::font(size));
  button->setAutoRaise(true);
  button->setCursor(Qt::PointingHandCursor);
  button->setToolTip(label);
  button->setAccessibleName(label);
  button->setFixedSize(size + 20, size + 20);
  ThemeApplier::restyleOnApply(button, [button, color] {
    button->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none; background: transparent; }")
                              .arg((AppTheme::current().scheme.*color).name(QColor::HexArgb)));
  });
  QObject::connect(button, &QToolButton::clicked, button, [fn = std::move(onPressed)] {
    if (fn) fn();
  });
  return button;
}

QWidget* makeNotificationAppBar(const QString& title, std::function<void()> onBack, QWidget* action,
                                QWidget* parent) {
  const AppTheme& theme = AppTheme::current();
  auto* bar = new QWidget(parent);
  bar->setObjectName(QStringLiteral("NotificationAppBar"));
  bar->setMinimumHeight(56);
  auto* grid = new QGridLayout(bar);
  grid->setContentsMargins(12, 8, 12, 8);
  auto* label = new QLabel(title, bar);
  label->setObjectName(QStringLiteral("NotificationAppBarTitle"));
  label->setAlignment(Qt::AlignCenter);
  label->setFont(theme.textTheme.titleLarge.withWeight(QFont::Bold).font());
  ThemeApplier::restyleOnApply(label, [label] {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, AppTheme::current().scheme.onSurface);
    label->setPalette(pal);
  });
  grid->addWidget(label, 0, 0, 1, 3);
  if (onBack) {
    auto* button = new AppBackButton(std::move(onBack), bar, 22);
    button->setObjectName(QStringLiteral("NotificationBack"));
    setPageBackButton(button);
    grid->addWidget(button, 0, 0, Qt::AlignLeading | Qt::AlignVCenter);
  }
  if (action != nullptr) {
    action->setParent(bar);
    grid->addWidget(action, 0, 2, Qt::AlignTrailing | Qt::AlignVCenter);
  }
  grid->setColumnStretch(1, 1);
  return bar;
}

}  // namespace quorvi
