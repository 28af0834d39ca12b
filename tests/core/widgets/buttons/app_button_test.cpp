/*
 * Checks the buttons' behaviour, colours and geometry through real widgets. A button's callback
 * decides its state: with one set it is enabled, without one it is disabled, and loading disables
 * it while keeping the callback. Colours are judged by contrast ratios in both themes, sizes by
 * fixed numbers per AppButtonSize, and the icon's side by searching a painted image for ink. The
 * loader bar at the end is checked for its size and its two shimmer colours.
 */
#include "core/widgets/buttons/app_button.h"

#include "../motion/ui_kit_test_support.h"
#include "core/widgets/buttons/button_shimmer_loader.h"
#include "core/widgets/motion/shimmer.h"
#include "colour_contrast.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QTest>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

class AppButtonTest : public uikit::UiKitTest {};

TEST_F(AppButtonTest, PressesRunTheCallbackByMouseAndKeyboard) {
  int presses = 0;
  auto* button = place(new AppButton(u"حفظ"_s));
  button->setOnPressed([&] { ++presses; });
  QTest::mouseClick(button, Qt::LeftButton);
  button->setFocus();
  QTest::keyClick(button, Qt::Key_Space);
  EXPECT_EQ(presses, 2);
  EXPECT_TRUE(button->isEnabled());
  // No variant was passed, so these colours also fix primary as the default.
  EXPECT_EQ(button->labelColor(), AppTheme::current().scheme.onPrimary);
  EXPECT_EQ(button->backgroundColor(), AppTheme::current().scheme.primary);
}

TEST_F(AppButtonTest, WithoutCallbackItLooksPlainlyDisabledInBothThemes) {
  auto* filled = place(new AppButton(u"حفظ"_s, AppButtonVariant::primary));
  auto* danger = place(new AppButton(u"حذف"_s, AppButtonVariant::danger));
  auto* outlined = place(new AppButton(u"إلغاء"_s, AppButtonVariant::outlined));
  auto* text = place(new AppButton(u"تخطي"_s, AppButtonVariant::text));
  QTest::mouseClick(filled, Qt::LeftButton);  // no callback: nothing to run, nothing breaks
  for (bool dark : {false, true}) {
    // The four buttons live through the theme change, so each colour has to be read again after
    // it; a value kept from the light round would be stale.
    uikit::useTheme(false, dark);
    const QColor page = AppTheme::current().scheme.surface;
    for (AppButton* b : {filled, danger, outlined, text}) {
      SCOPED_TRACE(b->label().toStdString() + (dark ? " dark" : " light"));
      // An empty function counts as no callback. The disabled colours are read in this state,
      // before the next setOnPressed enables the button.
      b->setOnPressed({});
      EXPECT_FALSE(b->isEnabled());
      // Contrast is defined for opaque colours only, so translucent ones are blended first: the
      // fill over the page, then the label over that blended fill.
      const QColor offFill = testing::flattenedOver(b->backgroundColor(), page);
      const QColor offLabel = testing::flattenedOver(b->labelColor(), offFill);
      b->setOnPressed([] {});
      const QColor onFill = testing::flattenedOver(b->backgroundColor(), page);
      const QColor onLabel = testing::flattenedOver(b->labelColor(), onFill);
      const double on = testing::contrastRatio(onLabel, onFill);
      const double off = testing::contrastRatio(offLabel, offFill);
      // Still legible, but far quieter than the enabled label.
      EXPECT_GE(off, 1.8);
      EXPECT_LE(off, 3.5);
      EXPECT_GE(on, 4.5);
      // Ties the two limits together: a disabled label at 3.5 needs an enabled one of at least
      // 5.6, so 4.5 would not be enough there.
      EXPECT_GE(on / off, 1.6);
      // These two variants have a fill of their own to compare; the disabled fill must end up
      // close to the page, at a ratio of 1.4 or less.
      if (b == filled || b == danger) {
        // The fill itself changes plainly, not into a paler accent.
        EXPECT_GE(testing::contrastRatio(onFill, offFill), 2.5);
        EXPECT_LE(testing::contrastRatio(offFill, page), 1.4);
      }
      if (b == outlined) {
        b->setOnPressed({});
        EXPECT_LT(b->borderColor().alphaF(), 0.2f);
        b->setOnPressed([] {});
        EXPECT_EQ(b->borderColor(), AppTheme::current().scheme.outlineVariant);
      }
    }
  }
}

