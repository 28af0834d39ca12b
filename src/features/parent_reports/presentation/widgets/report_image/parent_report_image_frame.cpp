/*
 * Lays out and paints the top band and the foot of the report image. Both constructors build a
 * fixed tree of child widgets once from the strings they are given, while the paint events fill
 * only the background, bar and hairlines behind those children. Colours come from the report
 * style; the header picks between a light and an inverted set, and its painting follows the same
 * flag. Identity chips go through a private wrapping layout, whose single placement routine both
 * measures and positions. The signature picture is decoded during construction, so repainting does
 * not touch the disk.
 */
#include "features/parent_reports/presentation/widgets/report_image/parent_report_image_frame.h"

#include "features/parent_reports/presentation/widgets/report_image/parent_report_image_text.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace quorvi {

namespace {

using FrameStyle = ParentReportImageStyle;

// Keeps the alpha byte of the value, which the plain QColor(QRgb) constructor would drop; a
// constant with a zero alpha byte would therefore paint nothing.
QColor frameRgb(QRgb value) { return QColor::fromRgba(value); }

QColor frameAlpha(QColor color, double alpha) {
  color.setAlphaF(float(alpha));
  return color;
}

// Shared by the header's content, its divider and the footer's content, so their side edges line
// up.
constexpr int kFrameSidePadding = 18;

/// Chips side by side, wrapping onto further lines; mirrored right to left.
class ParentReportChipWrapLayout final : public QLayout {
public:
  // Margins are zeroed because place() works on the bare rectangle and does not subtract contents
  // margins.
  ParentReportChipWrapLayout(QWidget* parent, int hSpacing, int vSpacing) : QLayout(parent), h_(hSpacing), v_(vSpacing) {
    setContentsMargins(0, 0, 0, 0);
  }
  // Deletes the layout items only; the chip widgets belong to their parent widget.
  ~ParentReportChipWrapLayout() override {
    while (QLayoutItem* item = takeAt(0)) delete item;
  }
  void addItem(QLayoutItem* item) override { items_.append(item); }
  int count() const override { return int(items_.size()); }
  // An index out of range gives a null pointer, which is how QLayout's callers detect the end.
  QLayoutItem* itemAt(int index) const override { return items_.value(index); }
  QLayoutItem* takeAt(int index) override {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
  }
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  // A dry run of the placement, so the height reported here matches what setGeometry() later lays
  // out for the same width.
  int heightForWidth(int width) const override { return place(QRect(0, 0, width, 0), false); }
  void setGeometry(const QRect& rect) override {
    QLayout::setGeometry(rect);
    place(rect, true);
  }
  // The preferred size puts every chip on one line: widths of 90 and 80 with a gap of 12 ask for
  // 182. Narrower widths are handled by heightForWidth().
  QSize sizeHint() const override {
    int w = 0;
    int h = 0;
    for (QLayoutItem* item : items_) {
      if (w > 0) w += h_;
      w += item->sizeHint().width();
      h = qMax(h, item->sizeHint().height());
    }
    return {w, h};
  }
  // The widest and tallest single minimum is enough, since each chip can drop to a line of its
  // own.
  QSize minimumSize() const override {
    QSize s;
    for (QLayoutItem* item : items_) s = s.expandedTo(item->minimumSize());
    return s;
  }

private:
  // Fills lines from the start side and returns the height used, moving items only when apply is
  // set. With width 200, gaps 12 and 3, and chips 90, 80 and 60 wide and 13 high, the first two
  // start at 0 and 102; the third would end at 254, so it wraps to y = 16 and the result is 29. No
  // items give 0.
  int place(const QRect& rect, bool apply) const {
    const bool rtl = parentWidget() != nullptr && parentWidget()->layoutDirection() == Qt::RightToLeft;
    int x = 0;
    int y = 0;
    int lineHeight = 0;
    for (QLayoutItem* item : items_) {
      QSize size = item->sizeHint();
      size.setWidth(qMin(size.width(), rect.width()));
      // The x > 0 test keeps the first chip of a line in place, so a chip as wide as the row does
      // not leave a blank line above it.
      if (x > 0 && x + size.width() > rect.width()) {
        x = 0;
        y += lineHeight + v_;
        lineHeight = 0;
      }
      if (apply) {
        // QRect::right() is left + width - 1, hence the + 1. In a 200 wide row starting at 0, a
        // first chip of 90 lands at 110 when mirrored.
        const int left = rtl ? rect.right() + 1 - x - size.width() : rect.left() + x;
        item->setGeometry(QRect(QPoint(left, rect.top() + y), size));
      }
      x += size.width() + h_;
      lineHeight = qMax(lineHeight, size.height());
    }
    return y + lineHeight;
  }

