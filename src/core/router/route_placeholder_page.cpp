/*
 * Shows a route's pattern in a centred empty state, with a back action only when a callback was
 * given. The constructor sets up two stretches once; rebuild() then replaces the widget between
 * them, both at construction and on each language change. The background is painted from the
 * current theme at every paint.
 */
#include "core/router/route_placeholder_page.h"

#include "core/router/router_texts.h"
#include "core/theme/app_theme.h"
#include "core/widgets/empty_states/app_empty_state.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvi {

RoutePlaceholderPage::RoutePlaceholderPage(QString route, std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), route_(std::move(route)), onBack_(std::move(onBack)) {
  setObjectName(QStringLiteral("RoutePlaceholderPage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 24, 24, 24);
  layout->addStretch(1);
  layout->addStretch(1);
  rebuild();
}

void RoutePlaceholderPage::rebuild() {
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  if (content_) {
    layout->removeWidget(content_);
    delete content_.data();
  }
  const AppLocalizations& l10n = AppLocalizations::current();
  AppEmptyState::Options options;
  // The route's pattern is a Latin identifier; the mark keeps it left to
  // right inside Arabic text.
  options.message = QChar(0x2066) + route_ + QChar(0x2069);
  if (onBack_) {
    options.actionLabel = l10n.text(router_texts::back);
    options.onAction = onBack_;
    options.actionIcon = MaterialIcons::arrowBack;
  }
  content_ = new AppEmptyState(EmptyIllustrationType::search, l10n.text(router_texts::notAvailableYet), options, this);
  // Index 1 lies between the two stretches, which keeps the content vertically centred. This holds
  // only because the old widget has left the layout first.
  layout->insertWidget(1, content_);
}

void RoutePlaceholderPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), AppTheme::current().scheme.surface);
}

void RoutePlaceholderPage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) rebuild();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
