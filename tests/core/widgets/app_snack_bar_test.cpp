/*
 * Shows notices on a page that is never put on screen and checks which one is left, what it says
 * and when it goes. Calls to AppSnackBar create AppSnackBarNotice widgets under the page, and the
 * page's AppSnackBarHost tracks the current one and its display time. Since notices fade in and
 * out, the tests wait through waitUntil and settled before they look, with fixed waits only where
 * nothing may happen. The language is shared state in localeNotifier, so the fixture sets it back
 * after each test.
 */
#include "core/widgets/app_snack_bar.h"

#include "core/preferences/locale_notifier.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "l10n/display_language.h"
#include "motion/ui_kit_test_support.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

// Runs events (deferred deletes too) until `done` holds; each look follows
// a round of events and what that round posted.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
  // A condition that already holds returns without running any event, so deletes still pending at
  // that moment stay pending.
  if (done()) return true;
  return QTest::qWaitFor(
      [&] {
        testing::processEvents(1);
        return done();
      },
      timeoutMs);
}

// Notices that are hidden but not yet deleted are left out, so an empty result doesn't mean that
// the page has no notice children.
QList<AppSnackBarNotice*> visibleNotices(const QWidget& window) {
  QList<AppSnackBarNotice*> out;
  for (auto* n : window.findChildren<AppSnackBarNotice*>()) {
    if (n->isVisible()) out.append(n);
  }
  return out;
}

// Waits for the notices to settle: the leaving ones gone, the current one
// faded in.
bool settled(const QWidget& window) {
  return waitUntil([&window] {
    const auto shown = visibleNotices(window);
    // An effect still attached means that the fade is running. No notice at all also counts as
    // settled, so callers have to check for that themselves.
    return shown.size() <= 1 && (shown.isEmpty() || shown.first()->graphicsEffect() == nullptr);
  });
}

// Finds a part by its object name and reads its accessible name, which the part must keep in step
// with its text. A missing part gives an empty string, so a comparison with the expected text
// fails instead of crashing.
QString textOf(const AppSnackBarNotice& notice, const char* part) {
  const auto* w = notice.findChild<QWidget*>(QString::fromLatin1(part));
  return w == nullptr ? QString() : w->accessibleName();
}

class AppSnackBarTest : public ::testing::Test {
protected:
  void SetUp() override {
    followDisplayLanguage();
    page.resize(520, 320);
    // isVisible on the notices needs a shown page; this attribute lets show() run without a window
    // appearing on the screen.
    page.setAttribute(Qt::WA_DontShowOnScreen);
    page.show();
    testing::processEvents();
  }
  void TearDown() override {
    // Tests that set no language expect Arabic texts, so a test that switched to English must not
    // leave that behind for the next one.
    localeNotifier().setValue(QLocale(QLocale::Arabic));
    testing::processEvents();
  }

  void setLanguage(QLocale::Language language) {
    localeNotifier().setValue(QLocale(language));
    testing::processEvents();
  }

  // Returns null when there is no notice, or when more than one is still visible after the
  // timeout. The EXPECT inside doesn't stop the calling test, so callers assert on the pointer
  // before using it.
  AppSnackBarNotice* shownNotice() {
    EXPECT_TRUE(settled(page));
    const auto shown = visibleNotices(page);
    return shown.size() == 1 ? shown.first() : nullptr;
  }

  QWidget page;
};

TEST_F(AppSnackBarTest, ANewNoticeReplacesTheOneShowing) {
  // The second call comes while the first notice is still fading in.
  AppSnackBar::showSuccess(&page, u"تم حفظ الطالب"_s);
  testing::processEvents();
  AppSnackBar::showInfo(&page, u"الثاني"_s);
  auto* notice = shownNotice();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->type(), SnackBarType::info);
  EXPECT_EQ(notice->title(), u"معلومة"_s);
  EXPECT_EQ(notice->message(), u"الثاني"_s);

  // Calls faster than the exit animation: the newest one wins.
  AppSnackBar::showWarning(&page, u"a"_s);
  // No events run between these three calls, so the second and third arrive before the exit of the
  // notice before them can have finished.
  AppSnackBar::showError(&page, u"b"_s);
  AppSnackBar::showSuccess(&page, u"c"_s);
  notice = shownNotice();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->message(), u"c"_s);
  EXPECT_EQ(notice, AppSnackBarHost::of(&page).current());
  // Counts the hidden notices as well: the replaced ones must be deleted, not merely hidden, or
  // they would pile up under the page.
  EXPECT_TRUE(waitUntil([this] { return page.findChildren<AppSnackBarNotice*>().size() == 1; }));
}

