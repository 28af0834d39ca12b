/*
 * Exercises the lesson follow-up sheet against a real test database, with its outside
 * collaborators replaced by closures that record what was asked of them. The fixture's deps()
 * supplies the loader, the lesson re-reader, the launcher, the route pusher and a fixed clock, and
 * open() shows the sheet and captures editor requests and closing results. Editor answers and
 * route closings do not happen by themselves: a test fires the captured callback to play the user
 * coming back. Rows have to be in the database before the load that should see them, so tests
 * write them before open() or before answering an edit. The later tests check the editor opener
 * without a sheet and render each state of the sheet to images.
 */
#include "features/private_students/presentation/widgets/follow_up_sheet/lesson_follow_up_sheet.h"

#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "features/daily_followup/data/daily_follow_up_report_service_impl.h"
#include "features/daily_followup/presentation/daily_parent_report_launcher.h"
#include "features/private_students/presentation/services/lesson_follow_up_editor.h"
#include "features/private_students/presentation/widgets/follow_up_sheet/lesson_follow_up_parts.h"
#include "l10n/app_localizations.h"

#include "../../core/database/daos/lesson_fixture.h"
#include "private_screens_test_support.h"
#include "test_support.h"

#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

/// What the sheet asked of the parent report launcher.
class SheetRecordingLauncher final : public DailyParentReportLauncher {
public:
  void openGroup(QWidget*, const QMap<QString, DailyFollowUpDraft>&, const DailyGroupReportData&,
                 const std::vector<DailyStudentReportData>&, const QMap<QString, ParentDailyReportFactOverrides>&) override {
    ++groups;
  }
  void openStudent(QWidget*, const DailyFollowUpDraft& draft, const DailyStudentReportData& report,
                   const std::optional<ParentDailyReportFactOverrides>& overrides) override {
    // Drafts and reports grow together, so the same index in both lists belongs to one call, while
    // overridden keeps just the latest call's value.
    drafts.push_back(draft);
    reports.push_back(report);
    overridden = overrides.has_value();
  }
  int groups = 0;
  bool overridden = false;
  std::vector<DailyFollowUpDraft> drafts;
  std::vector<DailyStudentReportData> reports;
};

// Camil (s3) with his private lesson P1 on 4 March 2024 at 10:00, read
// through the real report service of a migrated account.
class LessonFollowUpSheetTest : public testing::LessonFixture {
protected:
  void SetUp() override {
    LessonFixture::SetUp();
    // English labels and reduced motion are shared settings rather than fixture members, so
    // TearDown sets them back for the tests that follow.
    testing::usePrivateScreenLook({.english = true});
    ReduceMotion::setEnabled(true);
    addLesson({.id = u"P1"_s, .when = testing::at(2024, 3, 4, 10), .student = u"s3"_s});
    // The stored row gets the same 45 minutes as the in-memory lesson below, so the row and the
    // object handed to the sheet agree.
    c().execute("UPDATE sessions SET duration_minutes = 45 WHERE id = 'P1'");
    reports = std::make_shared<DailyFollowUpReportServiceImpl>(*db);
    student.id = u"s3"_s;
    student.name = u"Camil"_s;
    lesson.id = u"P1"_s;
    lesson.studentId = u"s3"_s;
    lesson.scheduledAt = testing::at(2024, 3, 4, 10);
    lesson.durationMinutes = 45;
    window = new QWidget();
    // Lets Qt lay the window out and treat it as shown without putting it on the screen. A child
    // widget's isVisible() holds only while its ancestors are shown, and the tests ask that of the
    // sheet's overlay.
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->resize(900, 760);
    window->show();
    testing::processEvents();
  }
  void TearDown() override {
    // The window goes first, while the database fixture and the recording members still exist.
    delete window;
    testing::usePrivateScreenLook({});
    ReduceMotion::setEnabled(false);
    LessonFixture::TearDown();
  }

  LessonFollowUpSheet::Dependencies deps() {
    LessonFollowUpSheet::Dependencies d;
    d.loader = [this](const QString& sessionId, const QString& studentId, LessonFollowUpSheet::LoadDone done) {
      // Counts requests, including those that are then held back or made to fail.
      ++loads;
      if (holdLoads) {
        // A held load reads the database when the test runs it, not when the sheet asked for it.
        // Since holding is checked before failing, a load requested with both flags set is parked
        // and later does a real read.
        held.push_back([this, sessionId, studentId, done] {
          done(LessonFollowUpSheet::loadFrom(*reports, sessionId, studentId));
        });
        return;
      }
      if (failLoads) return done(std::unexpected(DatabaseFailure(u"database is locked"_s)));
      done(LessonFollowUpSheet::loadFrom(*reports, sessionId, studentId));
    };
    // Disregards the lesson it is given and answers with freshLesson. That is empty by default,
    // which stands for a lesson that can no longer be read.
    d.lessonReloader = [this](const Session&, std::function<void(std::optional<Session>)> done) {
      ++rereads;
      done(freshLesson);
    };
    d.launcher = [this]() -> DailyParentReportLauncher* { return &launcher; };
    // Navigation is noted but not performed. The closing callback of the latest route is kept, and
    // calling it plays the user's return from that page.
    d.push = [this](const QString& location, std::function<void()> closed) {
      pushed << location;
      pushedClosed = std::move(closed);
    };
    // A fixed moment, six days after P1, keeps the results independent of the day the tests run.
    d.now = [] { return testing::at(2024, 3, 10, 12); };
    return d;
  }

