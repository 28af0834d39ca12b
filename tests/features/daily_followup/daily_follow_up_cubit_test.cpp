/*
 * Tests the daily follow-up feature from its state holder up to its page bar, against the
 * fixture's database and its fakes for reports, launcher and navigation. A cubit loads a lesson by
 * session id and publishes states; the view listens to that cubit and shows a list, an empty state
 * or an error, while row clicks go out as launched messages or pushed routes. The tests drive the
 * real load path and then compare the states, widget texts, geometry and recorded calls that
 * result. Fixture data and failure flags have to be set before the load or click they are meant to
 * affect. Opening a view replaces the window and cubit of the one opened before it, so earlier
 * view pointers end there.
 */
#include "features/daily_followup/presentation/bloc/daily_follow_up_cubit.h"

#include "core/bloc/closing_holder.h"
#include "core/preferences/locale_notifier.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/empty_states/app_empty_state.h"
#include "core/widgets/filters/app_search_field.h"
#include "features/daily_followup/presentation/pages/daily_follow_up_page.h"
#include "features/daily_followup/presentation/widgets/daily_follow_up_empty_or_error_state.h"
#include "features/daily_followup/presentation/widgets/daily_follow_up_session_view.h"
#include "features/parent_reports/presentation/widgets/center/parent_report_roster_list.h"
#include "features/daily_followup/presentation/widgets/daily_follow_up_student_row.h"

#include "daily_follow_up_screen_fixture.h"
#include "test_support.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

// ---- State holder -----------------------------------------------------------------

class DailyFollowUpCubitTest : public FollowUpScreenFixture {
protected:
  // A state reduced to what the load tests compare. Group report and error are kept only as
  // present or absent, and the defaulted equality lets a whole sequence be checked with one vector
  // comparison.
  struct Seen {
    DailyFollowUpStatus status;
    size_t students;
    bool group;
    bool error;
    bool operator==(const Seen&) const = default;
  };
  // Returns the states published during one load, in order. The subscription lives only as long as
  // this call, so a load has to publish everything before it returns; no event loop runs here.
  std::vector<Seen> record(DailyFollowUpCubit& cubit, const QString& session) {
    std::vector<Seen> seen;
    auto sub = cubit.listen([&](const DailyFollowUpState& s) {
      seen.push_back({s.status, s.students.size(), s.groupReport.has_value(), s.error.has_value()});
    });
    cubit.load(session);
    return seen;
  }
};

TEST_F(DailyFollowUpCubitTest, AGroupLessonLoadsItsStudentsDraftsFieldsAndGroupReport) {
  addAttendance(u"L1"_s, u"s1"_s);
  auto cubit = makeCubit();
  // Constructing the cubit loads nothing: it still equals a default state until load is called.
  EXPECT_EQ(cubit->state(), DailyFollowUpState{});
  const std::vector<Seen> expected{{DailyFollowUpStatus::loading, 0, false, false},
                                   {DailyFollowUpStatus::ready, 3, true, false}};
  // Comparing the full vector also fixes the number of emissions, so an extra or repeated state
  // fails as surely as a wrong one.
  EXPECT_EQ(record(*cubit, u"L1"_s), expected);
  const DailyFollowUpState& s = cubit->state();
  EXPECT_EQ(s.drafts.keys(), (QStringList{u"s1"_s, u"s2"_s, u"s3"_s}));
  EXPECT_FALSE(s.fields.empty());
  EXPECT_EQ(s.groupReport->groupName, u"Group gA"_s);
  // Follows from the attendance row added for s1 before the load; a row added afterwards would
  // need another load to show.
  EXPECT_EQ(s.students.front().attendance, SessionFollowUpAttendance::attended);
}

TEST_F(DailyFollowUpCubitTest, APrivateLessonHasNoGroupReport) {
  auto cubit = makeCubit();
  const std::vector<Seen> expected{{DailyFollowUpStatus::loading, 0, false, false},
                                   {DailyFollowUpStatus::ready, 1, false, false}};
  // The missing group report is a normal result for a private lesson: the state is ready and
  // carries no error.
  EXPECT_EQ(record(*cubit, u"P1"_s), expected);
  EXPECT_EQ(cubit->state().students.front().studentName, u"Camil"_s);
}

