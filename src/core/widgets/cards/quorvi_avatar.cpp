/*
 * Paints a rounded square in a colour pair picked from a name, with the name's first character in
 * the middle. Initial, hash and colours are worked out anew in each paint, so after a new name or
 * theme a repaint is enough.
 */
#include "core/widgets/cards/quorvi_avatar.h"

#include "core/theme/app_theme.h"

#include <QEvent>
#include <QPainter>
#include <QTextBoundaryFinder>

#include <array>
#include <cmath>

namespace quorvi {

namespace {

struct AvatarPair {
  QRgb lightBg, lightFg, darkBg, darkFg;
};

// The avatar palettes are fixed brand colours, not roles of the scheme.
constexpr std::array<AvatarPair, 6> kAvatarPalette{{
    {0xE3EBFF, 0x1C3C8F, 0x1F3570, 0xC9D8FF},
    {0xD3F2EC, 0x0B5E52, 0x134A42, 0xB4EBDF},
    {0xFFE6CC, 0x8A4608, 0x55361A, 0xFFD3A8},
    {0xE8E2FF, 0x4B3A9E, 0x332B66, 0xDCD3FF},
    {0xFFE0DD, 0x9A2B25, 0x552421, 0xFFD3CF},
    {0xD9EEFF, 0x1D5DA8, 0x1A3A60, 0xCFE3FF},
}};

}  // namespace

QuorviAvatar::QuorviAvatar(QString name, qreal size, QWidget* parent)
    : QWidget(parent), name_(std::move(name)), size_(size) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setAccessibleName(name_);
}

void QuorviAvatar::setName(const QString& name) {
  name_ = name;
  setAccessibleName(name);
  update();
}

QString QuorviAvatar::initialOf(const QString& name) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) return QStringLiteral("?");
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, trimmed);
  // A grapheme can span several UTF-16 units, such as a letter with a combining mark, so the cut
  // falls at its boundary and not after one unit.
  const qsizetype end = finder.toNextBoundary();
  return trimmed.left(end > 0 ? end : 1);
}

int QuorviAvatar::hashOf(const QString& name) {
  quint32 hash = 0;
  // The mask keeps the value within a non-negative int, so the remainder in pairIndexOf is never
  // negative. "Ab" gives 65 × 31 + 98 = 2113, and 2113 % 6 = 1, the second pair.
  for (const QChar unit : name.trimmed()) hash = (hash * 31u + unit.unicode()) & 0x7FFFFFFFu;
  return int(hash);
}

std::pair<QColor, QColor> QuorviAvatar::pair(int index, bool dark) {
  // Wraps an index into 0 to 5, negative ones too: -1 gives (-1 + 6) % 6 = 5.
  const AvatarPair& p = kAvatarPalette[size_t(((index % 6) + 6) % 6)];
  return dark ? std::pair{QColor::fromRgb(p.darkBg), QColor::fromRgb(p.darkFg)}
              : std::pair{QColor::fromRgb(p.lightBg), QColor::fromRgb(p.lightFg)};
}

QSize QuorviAvatar::sizeHint() const {
  const int s = int(std::ceil(size_));
  return {s, s};
}

void QuorviAvatar::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) update();
  QWidget::changeEvent(event);
}

void QuorviAvatar::paintEvent(QPaintEvent*) {
  const AppTheme& theme = AppTheme::current();
  const auto [bg, fg] = pair(pairIndexOf(name_), theme.isDark());
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box((width() - size_) / 2.0, (height() - size_) / 2.0, size_, size_);
  p.setPen(Qt::NoPen);
  p.setBrush(bg);
  p.drawRoundedRect(box, 0.34 * size_, 0.34 * size_);
  QFont f = theme.font();
  // Size 40 gives 16.8, rounded to 17; the floor of 1 is there because setPixelSize needs a
  // positive size.
  f.setPixelSize(qMax(1, int(std::lround(0.42 * size_))));
  f.setWeight(QFont::Bold);
  p.setFont(f);
  p.setPen(fg);
  p.drawText(box, Qt::AlignCenter, initialOf(name_));
}

}  // namespace quorvi
