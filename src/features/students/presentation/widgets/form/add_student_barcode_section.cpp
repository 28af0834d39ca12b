/*
 * Shows a student code as a barcode card that is either placed in a form or opened in a bottom
 * sheet. The code is held once, in the section. The inner symbol widget keeps no copy and asks the
 * section for a fresh image on each paint, so a new code needs only a label text and a repaint.
 * Theme colours and the caption are pushed into the labels by one restyling step, which runs at
 * construction and again on palette or language changes. The card behind them reads the theme each
 * time it is painted.
 */
#include "features/students/presentation/widgets/form/add_student_barcode_section.h"

#include "core/input/barcode/code128_writer.h"
#include "core/theme/app_theme.h"
#include "core/widgets/cards/app_card.h"
#include "core/widgets/cards/box_shadow.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "features/students/presentation/widgets/form/add_student_form_texts.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvi {

namespace sftexts = add_student_form_texts;

namespace {

constexpr int kBarcodeCardRadius = 20;
// Room left free on each side of the card so its shadow is not cut off at the widget's edge. The
// constructor's margin and paintEvent both use it and must agree, or the content no longer sits
// evenly in the card.
constexpr int kBarcodeShadowSpace = 12;
constexpr int kBarcodeBoxPadding = 12;

// The white box with the symbol; bars are whole device pixels wide so a
// reader can always take them apart.
class AddStudentBarcodeSymbol final : public QWidget {
public:
  explicit AddStudentBarcodeSymbol(const AddStudentBarcodeSection* section, QWidget* parent)
      : QWidget(parent), section_(section) {
    setObjectName(QStringLiteral("student-barcode"));
    // The fixed size is the symbol plus padding on both sides: 200 + 2 * 12 = 224 wide and 60 + 2
    // * 12 = 84 high. The white padding also keeps the bars clear of the themed card around the
    // box.
    setFixedSize(AddStudentBarcodeSection::kBarcodeWidth + 2 * kBarcodeBoxPadding,
                 AddStudentBarcodeSection::kBarcodeHeight + 2 * kBarcodeBoxPadding);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(rect()), 12, 12);
    // The image is made in device pixels and drawn into a rectangle in logical units, so the two
    // cancel out and the bars are not resampled. At a ratio of 2, a 400 by 120 image fills the 200
    // by 60 area.
    const qreal dpr = devicePixelRatioF();
    const QImage image = section_->barcodeImage(dpr);
    p.drawImage(QRectF(kBarcodeBoxPadding, kBarcodeBoxPadding, AddStudentBarcodeSection::kBarcodeWidth,
                       AddStudentBarcodeSection::kBarcodeHeight),
                image);
  }

private:
  // Not owned. The section is also this widget's parent, so it outlives the symbol's painting.
  const AddStudentBarcodeSection* section_;
};

}  // namespace

AddStudentBarcodeSection::AddStudentBarcodeSection(QString code, QWidget* parent)
    : QWidget(parent), code_(std::move(code)) {
  setObjectName(QStringLiteral("AddStudentBarcodeSection"));
  auto* column = new QVBoxLayout(this);
  // Shadow space plus 20 inside the card gives 32 on each side. With the symbol as the widest
  // item, the section is 224 + 2 * 32 = 288 wide and the painted card 264.
  const int margin = kBarcodeShadowSpace + 20;
  column->setContentsMargins(margin, margin, margin, margin);
  column->setSpacing(10);
  symbol_ = new AddStudentBarcodeSymbol(this, this);
  column->addWidget(symbol_, 0, Qt::AlignHCenter);
  codeLabel_ = new QLabel(this);
  codeLabel_->setObjectName(QStringLiteral("student-code"));
  codeLabel_->setAlignment(Qt::AlignCenter);
  // Codes read left to right in both languages.
  codeLabel_->setLayoutDirection(Qt::LeftToRight);
  column->addWidget(codeLabel_, 0, Qt::AlignHCenter);
  caption_ = new QLabel(this);
  caption_->setAlignment(Qt::AlignCenter);
  column->addWidget(caption_, 0, Qt::AlignHCenter);
  // Maximum makes the size hint the upper limit, so a wide parent leaves room around the card
  // instead of stretching it.
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
  restyle();
  // Must come after the symbol and the code label exist, since setCode uses both without a null
  // check.
  setCode(code_);
}