TEST_F(DailyFollowUpCubitTest, FailuresKeepTheEarlierListAndTheErrorUntilTheNextLoad) {
  auto cubit = makeCubit();
  // A first load that fails: nothing to keep.
  reports->failReports = true;
  // All three loads in this test use the same cubit, because each expectation depends on what the
  // previous load left in the state.
  EXPECT_EQ(record(*cubit, u"L1"_s), (std::vector<Seen>{{DailyFollowUpStatus::loading, 0, false, false},
                                                        {DailyFollowUpStatus::failure, 0, false, true}}));
  EXPECT_EQ(cubit->state().error->message(), u"database is locked"_s);
  // The retry clears the error while it loads.
  reports->failReports = false;
  EXPECT_EQ(record(*cubit, u"L1"_s), (std::vector<Seen>{{DailyFollowUpStatus::loading, 0, false, false},
                                                        {DailyFollowUpStatus::ready, 3, true, false}}));
  // A failed group report after a good load keeps students and group report.
  reports->failGroup = true;
  // The loading state already carries the 3 students and the group report of the load before, and
  // the failure only adds the error. A screen can therefore go on showing the old list throughout.
  EXPECT_EQ(record(*cubit, u"L1"_s), (std::vector<Seen>{{DailyFollowUpStatus::loading, 3, true, false},
                                                        {DailyFollowUpStatus::failure, 3, true, true}}));
}

TEST_F(DailyFollowUpCubitTest, AClosedHolderIgnoresLoadsAndTheLoaderIsMadeOnce) {
  int made = 0;
  std::shared_ptr<DailyFollowUpReportService> service = reports;
  AppDatabase* database = db.get();
  // The cubit is given a factory instead of a loader, so the counter can show when a loader is
  // built. Both the cubit and the loader share the one report service.
  DailyFollowUpCubit cubit(service, [&made, database, service] {
    ++made;
    return std::make_unique<DailyFollowUpDraftLoaderImpl>(
        DailyFollowUpDraftLoaderImpl::Dependencies{.database = database, .reports = service});
  });
  // The factory runs at the first load, not at construction, and the second load reuses its result
  // even though the session differs.
  EXPECT_EQ(made, 0);
  cubit.load(u"L1"_s);
  cubit.load(u"P1"_s);
  EXPECT_EQ(made, 1);
  cubit.close();
  cubit.load(u"L1"_s);
  // P1 was the last lesson loaded before the close and has one student. Had the load after the
  // close gone through, L1 would have put 3 here.
  EXPECT_EQ(cubit.state().students.size(), 1u);
  // A load-only loader: nothing queued for the workspace.
  EXPECT_EQ(c().scalar("SELECT count(*) FROM sync_queue")->toInt64(), 0);
}

// ---- Rows -----------------------------------------------------------------------

