/*
 * Renders real card PDFs and sends them through the output service with the print dialog and the
 * save picker replaced by lambdas, then reads the written files back to compare page sizes, bytes
 * and barcodes. A test installs its Seams before it calls print or shareOrSave, and the fixture
 * takes them out again afterwards, because they are static state that would otherwise reach the
 * next test. Output goes to the fixture's temporary folder, except for the page pictures of the
 * last test.
 */
#include "features/student_id_card/presentation/student_card_output_service.h"

#include "core/input/barcode/barcode_image_decoder.h"
#include "features/student_id_card/data/student_card_pdf_service.h"

#include "card_account_fixture.h"
#include "card_screens_test_support.h"

#include <QBuffer>
#include <QFile>
#include <QPdfDocument>
#include <QPrinter>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

// Sizes are in points, 1/72 inch, in page order. QBuffer needs an array it may point to, hence the
// copy; the document reads through the buffer, so both are declared first and outlive it.
QList<QSizeF> pdfPageSizes(const QByteArray& bytes) {
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  QPdfDocument doc;
  doc.load(&buffer);
  QList<QSizeF> sizes;
  for (int i = 0; i < doc.pageCount(); ++i) sizes.append(doc.pagePointSize(i));
  return sizes;
}

// The height follows the page's proportions: 595 x 842 points at 900 px wide gives 900 * 842 /
// 595, cut to 1273 px. The page must exist, since its width is the divisor.
QImage pdfPageImage(const QByteArray& bytes, int page, int widthPx) {
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  QPdfDocument doc;
  doc.load(&buffer);
  const QSizeF points = doc.pagePointSize(page);
  return doc.render(page, QSize(widthPx, int(widthPx * points.height() / points.width())));
}

// A file that can't be opened gives empty bytes, so a missing output shows up in the comparison
// made by the caller.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class StudentCardOutputServiceTest : public testing::CardAccountFixture {
protected:
  // The seams hold lambdas that capture the test's locals by reference, and those locals are gone
  // once the test body has returned.
  void TearDown() override {
    StudentCardOutputService::resetSeams();
    CardAccountFixture::TearDown();
  }
  QByteArray render(int count, CardPrintLayout layout) {
    return testing::awaitValue(StudentCardPdfService::render(testing::cardStudents(count), QStringLiteral("G"), layout));
  }
  testing::TempDir dir;
};

TEST_F(StudentCardOutputServiceTest, PrintsEveryPageAtItsOwnSizeAndTheBarcodeStillReads) {
  struct Case {
    int students;
    CardPrintLayout layout;
  };
  // Both layouts go through the same steps; the barcode is read only on the card-sized page, where
  // one card fills the page and its position is known.
  for (const Case& c : {Case{1, CardPrintLayout::cardSized}, Case{11, CardPrintLayout::a4Sheet}}) {
    const QByteArray pdf = render(c.students, c.layout);
    const QString out = dir.filePath(QStringLiteral("printed_%1.pdf").arg(c.students));
    QString docName;
    StudentCardOutputService::Seams seams;
    // Takes the dialog's place and turns the print into a PDF file. The document name is read
    // here, so the service has to set it before the dialog opens.
    seams.printDialog = [&](QWidget*, QPrinter& printer) {
      docName = printer.docName();
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(out);
      printer.setResolution(300);
      return true;
    };
    StudentCardOutputService::setSeams(seams);
    ASSERT_TRUE(StudentCardOutputService::print(nullptr, pdf));
    EXPECT_EQ(docName, QStringLiteral("student_id_cards.pdf"));
    const QByteArray printed = readAll(out);
    const QList<QSizeF> given = pdfPageSizes(pdf);
    const QList<QSizeF> got = pdfPageSizes(printed);
    ASSERT_EQ(got.size(), given.size()) << c.students;
    for (int i = 0; i < got.size(); ++i) {
      // 1.5 points is about half a millimetre and leaves room for rounding to printer dots, which
      // are 0.24 point at 300 dpi.
      EXPECT_NEAR(got[i].width(), given[i].width(), 1.5) << i;
      EXPECT_NEAR(got[i].height(), given[i].height(), 1.5) << i;
    }
    if (c.layout == CardPrintLayout::cardSized) {
      QStringList values;
      // Where Horizon prints its barcode, with a margin.
      const QImage page = pdfPageImage(printed, 0, 1600);
      // Pixels per millimetre on a card 85.6 mm wide: 1600 / 85.6 is about 18.7, so the 44 x 13.2
      // mm crop is about 822 x 247 px.
      const double px = page.width() / 85.6;
      const QImage bars = page.copy(QRectF(2 * px, 39.6 * px, 44 * px, 13.2 * px).toRect());
      for (const DetectedBarcode& code : decodeBarcodes(bars)) values << code.rawValue;
      EXPECT_TRUE(values.contains(QStringLiteral("CODE-0"))) << values.join(u',').toStdString();
    }
  }
}

