/*
 * Paints a selection count as text in a pill that sizes itself to that text. Changes go through
 * setCount(), which stores the number and then refreshes visibility, accessible name, size and
 * pixels together. The text is built from the count on demand, so a language change needs no more
 * than setting the same count again.
 */
#include "features/teacher_profile/presentation/widgets/wizard_blocks/count_badge.h"

#include "core/theme/app_theme.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace quorvi::wizard_blocks {

namespace {
constexpr double kCountBadgeHInset = 10;
constexpr double kCountBadgeVInset = 4;
}  // namespace

CountBadge::CountBadge(int count, QWidget* parent) : QWidget(parent), count_(count) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setCount(count);
}

void CountBadge::setCount(int count) {
  count_ = count;
  // Zero takes the badge out of its layout; the zero checks further down keep size and painting
  // consistent with that.
  setVisible(count != 0);
  setAccessibleName(text());
  updateGeometry();
  update();
}

QString CountBadge::text() const {
  if (count_ == 0) return {};
  const QString n = QString::number(count_);
  return AppLocalizations::current().isEnglish() ? n + QStringLiteral(" selected") : QStringLiteral("مختار ") + n;
}

QFont CountBadge::textFont() const {
  return AppTheme::current().textTheme.labelSmall.withSize(11.5).withWeight(700).font();
}

QSize CountBadge::sizeHint() const {
  if (count_ == 0) return {0, 0};
  const QFontMetricsF fm(textFont());
  // Rounded up so the text is not cut: an advance of 60.2 plus two insets of 10 gives 80.2, hence
  // 81.
  return {int(std::ceil(fm.horizontalAdvance(text()) + 2 * kCountBadgeHInset)),
          int(std::ceil(fm.height() + 2 * kCountBadgeVInset))};
}

void CountBadge::paintEvent(QPaintEvent*) {
  if (count_ == 0) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const AppColorScheme& s = AppTheme::current().scheme;
  const QRectF box = rect();
  painter.setPen(Qt::NoPen);
  painter.setBrush(s.primary);
  painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
  painter.setFont(textFont());
  painter.setPen(s.onPrimary);
  painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text());
}

void CountBadge::changeEvent(QEvent* event) {
  // The same count gives a new text and width in the new language.
  if (event->type() == QEvent::LanguageChange) setCount(count_);
  if (event->type() == QEvent::PaletteChange) update();
  QWidget::changeEvent(event);
}

}  // namespace quorvi::wizard_blocks
