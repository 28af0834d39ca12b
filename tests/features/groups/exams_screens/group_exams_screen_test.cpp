// The group exams page and its add-exam sheet over a real account file.
#include "features/groups/presentation/pages/group_exams_screen.h"

#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/widgets/empty_states/app_empty_state.h"
#include "features/groups/presentation/pages/exam_scores_screen.h"
#include "features/groups/presentation/widgets/exams/add_exam_bottom_sheet.h"
#include "features/groups/presentation/widgets/exams/exam_kit.h"
#include "features/groups/presentation/widgets/exams/exam_summary_card.h"
#include "features/groups/presentation/widgets/exams/group_exams_list.h"

#include "../../../core/widgets/motion/ui_kit_test_support.h"
#include "exams_screens_test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::at;

// Drives the group exams page, its list items and summary card, and the add-exam sheet. The page
// runs over rows in the account file, with a push that records where it would go instead of
// navigating. The sheet reads lessons and exams through the DAOs and gets a date picker that
// answers at once. Rows are added by SQL, so they must be in place before open() or sheet() is
// called, or be followed by another load.
class GroupExamsScreenTest : public testing::ExamsScreensFixture {
public:
  // The holder stays in the fixture, so a test can reload it under the open page. Exams added
  // beforehand are what the page starts with.
  std::unique_ptr<GroupExamsScreen> open() {
    exams = newExams();
    exams->loadExamsForGroup(u"g"_s);
    GroupExamsScreen::Services services;
    services.exams = exams;
    services.push = [this](const QString& to, std::any extra) {
      pushed << to;
      // The pointer form of any_cast gives null for another type instead of throwing, so
      // pushedExam just stays empty if the page passes something else.
      if (const auto* e = std::any_cast<GroupExamRouteExtra>(&extra)) pushedExam = e->exam.id;
    };
    return std::make_unique<GroupExamsScreen>(group(), std::move(services));
  }
  std::shared_ptr<ExamsCubit> exams;
  QStringList pushed;
  QString pushedExam;
};

TEST_F(GroupExamsScreenTest, AGroupWithoutExamsShowsTheEmptyStateWithoutTheFloatingButton) {
  auto screen = open();
  EXPECT_EQ(screen->mode(), u"empty"_s);
  // The screen is never shown, so isVisible() would be false in any case; isVisibleTo() tells
  // whether the button itself is hidden. The empty state's own action is the way to add an exam
  // here.
  EXPECT_FALSE(screen->addButton()->isVisibleTo(screen.get()));
  ASSERT_NE(screen->emptyState()->actionButton(), nullptr);
}