  // Shows a sheet for the current values of student and lesson, so a test changes those members
  // first. Each call replaces frame, and close() therefore acts on the sheet opened last. The
  // editor callback is stored unanswered, which leaves the sheet waiting until the test calls it.
  LessonFollowUpSheet* open() {
    frame = LessonFollowUpSheet::showWith(
        deps(), window, student, lesson, std::nullopt,
        [this](QWidget* context, const Session& l, std::function<void(bool)> answer) {
          editorContexts.push_back(context);
          edited.push_back(l.id);
          answers.push_back(std::move(answer));
        },
        [this](bool changed) { results.push_back(changed); });
    testing::processEvents();
    // Gives null when the frame's content is not the expected sheet type.
    return qobject_cast<LessonFollowUpSheet*>(frame->content());
  }
  // Events are processed after dismissing because callers read results, or open the next sheet,
  // straight away.
  void close() {
    frame->dismiss();
    testing::processEvents();
  }

  // Fills P1 with one value for each part of the sheet. The score of 7 has no maximum, the note
  // has spaces around it to be trimmed, and the five exams cover the different result colours. The
  // row ids are fixed, so call it once per test.
  void recordFullLesson() {
    c().execute("UPDATE sessions SET status = 'attended', performance_score = 4, homework = 'not_done', "
                "recitation_score = 7, notes = ' Great focus ' WHERE id = 'P1'");
    c().execute("INSERT INTO exams (id, student_id, session_id, name, max_score) VALUES "
                "('e1', 's3', 'P1', 'Quiz A', 10), ('e2', 's3', 'P1', 'Quiz B', 10), "
                "('e3', 's3', 'P1', 'Quiz C', 10), ('e4', 's3', 'P1', 'Quiz D', 10), ('e5', 's3', 'P1', 'Quiz E', 10)");
    c().execute("INSERT INTO exam_scores (id, exam_id, student_id, score, is_absent) VALUES "
                "('x1', 'e1', 's3', 8.5, 0), ('x2', 'e2', 's3', 8, 0), ('x3', 'e3', 's3', 5, 0), "
                "('x4', 'e4', 's3', 4.5, 0), ('x5', 'e5', 's3', NULL, 1)");
  }

  static std::vector<LessonFactTile*> tilesOf(LessonFollowUpSheet* sheet) {
    auto* grid = sheet->findChild<LessonFactGrid*>();
    // Without a grid the list is empty, so callers assert its size before indexing.
    return grid ? grid->tiles() : std::vector<LessonFactTile*>{};
  }
  static QString headerDate(LessonFollowUpSheet* sheet) {
    // Looks the label up anew on each call, so a comparison before and after an edit sees the
    // current text. The label must exist, as the result is not checked for null.
    return sheet->header()->findChild<StyledText*>(u"lesson-follow-up-date"_s)->text();
  }

  std::shared_ptr<DailyFollowUpReportServiceImpl> reports;
  Student student;
  Session lesson;
  QWidget* window = nullptr;
  // Refers to the sheet opened last; an earlier one still open is no longer reachable through it.
  AppBottomSheet* frame = nullptr;
  SheetRecordingLauncher launcher;
  int loads = 0;
  int rereads = 0;
  bool failLoads = false;
  bool holdLoads = false;
  std::vector<std::function<void()>> held;
  // What the next re-read of the lesson returns; empty means it could not be read.
  std::optional<Session> freshLesson;
  std::vector<QWidget*> editorContexts;
  QStringList edited;
  // One entry per editor request, in step with editorContexts and edited, so back() answers the
  // most recent request.
  std::vector<std::function<void(bool)>> answers;
  // One entry per reported closing: true when the sheet says that something changed.
  std::vector<bool> results;
  QStringList pushed;
  std::function<void()> pushedClosed;
};

LessonFollowUpData sheetData(SessionFollowUpAttendance attendance, std::vector<DailyFollowUpExamEntry> exams,
                             std::vector<ResolvedFollowUpField> fields) {
  // Sets the three inputs that the record rule is tested with and leaves the rest at its defaults,
  // so a case's outcome can be traced to one of them.
  LessonFollowUpData d;
  d.projection.attendance = attendance;
  d.report.examEntries = std::move(exams);
  d.report.fields = std::move(fields);
  return d;
}