TEST_F(AppButtonTest, ScreenshotsEnabledAndDisabledInBothLanguagesAndThemes) {
  for (bool english : {false, true}) {
    for (bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      QWidget page;
      page.setAutoFillBackground(true);
      auto* grid = new QGridLayout(&page);
      int row = 0;
      for (AppButtonVariant v : {AppButtonVariant::primary, AppButtonVariant::danger, AppButtonVariant::outlined,
                                 AppButtonVariant::text}) {
        auto* on = new AppButton(english ? u"Save"_s : u"حفظ"_s, v);
        on->setButtonIcon(MaterialIcons::add);
        on->setOnPressed([] {});
        // Gets no callback, which is enough to make it the disabled one of the pair.
        auto* off = new AppButton(english ? u"Save"_s : u"حفظ"_s, v);
        off->setButtonIcon(MaterialIcons::add);
        grid->addWidget(on, row, 0);
        grid->addWidget(off, row, 1);
        ++row;
      }
      page.resize(360, 260);
      const QString name = u"app_button_disabled_"_s + (english ? u"en"_s : u"ar"_s) + (dark ? u"_dark"_s : u"_light"_s);
      ASSERT_TRUE(testing::renderToPng(page, testing::screenshotPath(name + u".png"_s)));
    }
  }
}

