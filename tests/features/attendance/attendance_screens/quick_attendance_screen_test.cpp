/*
 * Drives the quick attendance desk through its scan entry, its buttons, simulated reader keys and
 * camera detections. A code leads to a mark, a sheet or a not-found panel; the tests read the
 * outcome from the overlay, the cubit's state and the list of lessons the test repository
 * recorded. Scans and clicks are answered before the call returns, while the way back after a
 * successful mark and the keyboard focus are waited for in real time. The repeat window follows
 * the test clock, so a test moves that clock forward before it reads the same card again.
 */
#include "features/attendance/presentation/pages/quick_attendance_screen.h"

#include "core/utils/app_date_formatter.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "core/widgets/buttons/app_button.h"
#include "core/input/barcode/barcode_image_decoder.h"
#include "core/input/barcode/usb_scanner_listener.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "features/attendance/presentation/widgets/attendance_resolution_sheet.h"
#include "features/attendance/presentation/widgets/barcode_scan_tab.h"
#include "features/attendance/presentation/widgets/recent_scans_list.h"
#include "features/attendance/presentation/widgets/scanner_feedback_panel.h"
#include "features/attendance/presentation/widgets/usb_scan_tab.h"

#include "quick_attendance_test_support.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>

namespace quorvi {
namespace {

using testing::scanSession;

const QDateTime kDeskNow(QDate(2026, 3, 9), QTime(10, 30));

// googletest builds a new fixture object for each test, so the repository, the clock and the
// recorded lessons start fresh every time.
class QuickAttendanceScreenTest : public ::testing::Test {
protected:
  void SetUp() override { testing::useAttendanceLanguage("en"); }
  testing::QuickAttendanceFixture fx{kDeskNow};
};

TEST_F(QuickAttendanceScreenTest, OpensOnTheUsbReaderReadyAndTheCameraSourceSaysThereIsNoCamera) {
  auto screen = fx.open();
  EXPECT_EQ(screen->scanSource(), BarcodeScanSource::usb);
  EXPECT_NE(screen->usbTab(), nullptr);
  EXPECT_TRUE(screen->recentScans()->isShowingReady());
  EXPECT_EQ(screen->overlay(), nullptr);
  // The fixture announces no camera, so choosing this source gives a panel with a message in place
  // of the camera tab.
  screen->setScanSource(BarcodeScanSource::camera);
  EXPECT_NE(screen->cameraUnavailablePanel(), nullptr);
  EXPECT_EQ(screen->cameraTab(), nullptr);
  screen->setScanSource(BarcodeScanSource::usb);
  ASSERT_NE(screen->usbTab(), nullptr);
  // After the switch back the reader tab is there again and holds no code.
  EXPECT_FALSE(screen->usbTab()->lastCode().has_value());
}

TEST_F(QuickAttendanceScreenTest, AUsbScanOfOneRunningUnrecordedLessonMarksWithoutATapThenReturnsToReady) {
  // One lesson, begun at 10:20 and without a record. This is the case where a USB scan marks
  // without asking.
  fx.repo.sessions = {scanSession("run", kDeskNow.addSecs(-600), QStringLiteral("Math"))};
  auto screen = fx.open();
  screen->onScan(QStringLiteral("C-1"));
  // Checked straight after the scan with no wait, so the mark must have reached the repository
  // before onScan returned.
  EXPECT_EQ(fx.repo.recorded, std::vector<QString>{"run"});
  auto* panel = qobject_cast<ScannerFeedbackPanel*>(screen->overlay());
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isSuccess());
  EXPECT_TRUE(std::holds_alternative<AttendanceScanSuccess>(screen->cubit().state()));
  // The way back runs on a timer of its own: its outcome is waited for.
  EXPECT_TRUE(QTest::qWaitFor([&] { return std::holds_alternative<AttendanceScanReady>(screen->cubit().state()); },
                              QuickAttendanceScreen::kReturnToScannerMs + 10'000))
      << "back to the ready scanner";
  // The timer that restores the ready state also takes the panel away, and the marked student is
  // now in the recent list.
  EXPECT_EQ(screen->overlay(), nullptr);
  EXPECT_EQ(screen->recentScans()->shownNames(), QStringList{"Mona Adel"});

  // Scanned again: already recorded, so the sheet shows and nothing is written.
  screen->onScan(QStringLiteral("C-1"));
  // The guard drops a re-read within 4 seconds.
  EXPECT_EQ(screen->overlay(), nullptr);
  // The test clock stood still during the real wait above, so the second read came zero seconds
  // after the first. Five seconds take the third read past the window of four.
  fx.clock.advanceSecs(5);
  screen->onScan(QStringLiteral("C-1"));
  auto* sheet = qobject_cast<AttendanceResolutionSheet*>(screen->overlay());
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->texts().contains("Attendance was already recorded"));
  // Still one entry: the third read found the record made by the first and only showed it.
  EXPECT_EQ(fx.repo.recorded.size(), 1u);
}

TEST_F(QuickAttendanceScreenTest, TheSameCardReadAgainAtOnceSaysTheStudentIsAlreadyRecordedWithTheTime) {
  for (const char* lang : {"ar", "en"}) {
    SCOPED_TRACE(lang);
    testing::useAttendanceLanguage(lang);
    const bool english = QString::fromLatin1(lang) == u"en";
    // The fixture is shared by both languages, so the second round needs an empty record list and
    // a lesson without a status.
    fx.repo.recorded.clear();
    fx.repo.sessions = {scanSession("run", kDeskNow.addSecs(-600), QStringLiteral("Math"))};
    // A new screen per language also brings a new guard. The second round reads the same card only
    // two seconds later by the test clock, and that read must be accepted.
    auto screen = fx.open();
    screen->resize(900, 700);
    screen->show();
    screen->onScan(QStringLiteral("C-1"));
    ASSERT_EQ(fx.repo.recorded, std::vector<QString>{"run"});
    // Kept before the clock moves on, because the notice has to give the time of the mark and not
    // that of the second read.
    const QDateTime markedAt = fx.clock.now();
    fx.clock.advanceSecs(2);
    // The return value false reports the dropped read. The notice checked below is how the person
    // at the door learns of it.
    EXPECT_FALSE(screen->onScan(QStringLiteral("C-1")));  // within the guard's window
    AppSnackBarNotice* notice = AppSnackBarHost::of(screen.get()).current();
    ASSERT_NE(notice, nullptr) << "a repeated card says nothing";
    EXPECT_TRUE(notice->message().contains(QStringLiteral("Mona Adel")));
    EXPECT_TRUE(notice->message().contains(english ? QStringLiteral("Attendance was already recorded")
                                                   : QStringLiteral(u"تم تسجيل حضوره بالفعل")));
    EXPECT_TRUE(notice->message().contains(AppDateFormatter::time(english ? u"en" : u"ar", markedAt)))
        << notice->message().toStdString();
    EXPECT_EQ(fx.repo.recorded.size(), 1u);
    // Gives the notice a chance to be laid out and painted before the picture is taken.
    testing::processEvents(5);
    ASSERT_TRUE(testing::renderToPng(
        *screen, testing::screenshotPath(QStringLiteral("quick_attendance_repeated_card_%1.png").arg(QLatin1String(lang)))));
  }
  testing::useAttendanceLanguage("en");
}

TEST_F(QuickAttendanceScreenTest, APickByNameOrASheetOutcomeStopsAtTheSheetAndTheButtonMarks) {
  struct Case {
    std::vector<AttendanceScanSession> sessions;
    bool pickByName;
  };
  const auto run = scanSession("run", kDeskNow.addSecs(-600), QStringLiteral("Math"));
  // Each row lacks one condition for marking at once. The first is a good lesson but was picked by
  // name, the second has two lessons running, the third starts in an hour, and the fourth already
  // carries an absence.
  const Case cases[] = {
      {{run}, true},
      {{run, scanSession("run2", kDeskNow.addSecs(-300), QStringLiteral("Art"))}, false},
      {{scanSession("later", kDeskNow.addSecs(3600), QStringLiteral("Math"))}, false},
      {{scanSession("absent", kDeskNow.addSecs(-600), QStringLiteral("Math"), QStringLiteral("absent"))}, false},
  };
  for (const Case& c : cases) {
    // Each case gets its own fixture, so a mark made in the first row cannot show up as recorded
    // in the next.
    testing::QuickAttendanceFixture f{kDeskNow};
    f.repo.sessions = c.sessions;
    auto screen = f.open();
    // The search leads straight to the sheet, with no name typed: the fixture supplies the picked
    // student.
    if (c.pickByName) screen->showSearch();
    else screen->onScan(QStringLiteral("C-1"));
    auto* sheet = qobject_cast<AttendanceResolutionSheet*>(screen->overlay());
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(f.repo.recorded.empty());
    // Only the row picked by name goes on to the button; it shows that the sheet writes nothing
    // until the button is pressed.
    if (c.pickByName) {
      ASSERT_NE(sheet->actionButton(), nullptr);
      sheet->actionButton()->click();
      EXPECT_EQ(f.repo.recorded, std::vector<QString>{"run"});
      EXPECT_NE(qobject_cast<ScannerFeedbackPanel*>(screen->overlay()), nullptr);
    }
  }
}

TEST_F(QuickAttendanceScreenTest, AfterAPickByNameMarkedWithClicksTheReaderHasTheFocusForTheNextCard) {
  fx.repo.sessions = {scanSession("run", kDeskNow.addSecs(-600), QStringLiteral("Math"))};
  auto screen = fx.open();
  screen->resize(900, 700);
  screen->show();
  QApplication::setActiveWindow(screen.get());
  UsbScannerListener* reader = screen->usbTab()->listener();
  // Waits up to ten seconds, because the reader takes the focus through the event loop and not
  // within the call that frees it. It is used at the start and again after the mark.
  const auto readerFocused = [&] { return QTest::qWaitFor([&] { return reader->hasFocus(); }, 10'000); };
  ASSERT_TRUE(readerFocused());
  // Real mouse clicks are used here, since click() would not move the keyboard focus as a press on
  // a button can. Without them the test could pass although the focus stays on a button.
  QTest::mouseClick(screen->searchButton(), Qt::LeftButton);
  auto* sheet = qobject_cast<AttendanceResolutionSheet*>(screen->overlay());
  ASSERT_NE(sheet, nullptr);
  ASSERT_NE(sheet->actionButton(), nullptr);
  QTest::mouseClick(sheet->actionButton(), Qt::LeftButton);
  ASSERT_EQ(fx.repo.recorded, std::vector<QString>{"run"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return std::holds_alternative<AttendanceScanReady>(screen->cubit().state()); },
                              QuickAttendanceScreen::kReturnToScannerMs + 10'000))
      << "back to the ready scanner";
  // Without the focus the next card's keys would go to another widget. On failure the message
  // names the widget that has it.
  EXPECT_TRUE(readerFocused()) << "the focus rests on "
                               << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                                               : "nothing");
}

TEST_F(QuickAttendanceScreenTest, AnUnknownCodeShowsTheNotFoundPanelWhoseRetryClearsTheReader) {
  auto screen = fx.open();
  screen->onScan(QStringLiteral("nobody"));
  auto* panel = qobject_cast<ScannerFeedbackPanel*>(screen->overlay());
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->isSuccess());
  ASSERT_NE(panel->searchButton(), nullptr);
  // Retry goes back to ready within the click itself, unlike the timed return after a mark.
  panel->retryButton()->click();
  EXPECT_TRUE(std::holds_alternative<AttendanceScanReady>(screen->cubit().state()));
  EXPECT_EQ(screen->overlay(), nullptr);
  // The search button must be usable again once the panel is gone.
  EXPECT_TRUE(screen->searchButton()->isEnabled());
}

// What a USB reader sends: X11 keycodes (evdev + 8) of a card's keys, then
// Enter, into whatever has the keyboard.
void readCardAtTheDoor(const QString& code) {
  // Holds just the characters of the codes used below. A character that is not in the table is
  // skipped without a message, so a new test code may need a new row.
  struct Key {
    QChar c;
    quint32 keycode;
    int qtKey;
  };
  static const Key keys[] = {{u'c', 54, Qt::Key_C}, {u'z', 52, Qt::Key_Z}, {u'-', 20, Qt::Key_Minus},
                             {u'1', 10, Qt::Key_1}, {u'2', 11, Qt::Key_2}};
  // The assertion inside returns from this lambda only, so the outer loop still goes on to the
  // next key when nothing has the focus.
  const auto send = [](quint32 keycode, int qtKey, const QString& text) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr) << "nothing has the keyboard";
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, keycode, 0, 0, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, keycode, 0, 0, text);
    // The focus is looked up again, because the answer to the key press may have moved it or
    // replaced the widget that had it.
    QApplication::sendEvent(QApplication::focusWidget(), &release);
  };
  for (QChar c : code) {
    for (const Key& k : keys)
      if (k.c == c) send(k.keycode, k.qtKey, QString(c));
  }
  // Enter ends the card; up to here the reader has only characters and no complete code.
  send(36, Qt::Key_Return, QStringLiteral("\r"));
  // What the answer queues (the reader taking the keyboard back) runs
  // before the next card.
  testing::processEvents();
}