TEST(DailyFollowUpStudentRowTest, AvatarPillsAndSendFollowTheReport) {
  // The text is trimmed before its first character is taken, and a name that is blank after
  // trimming falls back to a question mark.
  EXPECT_EQ(DailyFollowUpStudentRow::avatarText(u"  Ali "_s), u"A"_s);
  EXPECT_EQ(DailyFollowUpStudentRow::avatarText(u"   "_s), u"?"_s);
  // A letter with its combining mark is one character to the reader.
  EXPECT_EQ(DailyFollowUpStudentRow::avatarText(u"e\u0301mile"_s), u"e\u0301"_s);

  DailyStudentReportData r;
  r.attendance = SessionFollowUpAttendance::late;
  r.fields = {{u"Attendance"_s, u"Late"_s, FollowUpFieldSource::canonicalAttendance, u"attendance"_s},
              {u"Note"_s, u"  "_s, FollowUpFieldSource::followUpColumn, u"note"_s},
              {u"Tajweed"_s, u"Good"_s, FollowUpFieldSource::customField, u"c1"_s},
              {u"Reading"_s, u"Fluent"_s, FollowUpFieldSource::customField, u"c2"_s},
              {u"Writing"_s, u"Neat"_s, FollowUpFieldSource::customField, u"c3"_s}};
  // Five fields give three pills. Attendance comes first and shows its status alone, the blank
  // note is skipped, Tajweed and Reading follow, and Writing is dropped because two further fields
  // are the limit.
  const auto pills = DailyFollowUpStudentRow::pills(r, true);
  ASSERT_EQ(pills.size(), 3u);
  EXPECT_EQ(pills[0].text, u"Late"_s);
  EXPECT_TRUE(pills[0].emphasised);
  EXPECT_EQ(pills[0].color, QColor::fromRgba(0xFFE08E0B));
  EXPECT_EQ(pills[1].text, u"Tajweed: Good"_s);
  EXPECT_EQ(pills[2].text, u"Reading: Fluent"_s);
  // The status is shown in the screen's language even though the attendance field's own value here
  // is the English word.
  EXPECT_EQ(DailyFollowUpStudentRow::pills(r, false).front().text, u"متأخر"_s);

  // The built-in fields as the report resolves them: an English screen names
  // them and their levels in English; a custom field's own words stay.
  struct PillCase {
    // One field as the report delivers it, with the pill text expected on an Arabic and on an
    // English screen.
    ResolvedFollowUpField field;
    QString arabic, english;
  };
  // Translation depends on the field key as well as the word: متوسط becomes Fair for memorization
  // but Average for interaction. Values that are not known levels, such as 7/10 or a teacher's own
  // note, pass through unchanged. For a custom field only the "not recorded" placeholder is
  // translated; its name and a value like ممتاز stay as written.
  const std::vector<PillCase> builtIn = {
      {{u"الحفظ"_s, u"غير مسجل"_s, FollowUpFieldSource::followUpColumn, u"memorization"_s},
       u"الحفظ: غير مسجل"_s, u"Memorization: Not recorded"_s},
      {{u"الحفظ"_s, u"متوسط"_s, FollowUpFieldSource::followUpColumn, u"memorization"_s},
       u"الحفظ: متوسط"_s, u"Memorization: Fair"_s},
      {{u"الحفظ"_s, u"7/10"_s, FollowUpFieldSource::followUpColumn, u"memorization"_s},
       u"الحفظ: 7/10"_s, u"Memorization: 7/10"_s},
      {{u"الواجب"_s, u"لم يُنجز"_s, FollowUpFieldSource::followUpColumn, u"homework"_s},
       u"الواجب: لم يُنجز"_s, u"Homework: Not done"_s},
      {{u"التفاعل"_s, u"متوسط"_s, FollowUpFieldSource::followUpColumn, u"interaction"_s},
       u"التفاعل: متوسط"_s, u"Interaction: Average"_s},
      {{u"التفاعل"_s, u"جيد جدًا"_s, FollowUpFieldSource::followUpColumn, u"interaction"_s},
       u"التفاعل: جيد جدًا"_s, u"Interaction: Very good"_s},
      {{u"ملاحظة المعلم"_s, u"حفظ ممتاز"_s, FollowUpFieldSource::followUpColumn, u"teacher_note"_s},
       u"ملاحظة المعلم: حفظ ممتاز"_s, u"Teacher note: حفظ ممتاز"_s},
      {{u"الامتحانات"_s, u"لا يوجد"_s, FollowUpFieldSource::canonicalExams, u"exams"_s},
       u"الامتحانات: لا يوجد"_s, u"Exams: None"_s},
      {{u"التجويد"_s, u"غير مسجل"_s, FollowUpFieldSource::customField, u"c9"_s},
       u"التجويد: غير مسجل"_s, u"التجويد: Not recorded"_s},
      {{u"التجويد"_s, u"ممتاز"_s, FollowUpFieldSource::customField, u"c9"_s},
       u"التجويد: ممتاز"_s, u"التجويد: ممتاز"_s},
  };
  for (const PillCase& c : builtIn) {
    DailyStudentReportData one;
    one.fields = {c.field};
    for (const bool english : {false, true}) {
      const auto shown = DailyFollowUpStudentRow::pills(one, english);
      // The attendance pill is present even though the report has no attendance field, so the
      // field under test sits at index 1. The assert guards that index.
      ASSERT_EQ(shown.size(), 2u);
      EXPECT_EQ(shown[1].text, english ? c.english : c.arabic) << c.field.key.toStdString() << (english ? " en" : " ar");
    }
  }

  // Spaces do not count against a number: "010 1234 5678" is accepted with its 11 digits. A
  // missing number, one of 7 digits and one of 16 digits are all refused.
  const struct {
    std::optional<QString> phone;
    bool usable;
  } phones[] = {{std::nullopt, false}, {u"0101234"_s, false}, {u"010 1234 5678"_s, true},
                {u"+20 100 123 4567 8901"_s, false}};
  for (const auto& p : phones) {
    r.parentPhone = p.phone;
    EXPECT_EQ(DailyFollowUpStudentRow::canSend(r), p.usable) << p.phone.value_or(u"none"_s).toStdString();
  }
}

