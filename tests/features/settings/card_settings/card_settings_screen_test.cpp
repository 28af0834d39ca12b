/*
 * Drives the card settings screen over a test database and a settings store in a temporary folder,
 * with delays moved by hand, a scripted image picker and recorded close and leave callbacks. An
 * edit marks the page dirty, typed text only after 220 ms; saving writes through
 * CardSettingsService and closes with true, while going back asks first if the page is dirty. The
 * fixture prepares the look, the empty store and the registered database before openScreen builds
 * a page. Tests that need the page's own dialog, a failing load or a router build their
 * dependencies themselves. Locale, theme, reduced motion and the store are shared by the whole
 * process, so tests set or restore them.
 */
#include "features/settings/presentation/card_settings/card_settings_screen.h"

#include "core/database/app_database.h"
#include "core/database/daos/teacher_dao.h"
#include "core/database/database_connection.h"
#include "core/database/sql_value.h"
#include "core/di/service_locator.h"
#include "core/platform/settings_store.h"
#include "core/preferences/locale_notifier.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "core/widgets/motion/reduce_motion.h"
#include "core/widgets/navigation/quorvi_segmented_tab_bar.h"
#include "features/student_id_card/data/card_settings_service.h"
#include "features/student_id_card/data/student_card_context_loader_impl.h"
#include "features/settings/presentation/card_settings/card_settings_kit.h"
#include "features/settings/presentation/card_settings/card_settings_tabs.h"
#include "features/settings/presentation/settings_route_pages.h"
#include "core/router/app_router.h"
#include "core/router/route_navigation.h"
#include "core/widgets/motion/circular_spinner.h"
#include "features/student_id_card/engine/card_scene_view.h"

#include "future_test_support.h"
#include "router_test_env.h"
#include "manual_delays.h"
#include "schema_fixture.h"
#include "test_support.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPromise>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTest>

#include <QScrollBar>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

// Reduced motion is switched on so that animated values reach their end at once and can be checked
// straight after a change. The locale is set before the theme because the theme is built from the
// locale's current value.
void useCardSettingsLook(bool english, bool dark) {
  AppFonts::registerBundledFonts();
  ReduceMotion::setEnabled(true);
  localeNotifier().setValue(QLocale(english ? QLocale::English : QLocale::Arabic));
  QApplication::setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
  ThemeApplier::apply(*qApp, AppTheme::forLocale(localeNotifier().value(), dark));
  testing::processEvents();
}

// Returns the application's own settings store, redirected to a temporary folder and emptied. The
// folder and the flag are statics: the redirection happens once, and the folder outlives the tests
// that write to it.
QSettings& cardSettingsTestStore() {
  static testing::TempDir folder;
  static const bool pointed = [] {
    // A new path only reaches QSettings objects created afterwards, so it is set before this
    // function calls settingsStore().
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    return true;
  }();
  (void)pointed;
  QSettings& store = settingsStore();
  // The store is the same object for the whole run, so keys written by an earlier test would
  // otherwise show up as saved settings in this one.
  store.clear();
  store.sync();
  return store;
}

// Each look follows the events queued so far and those they queued in turn.
bool waitForCard(const std::function<bool()>& done, int ms = 8000) {
  // A condition that already holds returns at once without handling any event. Otherwise the
  // result is false when ms runs out, and the caller has to check it.
  if (done()) return true;
  return QTest::qWaitFor(
      [&] {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
      },
      ms);
}

// Stands in for the system's picker: it returns answer at once, where an empty answer means the
// user cancelled, and keeps the quality and width it was asked for.
class ScriptedPicker final : public ImagePicker {
public:
  std::optional<QString> answer;
  int quality = 0;
  int maxWidth = 0;
  std::optional<QString> pickImage(QWidget*, int q, int w) override {
    quality = q;
    maxWidth = w;
    return answer;
  }
};

// Owns the database, the screen and the callbacks' records. Fields such as saveFails and
// picker->answer are the script a test writes; closes, closedWith and questions are what the page
// did with it.
class CardSettingsScreenTest : public testing::SchemaFixture {
protected:
  void SetUp() override {
    SchemaFixture::SetUp();
    useCardSettingsLook(true, false);
    cardSettingsTestStore();
    // The pointer is released into a shared one because the service locator and the DAO
    // registration below hold the database too.
    db = std::shared_ptr<AppDatabase>(open().release());
    // The registrations go into a scope of their own, so that popping it in TearDown removes them
    // without touching others.
    sl().pushNewScope(QStringLiteral("card-settings-test"));
    sl().registerSingleton<AppDatabase>(db);
    // The DAO is a part of the database, not an object of its own. This shared pointer points at
    // the DAO but counts as an owner of db, so the DAO is never deleted separately and the
    // database lives as long as someone holds it.
    sl().registerSingleton<TeacherDao>(std::shared_ptr<TeacherDao>(db, &db->teacherDao()));
    picker = std::make_shared<ScriptedPicker>();
  }
  void TearDown() override {
    // The screen goes first, while the database and the locator it was built on still exist; then
    // the scope, then the last reference held here.
    screen.reset();
    testing::awaitValue(sl().popScope());
    db.reset();
    SchemaFixture::TearDown();
  }

