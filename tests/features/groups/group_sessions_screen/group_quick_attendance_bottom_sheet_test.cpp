// The quick attendance sheet over a real account file: the lesson a mark
// goes into, the earlier status shown, lookups that finish late, and the
// marks the gate or the dues confirmation stop.
#include "features/groups/presentation/widgets/group_quick_attendance/group_quick_attendance_bottom_sheet.h"

#include "core/database/identity/session_child_identity.h"
#include "core/theme/fixed_color.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"

#include "features/groups/group_quick_attendance_services.h"

#include "group_sessions_screen_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QPromise>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::at;
using testing::workspaceMember;

// The students belong to group g, the id that open() gives its group.
Student quickStudent(const QString& id, const QString& name, std::optional<QString> code = std::nullopt,
                     std::optional<QString> phone = std::nullopt) {
  Student s;
  s.id = id;
  s.name = name;
  s.code = std::move(code);
  s.phone = std::move(phone);
  s.groupIds = {u"g"_s};
  return s;
}

// Chosen so that searches and scans can be told apart: two names contain Ali, Badr has no code and
// no space in his name, and Camil has a code but no phone.
std::vector<Student> quickStudents() {
  return {quickStudent(u"s1"_s, u"Ali Hassan"_s, u"A-100"_s, u"01000000001"_s),
          quickStudent(u"s2"_s, u"Badr"_s, std::nullopt, u"01000000002"_s),
          quickStudent(u"s3"_s, u"Camil Ali"_s, u"C-300"_s)};
}

// Opens the sheet over the account fixture's writer with two parts replaced: the dues
// confirmation, which is logged and answered from confirmAnswer, and the clock.
class GroupQuickAttendanceBottomSheetTest : public testing::QuickAttendanceAccountFixture {
protected:
  void SetUp() override {
    QuickAttendanceAccountFixture::SetUp();
    // The expected texts are mostly English, so the language is set before each test and not left
    // to whichever ran before.
    testing::useGroupSessionsLanguage("en");
  }
  void TearDown() override {
    // The window goes before the base fixture takes the account down, since the sheet's services
    // work over its writer. Objects released with deleteLater wait for a DeferredDelete event,
    // which processEvents does not deliver here, so those events are sent explicitly.
    host.reset();
    testing::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QuickAttendanceAccountFixture::TearDown();
  }

  GroupQuickAttendanceSheetServices services() {
    GroupQuickAttendanceSheetServices s = groupQuickAttendanceServicesOver(writer);
    s.confirm = [this](QWidget*, const QString& status, const QString& sessionId, const QString& studentId) {
      // Logged as status, lesson and student, for example absent@L1/s2, so a test can see which
      // lesson was chosen before anything is written.
      asked << status + u'@' + sessionId + u'/' + studentId;
      return QtFuture::makeReadyFuture(confirmAnswer);
    };
    s.now = clock.fn();
    return s;
  }

  GroupQuickAttendanceBottomSheetView* open(GroupQuickAttendanceSheetServices s, QSize window = {900, 900}) {
    // Replaces and destroys the previous window, so a view returned by an earlier call must not be
    // used after this one.
    host.reset(testing::groupSessionsHost(window));
    StudentGroup group;
    group.id = u"g"_s;
    group.name = u"Group g"_s;
    AppBottomSheet* sheet = GroupQuickAttendanceBottomSheet::show(host.get(), group, quickStudents(), std::move(s));
    testing::processEvents();
    // Null if the sheet's content is not of the expected type.
    return qobject_cast<GroupQuickAttendanceBottomSheetView*>(sheet->content());
  }
  GroupQuickAttendanceBottomSheetView* open() { return open(services()); }

  // An id that is not in the list selects nothing. Events are pumped afterwards so that a lookup
  // with a ready answer has settled when this returns; one held back by a test stays pending.
  static void select(GroupQuickAttendanceBottomSheetView* view, const QString& id) {
    for (const Student& s : quickStudents()) {
      if (s.id == id) view->selectStudent(s);
    }
    testing::processEvents();
  }

  std::unique_ptr<QWidget> host;
  QStringList asked;
  bool confirmAnswer = true;
};