// ---- View -----------------------------------------------------------------------

class DailyFollowUpSessionViewTest : public FollowUpScreenFixture {
protected:
  // Builds a fresh window, cubit and view for a session. Assigning the host destroys the previous
  // window together with its view, so a pointer from an earlier call must not be used afterwards.
  // The load comes after the view is built and shown, so the view receives the states as they are
  // published, and the events processed at the end let the layout settle before geometry is read.
  DailyFollowUpSessionView* open(const QString& session, const char* locale = "en") {
    host = std::make_unique<QWidget>();
    // Locale and direction are set on the host before the view is created, so that the view is
    // built under them.
    host->setLocale(QLocale(QString::fromLatin1(locale)));
    host->setLayoutDirection(QString::fromLatin1(locale) == u"en" ? Qt::LeftToRight : Qt::RightToLeft);
    host->resize(720, 900);
    cubit = closingHolder(makeCubit());
    auto* view = new DailyFollowUpSessionView(session, cubit, viewDeps(), host.get());
    view->resize(host->size());
    host->show();
    cubit->load(session);
    processEvents();
    return view;
  }
  // Names of the rows left after filtering, in display order. The row past the last one yields
  // null, which ends the loop.
  static QStringList shownNames(DailyFollowUpSessionView* view) {
    QStringList names;
    for (int i = 0;; ++i) {
      const DailyStudentReportData* s = view->studentList()->shownStudent(i);
      if (!s) break;
      names << s->studentName;
    }
    return names;
  }
  // Item views take mouse input on their viewport, so the click is sent there and not to the list
  // widget itself.
  static void clickAt(DailyFollowUpSessionView* view, const QPoint& at) {
    QTest::mouseClick(view->studentList()->viewport(), Qt::LeftButton, {}, at);
  }

  // Owns the window and, through it, the view; resetting it is how a test makes a view disappear.
  std::unique_ptr<QWidget> host;
  std::shared_ptr<DailyFollowUpCubit> cubit;
};

TEST_F(DailyFollowUpSessionViewTest, TheSearchFieldAppearsFromSevenStudents) {
  // The fixture's group already has 3 students, so these make 6, one short of the number at which
  // the search field appears.
  addGroupStudents({u"Dana"_s, u"Eman"_s, u"Fady"_s});
  auto* view = open(u"L1"_s);
  EXPECT_EQ(view->shownPart(), u"list"_s);
  EXPECT_EQ(view->summaryCard()->total(), 6);
  EXPECT_FALSE(view->searchField()->isVisible());
  c().execute("INSERT INTO students (id, teacher_id, name) VALUES ('s9', '1', 'Gamal')");
  // The membership starts a year back so that it already covers today's lesson; the reload then
  // counts the student as the seventh.
  addMember(u"gA"_s, u"s9"_s, today.addYears(-1).startOfDay());
  cubit->load(u"L1"_s);
  processEvents();
  EXPECT_EQ(view->summaryCard()->total(), 7);
  EXPECT_TRUE(view->searchField()->isVisible());
}