TEST_F(AppSnackBarTest, FadesThatEndAfterTheirHostIsGoneChangeNothing) {
  // Fading in and fading out, each outliving the host that started it.
  for (const bool leaving : {false, true}) {
    AppSnackBar::showInfo(&page, u"x"_s);
    // Lets the fade-in start, so that the host is deleted in the middle of an animation.
    testing::processEvents();
    AppSnackBarHost* host = &AppSnackBarHost::of(&page);
    if (leaving) host->hideCurrent();
    // The notices belong to the page's widget tree and outlive the host, so whatever ends their
    // fade must not reach back into the deleted host.
    delete host;
    // A fade-in ends by dropping its effect; a fade-out by deleting the notice.
    EXPECT_TRUE(waitUntil([&] {
      const auto notices = page.findChildren<AppSnackBarNotice*>();
      return leaving ? notices.isEmpty()
                     : std::ranges::all_of(notices, [](const auto* n) { return n->graphicsEffect() == nullptr; });
    })) << (leaving ? "the fade-out never ended" : "the fade-in never ended");
    // After the fade-in round a notice stays with no host to take it away. Removing it here gives
    // the second round an empty page, where showInfo has to work with a new host.
    for (auto* n : page.findChildren<AppSnackBarNotice*>()) delete n;
  }
  // The end of a fade must not bring a host back by asking for the page's host again.
  EXPECT_TRUE(page.findChildren<AppSnackBarHost*>().isEmpty());
}

TEST_F(AppSnackBarTest, FixedTitlesFollowTheLanguage) {
  setLanguage(QLocale::English);
  struct Case {
    // One pointer type covers the four functions, so they must keep exactly this signature; an
    // extra parameter, even with a default, would break the table.
    void (*show)(QWidget*, const QString&);
    SnackBarType type;
    QString title;
  };
  const Case cases[] = {{&AppSnackBar::showSuccess, SnackBarType::success, u"Success"_s},
                        {&AppSnackBar::showInfo, SnackBarType::info, u"Info"_s},
                        {&AppSnackBar::showWarning, SnackBarType::warning, u"Warning"_s},
                        {&AppSnackBar::showError, SnackBarType::error, u"Error"_s}};
  for (const Case& c : cases) {
    c.show(&page, u"Student saved."_s);
    auto* notice = shownNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->type(), c.type);
    EXPECT_EQ(notice->title(), c.title);
    // title() is what the notice holds, while textOf reads the child widget, so the two checks
    // together show that the text reached the widget.
    EXPECT_EQ(textOf(*notice, "title"), c.title);
    EXPECT_EQ(textOf(*notice, "message"), u"Student saved."_s);
  }
}

TEST_F(AppSnackBarTest, ShowErrorShowsAUserTextUnchanged) {
  // The page is in Arabic here: the title comes out translated, while the English message passes
  // through as it is because it isn't taken for a technical text.
  AppSnackBar::showError(&page, u"Amount must be positive."_s);
  auto* notice = shownNotice();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->type(), SnackBarType::error);
  EXPECT_EQ(notice->title(), u"خطأ"_s);
  EXPECT_EQ(notice->message(), u"Amount must be positive."_s);
}

// A Qt message handler is a plain function and can't capture a local, so the list is reached
// through this pointer. It is set only while the list it points to is alive.
QStringList* capturedLog = nullptr;
void captureLog(QtMsgType, const QMessageLogContext&, const QString& text) {
  if (capturedLog != nullptr) capturedLog->append(text);
}

