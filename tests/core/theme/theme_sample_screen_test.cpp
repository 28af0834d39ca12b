/*
 * Applies a theme to the whole application, draws the sample page and dialog under it, and
 * compares single pixels with the theme's own colours. Each case pairs a language with light or
 * dark, and the language also decides on which side the first tab and the main button must lie.
 * The theme is applied before the widgets are built, and pixels are read after the page has been
 * rendered at a set size. The points are chosen to miss text and borders, except where the border
 * is what is being checked.
 */
#include "theme_sample_screen.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/theme/theme_applier.h"
#include "test_support.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>

#include <gtest/gtest.h>

#include <memory>

namespace quorvi {
namespace {

// `name` goes into the screenshot file names and the test names, so it must be unique and use only
// letters, digits and underscores.
struct SampleCase {
  const char* name;
  bool arabic;
  bool dark;
};

// The colour of the image at a point of `child`, given in child coordinates.
QColor pixelOf(const QImage& image, const QWidget& root, const QWidget& child, QPoint at) {
  // mapTo needs `child` to lie somewhere inside `root`. It gives logical coordinates, while the
  // image is in device pixels: at a ratio of 2 the point (8, 20) is read at (16, 40).
  const QPoint p = child.mapTo(&root, at) * image.devicePixelRatio();
  return image.pixelColor(p);
}

class ThemeSampleScreenTest : public ::testing::TestWithParam<SampleCase> {};

TEST_P(ThemeSampleScreenTest, StandardWidgetsTakeTheTheme) {
  const SampleCase& c = GetParam();
  const QLocale locale(c.arabic ? QLocale::Arabic : QLocale::English);
  const AppTheme theme = AppTheme::forLocale(locale, c.dark);
  ThemeApplier::apply(*qobject_cast<QApplication*>(QCoreApplication::instance()), theme);

  std::unique_ptr<QWidget> screen(testing::makeThemeSampleScreen(c.arabic));
  const QString path = testing::screenshotPath(QStringLiteral("theme_sample_%1.png").arg(QLatin1String(c.name)));
  ASSERT_TRUE(testing::renderToPng(*screen, path, QSize(980, 640)));
  const QImage image = screen->grab().toImage();

  auto* card = screen->findChild<QWidget*>(QStringLiteral("sampleCard"));
  auto* filled = screen->findChild<QPushButton*>(QStringLiteral("sampleFilled"));
  auto* outlined = screen->findChild<QPushButton*>(QStringLiteral("sampleOutlined"));
  auto* field = screen->findChild<QWidget*>(QStringLiteral("sampleField"));
  auto* list = screen->findChild<QListWidget*>(QStringLiteral("sampleList"));
  auto* tabs = screen->findChild<QTabBar*>(QStringLiteral("sampleTabs"));
  // Stops here if a name no longer matches the sample page, because the lines below use these
  // pointers unchecked.
  ASSERT_TRUE(card && filled && outlined && field && list && tabs);

  // Colours straight from the theme, with no styling on the widgets.
  EXPECT_EQ(image.pixelColor(2, image.height() - 2).rgb(), theme.scaffoldBackground.rgb());
  // 6 is inside the card's top margin of 16, so no child covers the point.
  EXPECT_EQ(pixelOf(image, *screen, *card, QPoint(card->width() / 2, 6)).rgb(),
            QuorviSurfaces::card(theme.scheme).rgb());
  // Near the left edge at half height, the point lies on the fill and beside the centred caption.
  EXPECT_EQ(pixelOf(image, *screen, *filled, QPoint(8, filled->height() / 2)).rgb(), theme.scheme.primary.rgb());
  // Row 0 is the top border itself, so this reads the outline colour and not the inside of the
  // button.
  EXPECT_EQ(pixelOf(image, *screen, *outlined, QPoint(outlined->width() / 2, 0)).rgb(),
            theme.scheme.outlineVariant.rgb());
  EXPECT_EQ(pixelOf(image, *screen, *field, QPoint(field->width() / 2, 4)).rgb(), theme.input.fill.rgb());
  // visualItemRect answers in viewport coordinates, so the point is mapped from the viewport and
  // not from the list, whose frame would shift it.
  const QRect selected = list->visualItemRect(list->item(1));
  EXPECT_EQ(pixelOf(image, *screen, *list->viewport(), QPoint(selected.center().x(), selected.top() + 3)).rgb(),
            theme.scheme.primaryContainer.rgb());

  // Start-side layout: in Arabic the first tab and the main button are on
  // the right.
  const bool firstTabOnLeft = tabs->tabRect(0).x() < tabs->tabRect(1).x();
  // The two buttons share a parent, so their x values can be compared directly.
  const bool filledOnLeft = filled->x() < outlined->x();
  EXPECT_EQ(firstTabOnLeft, !c.arabic);
  EXPECT_EQ(filledOnLeft, !c.arabic);

  std::unique_ptr<QDialog> dialog(testing::makeThemeSampleDialog(c.arabic));
  const QString dialogPath =
      testing::screenshotPath(QStringLiteral("theme_dialog_%1.png").arg(QLatin1String(c.name)));
  ASSERT_TRUE(testing::renderToPng(*dialog, dialogPath, QSize(420, 200)));
  // The point (4, 4) is in the dialog's margin of 24, where only the background is drawn.
  EXPECT_EQ(dialog->grab().toImage().pixelColor(4, 4).rgb(), theme.dialog.background.rgb());
}

// The last argument names each run after its case, so a failure reads as .../ar_dark and not as an
// index.
INSTANTIATE_TEST_SUITE_P(Languages, ThemeSampleScreenTest,
                         ::testing::Values(SampleCase{"ar_light", true, false},
                                           SampleCase{"ar_dark", true, true},
                                           SampleCase{"en_light", false, false},
                                           SampleCase{"en_dark", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvi
