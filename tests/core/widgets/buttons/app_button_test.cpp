#include "core/widgets/buttons/app_button.h"

#include "../motion/ui_kit_test_support.h"
#include "core/widgets/buttons/button_shimmer_loader.h"
#include "core/widgets/motion/shimmer.h"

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
  EXPECT_EQ(button->labelColor(), AppTheme::current().scheme.onPrimary);
  EXPECT_EQ(button->backgroundColor(), AppTheme::current().scheme.primary);
}

TEST_F(AppButtonTest, WithoutCallbackItLooksDisabledAndIgnoresPresses) {
  const AppColorScheme& s = AppTheme::current().scheme;
  auto* filled = place(new AppButton(u"حفظ"_s, AppButtonVariant::primary));
  auto* outlined = place(new AppButton(u"إلغاء"_s, AppButtonVariant::outlined));
  EXPECT_FALSE(filled->isEnabled());
  EXPECT_NEAR(filled->backgroundColor().alphaF(), 0.5f, 0.002);
  EXPECT_EQ(filled->backgroundColor().rgb(), s.primary.rgb());
  EXPECT_NEAR(outlined->borderColor().alphaF(), 0.3f, 0.002);
  EXPECT_EQ(outlined->borderColor().rgb(), s.outlineVariant.rgb());
  QTest::mouseClick(filled, Qt::LeftButton);  // no callback: nothing to run, nothing breaks

  // Enabled: the full border.
  outlined->setOnPressed([] {});
  EXPECT_FLOAT_EQ(outlined->borderColor().alphaF(), s.outlineVariant.alphaF());
}

TEST_F(AppButtonTest, LoadingButtonIsDisabledShowsNoIconAndShimmersItsLabel) {
  int presses = 0;
  auto* button = place(new AppButton(u"جاري الحفظ"_s, AppButtonVariant::danger));
  button->setButtonIcon(MaterialIcons::add);
  button->setOnPressed([&] { ++presses; });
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
  EXPECT_EQ(shimmer->base().rgb(), fg.rgb());
  EXPECT_NEAR(shimmer->base().alphaF(), 0.4f, 0.002);

  button->setLoading(false);
  EXPECT_EQ(button->findChild<Shimmer*>(), nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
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
    for (int i = pad - 2; i < img.width() / 2 && firstInk < 0; ++i) {
      const int x = english ? i : img.width() - 1 - i;
      for (int y = 10; y < img.height() - 10; ++y) {
        if (qAlpha(img.pixel(x, y)) > 0 && QColor(img.pixel(x, y)).lightness() < 200) {
          firstInk = i;
          break;
        }
      }
    }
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
  EXPECT_NEAR(base.alphaF(), 0.38f, 0.002);
  EXPECT_NEAR(highlight.alphaF(), 0.70f, 0.002);
  std::tie(base, highlight) = ButtonShimmerLoader::shimmerColorsFor(true);
  EXPECT_NEAR(base.alphaF(), 0.54f, 0.002);
  EXPECT_EQ(highlight, QColor(Qt::white));
}

}  // namespace
}  // namespace quorvi