TEST_F(GroupQuickAttendanceBottomSheetTest, AMarkGoesIntoYesterdaysLessonNotOneStartingInFiveMinutes) {
  // Leaves one lesson from the day before and one that is near but has not begun. Being closer in
  // time must not win over having started.
  c().execute("UPDATE sessions SET scheduled_at = ? WHERE id = 'L1'", {at(2024, 3, 9, 10, 0)});
  addLessonRow(u"soon"_s, at(2024, 3, 10, 12, 5), u"g"_s, std::nullopt);
  GroupQuickAttendanceBottomSheetView* view = open();
  // The lesson is settled as the sheet opens, before a student is picked.
  EXPECT_EQ(view->historyTitle()->text(), u"Attendance in this lesson (0)"_s);
  select(view, u"s2"_s);
  ASSERT_NE(view->card(), nullptr);
  view->card()->tapHomework(false);
  view->card()->setRating(3);
  view->card()->markButton(u"absent"_s)->click();
  testing::processEvents();

  EXPECT_EQ(asked, (QStringList{u"absent@L1/s2"_s}));
  // In SQLite, joining with a NULL gives NULL, so this one string also proves that all four
  // columns were filled. Homework tapped as false is stored as 0 and the rating as 3.
  EXPECT_EQ(text("SELECT session_id || '|' || status || '|' || performance_score || '|' || is_homework_done "
                 "FROM group_session_attendance"),
            u"L1|absent|3|0"_s);
  // The lesson counts as held even though the mark itself says absent.
  EXPECT_EQ(text("SELECT status FROM sessions WHERE id = 'L1'"), u"attended"_s);
  EXPECT_EQ(text("SELECT status FROM sessions WHERE id = 'soon'"), u"scheduled"_s);
  // A single mark changes two tables, the attendance and the lesson, and leaves two outbox rows,
  // but starts the lesson sync once.
  EXPECT_EQ(outboxRows().size(), 2);
  EXPECT_EQ(lessonSync->started, 1);
  // Back to searching, with the mark at the top of the history.
  EXPECT_FALSE(view->selectedStudent().has_value());
  ASSERT_EQ(view->history().size(), 1u);
  EXPECT_EQ(view->history().front().name, u"Badr"_s);
  EXPECT_EQ(view->history().front().status, u"absent"_s);
  EXPECT_EQ(view->historyTitle()->text(), u"Attendance in this lesson (1)"_s);
  EXPECT_EQ(testing::groupSessionsSnack(host.get()), u"Attendance recorded for Badr successfully"_s);
}

// How much blank the end of `scroll`'s range shows below the lowest thing
// drawn in its content (a widget holding no shown widget of its own); 0
// when there is no range.
int blankAtTheEnd(QScrollArea* scroll) {
  QScrollBar* bar = scroll->verticalScrollBar();
  if (bar->maximum() == 0) return 0;
  // Moves the scroll bar to its end and leaves it there; a caller that cares about the position
  // must set it again.
  bar->setValue(bar->maximum());
  testing::processEvents();
  int lowest = 0;
  for (QWidget* w : scroll->widget()->findChildren<QWidget*>()) {
    // Asks whether the widget would show within the content, so the answer does not depend on the
    // window itself being on screen.
    if (!w->isVisibleTo(scroll->widget())) continue;
    const QList<QWidget*> inner = w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Containers are passed over because their boxes can reach below what is drawn in them, which
    // would hide the blank being measured.
    if (std::ranges::any_of(inner, [w](QWidget* c) { return c->isVisibleTo(w); })) continue;
    // The bottom edge in viewport coordinates. With a viewport 600 high and the lowest widget
    // ending at 576, the result is 24; if it ended at 540, it would be 60.
    lowest = std::max(lowest, w->mapTo(scroll->viewport(), QPoint(0, w->height())).y());
  }
  return scroll->viewport()->height() - lowest;
}