// The summary and the rows scroll as one list: the rows never scroll on
// their own in the room the summary leaves (where it was a pixel short of
// them, they scrolled that pixel), and where everything fits nothing scrolls.
TEST_F(DailyFollowUpSessionViewTest, TheSummaryAndTheRowsScrollAsOneList) {
  auto* view = open(u"L1"_s, "ar");
  ASSERT_EQ(view->shownPart(), u"list"_s);
  DailyFollowUpStudentList* list = view->studentList();
  // The last row is looked up by count minus one further down, which needs at least one row.
  ASSERT_GT(list->filterModel()->rowCount(), 0);
  QScrollArea* area = nullptr;
  // Climbs from the summary card through its parents to the nearest scroll area, so the test
  // depends on no particular nesting depth.
  for (QWidget* w = view->summaryCard()->parentWidget(); w && !area; w = w->parentWidget())
    area = qobject_cast<QScrollArea*>(w);
  ASSERT_NE(area, nullptr) << "the summary does not scroll";
  EXPECT_TRUE(area->isAncestorOf(list));
  // The height at which the content just fits. The rooms tried around it are more than enough,
  // exactly enough, one pixel short and half.
  const int needed = area->widget()->minimumSizeHint().height();
  for (const int room : {needed + 40, needed, needed - 1, needed / 2}) {
    SCOPED_TRACE(room);
    // View height minus viewport height is what the surroundings take up; adding the room gives a
    // viewport of exactly that height. For example, a view of 900 with a viewport of 860 has 40
    // around it, so a room of 500 needs a view of 540.
    view->resize(720, view->height() - area->viewport()->height() + room);
    processEvents();
    ASSERT_EQ(area->viewport()->height(), room);
    EXPECT_EQ(list->verticalScrollBar()->maximum(), 0);
    const QRect last = list->visualRect(list->filterModel()->index(list->filterModel()->rowCount() - 1, 0));
    // QRect::bottom() is top plus height minus 1, hence the added 1 when it is compared with a
    // height.
    EXPECT_EQ(last.bottom() + 1, list->viewport()->height()) << "the list ends with its last card, no gap under it";
    // The outer area scrolls by exactly what is lacking. With 600 needed, rooms of 640 and 600
    // give 0, 599 gives 1 and 300 gives 300.
    EXPECT_EQ(area->verticalScrollBar()->maximum(), std::max(0, needed - room));
  }
}

TEST_F(DailyFollowUpSessionViewTest, ATrimmedCaseFreeQueryFiltersRowsButNotTheSummary) {
  rename("s1", u"Ali Hassan"_s);
  rename("s2", u"Khalil Ali"_s);
  rename("s3", u"Omar"_s);
  // Four more students bring the group to 7, without which the search field would be hidden and
  // could not be typed into.
  addGroupStudents({u"Dana"_s, u"Eman"_s, u"Fady"_s, u"Gamal"_s});
  auto* view = open(u"L1"_s);
  ASSERT_TRUE(view->searchField()->isVisible());
  QTest::keyClicks(view->searchField()->lineEdit(), u" ALI "_s);
  processEvents();
  // The query is typed with spaces around it and in capitals, yet matches at the start of one name
  // and within the other.
  EXPECT_EQ(shownNames(view), (QStringList{u"Ali Hassan"_s, u"Khalil Ali"_s}));
  EXPECT_EQ(view->summaryCard()->total(), 7);
  // These keys are appended, so the field now holds " ALI zz", which matches nobody. The list part
  // stays up with no rows; the empty placeholder is for lessons without students, not for searches
  // without hits.
  QTest::keyClicks(view->searchField()->lineEdit(), u"zz"_s);
  EXPECT_TRUE(shownNames(view).isEmpty());
  EXPECT_EQ(view->shownPart(), u"list"_s);
}