TEST_F(AppButtonTest, LoadingButtonIsDisabledShowsNoIconAndShimmersItsLabel) {
  int presses = 0;
  auto* button = place(new AppButton(u"جاري الحفظ"_s, AppButtonVariant::danger));
  button->setButtonIcon(MaterialIcons::add);
  button->setOnPressed([&] { ++presses; });
  // Measured with the icon in place; loading must then narrow the button by exactly the icon, 20
  // for md, plus the gap beside it.
  const int widthWithIcon = button->sizeHint().width();
  button->setLoading(true);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(presses, 0);
  EXPECT_FALSE(button->isEnabled());
  // No icon while loading: the content is the label alone.
  EXPECT_EQ(widthWithIcon - button->sizeHint().width(), AppButton::iconSizeFor(AppButtonSize::md) + AppButton::kIconGap);
  auto* shimmer = button->findChild<Shimmer*>();
  ASSERT_NE(shimmer, nullptr);
  const QColor fg = AppTheme::current().scheme.onError;
  EXPECT_EQ(shimmer->highlight(), fg);
  // The base is the label colour with its alpha lowered, so the red, green and blue parts are
  // compared apart from the alpha.
  EXPECT_EQ(shimmer->base().rgb(), fg.rgb());
  EXPECT_NEAR(shimmer->base().alphaF(), 0.4f, 0.002);

  button->setLoading(false);
  // No events run before this look, so the shimmer must be gone when setLoading returns, not after
  // a deferred delete.
  EXPECT_EQ(button->findChild<Shimmer*>(), nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
  // The callback was set before loading began and isn't set again, so it must come through the
  // loading state.
  EXPECT_EQ(presses, 1);
}

TEST_F(AppButtonTest, SizesKeepTheirHeightAndWidthFollowsContent) {
  struct Case {
    AppButtonSize size;
    int height, icon, padding;
    const char* role;
  };
  const Case cases[] = {{AppButtonSize::sm, 36, 16, 12, "bodyMedium"},
                        {AppButtonSize::md, 48, 20, 20, "bodyLarge"},
                        {AppButtonSize::lg, 56, 22, 24, "titleMedium"}};
  auto* row = new QWidget();
  auto* h = new QHBoxLayout(row);
  place(row);
  for (const Case& c : cases) {
    auto* button = new AppButton(u"OK"_s, AppButtonVariant::primary, c.size);
    button->setOnPressed([] {});
    h->addWidget(button);
    // The button gets its size only once the layout has run, so the height and width can't be read
    // before this.
    settle();
    EXPECT_EQ(button->height(), c.height);
    EXPECT_EQ(AppButton::iconSizeFor(c.size), c.icon);
    EXPECT_EQ(AppButton::horizontalPaddingFor(c.size), c.padding);
    EXPECT_STREQ(AppButton::textRoleFor(c.size), c.role);
    EXPECT_LT(button->width(), 200) << "a button is as wide as its content";
  }
  auto* wide = new AppButton(u"OK"_s, AppButtonVariant::outlined, AppButtonSize::sm);
  wide->setFullWidth(true);
  place(wide);
  EXPECT_EQ(wide->height(), 36);
  EXPECT_GT(wide->width(), 700);
}

TEST_F(AppButtonTest, IconStandsAtTheStartSide) {
  // Paint into an image and look for the icon's ink on the start side.
  for (const bool english : {false, true}) {
    uikit::useTheme(english, false);
    AppButton button(u"Add student"_s, AppButtonVariant::outlined, AppButtonSize::lg);
    button.setButtonIcon(MaterialIcons::add);
    button.setOnPressed([] {});
    button.setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
    button.resize(button.sizeHint());
    const QImage img = button.grab().toImage();
    const int pad = AppButton::horizontalPaddingFor(AppButtonSize::lg);
    // The first column with ink from the start edge belongs to the icon.
    int firstInk = -1;
    // For lg the padding is 24, so the search starts at 22, past the outline at the button's edge.
    // In Arabic it counts from the right: i = 22 reads the pixel column width - 23.
    for (int i = pad - 2; i < img.width() / 2 && firstInk < 0; ++i) {
      const int x = english ? i : img.width() - 1 - i;
      // Leaving out 10 rows at the top and bottom keeps the horizontal lines of the outline from
      // counting as ink.
      for (int y = 10; y < img.height() - 10; ++y) {
        if (qAlpha(img.pixel(x, y)) > 0 && QColor(img.pixel(x, y)).lightness() < 200) {
          firstInk = i;
          break;
        }
      }
    }
    // Finding no ink leaves -1, which fails here. Otherwise the ink must begin between 22 and 46,
    // that is 24 plus the icon's 22.
    EXPECT_GE(firstInk, pad - 2) << (english ? "en" : "ar");
    EXPECT_LE(firstInk, pad + AppButton::iconSizeFor(AppButtonSize::lg)) << (english ? "en" : "ar");
  }
}

class ButtonShimmerLoaderTest : public uikit::UiKitTest {};

TEST_F(ButtonShimmerLoaderTest, IsAWhiteBarTwentyHighAcrossItsParent) {
  auto* bar = place(new ButtonShimmerLoader());
  EXPECT_EQ(bar->height(), 20);
  EXPECT_GT(bar->width(), 700);
  auto [base, highlight] = ButtonShimmerLoader::shimmerColorsFor(false);
  // The tolerance leaves room for an alpha rounded to 8 bits: 0.38 of 255 is 96.9, and 97 / 255
  // reads back as 0.3804.
  EXPECT_NEAR(base.alphaF(), 0.38f, 0.002);
  EXPECT_NEAR(highlight.alphaF(), 0.70f, 0.002);
  // Structured bindings can't be declared again under the same names, so std::tie assigns the
  // second pair to the existing ones.
  std::tie(base, highlight) = ButtonShimmerLoader::shimmerColorsFor(true);
  EXPECT_NEAR(base.alphaF(), 0.54f, 0.002);
  EXPECT_EQ(highlight, QColor(Qt::white));
}

}  // namespace
}  // namespace quorvi