void AddStudentBarcodeSection::setCode(const QString& code) {
  code_ = code;
  codeLabel_->setText(code_);
  symbol_->update();
}

// Draws only bars and background, always at the full requested size. Just the first row of the
// module image is read, and each black module is stretched to the full height. The result depends
// on code_ and `scale` alone, so it can be called without the widget being shown.
QImage AddStudentBarcodeSection::barcodeImage(qreal scale) const {
  const int width = qRound(kBarcodeWidth * scale);
  const int height = qRound(kBarcodeHeight * scale);
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  const QImage modules = code128Modules(code_);
  // With no symbol for the code, the caller still gets a plain white image of the right size, and
  // the division below never sees a null image's width of 0.
  if (modules.isNull()) return image;
  // Integer division keeps all modules equally wide, and the remainder becomes a margin split
  // between both sides. For 90 modules in 200 pixels, each is 200 / 90 = 2 wide and `left` is (200
  // - 180) / 2 = 10. The lower bounds keep a module at one pixel or more and the start inside the
  // image.
  const int moduleWidth = std::max(1, width / modules.width());
  const int left = std::max(0, (width - moduleWidth * modules.width()) / 2);
  QPainter p(&image);
  for (int x = 0; x < modules.width(); ++x) {
    if (modules.pixel(x, 0) == 0xff000000) p.fillRect(left + x * moduleWidth, 0, moduleWidth, height, Qt::black);
  }
  return image;
}

// Builds a new section for each call, so an open sheet keeps the code it was given and does not
// follow a later setCode on another section.
AppBottomSheet* AddStudentBarcodeSection::showSheet(QWidget* context, const QString& code) {
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("student-barcode-sheet"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 8, 16, 24);
  column->addWidget(new AddStudentBarcodeSection(code, content), 0, Qt::AlignHCenter);
  return AppBottomSheet::show(context, content, {.showDragHandle = true});
}

// Sets palettes on the two labels and not on the section itself, so handling PaletteChange here
// does not trigger another one for the section.
void AddStudentBarcodeSection::restyle() {
  const AppTheme& theme = AppTheme::current();
  QFont codeFont = theme.textTheme.titleLarge.withWeight(QFont::Bold).font();
  codeFont.setLetterSpacing(QFont::AbsoluteSpacing, 2);
  codeLabel_->setFont(codeFont);
  QPalette cp = codeLabel_->palette();
  cp.setColor(QPalette::WindowText, theme.scheme.onSurface);
  codeLabel_->setPalette(cp);
  caption_->setFont(theme.textTheme.bodyMedium.font());
  QPalette tp = caption_->palette();
  tp.setColor(QPalette::WindowText, theme.scheme.onSurfaceVariant);
  caption_->setPalette(tp);
  caption_->setText(AppLocalizations::current().text(sftexts::studentCode));
}

void AddStudentBarcodeSection::paintEvent(QPaintEvent*) {
  const AppTheme& theme = AppTheme::current();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF card = QRectF(rect()).adjusted(kBarcodeShadowSpace, kBarcodeShadowSpace, -kBarcodeShadowSpace,
                                              -kBarcodeShadowSpace);
  // The shadow goes first so that the card's fill covers the part under it.
  BoxShadowPainter::paint(p, card, kBarcodeCardRadius, AppCardShadow::of(theme.scheme));
  p.setPen(QPen(theme.scheme.outlineVariant, 1));
  p.setBrush(theme.scheme.surface);
  // A one-pixel pen is centred on its path, so the half-pixel inset puts the border on whole
  // pixels and inside the card.
  p.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), kBarcodeCardRadius, kBarcodeCardRadius);
}

void AddStudentBarcodeSection::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LanguageChange) restyle();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
