/*
 * Draws a wrapped paragraph by breaking the lines here and painting them one at a time, each in a
 * box of the style's line height. layoutFor turns the text, the font and a width into the visible
 * lines; the line count, the height, the elision flag and the painting all come from it, so the
 * measured height matches what is drawn. refreshStyle has to put the style's font on the widget
 * first, because measuring reads font(). Setters that can change the size call updateGeometry so
 * the parent layout asks again.
 */
#include "core/widgets/filters/kit_text_block.h"

#include "core/theme/app_theme.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <cmath>

namespace quorvi {

KitTextBlock::KitTextBlock(StyleOf style, QWidget* parent)
    : QWidget(parent), styleOf_(std::move(style)) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  refreshStyle();
}

void KitTextBlock::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  setAccessibleName(text);
  updateGeometry();
  update();
}

void KitTextBlock::setMaxLines(int lines) {
  maxLines_ = qMax(0, lines);
  updateGeometry();
  update();
}

void KitTextBlock::setCentered(bool centered) {
  centered_ = centered;
  update();
}

void KitTextBlock::setStyleOf(StyleOf style) {
  styleOf_ = std::move(style);
  refreshStyle();
}

void KitTextBlock::refreshStyle() {
  // An empty style function falls back to bodyMedium, so a block can be built first and styled
  // later.
  style_ = styleOf_ ? styleOf_(AppTheme::current()) : AppTheme::current().textTheme.bodyMedium;
  setFont(style_.font());
  updateGeometry();
  update();
}

int KitTextBlock::lineHeightPx() const {
  // style_.height is a multiple of the font size: size 11 with height 1.3 gives 14.3, rounded up
  // to 15 px. Without one the font's own height is used.
  const double h = style_.height > 0 ? style_.size * style_.height : QFontMetricsF(font()).height();
  return qMax(1, int(std::ceil(h)));
}

QString KitTextBlock::isolateBrackets(const QString& text) {
  QString out;
  out.reserve(text.size() + 8);
  qsizetype i = 0;
  // For "a (b (c)) d" the first pass wraps "(c)" in the isolate marks and continues after it. The
  // second finds the outer ")" with no unused "(" and copies it plainly, so an enclosing pair
  // stays unmarked.
  while (i < text.size()) {
    // The innermost pair: the first closing bracket and the last opening
    // one before it.
    const qsizetype close = text.indexOf(u')', i);
    if (close < 0) {
      out += text.mid(i);
      break;
    }
    const qsizetype open = text.lastIndexOf(u'(', close);
    // Either there is no opening bracket or it was already copied in an earlier pass; the text up
    // to the closing bracket goes out unchanged.
    if (open < i) {
      out += text.mid(i, close + 1 - i);
      i = close + 1;
      continue;
    }
    out += text.mid(i, open - i);
    out += QChar(0x2068);  // first strong isolate
    out += text.mid(open, close - open + 1);
    out += QChar(0x2069);  // pop directional isolate
    i = close + 1;
  }
  return out;
}

KitTextBlock::Laid KitTextBlock::layoutFor(int width) const {
  Laid out;
  if (text_.isEmpty()) return out;
  width = qMax(1, width);
  QString text = isolateBrackets(text_);
  // QTextLayout breaks at the line separator, not at a newline. The swap is one character for one,
  // and the ranges below index this changed text, not text_.
  text.replace(QLatin1Char('\n'), QChar::LineSeparator);
  QTextLayout layout(text, font());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setTextDirection(layoutDirection());
  layout.setTextOption(option);
  layout.beginLayout();
  QList<std::pair<int, int>> ranges;
  while (true) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    ranges.append({line.textStart(), line.textLength()});
  }
  layout.endLayout();
  const QFontMetricsF metrics(font());
  for (int i = 0; i < ranges.size(); ++i) {
    const bool last = maxLines_ > 0 && i == maxLines_ - 1 && ranges.size() > maxLines_;
    if (last) {
      // The last allowed line takes all the remaining text, not just its own range, so that
      // elidedText sees the overflow and adds the ellipsis.
      QString rest = text.mid(ranges[i].first);
      rest.replace(QChar::LineSeparator, QLatin1Char(' '));
      out.lines.append(metrics.elidedText(rest.trimmed(), Qt::ElideRight, width));
      out.elided = true;
      break;
    }
    QString segment = text.mid(ranges[i].first, ranges[i].second);
    segment.remove(QChar::LineSeparator);
    out.lines.append(segment.trimmed());
  }
  return out;
}

int KitTextBlock::lineCountFor(int width) const { return int(layoutFor(width).lines.size()); }

bool KitTextBlock::isElided() const { return layoutFor(width()).elided; }

int KitTextBlock::heightForWidth(int width) const {
  return lineCountFor(width) * lineHeightPx();
}

QSize KitTextBlock::sizeHint() const {
  // Measured the way it is drawn (a text layout), so the hinted width never
  // wraps the text it was measured for.
  int w = 0;
  for (const QString& part : isolateBrackets(text_).split(QLatin1Char('\n'))) {
    QTextLayout layout(part, font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(layoutDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // The huge width leaves the line unconstrained; naturalTextWidth then gives the text's real
    // extent.
    if (line.isValid()) line.setLineWidth(1e6);
    layout.endLayout();
    if (line.isValid()) w = qMax(w, int(std::ceil(line.naturalTextWidth())) + 1);
  }
  return {w, qMax(1, heightForWidth(w > 0 ? w : 1))};
}

QSize KitTextBlock::minimumSizeHint() const { return {0, text_.isEmpty() ? 0 : lineHeightPx()}; }

void KitTextBlock::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setFont(font());
  painter.setPen(style_.color);
  painter.setLayoutDirection(layoutDirection());
  const Laid laid = layoutFor(width());
  const int lh = lineHeightPx();
  const Qt::Alignment horizontal =
      centered_ ? Qt::AlignHCenter : QStyle::visualAlignment(layoutDirection(), Qt::AlignLeading);
  for (int i = 0; i < laid.lines.size(); ++i) {
    const QRect box(0, i * lh, width(), lh);
    painter.drawText(box, int(horizontal | Qt::AlignVCenter | Qt::TextSingleLine), laid.lines[i]);
  }
}

void KitTextBlock::changeEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::PaletteChange:
    // refreshStyle calls setFont, which raises a font change; that type is not handled here, so
    // the refresh does not call itself again.
    case QEvent::StyleChange:
      refreshStyle();
      break;
    case QEvent::LayoutDirectionChange:
      update();
      break;
    default:
      break;
  }
  QWidget::changeEvent(event);
}

}  // namespace quorvi
