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
#include <QPainter>
#include <QSettings>
#include <QTest>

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
}

// ---- The button's face -------------------------------------------------------

QImage faceShot(GuideBubbleFace& face) {
  QImage image(face.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  face.render(&image, {}, {}, QWidget::RenderFlags());
  return image;
}

// The face keeps its picture between paints; what it shows again is what a
// new face shows for the same scale, owl and theme.
TEST(GuideBubbleFaceTest, TheKeptPictureFollowsTheScaleTheOwlAndTheTheme) {
  AppFonts::registerBundledFonts();
  ReduceMotion::setEnabled(true);
  const QLocale ar(QStringLiteral("ar"));
  ThemeApplier::apply(*qApp, AppTheme::forLocale(ar, false));
  const auto fresh = [](double scale, GuideMood mood) {
    GuideBubbleFace face;
    face.setScale(scale);
    face.owl()->setMood(mood);
    return faceShot(face);
  };
  GuideBubbleFace face;
  const QImage first = faceShot(face);
  EXPECT_EQ(faceShot(face), first);
  EXPECT_EQ(first, fresh(1.0, GuideMood::idle));

  face.setScale(0.6);
  const QImage smaller = faceShot(face);
  EXPECT_NE(smaller, first);
  EXPECT_EQ(smaller, fresh(0.6, GuideMood::idle));

  face.owl()->setMood(GuideMood::cheer);
  const QImage cheering = faceShot(face);
  EXPECT_NE(cheering, smaller);
  EXPECT_EQ(cheering, fresh(0.6, GuideMood::cheer));

  ThemeApplier::apply(*qApp, AppTheme::forLocale(ar, true));
  const QImage dark = faceShot(face);
  EXPECT_NE(dark, cheering);
  EXPECT_EQ(dark, fresh(0.6, GuideMood::cheer));
  ThemeApplier::apply(*qApp, AppTheme::forLocale(ar, false));
  ReduceMotion::setEnabled(false);
}

// ---- The owl -------------------------------------------------------------------

QImage owlImage(const GuideOwlPose& pose, QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  paintGuideOwl(p, QSizeF(size), pose);
  return image;
}

TEST(QuorviGuideMascotTest, SizesMoodsAndTheStillPoseWithReducedMotion) {
  ReduceMotion::setEnabled(true);
  const QuorviGuideMascot compact(50, GuideMood::idle, true);
  EXPECT_EQ(compact.size(), QSize(50, 50));
  const QuorviGuideMascot full(88, GuideMood::idle);
  EXPECT_EQ(full.size(), QSize(88, 99));  // 88 × 98.56

  // Thinking looks up and to the right in both directions, and holds still.
  for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
    QuorviGuideMascot thinking(88, GuideMood::think);
    thinking.setLayoutDirection(direction);
    EXPECT_EQ(thinking.poseAt(0.3, std::nullopt, 0).look, QPointF(0.5, -0.9));
    EXPECT_EQ(thinking.poseAt(0.8, std::nullopt, 0).look, QPointF(0.5, -0.9));
  }
  // Reduced motion: no bob, no lift, beak shut, no blink waiting, no wave; a
  // cheering owl still holds its wing up.
  for (const GuideMood mood : {GuideMood::wave, GuideMood::talk, GuideMood::cheer}) {
    QuorviGuideMascot owl(88, mood);
    const GuideOwlPose pose = owl.poseAt(0.125, 0.125, 0);
    EXPECT_EQ(pose.bob, 0.0);
    EXPECT_EQ(pose.lift, 0.0);
    EXPECT_EQ(pose.beak, 0.0);
    EXPECT_EQ(pose.cheer, mood == GuideMood::cheer);
    EXPECT_FALSE(owl.isLooping());
    EXPECT_FALSE(owl.blinkPending());
    EXPECT_FALSE(owl.isWaving());
  }
}