TEST_F(DailyFollowUpSessionViewTest, TheSummaryCountsEachAttendanceInOrder) {
  const struct {
    // Student id and stored status for each attendance row; students left out count as not
    // recorded.
    std::vector<std::pair<const char*, const char*>> rows;
    int recorded;
    bool green;
    QStringList chips;
    QStringList chipsAr;
  } cases[] = {
      {{}, 0, false, {u"Not recorded 3"_s}, {u"لم يُسجل ٣"_s}},
      {{{"s1", "late"}, {"s2", "absent"}}, 2, false, {u"Absent 1"_s, u"Late 1"_s, u"Not recorded 1"_s},
       {u"غائب ١"_s, u"متأخر ١"_s, u"لم يُسجل ١"_s}},
      {{{"s1", "attended"}, {"s2", "excused"}, {"s3", "attended"}}, 3, true, {u"Present 2"_s, u"Excused 1"_s},
       {u"حاضر ٢"_s, u"بعذر ١"_s}},
  };
  for (const auto& k : cases) {
    // The cases share one database, so the rows of the previous case have to go before the next is
    // counted.
    c().execute("DELETE FROM group_session_attendance");
    for (const auto& [student, status] : k.rows)
      addAttendance(u"L1"_s, QString::fromLatin1(student), false, QString::fromLatin1(status));
    auto* view = open(u"L1"_s);
    EXPECT_EQ(view->summaryCard()->recorded(), k.recorded);
    EXPECT_EQ(view->summaryCard()->allRecorded(), k.green);
    EXPECT_EQ(view->summaryCard()->figureColor() == QColor::fromRgba(0xFF1C9A66), k.green);
    EXPECT_EQ(view->summaryCard()->chipTexts(), k.chips);
    // Opened only after the English checks are done, because this call destroys the English view.
    auto* arabic = open(u"L1"_s, "ar");
    EXPECT_EQ(arabic->summaryCard()->chipTexts(), k.chipsAr);
    EXPECT_EQ(arabic->summaryCard()->totalText(), u" / ٣"_s);
  }
}

TEST_F(DailyFollowUpSessionViewTest, AGreySendExplainsItselfUntilDismissedAndLeadsToTheStudent) {
  // s1 gets a usable number and s2 one that is too short, so the two rows take the two different
  // paths of the send button.
  setParentPhone("s1", u"010 1234 5678"_s);
  setParentPhone("s2", u"0101"_s);
  auto* view = open(u"L1"_s);
  // No display time: a notice without an action would leave as soon as it is in.
  AppSnackBarHost::of(view).setDisplayDurationMs(0);
  clickAt(view, view->studentList()->rowGeometry(0).sendButton.center());
  EXPECT_EQ(launcher.students, QStringList{u"s1"_s});
  clickAt(view, view->studentList()->rowGeometry(1).sendButton.center());
  // The list is unchanged: the click on s2 launched nothing and only brought up the notice.
  EXPECT_EQ(launcher.students, QStringList{u"s1"_s});
  AppSnackBarNotice* notice = AppSnackBarHost::of(view).current();
  ASSERT_NE(notice, nullptr);
  // Shown, and its fade in (which takes its effect away) has ended.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !notice->isHidden() && notice->graphicsEffect() == nullptr; }, 10'000))
      << "the notice comes in";
  testing::processEvents();
  // Compares the pointer, not the text, so a notice that was replaced by an identical one would
  // fail too.
  ASSERT_EQ(AppSnackBarHost::of(view).current(), notice) << "the notice stays until dismissed";
  EXPECT_EQ(notice->message(), u"No parent WhatsApp number on file"_s);
  EXPECT_EQ(notice->actionLabel(), u"Fix number"_s);
  QPushButton* fix = notice->findChild<QPushButton*>();
  ASSERT_NE(fix, nullptr);
  // The notice's button leads to the page of s2, whose send button raised it.
  fix->click();
  ASSERT_EQ(pushed.size(), 1u);
  EXPECT_EQ(pushed[0].location, u"/students/s2"_s);
  // No edit on the way.
  EXPECT_TRUE(launcher.groups.isEmpty());
  view->groupSendBar()->click();
  EXPECT_EQ(launcher.groups, QStringList{u"L1:3:3"_s});
}

