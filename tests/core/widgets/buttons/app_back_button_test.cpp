#include "core/widgets/buttons/app_back_button.h"

#include "../motion/ui_kit_test_support.h"
#include "screen_text_audit.h"

#include <QImage>
#include <QLabel>
#include <QTest>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

// Which way the ink of a lone chevron or arrow points, -1 left, 1 right, 0
// no ink. A chevron's tip is its shorter end; an arrow's head puts more ink
// on the side it points to.
enum class BackButtonInk { chevron, arrow };
int backButtonInkPointing(const QImage& image, BackButtonInk shape = BackButtonInk::chevron) {
  const QImage img = image.convertToFormat(QImage::Format_ARGB32);
  auto ink = [&](int x, int y) {
    const QRgb c = img.pixel(x, y);
    return qAlpha(c) > 128 && qGray(c) < 140;
  };
  int left = -1, right = -1;
  for (int x = 0; x < img.width(); ++x)
    for (int y = 0; y < img.height(); ++y)
      if (ink(x, y)) {
        if (left < 0) left = x;
        right = x;
      }
  if (left < 0) return 0;
  auto height = [&](int x) {
    int top = img.height(), bottom = -1;
    for (int y = 0; y < img.height(); ++y)
      if (ink(x, y)) top = std::min(top, y), bottom = std::max(bottom, y);
    return bottom - top;
  };
  if (shape == BackButtonInk::chevron) return height(left) < height(right) ? -1 : 1;
  double sum = 0, count = 0;
  for (int x = left; x <= right; ++x)
    for (int y = 0; y < img.height(); ++y)
      if (ink(x, y)) sum += x, count += 1;
  return sum / count < (left + right) / 2.0 ? -1 : 1;
}

class AppBackButtonTest : public uikit::UiKitTest {};

// The arrow points to the reading start in both languages, at the start of
// its row, with the back name of the page's language.
TEST_F(AppBackButtonTest, PointsToTheReadingStartAndIsNamedInThePagesLanguage) {
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "English" : "Arabic");
    uikit::useTheme(english, false);
    QWidget bar;
    bar.setAttribute(Qt::WA_DontShowOnScreen);
    bar.setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
    bar.resize(300, 48);
    auto* row = new QHBoxLayout(&bar);
    int pressed = 0;
    auto* back = new AppBackButton([&] { ++pressed; }, &bar);
    row->addWidget(back);
    row->addWidget(new QLabel(english ? u"Groups"_s : u"المجموعات"_s, &bar), 1);
    bar.show();
    testing::processEvents();
    testing::renderToPng(bar, testing::screenshotPath(english ? u"app_back_button_en.png"_s : u"app_back_button_ar.png"_s));

    // A white ground, so the arrow's ink stands out.
    QImage image(back->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    back->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(backButtonInkPointing(image, BackButtonInk::arrow), english ? -1 : 1);
    const QRect at(back->mapTo(&bar, QPoint()), back->size());
    EXPECT_TRUE(english ? at.left() < bar.width() / 2 : at.right() > bar.width() / 2);
    EXPECT_EQ(back->toolTip(), english ? u"Back"_s : u"رجوع"_s);
    EXPECT_EQ(back->accessibleName(), back->toolTip());
    EXPECT_EQ(back->objectName(), QString::fromLatin1(AppBackButton::kObjectName));
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(pressed, 1);
  }
}

// A text chevron keeps the shape it is given by direction, alone and after
// an Arabic word (a right-to-left run, which would otherwise draw it
// mirrored), as the walker reads it drawn.
TEST_F(AppBackButtonTest, TextChevronsPointForwardOrBackInTheirDirection) {
  struct Case {
    Qt::LayoutDirection direction;
    bool forward;
    QChar shown;
  };
  const Case cases[] = {{Qt::LeftToRight, true, u'\u2192'}, {Qt::LeftToRight, false, u'\u2190'},
                        {Qt::RightToLeft, true, u'\u2190'}, {Qt::RightToLeft, false, u'\u2192'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.direction == Qt::RightToLeft ? "rtl " : "ltr ") + (c.forward ? "forward" : "back"));
    QWidget root;
    root.setLayoutDirection(c.direction);
    root.resize(60, 40);
    auto* lone = new QLabel(c.forward ? forwardChevronText(c.direction) : backChevronText(c.direction), &root);
    lone->setGeometry(0, 0, 60, 40);
    const auto texts = testing::ScreenTextAudit::record(root);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(texts[0].shown.contains(c.shown)) << texts[0].shown.toStdString();
  }
  // After a word: the drawn chevron as the walker reads it.
  for (const bool rtl : {true, false}) {
    QWidget root;
    root.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    root.resize(200, 40);
    auto* all = new QLabel(withForwardChevron(rtl ? u"الكل"_s : u"All"_s, root.layoutDirection()), &root);
    all->setGeometry(0, 0, 200, 40);
    const auto texts = testing::ScreenTextAudit::record(root);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(texts[0].shown.contains(rtl ? u'\u2190' : u'\u2192')) << texts[0].shown.toStdString();
    EXPECT_TRUE(testing::ScreenTextAudit::check(texts, {rtl ? u"ar"_s : u"en"_s, {}, {}}).empty());
  }
}

}  // namespace
}  // namespace quorvi