TEST_F(GroupExamsScreenTest, ListsExamsByMonthWithSearchFromFiveExams) {
  addExam(u"e1"_s, u"Unit 1 test"_s, at(2024, 3, 31, 10, 0), 20);
  addExam(u"e2"_s, u"unit 2 test"_s, at(2024, 4, 1, 10, 0), 20, u"L1"_s);
  addExam(u"e3"_s, u"Final"_s, at(2024, 4, 20, 10, 0), 50);
  // The fourth exam, one short of the number at which the search field appears.
  addExam(u"e4"_s, u"Oral"_s, at(2024, 2, 2, 10, 0), 10);
  auto screen = open();
  ASSERT_EQ(screen->mode(), u"list"_s);
  GroupExamsListBody* list = screen->listBody();
  EXPECT_FALSE(list->hasSearchField());
  using Headers = std::vector<std::pair<QString, QString>>;
  // Months run from the newest back, each with its number of exams, although the exams were added
  // in another order.
  EXPECT_EQ(list->monthHeaders(),
            (Headers{{u"April 2024"_s, u"2"_s}, {u"March 2024"_s, u"1"_s}, {u"February 2024"_s, u"1"_s}}));
  ASSERT_EQ(list->items().size(), 4u);
  // Within a month the newest also comes first: the final of April 20 is item 0 and the linked
  // exam of April 1 is item 1.
  EXPECT_EQ(list->items()[1]->pillTexts(), (QStringList{u"out of 20"_s, u"Linked to a session"_s}));
  EXPECT_EQ(list->items()[0]->pillTexts(), QStringList{u"out of 50"_s});

  addExam(u"e5"_s, u"Quiz"_s, at(2024, 4, 5, 10, 0), 10);
  // The list pointer taken before is used again after this load, so the page has to update its
  // body in place, not build another.
  exams->loadExamsForGroup(u"g"_s);
  EXPECT_TRUE(list->hasSearchField());
  // Outer spaces and letter case are ignored: "Unit 1 test" and "unit 2 test" both match, one in
  // March and one in April.
  list->setQuery(u"  Unit "_s);
  EXPECT_EQ(list->monthHeaders(), (Headers{{u"April 2024"_s, u"1"_s}, {u"March 2024"_s, u"1"_s}}));
  // The summary goes on counting all five exams while only two match the search.
  EXPECT_EQ(list->summaryCard()->totalText(), u"5"_s);
  list->setQuery(u"zzz"_s);
  EXPECT_TRUE(list->items().empty());

  list->setQuery({});
  // The id is copied before the click, so the checks below do not depend on the item still being
  // there.
  const QString first = list->items()[0]->exam().id;
  QTest::mouseClick(list->items()[0], Qt::LeftButton);
  EXPECT_EQ(pushed, QStringList{u"/groups/g/exams/"_s + first});
  EXPECT_EQ(pushedExam, first);
}

TEST_F(GroupExamsScreenTest, ExamSummaryCardCountsThisMonthAndTheLatest) {
  struct Case {
    std::vector<QDateTime> dates;
    int thisMonth;
    QString latest;
  };
  // Seen from March 15, March 2 counts for the month and February 28 does not. An empty list has
  // to give a text of its own, as there is no latest date to show.
  const Case cases[] = {
      {{}, 0, u"Latest exam: None yet"_s},
      {{at(2024, 3, 2, 9, 0), at(2024, 2, 28, 9, 0)}, 1, u"Latest exam: Mar 2"_s},
  };
  for (const Case& k : cases) {
    std::vector<ExamData> list;
    for (const QDateTime& d : k.dates) {
      ExamData e;
      e.date = d;
      list.push_back(e);
    }
    EXPECT_EQ(ExamSummaryCard::countInMonth(list, QDate(2024, 3, 15)), k.thisMonth);
    // The day is passed in, so the month count does not depend on when the test runs.
    ExamSummaryCard card(list, nullptr, QDate(2024, 3, 15));
    EXPECT_EQ(card.latestPill()->text(), k.latest);
    EXPECT_EQ(card.monthPill()->text(), u"This month: "_s + QString::number(k.thisMonth));
  }
}

