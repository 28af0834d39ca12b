// The detailed student report page: the search, the period before and after
// a student is picked, the report area, the busy export.
#include "features/reports/presentation/pages/student_detailed_report_screen.h"

#include "features/reports/presentation/widgets/student_detailed/student_detailed_report_content.h"
#include "features/reports/presentation/widgets/student_detailed/student_search_autocomplete.h"

#include "app/routes/app_route_table.h"
#include "core/router/app_router.h"
#include "core/router/route_state.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "features/reports/presentation/pages/student_reports_routes.h"

#include "student_report_fixture.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

namespace quorvi::testing {
namespace {

// Exercises the student search, the detailed report screen, the report content and the page routed
// at a student's id, using real widgets on test data. The search tests call the static
// suggestions() or type into a live field. The screen tests build from screenDeps(), whose cubit
// reads the fixture's sources and whose PDF step only counts its runs. Picking a student or a
// period goes through the cubit and shows up in areaMode(), read after settle() or waitUntil().
// The fixture's lessons, exams and payments feed the reports, so the loop over languages and
// themes restores them at the start of a pass.
Student named(QString id, QString name) {
  Student s;
  s.id = std::move(id);
  s.name = std::move(name);
  return s;
}

TEST(StudentSearchAutocompleteTest, SuggestionsHoldTheTextIgnoringCase) {
  const std::vector<Student> list{named(u"1"_s, u"Ahmed"_s), named(u"2"_s, u"Sarah"_s), named(u"3"_s, u"Omar"_s)};
  struct Case {
    QString text;
    QStringList names;
  };
  // An empty text suggests nothing rather than the whole list. "AH" is found at the start of Ahmed
  // and at the end of Sarah, and the names keep the list's order. "ar" alone would be in Sarah and
  // Omar, but with the trailing space neither name holds it.
  const Case cases[] = {{u""_s, {}},
                        {u"AH"_s, {u"Ahmed"_s, u"Sarah"_s}},
                        {u"zz"_s, {}},
                        {u"ar "_s, {}},  // not trimmed
                        {u"omar"_s, {u"Omar"_s}}};
  for (const Case& c : cases) {
    QStringList got;
    for (const Student& s : StudentSearchAutocomplete::suggestions(list, c.text)) got << s.name;
    EXPECT_EQ(got, c.names) << c.text.toStdString();
  }
}

TEST(StudentSearchAutocompleteTest, SuggestionsFoldArabicSpellingsAndDigits) {
  const std::vector<Student> list{named(u"1"_s, u"أحمد سامي"_s), named(u"2"_s, u"محمد على"_s),
                                  named(u"3"_s, u"فاطمة 010"_s)};
  struct Case {
    QString text;
    QStringList ids;
  };
  // Each text differs from the stored spelling in one way: alef without its hamza finds 1, final
  // ya for the dotless form finds 2, Arabic-Indic digits find the 010 of 3, and final ha for ta
  // marbuta finds 3. One id per case also shows that the folding does not match too much.
  const Case cases[] = {{u"احمد"_s, {u"1"_s}}, {u"علي"_s, {u"2"_s}}, {u"٠١٠"_s, {u"3"_s}}, {u"فاطمه"_s, {u"3"_s}}};
  for (const Case& c : cases) {
    QStringList got;
    for (const Student& s : StudentSearchAutocomplete::suggestions(list, c.text)) got << s.id;
    EXPECT_EQ(got, c.ids) << c.text.toStdString();
  }
}

TEST(StudentSearchAutocompleteTest, APickedSuggestionStaysClosedWhenTheListComesAgain) {
  const std::vector<Student> list{named(u"1"_s, u"Ahmed"_s), named(u"2"_s, u"Sarah"_s)};
  QWidget window;
  // The window counts as shown, so visibility and focus work, yet nothing appears on the desktop.
  window.setAttribute(Qt::WA_DontShowOnScreen);
  window.resize(600, 400);
  std::vector<QString> picked;
  // Starts with no students, as on a page whose list is still being read; the window owns the
  // widget.
  auto* search = new StudentSearchAutocomplete({}, [&](const Student& s) { picked.push_back(s.id); }, &window);
  search->setGeometry(10, 10, 400, 50);
  window.show();
  // Qt gives keyboard focus only inside the active window, so this comes before setFocus().
  QApplication::setActiveWindow(&window);
  search->field()->setFocus();
  QCoreApplication::processEvents();
  QAbstractItemView* popup = search->completer()->popup();
  // Typed before the list came: the list, once there, is offered.
  QTest::keyClicks(search->field(), u"Ahm"_s);
  // Three letters are typed but there is no student to offer, so the popup must not open empty.
  EXPECT_FALSE(popup->isVisible());
  search->setStudents(list);
  ASSERT_TRUE(popup->isVisible());
  // "Ahm" is in Ahmed and not in Sarah, so row 0, clicked next, is student 1.
  ASSERT_EQ(popup->model()->rowCount(), 1);
  // An item view takes its mouse events on the viewport, and visualRect() is in the viewport's
  // coordinates.
  QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, popup->visualRect(popup->model()->index(0, 0)).center());
  // The callback ran once for the one click; the field's text becoming "Ahmed" is not a second
  // pick.
  EXPECT_EQ(picked, std::vector<QString>{u"1"_s});
  EXPECT_EQ(search->field()->text(), u"Ahmed"_s);
  EXPECT_FALSE(popup->isVisible());
  // The report's states hand the list over again: the pick stays.
  search->setStudents(list);
  // Handed over twice, because a guard that is used up by the first new list would let the popup
  // open on the second.
  search->setStudents(list);
  EXPECT_FALSE(popup->isVisible());
  // Typing again searches again.
  QTest::keyClick(search->field(), Qt::Key_Backspace);
  // The text is now "Ahme", which still matches Ahmed, so the popup has a row to show.
  EXPECT_TRUE(popup->isVisible());
  // Opening the popup again is not a pick: the count stays at the one click.
  EXPECT_EQ(picked.size(), 1u);
}

// Adds to the fixture what the screen needs to run with no file written. GoogleTest builds a new
// object for each test, so the counter and the failure switch start afresh.
class StudentDetailedReportScreenTest : public StudentReportFixture {
protected:
  int exports = 0;
  // Read when the export runs, not when the screen is built, so a test can switch it at any time
  // before exporting.
  bool exportFails = false;
  // The lambdas keep a pointer to this fixture, so a screen built from them must not run an export
  // or make a cubit after the test object is gone.
  StudentDetailedReportScreen::Dependencies screenDeps() {
    StudentDetailedReportScreen::Dependencies d;
    // A factory rather than a cubit: each call makes a new one on the fixture's current sources.
    d.makeCubit = [this] {
      return std::make_shared<StudentDetailedReportCubit>(
          StudentDetailedReportCubit::Dependencies{.getAllStudents = students, .sources = sources()});
    };
    d.pdf.run = [this](const StudentDetailedReportLoaded&, const QString&,
                       const AppLocalizations&) -> std::expected<QString, QString> {
      // Counted before the failure check, so a failed run counts as well.
      ++exports;
      if (exportFails) return std::unexpected(u"disk full"_s);
      return u"/tmp/x.pdf"_s;
    };
    // A fixed noon on 20 March 2026, so that what the screen derives from the current time does
    // not change with the day the tests run.
    d.clock = [] { return QDateTime(QDate(2026, 3, 20), QTime(12, 0)); };
    return d;
  }
};

TEST_F(StudentDetailedReportScreenTest, PeriodFirstThenStudentThenBusyExport) {
  auto* screen = place(new StudentDetailedReportScreen(screenDeps()));
  screen->resize(800, 1000);
  // The students arrive after construction. front() is called on this list below and needs at
  // least one element, so the test stops here if none come.
  ASSERT_TRUE(uikit::waitUntil([&] { return !screen->cubit().studentList().empty(); }));
  EXPECT_EQ(screen->areaMode(), u"initial"_s);
  // Before a report there is no button at all, not a disabled one.
  EXPECT_EQ(screen->exportButton(), nullptr);
  // A period before any student changes the selector only.
  screen->selectPeriod({QDate(2026, 1, 1).startOfDay(), QDate(2026, 1, 31).endOfDay()});
  settle();
  EXPECT_EQ(screen->areaMode(), u"initial"_s);
  // The period is kept although no report was started, ready for the student picked next.
  EXPECT_EQ(screen->period().startDate().date(), QDate(2026, 1, 1));

  screen->search()->pick(screen->cubit().studentList().front());
  ASSERT_TRUE(uikit::waitUntil([&] { return screen->areaMode() == u"loaded"; }));
  ASSERT_NE(screen->exportButton(), nullptr);
  renderToPng(*screen, screenshotPath(u"student_detailed_report_ar_light.png"_s));

  // While it runs the button is disabled; after a failure it works again.
  exportFails = true;
  // Points into the cubit's own state, so it holds only while that state is not replaced. Both
  // exports below use it.
  const auto* loaded = std::get_if<StudentDetailedReportLoaded>(&screen->cubit().state());
  ASSERT_NE(loaded, nullptr);
  screen->exportWith(*loaded, u"Centre"_s);
  // No events are processed between the call and this check: the busy state must be set before
  // exportWith() returns.
  EXPECT_TRUE(screen->isExporting());
  EXPECT_FALSE(screen->exportButton()->isEnabled());
  // A second request during the first must be dropped; the count of 1 below shows that it never
  // reached the PDF step.
  screen->exportWith(*loaded, u"Centre"_s);
  ASSERT_TRUE(uikit::waitUntil([&] { return !screen->isExporting(); }));
  EXPECT_EQ(exports, 1);
  // The run ended with "disk full", so this also shows that an error clears the busy state.
  EXPECT_TRUE(screen->exportButton()->isEnabled());

}

// Each lesson chip in the screen's language and its status colour; a status
// the report does not know is shown as stored, in grey.
TEST_F(StudentDetailedReportScreenTest, LessonChipsSayTheStatusInTheScreensLanguage) {
  struct ChipCase {
    const char* status;
    bool english;
    QString label;
    QColor colour;
  };
  const QColor green(0x1C, 0x9A, 0x66), red(0xD3, 0x3A, 0x3A), amber(0xE0, 0x8E, 0x0B), grey(0x7D, 0x88, 0x9D);
  // Excused and late share amber. "scheduled" stands for a status outside the known four: its
  // label is the same raw text in both languages.
  const std::vector<ChipCase> cases = {
      {"attended", false, u"تم الحضور"_s, green}, {"attended", true, u"Attended"_s, green},
      {"absent", false, u"غائب"_s, red},          {"absent", true, u"Absent"_s, red},
      {"excused", false, u"مُعتذر"_s, amber},     {"excused", true, u"Excused"_s, amber},
      {"late", false, u"متأخر"_s, amber},         {"late", true, u"Late"_s, amber},
      {"scheduled", false, u"scheduled"_s, grey}, {"scheduled", true, u"scheduled"_s, grey},
  };
  for (const ChipCase& c : cases) {
    // A static function of the status and the language, so the table is checked without building a
    // widget.
    const auto chip = StudentDetailedReportContent::statusChip(QString::fromLatin1(c.status), c.english);
    EXPECT_EQ(chip.label, c.label) << c.status << (c.english ? " en" : " ar");
    EXPECT_EQ(chip.colour, c.colour) << c.status << (c.english ? " en" : " ar");
  }
  // The lesson rows as drawn: the chips in the screen's language.
  StudentDetailedReportLoaded loaded;
  loaded.periodSessions = {reportLesson(9, u"attended"_s), reportLesson(10, u"late"_s),
                           reportLesson(11, u"excused"_s), reportLesson(12, u"absent"_s)};
  for (const bool en : {false, true}) {
    // Set before the content is built, so each pass checks a content created in its language, not
    // one that is translated later.
    uikit::useTheme(en, false);
    auto* content = place(new StudentDetailedReportContent(loaded));
    window->resize(600, 900);
    settle();
    QStringList chips;
    for (auto* label : content->findChildren<QWidget*>(u"chipLabel"_s)) {
      // The search by name takes any widget type; those that are not StyledText are skipped.
      if (auto* text = qobject_cast<StyledText*>(label)) chips << text->text();
    }
    EXPECT_TRUE(chips.contains(en ? u"Late"_s : u"متأخر"_s)) << chips.join(u", "_s).toStdString();
    // The comparison respects case: the stored "late" must not be drawn, while the English label
    // "Late" is allowed.
    EXPECT_FALSE(chips.contains(u"late"_s));
    // Scrolled to the end so that the picture shows the bottom of the content, which may be taller
    // than the window.
    content->verticalScrollBar()->setValue(content->verticalScrollBar()->maximum());
    settle();
    renderToPng(*window, screenshotPath(u"student_detailed_lesson_chips_"_s + (en ? u"en"_s : u"ar"_s) + u".png"_s));
    // Removed before the next language, so that the window does not hold two contents at once.
    delete content;
  }
}

// The content's headings (Arabic in both languages, or in the screen's
// language) are laid out in the screen's direction.
TEST_F(StudentDetailedReportScreenTest, HeadingsFollowTheScreensDirection) {
  StudentDetailedReportLoaded loaded;
  loaded.periodSessions = {reportLesson(9, u"attended"_s)};
  loaded.examResults = {reportExamResult(u"Algebra"_s, 3, 8, 10)};
  for (const bool en : {false, true}) {
    SCOPED_TRACE(en ? "English" : "Arabic");
    uikit::useTheme(en, false);
    auto* content = place(new StudentDetailedReportContent(loaded));
    window->resize(600, 900);
    settle();
    const auto headings = content->findChildren<StyledText*>(u"detailedHeading"_s);
    // Without this a renamed object would give an empty list, and the loop below would pass
    // without checking a heading.
    ASSERT_GE(headings.size(), 4);
    for (StyledText* h : headings) {
      EXPECT_EQ(h->layoutDirection(), en ? Qt::LeftToRight : Qt::RightToLeft) << h->text().toStdString();
    }
    delete content;
  }
}

// Every state of the report area and the export dialog, as the teacher sees them.
TEST_F(StudentDetailedReportScreenTest, StatesAndTheExportDialogInBothLanguagesAndThemes) {
  // Geometry has no score, so the pictures include an exam without a result beside one with 8 out
  // of 10.
  exams = {reportExamResult(u"Algebra"_s, 3, 8, 10), reportExamResult(u"Geometry"_s, 5, std::nullopt, 10, true)};
  Payment paid;
  paid.id = u"p1"_s;
  paid.studentId = u"s1"_s;
  paid.amount = 250;
  paid.currency = u"EGP"_s;
  paid.paidAt = QDateTime(QDate(2026, 3, 4), QTime(11, 0));
  paid.method = u"cash"_s;
  paid.notes = u"March"_s;
  payments = {paid};
  lessons.push_back(reportLesson(10, u"late"_s));
  lessons.push_back(reportLesson(11, u"excused"_s));
  // Copied once the three lists are complete; the empty-period step clears the originals in each
  // pass.
  const auto full = std::make_tuple(lessons, exams, payments);
  // Captured by reference in the source below, so changing it affects the next read of a cubit
  // that already exists.
  bool failAttendance = false;
  // Report jobs that were started but have not run yet; release() empties it.
  std::vector<std::function<void()>> held;
  auto d = screenDeps();
  d.makeCubit = [&] {
    // The runner takes its own copy of the sources, so they outlive this call of the factory.
    StudentReportSources src = sources();
    // Only this one source is replaced. Its failure alone is enough to bring the whole area to the
    // error state.
    src.attendanceReport = [&failAttendance](const ReportParams&) -> Result<AttendanceReportData> {
      if (failAttendance) return failed<AttendanceReportData>(DatabaseFailure(u"database is locked"_s));
      return AttendanceReportData{.attendanceRate = 66.7, .absenceRate = 33.3};
    };
    // Each report waits until the test lets it run, so loading can be seen.
    StudentDetailedReportCubit::Runner runner = [&held, src](StudentDetailedReportCubit::Job job) {
      // Shared because QPromise cannot be copied, while a lambda stored in std::function must be.
      auto promise = std::make_shared<QPromise<void>>();
      promise->start();
      held.push_back([promise, job, src] {
        job(src);
        // Finished only after the job has run, so a waiter on the future does not go on before the
        // report is there.
        promise->finish();
      });
      return promise->future();
    };
    return std::make_shared<StudentDetailedReportCubit>(StudentDetailedReportCubit::Dependencies{
        .getAllStudents = students, .sources = src, .runner = std::move(runner)});
  };
  auto release = [&] {
    // The queue is moved out before the jobs run: a job started meanwhile lands in held for the
    // next release and does not disturb this loop.
    auto jobs = std::move(held);
    held.clear();
    for (auto& job : jobs) job();
    settle();
  };
  for (const bool en : {false, true}) {
    for (const bool dark : {false, true}) {
      uikit::useTheme(en, dark);
      // Puts back what the previous pass cleared, before the new screen starts reading.
      std::tie(lessons, exams, payments) = full;
      failAttendance = false;
      const QString tag = QString(en ? u"en"_s : u"ar"_s) + (dark ? u"_dark"_s : u"_light"_s);
      // Settles first so that the picture shows the finished layout. With Arabic and dark,
      // "loading" gives student_detailed_loading_ar_dark.png.
      auto shot = [&](const char* state) {
        settle();
        renderToPng(*window, screenshotPath(u"student_detailed_"_s + QString::fromLatin1(state) + u"_"_s + tag +
                                            u".png"_s));
      };
      auto* screen = place(new StudentDetailedReportScreen(d));
      window->resize(820, 1100);
      ASSERT_TRUE(uikit::waitUntil([&] { return !screen->cubit().studentList().empty(); }));
      EXPECT_EQ(screen->areaMode(), u"initial"_s);
      shot("initial");

      // Typing in the search and picking the suggestion.
      auto* field = screen->search()->findChild<QLineEdit*>();
      ASSERT_NE(field, nullptr);
      field->setFocus();
      QTest::keyClicks(field, u"mon"_s);
      settle();
      // The typed text narrows the list to one student. The pick itself is then made directly,
      // without going through the popup.
      EXPECT_EQ(StudentSearchAutocomplete::suggestions(screen->cubit().studentList(), field->text()).size(), 1u);
      screen->search()->pick(screen->cubit().studentList().front());
      settle();
      // Stays here for as long as the job is held, so the check does not race against a quick
      // report.
      EXPECT_EQ(screen->areaMode(), u"loading"_s);
      EXPECT_EQ(screen->exportButton(), nullptr);
      shot("loading");
      release();
      ASSERT_EQ(screen->areaMode(), u"loaded"_s);
      shot("loaded");

      // The export dialog over the loaded report, then cancelled.
      ASSERT_NE(screen->exportButton(), nullptr);
      screen->exportButton()->click();
      settle();
      AppDialog* dialog = nullptr;
      // Closed dialogs can still be children of the window, so only a visible one is taken.
      for (AppDialog* dl : window->findChildren<AppDialog*>())
        if (dl->isVisible()) dialog = dl;
      ASSERT_NE(dialog, nullptr);
      auto* title = dialog->findChild<QLineEdit*>(u"exportTitleField"_s);
      ASSERT_NE(title, nullptr);
      QTest::keyClicks(title, u"Nour Centre"_s);
      shot("export_dialog");
      auto* cancel = dialog->findChild<QAbstractButton*>(u"exportCancel"_s);
      ASSERT_NE(cancel, nullptr);
      EXPECT_TRUE(cancel->isEnabled());
      EXPECT_TRUE(dialog->findChild<QAbstractButton*>(u"exportConfirm"_s)->isEnabled());
      QTest::mouseClick(cancel, Qt::LeftButton);
      ASSERT_TRUE(uikit::waitUntil([&] {
        for (AppDialog* dl : window->findChildren<AppDialog*>())
          if (dl->isVisible()) return false;
        return true;
      }));
      // The event loop may leave deferred deletions waiting. Carrying them out now removes the
      // cancelled dialog, so the search by name below finds the field of the new one.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      EXPECT_EQ(exports, 0);
      // Cancelling drops the export but not the title that was typed.
      EXPECT_EQ(screen->titleText(), u"Nour Centre"_s);
      // Again, with "تصدير": the title is kept and the export runs once.
      screen->exportButton()->click();
      settle();
      QAbstractButton* confirm = nullptr;
      for (auto* b : window->findChildren<QAbstractButton*>(u"exportConfirm"_s))
        if (b->isVisible()) confirm = b;
      ASSERT_NE(confirm, nullptr);
      EXPECT_EQ(window->findChild<QLineEdit*>(u"exportTitleField"_s)->text(), u"Nour Centre"_s);
      QTest::mouseClick(confirm, Qt::LeftButton);
      // Both conditions are needed: the counter rises inside the PDF step, before the busy state
      // ends.
      ASSERT_TRUE(uikit::waitUntil([&] { return exports == 1 && !screen->isExporting(); }));
      // Back to 0 because the next pass expects no export after its own cancel.
      exports = 0;

      // A period with nothing in it: the two headings and their four cards.
      lessons.clear();
      exams.clear();
      payments.clear();
      // With a student picked, a new period starts a report at once, unlike the period chosen
      // before any student.
      screen->selectPeriod({QDate(2026, 1, 1).startOfDay(), QDate(2026, 1, 31).endOfDay()});
      release();
      // No lessons, exams or payments is still a loaded report, not an error or the initial state.
      ASSERT_EQ(screen->areaMode(), u"loaded"_s);
      shot("empty");

      // A failed read: the full error view, no export button.
      failAttendance = true;
      // Changing the flag reads nothing by itself; the new period starts the read that then fails.
      screen->selectPeriod({QDate(2026, 2, 1).startOfDay(), QDate(2026, 2, 28).endOfDay()});
      release();
      ASSERT_EQ(screen->areaMode(), u"error"_s);
      EXPECT_EQ(screen->exportButton(), nullptr);
      shot("error");
      // Deleted within the pass, because the cubit and its sources refer to local variables and
      // the next screen uses the same window.
      delete screen;
      settle();
    }
  }
}

// "/reports/student/:id": the page still being built, named by the path's id.
class StudentReportScreenTest : public StudentReportFixture {};

TEST_F(StudentReportScreenTest, NamesThePathsIdAndOnlyBackDoesAnything) {
  struct Case {
    bool english;
    std::optional<QString> id;
    QString title;
    QString text;
  };
  const Case cases[] = {
      {true, u"s1"_s, u"Student Report"_s, u"Building student report details... s1"_s},
      {false, u"s1"_s, u"تقرير الطالب"_s, u"جاري بناء تفاصيل تقرير الطالب... s1"_s},
      // An id of no student reads nothing and shows the same page.
      {true, u"no-such-student"_s, u"Student Report"_s, u"Building student report details... no-such-student"_s},
      // Without the parameter: the empty text.
      {false, std::nullopt, u"تقرير الطالب"_s, u"جاري بناء تفاصيل تقرير الطالب... "_s},
  };
  // Signed in, no workspace and each permission granted, so that no guard stands between the test
  // and the page.
  RedirectEnvironment env;
  env.isSignedIn = [] { return true; };
  env.workspaceContext = [] { return std::optional<WorkspaceContext>(); };
  env.can = [](const WorkspaceContext&, WorkspacePermission) { return true; };
  for (const Case& c : cases) {
    uikit::useTheme(c.english, false);
    // The router stays at s1 in each case while the state below carries the case's id, so the text
    // shown must come from the state's path parameter.
    AppRouter router(appRouteTable(u"/reports/student/s1"_s), u"/reports/student/s1"_s, env);
    RouteState state;
    state.pattern = u"/reports/student/:id"_s;
    // Left out entirely for nullopt, which is not the same as inserting an empty id.
    if (c.id) state.pathParameters.insert(u"id"_s, *c.id);
    QWidget* page = place(studentReportRoutePage(router, state, window));
    // The route function returns a page around the screen, so the screen is looked up as a child.
    auto* screen = page->findChild<StudentReportScreen*>();
    ASSERT_NE(screen, nullptr);
    QStringList texts;
    for (StyledText* t : screen->findChildren<StyledText*>()) texts << t->text();
    EXPECT_TRUE(texts.contains(c.title)) << texts.join(u" | "_s).toStdString();
    auto* text = screen->findChild<StyledText*>(u"studentReportText"_s);
    ASSERT_NE(text, nullptr);
    // Compared in full: without an id the text ends in the space after the dots.
    EXPECT_EQ(text->text(), c.text);
    // The download button does nothing yet.
    auto* download = screen->findChild<QAbstractButton*>(u"studentReportDownload"_s);
    ASSERT_NE(download, nullptr);
    download->click();
    settle();
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(text->text(), c.text);
    // An absent id compares unequal to "s1", so there is one picture for each language.
    if (c.id == u"s1"_s) {
      renderToPng(*window, screenshotPath(u"student_report_placeholder_"_s + (c.english ? u"en"_s : u"ar"_s) +
                                          u".png"_s));
    }
    delete page;
  }
  // Back is the one button that acts.
  int backs = 0;
  auto* screen = place(new StudentReportScreen(u"s1"_s, [&backs] { ++backs; }));
  // Clicks the download button too; a count of 1 means that just one button reached the callback.
  for (QAbstractButton* b : screen->findChildren<QAbstractButton*>()) b->click();
  settle();
  EXPECT_EQ(backs, 1);
}

}  // namespace
}  // namespace quorvi::testing