  // Leaves exactly one profile row. An empty specialization or avatar is passed as a default
  // SqlValue rather than as an empty text. The page reads the profile while loading, so call this
  // before openScreen.
  void teacher(const QString& name, const QString& specialization, const QString& avatar = {}) {
    db->connection().execute("DELETE FROM teachers", {});
    db->connection().execute(
        "INSERT INTO teachers (id, name, specialization, avatar_path) VALUES ('1', ?, ?, ?)",
        {SqlValue(name), specialization.isEmpty() ? SqlValue() : SqlValue(specialization),
         avatar.isEmpty() ? SqlValue() : SqlValue(avatar)});
  }

  // Builds, shows and loads a screen. A second call destroys the earlier screen, so a reference
  // returned before must not be used afterwards.
  CardSettingsScreen& openScreen(int width = 1200) {
    CardSettingsScreen::Dependencies deps;
    deps.delay = delays.scheduler();
    deps.imagePicker = picker;
    deps.close = [this](std::optional<bool> result) {
      ++closes;
      closedWith = result;
    };
    deps.confirmLeave = [this](QWidget*, const QString& title, const QString&, const QString&, const QString&) {
      // The answer is a finished future, so tests can check what requestBack did straight after
      // calling it. leaveAnswer is read at each question and may be changed while the page is
      // open.
      questions.append(title);
      return QtFuture::makeReadyFuture(leaveAnswer);
    };
    // Looked at only here: saveFails has to be set before the screen is opened.
    if (saveFails) deps.saveSettings = [](const CardSettings&) { throw CardSettingsSaveError(); };
    screen = std::make_unique<CardSettingsScreen>(std::move(deps));
    screen->resize(width, 820);
    screen->show();
    // Loading finishes through the event loop, so the page is not ready for edits when show()
    // returns.
    EXPECT_TRUE(waitForCard([&] { return screen->isLoaded(); }));
    testing::processEvents();
    return *screen;
  }
  // Replaces the whole text of a field, as setText and setPlainText do, and starts the field's
  // delay. A field that is not a line edit is taken to be a plain text edit without a check.
  void type(int field, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(screen->field(field))) {
      line->setText(text);
    } else {
      static_cast<QPlainTextEdit*>(screen->field(field))->setPlainText(text);
    }
  }
  // A key that was never written comes back as an invalid QVariant, which is how tests tell "not
  // stored" from "stored as empty".
  QVariant stored(const char* key) {
    settingsStore().sync();
    return settingsStore().value(QString::fromLatin1(key));
  }

  std::shared_ptr<AppDatabase> db;
  std::shared_ptr<ScriptedPicker> picker;
  testing::ManualDelays delays;
  std::unique_ptr<CardSettingsScreen> screen;
  int closes = 0;
  // Empty both before any close and after a close without a result, so it only means something
  // together with closes. A save closes with true.
  std::optional<bool> closedWith;
  QStringList questions;
  bool leaveAnswer = true;
  bool saveFails = false;
};

TEST_F(CardSettingsScreenTest, LeavingUntouchedClosesWithoutAQuestionAndWritesNothing) {
  auto& page = openScreen();
  EXPECT_FALSE(page.isDirty());
  EXPECT_EQ(page.statusLabel()->text(), QStringLiteral("All changes saved"));
  EXPECT_FALSE(page.saveButton()->isEnabled());
  page.requestBack();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(closedWith.has_value());
  EXPECT_TRUE(questions.isEmpty());
  // No key was written, not even one holding the default.
  EXPECT_FALSE(stored(CardSettingsService::kTemplateKey).isValid());
}

TEST_F(CardSettingsScreenTest, TypingSettlesAfterTheDelayAndASaveInsideItKeepsTheTypedText) {
  // A letter typed and deleted marks the page as changed once the delay ran out.
  auto& page = openScreen();
  // The original text is kept so that the second edit restores it exactly: the page ends up dirty
  // although the field reads as it did at the start.
  const QString before = page.fieldText(1);
  type(1, before + QStringLiteral("x"));
  type(1, before);
  EXPECT_FALSE(page.isDirty());
  // One millisecond short of the 220 ms delay; the step of 1 that follows reaches it.
  delays.advance(219);
  EXPECT_FALSE(page.isDirty());
  delays.advance(1);
  EXPECT_TRUE(page.isDirty());
  EXPECT_EQ(page.statusLabel()->text(), QStringLiteral("Unsaved changes"));
  EXPECT_EQ(page.dotColour(), QColor::fromRgba(CardSettingsScreen::kDirtyColour));

  // A save while a keystroke's delay runs saves the text as typed.
  type(3, QStringLiteral("  01099998888 "));
  // 100 of the 220 ms have passed, so the typed number has not yet settled into the settings when
  // the button is clicked.
  delays.advance(100);
  QTest::mouseClick(page.saveButton(), Qt::LeftButton);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(closedWith, std::optional<bool>(true));
  // The spaces around the typed number are gone: "  01099998888 " is stored as "01099998888".
  EXPECT_EQ(stored(CardSettingsService::kSecondaryPhoneKey).toString(), QStringLiteral("01099998888"));
  EXPECT_TRUE(questions.isEmpty());
}