TEST_F(AppSnackBarTest, ShowErrorReplacesATechnicalTextByItsKindsCopy) {
  const QString raw = u"SqliteException(5): database is locked"_s;
  struct Case {
    QLocale::Language language;
    QString title;
    QString message;
  };
  const Case cases[] = {
      {QLocale::Arabic, u"التطبيق مشغول ثواني"_s,
       u"في بيانات بتتحفظ أو بتتزامن في الخلفية دلوقتي، ومحتاجين ثواني لحد ما تخلص."_s},
      {QLocale::English, u"The app is busy for a moment"_s,
       u"Data is being saved or synced in the background and needs a few seconds to finish."_s}};
  for (const Case& c : cases) {
    setLanguage(c.language);
    QStringList log;
    capturedLog = &log;
    const QtMessageHandler previous = qInstallMessageHandler(captureLog);
    AppSnackBar::showError(&page, raw);
    // The handler is put back before any waiting starts, so the log holds only what showError
    // wrote during the call itself. The warning must therefore be logged synchronously, not from a
    // later event.
    qInstallMessageHandler(previous);
    capturedLog = nullptr;

    auto* notice = shownNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->title(), c.title);
    EXPECT_EQ(notice->message(), c.message);
    EXPECT_EQ(textOf(*notice, "message"), c.message);
    // The user sees the friendly copy only, so the raw text has to survive in the log, for example
    // "[AppSnackBar] technical error: SqliteException(5): database is locked".
    EXPECT_TRUE(log.contains(u"[AppSnackBar] technical error: "_s + raw)) << log.join('\n').toStdString();
  }
}

TEST_F(AppSnackBarTest, AnErrorCopyFollowsALanguageChange) {
  AppSnackBar::showError(&page, u"Failed host lookup: 'example.org'"_s);
  auto* notice = shownNotice();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->title(), u"مفيش اتصال بالإنترنت"_s);
  // Nothing is shown again after the switch: the same notice must look its copy up anew from the
  // kind of error, not keep the string it was created with.
  setLanguage(QLocale::English);
  EXPECT_EQ(notice->title(), u"No internet connection"_s);
  EXPECT_EQ(textOf(*notice, "title"), u"No internet connection"_s);
}

TEST_F(AppSnackBarTest, UndoStaysUntilPressedAndRunsOnce) {
  auto& host = AppSnackBarHost::of(&page);
  // Set before the first notice is shown, so that its timer already uses the short time.
  host.setDisplayDurationMs(100);

  AppSnackBar::showSuccess(&page, u"تم الحفظ"_s);
  ASSERT_NE(shownNotice(), nullptr);
  EXPECT_TRUE(waitUntil([this] { return visibleNotices(page).isEmpty(); }))
      << "a notice without an action hides itself";

  int undone = 0;
  AppSnackBar::showSuccessWithUndo(&page, u"تم حذف الدفعة"_s, [&undone] { ++undone; }, u"تراجع"_s);
  auto* notice = shownNotice();
  ASSERT_NE(notice, nullptr);
  // Nothing to wait for: the display time passes and the notice must stay.
  QTest::qWait(2 * host.displayDurationMs());
  ASSERT_EQ(visibleNotices(page).size(), 1) << "the undo notice waits for the user";
  // A notice that is fading out still counts as visible, so the check above would miss one that
  // has just begun to leave; the host's current notice shows it.
  EXPECT_EQ(host.current(), notice) << "the undo notice began to leave by itself";

  auto* action = notice->findChild<QPushButton*>(u"action"_s);
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->text(), u"تراجع"_s);
  action->click();
  // The second click lands while the notice is already leaving. It must not run the undo again,
  // and the count is checked once more after the notice is gone, in case a late call comes with
  // the removal.
  action->click();
  EXPECT_EQ(undone, 1);
  EXPECT_TRUE(waitUntil([this] { return visibleNotices(page).isEmpty(); }));
  EXPECT_EQ(undone, 1);
}

