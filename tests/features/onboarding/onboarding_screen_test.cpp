/*
 * Drives OnboardingScreen as a user would, with clicks and a swipe, in a window that is laid out
 * but not put on the display. The screen reports through two callbacks, one that writes the
 * completion and one that navigates, and the fixture counts or lists their calls. Language, theme,
 * layout direction and reduced motion belong to the whole process, so a test sets them before
 * build() and TearDown() puts them back. Other tests check the static page data, the drawings and
 * the stored completion key without a screen.
 */
#include "features/onboarding/presentation/onboarding_screen.h"

#include "features/onboarding/data/onboarding_completion_store.h"
#include "core/platform/settings_store.h"
#include "core/preferences/app_preferences.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "core/widgets/motion/reduce_motion.h"
#include "features/onboarding/presentation/onboarding_art.h"
#include "logo_test_support.h"
#include "test_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSvgRenderer>
#include <QTest>

#include <gtest/gtest.h>

#include <string_view>

namespace quorvi {
namespace {

// The locale is set first because the theme is then chosen from the notifier's value. Arabic alone
// switches to right-to-left. All of it stays in force until the next call.
void useLanguage(const char* lang, bool dark = false) {
  localeNotifier().setValue(QLocale(QString::fromLatin1(lang)));
  QApplication::setLayoutDirection(QString::fromLatin1(lang) == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
  ThemeApplier::apply(*qApp, AppTheme::forLocale(localeNotifier().value(), dark));
}

// The screen in a window, with a writer and a navigator that record.
class OnboardingScreenTest : public ::testing::Test {
protected:
  void SetUp() override {
    AppFonts::registerBundledFonts();
    ReduceMotion::setEnabled(true);  // page moves take 1 ms
    useLanguage("en");
  }
  // The screen goes first, so the changes below do not restyle a live window. useLanguage("ar")
  // turns the layout right-to-left, which is why the direction is set back after it and not
  // before.
  void TearDown() override {
    screen.reset();
    ReduceMotion::setEnabled(false);
    useLanguage("ar");
    QApplication::setLayoutDirection(Qt::LeftToRight);
  }

  void build() {
    screen = std::make_unique<OnboardingScreen>(
        [this](const QString& to) { navigations << to; },
        [this]() -> std::expected<void, QString> {
          // Counted before the refusal, so a failed attempt shows in `writes` too.
          ++writes;
          if (refuseWrite) return std::unexpected(QStringLiteral("read-only"));
          return {};
        });
    screen->resize(900, 700);
    // Has to be set before show(): Qt then treats the widget as visible and lays it out, but no
    // window appears.
    screen->setAttribute(Qt::WA_DontShowOnScreen);
    screen->show();
    testing::processEvents();
  }

  // Whether a page move lands on `page` (a move takes 1 ms with reduce motion).
  [[nodiscard]] bool landsOn(int page) const {
    // Returns as soon as the page matches; the ten seconds are only the upper bound for a slow
    // machine.
    return QTest::qWaitFor([&] { return screen->currentPage() == page; }, 10000);
  }

  [[nodiscard]] QPushButton* skip() const { return screen->findChild<QPushButton*>(QStringLiteral("onboarding-skip")); }
  // One button serves all pages. On the last one it keeps this object name and only its text
  // changes.
  [[nodiscard]] QPushButton* main() const { return screen->findChild<QPushButton*>(QStringLiteral("onboarding-next")); }

  // Moves forward only and does nothing when the page is already reached, so goTo(0) after build()
  // is harmless. Each click waits for its page before the next one. A failed ASSERT leaves this
  // helper but not the calling test, so a test that depends on the page checks it again.
  void goTo(int page) {
    while (screen->currentPage() < page) {
      const int next = screen->currentPage() + 1;
      QTest::mouseClick(main(), Qt::LeftButton);
      ASSERT_TRUE(landsOn(next)) << "the button did not move to page " << next;
    }
  }

  std::unique_ptr<OnboardingScreen> screen;
  QStringList navigations;
  int writes = 0;
  bool refuseWrite = false;
};

TEST_F(OnboardingScreenTest, SkipOnTheSecondPageCompletesAndOpensLogin) {
  build();
  goTo(1);
  ASSERT_EQ(screen->currentPage(), 1);
  EXPECT_EQ(main()->text(), QStringLiteral("Next"));
  QTest::mouseClick(skip(), Qt::LeftButton);
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(navigations, QStringList{QStringLiteral("/login")});
  // After a successful write the screen stays in its completing state with both buttons disabled,
  // so a second click cannot complete again.
  EXPECT_TRUE(screen->isCompleting());
  EXPECT_FALSE(skip()->isEnabled());
  EXPECT_FALSE(main()->isEnabled());
}

TEST_F(OnboardingScreenTest, LastPageHidesSkipAndDotsAndItsButtonCompletesOnce) {
  build();
  goTo(3);
  ASSERT_TRUE(screen->isLastPage());
  EXPECT_FALSE(skip()->isEnabled());
  // Skip is made invisible by opacity and still exists as a widget, so it is the disabled state
  // that has to stop a click on it.
  auto* skipFade = qobject_cast<QGraphicsOpacityEffect*>(skip()->graphicsEffect());
  ASSERT_NE(skipFade, nullptr);
  EXPECT_EQ(skipFade->opacity(), 0.0);
  auto* dots = screen->findChild<QWidget*>(QStringLiteral("onboarding-dots"));
  EXPECT_EQ(qobject_cast<QGraphicsOpacityEffect*>(dots->graphicsEffect())->opacity(), 0.0);
  EXPECT_EQ(main()->text(), QStringLiteral("Get started"));
  EXPECT_EQ(main()->width(), 220);

  QTest::mouseClick(skip(), Qt::LeftButton);  // hidden: nothing happens
  EXPECT_EQ(writes, 0);
  QTest::mouseClick(main(), Qt::LeftButton);
  // The second click stands for an impatient double click: the write and the navigation must each
  // still happen once.
  QTest::mouseClick(main(), Qt::LeftButton);
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(navigations, QStringList{QStringLiteral("/login")});
}

TEST_F(OnboardingScreenTest, RefusedWriteKeepsThePageAndShowsTheNotice) {
  // The callback reads the flag when it is called, so the flag only has to be set before the
  // click.
  refuseWrite = true;
  build();
  goTo(2);
  QTest::mouseClick(skip(), Qt::LeftButton);
  EXPECT_EQ(writes, 1);
  EXPECT_TRUE(navigations.isEmpty());
  EXPECT_EQ(screen->currentPage(), 2);
  // After a refusal everything has to be usable again, or the user could not retry from the same
  // page.
  EXPECT_FALSE(screen->isCompleting());
  EXPECT_TRUE(skip()->isEnabled());
  EXPECT_TRUE(main()->isEnabled());
  const AppSnackBarNotice* notice = AppSnackBarHost::of(screen.get()).current();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->message(), QStringLiteral("Could not continue. Please try again."));
}

TEST_F(OnboardingScreenTest, PageMovesTakeOneMillisecondWithReduceMotion) {
  EXPECT_EQ(OnboardingScreen::pageMoveDurationMs(), 1);
  // The duration is read from the switch at each call, so the change shows without building a
  // screen. TearDown() leaves the switch off as well.
  ReduceMotion::setEnabled(false);
  EXPECT_EQ(OnboardingScreen::pageMoveDurationMs(), 420);
}

TEST_F(OnboardingScreenTest, DotTapAndSwipeMovePages) {
  build();
  auto* dots = screen->findChild<QWidget*>(QStringLiteral("onboarding-dots"));
  // Dots: 26 for the current one, 8 for each other, 8 apart, from the start side.
  QTest::mouseClick(dots, Qt::LeftButton, {}, QPoint(26 + 8 + 8 + 8 + 4, 4));
  // With the first page current, its dot covers 0 to 25, the second 34 to 41 and the third 50 to
  // 57. The click at 26 + 8 + 8 + 8 + 4 = 54 is therefore on the third, which is page 2 counted
  // from 0.
  EXPECT_TRUE(landsOn(2)) << "the third dot did not open the third page";
  EXPECT_EQ(screen->currentPage(), 2);

  // A swipe towards the start goes back one page.
  const QPoint mid(screen->width() / 2, 200);
  QTest::mousePress(screen.get(), Qt::LeftButton, {}, mid);
  // The event is built by hand to carry the left button as held while naming no button as the
  // cause, the way Qt describes a drag. The pointer goes 300 to the right, which in left-to-right
  // English turns page 2 back to page 1.
  QMouseEvent move(QEvent::MouseMove, QPointF(mid + QPoint(300, 0)), screen->mapToGlobal(QPointF(mid + QPoint(300, 0))),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(screen.get(), &move);
  QTest::mouseRelease(screen.get(), Qt::LeftButton, {}, mid + QPoint(300, 0));
  // The settle animation needs a timer tick or two, whatever its length.
  EXPECT_TRUE(landsOn(1)) << "the swipe did not go back a page";
  EXPECT_EQ(screen->currentPage(), 1);
}

TEST_F(OnboardingScreenTest, PagesInBothLanguages) {
  struct Case {
    const char* lang;
    const char* firstTitle;
    const char* lastBullet;
    const char* next;
  };
  const Case cases[] = {
      {"en", "Your whole schedule in one place", "Cloud backup", "Next"},
      {"ar", "مواعيدك كلها في مكان واحد", "نسخة احتياطية على السحابة", "التالي"},
  };
  for (const Case& c : cases) {
    useLanguage(c.lang);
    // The texts are picked for the language in force at the call, so useLanguage() has to come
    // first.
    const auto pages = OnboardingScreen::pages();
    EXPECT_EQ(pages[0].title, QString::fromUtf8(c.firstTitle));
    // value(2) gives an empty string when there are fewer than three bullets, so a short list
    // fails the comparison instead of stopping the run.
    EXPECT_EQ(pages[3].bullets.value(2), QString::fromUtf8(c.lastBullet));
    for (const auto& page : pages) EXPECT_EQ(page.bullets.size(), 3) << c.lang;
    EXPECT_EQ(pages[1].art, OnboardingArt::students);
    build();
    EXPECT_EQ(main()->text(), QString::fromUtf8(c.next));
    screen.reset();
  }
}

TEST_F(OnboardingScreenTest, TonesFollowThePagePosition) {
  const AppColorScheme& s = AppTheme::current().scheme;
  EXPECT_EQ(OnboardingScreen::toneFor(0).accent, s.primary);
  EXPECT_EQ(OnboardingScreen::toneFor(1).accent, s.secondary);
  EXPECT_EQ(OnboardingScreen::toneFor(2).accent, s.tertiary);
  // There are three accents for four pages, so the last page has the first one again.
  EXPECT_EQ(OnboardingScreen::toneFor(3).accent, s.primary);
  // The points fit half the height kept between 220 and 470: 300 gives 150 and is raised to 220,
  // 700 gives 350, and 1200 gives 600 and is cut to 470.
  EXPECT_DOUBLE_EQ(OnboardingScreen::stageHeightFor(300), 220);
  EXPECT_DOUBLE_EQ(OnboardingScreen::stageHeightFor(700), 350);
  EXPECT_DOUBLE_EQ(OnboardingScreen::stageHeightFor(1200), 470);
}

TEST(OnboardingArtTest, EveryArtIsValidSvgAndResolvedOncePerBrightness) {
  for (int i = 0; i < kOnboardingArtCount; ++i) {
    for (bool dark : {false, true}) {
      const QString& doc = resolvedOnboardingArt(OnboardingArt(i), dark);
      // Braces left in the text would mean a colour token that was not replaced.
      EXPECT_FALSE(doc.contains(QStringLiteral("{{"))) << i;
      EXPECT_FALSE(doc.contains(QStringLiteral("#FF00FF"))) << "unknown token in art " << i;
      QSvgRenderer renderer(doc.toUtf8());
      EXPECT_TRUE(renderer.isValid()) << i;
    }
  }
  // By now the loop has resolved each drawing for both brightnesses. Asking again must return the
  // same object, compared by address, and must not raise the count.
  const int resolved = resolvedOnboardingArtCount();
  const QString* first = &resolvedOnboardingArt(OnboardingArt::finance, true);
  EXPECT_EQ(&resolvedOnboardingArt(OnboardingArt::finance, true), first);
  EXPECT_EQ(resolvedOnboardingArtCount(), resolved);
}

TEST(WriteOnboardingCompletedTest, WritesOnlyTheCompletionKey) {
  testing::TempDir dir;
  // setPath() affects only QSettings objects created afterwards, so it has to come before the
  // store is first opened.
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
  QSettings& store = settingsStore();
  // Starts from no keys, so that allKeys() afterwards lists just what the call wrote.
  store.clear();
  ASSERT_TRUE(writeOnboardingCompleted().has_value());
  store.sync();
  EXPECT_EQ(store.allKeys(), QStringList{QStringLiteral("hasCompletedOnboarding")});
  EXPECT_TRUE(store.value(QStringLiteral("hasCompletedOnboarding")).toBool());
  // The store is only borrowed by reference here, so the key is taken out again before the test
  // ends.
  store.clear();
  store.sync();
}

// What a user sees of the styled texts, against the current theme.
void expectStyledAsTheTheme(OnboardingScreen& screen, const char* when) {
  // Read anew at each call, so after a switch the labels are compared with the new theme and not
  // with the one they were built under.
  const AppTheme& theme = AppTheme::current();
  const AppColorScheme& s = theme.scheme;
  auto* brand = screen.findChild<QLabel*>(QStringLiteral("onboarding-brand"));
  ASSERT_NE(brand, nullptr);
  // The brand word follows the theme only in the dark; in the light it has a fixed ink of its own.
  EXPECT_EQ(brand->palette().color(QPalette::WindowText), s.isDark() ? s.onSurface : QColor(0x041C40)) << when;
  EXPECT_EQ(brand->font().pixelSize(), 22) << when;
  const QFont title = theme.textTheme.headlineSmall.withWeight(800).font();
  for (QLabel* label : screen.findChildren<QLabel*>(QStringLiteral("onboarding-title"))) {
    EXPECT_EQ(label->font().pixelSize(), title.pixelSize()) << when;
    EXPECT_EQ(label->font().weight(), title.weight()) << when;
    EXPECT_EQ(label->font().families(), title.families()) << when;
    EXPECT_EQ(label->palette().color(QPalette::WindowText), s.onSurface) << when;
  }
  const QList<QLabel*> positions = screen.findChildren<QLabel*>(QStringLiteral("onboarding-position"));
  // Has to hold before the list is indexed below. As an ASSERT it leaves this helper only.
  ASSERT_EQ(positions.size(), OnboardingScreen::kPageCount);
  // The first two pages have different accents, so one colour spread over all position labels
  // would fail here.
  EXPECT_EQ(positions[0]->palette().color(QPalette::WindowText), OnboardingScreen::toneFor(0).accent) << when;
  EXPECT_EQ(positions[1]->palette().color(QPalette::WindowText), OnboardingScreen::toneFor(1).accent) << when;
}

// Switching the theme (and the language) while the screen shows keeps the
// page's own styling: applying the style sheet again does not reset it.
TEST_F(OnboardingScreenTest, ItsStylesSurviveThemeSwitchesWhileItShows) {
  useLanguage("ar");
  build();
  expectStyledAsTheTheme(*screen, "built in Arabic, light");
  useLanguage("ar", true);
  // Lets the events posted by the switch reach the labels before their fonts and colours are read.
  testing::processEvents();
  expectStyledAsTheTheme(*screen, "switched to dark");
  useLanguage("en", true);
  testing::processEvents();
  expectStyledAsTheTheme(*screen, "switched to English");
  useLanguage("en", false);
  testing::processEvents();
  expectStyledAsTheTheme(*screen, "back to light");
}

// The runner's default window: every page fits without scrolling.
TEST_F(OnboardingScreenTest, EveryPageFitsAt1280x720WithoutScrolling) {
  for (const char* lang : {"ar", "en"}) {
    useLanguage(lang);
    build();
    screen->resize(1280, 720);
    testing::processEvents();
    for (int page = 0; page < OnboardingScreen::kPageCount; ++page) {
      goTo(page);
      int checked = 0;
      for (QScrollArea* area : screen->findChildren<QScrollArea*>()) {
        // The pages lie side by side in the screen, and the one in view is the one whose parent
        // stands at x = 0.
        if (!area->isVisibleTo(screen.get()) || area->parentWidget()->x() != 0) continue;
        // Forces a pending layout now; otherwise the scroll range could still belong to the
        // earlier size.
        area->widget()->layout()->activate();
        ++checked;
        EXPECT_EQ(area->verticalScrollBar()->maximum(), 0) << lang << " page " << page + 1;
      }
      // Makes sure the filter above matched exactly one page. With no match the scroll check would
      // pass without having looked at anything.
      EXPECT_EQ(checked, 1) << lang << " page " << page + 1;
    }
    screen.reset();
  }
}

// At the window's least size a page's texts scroll, and only as far as
// their last point and the margin under it: no gap follows the last point.
TEST_F(OnboardingScreenTest, ThePageTextsScrollNoFurtherThanTheirLastPoint) {
  for (const char* lang : {"ar", "en"}) {
    useLanguage(lang);
    build();
    screen->resize(1024, 640);
    testing::processEvents();
    // Pages that fit are skipped, so this count proves that at least one page per language really
    // scrolled and was measured.
    int scrolled = 0;
    for (int page = 0; page < OnboardingScreen::kPageCount; ++page) {
      goTo(page);
      for (QScrollArea* area : screen->findChildren<QScrollArea*>()) {
        if (!area->isVisibleTo(screen.get()) || area->parentWidget()->x() != 0) continue;
        QWidget* content = area->widget();
        content->layout()->activate();
        if (area->verticalScrollBar()->maximum() == 0) continue;
        ++scrolled;
        // Ends as the lower edge of the lowest point. QRect::bottom() is the last row inside, so a
        // label at 100 with a height of 20 gives 119, and the added 1 makes it 120.
        int lastPoint = 0;
        for (QLabel* point : content->findChildren<QLabel*>(QStringLiteral("onboarding-point")))
          lastPoint = std::max(lastPoint, point->geometry().bottom() + 1);
        ASSERT_GT(lastPoint, 0);
        // The margin of 8 under the texts, and up to 2 the layout leaves to
        // its closing stretch; a gap of 8 after the last point is more.
        EXPECT_LE(content->height() - lastPoint, 10) << lang << " page " << page + 1 << ": " << content->height()
                                                      << " for a last point ending at " << lastPoint;
      }
    }
    EXPECT_GT(scrolled, 0) << lang;
    screen.reset();
  }
}

// Pixels inside `box` that differ between `a` and `b` by more than 48 in a channel.
int onboardingChangedPixels(const QImage& a, const QImage& b, const QRect& box) {
  // A pixel counts once however many channels differ, and a difference of exactly 48 does not
  // count.
  int n = 0;
  for (int y = box.top(); y <= box.bottom(); ++y) {
    for (int x = box.left(); x <= box.right(); ++x) {
      const QColor p = a.pixelColor(x, y);
      const QColor q = b.pixelColor(x, y);
      n += std::abs(p.red() - q.red()) > 48 || std::abs(p.green() - q.green()) > 48 || std::abs(p.blue() - q.blue()) > 48;
    }
  }
  return n;
}

// The top bar's logo: 32 high in the theme's ink before the brand word, on
// the start side in both languages; without its file only the word shows.
TEST_F(OnboardingScreenTest, TheTopBarShowsTheLogo32HighOrOnlyTheWord) {
  for (const char* lang : {"ar", "en"}) {
    for (const bool dark : {false, true}) {
      SCOPED_TRACE(std::string(lang) + (dark ? ", dark" : ", light"));
      useLanguage(lang, dark);
      const QColor ink = dark ? QColor(0xE8EEFF) : QColor(0x2251C7);
      // Builds a fresh screen, gives both boxes in the screen's coordinates and returns the
      // picture. A hidden logo gives an empty box. The image does not depend on the screen, which
      // is destroyed before the return.
      const auto shoot = [this](QRect* logoBox, QRect* wordBox) {
        build();
        auto* logo = screen->findChild<QLabel*>(QStringLiteral("onboarding-logo"));
        auto* word = screen->findChild<QLabel*>(QStringLiteral("onboarding-brand"));
        *logoBox = logo->isVisible() ? QRect(logo->mapTo(screen.get(), QPoint()), logo->size()) : QRect();
        *wordBox = QRect(word->mapTo(screen.get(), QPoint()), word->size());
        QImage image = screen->grab().toImage();
        screen.reset();
        return image;
      };
      QRect box;
      QRect word;
      const QImage with = shoot(&box, &word);
      ASSERT_FALSE(box.isEmpty()) << "the logo is shown";
      EXPECT_EQ(box.height(), 32);
      EXPECT_EQ(box.width(), 32) << "the square mark keeps its shape";
      EXPECT_LT(box.bottom(), OnboardingScreen::kTopBarHeight);
      EXPECT_EQ(box.center().y(), word.center().y());
      if (std::string_view(lang) == "ar") {
        EXPECT_GT(box.left(), word.right()) << "at the start, the right in Arabic";
      } else {
        EXPECT_LT(box.right(), word.left());
      }
      // At least an eighth of the box, more than 128 of its 1024 pixels, must have the ink; this
      // leaves room for the empty parts of the mark and its soft edges.
      EXPECT_GT(testing::inkPixels(with, box, ink), 32 * 32 / 8) << "the mark in the theme's ink";

      // Works for as long as it is in scope. It has to come after the first picture and before the
      // second, and it ends with the loop body, so the next round finds the logo again.
      testing::WithoutAssetBundle missing;
      QRect none;
      QRect wordAlone;
      const QImage without = shoot(&none, &wordAlone);
      EXPECT_TRUE(none.isEmpty()) << "nothing is shown without the image";
      EXPECT_NE(wordAlone, word) << "the word takes the logo's place";
      // Compares the area where the logo stood, so `box` comes from the first picture and is used
      // on both.
      EXPECT_GT(onboardingChangedPixels(with, without, box), 32 * 32 / 8) << "the logo's place looks different";
    }
  }
}

// A damaged settings file is set aside when the store opens, and finishing
// onboarding then writes a fresh one.
TEST(WriteOnboardingCompletedTest, SucceedsOverADamagedSettingsFile) {
  testing::TempDir dir;
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
  // QFile creates a file but not its folder, so the folder must be there first.
  ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("Quorvi"))));
  {
    QFile damaged(dir.filePath(QStringLiteral("Quorvi/Quorvi.ini")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The section header has no closing bracket, which is the damage. The inner block ends the
    // file object, and so closes the file, before the store opens it.
    damaged.write("[General\nthemeMode=dark\n");
  }
  ASSERT_TRUE(writeOnboardingCompleted().has_value());
  // The first call has to leave a store that can still be written, not just get through once.
  ASSERT_TRUE(writeOnboardingCompleted().has_value()) << "a second Skip as well";
  QSettings reread(dir.filePath(QStringLiteral("Quorvi/Quorvi.ini")), QSettings::IniFormat);
  EXPECT_TRUE(reread.value(QStringLiteral("hasCompletedOnboarding")).toBool());
}

// The four pages in both languages, to look at.
TEST_F(OnboardingScreenTest, RendersTheFourPages) {
  for (const char* lang : {"ar", "en"}) {
    useLanguage(lang);
    build();
    for (int page = 0; page < OnboardingScreen::kPageCount; ++page) {
      goTo(page);
      // The names count pages from 1 while the loop counts from 0, so the first Arabic picture is
      // onboarding_ar_page1.png.
      ASSERT_TRUE(testing::renderToPng(
          *screen, testing::screenshotPath(QStringLiteral("onboarding_%1_page%2.png").arg(lang).arg(page + 1)),
          QSize(1280, 720)));
    }
    screen.reset();
  }
  // The first page in both themes at the runner's window and a small one.
  for (const char* lang : {"ar", "en"}) {
    for (const bool dark : {false, true}) {
      for (const QSize size : {QSize(1280, 720), QSize(800, 600)}) {
        useLanguage(lang, dark);
        build();
        // Each arg() fills the lowest marker left, so the order of the calls matters: Arabic,
        // dark, 800 by 600 gives onboarding_ar_dark_800x600_page1.png.
        ASSERT_TRUE(testing::renderToPng(*screen,
                                         testing::screenshotPath(QStringLiteral("onboarding_%1_%2_%3x%4_page1.png")
                                                                     .arg(lang)
                                                                     .arg(dark ? "dark" : "light")
                                                                     .arg(size.width())
                                                                     .arg(size.height())),
                                         size));
        screen.reset();
      }
    }
  }
}

}  // namespace
}  // namespace quorvi
