/*
 * Drives the card preview with mouse clicks and keys and checks the PDFs it hands over for
 * printing and saving. The fixture's open() puts a screen into the test window, collects the
 * output bytes in lists and returns once the screen has loaded or failed. Loading, rendering and
 * the recipient sheet finish through the event loop, so the tests wait for a state before they go
 * on. Some tests also replace loading or rendering to make them fail or stay pending. The card
 * design comes from the stored settings, so a test saves the one it wants before it calls open().
 */
#include "features/student_id_card/presentation/student_card_preview_screen.h"

#include "core/widgets/buttons/output_action_button.h"
#include "core/widgets/error_states/app_error_state.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/navigation/quorvi_segmented_tab_bar.h"
#include "features/student_id_card/data/card_settings_service.h"
#include "features/student_id_card/data/student_card_context_loader_impl.h"
#include "features/student_detail/presentation/widgets/profile/student_detail_barcode_card.h"
#include "features/student_id_card/engine/card_scene_view.h"
#include "features/student_id_card/presentation/student_card_view.h"

#include "card_account_fixture.h"
#include "card_screens_test_support.h"

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QLabel>
#include <QPdfDocument>
#include <QPromise>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using testing::cardStudents;
using testing::openRecipientSheet;
using testing::waitFor;

// Appends the page sizes, in points, when `sizes` is given. The list isn't cleared, so a caller
// that uses it twice empties it in between.
int pdfPageCount(const QByteArray& bytes, QList<QSizeF>* sizes = nullptr) {
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  QPdfDocument doc;
  doc.load(&buffer);
  if (sizes) {
    for (int i = 0; i < doc.pageCount(); ++i) sizes->append(doc.pagePointSize(i));
  }
  return doc.pageCount();
}

class StudentCardPreviewScreenTest : public testing::CardAccountFixture {
protected:
  // English and light is the starting look, as the expected texts are English. It also turns on
  // reduced motion, and it is set before any widget exists.
  void SetUp() override {
    CardAccountFixture::SetUp();
    testing::useCardLook(true, false);
    window = std::make_unique<QWidget>();
    window->resize(1100, 800);
  }
  // The window and what stands on it go before the base fixture clears up what its SetUp made.
  void TearDown() override {
    window.reset();
    CardAccountFixture::TearDown();
  }

  // Fills in only the output services a test left out, so a test can replace loading or rendering
  // and still collect the bytes. It returns after a failed load too; callers that need the cards
  // assert isLoaded() themselves.
  StudentCardPreviewScreen* open(QList<Student> students, StudentCardPreviewScreen::Services services = {}) {
    if (!services.print) {
      services.print = [this](QWidget*, const QByteArray& bytes) {
        printed.append(bytes);
        return true;
      };
    }
    if (!services.save) {
      services.save = [this](QWidget*, const QByteArray& bytes) {
        saved.append(bytes);
        return true;
      };
    }
    auto* screen = StudentCardPreviewScreen::batch(QStringLiteral("Saturday 4 pm"), std::move(students),
                                                   [this] { ++backs; }, std::move(services), window.get());
    screen->setGeometry(window->rect());
    window->show();
    screen->show();
    // Either outcome ends the wait, otherwise a test of a failed load would sit here until the
    // time limit. EXPECT is used because gtest's ASSERT macros work only in functions that return
    // void.
    EXPECT_TRUE(waitFor([&] { return screen->isLoaded() || screen->errorView(); }));
    testing::processEvents();
    return screen;
  }

  std::unique_ptr<QWidget> window;
  // One entry for each call of the print service, so the size tells how often it ran; `saved` does
  // the same for saving.
  QList<QByteArray> printed;
  QList<QByteArray> saved;
  int backs = 0;
};