  QList<QLayoutItem*> items_;
  int h_;
  int v_;
};

// Takes weight before line height, the reverse of FrameStyle::text(); both are numbers, so swapped
// arguments would still compile.
ParentReportImageText* frameText(QWidget* parent, const QString& value, double size, QColor color, int weight,
                            double height = 1.35) {
  return new ParentReportImageText(value, FrameStyle::text(size, std::move(color), height, weight), 1, parent);
}

}  // namespace

// Text and icon colours are settled here from inverted_, which the initialiser list sets before
// hasDivider() is asked for the margins. The style is copied into a member because painting needs
// it after the constructor returns.
ParentReportImageHeader::ParentReportImageHeader(const ParentReportImageStyle& style, const QString& title,
                                                 const QString& periodLabel, const QString& studentName,
                                                 const std::vector<std::pair<MaterialIcon, QString>>& chips,
                                                 QWidget* parent)
    : QWidget(parent), style_(style), inverted_(style.reportTemplate() == ParentReportTemplate::professional) {
  const QColor titleColor = inverted_ ? QColor(Qt::white) : style.accent();
  const QColor quiet = inverted_ ? frameAlpha(Qt::white, 0.78) : frameRgb(FrameStyle::kSecondaryText);
  const QColor nameColor = inverted_ ? QColor(Qt::white) : frameRgb(FrameStyle::kMainText);
  const QColor chipIcon = inverted_ ? frameAlpha(Qt::white, 0.85) : style.accent();

  auto* col = new QVBoxLayout(this);
  // Rounding up keeps the content at least 12 below a bar of fractional height: 4.5 gives 5 + 12 =
  // 17.
  const int top = int(std::ceil(style.topBarHeight())) + 12;
  col->setContentsMargins(kFrameSidePadding, top, kFrameSidePadding, hasDivider() ? 11 : 12);
  col->setSpacing(2);

  auto* first = new QWidget(this);
  auto* line = new QHBoxLayout(first);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(6);
  auto* titleText = frameText(first, title, 11.5, titleColor, 700);
  titleText->setObjectName(QStringLiteral("headerTitle"));
  line->addWidget(titleText, 0, Qt::AlignVCenter);
  line->addWidget(new ParentReportImageShape(QSize(3, 3), quiet, -1, first), 0, Qt::AlignVCenter);
  auto* period = frameText(first, periodLabel, 10.5, quiet, 600);
  period->setObjectName(QStringLiteral("headerPeriod"));
  line->addWidget(period, 0, Qt::AlignVCenter);
  line->addStretch(1);
  col->addWidget(first);

  auto* name = frameText(this, studentName, 21, nameColor, 700, 1.4);
  name->setObjectName(QStringLiteral("headerStudentName"));
  // An ignored width hint lets the name take the width of the column without a long name widening
  // the header.
  name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  col->addWidget(name);

  // Without chips neither the wrapper nor its extra spacing is added, so the header ends at the
  // name.
  if (!chips.empty()) {
    auto* wrap = new QWidget(this);
    wrap->setObjectName(QStringLiteral("headerChips"));
    auto* flow = new ParentReportChipWrapLayout(wrap, 12, 3);
    for (const auto& [icon, label] : chips) {
      auto* chip = new QWidget(wrap);
      auto* chipLine = new QHBoxLayout(chip);
      chipLine->setContentsMargins(0, 0, 0, 0);
      chipLine->setSpacing(3);
      chipLine->addWidget(new ParentReportImageGlyph(icon, 12, chipIcon, QSizeF(13, 13), chip), 0, Qt::AlignVCenter);
      auto* chipText = frameText(chip, label, 10, quiet, 600);
      chipText->setObjectName(QStringLiteral("headerChip"));
      // Limits how much of a row one long label can claim before the chips wrap.
      chipText->setMaxWidth(150);
      chipLine->addWidget(chipText, 0, Qt::AlignVCenter);
      flow->addWidget(chip);
    }
    col->addSpacing(2);
    col->addWidget(wrap);
  }
}

QColor ParentReportImageHeader::bandColor() const { return inverted_ ? style_.accentDeep() : QColor(Qt::white); }

// The order matters: the band covers the whole widget, so the bar and the divider must be painted
// over it. The divider takes the last pixel row, inside the bottom margin; at width 360 it runs
// from 18 for 324.
void ParentReportImageHeader::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), bandColor());
  const qreal bar = style_.topBarHeight();
  if (bar > 0) p.fillRect(QRectF(0, 0, width(), bar), style_.topBarColor());
  if (hasDivider()) {
    p.fillRect(QRectF(kFrameSidePadding, height() - 1, width() - 2 * kFrameSidePadding, 1), frameRgb(FrameStyle::kHairline));
  }
}