TEST_F(QuickAttendanceScreenTest, TheNotFoundPanelAndTheRepeatedCardSheetNeverBlockTheReader) {
  // The codes are in lower case because the simulated keys are sent without Shift and the table
  // holds a small "c".
  fx.repo.students.front().code = QStringLiteral("c-1");
  Student second = testing::attendanceStudent(QStringLiteral("2"), QStringLiteral("Omar Khaled"));
  second.code = QStringLiteral("c-2");
  fx.repo.students.push_back(second);
  fx.repo.sessions = {scanSession("run", kDeskNow.addSecs(-600), QStringLiteral("Math"))};
  QuickAttendanceScreen::Services services;
  services.readerClock = fx.clock.fn();  // the reader's own repeat window follows the test's time
  auto screen = fx.open(std::move(services));
  screen->resize(900, 700);
  screen->show();
  QApplication::setActiveWindow(screen.get());
  UsbScannerListener* reader = screen->usbTab()->listener();
  // Without this wait the first card's keys could go to another widget, or to none.
  ASSERT_TRUE(QTest::qWaitFor([&] { return reader->hasFocus(); }, 10'000)) << "the reader takes the keyboard";

  // An unknown card, then a good one at once: the panel goes and the good
  // card is marked without anyone touching the screen.
  readCardAtTheDoor(QStringLiteral("zzz"));
  auto* notFound = qobject_cast<ScannerFeedbackPanel*>(screen->overlay());
  ASSERT_NE(notFound, nullptr);
  EXPECT_FALSE(notFound->isSuccess());
  // Follows the unknown card with no step of the clock: the repeat window holds back the same
  // code, not a different one.
  readCardAtTheDoor(QStringLiteral("c-1"));
  EXPECT_EQ(fx.repo.recorded, std::vector<QString>{"run"});
  auto* marked = qobject_cast<ScannerFeedbackPanel*>(screen->overlay());
  ASSERT_NE(marked, nullptr);
  EXPECT_TRUE(marked->isSuccess());

  // The same card again later: the "already recorded" sheet; the next
  // student's card closes it and is marked at once.
  fx.clock.advanceSecs(5);
  readCardAtTheDoor(QStringLiteral("c-1"));
  auto* repeated = qobject_cast<AttendanceResolutionSheet*>(screen->overlay());
  ASSERT_NE(repeated, nullptr) << "state " << screen->cubit().state().index() << " focus "
                               << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                                               : "none");
  EXPECT_TRUE(repeated->texts().contains("Attendance was already recorded"));
  // The test repository has one lesson for both students, and the first mark left its status on
  // it. Clearing the status lets the second student's card count as a first mark; otherwise it
  // would open the sheet.
  fx.repo.sessions.front().attendanceStatus.reset();  // not yet marked for the next student
  readCardAtTheDoor(QStringLiteral("c-2"));
  // One entry per student for the same lesson. The repeated card in between added none.
  EXPECT_EQ(fx.repo.recorded, (std::vector<QString>{"run", "run"}));
  marked = qobject_cast<ScannerFeedbackPanel*>(screen->overlay());
  ASSERT_NE(marked, nullptr);
  EXPECT_TRUE(marked->isSuccess());
  // The newest comes first, and the repeated card did not give Mona a second row.
  EXPECT_EQ(screen->recentScans()->shownNames(), (QStringList{"Omar Khaled", "Mona Adel"}));
}

TEST_F(QuickAttendanceScreenTest, TheCameraReadsTheNextCardWhileANotFoundPanelOrASheetIsShown) {
  fx.repo.sessions = {scanSession("run", kDeskNow.addSecs(-600), QStringLiteral("Math"))};
  QuickAttendanceScreen::Services services;
  // Saying that a camera exists is enough to get the camera tab. The test then hands it detections
  // directly and needs no device.
  services.cameraAvailable = [] { return true; };
  auto screen = fx.open(std::move(services));
  screen->setScanSource(BarcodeScanSource::camera);
  BarcodeScanTab* camera = screen->cameraTab();
  ASSERT_NE(camera, nullptr);
  // Enters where a decoded picture would, with a single barcode that carries nothing but its raw
  // text.
  const auto show = [camera](const char* code) {
    camera->handleDetection({DetectedBarcode{.rawValue = QString::fromLatin1(code)}});
  };
  show("nobody");
  ASSERT_NE(qobject_cast<ScannerFeedbackPanel*>(screen->overlay()), nullptr);
  EXPECT_FALSE(camera->isProcessing()) << "the camera is not held by the panel";
  show("C-1");
  // The same single running lesson that a USB scan marks at once stops at the sheet when the
  // camera reads it, so the mark below needs the button.
  auto* sheet = qobject_cast<AttendanceResolutionSheet*>(screen->overlay());
  ASSERT_NE(sheet, nullptr) << "the card was read at once and answered";
  EXPECT_FALSE(camera->isProcessing());
  // Marked by the sheet's button, then the same card again later: the
  // "already recorded" sheet never holds the camera either.
  ASSERT_NE(sheet->actionButton(), nullptr);
  sheet->actionButton()->click();
  EXPECT_EQ(fx.repo.recorded, std::vector<QString>{"run"});
  // Moves past the repeat window, as otherwise the second read of the same card would be dropped
  // and no new sheet would appear.
  fx.clock.advanceSecs(5);
  show("C-1");
  sheet = qobject_cast<AttendanceResolutionSheet*>(screen->overlay());
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->texts().contains("Attendance was already recorded"));
  EXPECT_FALSE(camera->isProcessing());
  // The same unknown code was read at the start, five seconds ago by the test clock, so it is
  // accepted again.
  show("nobody");
  EXPECT_NE(qobject_cast<ScannerFeedbackPanel*>(screen->overlay()), nullptr) << "the next card replaced the sheet";
}