TEST(QuorviGuideMascotTest, ItBreathesBlinksAtRandomAndReplaysTheWave) {
  ReduceMotion::setEnabled(false);
  QWidget host;
  host.setAttribute(Qt::WA_DontShowOnScreen);
  host.show();
  double draw = 0.5;
  auto* owl = new QuorviGuideMascot(88, GuideMood::wave, false, &host, [&] { return draw; });
  owl->show();
  EXPECT_TRUE(owl->isLooping());
  EXPECT_TRUE(owl->isWaving());  // created waving: it waves once at the start
  EXPECT_EQ(owl->pendingBlinkMs(), 2200 + 1300);
  EXPECT_EQ(QuorviGuideMascot::blinkDelayMs(0.0), 2200);
  EXPECT_EQ(QuorviGuideMascot::blinkDelayMs(0.99999), 4799);

  // Talking opens the beak with the loop; cheering hops and lifts the wing.
  owl->setMood(GuideMood::talk);
  EXPECT_NEAR(owl->poseAt(1.0 / 28, std::nullopt, 0).beak, 1.0, 1e-9);  // sin 7θ = 1
  owl->setMood(GuideMood::cheer);
  const GuideOwlPose hop = owl->poseAt(1.0 / 12, std::nullopt, 0);  // θ = π/6: sin 3θ = 1
  EXPECT_NEAR(hop.lift, 1.0, 1e-9);
  EXPECT_NEAR(hop.bob, 0.018 * 0.5 - 0.06, 1e-9);
  // Another mood, then the wave again: it replays.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !owl->isWaving(); }, QuorviGuideMascot::kWaveMs + 10000))
      << "the wave never ended";
  owl->setMood(GuideMood::wave);
  EXPECT_TRUE(owl->isWaving());
  const GuideOwlPose waving = owl->poseAt(0, 0.125, 0);  // sin(4π · 1/8) = 1
  EXPECT_NEAR(waving.lift, 1.0, 1e-9);

  // Turning reduce motion on stops everything where it is.
  ReduceMotion::setEnabled(true);
  EXPECT_FALSE(owl->isLooping());
  EXPECT_FALSE(owl->blinkPending());
  ReduceMotion::setEnabled(false);
  EXPECT_TRUE(owl->isLooping());
  EXPECT_TRUE(owl->blinkPending());
  ReduceMotion::setEnabled(true);
}

TEST(QuorviGuideMascotTest, TheLidComesDownFromTheTopThenTheEyeShuts) {
  // At 2 px a unit: the left eye's centre is at (75, 112), its white reaches 21 px up.
  GuideOwlPose pose;
  const QColor white(Qt::white);
  const QColor disc = QColor::fromRgba(0xFFE3EBFF);
  const QPoint upper(75, 112 - 16);
  EXPECT_EQ(owlImage(pose, QSize(200, 224)).pixelColor(upper), white);
  pose.blink = 0.5;  // the lid's edge is now at the centre
  EXPECT_EQ(owlImage(pose, QSize(200, 224)).pixelColor(upper), disc);
  EXPECT_EQ(owlImage(pose, QSize(200, 224)).pixelColor(QPoint(75 - 16, 112 + 8)), white);
  pose.blink = 0.9;  // shut: only a line bowed downward
  const QImage shut = owlImage(pose, QSize(200, 224));
  EXPECT_EQ(shut.pixelColor(QPoint(75 - 16, 112 + 8)), disc);
  // Compact: no ground shadow and no feet under the face.
  GuideOwlPose compact;
  compact.compact = true;
  const QImage head = owlImage(compact, QSize(100, 200));  // 1 px a unit, unit y at pixel y - 56
  EXPECT_EQ(head.pixelColor(QPoint(50, 56 + 90)).alpha(), 255);  // the belly
  EXPECT_EQ(head.pixelColor(QPoint(40, 56 + 101)).alpha(), 0);   // no foot
  EXPECT_EQ(head.pixelColor(QPoint(50, 56 + 107)).alpha(), 0);   // no ground shadow
  const QImage whole = owlImage(GuideOwlPose{}, QSize(100, 112));
  EXPECT_EQ(whole.pixelColor(QPoint(40, 101)), QColor::fromRgba(0xFFF59E4C));  // a foot
}

TEST(QuorviGuideMascotTest, ACheeringOwlRaisesItsLeftWingOutwardBesideItsBody) {
  // At 2 px a unit. A point of the raised right wing lies at about (83.4, 51.5),
  // outside the body; the left wing mirrors it at about (16, 52).
  GuideOwlPose pose;
  pose.cheer = true;
  pose.lift = 1.0;
  const QImage owl = owlImage(pose, QSize(200, 224));
  ASSERT_TRUE(owl.save(testing::screenshotPath(QStringLiteral("guide_owl_cheer_large.png"))));
  const QColor wing = QColor::fromRgba(0xFF2251C7);
  EXPECT_EQ(owl.pixelColor(QPoint(167, 103)), wing);  // the right wing, in front
  EXPECT_EQ(owl.pixelColor(QPoint(32, 104)), wing);   // the left wing, raised beside the body
  // Not folded in over the face: the left eye's disc stays clear.
  EXPECT_EQ(owl.pixelColor(QPoint(75 - 24, 112)), QColor::fromRgba(0xFFE3EBFF));
  // At rest the left wing also turns outward, as the right one does.
  const QImage rest = owlImage(GuideOwlPose{}, QSize(200, 224));
  EXPECT_EQ(rest.pixelColor(QPoint(175, 156)), wing);
  EXPECT_EQ(rest.pixelColor(QPoint(24, 156)), wing);
}

// ---- The phone -------------------------------------------------------------------