TEST_F(DailyFollowUpSessionViewTest, EditOpensTheEditorOfTheLessonAndReloadsOnReturn) {
  auto* view = open(u"L1"_s);
  clickAt(view, view->studentList()->rowGeometry(1).name.center());
  ASSERT_EQ(pushed.size(), 1u);
  EXPECT_EQ(pushed[0].location, u"/groups/gA/attendance?sessionId=L1&studentId=s2"_s);
  // The pointer form of any_cast yields null on a type mismatch, where the value form below would
  // throw. Asserting on it first turns a wrong payload into a plain test failure.
  ASSERT_NE(std::any_cast<StudentGroup>(&pushed[0].extra), nullptr);
  EXPECT_EQ(std::any_cast<StudentGroup>(pushed[0].extra).id, u"gA"_s);
  // What was edited shows once the editor closes.
  addAttendance(u"L1"_s, u"s2"_s, false, u"absent"_s);
  std::vector<DailyFollowUpStatus> seen;
  // Listening starts after the first load, so only the states of the reload are collected.
  auto sub = cubit->listen([&](const DailyFollowUpState& s) { seen.push_back(s.status); });
  // Calls the handler handed over with the pushed route, which stands for the editor closing. The
  // row written just above shows up in the count only because this reloads.
  pushed[0].onClosed({});
  EXPECT_EQ(seen, (std::vector<DailyFollowUpStatus>{DailyFollowUpStatus::loading, DailyFollowUpStatus::ready}));
  EXPECT_EQ(view->summaryCard()->recorded(), 1);

  // A private lesson opens the student; a failed group read opens nothing.
  auto* own = open(u"P1"_s);
  EXPECT_FALSE(own->groupSendBar()->isVisibleTo(own));
  clickAt(own, own->studentList()->rowGeometry(0).editButton.center());
  ASSERT_EQ(pushed.size(), 2u);
  EXPECT_EQ(pushed[1].location, u"/students/s3"_s);
  auto* group = open(u"L1"_s);
  // Set after the view has opened, so the lesson itself is loaded and only the group read made by
  // the click fails. The number of pushed routes therefore stays at 2.
  failGroupRead = true;
  clickAt(group, group->studentList()->rowGeometry(0).editButton.center());
  EXPECT_EQ(pushed.size(), 2u);
  // A view gone meanwhile reloads nothing.
  seen.clear();
  // A shared reference to the cubit the view used, so that a reload would still be observed once
  // the window is gone.
  auto last = cubit;
  auto sub2 = last->listen([&](const DailyFollowUpState& s) { seen.push_back(s.status); });
  failGroupRead = false;
  clickAt(group, group->studentList()->rowGeometry(0).editButton.center());
  ASSERT_EQ(pushed.size(), 3u);
  // The view is destroyed while its route is still open. The close handler outlives it and has to
  // notice that before it touches the view or starts a load.
  host.reset();
  pushed[2].onClosed({});
  EXPECT_TRUE(seen.empty());
}

TEST_F(DailyFollowUpSessionViewTest, EmptyAndFailedLessonsShowTheirPlaceholders) {
  c().execute("DELETE FROM group_members");
  auto* empty = open(u"L1"_s);
  EXPECT_EQ(empty->shownPart(), u"empty"_s);
  EXPECT_EQ(empty->emptyOrError()->emptyState()->titleText()->text(), u"No students in this session"_s);
  // An empty lesson offers no action, unlike the failed one below, which offers a retry.
  EXPECT_EQ(empty->emptyOrError()->emptyState()->actionButton(), nullptr);

  reports->failReports = true;
  // The private lesson does not depend on the group memberships deleted above, so it can still
  // show its one student once the reports work again.
  auto* failed = open(u"P1"_s);
  EXPECT_EQ(failed->shownPart(), u"error"_s);
  AppButton* retry = failed->emptyOrError()->emptyState()->actionButton();
  ASSERT_NE(retry, nullptr);
  EXPECT_EQ(retry->label(), u"Retry"_s);
  // Cleared before the click, because the retry runs the same load again and would otherwise fail
  // the same way.
  reports->failReports = false;
  retry->click();
  processEvents();
  EXPECT_EQ(failed->shownPart(), u"list"_s);
  // A failed reload keeps the list as it was.
  reports->failReports = true;
  cubit->load(u"P1"_s);
  // The error placeholder appears only when there is nothing to show. The failed state still
  // carries the earlier student, so the list stays.
  EXPECT_EQ(failed->shownPart(), u"list"_s);
  EXPECT_EQ(failed->summaryCard()->total(), 1);
}

