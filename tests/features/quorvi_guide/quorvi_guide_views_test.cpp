// The guide's views as a person sees them: rendered offscreen to PNG in
// Arabic and English, light and dark.
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/motion/reduce_motion.h"
#include "features/quorvi_guide/presentation/quorvi_guide_launcher.h"
#include "features/quorvi_guide/presentation/quorvi_guide_navigator_observer.h"
#include "features/quorvi_guide/presentation/quorvi_guide_preferences.h"
#include "features/quorvi_guide/presentation/quorvi_guide_sheet.h"
#include "features/quorvi_guide/presentation/widgets/guide_phone_hint.h"
#include "features/quorvi_guide/presentation/widgets/quorvi_guide_bubbles.h"
#include "features/quorvi_guide/presentation/widgets/quorvi_guide_mascot.h"
#include "features/quorvi_guide/presentation/widgets/quorvi_guide_settings_card.h"
#include "guide_test_support.h"
#include "l10n/app_localizations.h"
#include "test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSettings>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using guidetest::settle;

struct GuideLook {
  const char* code;
  bool dark;
  [[nodiscard]] QString suffix() const {
    return QStringLiteral("_%1_%2.png").arg(QString::fromLatin1(code), dark ? QStringLiteral("dark") : QStringLiteral("light"));
  }
  [[nodiscard]] Qt::LayoutDirection direction() const {
    return QByteArray(code) == "ar" ? Qt::RightToLeft : Qt::LeftToRight;
  }
};

constexpr GuideLook kGuideLooks[] = {{"ar", false}, {"en", false}, {"ar", true}, {"en", true}};

class QuorviGuideViewsTest : public ::testing::Test {
protected:
  void apply(const GuideLook& look) {
    AppFonts::registerBundledFonts();
    ReduceMotion::setEnabled(true);
    const QLocale locale{QString::fromLatin1(look.code)};
    QLocale::setDefault(locale);
    QApplication::setLayoutDirection(look.direction());
    ThemeApplier::apply(*qApp, AppTheme::forLocale(locale, look.dark));
  }
  void TearDown() override {
    ThemeApplier::apply(*qApp, AppTheme::forLocale(QLocale(QStringLiteral("ar")), false));
    QuorviGuideNavigatorObserver::instance().attach(nullptr);
  }
  testing::TempDir folder;
};

TEST_F(QuorviGuideViewsTest, TheButtonAndItsCalloutOverAPage) {
  for (const GuideLook& look : kGuideLooks) {
    apply(look);
    QSettings settings(folder.filePath(QStringLiteral("guide%1.ini").arg(look.suffix())), QSettings::IniFormat);
    QuorviGuidePreferences prefs(settings);
    auto router = guidetest::plainRouter({}, QStringLiteral("/dashboard"));
    QWidget host;
    host.setLocale(QLocale(QString::fromLatin1(look.code)));
    host.setLayoutDirection(look.direction());
    host.setAttribute(Qt::WA_DontShowOnScreen);
    host.resize(700, 520);
    host.show();
    QWidget* view = router->createView(&host);
    view->setGeometry(host.rect());
    view->show();
    guidetest::ManualTimers timers;
    QuorviGuideLauncher::Options options;
    options.preferences = &prefs;
    options.timers = timers.factory();
    options.openSheet = [](GuidePage, const QStringList&, std::function<void()>) {};
    auto* launcher = new QuorviGuideLauncher(*router, &host, options);
    settle();
    timers.fire(1);  // the callout's delay
    settle();
    EXPECT_TRUE(launcher->isIntroShowing());
    EXPECT_TRUE(launcher->callout()->isVisible());
    ASSERT_TRUE(testing::renderToPng(host, testing::screenshotPath(QStringLiteral("guide_button_callout") + look.suffix())));
  }
}

TEST_F(QuorviGuideViewsTest, EachTabWithTheOpenTabCardAWalkthroughAndTheFinishCard) {
  for (const GuideLook& look : kGuideLooks) {
    apply(look);
    QSettings settings(folder.filePath(QStringLiteral("sheet%1.ini").arg(look.suffix())), QSettings::IniFormat);
    QuorviGuidePreferences prefs(settings);
    auto router = guidetest::plainRouter({}, QStringLiteral("/dashboard"));
    QWidget window;
    window.setLocale(QLocale(QString::fromLatin1(look.code)));
    window.setLayoutDirection(look.direction());
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.resize(760, 1000);
    window.show();
    QWidget* view = router->createView(&window);
    view->setGeometry(window.rect());
    view->show();
    QuorviGuideSheet::Options options;
    options.preferences = &prefs;
    guidetest::ManualTimers timers;
    options.timers = timers.factory();
    const bool english = QByteArray(look.code) == "en";
    const QStringList tabs = english ? QStringList{QStringLiteral("Finance"), QStringLiteral("Sessions")}
                                     : QStringList{QStringLiteral("المالية"), QStringLiteral("الحصص")};
    auto* bottom = showQuorviGuide(view, GuidePage::studentDetail, router.get(), tabs, options);
    settle();
    auto* sheet = qobject_cast<QuorviGuideSheet*>(bottom->content());
    ASSERT_NE(sheet, nullptr);
    const auto shot = [&](const QString& name) {
      settle();
      ASSERT_TRUE(testing::renderToPng(window, testing::screenshotPath(name + look.suffix())));
    };
    shot(QStringLiteral("guide_sheet_page_tab"));
    sheet->selectTab(QuorviGuideSheet::Tab::howTo);
    shot(QStringLiteral("guide_sheet_howto_tab"));
    sheet->selectTab(QuorviGuideSheet::Tab::ask);
    shot(QStringLiteral("guide_sheet_ask_tab"));
    sheet->questionField()->setText(english ? QStringLiteral("payment") : QStringLiteral("دفع"));
    timers.fire(0);
    shot(QStringLiteral("guide_sheet_ask_answers"));
    sheet->openHowTo(GuideHowTo::addSession);
    for (int step = 0; step < 5; ++step) {
      sheet->setStep(step);
      shot(QStringLiteral("guide_walk_addSession_step%1").arg(step + 1));
    }
    sheet->finishWalkthrough();
    shot(QStringLiteral("guide_walk_finished"));
    bottom->dismiss();
    settle();
  }
}