TEST_F(LessonFollowUpSheetTest, WhatCountsAsARecordOfTheLesson) {
  using S = FollowUpFieldSource;
  // The first two texts are the Arabic placeholders for "not recorded" and "none", and the third
  // is only spaces. All three are present as strings yet must count as no value.
  const ResolvedFollowUpField unset{u"Homework"_s, u"غير مسجل"_s, S::followUpColumn, u"homework"_s};
  const ResolvedFollowUpField none{u"Note"_s, u"لا يوجد"_s, S::followUpColumn, u"teacher_note"_s};
  const ResolvedFollowUpField blank{u"Custom"_s, u"   "_s, S::customField, u"f1"_s};
  // These three fields have real text, but their canonical sources restate dues, attendance and
  // exams kept elsewhere. Counting them would make a lesson look recorded because of, say, monthly
  // dues alone.
  const ResolvedFollowUpField dues{u"Dues"_s, u"150 ج.م"_s, S::canonicalMonthlyDues, u"monthly_dues"_s};
  const ResolvedFollowUpField attended{u"Attendance"_s, u"حضر"_s, S::canonicalAttendance, u"attendance"_s};
  const ResolvedFollowUpField examsText{u"Exams"_s, u"Quiz 8/10"_s, S::canonicalExams, u"exams"_s};
  const ResolvedFollowUpField done{u"Homework"_s, u"منجز"_s, S::followUpColumn, u"homework"_s};
  const ResolvedFollowUpField custom{u"Tajweed"_s, u"Good"_s, S::customField, u"f2"_s};
  const DailyFollowUpExamEntry absentExam{u"Quiz"_s, 10, std::nullopt, true};
  // An optional holding 0.0 is a score, unlike the empty optional of the exam above. A test on the
  // number's truth instead of on its presence would lose a student's zero.
  const DailyFollowUpExamEntry scored{u"Quiz"_s, 10, 0.0, false};
  struct Case {
    const char* name;
    LessonFollowUpData data;
    bool record;
  };
  using A = SessionFollowUpAttendance;
  // A record needs attendance that was taken, an exam with a score, or a follow-up column or
  // custom field with real text. Each case that expects true supplies just one of these, proving
  // that it suffices alone.
  const Case cases[] = {
      {"nothing recorded at all", sheetData(A::notRecorded, {}, {unset, none, blank}), false},
      {"only monthly dues have a value", sheetData(A::notRecorded, {}, {unset, dues}), false},
      {"canonical texts do not count", sheetData(A::notRecorded, {}, {attended, examsText}), false},
      {"an exam not taken alone", sheetData(A::notRecorded, {absentExam}, {unset}), false},
      {"an exam with a score, even 0", sheetData(A::notRecorded, {scored}, {unset}), true},
      {"attendance taken", sheetData(A::absent, {}, {unset}), true},
      {"a follow-up column recorded", sheetData(A::notRecorded, {}, {done}), true},
      {"a custom field filled in", sheetData(A::notRecorded, {}, {custom}), true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(LessonFollowUpSheet::hasAnyRecord(k.data), k.record);
  }
  // The placeholder is recognised with spaces around it, while "partial" is a genuine value.
  EXPECT_FALSE(isRecordedFollowUpText(u" غير مسجل "_s));
  EXPECT_TRUE(isRecordedFollowUpText(u"جزئي"_s));
}

TEST_F(LessonFollowUpSheetTest, ALessonWithoutRecordInvitesToRecordAndOffersNoSend) {
  auto* sheet = open();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->shownPart(), u"empty"_s);
  auto* title = sheet->findChild<StyledText*>(u"lesson-follow-up-message-title"_s);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), u"No follow-up recorded for this lesson yet"_s);
  EXPECT_EQ(sheet->mainButton()->label(), u"Record attendance & follow-up"_s);
  // isVisibleTo asks whether the button is hidden within the sheet, whatever the state of the
  // windows above it.
  EXPECT_FALSE(sheet->sendButton()->isVisibleTo(sheet));
  // The header: the weekday and date, then time, duration and kind.
  EXPECT_EQ(headerDate(sheet), u"Monday, March 4"_s);
  EXPECT_EQ(sheet->header()->findChild<StyledText*>(u"lesson-follow-up-meta"_s)->text(),
            u"10:00 AM  ·  45 min  ·  Private lesson"_s);
  // The sheet opens at 0.8, the first of the drag extents checked next.
  EXPECT_NEAR(frame->extent(), 0.8, 1e-9);
  EXPECT_EQ(frame->options().dragExtents, (AppBottomSheet::DragExtents{0.8, 0.4, 0.95}));
}

