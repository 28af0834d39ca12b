#include "core/widgets/navigation/status_avatar.h"

#include "core/theme/app_theme.h"

#include <QEvent>
#include <QPainter>
#include <QRegularExpression>

namespace quorvi {

QString initialsFrom(const QString& name) {
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  const QStringList words = name.trimmed().split(blanks, Qt::SkipEmptyParts);
  QString out;
  for (qsizetype i = 0; i < words.size() && i < 2; ++i) {
    // The first character (a surrogate pair counts as one).
    const QString& w = words[i];
    const qsizetype len = (w.size() > 1 && w.at(0).isHighSurrogate()) ? 2 : 1;
    out += w.left(len).toUpper();
  }
  return out.isEmpty() ? QStringLiteral("?") : out;
}

StatusAvatar::StatusAvatar(StatusTone tone, const QString& initials, QWidget* parent)
    : QWidget(parent), tone_(tone), initials_(initials) {
  setFixedSize(kSize, kSize);
  setAccessibleName(initials);
}

void StatusAvatar::setTone(StatusTone tone) {
  tone_ = tone;
  update();
}

void StatusAvatar::setInitials(const QString& initials) {
  initials_ = initials;
  setAccessibleName(initials);
  update();
}

void StatusAvatar::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) update();
  QWidget::changeEvent(event);
}

void StatusAvatar::paintEvent(QPaintEvent*) {
  const auto c = StatusToneColors::colors(tone_, AppTheme::current().scheme);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(c.background);
  p.drawEllipse(QRectF(0, 0, kSize, kSize));
  QFont f = AppTheme::current().font();
  f.setPointSizeF(14.4 * 72.0 / logicalDpiY());
  f.setWeight(QFont::ExtraBold);
  p.setFont(f);
  p.setPen(c.foreground);
  p.drawText(QRectF(0, 0, kSize, kSize), Qt::AlignCenter, initials_);
}

}  // namespace quorvi