TEST_F(CardSettingsScreenTest, WithoutAProfileTheBrandIsQuorviAndIsSavedAsTyped) {
  db->connection().execute("DELETE FROM teachers", {});
  auto& page = openScreen();
  EXPECT_EQ(page.fieldText(0), QStringLiteral("QUORVI"));
  type(5, QStringLiteral("https://wa.me/201000000000"));
  delays.advance(220);
  page.save();
  // The brand name was never typed. The fallback shown in the field is saved like any other value.
  EXPECT_EQ(stored(CardSettingsService::kBrandNameKey).toString(), QStringLiteral("QUORVI"));
  EXPECT_EQ(stored(CardSettingsService::kContactLinkKey).toString(), QStringLiteral("https://wa.me/201000000000"));
}

TEST_F(CardSettingsScreenTest, TheSubjectStartsFromTheProfileAndAnEmptiedSubjectStaysEmpty) {
  teacher(QStringLiteral("Mona"), QStringLiteral("Physics"));
  auto& page = openScreen();
  EXPECT_EQ(page.fieldText(0), QStringLiteral("Mona"));
  EXPECT_EQ(page.fieldText(1), QStringLiteral("Physics"));
  // An empty text is an edit like any other and has to pass through the same delay.
  type(1, QString());
  delays.advance(220);
  page.save();
  // The validity check comes first because a missing key would also convert to an empty string and
  // pass the comparison below.
  ASSERT_TRUE(stored(CardSettingsService::kSubjectKey).isValid());
  EXPECT_EQ(stored(CardSettingsService::kSubjectKey).toString(), QString());

  // The next visit shows the field empty: a stored empty text wins over the profile.
  auto& next = openScreen();
  EXPECT_EQ(next.fieldText(1), QString());
}

TEST_F(CardSettingsScreenTest, AFailedSaveKeepsThePageDirtyWithTheButtonEnabled) {
  // Set before openScreen, which is where the throwing save is put in place.
  saveFails = true;
  auto& page = openScreen();
  type(0, QStringLiteral("Centre"));
  delays.advance(220);
  page.save();
  // The page stays open and leaves its saving state, so the user can try again with the edits
  // intact.
  EXPECT_EQ(closes, 0);
  EXPECT_TRUE(page.isDirty());
  EXPECT_FALSE(page.isSaving());
  EXPECT_TRUE(page.saveButton()->isEnabled());
  // The notice is looked up through the screen, whose host shows it. It has to be checked for null
  // before its message is read.
  AppSnackBarNotice* notice = AppSnackBarHost::of(screen.get()).current();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->message(), QStringLiteral("Could not save the card settings. Try again."));
}

TEST_F(CardSettingsScreenTest, LogoPickCancelRemoveAndLeaveWithoutSaving) {
  testing::TempDir docs;
  // A picture for the profile and one to pick.
  const QString avatar = docs.filePath(QStringLiteral("avatar.png"));
  const QString picked = docs.filePath(QStringLiteral("logo.png"));
  // One image is filled and saved twice, giving a red profile picture and a blue logo.
  QImage image(64, 64, QImage::Format_ARGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(avatar));
  image.fill(Qt::blue);
  ASSERT_TRUE(image.save(picked));
  teacher(QStringLiteral("Mona"), QString(), avatar);
  CardSettings before;
  before.logoPath = QStringLiteral("/old/logo.png");
  // Stored before the page opens, so the page starts with this logo path. No file is created
  // there; the path serves to show at the end that nothing overwrote it.
  CardSettingsService::save(before);

  auto& page = openScreen();
  // A cancelled picker changes nothing.
  picker->answer.reset();
  page.pickLogo();
  EXPECT_FALSE(page.isDirty());
  // These are the limits the page asks the picker for, recorded even though the pick was
  // cancelled.
  EXPECT_EQ(picker->quality, 92);
  EXPECT_EQ(picker->maxWidth, 1024);

  // Removing the logo with a profile picture: changed, and the picture still shows.
  page.removeLogo();
  // The change shows up only after events have run, so it is waited for.
  ASSERT_TRUE(waitForCard([&] { return page.isDirty(); }));
  // The path is empty while the card still has an image: with no logo of its own, the card falls
  // back to the teacher's avatar.
  EXPECT_FALSE(page.settings().logoPath.has_value());
  EXPECT_FALSE(page.cardContext()->logoImage.isNull());

  // Picking copies the file; leaving without saving keeps the stored path and the copy.
  QString copied;
  picker->answer = picked;
  page.pickLogo();
  // The path is set once the copy has been made, which happens through the event loop.
  ASSERT_TRUE(waitForCard([&] { return page.settings().logoPath.has_value(); }));
  copied = *page.settings().logoPath;
  EXPECT_TRUE(QFile::exists(copied));
  leaveAnswer = true;
  page.requestBack();
  EXPECT_EQ(questions, QStringList{QStringLiteral("Discard your changes?")});
  EXPECT_EQ(closes, 1);
  // The page's settings held the path of the copy, but without a save the store still has the old
  // one.
  EXPECT_EQ(stored(CardSettingsService::kLogoPathKey).toString(), QStringLiteral("/old/logo.png"));
  EXPECT_TRUE(QFile::exists(copied));
}