TEST_F(StudentCardPreviewScreenTest, TwelveStudentsPrintTwoSheetsOrOneCardAsTicked) {
  auto* screen = open(cardStudents(12));
  ASSERT_TRUE(screen->isLoaded());
  EXPECT_EQ(screen->summaryText(), QStringLiteral("12 cards · Horizon design"));

  // All stay ticked: two A4 sheets, each a front page and a back page.
  QTest::mouseClick(screen->printButton(), Qt::LeftButton);
  PrintRecipientSelectionSheet* sheet = nullptr;
  // The sheet opens through the event loop, so the condition both looks for it and keeps the
  // pointer for the click below.
  ASSERT_TRUE(waitFor([&] { return (sheet = openRecipientSheet(window.get())) != nullptr; }));
  QTest::mouseClick(sheet->continueButton(), Qt::LeftButton);
  // Waits for the end of the busy state as well as for the bytes, because a press made while the
  // screen is busy is dropped.
  ASSERT_TRUE(waitFor([&] { return printed.size() == 1 && !screen->busy(); }));
  QList<QSizeF> sizes;
  EXPECT_EQ(pdfPageCount(printed[0], &sizes), 4);
  // A4 is 210 mm wide: 210 / 25.4 * 72 is about 595.3 points.
  EXPECT_NEAR(sizes[0].width(), 595.3, 1.0);
  EXPECT_EQ(screen->lastLayout(), CardPrintLayout::a4Sheet);

  // One left ticked: a card-sized PDF of two pages.
  ASSERT_TRUE(waitFor([&] { return openRecipientSheet(window.get()) == nullptr; }));
  QTest::mouseClick(screen->saveButton(), Qt::LeftButton);
  ASSERT_TRUE(waitFor([&] { return (sheet = openRecipientSheet(window.get())) != nullptr; }));
  // A click unticks a row. Starting at 1 leaves only the first student ticked, which switches the
  // output from A4 sheets to a single card.
  for (int i = 1; i < sheet->rows().size(); ++i) sheet->rows()[i]->click();
  QTest::mouseClick(sheet->continueButton(), Qt::LeftButton);
  ASSERT_TRUE(waitFor([&] { return saved.size() == 1 && !screen->busy(); }));
  sizes.clear();
  EXPECT_EQ(pdfPageCount(saved[0], &sizes), 2);
  // The card width of 85.6 mm in points, about 242.6.
  EXPECT_NEAR(sizes[0].width(), 85.6 / 25.4 * 72, 1.0);
  EXPECT_EQ(screen->lastLayout(), CardPrintLayout::cardSized);
}

TEST_F(StudentCardPreviewScreenTest, EscapeLeavesThePreviewAsItsBackArrowDoes) {
  StudentCardPreviewScreen* screen = open(cardStudents(2));
  QApplication::setActiveWindow(window.get());
  screen->setFocus();
  testing::processEvents();
  // The key goes where a user's key press would go, to the focused widget. The screen is the
  // fallback, since keyClick needs a widget to send to.
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : screen, Qt::Key_Escape);
  EXPECT_EQ(backs, 1);
}

TEST_F(StudentCardPreviewScreenTest, AGroupOfOneSkipsTheSheetAndBackDoesNotChangeThePrint) {
  auto* screen = open(cardStudents(1));
  ASSERT_TRUE(screen->isLoaded());
  // Index 1 is the back. The switch has to reach both the screen's own state and the grid that
  // draws the cards.
  screen->sideSwitch()->setCurrentIndex(1);
  EXPECT_TRUE(screen->showBack());
  EXPECT_TRUE(screen->grid()->showsBack());
  QTest::mouseClick(screen->printButton(), Qt::LeftButton);
  // With a single student there is nobody to choose between, so the press leads straight to the
  // render.
  EXPECT_EQ(openRecipientSheet(window.get()), nullptr);
  ASSERT_TRUE(waitFor([&] { return printed.size() == 1 && !screen->busy(); }));
  // Fronts and backs are always both printed.
  EXPECT_EQ(pdfPageCount(printed[0]), 2);
  EXPECT_EQ(screen->lastLayout(), CardPrintLayout::cardSized);
}