TEST_F(GroupExamsScreenTest, ALongPressAsksToDeleteLikeTheDeleteButton) {
  ExamData exam = addExam(u"e1"_s, u"Unit 1 test"_s, at(2024, 3, 31, 10, 0), 20);
  int asked = 0;
  int openedCount = 0;
  ExamListItem item(exam, [&](const ExamData&) { ++openedCount; }, [&](const ExamData&) { ++asked; });
  // A press without a release, so that only the item's own timer can trigger the request. The ten
  // extra seconds are room for a slow machine; the wait ends as soon as the request arrives.
  QTest::mousePress(&item, Qt::LeftButton);
  // The press is held until its timer of its own has fired.
  EXPECT_TRUE(QTest::qWaitFor([&] { return asked > 0; }, ExamListItem::kLongPressMs + 10'000))
      << "the held press asks to delete";
  // Letting go after a long press must not count as a click as well: the exam is not opened and no
  // second request is made.
  QTest::mouseRelease(&item, Qt::LeftButton);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(openedCount, 0);
  item.findChild<QAbstractButton*>(u"exam-item-delete"_s)->click();
  EXPECT_EQ(asked, 2);
}

// The "linked to a session" pill is tinted in the secondary of the current
// look: after a switch each way, as an item built in it.
TEST_F(GroupExamsScreenTest, TheLinkedLessonPillFollowsTheLook) {
  uikit::useTheme(true, false);
  ExamData exam = addExam(u"e1"_s, u"Unit 1 test"_s, at(2024, 3, 31, 10, 0), 20);
  exam.sessionId = u"L1"_s;
  ExamListItem item(exam, [](const ExamData&) {}, [](const ExamData&) {});
  // Lets the item be shown and laid out without a window appearing on the screen.
  item.setAttribute(Qt::WA_DontShowOnScreen);
  item.show();
  testing::processEvents();
  const QList<QWidget*> pills = item.findChildren<QWidget*>(u"exam-meta-pill"_s);
  ASSERT_EQ(pills.size(), 2);
  // The pills stand in the order total, then link, so the second is the linked one.
  QWidget* linked = pills[1];
  auto* text = linked->findChild<StyledText*>();
  ASSERT_NE(text, nullptr);
  // Light is already set, so the first round checks the item as built; the rounds after it switch
  // to dark, back to light and to dark again on the same item.
  for (const bool dark : {false, true, false, true}) {
    uikit::useTheme(true, dark);
    SCOPED_TRACE(dark ? "dark" : "light");
    const QColor secondary = AppTheme::current().scheme.secondary;
    EXPECT_EQ(text->currentColor(), secondary);
    // The background lives in the style sheet, so the tint is looked for there in its #AARRGGBB
    // spelling; the text colour is checked on its own above.
    EXPECT_TRUE(linked->styleSheet().contains(AppColorScheme::withOpacity(secondary, 0.12).name(QColor::HexArgb)))
        << linked->styleSheet().toStdString();
  }
  uikit::useTheme(true, false);
}

// The date block gives its day and month each their whole line, in the
// Arabic font's taller lines too.
TEST_F(GroupExamsScreenTest, TheDateBlockFitsItsLinesInBothLanguages) {
  const ExamData exam = addExam(u"e1"_s, u"Unit 1 test"_s, at(2024, 3, 26, 10, 0), 20);
  for (const char* language : {"ar", "en"}) {
    SCOPED_TRACE(language);
    testing::useGroupsLanguage(language);
    ExamListItem item(exam, [](const ExamData&) {}, [](const ExamData&) {});
    item.setAttribute(Qt::WA_DontShowOnScreen);
    // Gives the item the height it asks for itself, so a line that is cut off points to its size
    // hint and not to the test.
    item.resize(600, item.sizeHint().height());
    item.show();
    testing::processEvents();
    auto* block = item.findChild<QWidget*>(u"exam-date-block"_s);
    ASSERT_NE(block, nullptr);
    // The width is fixed at 56, while the height may grow past 60 for taller lines.
    EXPECT_GE(block->height(), 60);
    EXPECT_EQ(block->width(), 56);
    const QList<StyledText*> texts = block->findChildren<StyledText*>();
    ASSERT_EQ(texts.size(), 2);
    for (const StyledText* text : texts) {
      // Two ways to fail: a line squeezed below the height it needs, or one with its full height
      // that sticks out of the block.
      EXPECT_GE(text->height(), text->minimumSizeHint().height()) << text->text().toStdString();
      EXPECT_TRUE(block->rect().contains(text->geometry())) << text->text().toStdString();
    }
  }
  testing::useGroupsLanguage("en");
}

TEST_F(GroupExamsScreenTest, DeletingAsksFirstAndCancelKeepsTheExam) {
  addExam(u"e1"_s, u"Unit 1 test"_s, at(2024, 3, 31, 10, 0), 20);
  // A score is added so that the end of the test can show what deleting an exam does to its
  // scores.
  addScore(u"e1"_s, u"s1"_s, 12.0);
  auto screen = open();
  screen->setAttribute(Qt::WA_DontShowOnScreen);
  screen->resize(800, 700);
  screen->show();
  // Cancel comes first on purpose: the second round needs the exam that the first one kept.
  for (bool confirm : {false, true}) {
    screen->confirmDelete(screen->keptExams()[0]);
    ConfirmationDialog* dialog = nullptr;
    // The dialog may appear only after events have run, so it is waited for, and the pointer is
    // kept from the search that finds it.
    ASSERT_TRUE(uikit::waitUntil([&] { return (dialog = screen->findChild<ConfirmationDialog*>()) != nullptr; }));
    EXPECT_TRUE(dialog->isDestructive());
    QTest::mouseClick(confirm ? dialog->confirmButton() : dialog->cancelButton(), Qt::LeftButton);
    // The dialog must be gone before the next round, whose search would otherwise find this one
    // again.
    ASSERT_TRUE(uikit::waitUntil([&] { return screen->findChild<ConfirmationDialog*>() == nullptr; }));
    testing::processEvents();
    if (!confirm) { EXPECT_EQ(screen->keptExams().size(), 1u); }
  }
  EXPECT_EQ(screen->mode(), u"empty"_s);
  EXPECT_EQ(notice(*screen), u"تم حذف الامتحان بنجاح"_s);
  // The score row is still in the table, marked as deleted: deleting the exam marks its scores too
  // and does not remove them.
  EXPECT_EQ(testing::rowsOf(c(), u"SELECT is_deleted FROM exam_scores"_s), QStringList{u"1"_s});
}

class AddExamBottomSheetTest : public testing::ExamsScreensFixture {
public:
  // Each call makes a new holder and sheet and reads the lessons at once, so lessons or exams
  // added between two calls show up in the second.
  std::unique_ptr<AddExamBottomSheet> sheet() {
    exams = newExams();
    AddExamBottomSheet::Sources sources;
    sources.lessonsOf = [this](const QString& g) { return c().dao<SessionDao>().getSessionsByGroup(g); };
    sources.examsOf = [this](const QString& g) { return c().dao<ExamsDao>().getExamsByGroupId(g); };
    sources.clock = clock.fn();
    // Answers at once with 6 May 2024 in place of a calendar. The range checks run only in a test
    // that calls pickDate() on the sheet.
    sources.pickDate = [](QWidget*, QDate, QDate first, QDate last, std::function<void(QDate)> picked) {
      EXPECT_EQ(first, QDate(2020, 1, 1));
      EXPECT_EQ(last, QDate(2030, 1, 1));
      picked(QDate(2024, 5, 6));
    };
    auto s = std::make_unique<AddExamBottomSheet>(u"g"_s, exams, std::move(sources));
    s->loadEligibleSessions();
    return s;
  }
  // Lists the exams not deleted as "name|total|session", with "-" for an exam without a link.
  QStringList examRows() {
    return testing::rowsOf(c(), u"SELECT name, max_score, ifnull(session_id, '-') FROM exams WHERE is_deleted = 0 ORDER BY name"_s);
  }
  std::shared_ptr<ExamsCubit> exams;
};

TEST_F(AddExamBottomSheetTest, ChecksTheNameThenTheTotal) {
  struct Case {
    QString name;
    QString total;
    QString notice;  // "" when the exam is created
  };
  // The first case has both fields wrong and expects the notice about the name, which proves that
  // it is checked first. The total must be a whole number above zero. The last case is accepted:
  // the name loses its spaces and the Arabic digits are stored as 20.
  const Case cases[] = {
      {u"   "_s, u"x"_s, u"Please enter the exam name"_s},
      {u"Quiz"_s, {}, u"Please enter a valid total score"_s},
      {u"Quiz"_s, u"20.5"_s, u"Please enter a valid total score"_s},
      {u"Quiz"_s, u"0"_s, u"Please enter a valid total score"_s},
      {u"Quiz"_s, u"-3"_s, u"Please enter a valid total score"_s},
      {u" Quiz "_s, u"٢٠"_s, {}},
  };
  for (const Case& k : cases) {
    auto s = sheet();
    s->nameField()->setText(k.name);
    s->totalField()->setText(k.total);
    s->submit();
    if (!k.notice.isEmpty()) {
      EXPECT_EQ(notice(*s), k.notice) << k.name.toStdString() << "/" << k.total.toStdString();
      // A refused sheet must write nothing. This holds for each refused case because the accepted
      // one comes last.
      EXPECT_TRUE(examRows().isEmpty());
    }
  }
  EXPECT_EQ(examRows(), QStringList{u"Quiz|20|-"_s});
}

TEST_F(AddExamBottomSheetTest, OffersOnlyLessonsWithoutAnExamAndTheLinkCanBeUndone) {
  addExam(u"e1"_s, u"Old"_s, at(2024, 3, 10, 10, 0), 20, u"L1"_s);
  {
    auto s = sheet();
    // L1 is taken by "Old", so nothing is left to link; the switch is then disabled and the
    // subtitle gives the reason.
    EXPECT_TRUE(s->linkable().empty());
    EXPECT_EQ(s->linkSubtitle(), u"No sessions available to link"_s);
    EXPECT_FALSE(s->linkSwitch()->isEnabled());
  }
  addLessonRow(u"L2"_s, at(2024, 3, 17, 10, 0), u"g"_s, std::nullopt);
  addLessonRow(u"L3"_s, at(2024, 3, 24, 10, 0), u"g"_s, std::nullopt);
  auto s = sheet();
  ASSERT_EQ(s->linkable().size(), 2u);
  // The newest lesson comes first: L3 of March 24 is at index 0 and L2 of March 17 at index 1.
  EXPECT_EQ(s->linkable()[0].id, u"L3"_s);
  s->nameField()->setText(u"Quiz"_s);
  s->totalField()->setText(u"10"_s);
  // The switch is on but no lesson has been chosen, so submitting is refused even though the name
  // and total are fine.
  s->linkSwitch()->setChecked(true);
  s->submit();
  EXPECT_EQ(notice(*s), u"Please choose a session"_s);
  s->lessonList()->setCurrentIndex(1);
  // A QComboBox sends activated for a user's choice and not for an index set in code, so the test
  // sends it itself.
  Q_EMIT s->lessonList()->activated(1);
  // L2 was chosen just before; switching the link off must drop it, which the "-" in the saved row
  // confirms.
  s->linkSwitch()->setChecked(false);
  s->pickDate();
  EXPECT_EQ(s->dateBox()->text().left(10), u"2024-05-06"_s);
  s->submit();
  EXPECT_EQ(examRows(), (QStringList{u"Old|20|L1"_s, u"Quiz|10|-"_s}));

  auto linked = sheet();
  linked->nameField()->setText(u"Linked"_s);
  linked->totalField()->setText(u"15"_s);
  linked->linkSwitch()->setChecked(true);
  // The signal alone makes the choice, so the sheet must go by the index it carries: 0 is L3.
  Q_EMIT linked->lessonList()->activated(0);
  linked->submit();
  // Only the start of the row, the session id and its separator, is compared; the date after it is
  // left open.
  EXPECT_EQ(testing::rowsOf(c(), u"SELECT session_id, date FROM exams WHERE name = 'Linked'"_s).value(0).left(3),
            u"L3|"_s);
  // Saving the linked exam also writes score rows, three here, as many as group "g" has students.
  EXPECT_EQ(testing::rowsOf(c(), u"SELECT count(*) FROM exam_scores WHERE exam_id = (SELECT id FROM exams WHERE name = 'Linked')"_s),
            QStringList{u"3"_s});
}

}  // namespace
}  // namespace quorvi