TEST_F(CardSettingsScreenTest, KeepEditingStaysAndTheBackButtonAsksWhileDirty) {
  auto& page = openScreen();
  CardSettings next = page.settings();
  next.showPhoto = false;
  // Switching the photo off and on again in two updates leaves the page dirty: the second update
  // does not take the mark back.
  page.update(next);
  next.showPhoto = true;
  page.update(next);
  EXPECT_TRUE(page.isDirty());
  leaveAnswer = false;
  page.requestBack();
  // The question was asked once and answered with false, so the page neither closed nor lost its
  // changes.
  EXPECT_EQ(questions.size(), 1);
  EXPECT_EQ(closes, 0);
  EXPECT_TRUE(page.isDirty());
}

TEST_F(CardSettingsScreenTest, AFailedLoadShowsTheErrorViewAndRetryLoads) {
  int loads = 0;
  CardSettingsScreen::Dependencies deps;
  deps.delay = delays.scheduler();
  deps.loadContext = [&](StudentCardContextArgs args) {
    // Only the first load fails. The promise is started, given the exception and finished, so the
    // page receives a completed future that holds an error instead of one that never ends.
    if (++loads == 1) {
      QPromise<StudentCardContext> failed;
      failed.start();
      failed.setException(std::make_exception_ptr(std::runtime_error("disk I/O error")));
      failed.finish();
      return failed.future();
    }
    // From the second call on the actual loader answers, using the database registered by the
    // fixture.
    return StudentCardContextLoaderImpl().load(std::move(args));
  };
  screen = std::make_unique<CardSettingsScreen>(std::move(deps));
  screen->resize(1200, 800);
  screen->show();
  ASSERT_TRUE(waitForCard([&] { return screen->errorView() != nullptr; }));
  EXPECT_TRUE(testing::renderToPng(*screen, testing::screenshotPath(QStringLiteral("card_settings_error_en.png"))));
  screen->reload();
  ASSERT_TRUE(waitForCard([&] { return screen->isLoaded(); }));
  // One failed load and one retry: neither the error view nor reload() loads more often than
  // asked.
  EXPECT_EQ(loads, 2);
}

// ---- Tabs and preview --------------------------------------------------------

class CardDesignTabTest : public CardSettingsScreenTest {};

TEST_F(CardDesignTabTest, SwatchesOwnColourDimmedRowFontsAndThumbnailsBuiltOnce) {
  auto& page = openScreen();
  CardDesignTab* tab = page.designTab();
  // The count is taken again after the tab and design changes below, where a rebuild would raise
  // it.
  const int builds = tab->thumbnailBuilds();
  EXPECT_EQ(builds, 1);
  struct SwatchCase {
    CardDesign design;
    int count;
  };
  // The list of swatches depends on the design; index 0 is the design's own colour, which is
  // stored as no accent at all.
  for (const SwatchCase& c : {SwatchCase{CardDesign::horizon, 8}, SwatchCase{CardDesign::portraitId, 8},
                              SwatchCase{CardDesign::notebook, 9}}) {
    EXPECT_EQ(CardColorRow::swatchesFor(c.design).size(), c.count) << c.design.key().toStdString();
  }
  // Another colour, then the design's own: the accent clears.
  tab->colorRow()->tapSwatch(2);
  ASSERT_TRUE(page.settings().accentColor.has_value());
  // Kept for later: swatch 2 is tapped again below and has to survive the change to a design with
  // fixed colours.
  const quint32 chosen = *page.settings().accentColor;
  tab->colorRow()->tapSwatch(0);
  EXPECT_FALSE(page.settings().accentColor.has_value());
  tab->colorRow()->tapSwatch(2);
  // A fixed-colour design: the row dims and the stored accent stays.
  tab->designTiles()[int(CardDesign::chalkboard)]->click();
  EXPECT_EQ(page.settings().design, CardDesign::chalkboard);
  EXPECT_TRUE(tab->colorRow()->isDimmed());
  EXPECT_EQ(page.settings().accentColor, std::optional<quint32>(chosen));
  // A tap on the dimmed row does nothing. On an active row the same swatch 0 would have cleared
  // the accent.
  tab->colorRow()->tapSwatch(0);
  EXPECT_EQ(page.settings().accentColor, std::optional<quint32>(chosen));
  // Fonts: tajawal, then the design's own clears it and names it.
  tab->fontTiles()[2]->click();
  EXPECT_EQ(page.settings().font, std::optional<CardFont>(CardFont::tajawal));
  EXPECT_TRUE(tab->fontTiles()[2]->isSelected());
  tab->fontTiles()[0]->click();
  EXPECT_FALSE(page.settings().font.has_value());
  // Having no stored font selects tile 0, the design's own font.
  EXPECT_TRUE(tab->fontTiles()[0]->isSelected());
  EXPECT_TRUE(tab->fontTiles()[0]->label().startsWith(QStringLiteral("Design font (")));
  // Thumbnails: still the first build, each in its design's own colour.
  page.tabBar()->setCurrentIndex(2);
  page.tabBar()->setCurrentIndex(0);
  // Going to another tab and back keeps the same tab object with its thumbnails, which the pointer
  // comparison below confirms.
  EXPECT_EQ(page.designTab()->thumbnailBuilds(), 1);
  EXPECT_EQ(page.designTab(), tab);
  const QImage horizonThumb = tab->thumbs()[int(CardDesign::horizon)].toImage();
  // Thumbnails of two designs must differ; equal images would mean that they were all drawn from
  // one design.
  const QImage pureThumb = tab->thumbs()[int(CardDesign::pure)].toImage();
  EXPECT_NE(horizonThumb, pureThumb);
}