TEST_F(AppSnackBarTest, TheUntitledNoticeShowsOnlyItsMessageAndStaysWithAnAction) {
  auto& host = AppSnackBarHost::of(&page);
  host.setDisplayDurationMs(100);

  AppSnackBar::showMessage(&page, u"تم حفظ السبب"_s);
  auto* plain = shownNotice();
  ASSERT_NE(plain, nullptr);
  EXPECT_TRUE(plain->isPlain());
  EXPECT_EQ(plain->title(), QString());
  // The badge and title widgets exist in an untitled notice too and are only hidden, so they can
  // be looked up without a null check.
  EXPECT_FALSE(plain->findChild<QWidget*>(u"badge"_s)->isVisible());
  EXPECT_FALSE(plain->findChild<QWidget*>(u"title"_s)->isVisible());
  EXPECT_EQ(textOf(*plain, "message"), u"تم حفظ السبب"_s);
  EXPECT_TRUE(waitUntil([this] { return visibleNotices(page).isEmpty(); })) << "without an action it hides itself";

  int opened = 0;
  AppSnackBar::showMessage(&page, u"تم حفظ الملف"_s, u"فتح الملف"_s, [&opened] { ++opened; });
  auto* notice = shownNotice();
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->isPlain());
  // Nothing to wait for: the display time passes and the notice must stay.
  QTest::qWait(2 * host.displayDurationMs());
  ASSERT_EQ(visibleNotices(page).size(), 1) << "with an action it waits for the user";
  EXPECT_EQ(host.current(), notice) << "the notice with an action began to leave by itself";
  notice->findChild<QPushButton*>(u"action"_s)->click();
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(waitUntil([this] { return visibleNotices(page).isEmpty(); }));
}