TEST_F(LessonFollowUpSheetTest, TilesStarsBarsAndExamColoursFollowWhatWasRecorded) {
  recordFullLesson();
  auto* sheet = open();
  ASSERT_EQ(sheet->shownPart(), u"body"_s);
  EXPECT_EQ(sheet->mainButton()->label(), u"Edit follow-up"_s);
  EXPECT_TRUE(sheet->sendButton()->isVisibleTo(sheet));
  auto* banner = sheet->findChild<LessonAttendanceBanner*>();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->accessibleName(), u"Attended"_s);
  EXPECT_EQ(banner->look().colour, 0xFF1C9A66u);

  // Memorisation, homework and interaction, in the fields' order.
  const auto tiles = tilesOf(sheet);
  ASSERT_EQ(tiles.size(), 3u);
  // A tile may have no extra widget, so the pointer is tested before the cast; a null bar then
  // means either none or one of another kind.
  auto* bar = tiles[0]->extra() ? dynamic_cast<LessonScoreBar*>(tiles[0]->extra()) : nullptr;
  ASSERT_NE(bar, nullptr) << "7 without a maximum is 7 of 7";
  EXPECT_DOUBLE_EQ(bar->fraction(), 1.0);
  EXPECT_EQ(bar->colour(), QColor::fromRgba(0xFF1C9A66));
  EXPECT_EQ(tiles[1]->icon().codePoint, 0xf230) << "not done: the cross box";
  EXPECT_EQ(tiles[1]->iconColour(), QColor::fromRgba(0xFFD33A3A));
  // The stored value text stays Arabic although the sheet's own labels are in English here.
  EXPECT_EQ(tiles[1]->valueText()->text(), u"لم يُنجز"_s);
  auto* stars = tiles[2]->extra() ? dynamic_cast<LessonRatingStars*>(tiles[2]->extra()) : nullptr;
  ASSERT_NE(stars, nullptr);
  EXPECT_EQ(stars->rating(), 4);
  EXPECT_EQ(tiles[2]->iconColour(), QColor::fromRgba(0xFFF5B301));

  auto* exams = sheet->findChild<LessonExamsList*>();
  ASSERT_NE(exams, nullptr);
  EXPECT_EQ(exams->resultTexts(),
            (QStringList{u"8.5 / 10"_s, u"8 / 10"_s, u"5 / 10"_s, u"4.5 / 10"_s, u"Not taken"_s}));
  // The scores sit close to the colour limits: 8.5 of 10 is green while 8 is already amber, and 5
  // is still amber while 4.5 is red. The exam not taken uses the theme's outline colour, so this
  // entry follows the current look.
  const std::vector<QColor> colours = {QColor::fromRgba(0xFF1C9A66), QColor::fromRgba(0xFFE08E0B),
                                       QColor::fromRgba(0xFFE08E0B), QColor::fromRgba(0xFFD33A3A),
                                       AppTheme::current().scheme.outline};
  EXPECT_EQ(exams->resultColours(), colours);
  EXPECT_EQ(exams->bars().size(), 4u) << "no bar for the exam not taken";
  // The note card comes after the exams, with the trimmed session notes.
  auto* note = sheet->findChild<StyledText*>(u"lesson-follow-up-note"_s);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->text(), u"Great focus"_s);
  const auto cards = sheet->findChildren<LessonSectionCard*>();
  ASSERT_EQ(cards.size(), 2);
  // findChildren follows the order of the child tree, so the positions are compared as well to
  // show that the exams card really is laid out above the note.
  EXPECT_LT(cards[0]->y(), cards[1]->y());
  EXPECT_TRUE(cards[0]->isAncestorOf(exams));
}

TEST_F(LessonFollowUpSheetTest, HomeworkAndRecitationTilesByValue) {
  struct Case {
    const char* name;
    const char* update;
    char16_t icon;
    bool recorded;
    std::optional<double> bar;
  };
  // Unrecorded and finished homework share one icon and differ in colour and in isRecorded(). The
  // last case leaves homework unset, so its second tile looks like the first case's, while 4 of 10
  // gives a bar filled to 0.4.
  const Case cases[] = {
      {"homework not recorded: the check box in the outline colour", "status = 'attended'", 0xe834, false, {}},
      {"homework done: the green check box", "status = 'attended', homework = 'done'", 0xe834, true, {}},
      {"recitation 4 of 10: a red bar", "status = 'attended', recitation_score = 4, recitation_max_score = 10",
       0xe834, false, 0.4},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // All three columns are cleared before the case's own values are set, because the cases share
    // one row and a score from an earlier case would otherwise remain. In SQL a later assignment
    // to the same column is the one these cases rely on.
    c().execute("UPDATE sessions SET homework = NULL, recitation_score = NULL, recitation_max_score = NULL, " +
                QString::fromLatin1(k.update) + u" WHERE id = 'P1'"_s);
    auto* sheet = open();
    const auto tiles = tilesOf(sheet);
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_EQ(tiles[1]->icon().codePoint, k.icon);
    EXPECT_EQ(tiles[1]->isRecorded(), k.recorded);
    EXPECT_EQ(tiles[1]->iconColour(),
              k.recorded ? QColor::fromRgba(0xFF1C9A66) : AppTheme::current().scheme.outline);
    auto* bar = tiles[0]->extra() ? dynamic_cast<LessonScoreBar*>(tiles[0]->extra()) : nullptr;
    // The two homework cases have no recitation score and must show no bar, which also keeps the
    // optional from being read when empty.
    EXPECT_EQ(bar != nullptr, k.bar.has_value());
    if (bar) {
      EXPECT_DOUBLE_EQ(bar->fraction(), *k.bar);
      EXPECT_EQ(bar->colour(), QColor::fromRgba(0xFFD33A3A));
    }
    close();
  }
}