TEST_F(StudentCardOutputServiceTest, ACancelledPrintDialogGivesFalse) {
  StudentCardOutputService::Seams seams;
  seams.printDialog = [](QWidget*, QPrinter&) { return false; };
  StudentCardOutputService::setSeams(seams);
  EXPECT_FALSE(StudentCardOutputService::print(nullptr, render(1, CardPrintLayout::cardSized)));
}

TEST_F(StudentCardOutputServiceTest, SaveWritesTheBytesReplacesAFileAndCancelWritesNothing) {
  const QByteArray pdf = render(1, CardPrintLayout::cardSized);
  const QString target = dir.filePath(QStringLiteral("cards.pdf"));
  QString suggested;
  // The picker reads this by reference at each call. Empty stands for a cancelled dialog;
  // assigning a path later changes the answer without installing the seams again.
  std::optional<QString> answer;
  StudentCardOutputService::Seams seams;
  seams.pickSavePath = [&](QWidget*, const QString& name) {
    suggested = name;
    return answer;
  };
  StudentCardOutputService::setSeams(seams);

  EXPECT_FALSE(StudentCardOutputService::shareOrSave(nullptr, pdf));
  EXPECT_FALSE(QFile::exists(target));
  EXPECT_EQ(suggested, QStringLiteral("student_id_cards.pdf"));

  {
    // The inner scope closes this file, so its bytes are on disk and the handle is free before the
    // service writes to the same path.
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older, longer file that must go away entirely");
  }
  answer = target;
  EXPECT_TRUE(StudentCardOutputService::shareOrSave(nullptr, pdf));
  // Comparing the full contents also rules out leftovers of the older file.
  EXPECT_EQ(readAll(target), pdf);

  // A name without the extension gets it.
  answer = dir.filePath(QStringLiteral("no_extension"));
  EXPECT_TRUE(StudentCardOutputService::shareOrSave(nullptr, pdf));
  EXPECT_EQ(readAll(dir.filePath(QStringLiteral("no_extension.pdf"))), pdf);
}

// Only proves that the pictures could be written; how they look is for a person to judge.
TEST_F(StudentCardOutputServiceTest, PrintedSheetPngForTheEye) {
  const QByteArray pdf = render(11, CardPrintLayout::a4Sheet);
  const QString out = dir.filePath(QStringLiteral("printed.pdf"));
  StudentCardOutputService::Seams seams;
  seams.printDialog = [&](QWidget*, QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(out);
    printer.setResolution(200);
    return true;
  };
  StudentCardOutputService::setSeams(seams);
  ASSERT_TRUE(StudentCardOutputService::print(nullptr, pdf));
  const QByteArray printed = readAll(out);
  EXPECT_TRUE(pdfPageImage(printed, 0, 900).save(testing::screenshotPath(QStringLiteral("card_printed_sheet_front.png"))));
  EXPECT_TRUE(pdfPageImage(printed, 1, 900).save(testing::screenshotPath(QStringLiteral("card_printed_sheet_back.png"))));
}

}  // namespace
}  // namespace quorvi
