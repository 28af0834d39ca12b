/*
 * Drives the certificate composer page and the signature pad as real widgets and checks what a
 * teacher would see, store and export. The composer tests seed a test database, open a page
 * through one shared helper, act on it by clicks or through its cubit, then read back widgets,
 * cubit state, table rows and PDF files. Loading, previews, thumbnails and exports finish later,
 * so tests wait for a condition before they assert. Theme, file opener and export sheet answer are
 * set outside the page and have to be put back. The pad tests need no database: they rasterize
 * strokes straight to PNG or draw on a pad in memory. Many tests also write screenshots, which are
 * not compared with anything.
 */
#include "features/certificates/presentation/pages/certificate_composer_page.h"

#include "core/utils/app_date_formatter.h"

#include "features/certificates/data/repositories/certificate_settings_repository_impl.h"
#include "features/certificates/data/repositories/certificates_repository_impl.h"
#include "features/certificates/data/services/certificate_asset_store.h"
#include "features/certificates/data/services/certificate_autofill_service.h"
#include "features/certificates/presentation/widgets/certificate_signature_pad.h"
#include "features/certificates/presentation/widgets/certificate_widgets.h"

#include "../../core/widgets/motion/ui_kit_test_support.h"
#include "certificate_test_fixture.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QTimer>

#include <cmath>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QKeyEvent>
#include <QTest>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

using K = CertificateFieldKey;

// Holds what the composer tests share: a seeded database, the repositories and export service
// built on it, and the window with the current page. Close and push requests from the page land in
// closed and pushed, so a test can check navigation without an app around it.
class CertificateComposerPageTest : public testing::CertificateDatabaseFixture {
protected:
  // Seeds one group, g1, with three students and one exam, e1, then builds the repositories on the
  // same database. The base SetUp has to run first because it provides the connection and db.
  void SetUp() override {
    CertificateDatabaseFixture::SetUp();
    c().execute("INSERT INTO subjects (id, teacher_id, name) VALUES ('math', '1', 'Math')");
    c().execute("INSERT INTO student_groups (id, teacher_id, name, subject_id, grade) VALUES "
                "('g1', '1', 'مجموعة الأوائل', 'math', 'الصف الثالث')");
    const char* names[] = {"سارة أحمد", "عمر خالد", "ليلى حسن"};
    for (int i = 0; i < 3; ++i) {
      const QString id = u"s"_s + QString::number(i + 1);
      c().execute("INSERT INTO students (id, teacher_id, name, group_id) VALUES (?, '1', ?, 'g1')",
                  {id, QString::fromUtf8(names[i])});
      // Membership is written twice, as group_id on the student and as a row in group_members.
      // Keep both in step when adding a student.
      c().execute("INSERT INTO group_members (group_id, student_id) VALUES ('g1', ?)", {id});
    }
    c().execute("INSERT INTO exams (id, group_id, name, date, max_score) VALUES ('e1', 'g1', 'Quiz', 1700000000, 20)");
    // s1 scored 18 and s2 scored 15 out of 20, while s3 was absent and has a NULL score. That gap
    // is what makes a reason that uses the score incomplete for s3.
    c().execute("INSERT INTO exam_scores (id, exam_id, student_id, score, is_absent) VALUES "
                "('x1', 'e1', 's1', 18, 0), ('x2', 'e1', 's2', 15, 0), ('x3', 'e1', 's3', NULL, 1)");
    certs = std::make_shared<CertificatesRepositoryImpl>(
        CertificatesRepositoryImpl::Dependencies{.dao = &db->certificatesDao()});
    settings = std::make_shared<CertificateSettingsRepositoryImpl>(CertificateSettingsRepositoryImpl::Dependencies{
        .dao = &db->certificatesDao(), .assets = std::make_shared<CertificateAssetStore>(),
        .ownDatabaseFileName = u"tavrin_certUid.sqlite"_s});
    // The folder is worked out through a callback, so exports land in "out" under the fixture's
    // own directory, where tests count the PDFs.
    exports = std::make_shared<CertificateExportService>(CertificateExportService::Dependencies{
        .outputFolder = [this] { return dir.filePath(u"out"_s); }});
    // Finished exports are noted in a list here instead of being opened on the desktop. The hook
    // is static and captures this fixture, so it must not outlive the test.
    CertificateExportActions::setFileOpener([this](const QString& p) { opened << p; });
  }
  // Clears the static hooks first, since their lambdas point into the fixture or the test body.
  // The window goes next, while the database that its page reads through the repositories still
  // exists; the base class is torn down last.
  void TearDown() override {
    CertificateExportModeSheet::setTestAnswer({});
    CertificateExportActions::setFileOpener({});
    host.reset();
    CertificateDatabaseFixture::TearDown();
  }

