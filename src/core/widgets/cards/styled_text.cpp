/*
 * Measures, wraps, elides and paints one text whose font and colour come from callbacks. Painting,
 * heightForWidth() and shownLines() share layoutLines(), so the height asked for matches the lines
 * drawn at that width. Its results and the preferred width are cached for one font and direction.
 * keepShapesFor() notices when either of those changes, while setters that alter the shaping in
 * another way must call dropShapes().
 */
#include "core/widgets/cards/styled_text.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <cmath>

namespace quorvi {

StyledText::StyledText(QString text, FontFn font, ColorFn color, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), fontFn_(std::move(font)), colorFn_(std::move(color)) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAccessibleName(text_);
}

void StyledText::setText(const QString& text) {
  if (text_ == text) return;
  text_ = text;
  // The cache is checked against font and direction only, so a new text has to clear it by hand.
  dropShapes();
  setAccessibleName(text);
  updateGeometry();
  update();
}

void StyledText::setFontFn(FontFn font) {
  fontFn_ = std::move(font);
  dropShapes();
  updateGeometry();
  update();
}

void StyledText::setColorFn(ColorFn color) {
  colorFn_ = std::move(color);
  update();
}

void StyledText::setMaxLines(int lines) {
  maxLines_ = qMax(0, lines);
  dropShapes();
  // A wrapping text takes the height its width needs, so its height is not
  // fixed to the one-line hint.
  QSizePolicy policy = sizePolicy();
  // A one-line text keeps its hinted height; with 0 or several lines the layout asks
  // heightForWidth() and may give more.
  policy.setVerticalPolicy(maxLines_ == 1 ? QSizePolicy::Fixed : QSizePolicy::Minimum);
  policy.setHeightForWidth(maxLines_ != 1);
  setSizePolicy(policy);
  updateGeometry();
}

void StyledText::setHeightFactor(qreal factor) {
  heightFactor_ = factor;
  // The factor changes the height but not where lines break, so the kept lines stay valid.
  updateGeometry();
}

void StyledText::setHorizontalAlignment(Qt::Alignment alignment) {
  alignment_ = alignment;
  update();
}

void StyledText::setForceLeftToRight(bool ltr) {
  forceLtr_ = ltr;
  dropShapes();
  updateGeometry();
  update();
}

QColor StyledText::currentColor() const { return colorFn_ ? colorFn_() : palette().color(QPalette::WindowText); }

qreal StyledText::lineHeight() const {
  const QFont f = currentFont();
  const QFontMetricsF fm(f);
  if (heightFactor_ <= 0) return fm.height();
  // pixelSize() is -1 for a font set in points, which is then converted: 12 pt at 96 dpi gives 16
  // px.
  const qreal size = f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF() * logicalDpiY() / 72.0;
  // A small factor cannot push a line below ascent plus descent, which would make neighbouring
  // lines overlap. A 16 px font at 1.35 gives 21.6 unless the glyphs need more.
  return qMax(size * heightFactor_, fm.ascent() + fm.descent());
}

// On a mismatch this empties the cache and marks it as belonging to the new font and direction, so
// the caller can fill it right after a false result.
bool StyledText::keepShapesFor(const QFont& font) const {
  const Qt::LayoutDirection direction = forceLtr_ ? Qt::LeftToRight : layoutDirection();
  if (shapesKept_ && shapedDirection_ == direction && shapedFont_ == font) return true;
  linesAt_.clear();
  preferredWidth_ = -1;
  shapedFont_ = font;
  shapedDirection_ = direction;
  shapesKept_ = true;
  return false;
}

void StyledText::dropShapes() {
  shapesKept_ = false;
  linesAt_.clear();
  preferredWidth_ = -1;
}

QStringList StyledText::layoutLines(qreal width) const {
  const QFont f = currentFont();
  if (text_.isEmpty() || width <= 0) return {};
  if (keepShapesFor(f)) {
    for (const LinesAt& kept : linesAt_)
      if (kept.width == width) return kept.lines;
  }
  const QFontMetricsF fm(f);
  QStringList lines = shapeLines(f, fm, width);
  // Two widths are kept, newest first; a third pushes out the oldest.
  if (linesAt_.size() >= 2) linesAt_.removeLast();
  linesAt_.prepend({width, lines});
  return lines;
}