TEST_F(LessonFollowUpSheetTest, NarrowSheetsShowOneTilePerRow) {
  recordFullLesson();
  auto* sheet = open();
  auto* grid = sheet->findChild<LessonFactGrid*>();
  ASSERT_NE(grid, nullptr);
  // The limit is 300: one pixel less gives a single column.
  EXPECT_EQ(LessonFactGrid::columnsFor(299), 1);
  EXPECT_EQ(LessonFactGrid::columnsFor(300), 2);
  for (const int width : {280, 400}) {
    SCOPED_TRACE(width);
    // Resizes the grid itself rather than the window, so the width under test is exact.
    grid->resize(width, grid->heightForWidth(width));
    testing::processEvents();
    const auto tiles = grid->tiles();
    const bool oneColumn = width < 300;
    EXPECT_EQ(tiles[0]->y() == tiles[1]->y(), !oneColumn);
    // Two columns share the width left after a gap of 10: at 400 each tile is (400 - 10) / 2 = 195
    // wide, whereas at 280 a tile takes the full 280.
    EXPECT_EQ(tiles[0]->width(), oneColumn ? width : (width - 10) / 2);
  }
}

TEST_F(LessonFollowUpSheetTest, TwoQuickPressesOpenOneEditorAndTheAnswerDecidesTheResult) {
  struct Case {
    const char* name;
    bool answer;
    int loadsAfter;
    bool result;
  };
  const Case cases[] = {{"answered false: nothing changes", false, 1, false},
                        {"answered true: the lesson and its data again", true, 2, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The counters and lists belong to the fixture and outlive a case, so they are emptied to let
    // each case count from zero.
    loads = 0;
    rereads = 0;
    edited.clear();
    answers.clear();
    results.clear();
    auto* sheet = open();
    sheet->mainButton()->click();
    // The first press makes the sheet busy, and this one must not produce a second editor request.
    sheet->mainButton()->click();
    ASSERT_EQ(edited, QStringList{u"P1"_s});
    EXPECT_EQ(editorContexts.back(), window) << "the editor opens from the caller's context";
    EXPECT_TRUE(sheet->isBusy());
    EXPECT_FALSE(sheet->mainButton()->isInteractive());
    EXPECT_FALSE(frame->overlay()->isVisible()) << "the editor's page is not behind the sheet";
    answers[0](k.answer);
    answers[0](k.answer);  // a second answer is ignored
    testing::processEvents();
    EXPECT_TRUE(frame->overlay()->isVisible());
    EXPECT_FALSE(sheet->isBusy());
    // Opening accounts for one load. An answer of true adds another, giving 2, and one re-read of
    // the lesson; false adds neither.
    EXPECT_EQ(loads, k.loadsAfter);
    EXPECT_EQ(rereads, k.answer ? 1 : 0);
    close();
    // The result is read after closing, and it carries the editor's answer even though the re-read
    // returned no lesson.
    EXPECT_EQ(results, std::vector<bool>{k.result});
  }
  // Closed without an edit.
  results.clear();
  open();
  close();
  EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(LessonFollowUpSheetTest, ALessonThatCannotBeReadAgainKeepsTheHeaderAndTheDataIsReloaded) {
  auto* sheet = open();
  const QString before = headerDate(sheet);
  sheet->edit();
  // Written while the editor is open, as a real editor would do, so only the reload after the
  // answer can find it.
  recordFullLesson();
  answers.back()(true);
  testing::processEvents();
  EXPECT_EQ(headerDate(sheet), before);
  EXPECT_EQ(sheet->lesson().id, u"P1"_s);
  EXPECT_EQ(sheet->shownPart(), u"body"_s) << "the data was read again all the same";

  // A lesson read again moves the header.
  Session moved = lesson;
  moved.scheduledAt = testing::at(2024, 3, 6, 10);
  // The stored row still says 4 March, so the new header date can come only from the re-read
  // lesson.
  freshLesson = moved;
  sheet->edit();
  answers.back()(true);
  testing::processEvents();
  EXPECT_EQ(headerDate(sheet), u"Wednesday, March 6"_s);
}

TEST_F(LessonFollowUpSheetTest, AFailedLoadOffersRetryAndALaterLoadKeepsTheBarOfThePreviousOne) {
  recordFullLesson();
  failLoads = true;
  auto* sheet = open();
  EXPECT_EQ(sheet->shownPart(), u"failure"_s);
  EXPECT_EQ(sheet->findChild<StyledText*>(u"lesson-follow-up-message-title"_s)->text(),
            u"Could not load follow-up data."_s);
  // The lesson does have a record here, but the sheet could not read it, so the button keeps the
  // wording for a lesson without one.
  EXPECT_EQ(sheet->mainButton()->label(), u"Record attendance & follow-up"_s);
  EXPECT_TRUE(sheet->mainButton()->isInteractive()) << "the bar stays usable";
  EXPECT_FALSE(sheet->sendButton()->isVisibleTo(sheet));
  failLoads = false;
  auto* retry = sheet->findChild<AppButton*>(u"lesson-follow-up-retry"_s);
  ASSERT_NE(retry, nullptr);
  retry->click();
  testing::processEvents();
  EXPECT_EQ(sheet->shownPart(), u"body"_s);
  EXPECT_TRUE(sheet->sendButton()->isVisibleTo(sheet));

  // While the reload after an edit runs, the body waits and the bar keeps its record.
  holdLoads = true;
  sheet->edit();
  answers.back()(true);
  testing::processEvents();
  EXPECT_EQ(sheet->shownPart(), u"loading"_s);
  EXPECT_EQ(sheet->mainButton()->label(), u"Edit follow-up"_s);
  EXPECT_TRUE(sheet->sendButton()->isVisibleTo(sheet));
  ASSERT_EQ(held.size(), 1u);
  // Runs the parked load by hand; the body has to be in place as soon as it returns, with no
  // events processed in between.
  held[0]();
  EXPECT_EQ(sheet->shownPart(), u"body"_s);

  // The student is not part of the lesson: the report service's own failure.
  holdLoads = false;
  // Only the student changes, while the lesson still belongs to s3, so the pair no longer matches
  // and the read itself fails.
  student.id = u"s1"_s;
  auto* stranger = open();
  EXPECT_EQ(stranger->shownPart(), u"failure"_s);
}

TEST_F(LessonFollowUpSheetTest, SendGoesToTheLauncherOrExplainsTheMissingNumberUntilDismissed) {
  recordFullLesson();
  c().execute("INSERT INTO follow_up_field_definitions (id, key, source, value_type, name, is_built_in, sort_order) "
              "VALUES ('cf', 'custom_ab12cd34', 'customField', 'text', 'Tajweed', 0, 9)");
  c().execute("INSERT INTO follow_up_field_values (id, field_id, session_id, student_id, value) "
              "VALUES ('v1', 'cf', 'P1', 's3', 'Clear')");
  // The spaces in the number must not stop the report from being sent.
  c().execute("UPDATE students SET parent_phone = '010 1234 5678' WHERE id = 's3'");
  auto* sheet = open();
  sheet->sendButton()->click();
  ASSERT_EQ(launcher.reports.size(), 1u);
  EXPECT_EQ(launcher.reports[0].studentId, u"s3"_s);
  EXPECT_FALSE(launcher.overridden);
  EXPECT_EQ(launcher.drafts[0].note, std::optional<QString>(u"Great focus"_s));
  // Custom values are looked up by the definition's id, cf, and not by its key.
  EXPECT_EQ(launcher.drafts[0].customValues.at(u"cf"_s), std::optional<QString>(u"Clear"_s));
  // The draft is built from what is stored, so nothing in it counts as an edit yet.
  EXPECT_FALSE(launcher.drafts[0].isChanged());
  close();

  c().execute("UPDATE students SET parent_phone = '0101' WHERE id = 's3'");
  sheet = open();
  // No display time at all: a notice that kept to it would start leaving in
  // the first turn after its entrance.
  AppSnackBarHost::of(sheet).setDisplayDurationMs(0);
  sheet->sendButton()->click();
  EXPECT_EQ(launcher.reports.size(), 1u) << "no report flow without a usable number";
  // The notice has a graphics effect during its entrance, and its absence marks the end. The 10000
  // ms is an upper limit for slow machines, not a fixed wait.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        const AppSnackBarNotice* shown = AppSnackBarHost::of(sheet).current();
        return shown != nullptr && shown->graphicsEffect() == nullptr;
      },
      10000))
      << "the notice's entrance did not end";
  // Gives a notice with no display time its chance to leave, so finding it afterwards shows that
  // it stays until dismissed.
  testing::processEvents();
  AppSnackBarNotice* notice = AppSnackBarHost::of(sheet).current();
  ASSERT_NE(notice, nullptr) << "the notice lasts past the display time";
  EXPECT_EQ(notice->message(), u"No parent WhatsApp number on file"_s);
  EXPECT_EQ(notice->actionLabel(), u"Fix number"_s);
  QPushButton* fix = notice->findChild<QPushButton*>();
  ASSERT_NE(fix, nullptr);
  fix->click();
  EXPECT_EQ(pushed, QStringList{u"/students/s3"_s});
  EXPECT_FALSE(frame->overlay()->isVisible()) << "the student's page is not behind the sheet";
  pushedClosed();
  EXPECT_TRUE(frame->overlay()->isVisible());
  close();

  // The student's id is one path segment of the route, however it is written.
  c().execute("INSERT INTO students (id, teacher_id, name) VALUES ('st/4 #', '1', 'Dina')");
  // Being marked absent is already a record, which is what makes the send button available for
  // this student, who has no parent number.
  addLesson({.id = u"P4"_s, .when = testing::at(2024, 3, 5, 10), .student = u"st/4 #"_s, .status = u"absent"_s});
  student.id = u"st/4 #"_s;
  lesson.id = u"P4"_s;
  lesson.studentId = student.id;
  sheet = open();
  ASSERT_EQ(sheet->shownPart(), u"body"_s);
  sheet->sendButton()->click();
  EXPECT_TRUE(QTest::qWaitFor([&] { return AppSnackBarHost::of(sheet).current() != nullptr; }, 10000))
      << "no notice about the missing number";
  notice = AppSnackBarHost::of(sheet).current();
  ASSERT_NE(notice, nullptr);
  notice->findChild<QPushButton*>()->click();
  // The slash becomes %2F, the space %20 and the hash %23. Left as they are, the slash would split
  // the segment and the hash would start a fragment.
  EXPECT_EQ(pushed.back(), u"/students/st%2F4%20%23"_s);
}