  // Builds a page in a fresh window and returns it once loading has ended. The window owns the
  // page, and each call replaces the window, so a page pointer from an earlier call dangles after
  // the next one. The closed, pushed and opened records carry on across calls within a test.
  CertificateComposerPage* open(CertificateComposerArgs args, QSize size, bool english = false, bool dark = false,
                                std::function<QString(const QDateTime&)> formatDate = {}) {
    // The language is set in three places that must agree: the theme here, the window's locale
    // below, and isArabic in the cubit's dependencies.
    uikit::useTheme(english, dark);
    host = std::make_unique<QWidget>();
    host->setLocale(QLocale(english ? QLocale::English : QLocale::Arabic));
    host->resize(size);
    auto* layout = new QVBoxLayout(host.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // The cubit gets the same repositories and export service as the fixture, so a test can
    // inspect what the page has written. Without a formatDate argument, dates use a short pattern
    // with no year.
    CertificateComposerCubit::Dependencies deps{
        .certificates = certs, .settings = settings,
        .autofill = CertificateComposerSources::from(std::make_shared<CertificateAutofillService>(*db)),
        .exports = exports,
        .formatDate = formatDate ? formatDate : [](const QDateTime& d) { return d.date().toString(u"ddd, MMM d"_s); },
        .isArabic = !english, .args = args};
    CertificateComposerPage::Navigation nav;
    nav.close = [this] { ++closed; };
    nav.push = [this](const QString& l) { pushed << l; };
    auto* page = new CertificateComposerPage(std::make_shared<CertificateComposerCubit>(std::move(deps)), exports,
                                             args.startAtPreview, nav, host.get());
    layout->addWidget(page);
    host->show();
    // Loading is asynchronous. Waiting here lets tests read students, saved reasons and the draft
    // right after open() returns.
    uikit::waitUntil([&] { return page->cubit().state().status != CertificateComposerStatus::loading; }, 5000);
    testing::processEvents();
    return page;
  }
  // Both conditions are needed: an image may still be held from an earlier draft while a newer one
  // is being drawn, and that one must not count as ready.
  bool waitForPreview(CertificateComposerPage* page) {
    return uikit::waitUntil([&] {
      const auto& s = page->cubit().state();
      return s.previewImage.has_value() && !s.isPreviewLoading;
    }, 15000);
  }

  std::shared_ptr<CertificatesRepositoryImpl> certs;
  std::shared_ptr<CertificateSettingsRepositoryImpl> settings;
  std::shared_ptr<CertificateExportService> exports;
  std::unique_ptr<QWidget> host;
  int closed = 0;
  QStringList pushed;
  QStringList opened;
};

// Pins the switch between layouts at a width of 900: 900 is wide, 899 is narrow. In the narrow
// layout the progress bar shows, and the primary button reads as Next until the preview step,
// where it creates the certificate.
TEST_F(CertificateComposerPageTest, WideAndNarrowLayouts) {
  struct Case {
    int width;
    bool startAtPreview;
    bool wide;
    bool progress;
    bool back;
    QString primary;
  };
  const Case cases[] = {
      {900, false, true, false, false, u"إنشاء الشهادة"_s},
      {899, false, false, true, false, u"التالي"_s},
      {899, true, false, true, true, u"إنشاء الشهادة"_s},
  };
  for (const Case& c : cases) {
    auto* page = open({.startAtPreview = c.startAtPreview}, QSize(c.width, 900));
    EXPECT_EQ(page->isWide(), c.wide) << c.width;
    EXPECT_EQ(page->progressBar()->isVisible(), c.progress) << c.width;
    EXPECT_EQ(page->backButton()->isVisible(), c.back) << c.width;
    EXPECT_EQ(page->primaryButton()->text(), c.primary) << c.width;
    EXPECT_FALSE(page->printButton()->isVisible());  // no recipient yet
  }
  // Narrow: Next walks the steps; the step survives a trip to the wide layout.
  auto* page = open({}, QSize(899, 900));
  // Two clicks take the narrow page from step 0 through step 1 to step 2, the design step.
  QTest::mouseClick(page->primaryButton(), Qt::LeftButton);
  QTest::mouseClick(page->primaryButton(), Qt::LeftButton);
  EXPECT_EQ(page->step(), 2);
  EXPECT_TRUE(page->designStep()->isVisible());
  EXPECT_FALSE(page->recipientsStep()->isVisible());
  // The wide layout shows the recipients beside the other steps, so their visibility proves the
  // switch. Going back to 899 must then land on step 2 again, not on the first step.
  host->resize(1200, 900);
  testing::processEvents();
  EXPECT_TRUE(page->recipientsStep()->isVisible());
  host->resize(899, 900);
  testing::processEvents();
  EXPECT_EQ(page->step(), 2);
}

// Follows a group from missing data to exported files. The first create() stops at validation, the
// second issues three records and meets a dismissed sheet, and the third exports those same
// records as separate PDFs.
TEST_F(CertificateComposerPageTest, GroupWithExamCreatesAndExportsAfterTheSheet) {
  auto* page = open({.groupId = u"g1"_s, .examId = u"e1"_s, .reasonPreset = CertificateReasonPreset::examExcellence,
                     .startAtPreview = true},
                    QSize(1280, 900), true);
  ASSERT_TRUE(waitForPreview(page));
  EXPECT_EQ(page->primaryButton()->text(), u"Create certificates"_s);
  EXPECT_TRUE(page->printButton()->isVisible());
  EXPECT_EQ(page->recipientsStep()->noticeText(), u"3 certificates will be created"_s);
  testing::renderToPng(*host, testing::screenshotPath(u"certificate_composer_wide_en.png"_s));

  // Laila was absent: the reason's score is missing for her.
  page->create();
  ASSERT_TRUE(page->cubit().state().validationMessage.has_value());
  EXPECT_EQ(*page->cubit().state().validationMessage, u"أكمل البيانات الناقصة في السبب: الدرجة."_s);
  // An override for s3 alone fills the gap left by the absence, so the next create() passes
  // validation. The scores of s1 and s2 come from the exam.
  page->cubit().overrideRecipientField(u"s3"_s, K::score, u"11"_s);

  int sheets = 0;
  // The test answer stands in for the modal sheet, which would otherwise wait for a user. An empty
  // optional means the sheet was closed without a choice.
  CertificateExportModeSheet::setTestAnswer([&](QDialog&) -> std::optional<CertificateExportMode> {
    ++sheets;
    return std::nullopt;  // dismissed
  });
  page->create();
  // Records are issued before the sheet is asked, so dismissing it leaves three issued records and
  // an open page.
  EXPECT_EQ(sheets, 1);
  EXPECT_EQ(closed, 0);
  ASSERT_EQ(page->cubit().state().issuedRecords.size(), 3u);
  CertificateExportModeSheet::setTestAnswer([&](QDialog& sheet) -> std::optional<CertificateExportMode> {
    ++sheets;
    testing::renderToPng(sheet, testing::screenshotPath(u"certificate_export_mode_sheet_en.png"_s), QSize(420, 320));
    return CertificateExportMode::separatePdfs;
  });
  page->create();  // no second issue
  EXPECT_EQ(sheets, 2);
  // The page closes only when the export is done, so this wait also guarantees that the files
  // exist before they are counted.
  EXPECT_TRUE(uikit::waitUntil([&] { return closed == 1; }, 15000));
  EXPECT_EQ(QDir(dir.filePath(u"out"_s)).entryList({u"*.pdf"_s}, QDir::Files).size(), 3);
  // Three rows after two passes through the sheet show that the retry reused the issued records;
  // issuing again would have left six.
  EXPECT_EQ(count("SELECT COUNT(*) FROM certificates"), 3);
}

// With one recipient there is nothing to choose between, so create() must export without asking.
// The test answer fails the test if the sheet is ever consulted.
TEST_F(CertificateComposerPageTest, OneStudentGoesStraightToOnePdf) {
  auto* page = open({.studentId = u"s1"_s}, QSize(1280, 900));
  // These arguments carry no reason preset, so the reason is typed in through the cubit.
  page->cubit().setReasonText(u"لتميزها"_s);
  ASSERT_TRUE(waitForPreview(page));
  EXPECT_EQ(page->primaryButton()->text(), u"إنشاء الشهادة"_s);
  CertificateExportModeSheet::setTestAnswer([](QDialog&) -> std::optional<CertificateExportMode> {
    ADD_FAILURE() << "no sheet for one certificate";
    return std::nullopt;
  });
  testing::renderToPng(*host, testing::screenshotPath(u"certificate_composer_wide_ar.png"_s));
  page->create();
  EXPECT_TRUE(uikit::waitUntil([&] { return closed == 1; }, 15000));
  EXPECT_EQ(QDir(dir.filePath(u"out"_s)).entryList({u"*.pdf"_s}, QDir::Files).size(), 1);
}

// Follows one score field through its states: empty without an exam, filled from the exam, edited
// by hand, then restored. The badge has to change along with the value.
TEST_F(CertificateComposerPageTest, FieldEditorFollowsTheDraftAndFiltersNumbers) {
  auto* page = open({.groupId = u"g1"_s}, QSize(1280, 900), true);
  // One per-student placeholder for a group of three gives three editors, one for each student.
  page->cubit().setReasonText(u"{{score}}"_s);
  testing::processEvents();
  auto editors = page->contentStep()->perStudentEditors();
  ASSERT_EQ(editors.size(), 3);
  EXPECT_EQ(editors[0]->badgeText(), QString());
  page->cubit().selectExam(u"e1"_s);
  uikit::waitUntil([&] { return page->cubit().state().selectedExamId.has_value(); }, 3000);
  testing::processEvents();
  // The editors are fetched again after the exam is chosen, so the checks run on those the page
  // shows now.
  editors = page->contentStep()->perStudentEditors();
  EXPECT_EQ(editors[0]->field()->text(), u"18"_s);
  EXPECT_EQ(editors[0]->badgeText(), u"Automatic"_s);
  QTest::keyClicks(editors[0]->field(), u"x"_s);  // letters refused
  EXPECT_EQ(editors[0]->field()->text(), u"18"_s);
  editors[0]->field()->clear();
  for (QChar ch : u"١٧٫٥"_s) {
    // QTest::keyClicks sends characters as Latin-1, which has no Arabic-Indic digits, so each
    // character goes in as a key event that carries only its text. The sequence is 17.5 with the
    // Arabic decimal separator, and the field must keep it as typed.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QCoreApplication::sendEvent(editors[0]->field(), &press);
  }
  testing::processEvents();
  EXPECT_EQ(editors[0]->field()->text(), u"١٧٫٥"_s);
  EXPECT_EQ(editors[0]->badgeText(), u"Edited"_s);
  EXPECT_TRUE(editors[0]->canRestore());
  // Dropping the override brings back the exam's 18, and the editor must follow the draft without
  // being fetched again.
  page->cubit().resetRecipientField(u"s1"_s, K::score);
  testing::processEvents();
  EXPECT_EQ(editors[0]->field()->text(), u"18"_s);
}

TEST_F(CertificateComposerPageTest, GalleryShowsPlaceholdersThenEightThumbnails) {
  auto* page = open({}, QSize(1280, 900), true);
  testing::processEvents(20);
  EXPECT_EQ(page->designStep()->thumbnailsShown(), 0);  // no recipient: plain placeholders
  // Thumbnails are drawn for a real recipient, so choosing one student is enough to start them.
  // The long timeout leaves room for eight renders.
  page->cubit().toggleStudent(page->cubit().state().students.front());
  EXPECT_TRUE(uikit::waitUntil([&] { return page->designStep()->thumbnailsShown() == 8; }, 60000))
      << page->designStep()->thumbnailsShown();
}

// Checks the limit on recent reasons, the refill after a deletion, and which placeholders the
// summary counts as per-student values.
TEST_F(CertificateComposerPageTest, ReasonChipsRecentReasonsAndTheSummary) {
  // Eleven saved reasons against eight chips leave three in reserve. After one is deleted ten
  // remain, so the row must still show eight, without the deleted one.
  for (int i = 0; i < 11; ++i) {
    ASSERT_TRUE(certs->recordReasonUse(u"Reason "_s + QString::number(i), u"Text "_s + QString::number(i)));
  }
  auto* page = open({}, QSize(1280, 900), true);
  // Thirteen ready-made reasons, custom left out.
  EXPECT_EQ(page->contentStep()->readyReasonLabels().size(), 13);
  EXPECT_EQ(page->contentStep()->reasonChipLabels().size(), 8);
  const QString firstShown = page->contentStep()->reasonChipLabels().front();
  QString deleted;
  // Chips expose only their labels, while deletion needs an id, so the id is looked up by label.
  // This relies on the labels above being distinct.
  for (const CertificateSavedReason& r : page->cubit().state().savedReasons) {
    if (r.label == firstShown) deleted = r.id;
  }
  page->cubit().deleteReasonPreset(deleted);
  testing::processEvents();
  EXPECT_EQ(page->contentStep()->reasonChipLabels().size(), 8);
  EXPECT_FALSE(page->contentStep()->reasonChipLabels().contains(firstShown));

  struct Case {
    QString text;
    QString summary;
  };
  // The student's name and the date are not listed in the summary. The listed labels do not follow
  // the order of the text: rank, subject, max_score comes out as Out of, Rank, Subject. The
  // separator is the Arabic comma in English too.
  const Case cases[] = {
      {u"Well done"_s, QString()},
      {u"{{student_name}} on {{date}}"_s, QString()},
      {u"{{score}} in {{exam_name}}"_s, u"Per-student values: Exam، Score"_s},
      {u"{{rank}} {{subject}} {{max_score}}"_s, u"Per-student values: Out of، Rank، Subject"_s},
  };
  for (const Case& c : cases) {
    page->cubit().setReasonText(c.text);
    testing::processEvents();
    EXPECT_EQ(page->contentStep()->reasonSummary(), c.summary) << c.text.toStdString();
  }
}

TEST_F(CertificateComposerPageTest, TheProfilesCentreNameAndADateWithItsYearArePrinted) {
  // The spaces around the centre name are deliberate input: the draft and the payload must both
  // hold it trimmed.
  c().execute("UPDATE teachers SET name = 'Mona Adel', center_name = ' Nour Centre '");
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "en" : "ar");
    const QDateTime issued(QDate(2026, 12, 14), QTime(10, 0));
    // The expected date comes from the same function that is passed to the page below, so the
    // payload check proves that the page uses it. The separate check on the year, in the digits of
    // the language, keeps the two from being wrong together.
    const QString date = CertificateComposerPage::issueDateText(english, issued);
    EXPECT_TRUE(date.contains(english ? u"2026"_s : u"٢٠٢٦"_s)) << date.toStdString();
    auto* page = open({.studentId = u"s2"_s}, QSize(1280, 1000), english, false,
                      [english](const QDateTime& d) { return CertificateComposerPage::issueDateText(english, d); });
    page->cubit().setIssueDate(issued);
    EXPECT_EQ(page->cubit().state().draft.sharedFields.valueOf(CertificateFieldKey::centerName), u"Nour Centre"_s);
    const std::vector<CertificateRenderPayload> payloads = page->cubit().buildAllPayloads();
    ASSERT_EQ(payloads.size(), 1U);
    EXPECT_EQ(payloads.front().dateText, date);
    EXPECT_EQ(payloads.front().centerName, u"Nour Centre"_s);
    ASSERT_TRUE(waitForPreview(page));
    QImage preview;
    ASSERT_TRUE(preview.loadFromData(*page->cubit().state().previewImage, "PNG"));
    preview.save(testing::screenshotPath(u"certificate_profile_centre_%1.png"_s.arg(english ? u"en"_s : u"ar"_s)));
  }
  // The theme is shared by the whole test process, so the last English run is undone for the tests
  // that follow.
  uikit::useTheme(false, false);
}

