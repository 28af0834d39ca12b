#include "core/utils/shown_path.h"

#include <gtest/gtest.h>

#include <QGlyphRun>
#include <QTextLayout>
#include <QTextOption>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

TEST(ShownPathTest, APathIsIsolatedLeftToRightAsItIs) {
  const struct {
    QString path;
    QString shown;
  } cases[] = {
      {u"/home/mona/Documents/Quorvi/payments.xlsx"_s, u"\u2066/home/mona/Documents/Quorvi/payments.xlsx\u2069"_s},
      {u"C:\\Users\\Mona\\Documents\\Quorvi"_s, u"\u2066C:\\Users\\Mona\\Documents\\Quorvi\u2069"_s},
      {u"/home/منى/المستندات/نسخة.db"_s, u"\u2066/home/منى/المستندات/نسخة.db\u2069"_s},
      {u"backups/"_s, u"\u2066backups/\u2069"_s},
      {QString(), QString()},
  };
  for (const auto& c : cases) EXPECT_EQ(shownPath(c.path), c.shown) << c.path.toStdString();
}

// Where the glyph of `text[index]` is drawn on one right-to-left line.
qreal shownPathGlyphX(const QString& text, int index) {
  QTextLayout layout(text);
  QTextOption option;
  option.setTextDirection(Qt::RightToLeft);
  layout.setTextOption(option);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  const QList<QGlyphRun> runs = layout.glyphRuns(index, 1);
  return runs.isEmpty() || runs.first().positions().isEmpty() ? -1 : runs.first().positions().first().x();
}

// In an Arabic sentence a bare path's leading "/" would be drawn after the
// path's letters, at its end; isolated, it stays before the first folder.
TEST(ShownPathTest, InAnArabicSentenceThePathReadsFromItsLeadingSlash) {
  const QString path = u"/home/mona/payments.xlsx"_s;
  const QString sentence = u"تم حفظ الملف في: "_s + shownPath(path);
  const int slash = int(sentence.indexOf(u'/'));
  EXPECT_LT(shownPathGlyphX(sentence, slash), shownPathGlyphX(sentence, slash + 1));
  const QString bare = u"تم حفظ الملف في: "_s + path;
  const int bareSlash = int(bare.indexOf(u'/'));
  EXPECT_GT(shownPathGlyphX(bare, bareSlash), shownPathGlyphX(bare, bareSlash + 1)) << "the fault it mends";
}

}  // namespace
}  // namespace quorvi
