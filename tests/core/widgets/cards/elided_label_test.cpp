/*
 * Checks that a label cuts a title too long for its space with an ellipsis where the text ends, in
 * both reading directions, and shows a short one whole. Each label stands in a small card that is
 * shown first, so it has its real width when read. To find the side the ellipsis is on, a helper
 * lays the shown string out again and returns where one character's ink lies.
 */
#include "core/widgets/cards/elided_label.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QGlyphRun>
#include <QHBoxLayout>
#include <QTextLayout>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

// The left and right edges of the ink of `text` as laid out in one line.
std::pair<qreal, qreal> elidedLabelInk(const QString& text, const QFont& font, Qt::LayoutDirection direction,
                                       qsizetype index) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setTextDirection(direction);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  // Far wider than the 220 px card, so the shortened text fits on this single line.
  line.setLineWidth(4000);
  layout.endLayout();
  // value(0) gives an empty run when the character has no glyphs, and the edges then come out as 0
  // and 0 instead of reading past the list.
  const QRectF r = line.glyphRuns(int(index), 1).value(0).boundingRect();
  return {r.left(), r.right()};
}

TEST(ElidedLabelTest, LongTitlesEndWithAnEllipsisAtTheirOwnEnd) {
  struct Case {
    QString text;
    Qt::LayoutDirection direction;
  };
  const Case cases[] = {
      {u"مجموعة الفيزياء للصف الثالث الثانوي — السبت والثلاثاء بعد المدرسة في السنتر"_s, Qt::RightToLeft},
      {u"Physics for the third secondary year — Saturdays and Tuesdays after school"_s, Qt::LeftToRight},
  };
  for (const Case& c : cases) {
    QWidget card;
    card.setLayoutDirection(c.direction);
    auto* row = new QHBoxLayout(&card);
    auto* title = new ElidedLabel(c.text, &card);
    row->addWidget(title);
    card.resize(220, 40);
    card.show();
    testing::processEvents();
    const QString shown = title->shownText();
    EXPECT_TRUE(title->isElided());
    // Qt writes "…", or "..." with a font that has no ellipsis glyph.
    const qsizetype dotsLength = shown.endsWith(u'…') ? 1 : shown.endsWith(u"...") ? 3 : 0;
    ASSERT_GT(dotsLength, 0) << shown.toStdString();
    // The cut can fall after a space, so the rest is trimmed before it is compared with the start
    // of the title.
    EXPECT_TRUE(c.text.startsWith(shown.chopped(dotsLength).trimmed())) << shown.toStdString();
    EXPECT_LE(title->fontMetrics().horizontalAdvance(shown), title->contentsRect().width());
    // The ellipsis sits where the text runs out: left of the rest in Arabic.
    const auto dots = elidedLabelInk(shown, title->font(), c.direction, shown.size() - dotsLength);
    // Index 0 is the first letter read, which lies at the right in Arabic.
    const auto first = elidedLabelInk(shown, title->font(), c.direction, 0);
    if (c.direction == Qt::RightToLeft) {
      EXPECT_LT(dots.second, first.first);
    } else {
      EXPECT_GT(dots.first, first.second);
    }
    EXPECT_LE(title->minimumSizeHint().width(), 40) << "a long title never widens its card";
    testing::renderToPng(card, testing::screenshotPath(c.direction == Qt::RightToLeft
                                                           ? u"elided_label_ar.png"_s
                                                           : u"elided_label_en.png"_s));
  }
}

TEST(ElidedLabelTest, AShortTitleIsShownWhole) {
  QWidget card;
  auto* row = new QHBoxLayout(&card);
  auto* title = new ElidedLabel(u"أحمد"_s, &card);
  row->addWidget(title);
  card.resize(220, 40);
  card.show();
  testing::processEvents();
  EXPECT_EQ(title->shownText(), u"أحمد"_s);
  EXPECT_FALSE(title->isElided());
  title->setText(u"Sara"_s);
  // No events are run after setText(), so the shown text has to follow at once.
  EXPECT_EQ(title->shownText(), u"Sara"_s);
}

}  // namespace
}  // namespace quorvi