// The issue date's calendar opens in the page's language and direction,
// without week numbers.
TEST_F(CertificateComposerPageTest, TheIssueDateCalendarSpeaksThePagesLanguage) {
  const struct {
    bool english;
    QString month;
    QString year;
    Qt::LayoutDirection direction;
  } cases[] = {
      {false, u"مارس"_s, u"٢٠٢٦"_s, Qt::RightToLeft},
      {true, u"March"_s, u"2026"_s, Qt::LeftToRight},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.english ? "en" : "ar");
    auto* page = open({.studentId = u"s1"_s}, QSize(1280, 900), c.english);
    const QDateTime issued(QDate(2026, 3, 4), QTime(10, 0));
    page->cubit().setIssueDate(issued);
    // The date button is found by the text it shows. The search repeats until the button has
    // caught up with the new issue date.
    QPushButton* dateButton = nullptr;
    const QString shown = AppDateFormatter::mediumDate(c.english ? u"en"_s : u"ar"_s, issued);
    const bool found = uikit::waitUntil([&] {
      for (QPushButton* b : page->findChildren<QPushButton*>())
        if (b->text() == shown) dateButton = b;
      return dateButton != nullptr;
    });
    ASSERT_TRUE(found) << shown.toStdString();
    // The calendar's dialog runs its own loop: it is read, then closed, from there.
    struct Seen {
      bool found = false;
      Qt::LayoutDirection direction = Qt::LayoutDirectionAuto;
      QCalendarWidget::VerticalHeaderFormat weeks = QCalendarWidget::ISOWeekNumbers;
      QString month;
      QString year;
    } seen;
    // click() does not return while the dialog is open, so the checks run from a timer that the
    // dialog's own event loop keeps firing.
    QTimer look;
    look.setInterval(5);
    QObject::connect(&look, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      QCalendarWidget* calendar = dialog ? dialog->findChild<QCalendarWidget*>() : nullptr;
      // Until the calendar is on screen the timer keeps running and tries again 5 ms later.
      if (!calendar || !calendar->isVisible()) return;
      // Stopped before the reading and rendering, so that events handled meanwhile cannot start a
      // second look.
      look.stop();
      seen.found = true;
      seen.direction = calendar->layoutDirection();
      seen.weeks = calendar->verticalHeaderFormat();
      // These are the object names that QCalendarWidget gives its own header buttons; Qt offers no
      // public accessor for them.
      seen.month = calendar->findChild<QToolButton*>(u"qt_calendar_monthbutton"_s)->text();
      seen.year = calendar->findChild<QToolButton*>(u"qt_calendar_yearbutton"_s)->text();
      testing::renderToPng(*dialog, testing::screenshotPath(
                                        u"certificate_issue_date_calendar_%1.png"_s.arg(c.english ? u"en"_s : u"ar"_s)));
      // Rejecting ends the dialog's loop, which lets click() return, and leaves the issue date as
      // it was.
      dialog->reject();
    });
    look.start();
    dateButton->click();
    // Covers the case where click() returned without a calendar being seen; the timer must not
    // fire into the checks below.
    look.stop();
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.direction, c.direction);
    EXPECT_EQ(seen.weeks, QCalendarWidget::NoVerticalHeader);
    EXPECT_EQ(seen.month, c.month);
    EXPECT_EQ(seen.year, c.year);
    EXPECT_EQ(page->cubit().state().draft.issueDate, issued);  // closed without a pick
  }
  uikit::useTheme(false, false);
}

