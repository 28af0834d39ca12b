/*
 * Paints a line that leaves the first 62 px at the start edge free and lets the mouse through to
 * what lies beneath.
 */
#include "features/settings/presentation/settings_components/settings_divider.h"

#include "core/theme/app_theme.h"

#include <QPainter>
#include <QStyle>

namespace quorvi {

SettingsDivider::SettingsDivider(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("SettingsDivider"));
  setFixedHeight(1);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

QRect SettingsDivider::lineRect() const {
  // At width 362 the line runs from x = 62 for 300 px; right to left it is mirrored to x = 0.
  // Below 62 px its length is zero, not negative.
  const QRect logical(kIndent, 0, qMax(0, width() - kIndent), 1);
  return QStyle::visualRect(layoutDirection(), rect(), logical);
}

void SettingsDivider::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(lineRect(), AppTheme::current().scheme.outlineVariant);
}

}  // namespace quorvi