TEST_F(QuorviGuideViewsTest, EveryHintOnThePhoneInBothDirections) {
  const GuideHintVisual hints[] = {{GuideHint::bottomTab, 2}, {GuideHint::addButton, 0}, {GuideHint::topAction, 0},
                                   {GuideHint::sideMenu, 0},  {GuideHint::listItem, 0},  {GuideHint::form, 0},
                                   {GuideHint::toggle, 0},    {GuideHint::saveButton, 0}, {GuideHint::share, 0},
                                   {GuideHint::scanner, 0}};
  for (const GuideLook& look : {kGuideLooks[0], kGuideLooks[1], kGuideLooks[3]}) {
    apply(look);
    QWidget strip;
    strip.setLayoutDirection(look.direction());
    auto* row = new QHBoxLayout(&strip);
    for (const GuideHintVisual& hint : hints) row->addWidget(new GuidePhoneHint(hint, &strip));
    strip.setStyleSheet(QStringLiteral("background: %1;").arg(AppTheme::current().scheme.surface.name()));
    ASSERT_TRUE(testing::renderToPng(strip, testing::screenshotPath(QStringLiteral("guide_phone_hints") + look.suffix())));
  }
  // The marked control mirrors with the direction.
  const QRectF ltr = guideHintTarget({GuideHint::addButton, 0}, false);
  const QRectF rtl = guideHintTarget({GuideHint::addButton, 0}, true);
  EXPECT_DOUBLE_EQ(rtl.left(), 100.0 - ltr.left() - ltr.width());
  EXPECT_EQ(guideHintTarget({GuideHint::scanner, 0}, false), guideHintTarget({GuideHint::scanner, 0}, true));
}

TEST_F(QuorviGuideViewsTest, EveryOwlMoodAndTheHelpCentreCard) {
  for (const GuideLook& look : {kGuideLooks[0], kGuideLooks[3]}) {
    apply(look);
    QWidget strip;
    auto* row = new QHBoxLayout(&strip);
    for (const GuideMood mood : {GuideMood::idle, GuideMood::wave, GuideMood::talk, GuideMood::think, GuideMood::cheer})
      row->addWidget(new QuorviGuideMascot(88, mood, false, &strip, [] { return 0.5; }));
    row->addWidget(new GuideBubbleFace(&strip));
    strip.setStyleSheet(QStringLiteral("background: %1;").arg(AppTheme::current().scheme.surface.name()));
    ASSERT_TRUE(testing::renderToPng(strip, testing::screenshotPath(QStringLiteral("guide_owl_moods") + look.suffix())));

    QSettings settings(folder.filePath(QStringLiteral("card%1.ini").arg(look.suffix())), QSettings::IniFormat);
    QuorviGuidePreferences prefs(settings);
    QWidget holder;
    holder.setLocale(QLocale(QString::fromLatin1(look.code)));
    holder.setLayoutDirection(look.direction());
    auto* layout = new QHBoxLayout(&holder);
    auto* card = new QuorviGuideSettingsCard(&holder, &prefs, nullptr);
    layout->addWidget(card);
    holder.resize(520, 240);
    ASSERT_TRUE(testing::renderToPng(holder, testing::screenshotPath(QStringLiteral("guide_settings_card") + look.suffix())));
    EXPECT_TRUE(card->toggle()->isChecked());
    prefs.setEnabled(false);  // hidden elsewhere: the switch follows
    EXPECT_FALSE(card->toggle()->isChecked());
    card->toggle()->click();
    EXPECT_TRUE(prefs.enabled());
  }
  EXPECT_EQ(QuorviGuideMascot::blinkDelayMs(0.0), 2200);
  EXPECT_EQ(QuorviGuideMascot::blinkDelayMs(1.0), 5400);
}

}  // namespace
}  // namespace quorvi