// Writes pictures for each mix of language and theme and asserts nothing: the wide page for a
// group, then the five narrow steps for one student.
TEST_F(CertificateComposerPageTest, Screenshots) {
  for (bool english : {false, true}) {
    for (bool dark : {false, true}) {
      const QString tag = QString(english ? u"en"_s : u"ar"_s) + (dark ? u"_dark"_s : u"_light"_s);
      auto* page = open({.groupId = u"g1"_s, .examId = u"e1"_s, .reasonPreset = CertificateReasonPreset::examExcellence},
                        QSize(1280, 1000), english, dark);
      waitForPreview(page);
      testing::renderToPng(*host, testing::screenshotPath(u"certificate_composer_wide_"_s + tag + u".png"_s));
      // This call destroys the wide page, so only narrow may be used from here on.
      auto* narrow = open({.studentId = u"s2"_s}, QSize(600, 1000), english, dark);
      for (int step = 0; step < 5; ++step) {
        if (step == 4) waitForPreview(narrow);
        testing::processEvents();
        testing::renderToPng(*host, testing::screenshotPath(u"certificate_composer_narrow_"_s + tag + u"_step"_s +
                                                            QString::number(step) + u".png"_s));
        // Steps 0 to 3 move on with the primary button. On step 4 the same button creates the
        // certificate, so it is not clicked there.
        if (step < 4) QTest::mouseClick(narrow->primaryButton(), Qt::LeftButton);
      }
    }
  }
  uikit::useTheme(false, false);
}

