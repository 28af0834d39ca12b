#include "core/widgets/cards/styled_text.h"

#include "../motion/ui_kit_test_support.h"
#include "core/widgets/cards/theme_text.h"

#include <QApplication>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

class StyledTextTest : public uikit::UiKitTest {};

// At its own preferred width a wrapping text stays on one line: the hint is
// measured by the layout that breaks the lines.
TEST_F(StyledTextTest, AWrappingTextKeepsToOneLineAtItsPreferredWidth) {
  struct Case {
    QString text;
    bool english;
    std::optional<double> size;
    int weight;
  };
  const Case cases[] = {
      {u"هذه الشاشة غير متاحة بعد"_s, false, std::nullopt, 700},
      {u"هذه الأداة غير متاحة بعد"_s, false, std::nullopt, 700},
      {u"لا توجد نتائج مطابقة للبحث"_s, false, 15.0, 600},
      {u"This screen is not available yet"_s, true, std::nullopt, 700},
      {u"Nothing matches the search"_s, true, 13.0, 400},
  };
  for (const Case& c : cases) {
    uikit::useTheme(c.english, false);
    for (int lines : {0, 2}) {
      StyledText text(c.text, themetext::font(&AppTextTheme::titleMedium, c.size, c.weight), {});
      text.setLayoutDirection(c.english ? Qt::LeftToRight : Qt::RightToLeft);
      text.setMaxLines(lines);
      text.resize(text.sizeHint().width(), 100);
      EXPECT_EQ(text.shownLines(), QStringList{c.text}) << c.text.toStdString() << " maxLines " << lines;
      EXPECT_EQ(text.heightForWidth(text.sizeHint().width()), text.sizeHint().height()) << c.text.toStdString();
    }
    StyledText single(c.text, themetext::font(&AppTextTheme::titleMedium, c.size, c.weight), {});
    single.resize(single.sizeHint().width(), 40);
    EXPECT_FALSE(single.isElided()) << c.text.toStdString();
  }
}

// The lines are kept between layout passes: whatever changes how the text
// breaks (its words, its font, even one its font function gives later, its
// limit) is measured afresh.
TEST_F(StyledTextTest, KeptLinesFollowTheTextItsFontAndItsLimit) {
  uikit::useTheme(true, false);
  int pixelSize = 14;
  StyledText text(u"One two three four five six seven eight nine ten"_s, [&pixelSize] {
    QFont f = QApplication::font();
    f.setPixelSize(pixelSize);
    return f;
  }, {});
  text.setLayoutDirection(Qt::LeftToRight);
  text.setMaxLines(0);
  const int width = 120;
  text.resize(width, 200);
  const QStringList lines = text.shownLines();
  const int height = text.heightForWidth(width);
  ASSERT_GT(lines.size(), 1);
  EXPECT_EQ(text.heightForWidth(width), height);

  text.setText(text.text() + u" eleven twelve thirteen fourteen fifteen"_s);
  EXPECT_GT(text.shownLines().size(), lines.size());
  EXPECT_GT(text.heightForWidth(width), height);
  const int longer = text.heightForWidth(width);

  pixelSize = 22;  // a theme change: the same function gives a larger font
  EXPECT_GT(text.heightForWidth(width), longer);

  text.setMaxLines(2);
  EXPECT_EQ(text.shownLines().size(), 2);
  EXPECT_TRUE(text.isElided());
  text.setMaxLines(1);
  EXPECT_EQ(text.shownLines().size(), 1);
}

}  // namespace
}  // namespace quorvi
