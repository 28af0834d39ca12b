/*
 * Checks the student's barcode by decoding the painted picture again, so the tests rest on what a
 * reader gets and not on a stored bar pattern. The helper puts the symbol on a page, the decoder
 * returns what it finds there, and the text is compared with the code given to the section. The
 * other tests cover the pixels, a changed code and the bottom sheet.
 */
#include "features/students/presentation/widgets/form/add_student_barcode_section.h"

#include "core/input/barcode/barcode_image_decoder.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"

#include "student_form_sections_test_support.h"

#include <QLabel>
#include <QPainter>

namespace quorvi {
namespace {

// The symbol on a white page with a quiet zone, as a reader sees it.
QImage barcodeOnPage(const AddStudentBarcodeSection& section, qreal scale) {
  const QImage symbol = section.barcodeImage(scale);
  // 80 extra pixels in each direction leave a margin of 40 on every side once the symbol is drawn
  // at (40, 40).
  QImage page(symbol.width() + 80, symbol.height() + 80, QImage::Format_RGB32);
  page.fill(Qt::white);
  // The painter is a temporary that ends with this statement, so painting is finished before the
  // page is returned.
  QPainter(&page).drawImage(40, 40, symbol);
  return page;
}

using AddStudentBarcodeSectionTest = testing::StudentFormSectionsTest;

TEST_F(AddStudentBarcodeSectionTest, TheDrawnSymbolReadsBackAsTheCodeInCode128) {
  // Generated codes are eight digits and may start with zeros; odd lengths
  // and letters take the other subset.
  for (const QString& code : {QStringLiteral("00000000"), QStringLiteral("00123456"), QStringLiteral("09876543"),
                             QStringLiteral("12345678"), QStringLiteral("0012345"), QStringLiteral("AB-0042")}) {
    SCOPED_TRACE(code.toStdString());
    AddStudentBarcodeSection section(code);
    for (qreal scale : {1.0, 2.0}) {
      const QList<DetectedBarcode> read = decodeBarcodes(barcodeOnPage(section, scale));
      // Exactly one result is required before front() is used; an empty list has no front element.
      ASSERT_EQ(read.size(), 1) << "scale " << scale;
      EXPECT_EQ(read.front().rawValue, code);
      EXPECT_EQ(read.front().format, QStringLiteral("Code128"));
    }
  }
}

TEST_F(AddStudentBarcodeSectionTest, BlackBarsOnWhiteWithoutATextLine) {
  AddStudentBarcodeSection section(QStringLiteral("00123456"));
  const QImage image = section.barcodeImage(1);
  EXPECT_EQ(image.size(), QSize(AddStudentBarcodeSection::kBarcodeWidth, AddStudentBarcodeSection::kBarcodeHeight));
  // Every column is one colour from top to bottom: bars only, no digits.
  int dark = 0;
  for (int x = 0; x < image.width(); ++x) {
    // The first row stands for its column. Only opaque black and opaque white pass, so a grey
    // pixel from a smoothed edge would fail.
    const QRgb top = image.pixel(x, 0);
    EXPECT_TRUE(top == 0xff000000 || top == 0xffffffff);
    for (int y = 1; y < image.height(); ++y) ASSERT_EQ(image.pixel(x, y), top) << x << "," << y;
    // The comparison adds 1 for a black column and 0 for a white one.
    dark += top == 0xff000000;
  }
  // Without this bound an all-white image would pass every check above.
  EXPECT_GT(dark, 40);
  // The code and the caption under it; the caption is the same in English.
  const QList<QLabel*> labels = section.findChildren<QLabel*>();
  QStringList texts;
  for (const QLabel* l : labels) texts.append(l->text());
  EXPECT_EQ(texts, (QStringList{QStringLiteral("00123456"), QStringLiteral("Student code")}));
}

TEST_F(AddStudentBarcodeSectionTest, ANewCodeRedrawsTheSymbol) {
  AddStudentBarcodeSection section(QStringLiteral("11111111"));
  // The picture and the label both have to follow the new code, so each is checked below.
  section.setCode(QStringLiteral("00000042"));
  const QList<DetectedBarcode> read = decodeBarcodes(barcodeOnPage(section, 2));
  ASSERT_EQ(read.size(), 1);
  EXPECT_EQ(read.front().rawValue, QStringLiteral("00000042"));
  EXPECT_EQ(section.findChild<QLabel*>(QStringLiteral("student-code"))->text(), QStringLiteral("00000042"));
}

TEST_F(AddStudentBarcodeSectionTest, TheSheetShowsTheSectionWithADragHandle) {
  QWidget window;
  window.resize(600, 700);
  window.show();
  AppBottomSheet* sheet = AddStudentBarcodeSection::showSheet(&window, QStringLiteral("00777000"));
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->options().showDragHandle);
  auto* section = sheet->content()->findChild<AddStudentBarcodeSection*>();
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(section->code(), QStringLiteral("00777000"));
  // Dismissed and given time to finish while the window that hosts it still exists.
  sheet->dismiss();
  testing::processEvents();
}

}  // namespace
}  // namespace quorvi