// The gallery on a desktop window: tiles as wide as their column, as tall as
// their proportion gives, the thumbnail across the tile and the name whole.
class CertificateDesignStepTest : public CertificateComposerPageTest {};

// Measures the gallery tiles against the window's own column rule, at two desktop sizes and one
// narrow size, in both languages. The narrow size is below 900, so the design step is reached by
// two clicks.
TEST_F(CertificateDesignStepTest, TilesTakeTheirColumnAndProportionAtDesktopSizes) {
  for (const QSize size : {QSize(1280, 720), QSize(1920, 1080), QSize(600, 720)}) {
    for (bool english : {false, true}) {
      const QString tag = u"%1x%2_%3"_s.arg(size.width()).arg(size.height()).arg(english ? u"en"_s : u"ar"_s);
      SCOPED_TRACE(tag.toStdString());
      auto* page = open({.studentId = u"s1"_s}, size, english);
      if (size.width() < 900) {  // narrow: the design step alone
        QTest::mouseClick(page->primaryButton(), Qt::LeftButton);
        QTest::mouseClick(page->primaryButton(), Qt::LeftButton);
      }
      CertificateDesignStep* step = page->designStep();
      ASSERT_TRUE(step->isVisible());
      ASSERT_TRUE(uikit::waitUntil([&] { return step->thumbnailsShown() == 8; }, 60000)) << step->thumbnailsShown();
      testing::processEvents(5);
      // The design step in view, as the teacher scrolls to it.
      QWidget* scrolled = step;
      while (scrolled && !qobject_cast<QScrollArea*>(scrolled)) scrolled = scrolled->parentWidget();
      if (auto* scroll = qobject_cast<QScrollArea*>(scrolled)) {
        // The step's top is mapped to the coordinates of the scrolled content, which is the value
        // the scroll bar needs to bring it to the top of the view.
        scroll->verticalScrollBar()->setValue(step->mapTo(scroll->widget(), QPoint(0, 0)).y());
        testing::processEvents(3);
      }
      testing::renderToPng(*host, testing::screenshotPath(u"certificate_design_step_"_s + tag + u".png"_s));
      QList<QToolButton*> tiles;
      for (QToolButton* b : step->findChildren<QToolButton*>()) {
        // The step may hold other tool buttons; the tiles are the checkable ones with a label
        // inside.
        if (b->isCheckable() && b->findChild<QLabel*>()) tiles << b;
      }
      ASSERT_EQ(tiles.size(), 8);
      const int available = tiles.front()->parentWidget()->width();
      // From 560 on there are two columns with a gap of 10. At 560 a tile is (560 - 10) / 2 = 275
      // wide and 275 / 1.15, about 239, high. At 559 the single tile is 559 wide and 559 / 1.55,
      // about 361, high.
      const int columns = available >= 560 ? 2 : 1;
      const double ratio = columns == 2 ? 1.15 : 1.55;
      const int expectedWidth = (available - 10 * (columns - 1)) / columns;
      // On a busy machine the tiles take their height, and the thumbnails
      // their scale, a few layout passes after the thumbnails arrive.
      (void)uikit::waitUntil([&] {
        for (QToolButton* tile : tiles) {
          auto* image = tile->findChild<QLabel*>(u"templateThumbnail"_s);
          // Uses the same tolerance as the checks below. If the layout has not settled in time the
          // loop simply ends, and those checks report which tile is off.
          if (std::abs(tile->height() - tile->width() / ratio) > 2 || !image || image->pixmap().width() < 200)
            return false;
        }
        return true;
      }, 10000);
      for (QToolButton* tile : tiles) {
        const std::string name = tile->accessibleName().toStdString();
        EXPECT_NEAR(tile->width(), expectedWidth, 2) << name << " in " << available;
        EXPECT_NEAR(tile->height(), tile->width() / ratio, 2) << name;
        // The thumbnail spans the tile and keeps the certificate's shape.
        QLabel* image = tile->findChild<QLabel*>(u"templateThumbnail"_s);
        ASSERT_NE(image, nullptr);
        const QPixmap shown = image->pixmap();
        ASSERT_FALSE(shown.isNull()) << name;
        // As large as its area allows: across it or from its top to its bottom.
        const QSizeF logical = QSizeF(shown.size()) / shown.devicePixelRatio();
        EXPECT_GE(image->width(), tile->width() - 20) << name;
        EXPECT_TRUE(std::abs(logical.width() - image->width()) <= 2 || std::abs(logical.height() - image->height()) <= 2)
            << name << " " << logical.width() << "x" << logical.height() << " in " << image->width() << "x"
            << image->height();
        EXPECT_GE(logical.width(), 200) << name;
        // 297 / 210 is about 1.414. The comparison uses the raw pixel size, since the pixel ratio
        // cancels out.
        EXPECT_NEAR(double(shown.width()) / shown.height(), 297.0 / 210.0, 0.05) << name;
        // The name is readable whole on its line.
        QLabel* title = tile->findChild<QLabel*>(u"templateName"_s);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), tile->accessibleName());
        // Compares the drawn length of the text with the room inside the label, which catches a
        // name that is cut although its text is complete.
        EXPECT_LE(title->fontMetrics().horizontalAdvance(title->text()), title->contentsRect().width()) << name;
        EXPECT_GE(title->width(), tile->width() * 0.6) << name;
        // The muted line keeps to two lines.
        QLabel* note = tile->findChild<QLabel*>(u"templateNote"_s);
        ASSERT_NE(note, nullptr);
        EXPECT_LE(note->text().count(u'\n'), 1) << name;
        // Asks how high the wrapped note needs to be at its current width; needing more than it
        // has would mean a clipped line.
        EXPECT_LE(note->heightForWidth(note->width()), note->height() + 2) << note->text().toStdString();
      }
    }
  }
  uikit::useTheme(false, false);
}

}  // namespace
}  // namespace quorvi