TEST_F(StudentCardPreviewScreenTest, ASecondPressWhileBusyDoesNothingAndAFailedRenderLeavesItUsable) {
  // Lets the test decide when a render ends. A promise can be finished only once, so the lambda
  // makes a new one for each call and `pending` is that of the latest render.
  auto pending = std::make_shared<QPromise<QByteArray>>();
  int renders = 0;
  StudentCardPreviewScreen::Services services;
  services.render = [&](const QList<Student>&, const std::optional<QString>&, CardPrintLayout) {
    ++renders;
    pending = std::make_shared<QPromise<QByteArray>>();
    pending->start();
    return pending->future();
  };
  // One student, so no recipient sheet comes between the press and the render, and the screen is
  // busy as soon as the click returns.
  auto* screen = open(cardStudents(1), services);
  QTest::mouseClick(screen->printButton(), Qt::LeftButton);
  ASSERT_TRUE(screen->busy());
  // Printing and saving share one busy state: a save pressed during a print must not start a
  // second render.
  QTest::mouseClick(screen->saveButton(), Qt::LeftButton);
  EXPECT_EQ(renders, 1);

  // The render fails: the notice, not busy, the buttons usable again.
  pending->setException(std::make_exception_ptr(std::runtime_error("disk full")));
  // Storing the exception isn't enough; the future counts as finished, and its followers run, only
  // after finish().
  pending->finish();
  ASSERT_TRUE(waitFor([&] { return !screen->busy() && screen->printButton()->isEnabled(); }));
  EXPECT_TRUE(printed.isEmpty());
  bool noticeShown = waitFor([&] {
    for (auto* label : window->findChildren<QWidget*>()) {
      // The notice is found by its class name, which Qt gives with the namespace. Wrapping the
      // text in a QByteArray makes == compare the characters and not two pointers.
      if (label->isVisible() && label->metaObject()->className() == QByteArray("quorvi::AppSnackBarNotice")) return true;
    }
    return false;
  }, 2000);
  EXPECT_TRUE(noticeShown);
  QTest::mouseClick(screen->saveButton(), Qt::LeftButton);
  EXPECT_EQ(renders, 2);
  // The bytes needn't be a real PDF, since the save lambda only collects them.
  pending->addResult(QByteArray("pdf"));
  pending->finish();
  ASSERT_TRUE(waitFor([&] { return saved.size() == 1; }));
}

TEST_F(StudentCardPreviewScreenTest, AFailedLoadShowsTheErrorViewAndRetryLoads) {
  int loads = 0;
  StudentCardPreviewScreen::Services services;
  services.loadContext = [&](const QList<Student>& list) {
    // Only the first load fails. The promise is local, but its future shares the state and keeps
    // the exception after the promise is gone.
    if (++loads == 1) {
      QPromise<StudentCardContext> failed;
      failed.start();
      failed.setException(std::make_exception_ptr(std::runtime_error("database is locked")));
      failed.finish();
      return failed.future();
    }
    // From the second call on, the real loader runs with the students the screen passed in, so a
    // retry ends in a properly loaded preview.
    StudentCardContextArgs args;
    args.students = list;
    return StudentCardContextLoaderImpl().load(args);
  };
  auto* screen = open(cardStudents(3), services);
  ASSERT_NE(screen->errorView(), nullptr);
  EXPECT_FALSE(screen->isLoaded());
  EXPECT_TRUE(testing::renderToPng(*window, testing::screenshotPath(QStringLiteral("card_preview_error_en.png"))));
  auto* error = qobject_cast<AppErrorState*>(screen->errorView());
  ASSERT_NE(error, nullptr);
  ASSERT_NE(error->retryButton(), nullptr);
  QTest::mouseClick(error->retryButton(), Qt::LeftButton);
  ASSERT_TRUE(waitFor([&] { return screen->isLoaded(); }));
  // Exactly two: the failed load and one from the retry button. The error view must be gone as
  // well, not merely covered.
  EXPECT_EQ(loads, 2);
  EXPECT_EQ(screen->errorView(), nullptr);
}

TEST_F(StudentCardPreviewScreenTest, TilesStayWithinTheirWidthForLandscapeAndPortrait) {
  struct Case {
    CardDesign design;
    int maxWidth;
  };
  for (const Case& c : {Case{CardDesign::horizon, 440}, Case{CardDesign::portraitId, 240}}) {
    CardSettings s;
    s.design = c.design;
    // Saved before open(), because the preview takes its design from the stored settings when it
    // loads.
    CardSettingsService::save(s);
    auto* screen = open(cardStudents(8));
    ASSERT_TRUE(screen->isLoaded());
    const int tile = screen->grid()->tileWidth();
    EXPECT_LE(tile, c.maxWidth) << c.design.key().toStdString();
    // The lower bound catches tiles that shrink too far: more than 264 px for Horizon and more
    // than 144 px for the portrait design.
    EXPECT_GT(tile, c.maxWidth * 0.6) << c.design.key().toStdString();
    const QSize size = screen->grid()->tileSize();
    if (c.design.portrait()) EXPECT_GT(size.height(), size.width());
    else EXPECT_LT(size.height(), size.width());
    // Only what is shown is drawn.
    EXPECT_LE(screen->grid()->drawnScenes(), 8);
    // Both rounds share one window, so the old screen goes before the next one is opened in it.
    delete screen;
  }
}