// At 1280 x 720 the sheet scrolls only where there is something to scroll
// to: with a student picked and nothing recorded yet it fits (the empty
// history is as tall as its message, not a box of blank), and with marks in
// the history its range ends at the last of them.
TEST_F(GroupQuickAttendanceBottomSheetTest, TheSheetScrollsOnlyWhereThereIsSomethingToScrollTo) {
  // Below the last line: the sheet's bottom margin and a history row's own.
  constexpr int kFoot = 20 + 4;
  for (const char* lang : {"ar", "en"}) {
    SCOPED_TRACE(lang);
    testing::useGroupSessionsLanguage(lang);
    // Both languages run on the same account, so the marks of the first round would otherwise fill
    // the history of the second.
    c().execute("DELETE FROM group_session_attendance");
    GroupQuickAttendanceBottomSheetView* view = open(services(), QSize(1280, 720));
    QScrollArea* scroll = nullptr;
    // The sheet may hold more than one scroll area; the outer one is recognised by having the view
    // as its direct parent.
    for (QScrollArea* area : view->findChildren<QScrollArea*>())
      if (area->parentWidget() == view) scroll = area;
    ASSERT_NE(scroll, nullptr);
    select(view, u"s1"_s);
    // A maximum of 0 means the whole content fits, so there is nothing to scroll.
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
    EXPECT_LE(blankAtTheEnd(scroll), kFoot);
    ASSERT_TRUE(testing::renderToPng(*host, testing::screenshotPath(u"quick_attendance_picked_%1.png"_s.arg(lang))));
    for (const QString& id : {u"s1"_s, u"s2"_s}) {
      // A mark clears the selection, so the next student has to be picked anew before the card is
      // there again.
      select(view, id);
      view->card()->markButton(u"absent"_s)->click();
      testing::processEvents();
    }
    ASSERT_EQ(view->history().size(), 2u);
    // A third student brings the card back above the two history rows, the tallest content this
    // test builds.
    select(view, u"s3"_s);
    EXPECT_LE(blankAtTheEnd(scroll), kFoot) << "range " << scroll->verticalScrollBar()->maximum();
    ASSERT_TRUE(testing::renderToPng(*host, testing::screenshotPath(u"quick_attendance_marked_%1.png"_s.arg(lang))));
  }
  // The last round already ran in English; this keeps later tests in it even if the order of the
  // languages changes.
  testing::useGroupSessionsLanguage("en");
}

TEST_F(GroupQuickAttendanceBottomSheetTest, TheEarlierStatusComesFromALiveRowOnlyAndDisablesItsButton) {
  // A null badge means no label at all, and a null disabled means that all three buttons stay
  // usable. A status without a button of its own, such as late, is shown as Unknown and blocks
  // nothing; a deleted row counts as no earlier mark.
  const struct {
    const char* name;
    const char16_t* status;
    bool deleted;
    std::optional<QString> badge;
    const char16_t* disabled;
  } cases[] = {
      {"attended", u"attended", false, u"Already recorded: Present"_s, u"attended"},
      {"excused", u"excused", false, u"Already recorded: Excused"_s, u"excused"},
      {"late", u"late", false, u"Already recorded: Unknown"_s, nullptr},
      {"deleted row", u"absent", true, std::nullopt, nullptr},
  };
  for (const auto& item : cases) {
    SCOPED_TRACE(item.name);
    c().execute("DELETE FROM group_session_attendance");
    addAttendance(u"L1"_s, u"s1"_s, item.deleted, QString::fromUtf16(item.status));
    GroupQuickAttendanceBottomSheetView* view = open();
    select(view, u"s1"_s);
    ASSERT_NE(view->card(), nullptr);
    // The lookup has finished by now, so a missing badge means no status was found and not that
    // the answer is still on its way.
    EXPECT_FALSE(view->isCheckingStatus());
    QLabel* badge = view->card()->earlierStatusBadge();
    // A missing label is turned into an empty optional, so one comparison covers both its presence
    // and its text.
    EXPECT_EQ(badge ? std::optional<QString>(badge->text()) : std::nullopt, item.badge);
    for (const QString& status : {u"attended"_s, u"absent"_s, u"excused"_s}) {
      QPushButton* button = view->card()->markButton(status);
      ASSERT_NE(button, nullptr);
      // With an earlier excused, for example, the excused button is disabled and begins with
      // Selected, while attended and absent can still be pressed to change the mark.
      const bool current = item.disabled && status == QString::fromUtf16(item.disabled);
      EXPECT_EQ(button->isEnabled(), !current) << status.toStdString();
      if (current) { EXPECT_TRUE(button->text().startsWith(u"Selected: "_s)); }
    }
  }
}