// ---- Page bar ---------------------------------------------------------------------

TEST(DailyFollowUpAppBarTest, TheTitleAndSubtitleGetTheirWholeHeightInBothLanguages) {
  // The heights compared below come from font metrics, so the bundled fonts are registered before
  // the theme is applied and the labels are measured.
  AppFonts::registerBundledFonts();
  // The locale notifier and the application theme are shared by the whole process, so the starting
  // locale is kept and both are put back after the loop.
  const QLocale before = localeNotifier().value();
  for (const char* lang : {"ar", "en"}) {
    SCOPED_TRACE(lang);
    const bool arabic = QString::fromLatin1(lang) == u"ar";
    localeNotifier().setValue(QLocale(QString::fromLatin1(lang)));
    ThemeApplier::apply(*qApp, AppTheme::forLocale(localeNotifier().value(), false));
    QWidget page;
    page.setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    auto* column = new QVBoxLayout(&page);
    column->setContentsMargins(0, 0, 0, 0);
    const DailyFollowUpAppBar bar = addDailyFollowUpAppBar(&page, column, [] {});
    column->addStretch(1);
    bar.title->setText(arabic ? u"مجموعة الجبر - يوجد"_s : u"Algebra group - Typing"_s);
    bar.subtitle->setText(arabic ? u"اليوم • ٥:٠٠ م"_s : u"Today • 5:00 PM"_s);
    bar.subtitle->show();
    page.resize(480, 400);
    page.show();
    // Heights are meaningful only once the window is exposed and its layout has run.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QCoreApplication::processEvents();
    // A label lower than its size hint would have its text clipped; more height than the hint is
    // fine.
    EXPECT_GE(bar.title->height(), bar.title->sizeHint().height());
    EXPECT_GE(bar.subtitle->height(), bar.subtitle->sizeHint().height());
    EXPECT_GE(bar.title->parentWidget()->height(), 64) << "the bar keeps its height when the texts fit";
  }
  localeNotifier().setValue(before);
  ThemeApplier::apply(*qApp, AppTheme::forLocale(before, false));
}

TEST_F(DailyFollowUpSessionViewTest, ThePageTitleNamesTheGroupOrTheStudent) {
  // A default state has neither group nor student, so the title falls back to the generic one in
  // the screen's language and the subtitle is empty.
  DailyFollowUpState state;
  EXPECT_EQ(DailyFollowUpPage::titleFor(state, true), u"Session Follow-up"_s);
  EXPECT_EQ(DailyFollowUpPage::titleFor(state, false), u"متابعة الحصة"_s);
  EXPECT_EQ(DailyFollowUpPage::subtitleFor(state, u"en"_s), QString());
  // A local cubit hides the fixture member of the same name; the titles are computed from states
  // alone and no view is opened.
  auto cubit = makeCubit();
  cubit->load(u"P1"_s);
  EXPECT_EQ(DailyFollowUpPage::titleFor(cubit->state(), true), u"Camil"_s);
  // The current day is passed in, so the word "Today" does not depend on the clock at the moment
  // of the check.
  EXPECT_EQ(DailyFollowUpPage::subtitleFor(cubit->state(), u"en"_s, today), u"Today • 4:30 PM"_s);
  cubit->load(u"L1"_s);
  // After the second load on the same cubit the group's name is used, not that of any one student.
  EXPECT_EQ(DailyFollowUpPage::titleFor(cubit->state(), true), u"Group gA"_s);
}

}  // namespace
}  // namespace quorvi::testing