// The tab scrolls down to its last group and its margin, no further: the
// grid of designs does not hold it at its height in one column.
TEST_F(CardDesignTabTest, ScrollsNoFurtherThanItsLastGroup) {
  // Two window widths, since the grid of designs can take a different number of columns and so a
  // different height.
  for (const int width : {1200, 900}) {
    SCOPED_TRACE(width);
    auto& page = openScreen(width);
    CardDesignTab* tab = page.designTab();
    QWidget* content = tab->widget();
    int lastGroupEnd = 0;
    // Finds the lowest edge among the visible groups, measured in the coordinates of the scrolled
    // content. Hidden groups take no space and are skipped.
    for (CardSettingsGroup* group : content->findChildren<CardSettingsGroup*>())
      if (group->isVisible()) lastGroupEnd = std::max(lastGroupEnd, group->mapTo(content, QPoint(0, group->height())).y());
    // If no visible group were found, the end would stay 0 and the check below would measure the
    // wrong thing.
    ASSERT_GT(lastGroupEnd, 0);
    // Up to 24 pixels may follow the last group: one ending at 1000 allows a content height of
    // 1024, not more.
    EXPECT_LE(content->height() - lastGroupEnd, 24) << content->height() << " for a last group ending at " << lastGroupEnd;
    tab->verticalScrollBar()->setValue(tab->verticalScrollBar()->maximum());
    EXPECT_TRUE(testing::renderToPng(*screen, testing::screenshotPath(QStringLiteral("card_design_tab_end_%1.png").arg(width))));
  }
}

class CardSettingsPreviewTest : public CardSettingsScreenTest {
protected:
  // The card and its shadow fit the row that holds them: nothing is cut off.
  static void expectWholeCard(CardSettingsScreen& shown) {
    CardSceneView* view = shown.preview()->card();
    // Both edges are checked inside the parent. QRect::right() is x + width - 1, so in a parent
    // 300 wide the last allowed value is 299.
    EXPECT_GE(view->x(), 0);
    EXPECT_LE(view->geometry().right(), view->parentWidget()->width() - 1);
    // A width below the size hint would mean that the layout had squeezed the card.
    EXPECT_EQ(view->width(), view->sizeHint().width());
  }
};

TEST_F(CardSettingsPreviewTest, WidthsAndSheetThumbnails) {
  struct WidthCase {
    CardDesign design;
    int available;
    bool compact;
    int width;
  };
  // Checks the width rule by itself, without a window: it depends on the design, the room
  // available and whether the preview is compact. For horizon, 668 compact gives 322 while 600
  // wide gives 512.
  for (const WidthCase& c : {WidthCase{CardDesign::horizon, 668, true, 322}, WidthCase{CardDesign::horizon, 600, false, 512},
                             WidthCase{CardDesign::portraitId, 600, false, 280},
                             WidthCase{CardDesign::portraitId, 668, true, 150}}) {
    EXPECT_EQ(CardSettingsPreview::cardWidthFor(c.design, c.available, c.compact), c.width);
  }
  // A 700-pixel window: the compact preview really draws 322 wide.
  auto& page = openScreen(700);
  EXPECT_FALSE(page.isWide());
  ASSERT_NE(page.preview()->card(), nullptr);
  EXPECT_EQ(page.preview()->cardWidth(), 322);
  expectWholeCard(page);
  // A tap flips the card.
  QTest::mouseClick(page.preview()->card(), Qt::LeftButton);
  EXPECT_TRUE(page.showsBack());

  // Just above the breakpoint, the wide preview's card stays inside the window.
  auto& wide = openScreen(1100);
  ASSERT_TRUE(wide.isWide());
  // The card's geometry is relative to its parent, so it is mapped to the page before being
  // compared with the page's width.
  const QRect card(wide.preview()->card()->mapTo(&wide, QPoint(0, 0)), wide.preview()->card()->size());
  EXPECT_LE(card.right(), wide.width()) << wide.preview()->width() << " " << wide.preview()->cardWidth();
  expectWholeCard(wide);

  // Two columns by five rows make the ten cards named in the title; the upright design below fits
  // three by three, nine.
  CardSheetThumbnail landscape(CardDesign::horizon, 0xFF2251C7, 90);
  EXPECT_EQ(landscape.columns(), 2);
  EXPECT_EQ(landscape.rows(), 5);
  EXPECT_EQ(landscape.title(), QStringLiteral("10 cards per A4 sheet"));
  CardSheetThumbnail portrait(CardDesign::portraitId, 0xFF2251C7, 90);
  EXPECT_EQ(portrait.columns(), 3);
  EXPECT_EQ(portrait.rows(), 3);
}