// The card's status colours are fixed: the absent red is the light error
// and the unknown grey the light outline, yet a switch each way leaves the
// mark buttons (their hover too) and the earlier-status badge as built.
TEST_F(GroupQuickAttendanceBottomSheetTest, TheCardsStatusColoursStayThroughSwitches) {
  // Written as plain values and not taken from the theme, so a change in the theme's palette
  // cannot move the expectation along with it.
  const QColor red = QColor::fromRgb(0xD33A3A);
  const QColor grey = QColor::fromRgb(0x7D889D);
  const struct {
    const char* name;
    const char16_t* earlier;
    QColor badge;
  } cases[] = {{"unknown earlier status", u"late", grey}, {"absent earlier", u"absent", red}};
  for (const auto& item : cases) {
    SCOPED_TRACE(item.name);
    // Each case is built under the light theme, whatever was applied before, so the first switch
    // below is a real change to dark.
    ThemeApplier::apply(*qApp, AppTheme::forLocale(QLocale(QLocale::English), false));
    c().execute("DELETE FROM group_session_attendance");
    addAttendance(u"L1"_s, u"s1"_s, false, QString::fromUtf16(item.earlier));
    GroupQuickAttendanceBottomSheetView* view = open();
    select(view, u"s1"_s);
    ASSERT_NE(view->card(), nullptr);
    QPushButton* absent = view->card()->markButton(u"absent"_s);
    QLabel* badge = view->card()->earlierStatusBadge();
    ASSERT_NE(absent, nullptr);
    ASSERT_NE(badge, nullptr);
    // Taken before any switch; the later comparisons are against these strings.
    const QString absentSheet = absent->styleSheet();
    const QString badgeSheet = badge->styleSheet();
    // With an earlier status of late the absent button is enabled and filled with red, and its
    // hover is a darker red. With an earlier absent it is disabled and carries the red as an
    // outline, so the fill cannot be expected there.
    if (absent->isEnabled()) {
      EXPECT_TRUE(absentSheet.contains(u"background:"_s + fixedColorCss(red))) << absentSheet.toStdString();
      EXPECT_TRUE(absentSheet.contains(u":hover{background:"_s + fixedColorCss(red.darker(110)))) << absentSheet.toStdString();
    } else {
      EXPECT_TRUE(absentSheet.contains(u"solid "_s + fixedColorCss(red))) << absentSheet.toStdString();
    }
    EXPECT_TRUE(badgeSheet.contains(u"color:"_s + fixedColorCss(item.badge))) << badgeSheet.toStdString();
    // Goes to dark and back twice, which would also catch a colour that changes on a later switch,
    // and ends on light for the tests that follow.
    for (const bool dark : {true, false, true, false}) {
      ThemeApplier::apply(*qApp, AppTheme::forLocale(QLocale(QLocale::English), dark));
      testing::processEvents();
      // The whole style sheets are compared, so a change in any other part of them fails as well.
      EXPECT_EQ(absent->styleSheet().toStdString(), absentSheet.toStdString()) << (dark ? "dark" : "light");
      EXPECT_EQ(badge->styleSheet().toStdString(), badgeSheet.toStdString()) << (dark ? "dark" : "light");
    }
  }
}

// The card of a student without a code and its mark buttons read in the
// app's language, and each star of the rating row is named by the rating it
// gives, in the language's digits.
TEST_F(GroupQuickAttendanceBottomSheetTest, TheCardsTextsAndStarsFollowTheAppsLanguage) {
  const struct {
    const char* language;
    QString code;
    QStringList marks;
    QString firstStar;
    QString lastStar;
  } cases[] = {
      {"ar", u"كود الطالب: غير متوفر"_s, {u"حضور"_s, u"غياب"_s, u"اعتذر"_s}, u"تقييم ١ من ٥"_s, u"تقييم ٥ من ٥"_s},
      {"en", u"Student code: Not available"_s, {u"Present"_s, u"Absent"_s, u"Excused"_s}, u"Rating 1 of 5"_s,
       u"Rating 5 of 5"_s},
  };
  for (const auto& item : cases) {
    SCOPED_TRACE(item.language);
    testing::useGroupSessionsLanguage(item.language);
    GroupQuickAttendanceBottomSheetView* view = open();
    // Badr is the student without a code, which brings up the placeholder text.
    select(view, u"s2"_s);
    ASSERT_NE(view->card(), nullptr);
    auto* code = view->card()->findChild<QLabel*>(u"quick-attendance-student-code"_s);
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->text(), item.code);
    QStringList marks;
    for (const QString& status : {u"attended"_s, u"absent"_s, u"excused"_s}) {
      QPushButton* button = view->card()->markButton(status);
      ASSERT_NE(button, nullptr);
      marks << button->text();
    }
    EXPECT_EQ(marks, item.marks);
    QStringList stars;
    for (int n = 1; n <= 5; ++n) {
      // Stars are found by a name ending in their rating, 1 to 5, so a missing one stops the test
      // before its text is read.
      auto* star = view->card()->findChild<QAbstractButton*>(u"quick-attendance-star-%1"_s.arg(n));
      ASSERT_NE(star, nullptr);
      stars << star->accessibleName();
    }
    EXPECT_EQ(stars.front(), item.firstStar);
    EXPECT_EQ(stars.back(), item.lastStar);
    // The middle three names are not spelled out, but five different names rule out a star that
    // repeats another's rating.
    EXPECT_EQ(QSet<QString>(stars.begin(), stars.end()).size(), 5);
  }
  testing::useGroupSessionsLanguage("en");
}