TEST_F(QuickAttendanceScreenTest, AFailedMarkShowsNoOverlayAndReturnsToReady) {
  fx.repo.sessions = {scanSession("run", kDeskNow.addSecs(-600), QStringLiteral("Math"))};
  // Set before the scan, so the lesson is found as usual and only the writing of the mark fails.
  fx.repo.recordFailure = Failure(FailureKind::Database, "disk full");
  auto screen = fx.open();
  screen->onScan(QStringLiteral("C-1"));
  // Checked without a wait: a failed mark goes straight back to ready and does not use the timed
  // return that follows a success.
  EXPECT_TRUE(std::holds_alternative<AttendanceScanReady>(screen->cubit().state()));
  EXPECT_EQ(screen->overlay(), nullptr);
}

TEST_F(QuickAttendanceScreenTest, TheSheetsProfileAndSessionsActionsOpenTheirPages) {
  // A lesson an hour ahead cannot be marked, so the scan stops at the sheet, whose footer buttons
  // are what this test needs.
  fx.repo.sessions = {scanSession("later", kDeskNow.addSecs(3600), QStringLiteral("Math"))};
  auto screen = fx.open();
  screen->onScan(QStringLiteral("C-1"));
  auto* sheet = qobject_cast<AttendanceResolutionSheet*>(screen->overlay());
  ASSERT_NE(sheet, nullptr);
  sheet->profileButton()->click();
  // The fixture collects the routes it is asked to open, and the path ends with the student's id.
  EXPECT_EQ(fx.pushed, QStringList{"/students/1"});
  // The same sheet pointer is used after the profile button and again for the close button, so
  // neither action may close or replace the sheet.
  sheet->sessionsButton()->click();
  EXPECT_NE(screen->sessionHub(), nullptr);
  sheet->closeButton()->click();
  // Closing by hand leads to the same ready state as the timed return, at once.
  EXPECT_TRUE(std::holds_alternative<AttendanceScanReady>(screen->cubit().state()));
}

}  // namespace
}  // namespace quorvi