// Counts a scroll bar's showings and hidings.
class ShowHideCount final : public QObject {
public:
  int count = 0;
  // Returning false passes the event on; true would keep it from the scroll bar and change the
  // very behaviour being counted.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Show || e->type() == QEvent::Hide) ++count;
    return false;
  }
};

// Where the tiles fit only without the scroll bar, showing it used to make
// them narrower and shorter, which hid it and made them wide again: the
// grid flickered and laid itself out for as long as the preview was open.
TEST_F(StudentCardPreviewScreenTest, TheGridComesToRestAtEveryWindowSize) {
  for (const QSize size : {QSize(1280, 720), QSize(1100, 800), QSize(900, 560), QSize(1366, 640)}) {
    for (const int students : {3, 4, 8}) {
      // Resized before open(), which gives the screen the window's rectangle.
      window->resize(size);
      auto* screen = open(cardStudents(students));
      ASSERT_TRUE(screen->isLoaded());
      ShowHideCount bar;
      // Installed only after open() has returned, so the bar's changes during the first layout
      // don't count.
      screen->grid()->verticalScrollBar()->installEventFilter(&bar);
      const int tile = screen->grid()->tileWidth();
      // Each pass hands out what the last one posted: a grid that lays
      // itself out again shows or hides its bar on every one.
      for (int pass = 0; pass < 50; ++pass) QCoreApplication::processEvents();
      EXPECT_EQ(bar.count, 0) << size.width() << "x" << size.height() << ", " << students << " students";
      // A steady bar alone isn't enough: the tile width must also be what it was before the
      // passes.
      EXPECT_EQ(screen->grid()->tileWidth(), tile) << size.width() << "x" << size.height();
      delete screen;
    }
  }
}

TEST_F(StudentCardPreviewScreenTest, NoStudentsShowsTheEmptyText) {
  // Built directly, because open() waits for a load or an error, and a preview without students
  // isn't loaded. The empty text is there at once, with no events to wait for.
  auto* screen = StudentCardPreviewScreen::batch(QStringLiteral("G"), {}, {}, {}, window.get());
  EXPECT_FALSE(screen->isLoaded());
  auto* empty = screen->findChild<QLabel*>(QStringLiteral("StudentCardPreviewEmpty"));
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->text(), QStringLiteral("No students found"));
}