namespace quorvi {
namespace {

class CertificateSignaturePadTest : public ::testing::Test {};

// Decodes a PNG for checking. Bytes that cannot be decoded give a null image of width 0, so the
// size checks fail instead of crashing.
QImage padImage(const QByteArray& png) {
  QImage image;
  image.loadFromData(png, "PNG");
  return image;
}

// Checks the pixel size of the PNG for dots and for lines. For a dot of width 1.6 the side is 2 *
// 1.6 + 24 = 27.2, times 4 is 108.8, rounded up to 109.
TEST_F(CertificateSignaturePadTest, PngSizesAndScales) {
  // A dot: square bounds of 2 * width + 24, always at the cap of 4.
  for (double width : {1.6, 3.2, 6.4}) {
    auto png = CertificateSignaturePad::rasterize({{CertificateSignaturePad::kBlack, width, {QPointF(50, 50)}}});
    ASSERT_TRUE(png);
    const QImage image = padImage(*png);
    EXPECT_EQ(image.width(), static_cast<int>(std::ceil((2 * width + 24) * 4))) << width;
    EXPECT_EQ(image.width(), image.height());
  }
  // Width of the bounds after widening: 300 gives scale 3, 1000 gives 1, 150 the cap of 4.
  const struct {
    double span;
    int width;
  } cases[] = {{300, 900}, {1000, 1000}, {150, 600}};
  for (const auto& c : cases) {
    const double w = 2.0;
    // Works back from the wanted span to the line's length by taking off the margin and the
    // widening. For 300 that is 300 - 24 - 4 = 272, so the line runs from x = 10 to x = 282.
    const double inner = c.span - 24 - 2 * w;
    auto png = CertificateSignaturePad::rasterize(
        {{CertificateSignaturePad::kBlack, w, {QPointF(10, 10), QPointF(10 + inner, 10)}}});
    ASSERT_TRUE(png);
    EXPECT_EQ(padImage(*png).width(), c.width) << c.span;
  }
  EXPECT_EQ(CertificateSignaturePad::rasterize({}), std::nullopt);
}

// Under the app's style sheet the pad's texts keep their room: the bar's
// action stays a text button, and the ink swatches keep their size beside
// their label.
TEST_F(CertificateSignaturePadTest, TheBarActionAndTheInkLabelAreNotCut) {
  uikit::useTheme(false, false);
  CertificateSignaturePad pad(true);
  pad.resize(800, 800);
  pad.setVisible(true);
  testing::processEvents(5);
  QPushButton* use = nullptr;
  QLabel* ink = nullptr;
  // The button and the label are matched by their text in either language, so the search does not
  // depend on the language in force.
  for (QPushButton* b : pad.findChildren<QPushButton*>())
    if (b->text() == u"استخدام التوقيع"_s || b->text() == u"Use this signature"_s) use = b;
  for (QLabel* l : pad.findChildren<QLabel*>())
    if (l->text() == u"لون الحبر"_s || l->text() == u"Ink colour"_s) ink = l;
  ASSERT_NE(use, nullptr);
  ASSERT_NE(ink, nullptr);
  EXPECT_FALSE(use->isDefault());
  EXPECT_GE(use->width(), use->sizeHint().width());
  int swatches = 0;
  for (QToolButton* t : pad.findChildren<QToolButton*>()) {
    // Swatches are the named tool buttons that sit directly on the pad. Buttons nested in other
    // widgets, such as a bar, are skipped.
    if (t->accessibleName().isEmpty() || t->parentWidget() != &pad) continue;
    ++swatches;
    EXPECT_EQ(t->size(), QSize(28, 28)) << t->accessibleName().toStdString();
    EXPECT_FALSE(t->geometry().intersects(ink->geometry())) << t->accessibleName().toStdString();
  }
  EXPECT_EQ(swatches, 2);
}

// Draws a black line at y = 0 and a dark blue one at y = 60. The corner lies in the margin, and
// mid-height on the right edge lies between the lines, so both pixels must be fully transparent.
TEST_F(CertificateSignaturePadTest, TransparentOutsideTheInkAndTwoInksKept) {
  auto png = CertificateSignaturePad::rasterize(
      {{CertificateSignaturePad::kBlack, 6, {QPointF(0, 0), QPointF(100, 0)}},
       {CertificateSignaturePad::kDarkBlue, 6, {QPointF(0, 60), QPointF(100, 60)}}});
  ASSERT_TRUE(png);
  const QImage image = padImage(*png).convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(image.pixel(image.width() - 1, image.height() / 2)), 0);
  bool black = false;
  bool blue = false;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      // Softened pixels at the edge of a stroke may have blended colours, so only fully opaque
      // ones are compared with the two inks.
      if (qAlpha(p) < 255) continue;
      if (QColor(p) == CertificateSignaturePad::kBlack) black = true;
      if (QColor(p) == CertificateSignaturePad::kDarkBlue) blue = true;
    }
  }
  EXPECT_TRUE(black);
  EXPECT_TRUE(blue);
}