QImage phoneImage(const GuideHintVisual& visual, double progress, bool rtl) {
  QImage image(QSize(200, 380), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  paintGuidePhone(p, 200, visual, progress, rtl, guidePhonePalette(false, QColor::fromRgba(0xFF2251C7)));
  return image;
}

TEST(GuidePhoneHintTest, MarksScenesAndMirroring) {
  struct MarkCase {
    GuideHintVisual visual;
    bool rtl;
    bool ring;
    QPointF centre;
    double width;
  };
  const MarkCase marks[] = {
      {{GuideHint::bottomTab, 7}, false, true, {84, 173}, 14},   // clamped to tab 4
      {{GuideHint::bottomTab, -1}, false, true, {16, 173}, 14},  // clamped to tab 0
      {{GuideHint::bottomTab, 0}, true, true, {84, 173}, 14},    // tab 0 is rightmost in RTL
      {{GuideHint::addButton, 0}, true, true, {20, 150}, 16},
      {{GuideHint::topAction, 0}, false, true, {84, 20.5}, 12},
      {{GuideHint::share, 0}, true, true, {76, 144}, 20},
      {{GuideHint::sideMenu, 0}, true, false, {100 - 36, 76}, 52},
      {{GuideHint::listItem, 0}, false, false, {50, 79.5}, 78},
      {{GuideHint::saveButton, 0}, true, false, {50, 134.5}, 80},
      {{GuideHint::scanner, 0}, true, false, {50, 92}, 56},
  };
  for (const MarkCase& c : marks) {
    const GuideHintMark mark = guideHintMark(c.visual, c.rtl);
    EXPECT_EQ(mark.ring, c.ring) << int(c.visual.hint);
    EXPECT_DOUBLE_EQ(mark.rect.center().x(), c.centre.x()) << int(c.visual.hint);
    EXPECT_DOUBLE_EQ(mark.rect.center().y(), c.centre.y()) << int(c.visual.hint);
    EXPECT_DOUBLE_EQ(mark.rect.width(), c.width) << int(c.visual.hint);
  }
  EXPECT_EQ(guidePhoneScene(GuideHint::saveButton), GuidePhoneScene::form);
  EXPECT_EQ(guidePhoneScene(GuideHint::form), GuidePhoneScene::form);
  EXPECT_EQ(guidePhoneScene(GuideHint::scanner), GuidePhoneScene::scanner);
  for (const GuideHint hint : {GuideHint::addButton, GuideHint::topAction, GuideHint::listItem, GuideHint::toggle,
                               GuideHint::bottomTab, GuideHint::sideMenu, GuideHint::share})
    EXPECT_EQ(guidePhoneScene(hint), GuidePhoneScene::list) << int(hint);

  // Right to left at 2 px a unit: the add button at x 20, the drawer's panel
  // on the right (35 to 93), its scrim over the left.
  const QImage rtl = phoneImage({GuideHint::sideMenu, 0}, 0.35, true);
  EXPECT_EQ(rtl.pixelColor(QPoint(2 * 50, 2 * 150)), QColor(Qt::white));  // the panel
  EXPECT_NE(rtl.pixelColor(QPoint(2 * 20, 2 * 60)), QColor(Qt::white));   // the scrim
  const QImage ltr = phoneImage({GuideHint::listItem, 0}, 0.35, false);
  EXPECT_EQ(ltr.pixelColor(QPoint(2 * 84, 2 * 146)), QColor::fromRgba(0xFF2251C7));  // the add button
  // Nothing but the earpiece is drawn outside the screen: the share sheet
  // reaches below it, yet the body under the screen keeps the frame's colour.
  const QImage share = phoneImage({GuideHint::share, 0}, 0.0, false);
  EXPECT_EQ(share.pixelColor(QPoint(2 * 50, 2 * 185)), QColor::fromRgba(0xFF1B2A4A));
  EXPECT_EQ(share.pixelColor(QPoint(2 * 50, 2 * 175)), QColor(Qt::white));  // the sheet on the screen
}

TEST(GuidePhoneHintTest, TheScannersCodeIsTheSameInEveryFrameAndTheMarkStillsWithReducedMotion) {
  // The code's cells from y 80 on, above where the finger reaches (y 102) and
  // clear of the scan line at both ends of its sweep (y 71 and 113).
  const QRect code(2 * 38, 2 * 80, 2 * 24, 2 * 21);
  const QImage a = phoneImage({GuideHint::scanner, 0}, 0.0, false).copy(code);
  const QImage b = phoneImage({GuideHint::scanner, 0}, 1.0, true).copy(code);
  EXPECT_EQ(a, b);
  ReduceMotion::setEnabled(false);
  GuidePhoneHint hint({GuideHint::addButton, 0});
  EXPECT_EQ(hint.size(), QSize(104, 198));
  EXPECT_TRUE(hint.isPulsing());
  ReduceMotion::setEnabled(true);
  EXPECT_FALSE(hint.isPulsing());
  EXPECT_DOUBLE_EQ(hint.pulse(), 0.35);
  ReduceMotion::setEnabled(false);
  EXPECT_TRUE(hint.isPulsing());
  ReduceMotion::setEnabled(true);
}

}  // namespace
}  // namespace quorvi