TEST_F(CardSettingsPreviewTest, ADesignOrSideChangeSwapsTheCardOtherChangesRedrawInPlace) {
  auto& page = openScreen();
  CardSettingsPreview* preview = page.preview();
  // Only differences from this count matter, as opening the page may already have put cards in.
  const int swaps = preview->swaps();
  CardSettings next = page.settings();
  next.language = QStringLiteral("en");
  page.update(next);
  EXPECT_EQ(preview->swaps(), swaps);
  // The same card view now draws its scene from left to right, so the change of language reached
  // it without a swap.
  EXPECT_FALSE(preview->card()->scene().rtl);
  next.design = CardDesign::orbit;
  page.update(next);
  // One swap for the new design; turning to the back then adds one more, giving swaps + 2.
  EXPECT_EQ(preview->swaps(), swaps + 1);
  page.setShowBack(true);
  EXPECT_EQ(preview->swaps(), swaps + 2);
}

// Renders the page in a choice of languages, themes, widths and tabs. Only a picture that could
// not be written fails the test; what it looks like is not compared.
TEST_F(CardSettingsScreenTest, Screenshots) {
  struct Look {
    bool english;
    bool dark;
    int width;
    // Index in the page's tab bar: 0 is design, 1 content and 2 details, as the picture names say.
    int tab;
    const char* name;
  };
  const Look looks[] = {
      {false, false, 1280, 0, "card_settings_wide_design_ar_light"},
      {true, false, 1280, 0, "card_settings_wide_design_en_light"},
      {false, true, 1280, 1, "card_settings_wide_content_ar_dark"},
      {true, true, 1280, 1, "card_settings_wide_content_en_dark"},
      {false, false, 1280, 2, "card_settings_wide_details_ar_light"},
      {true, true, 1280, 2, "card_settings_wide_details_en_dark"},
      {true, false, 1100, 0, "card_settings_wide1100_design_en_light"},
      {false, true, 1100, 1, "card_settings_wide1100_content_ar_dark"},
      {false, false, 700, 0, "card_settings_narrow_design_ar_light"},
      {true, true, 700, 0, "card_settings_narrow_design_en_dark"},
      {true, false, 700, 1, "card_settings_narrow_content_en_light"},
      {false, true, 700, 2, "card_settings_narrow_details_ar_dark"},
  };
  for (const Look& look : looks) {
    // Set before the screen is built, so that the page starts in this language, direction and
    // theme.
    useCardSettingsLook(look.english, look.dark);
    auto& page = openScreen(look.width);
    page.tabBar()->setCurrentIndex(look.tab);
    testing::processEvents();
    EXPECT_TRUE(testing::renderToPng(page, testing::screenshotPath(QString::fromLatin1(look.name) + ".png")));
  }
}

}  // namespace
}  // namespace quorvi

namespace quorvi {
namespace {

TEST_F(CardSettingsScreenTest, TheLeaveDialogInBothLanguages) {
  for (const bool english : {true, false}) {
    // English is shown light and Arabic dark, so two rounds cover both languages and both themes.
    useCardSettingsLook(english, !english);
    // No confirmLeave is given here, unlike in openScreen, so the page opens its own
    // ConfirmationDialog.
    CardSettingsScreen::Dependencies deps;
    deps.delay = delays.scheduler();
    deps.close = [this](std::optional<bool>) { ++closes; };
    screen = std::make_unique<CardSettingsScreen>(std::move(deps));
    screen->resize(1100, 760);
    screen->show();
    ASSERT_TRUE(waitForCard([&] { return screen->isLoaded(); }));
    CardSettings next = screen->settings();
    next.showCode = false;
    screen->update(next);
    screen->requestBack();
    ConfirmationDialog* dialog = nullptr;
    // The assignment inside the condition keeps the dialog that ended the wait, so it does not
    // have to be searched for again.
    ASSERT_TRUE(waitForCard([&] { return (dialog = screen->findChild<ConfirmationDialog*>()) != nullptr; }, 2000));
    // The shot shows the dialog once it has entered (its effect gone).
    EXPECT_TRUE(waitForCard([&] { return dialog->isVisible() && dialog->graphicsEffect() == nullptr; }))
        << "the leave dialog never finished entering";
    EXPECT_TRUE(testing::renderToPng(*screen, testing::screenshotPath(english ? QStringLiteral("card_settings_leave_en_light.png")
                                                                              : QStringLiteral("card_settings_leave_ar_dark.png"))));
    // "Keep editing": the page stays with its changes.
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    // Once the dialog has gone, whatever its answer did has happened.
    EXPECT_TRUE(waitForCard([&] { return screen->findChild<ConfirmationDialog*>() == nullptr; }))
        << "the leave dialog did not close";
    // The counter runs across both rounds and has to stay at 0.
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(screen->isDirty());
    // The page goes before the next round changes the language and the theme of the whole
    // application.
    screen.reset();
  }
}

}  // namespace
}  // namespace quorvi

