#include "features/parent_reports/presentation/widgets/report_image/parent_report_image_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QTextLayout>

#include <cmath>

namespace quorvi {

namespace {

/// QTextLayout breaks only at the Unicode line separator.
QString imageTextWithLineSeparators(QString text) {
  text.replace(QLatin1Char('\n'), QChar::LineSeparator);
  return text;
}

QString imageTextOnOneLine(QString text) {
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  text.replace(QChar::LineSeparator, QLatin1Char(' '));
  return text;
}

}  // namespace

ParentReportImageText::ParentReportImageText(QString text, AppTextStyle style, int maxLines, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), style_(std::move(style)), font_(style_.font()),
      maxLines_(qMax(0, maxLines)) {
  // A wrapping text's height comes from its width: a fixed vertical policy
  // would hold it to the height of its one-line hint.
  QSizePolicy policy(QSizePolicy::Preferred, maxLines_ == 1 ? QSizePolicy::Fixed : QSizePolicy::Minimum);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAccessibleName(imageTextOnOneLine(text_));
}

void ParentReportImageText::setHorizontalAlignment(Qt::Alignment alignment) {
  alignment_ = alignment;
  update();
}

void ParentReportImageText::setTextDirection(std::optional<Qt::LayoutDirection> direction) {
  direction_ = direction;
  update();
}

Qt::LayoutDirection ParentReportImageText::effectiveTextDirection() const {
  if (direction_) return *direction_;
  // The image is laid out right to left in English too; its English texts
  // still read in their own order ("3 of 4 done", not "of 4 done 3").
  for (const QChar c : text_) {
    switch (c.direction()) {
      case QChar::DirL: return Qt::LeftToRight;
      case QChar::DirR:
      case QChar::DirAL: return Qt::RightToLeft;
      default: break;
    }
  }
  return layoutDirection();
}

void ParentReportImageText::setMaxWidth(int width) {
  maxWidth_ = width;
  setMaximumWidth(width);
  updateGeometry();
}

QStringList ParentReportImageText::linesAt(qreal width) const {
  if (text_.isEmpty() || width <= 0) return {};
  const QFontMetricsF fm(font_);
  if (maxLines_ == 1) return {fm.elidedText(imageTextOnOneLine(text_).trimmed(), Qt::ElideRight, width)};
  const QString laidOut = imageTextWithLineSeparators(text_);
  QTextLayout layout(laidOut, font_);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setTextDirection(effectiveTextDirection());
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    const QString piece = laidOut.mid(line.textStart(), line.textLength());
    const bool more = line.textStart() + line.textLength() < laidOut.size();
    if (maxLines_ > 0 && lines.size() == maxLines_ - 1 && more) {
      // The last allowed line takes the rest and is cut.
      lines << fm.elidedText(imageTextOnOneLine(laidOut.mid(line.textStart())).trimmed(), Qt::ElideRight, width);
      break;
    }
    lines << imageTextOnOneLine(piece).trimmed();
  }
  layout.endLayout();
  return lines;
}

bool ParentReportImageText::isElided() const {
  const QStringList lines = shownLines();
  return !lines.isEmpty() && lines.constLast().endsWith(QChar(0x2026));
}

int ParentReportImageText::naturalWidth() const {
  if (naturalWidth_ < 0) {
    const QFontMetricsF fm(font_);
    qreal widest = 0;
    for (const QString& paragraph : imageTextWithLineSeparators(text_).split(QChar::LineSeparator)) {
      widest = qMax(widest, fm.horizontalAdvance(paragraph));
    }
    naturalWidth_ = text_.isEmpty() ? 0 : int(std::ceil(widest)) + 1;
  }
  return naturalWidth_;
}

QSize ParentReportImageText::sizeHint() const {
  const int w = qMin(naturalWidth(), maxWidth_);
  return {w, heightForWidth(qMax(1, w))};
}

QSize ParentReportImageText::minimumSizeHint() const { return {0, int(std::ceil(lineHeight()))}; }

int ParentReportImageText::heightForWidth(int width) const {
  const qsizetype lines = qMax<qsizetype>(1, linesAt(qMin(width, maxWidth_)).size());
  return int(std::ceil(lines * lineHeight() - 1e-6));
}

void ParentReportImageText::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setRenderHint(QPainter::Antialiasing);
  p.setFont(font_);
  p.setPen(style_.color);
  const Qt::LayoutDirection dir = effectiveTextDirection();
  // Aligned as the surrounding layout runs, whatever the text's own
  // direction, so "9/10" or an English label still starts at the right of
  // a right-to-left row.
  Qt::Alignment h = QStyle::visualAlignment(layoutDirection(), alignment_) & Qt::AlignHorizontal_Mask;
  if (alignment_ & Qt::AlignHCenter) h = Qt::AlignHCenter;
  const qreal lh = lineHeight();
  const QFontMetricsF fm(font_);
  // The Arabic faces' ascent and descent are far taller than their letters,
  // so a line box shorter than both, centred on them, cut the dots under a
  // final ي (and the hamza under إ). The box is centred on the ink of the
  // tallest and deepest marks instead, and each line is drawn into a
  // rectangle of the font's full height, which Qt does not clip.
  const QRectF ink = fm.tightBoundingRect(QStringLiteral(u"أإلي"));
  const qreal baseline = lh / 2 - (ink.top() + ink.bottom()) / 2;
  qreal y = 0;
  for (const QString& line : shownLines()) {
    QTextOption option(h | Qt::AlignAbsolute | Qt::AlignTop);
    option.setTextDirection(dir);
    option.setWrapMode(QTextOption::NoWrap);
    p.drawText(QRectF(0, y + baseline - fm.ascent(), width(), fm.height()), line, option);
    y += lh;
  }
}

ParentReportImageGlyph::ParentReportImageGlyph(MaterialIcon icon, qreal glyphSize, QColor color, QSizeF box,
                                               QWidget* parent)
    : QWidget(parent), icon_(icon), glyphSize_(glyphSize), color_(std::move(color)), box_(box) {
  setFixedSize(sizeHint());
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ParentReportImageGlyph::setBackground(QColor color, qreal radius) {
  background_ = std::move(color);
  radius_ = radius;
  update();
}

QSize ParentReportImageGlyph::sizeHint() const {
  return {int(std::ceil(box_.width())), int(std::ceil(box_.height()))};
}

void ParentReportImageGlyph::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box(0, 0, box_.width(), box_.height());
  if (background_.isValid()) {
    p.setPen(Qt::NoPen);
    p.setBrush(background_);
    p.drawRoundedRect(box, radius_, radius_);
  }
  const QRectF glyph(box.center().x() - glyphSize_ / 2, box.center().y() - glyphSize_ / 2, glyphSize_, glyphSize_);
  MaterialIconPainter::paint(p, glyph, icon_, color_, layoutDirection());
}

ParentReportImageShape::ParentReportImageShape(QSize size, QColor color, qreal radius, QWidget* parent)
    : QWidget(parent), size_(size), color_(std::move(color)), radius_(radius) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ParentReportImageShape::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, radius_ != 0);
  p.setPen(Qt::NoPen);
  p.setBrush(color_);
  const QRectF r = rect();
  if (radius_ < 0) {
    p.drawEllipse(r);
  } else if (radius_ == 0) {
    p.drawRect(r);
  } else {
    p.drawRoundedRect(r, radius_, radius_);
  }
}

}  // namespace quorvi