QStringList StyledText::shapeLines(const QFont& f, const QFontMetricsF& fm, qreal width) const {
  if (maxLines_ == 1) return {fm.elidedText(text_, Qt::ElideRight, width)};
  QStringList lines;
  // Each paragraph wraps on its own; the last allowed line takes the rest.
  QTextLayout layout(text_, f);
  layout.setTextOption(wrapOption());
  layout.beginLayout();
  for (;;) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    // With a limit of 3, this is reached when two lines are stored: the third takes all the
    // remaining text, its line breaks collapsed to spaces, and is elided to fit.
    if (maxLines_ > 0 && lines.size() == maxLines_ - 1) {
      const QString rest = text_.mid(line.textStart()).simplified();
      lines << fm.elidedText(rest, Qt::ElideRight, width);
      break;
    }
    lines << text_.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  return lines;
}

QStringList StyledText::shownLines() const { return layoutLines(width()); }

bool StyledText::isElided() const {
  const QStringList lines = shownLines();
  return !lines.isEmpty() && lines.constLast().endsWith(QChar(0x2026));
}

QTextOption StyledText::wrapOption() const {
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setTextDirection(forceLtr_ ? Qt::LeftToRight : layoutDirection());
  return option;
}

StyledText::WrapMeasure StyledText::measureWrap(qreal width) const {
  QTextLayout layout(text_, currentFont());
  layout.setTextOption(wrapOption());
  layout.beginLayout();
  int count = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    ++count;
  }
  layout.endLayout();
  return {count, layout.maximumWidth()};
}

int StyledText::preferredWidth() const {
  if (text_.isEmpty()) return 0;
  // keepShapesFor() must run first, since it resets a preferred width that was measured for
  // another font or direction.
  if (keepShapesFor(currentFont()) && preferredWidth_ >= 0) return preferredWidth_;
  // The line breaker counts more than the glyph advances (the last glyph's
  // overhang among them), so the width is the one at which that same
  // breaker keeps each paragraph on one line, rounded up to whole pixels.
  const WrapMeasure unbroken = measureWrap(1e6);
  const QFontMetricsF fm(currentFont());
  int width = int(std::ceil(qMax(unbroken.widest, fm.horizontalAdvance(text_))));
  // A one-line text is cut by the font's own measure, a wrapping one broken
  // by the layout: the width must satisfy the one that draws it.
  const auto fits = [&](int w) {
    return maxLines_ == 1 ? fm.elidedText(text_, Qt::ElideRight, w) == text_ : measureWrap(w).lines <= unbroken.lines;
  };
  // The search widens by at most one widest glyph, so it ends even if no width satisfies the
  // check.
  const int limit = width + int(std::ceil(fm.maxWidth()));
  while (width < limit && !fits(width)) ++width;
  preferredWidth_ = width;
  return width;
}

QSize StyledText::sizeHint() const { return {preferredWidth(), int(std::ceil(lineHeight()))}; }

// A zero minimum width lets a layout squeeze the text, which then elides or wraps.
QSize StyledText::minimumSizeHint() const { return {0, int(std::ceil(lineHeight()))}; }

int StyledText::heightForWidth(int width) const {
  // An empty text still takes one line of height. Three lines of 21.6 give 64.8, rounded up to 65.
  const int n = qMax<qsizetype>(1, layoutLines(width).size());
  return int(std::ceil(n * lineHeight()));
}

void StyledText::changeEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::LanguageChange:
    case QEvent::LayoutDirectionChange:
      // No cache is dropped here: the next measurement compares the font and direction itself.
      updateGeometry();
      update();
      break;
    default:
      break;
  }
  QWidget::changeEvent(event);
}

void StyledText::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setFont(currentFont());
  p.setPen(currentColor());
  const Qt::LayoutDirection dir = forceLtr_ ? Qt::LeftToRight : layoutDirection();
  const qreal lh = lineHeight();
  const QStringList lines = layoutLines(width());
  qreal y = 0;
  for (const QString& line : lines) {
    const QRectF box(0, y, width(), lh);
    // visualAlignment() already turns leading into right for right-to-left text; AlignAbsolute
    // below stops the text option from mirroring it again.
    Qt::Alignment h = QStyle::visualAlignment(dir, alignment_) & Qt::AlignHorizontal_Mask;
    if (alignment_ & Qt::AlignHCenter) h = Qt::AlignHCenter;
    QTextOption option(h | Qt::AlignAbsolute | Qt::AlignVCenter);
    option.setTextDirection(dir);
    // The lines are already broken, so a second wrap while drawing must not split them.
    option.setWrapMode(QTextOption::NoWrap);
    p.drawText(box, line, option);
    y += lh;
  }
}

}  // namespace quorvi