namespace quorvi {
namespace {

// Every way back goes through the leave question while there are unsaved
// changes: the bar's back, Escape and a pop of the route from outside.
TEST_F(CardSettingsScreenTest, APopOfItsRouteAsksWhileDirtyAndClosesAtOnceWhileClean) {
  // The page is made by cardSettingsRoutePage here, so the fixture's delays, picker and callbacks
  // play no part; only its database and store do.
  RouteTable table;
  table.routes.push_back(RouteEntry{QStringLiteral("/home"), placeholderPage(false), {}, {}, {}});
  table.routes.push_back(RouteEntry{QStringLiteral("/card-settings"), cardSettingsRoutePage, {}, {}, {}});
  testing::FakeRouterWorld world;
  AppRouter router(table, QStringLiteral("/home"), world.environment());
  testing::RouterWindow window(router, QSize(1100, 760));
  // Pushes the route and returns the loaded page, or null if the page on top is not a card
  // settings screen; callers check for that.
  const auto openPage = [&]() -> CardSettingsScreen* {
    router.push(QStringLiteral("/card-settings"));
    testing::processEvents();
    auto* page = qobject_cast<CardSettingsScreen*>(router.topPage());
    if (page) { EXPECT_TRUE(waitForCard([&] { return page->isLoaded(); })); }
    return page;
  };
  // The question opens over the whole window.
  const auto dialog = [&](CardSettingsScreen*) {
    ConfirmationDialog* found = nullptr;
    // The result of the wait is not used: on a timeout found stays null and the caller's assertion
    // reports it.
    waitForCard([&] { return (found = window.window.findChild<ConfirmationDialog*>()) != nullptr; }, 2000);
    return found;
  };

  // Clean: the pop closes it without a question.
  CardSettingsScreen* page = openPage();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(router.pop());
  testing::processEvents();
  EXPECT_EQ(router.location(), QStringLiteral("/home"));

  // Dirty: the pop asks; "Keep editing" keeps the page and its edit.
  page = openPage();
  ASSERT_NE(page, nullptr);
  CardSettings next = page->settings();
  // Flipped rather than set, so it is a change whatever the loaded value was.
  next.showGroup = !next.showGroup;
  page->update(next);
  // pop() returns true here although the page stays, so its result does not tell whether the route
  // was left. topPage() does.
  EXPECT_TRUE(router.pop());
  testing::processEvents();
  EXPECT_EQ(router.topPage(), page);
  ConfirmationDialog* asked = dialog(page);
  ASSERT_NE(asked, nullptr);
  QTest::mouseClick(asked->cancelButton(), Qt::LeftButton);
  // The dialog has to be gone before the next pop, or the next search could find this one again.
  ASSERT_TRUE(waitForCard([&] { return window.window.findChild<ConfirmationDialog*>() == nullptr; }, 2000));
  EXPECT_EQ(router.topPage(), page);
  EXPECT_TRUE(page->isDirty());

  // "Leave without saving" closes it; nothing was stored.
  EXPECT_TRUE(router.pop());
  asked = dialog(page);
  ASSERT_NE(asked, nullptr);
  QTest::mouseClick(asked->confirmButton(), Qt::LeftButton);
  ASSERT_TRUE(waitForCard([&] { return router.location() == QStringLiteral("/home"); }, 2000));
  // The key was never written, so the edit was dropped together with the page.
  EXPECT_FALSE(stored(CardSettingsService::kShowGroupKey).isValid());
  ASSERT_TRUE(waitForCard([&] { return window.window.findChild<ConfirmationDialog*>() == nullptr; }, 2000));

  // A key typed just now (its delay still running) is an edit too.
  page = openPage();
  ASSERT_NE(page, nullptr);
  page->setFieldText(1, QStringLiteral("Physics"));
  EXPECT_FALSE(page->isDirty());
  EXPECT_TRUE(router.pop());
  // The pop settles the waiting text before it decides: the page was clean a line earlier and is
  // dirty now, with no time for the delay to run out. Without that the text would be lost without
  // a question.
  EXPECT_TRUE(page->isDirty());
  asked = dialog(page);
  ASSERT_NE(asked, nullptr);
  QTest::mouseClick(asked->confirmButton(), Qt::LeftButton);
  ASSERT_TRUE(waitForCard([&] { return router.location() == QStringLiteral("/home"); }, 2000));
}

TEST_F(CardSettingsScreenTest, TheSaveButtonSpinsWhileSaving) {
  bool spun = false;
  // Starts as a text the button never shows, so that finding it empty later proves that the hook
  // ran and read the label.
  QString label = QStringLiteral("unset");
  CardSettingsScreen::Dependencies deps;
  deps.delay = delays.scheduler();
  deps.close = [this](std::optional<bool> result) { closedWith = result; };
  // The spinner is there only during the save, so its state is read from inside the save call.
  // screen is assigned after this lambda is written, but the lambda runs only once save() is
  // called.
  deps.saveSettings = [&](const CardSettings& s) {
    spun = screen->saveSpinner()->isVisible() && screen->saveSpinner()->spinnerSize() == 18;
    label = screen->saveButton()->text();
    // Carries out the save as usual, so the page goes on to close with true.
    CardSettingsService::save(s);
  };
  screen = std::make_unique<CardSettingsScreen>(std::move(deps));
  screen->resize(1100, 760);
  screen->show();
  ASSERT_TRUE(waitForCard([&] { return screen->isLoaded(); }));
  CardSettings next = screen->settings();
  next.showCode = false;
  screen->update(next);
  EXPECT_FALSE(screen->saveSpinner()->isVisible());
  screen->save();
  EXPECT_TRUE(spun);
  EXPECT_EQ(label, QString());
  EXPECT_EQ(closedWith, std::optional<bool>(true));
}

// The dot, the bar's elevation, the design tiles and the swatch rings move
// over their own times, and jump when motion is reduced.
TEST_F(CardSettingsScreenTest, TheSaveBarTilesAndRingsAnimateUnlessMotionIsReduced) {
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced" : "animated");
    auto& page = openScreen();
    // Switched after the page has been built, so the page has to follow the setting at the moment
    // of the change and not the one it was created with.
    ReduceMotion::setEnabled(reduced);
    const QColor clean = QColor::fromRgba(CardSettingsScreen::kCleanColour);
    const QColor dirty = QColor::fromRgba(CardSettingsScreen::kDirtyColour);
    EXPECT_EQ(page.shownDotColour(), clean);
    EXPECT_EQ(page.saveBarElevation(), 0.0);
    CardDesignTile* tile = page.designTab()->designTiles()[int(CardDesign::geometry)];
    CardColorRow* row = page.designTab()->colorRow();
    CardSettings next = page.settings();
    next.design = CardDesign::geometry;
    // The swatches belong to the new design, so its accent is taken from that design's own list.
    // Index 3 is therefore the ring expected to be marked.
    next.accentColor = CardColorRow::swatchesFor(CardDesign::geometry)[3];
    page.update(next);
    const int ring = row->markedIndex();
    ASSERT_EQ(ring, 3);
    // With reduced motion the end values are read straight after the update, with no event handled
    // in between.
    if (reduced) {
      EXPECT_EQ(page.shownDotColour(), dirty);
      EXPECT_EQ(page.saveBarElevation(), 1.0);
      EXPECT_EQ(tile->selection()->level(), 1.0);
      EXPECT_EQ(row->ringLevel(ring), 1.0);
    } else {
      EXPECT_EQ(tile->selection()->duration(), 160);
      // Read straight after the update as well: the animation has started but the ring has not
      // reached its full level.
      EXPECT_TRUE(tile->selection()->isRunning());
      EXPECT_LT(row->ringLevel(ring), 1.0);
      // Under way: the bar has begun to rise while the dot is still on its way.
      EXPECT_TRUE(waitForCard([&] { return page.saveBarElevation() > 0.0; })) << "the save bar never began to rise";
      EXPECT_NE(page.shownDotColour(), dirty);
      // Waits for all four to arrive together, because they run over different times and the first
      // to finish says nothing about the others.
      EXPECT_TRUE(waitForCard([&] {
        return page.shownDotColour() == dirty && page.saveBarElevation() == 1.0 && tile->selection()->level() == 1.0 &&
               row->ringLevel(ring) == 1.0;
      })) << "the save bar, the tile or the ring never reached its end";
      // Repeats the parts of the wait one by one, so a failure names the value that did not
      // arrive.
      EXPECT_EQ(page.shownDotColour(), dirty);
      EXPECT_EQ(page.saveBarElevation(), 1.0);
      EXPECT_EQ(tile->selection()->level(), 1.0);
      EXPECT_EQ(row->ringLevel(ring), 1.0);
    }
    // A swatch that was not chosen has no ring in either mode.
    EXPECT_EQ(row->ringLevel(0), 0.0);
    screen.reset();
  }
  // The setting is shared by the whole process. It goes back to reduced, the state
  // useCardSettingsLook sets up for the other tests.
  ReduceMotion::setEnabled(true);
}

}  // namespace
}  // namespace quorvi
