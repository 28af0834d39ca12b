/*
 * Checks that the page boxes of a finished PDF can be changed from the whole points Qt writes to
 * an exact size without damaging the file. Samples are made in memory, their boxes are read back
 * as text, and the cross-reference table is followed by byte offset, because a box of another
 * length shifts all that comes after it. Where the change is refused, withMediaBox returns an
 * error and exact returns the input bytes.
 */
#include "core/utils/pdf_page_size.h"

#include "core/utils/pdf_text_layer.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

// A PDF as Qt writes it: `pages` pages of `size` (millimetres) with a line of text.
QByteArray pageSizeSamplePdf(QSizeF sizeMm, QPageLayout::Orientation orientation, int pages) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    // The block ends the painter and then the writer before the bytes are returned; the
    // cross-reference table and trailer are written only when painting ends.
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setPageLayout(QPageLayout(QPageSize(sizeMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                                     orientation, QMarginsF(), QPageLayout::Millimeter));
    QPainter painter(&writer);
    for (int i = 0; i < pages; ++i) {
      // The writer already starts on its first page, so a call before that one would leave a blank
      // page in front.
      if (i > 0) writer.newPage();
      painter.drawText(QPointF(20, 40), u"page %1"_s.arg(i + 1));
    }
  }
  return bytes;
}

// Each MediaBox's numbers, as written and read back the way a reader does.
QList<QByteArray> pageSizeMediaBoxes(const QByteArray& pdf) {
  QList<QByteArray> boxes;
  static const QRegularExpression box(u"/MediaBox \\[([^\\]]*)\\]"_s);
  for (auto it = box.globalMatch(QString::fromLatin1(pdf)); it.hasNext();) {
    // Six significant digits hide differences in how a number was written: 841.8897637795277 and
    // 841.89 both read as 841.89.
    QByteArrayList numbers;
    for (const QString& n : it.next().captured(1).simplified().split(u' '))
      numbers << QByteArray::number(n.toDouble(), 'g', 6);
    boxes << numbers.join(' ');
  }
  return boxes;
}

// Every object the cross-reference table lists starts where it says, and the
// table where startxref says.
void expectPageSizeXrefHolds(const QByteArray& pdf) {
  // A reader takes the last startxref, which matters for a file that has had updates appended.
  const qsizetype startxref = pdf.lastIndexOf("startxref");
  ASSERT_GE(startxref, 0);
  const qsizetype xref = pdf.mid(startxref + 9).trimmed().split('\n').front().toLongLong();
  ASSERT_EQ(pdf.mid(xref, 4), "xref");
  const QList<QByteArray> lines = pdf.mid(xref, startxref - xref).split('\n');
  int first = -1, listed = 0;
  for (const QByteArray& raw : lines.mid(1)) {
    const QByteArray line = raw.trimmed();
    if (line.startsWith("trailer")) break;
    const QList<QByteArray> f = line.split(' ');
    // Two fields open a subsection, giving its first object number and its count; the three-field
    // entries after it are numbered on from there.
    if (f.size() == 2) {
      first = f[0].toInt();
      continue;
    }
    ASSERT_EQ(f.size(), 3) << line.toStdString();
    // Entries not marked n have no object to find, but they still use up a number.
    if (f[2] == "n") {
      const qsizetype at = f[0].toLongLong();
      // The six extra bytes are " 0 obj", so object 12 is compared over eight bytes.
      EXPECT_EQ(pdf.mid(at, QByteArray::number(first).size() + 6), QByteArray::number(first) + " 0 obj")
          << "object " << first;
      ++listed;
    }
    ++first;
  }
  // Without this, a table with no entries would pass unchecked.
  EXPECT_GT(listed, 3);
}

TEST(PdfPageSizeTest, WritesTheExactSizeOnEveryPageAndKeepsTheCrossReferences) {
  struct Case {
    const char* name;
    QSizeF mm;
    QPageLayout::Orientation orientation;
    QSizeF points;
    QByteArray written;
    QByteArray exact;
  };
  const Case cases[] = {
      {"A4 landscape", {210, 297}, QPageLayout::Landscape, {841.8897637795277, 595.2755905511812}, "0 0 842 595",
       "0 0 841.89 595.276"},
      {"portrait card", {53.98, 85.6}, QPageLayout::Portrait, {153.014, 242.646}, "0 0 153 243", "0 0 153.014 242.646"},
      // A landscape page given its size the other way round keeps its orientation.
      {"landscape card", {53.98, 85.6}, QPageLayout::Landscape, {153.014, 242.646}, "0 0 243 153",
       "0 0 242.646 153.014"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray written = pageSizeSamplePdf(c.mm, c.orientation, 3);
    // Confirms that the boxes start out in whole points, so the exact sizes below must come from
    // withMediaBox.
    ASSERT_EQ(pageSizeMediaBoxes(written), QList<QByteArray>(3, c.written)) << "what the writer gives";
    const auto sized = PdfPageSize::withMediaBox(written, c.points);
    ASSERT_TRUE(sized) << sized.error().toStdString();
    EXPECT_EQ(pageSizeMediaBoxes(*sized), QList<QByteArray>(3, c.exact));
    expectPageSizeXrefHolds(*sized);
    // The text layer's update after it still finds every object.
    const auto layered = PdfTextLayer::withLogicalLetters(*sized);
    EXPECT_TRUE(layered) << layered.error().toStdString();
  }
}

TEST(PdfPageSizeTest, APageOfAnotherSizeOrABrokenFileIsLeftAsWritten) {
  const QByteArray a4 = pageSizeSamplePdf({210, 297}, QPageLayout::Portrait, 1);
  // The page is about 595 by 842 points, far from the 153 by 243 asked for, so it is refused
  // rather than given a false size.
  const auto other = PdfPageSize::withMediaBox(a4, {153.014, 242.646});
  ASSERT_FALSE(other);
  EXPECT_TRUE(other.error().contains(u"not about"_s)) << other.error().toStdString();
  EXPECT_EQ(PdfPageSize::exact(a4, {153.014, 242.646}), a4);
  QByteArray cut = a4;
  // Cuts off the pointer to the cross-reference table along with everything after it.
  cut.truncate(cut.lastIndexOf("startxref"));
  EXPECT_FALSE(PdfPageSize::withMediaBox(cut, {595.276, 841.89}));
  EXPECT_EQ(PdfPageSize::exact(cut, {595.276, 841.89}), cut);
  EXPECT_FALSE(PdfPageSize::withMediaBox(QByteArray("not a pdf"), {1, 1}));
}

}  // namespace
}  // namespace quorvi