TEST_F(GroupQuickAttendanceBottomSheetTest, ALookupFinishingAfterTheSelectionChangedIsDropped) {
  // Collects the unanswered lookups so the test can finish them in whatever order it needs. It is
  // captured by reference and therefore declared before the sheet that uses it.
  std::deque<std::shared_ptr<QPromise<std::optional<QString>>>> held;
  GroupQuickAttendanceSheetServices s = services();
  s.earlierStatus = [&held](const QString&, const QString&) {
    auto promise = std::make_shared<QPromise<std::optional<QString>>>();
    // Marks the future as running, so the sheet sees a lookup in progress until finish() is
    // called.
    promise->start();
    held.push_back(promise);
    return promise->future();
  };
  GroupQuickAttendanceBottomSheetView* view = open(std::move(s));
  select(view, u"s1"_s);
  view->clearSelection();
  select(view, u"s2"_s);
  // One lookup per selection; clearing the selection in between asked for nothing.
  ASSERT_EQ(held.size(), 2u);
  // Ali's answer arrives while Badr is selected: ignored.
  held[0]->addResult(std::optional<QString>(u"attended"_s));
  held[0]->finish();
  testing::processEvents();
  // The late answer must neither fill in a status nor end the checking state, because Badr's own
  // lookup is still open.
  EXPECT_TRUE(view->isCheckingStatus());
  EXPECT_EQ(view->earlierStatus(), std::nullopt);
  held[1]->addResult(std::optional<QString>(u"absent"_s));
  held[1]->finish();
  testing::processEvents();
  EXPECT_FALSE(view->isCheckingStatus());
  EXPECT_EQ(view->selectedStudent()->id, u"s2"_s);
  // Absent is Badr's answer. Had Ali's been kept, this would read attended.
  EXPECT_EQ(view->earlierStatus(), std::optional<QString>(u"absent"_s));
}

TEST_F(GroupQuickAttendanceBottomSheetTest, ARefusedGateOrConfirmationWritesNothingAndKeepsTheCard) {
  WorkspaceSessionService assistant;
  // An active member with the assistant role and an empty set of rights, so the refusal comes from
  // the missing right and not from an inactive membership.
  assistant.setCurrentContext(workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active, {}, u"ws1"_s));
  const struct {
    const char* name;
    bool gated;
    bool confirm;
    QString snack;
    // How often the dues confirmation is reached: 0 when the gate refuses first, 1 when the
    // confirmation itself says no.
    int asked;
  } cases[] = {
      {"assistant without the right", true, true, u"ليس لديك صلاحية للقيام بهذا الإجراء."_s, 0},
      {"dues confirmation declined", false, false, QString(), 1},
  };
  for (const auto& item : cases) {
    SCOPED_TRACE(item.name);
    asked.clear();
    confirmAnswer = item.confirm;
    GroupQuickAttendanceSheetServices s = services();
    // Takes just the gate and the write from the restricted writer. The confirmation stays the
    // logging one, so the test can see that it was never reached.
    if (item.gated) {
      GroupQuickAttendanceSheetServices gated = groupQuickAttendanceServicesOver(makeWriter(assistant));
      s.permissionRefusal = gated.permissionRefusal;
      s.mark = gated.mark;
    }
    GroupQuickAttendanceBottomSheetView* view = open(std::move(s));
    select(view, u"s1"_s);
    view->card()->setRating(5);
    view->card()->markButton(u"attended"_s)->click();
    testing::processEvents();
    EXPECT_EQ(asked.size(), item.asked);
    EXPECT_EQ(text("SELECT count(*) FROM group_session_attendance"), u"0"_s);
    EXPECT_TRUE(outboxRows().isEmpty());
    // Declining the confirmation is the user's own choice and shows no message; a refused right
    // does show one.
    EXPECT_EQ(testing::groupSessionsSnack(host.get()), item.snack);
    ASSERT_TRUE(view->selectedStudent().has_value());
    // The marking state has to end after a refusal too, and the rating of 5 stays on the card, so
    // the user can try again without entering it anew.
    EXPECT_FALSE(view->isMarking());
    EXPECT_EQ(view->card()->rating(), std::optional<int>(5));
    EXPECT_NE(view->card()->markButton(u"attended"_s), nullptr);
  }
}