ParentReportSignature::ParentReportSignature(const QString& path, QSize box, QWidget* parent) : QWidget(parent) {
  setFixedSize(box);
  QImageReader reader(path);
  // Must be set before read(), so that an orientation stored in the picture's metadata is applied
  // to the pixels.
  reader.setAutoTransform(true);
  // A failed read leaves a null image; paintEvent() then draws nothing, but the widget keeps its
  // fixed size.
  picture_ = reader.read();
}

void ParentReportSignature::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // Scales up or down to the largest size that fits without distortion, then centres it. A 300 x
  // 100 picture in a 70 x 26 box becomes 70 x 23.3, with about 1.3 free above and below.
  QSizeF fitted = QSizeF(picture_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
  const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
  p.drawImage(target, picture_);
}

// The text column takes the stretch, and the optional signature and brand word follow it at their
// own widths. The style is not kept, as painting uses only its static colours.
ParentReportFooter::ParentReportFooter(const ParentReportImageStyle& style, const QString& greeting,
                                       const QString& signOffName, const std::optional<QString>& teacherPhone,
                                       const std::optional<QString>& signaturePath, bool showBranding,
                                       QWidget* parent)
    : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(kFrameSidePadding, 8, kFrameSidePadding, 8);
  row->setSpacing(0);

  auto* column = new QWidget(this);
  // Long text in the column cannot push the signature or brand word outwards, because its width
  // hint is ignored.
  column->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto* col = new QVBoxLayout(column);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(1);
  auto* signOff = new QWidget(column);
  auto* signOffLine = new QHBoxLayout(signOff);
  signOffLine->setContentsMargins(0, 0, 0, 0);
  signOffLine->setSpacing(3);
  auto* greet = frameText(signOff, greeting, 10, frameRgb(FrameStyle::kSecondaryText), 500);
  greet->setObjectName(QStringLiteral("footerGreeting"));
  signOffLine->addWidget(greet, 0, Qt::AlignVCenter);
  auto* name = frameText(signOff, signOffName, 11, style.accentDeep(), 700);
  name->setObjectName(QStringLiteral("footerSignOff"));
  name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  signOffLine->addWidget(name, 1, Qt::AlignVCenter);
  col->addWidget(signOff);
  // Tests only whether a value is present, so an empty string still produces the row with its
  // icon.
  if (teacherPhone) {
    auto* phoneRow = new QWidget(column);
    auto* phoneLine = new QHBoxLayout(phoneRow);
    phoneLine->setContentsMargins(0, 0, 0, 0);
    phoneLine->setSpacing(4);
    phoneLine->addWidget(
        new ParentReportImageGlyph(ParentReportImageIcons::call, 10.5, style.accent(), QSizeF(11, 11), phoneRow), 0,
        Qt::AlignVCenter);
    auto* phone = frameText(phoneRow, *teacherPhone, 10, frameRgb(FrameStyle::kSecondaryText), 600);
    phone->setObjectName(QStringLiteral("footerPhone"));
    // A phone number reads left to right in either language.
    phone->setTextDirection(Qt::LeftToRight);
    phoneLine->addWidget(phone, 0, Qt::AlignVCenter);
    phoneLine->addStretch(1);
    col->addWidget(phoneRow);
  }
  row->addWidget(column, 1, Qt::AlignVCenter);

  // Checked once, at construction. A file that exists but cannot be decoded still reserves the 70
  // x 26 box.
  if (signaturePath && QFileInfo(*signaturePath).isFile()) {
    row->addSpacing(8);
    auto* signature = new ParentReportSignature(*signaturePath, QSize(70, 26), this);
    signature->setObjectName(QStringLiteral("footerSignature"));
    row->addWidget(signature, 0, Qt::AlignVCenter);
  }
  if (showBranding) {
    row->addSpacing(10);
    auto* brand = frameText(this, QStringLiteral("Quorvi"), 12, frameAlpha(style.accent(), 0.85), 700);
    brand->setObjectName(QStringLiteral("footerBrand"));
    row->addWidget(brand, 0, Qt::AlignVCenter);
  }
}

// The hairline lies on the top edge and spans the full width, unlike the header's inset divider.
void ParentReportFooter::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), frameRgb(FrameStyle::kFooterBand));
  p.fillRect(QRectF(0, 0, width(), 1), frameRgb(FrameStyle::kHairline));
}

}  // namespace quorvi