// ---- The editor opener ---------------------------------------------------------

TEST_F(LessonFollowUpSheetTest, TheEditorOpenerOpensTheRightEditorAndAnswersOnce) {
  struct Pushed {
    QString location;
    std::any extra;
    std::function<void(const std::any&)> closed;
  };
  std::vector<Pushed> routes;
  QStringList privateEditors;
  std::function<void()> privateClosed;
  QStringList groupReads;
  LessonFollowUpEditorServices services;
  services.push = [&](const QString& location, std::any extra, std::function<void(const std::any&)> closed) {
    routes.push_back({location, std::move(extra), std::move(closed)});
  };
  // Groups that come from here are named with "Read" in front, which tells them apart from the
  // caller's group named "Given". The id "gone" plays a deleted group.
  services.getGroupById = [&](const QString& id) -> Result<StudentGroup> {
    groupReads << id;
    if (id == u"gone"_s) return std::unexpected(DatabaseFailure(u"Group not found"_s));
    StudentGroup g;
    g.id = id;
    g.name = u"Read "_s + id;
    return g;
  };
  services.openPrivateEditor = [&](QWidget*, const QString& sessionId, const QString& title,
                                   std::function<void()> closed) {
    privateEditors << sessionId + u"|"_s + title;
    privateClosed = std::move(closed);
  };
  Student ali;
  ali.id = u"st#1"_s;
  ali.name = u"Ali"_s;
  StudentGroup given;
  given.id = u"g/1 &x"_s;
  given.name = u"Given"_s;

  struct Case {
    const char* name;
    std::optional<QString> lessonGroup;
    std::optional<StudentGroup> group;
    // Left empty in a case where no route may be opened and the answer must be false at once.
    QString location;
    QString extraName;
    QStringList reads;
  };
  // The caller's group is used without a read when its id equals the lesson's. With g2 the ids
  // differ, so the lesson's own group is fetched and passed on instead of the one given.
  const Case cases[] = {
      {"the caller's group, every id encoded", given.id, given,
       u"/groups/g%2F1%20%26x/attendance?sessionId=s%3F1%261&studentId=st%231"_s, u"Given"_s, {}},
      {"another group given: the lesson's is read", u"g2"_s, given,
       u"/groups/g2/attendance?sessionId=s%3F1%261&studentId=st%231"_s, u"Read g2"_s, {u"g2"_s}},
      {"a deleted group opens nothing", u"gone"_s, std::nullopt, QString(), QString(), {u"gone"_s}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    routes.clear();
    groupReads.clear();
    Session l;
    l.id = u"s?1&1"_s;
    l.groupId = k.lessonGroup;
    std::vector<bool> answers;
    openLessonFollowUpEditorWith(services, window, k.group, l, ali, [&](bool shown) { answers.push_back(shown); });
    EXPECT_EQ(groupReads, k.reads);
    if (k.location.isEmpty()) {
      EXPECT_TRUE(routes.empty());
      EXPECT_EQ(answers, std::vector<bool>{false});
      continue;
    }
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_EQ(routes[0].location, k.location);
    // What the route reads back is the ids as they are.
    const QUrl url(routes[0].location);
    // The path is split while still encoded, so the %2F inside the id does not act as a separator.
    // Section 0 is the empty text before the first slash, 1 is "groups" and 2 is the id.
    EXPECT_EQ(QUrl::fromPercentEncoding(url.path(QUrl::FullyEncoded).section(u'/', 2, 2).toUtf8()), *k.lessonGroup);
    EXPECT_EQ(QUrlQuery(url).queryItemValue(u"sessionId"_s, QUrl::FullyDecoded), l.id);
    EXPECT_EQ(QUrlQuery(url).queryItemValue(u"studentId"_s, QUrl::FullyDecoded), ali.id);
    // The pointer form of any_cast yields null on a wrong type instead of throwing, so a mismatch
    // fails here before the value is read.
    ASSERT_NE(std::any_cast<StudentGroup>(&routes[0].extra), nullptr);
    EXPECT_EQ(std::any_cast<StudentGroup>(routes[0].extra).name, k.extraName);
    EXPECT_TRUE(answers.empty()) << "not before the page closes";
    // The page returns an empty value, and the answer is still true: it tells that an editor was
    // shown, not that something was saved.
    routes[0].closed({});
    EXPECT_EQ(answers, std::vector<bool>{true});
  }

  // A private lesson: the private editor, titled with the student's name.
  Session p;
  p.id = u"P9"_s;
  std::vector<bool> answers;
  openLessonFollowUpEditorWith(services, window, given, p, ali, [&](bool shown) { answers.push_back(shown); });
  EXPECT_EQ(privateEditors, QStringList{u"P9|Ali"_s});
  EXPECT_TRUE(answers.empty());
  privateClosed();
  EXPECT_EQ(answers, std::vector<bool>{true});

  // The caller's screen went away: no route.
  routes.clear();
  auto* gone = new QWidget(window);
  // QPointer turns null when its widget is deleted, so the opener receives a null context rather
  // than a dangling pointer.
  QPointer<QWidget> goneGuard(gone);
  Session g;
  g.id = u"L1"_s;
  // Matches the given group, so the absence of a route cannot be blamed on a group that failed to
  // load.
  g.groupId = given.id;
  answers.clear();
  delete gone;
  openLessonFollowUpEditorWith(services, goneGuard, given, g, ali, [&](bool shown) { answers.push_back(shown); });
  EXPECT_TRUE(routes.empty());
  EXPECT_EQ(answers, std::vector<bool>{false});
}

// ---- Screenshots ------------------------------------------------------------------

TEST_F(LessonFollowUpSheetTest, Screenshots) {
  recordFullLesson();
  c().execute("UPDATE students SET parent_phone = '01012345678' WHERE id = 's3'");
  // A scheduled lesson with nothing recorded gives the empty state, next to the full record of P1.
  c().execute("INSERT INTO sessions (id, teacher_id, student_id, scheduled_at, status) VALUES "
              "('P2', '1', 's3', ?, 'scheduled')",
              {testing::at(2024, 3, 11, 17)});
  testing::forEachPrivateScreenLook([&](const testing::PrivateScreenLook& look) {
    // Set before the sheets are opened, so that each one is built in the reading direction of the
    // look.
    window->setLayoutDirection(look.direction());
    struct Shot {
      const char* name;
      const char* lessonId;
      bool fail;
    };
    // The failure shot reuses P1, whose data is complete, and gets its state from the loader being
    // told to fail.
    for (const Shot& shot : {Shot{"record", "P1", false}, Shot{"none", "P2", false}, Shot{"failure", "P1", true}}) {
      failLoads = shot.fail;
      lesson.id = QString::fromLatin1(shot.lessonId);
      // Comparing through string_view compares the characters; two plain char pointers would
      // compare addresses.
      lesson.scheduledAt = shot.lessonId == std::string_view("P1") ? testing::at(2024, 3, 4, 10) : testing::at(2024, 3, 11, 17);
      lesson.status = shot.lessonId == std::string_view("P1") ? u"attended"_s : u"scheduled"_s;
      open();
      // The state and the look both go into the file name, so the shots of one look do not
      // overwrite each other.
      testing::renderToPng(*frame, testing::screenshotPath(u"lesson_follow_up_sheet_"_s + QString::fromLatin1(shot.name) +
                                                           u"_"_s + look.suffix() + u".png"_s),
                           QSize(460, 720));
      close();
    }
  });
  failLoads = false;
}

}  // namespace
}  // namespace quorvi