TEST_F(AppSnackBarTest, DraggingANoticeDownDismissesIt) {
  AppSnackBar::showSuccessWithUndo(&page, u"تم حذف المصروف"_s, [] {}, u"تراجع"_s);
  auto* notice = shownNotice();
  ASSERT_NE(notice, nullptr);
  const QPointF from(notice->width() / 2.0, 20);
  // The pointer goes from 20 to 60 below the notice's top edge. No release follows, so the move of
  // 40 by itself must dismiss the notice, although its action would otherwise keep it.
  const QPointF to = from + QPointF(0, 40);
  QMouseEvent press(QEvent::MouseButtonPress, from, notice->mapToGlobal(from), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QMouseEvent move(QEvent::MouseMove, to, notice->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(notice, &press);
  QApplication::sendEvent(notice, &move);
  EXPECT_TRUE(waitUntil([this] { return visibleNotices(page).isEmpty(); }));
}

// Takes the page and helpers from the fixture above and runs each TEST_P once per language.
class AppSnackBarLookTest : public AppSnackBarTest,
                            public ::testing::WithParamInterface<QLocale::Language> {};

TEST_P(AppSnackBarLookTest, ReadsInTheDirectionOfTheLanguage) {
  const bool arabic = GetParam() == QLocale::Arabic;
  setLanguage(GetParam());
  // Without this the page wouldn't paint its Window colour, and the pictures would lack the light
  // and dark grounds set through the palette.
  page.setAutoFillBackground(true);
  QPalette pal = page.palette();
  pal.setColor(QPalette::Window, QColor(0xF1, 0xF4, 0xF8));
  page.setPalette(pal);

  const QString message =
      arabic ? u"تم حذف دفعة الطالب أحمد محمود عن شهر مارس. يمكنك التراجع عن الحذف الآن، وبعد اختفاء "
               u"هذا التنبيه لن يمكن استرجاع الدفعة إلا بإضافتها من جديد من صفحة المدفوعات الخاصة بالطالب، "
               u"ولن يظهر هذا الجزء من الرسالة لأنه بعد السطر الثالث."_s
             : u"The payment of Ahmed Mahmoud for March was deleted. You can undo it now; once this notice "
               u"is gone, the payment can only be added again from the student's payments page. This last "
               u"sentence lies past the third line and is cut."_s;
  AppSnackBar::showSuccessWithUndo(&page, message, [] {}, arabic ? u"تراجع"_s : u"Undo"_s);
  auto* notice = shownNotice();
  ASSERT_NE(notice, nullptr);

  EXPECT_EQ(notice->layoutDirection(), arabic ? Qt::RightToLeft : Qt::LeftToRight);
  const auto* badge = notice->findChild<QWidget*>(u"badge"_s);
  const auto* title = notice->findChild<QWidget*>(u"title"_s);
  const auto* action = notice->findChild<QWidget*>(u"action"_s);
  ASSERT_TRUE(badge && title && action);
  // Reading order badge, texts, action: from the right in Arabic.
  if (arabic) {
    EXPECT_GT(badge->x(), title->x());
    EXPECT_LT(action->x(), title->x());
  } else {
    EXPECT_LT(badge->x(), title->x());
    EXPECT_GT(action->x(), title->x());
  }
  // The card floats 16 from the bottom and both sides of the page.
  const QRect card = notice->geometry().adjusted(
      AppSnackBarNotice::kShadowPadding, AppSnackBarNotice::kShadowPadding,
      -AppSnackBarNotice::kShadowPadding, -AppSnackBarNotice::kShadowPadding);
  // QRect::right() is the last pixel inside the rectangle, hence the "- 1" in the next checks: on
  // the 520 wide page the card ends at pixel 503, and 519 - 503 = 16.
  EXPECT_EQ(card.left(), 16);
  EXPECT_EQ(page.width() - 1 - card.right(), 16);
  EXPECT_EQ(page.height() - 1 - card.bottom(), 16);

  const QString lang = arabic ? u"ar"_s : u"en"_s;
  EXPECT_TRUE(testing::renderToPng(page, testing::screenshotPath(u"app_snack_bar_%1.png"_s.arg(lang))));

  // The error copy on a dark page.
  pal.setColor(QPalette::Window, QColor(0x12, 0x12, 0x12));
  page.setPalette(pal);
  // The undo notice is still waiting at this point, so this also shows that an error replaces a
  // notice that would not have left by itself.
  AppSnackBar::showError(&page, u"SQLITE_BUSY: database is locked"_s);
  notice = shownNotice();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->title(), arabic ? u"التطبيق مشغول ثواني"_s : u"The app is busy for a moment"_s);
  EXPECT_TRUE(testing::renderToPng(page, testing::screenshotPath(u"app_snack_bar_error_dark_%1.png"_s.arg(lang))));
}

INSTANTIATE_TEST_SUITE_P(AppSnackBarTest, AppSnackBarLookTest,
                         ::testing::Values(QLocale::Arabic, QLocale::English),
                         [](const auto& info) {
                           // The returned string becomes part of the test's name, where GoogleTest
                           // accepts only letters, digits and underscores, and it must differ for
                           // each value.
                           return info.param == QLocale::Arabic ? std::string("Arabic")
                                                                : std::string("English");
                         });

// The texts' fonts, set by hand, take the family of the theme a language
// switch applies, and an error kind's copy follows the language, while the
// notice shows.
TEST_F(AppSnackBarTest, TextsFollowALanguageAndThemeSwitchWhileShown) {
  AppSnackBar::showError(&page, u"Failed host lookup: 'example.org'"_s);
  auto* notice = shownNotice();
  ASSERT_NE(notice, nullptr);
  uikit::acrossLanguageAndThemeSwitches(page, u"app_snack_bar_notice_switch"_s, [&](const char* when) {
    // Read inside the callback because the language differs from one call to the next. The notice
    // pointer, in contrast, stays the same throughout, so a switch must update the widgets in
    // place.
    const bool english = localeNotifier().value().language() == QLocale::English;
    EXPECT_EQ(textOf(*notice, "title"), english ? u"No internet connection"_s : u"مفيش اتصال بالإنترنت"_s) << when;
    for (const char* part : {"title", "message"}) {
      const auto* text = notice->findChild<QWidget*>(QString::fromLatin1(part));
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->font().families(), AppTheme::current().font().families()) << when << " " << part;
    }
    // Only the family may change with the theme; the size set by hand has to survive the font
    // being replaced.
    EXPECT_EQ(notice->findChild<QWidget*>(u"title"_s)->font().pixelSize(), 14) << when;
  });
}

}  // namespace
}  // namespace quorvi
