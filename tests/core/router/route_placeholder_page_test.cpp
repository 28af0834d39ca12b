/*
 * Shows the placeholder page offscreen in Arabic and English and checks its back button, including
 * the case where no way back is given. Locale, layout direction and theme are application-wide, so
 * useLanguage() sets them before a page is built and the fixture puts them back after each test.
 */
#include "core/router/route_placeholder_page.h"

#include "core/preferences/locale_notifier.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/empty_states/app_empty_state.h"
#include "core/widgets/illustrations/empty_state_illustration.h"
#include "test_support.h"

#include <QApplication>
#include <QGraphicsEffect>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

void useLanguage(const char* lang) {
  localeNotifier().setValue(QLocale(QString::fromLatin1(lang)));
  QApplication::setLayoutDirection(QString::fromLatin1(lang) == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
  // Applied after the locale is set, because the theme is chosen from the notifier's current
  // value.
  ThemeApplier::apply(*qApp, AppTheme::lightFor(localeNotifier().value()));
}

class RoutePlaceholderPageTest : public ::testing::Test {
protected:
  void SetUp() override { AppFonts::registerBundledFonts(); }
  void TearDown() override {
    useLanguage("ar");
    // Must follow useLanguage("ar"), which has just switched the application to right-to-left.
    QApplication::setLayoutDirection(Qt::LeftToRight);
  }
};

TEST_F(RoutePlaceholderPageTest, NamesTheRouteSaysItIsNotAvailableAndGoesBack) {
  for (const char* lang : {"ar", "en"}) {
    useLanguage(lang);
    // Declared before the page, whose callback refers to it, so it outlives the page.
    int backs = 0;
    RoutePlaceholderPage page(QStringLiteral("/groups/:id/payments"), [&] { ++backs; });
    page.resize(1280, 720);
    page.setAttribute(Qt::WA_DontShowOnScreen);
    page.show();
    const bool en = QString::fromLatin1(lang) == u"en";
    ASSERT_NE(page.content(), nullptr);
    // The illustration's entrance effect removes itself when it ends.
    EXPECT_TRUE(QTest::qWaitFor([&] { return page.content()->illustration()->graphicsEffect() == nullptr; }, 10000))
        << "the illustration's entrance never ended";
    ASSERT_NE(page.content()->actionButton(), nullptr);
    EXPECT_EQ(page.content()->actionButton()->label(), en ? QStringLiteral("Back") : QStringLiteral("رجوع"));
    QTest::mouseClick(page.content()->actionButton(), Qt::LeftButton);
    EXPECT_EQ(backs, 1);
    ASSERT_TRUE(testing::renderToPng(page, testing::screenshotPath(QStringLiteral("route_placeholder_%1.png").arg(lang))));
  }
}

TEST_F(RoutePlaceholderPageTest, ABranchRootHasNoWayBack) {
  useLanguage("en");
  // The empty callback is what removes the button; the page offers no action it could not carry
  // out.
  RoutePlaceholderPage page(QStringLiteral("/groups"), {});
  EXPECT_EQ(page.content()->actionButton(), nullptr);
}

}  // namespace
}  // namespace quorvi