// Walks through the stroke history, then through saving with and without the default option.
TEST_F(CertificateSignaturePadTest, UndoRedoClearAndTheCheckBox) {
  uikit::useTheme(false, false);
  CertificateSignaturePad pad(true);
  for (int i = 0; i < 3; ++i) {
    pad.start(QPointF(10 + i * 30, 20));
    pad.extend(QPointF(30 + i * 30, 60));
  }
  pad.undo();
  EXPECT_TRUE(pad.canRedo());
  // Undo left two strokes and one to redo. Starting a new stroke makes three again and drops the
  // undone one for good.
  pad.start(QPointF(5, 5));
  EXPECT_FALSE(pad.canRedo());
  EXPECT_EQ(pad.strokes().size(), 3u);
  pad.clear();
  EXPECT_FALSE(pad.canUndo());
  // Clearing also empties the history, so this undo has nothing to bring back and the pad stays
  // empty.
  pad.undo();
  EXPECT_TRUE(pad.strokes().empty());
  EXPECT_FALSE(pad.save());  // no ink: a notice, the page stays
  ASSERT_NE(pad.saveAsDefaultBox(), nullptr);
  pad.resize(700, 500);
  pad.start(QPointF(100, 200));
  // Forty points along a wave from x = 100 to x = 490 give the screenshot a curved stroke beside
  // the straight one.
  for (int i = 0; i < 40; ++i) pad.extend(QPointF(100 + i * 10, 200 + 40 * std::sin(i / 3.0)));
  pad.setInk(CertificateSignaturePad::kDarkBlue);
  pad.start(QPointF(120, 300));
  pad.extend(QPointF(480, 280));
  pad.QWidget::show();
  testing::renderToPng(pad, testing::screenshotPath(u"certificate_signature_pad_ar.png"_s));
  pad.setSaveAsDefault(true);
  ASSERT_TRUE(pad.save());
  EXPECT_TRUE(pad.result()->saveAsDefault);

  // Built with false, the pad has no check box at all, and its result must not ask to become the
  // default. A single point is enough ink to save.
  CertificateSignaturePad fromSettings(false);
  EXPECT_EQ(fromSettings.saveAsDefaultBox(), nullptr);
  fromSettings.start(QPointF(10, 10));
  ASSERT_TRUE(fromSettings.save());
  EXPECT_FALSE(fromSettings.result()->saveAsDefault);
}

}  // namespace
}  // namespace quorvi