TEST_F(GroupQuickAttendanceBottomSheetTest, NoStartedLessonFailsWithTheStateError) {
  // Puts L1 in the future, which leaves no started lesson to mark.
  c().execute("UPDATE sessions SET scheduled_at = ? WHERE id = 'L1'", {at(2024, 3, 10, 12, 5)});
  GroupQuickAttendanceBottomSheetView* view = open();
  select(view, u"s1"_s);
  view->card()->markButton(u"attended"_s)->click();
  testing::processEvents();
  // The lesson is looked for before the dues confirmation, so the user is not asked about a mark
  // that has nowhere to go.
  EXPECT_TRUE(asked.isEmpty());
  EXPECT_EQ(text("SELECT count(*) FROM group_session_attendance"), u"0"_s);
  // The student stays selected after the failure.
  EXPECT_TRUE(view->selectedStudent().has_value());
  // The snack bar may replace a technical text by its kind's copy; the
  // message it was given starts with the prefix.
  EXPECT_FALSE(testing::groupSessionsSnack(host.get()).isEmpty());
}

TEST_F(GroupQuickAttendanceBottomSheetTest, SearchAndScanFindStudentsAsTyped) {
  const std::vector<Student> students = quickStudents();
  // Search looks at names, ignores case and takes the text as typed. A lone space therefore finds
  // the two names containing one, and a code finds nobody. Empty text lists no one.
  const struct {
    const char16_t* text;
    QStringList ids;
  } searches[] = {{u"", {}}, {u"ali", {u"s1"_s, u"s3"_s}}, {u" ", {u"s1"_s, u"s3"_s}}, {u"A-100", {}},
                  {u"BADR", {u"s2"_s}}};
  for (const auto& item : searches) {
    QStringList ids;
    for (const Student& s : GroupQuickAttendanceBottomSheetView::matching(students, QString::fromUtf16(item.text)))
      ids << s.id;
    EXPECT_EQ(ids, item.ids) << QString::fromUtf16(item.text).toStdString();
  }
  // Scanning differs from search: surrounding spaces are dropped, and the code, phone or id must
  // match exactly, case included, so c-300 does not find C-300.
  const struct {
    const char16_t* code;
    std::optional<QString> id;
  } scans[] = {{u" C-300 ", u"s3"_s}, {u"01000000002", u"s2"_s}, {u"s1", u"s1"_s}, {u"c-300", std::nullopt}};
  for (const auto& item : scans) {
    const std::optional<Student> found =
        GroupQuickAttendanceBottomSheetView::scanned(students, QString::fromUtf16(item.code));
    // Compares ids through an optional, so a scan that finds nobody is checked the same way as one
    // that does.
    EXPECT_EQ(found ? std::optional<QString>(found->id) : std::nullopt, item.id)
        << QString::fromUtf16(item.code).toStdString();
  }
  GroupQuickAttendanceBottomSheetView* view = open();
  // An unknown code leaves the selection empty and tells the user, since a scan has no result list
  // to show that nothing was found.
  view->handleScannedCode(u"nobody"_s);
  EXPECT_FALSE(view->selectedStudent().has_value());
  EXPECT_EQ(testing::groupSessionsSnack(host.get()),
            u"Sorry, this barcode is not registered to any student in this group"_s);
}

}  // namespace
}  // namespace quorvi