TEST_F(StudentCardPreviewScreenTest, Screenshots) {
  // One picture: language, theme, card design, side shown, and the file name without its
  // extension.
  struct Look {
    bool english;
    bool dark;
    CardDesign design;
    bool back;
    const char* name;
  };
  const Look looks[] = {
      {false, false, CardDesign::horizon, false, "card_preview_front_ar_light"},
      {true, false, CardDesign::horizon, false, "card_preview_front_en_light"},
      {false, true, CardDesign::horizon, true, "card_preview_back_ar_dark"},
      {true, true, CardDesign::horizon, true, "card_preview_back_en_dark"},
      {false, false, CardDesign::portraitId, false, "card_preview_portrait_ar_light"},
      {true, true, CardDesign::portraitId, false, "card_preview_portrait_en_dark"},
  };
  for (const Look& look : looks) {
    // The look comes before the new window, so its widgets are built in that language and theme
    // from the start.
    testing::useCardLook(look.english, look.dark);
    CardSettings s;
    s.design = look.design;
    CardSettingsService::save(s);
    // Assigning a new window destroys the previous one, so each picture starts from an empty
    // window.
    window = std::make_unique<QWidget>();
    window->resize(1100, 800);
    window->setLayoutDirection(look.english ? Qt::LeftToRight : Qt::RightToLeft);
    auto* screen = open(cardStudents(12));
    ASSERT_TRUE(screen->isLoaded());
    screen->setShowBack(look.back);
    testing::processEvents();
    EXPECT_TRUE(testing::renderToPng(*window, testing::screenshotPath(QString::fromLatin1(look.name) + ".png")));
  }
  // The recipient sheet over the preview.
  testing::useCardLook(true, false);
  window = std::make_unique<QWidget>();
  window->resize(1100, 800);
  // The settings saved by the last look still apply, so the preview behind the sheet shows the
  // portrait design.
  auto* screen = open(cardStudents(12));
  QTest::mouseClick(screen->printButton(), Qt::LeftButton);
  ASSERT_TRUE(waitFor([&] { return openRecipientSheet(window.get()) != nullptr; }));
  // The shot shows the sheet once it stands in its place.
  const AppBottomSheet* sheet = AppBottomSheet::enclosing(openRecipientSheet(window.get()));
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(waitFor([&] { return sheet->overlay()->contentOffset() == 0; })) << "the recipient sheet never slid in";
  testing::processEvents();
  EXPECT_TRUE(testing::renderToPng(*window, testing::screenshotPath(QStringLiteral("card_preview_recipients_en.png"))));
  // Language and theme change while the sheet is open, so this picture shows how widgets that
  // already exist follow the change.
  testing::useCardLook(false, true);
  EXPECT_TRUE(testing::renderToPng(*window, testing::screenshotPath(QStringLiteral("card_preview_recipients_ar_dark.png"))));
}

}  // namespace
}  // namespace quorvi

namespace quorvi {
namespace {

// The student page's card section drawn from a loaded context, as its
// wiring draws it: 340 px wide for landscape designs, without shadow.
TEST_F(StudentCardPreviewScreenTest, TheStudentPageCardInBothLanguagesAndThemes) {
  const Student student = testing::cardStudents(1).front();
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      testing::useCardLook(english, dark);
      StudentDetailBarcodeCard::Dependencies deps;
      // Takes the place of the page's wiring: loads the context for the one student and gives the
      // section a function that draws either side on demand.
      deps.loadCardContext = [](const Student& s, StudentDetailBarcodeCard::CardLoaded done) {
        StudentCardContextArgs args;
        args.students = {s};
        // With qApp as the context object the continuation runs on the application's thread, the
        // only one where widgets may be created.
        StudentCardContextLoaderImpl().load(args).then(qApp, [done](QFuture<StudentCardContext> f) {
          // Shared, because drawSide is called after this lambda has returned. Its captured copy
          // keeps the context alive as long as the section may still draw.
          auto context = std::make_shared<StudentCardContext>(f.result());
          StudentDetailBarcodeCard::LoadedCard card;
          card.portrait = context->settings.design.portrait();
          card.drawSide = [context](const Student& shown, const QString& group, bool back, int width, QWidget* parent) {
            return static_cast<QWidget*>(StudentCardView::create(*context, shown, group, back, width, false, parent));
          };
          done(card);
        });
      };
      StudentDetailBarcodeCard section(student, QStringLiteral("Saturday 4 pm"), deps);
      section.resize(520, 330);
      section.show();
      // Being loaded and having a card to look into are checked together, as the lines below
      // search inside the boundary.
      ASSERT_TRUE(waitFor([&] { return section.isLoaded() && section.cardBoundary(); }));
      testing::processEvents();
      auto* view = section.cardBoundary()->findChild<CardSceneView*>();
      ASSERT_NE(view, nullptr);
      // The width is a floating-point value, so it is rounded before it is compared with the whole
      // number of pixels.
      EXPECT_EQ(int(std::lround(view->cardWidth())), StudentDetailBarcodeCard::kLandscapeWidth);
      const QString name = QStringLiteral("card_student_page_%1_%2.png")
                               .arg(english ? QStringLiteral("en") : QStringLiteral("ar"),
                                    dark ? QStringLiteral("dark") : QStringLiteral("light"));
      EXPECT_TRUE(testing::renderToPng(section, testing::screenshotPath(name)));
    }
  }
}

}  // namespace
}  // namespace quorvi
