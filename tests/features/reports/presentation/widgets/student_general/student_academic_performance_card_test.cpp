// The academic card: its four tabs, previews and their View all, the exam
// and homework figures, the rows, the expandable notes.
#include "features/reports/presentation/widgets/student_general/student_academic_performance_card.h"

#include "core/widgets/cards/styled_text.h"
#include "features/reports/presentation/widgets/student_general/student_report_components.h"
#include "features/reports/presentation/widgets/student_general/student_report_view_data.h"

#include "student_report_fixture.h"

#include <gtest/gtest.h>

namespace quorvi::testing {
namespace {

// Without a name the argument is a null QString, which findChildren takes as no filter, so the
// texts of the whole subtree come back.
QStringList texts(QWidget* root, const QString& objectName = {}) {
  QStringList out;
  for (StyledText* t : root->findChildren<StyledText*>(objectName)) out << t->text();
  return out;
}

// Gives null when there is no such text; the exam rows use that to tell a part that is left out
// from one that is shown.
StyledText* textNamed(QWidget* root, const QString& objectName) { return root->findChild<StyledText*>(objectName); }

class StudentAcademicPerformanceCardTest : public StudentReportFixture {
protected:
  // Builds as many rows of each kind as asked, with the first argument of the lesson counting down
  // from 20. Exams score 8 of 10, and homework alternates, starting with not done. The View all
  // callbacks are set but do nothing, since the tests look at whether the action is offered and
  // not at where it leads.
  StudentAcademicPerformanceCard::Inputs inputs(int recorded, int exams, int homework) {
    StudentAcademicPerformanceCard::Inputs in;
    in.student.id = u"s1"_s;
    in.student.name = u"Mona"_s;
    in.attendanceRate = 80;
    for (int i = 0; i < recorded; ++i) in.recordedRows.push_back(reportLesson(20 - i, u"attended"_s));
    for (int i = 0; i < exams; ++i) in.exams.push_back(reportExamResult(u"Exam"_s + QString::number(i), 20 - i, 8, 10));
    for (int i = 0; i < homework; ++i) {
      SessionData s = reportLesson(20 - i, u"attended"_s);
      s.homework = i % 2 ? u"done"_s : u"not_done"_s;
      in.homeworkRows.push_back(s);
    }
    in.onViewAllSessions = [] {};
    in.onViewAllExams = [] {};
    in.onViewAllHomework = [] {};
    return in;
  }
  bool viewAll(QWidget* view) { return view->findChild<QWidget*>(u"previewAction"_s) != nullptr; }
};

TEST_F(StudentAcademicPerformanceCardTest, ViewAllBeyondFourLessonsAndThreeExamsOrHomework) {
  struct Case {
    StudentAcademicTab tab;
    int atLimit;
  };
  // For each tab, once exactly at its limit and once one above. With 4 lessons there are four rows
  // and no action; with 5 there are still four rows, and the action appears.
  for (const Case c : {Case{StudentAcademicTab::attendance, 4}, Case{StudentAcademicTab::exams, 3},
                       Case{StudentAcademicTab::homework, 3}}) {
    for (const int n : {c.atLimit, c.atLimit + 1}) {
      auto* card = place(new StudentAcademicPerformanceCard(inputs(n, n, n)));
      // The tab has to be selected and the layout settled first, because the checks look only
      // inside the active view.
      card->selectTab(c.tab);
      settle();
      EXPECT_EQ(viewAll(card->activeView()), n > c.atLimit) << int(c.tab) << " with " << n;
      const int rows = int(card->activeView()->findChildren<StyledText*>(u"rowTitle"_s).size());
      EXPECT_EQ(rows, c.atLimit) << int(c.tab) << " with " << n;
      delete card;
    }
  }
  // The tab stays when new data comes in.
  auto* card = place(new StudentAcademicPerformanceCard(inputs(2, 2, 2)));
  card->selectTab(StudentAcademicTab::exams);
  // Both the card and its tab bar are asked afterwards, as the selection must survive the new data
  // in each of them.
  card->setInputs(inputs(3, 3, 3));
  EXPECT_EQ(card->activeTab(), StudentAcademicTab::exams);
  EXPECT_EQ(card->tabs()->selected(), StudentAcademicTab::exams);
}

TEST_F(StudentAcademicPerformanceCardTest, ExamRows) {
  uikit::useTheme(true, false);
  // Read after the theme is set, since the error colour belongs to the current theme and is
  // compared with what the row paints.
  const QColor error = AppTheme::current().scheme.error;
  struct Case {
    StudentExamResult result;
    QString score;
    QString percent;
    QColor colour;
    QString pill;
  };
  // A maximum of 0 still shows the score but no percentage, as there is nothing to divide by. For
  // an absent student neither appears, even though a score of 5 is recorded; the pill takes their
  // place.
  const Case cases[] = {
      {reportExamResult(u"A"_s, 1, 8, 10), u"8 / 10"_s, u"80%"_s, StudentReportViewData::kGreen, {}},
      {reportExamResult(u"B"_s, 1, 4, 10), u"4 / 10"_s, u"40%"_s, error, {}},
      {reportExamResult(u"C"_s, 1, 7.5, 0), u"7.5 / 0"_s, {}, {}, {}},
      {reportExamResult(u"D"_s, 1, 5, 10, true), {}, {}, {}, u"غائب ❌"_s},
  };
  for (const Case& c : cases) {
    auto* row = place(new StudentExamResultRow(c.result));
    const StyledText* score = textNamed(row, u"examScore"_s);
    // A missing label is turned into an empty string, so an empty expectation in the table means
    // the label must not be there.
    EXPECT_EQ(score ? score->text() : QString(), c.score) << c.result.exam.name.toStdString();
    const StyledText* percent = textNamed(row, u"examPercent"_s);
    EXPECT_EQ(percent ? percent->text() : QString(), c.percent) << c.result.exam.name.toStdString();
    if (percent) { EXPECT_EQ(percent->currentColor(), c.colour); }
    const QStringList pill = texts(row, u"pillLabel"_s);
    EXPECT_EQ(pill.isEmpty() ? QString() : pill.front(), c.pill) << c.result.exam.name.toStdString();
  }
  // No score and not absent: this is a state of its own, with its own text.
  auto* ungraded = place(new StudentExamResultRow(reportExamResult(u"E"_s, 1, std::nullopt, 10)));
  EXPECT_EQ(textNamed(ungraded, u"examNotGraded"_s)->text(), u"Not graded"_s);
}

TEST_F(StudentAcademicPerformanceCardTest, ExamAndHomeworkFigures) {
  // 10 of 20 is 50% and 100 of 100 is 100%, so the mean is 75. Pooling the points would give 110
  // of 120, about 92.
  const std::vector<StudentExamResult> exams{reportExamResult(u"A"_s, 1, 10, 20), reportExamResult(u"B"_s, 2, 100, 100)};
  // Without an all-time score, the plain mean; with one, that score.
  EXPECT_EQ(StudentAcademicPerformanceCard::examsStats(exams, std::nullopt).average, 75);
  EXPECT_EQ(StudentAcademicPerformanceCard::examsStats(exams, StudentPerformanceResult{.examScore = 61}).average, 61);
  // The all-time score replaces just the average; the highest still comes from the exams given.
  EXPECT_EQ(StudentAcademicPerformanceCard::examsStats(exams, StudentPerformanceResult{.examScore = 61}).highest, 100);

  struct Case {
    const char* what;
    std::vector<QString> homework;
    std::optional<StudentPerformanceResult> overall;
    std::optional<double> shown;
  };
  // Only done and not done count: two done and one not done give 2 / 3, and the assignment text is
  // left out of the divisor. An overall result without a homework score falls back to the rows,
  // here 1 of 2. With nothing to count there is no figure at all, which is not the same as 0.
  const Case cases[] = {
      {"all-time homework score", {u"done"_s, u"not_done"_s}, StudentPerformanceResult{.homeworkScore = 42}, 42},
      {"no all-time score: done of done and not done", {u"done"_s, u"done"_s, u"not_done"_s, u"read p. 4"_s},
       std::nullopt, 200.0 / 3.0},
      {"an overall result without a homework score", {u"done"_s, u"not_done"_s}, StudentPerformanceResult{}, 50},
      {"assignment texts only", {u"read p. 4"_s}, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    std::vector<SessionData> rows;
    for (const QString& h : c.homework) {
      SessionData s = reportLesson(3, u"attended"_s);
      s.homework = h;
      rows.push_back(s);
    }
    const auto stats = StudentAcademicPerformanceCard::homeworkStats(rows, c.overall);
    const auto shown = StudentHomeworkTabView::shownCompletion(stats);
    // Has to stop on a mismatch, because the next line reads both optionals.
    ASSERT_EQ(shown.has_value(), c.shown.has_value()) << c.what;
    if (shown) { EXPECT_NEAR(*shown, *c.shown, 1e-9) << c.what; }
  }
  uikit::useTheme(true, false);
  std::vector<SessionData> rows{reportLesson(3, u"attended"_s)};
  rows[0].homework = u"read p. 4"_s;
  // The same case on screen: the missing figure shows as a dash, and the lesson gets a pill for
  // homework that is neither done nor undone.
  auto* view = place(new StudentHomeworkTabView(rows, StudentHomeworkStats::from(rows), {}, [] {}));
  EXPECT_TRUE(texts(view).contains(u"-"_s));
  EXPECT_TRUE(texts(view, u"pillLabel"_s).contains(u"Assigned"_s));
}

TEST_F(StudentAcademicPerformanceCardTest, NotesToggleOnlyBeyondThreeLines) {
  // Close to 300 characters, which needs more than three lines at a width of 260.
  const QString longNote = QString(u"The student recited the whole chapter with care and asked good questions. "_s).repeated(4);
  auto* text = place(new StudentExpandableText(longNote));
  text->setFixedWidth(260);
  settle();
  EXPECT_TRUE(text->hasToggle());
  EXPECT_EQ(text->toggleText(), u"عرض المزيد"_s);
  // Measured at the same width before and after the toggle, so a greater height can only come from
  // the expansion.
  const int collapsed = text->heightForWidth(260);
  text->toggle();
  EXPECT_TRUE(text->isExpanded());
  EXPECT_EQ(text->toggleText(), u"عرض أقل"_s);
  EXPECT_GT(text->heightForWidth(260), collapsed);
  // Wide enough, the toggle goes.
  text->setFixedWidth(3000);
  settle();
  EXPECT_FALSE(text->hasToggle());
  auto* shortText = place(new StudentExpandableText(u"Good work"_s));
  shortText->setFixedWidth(260);
  settle();
  EXPECT_FALSE(shortText->hasToggle());

  // A single evaluated lesson: its block, no session notes, the notes editor.
  SessionData rated = reportLesson(4, u"attended"_s);
  rated.performanceScore = 4;
  rated.notes = u"Well done"_s;
  int editors = 0;
  // Stands in for the notes editor and counts how often it is asked for. The widget gets the
  // parent it is handed, so Qt deletes it along with the view.
  auto* notes = place(new StudentNotesTabView(Student{}, {rated}, {}, [&](const Student&, QWidget* parent) {
    ++editors;
    return new QWidget(parent);
  }));
  EXPECT_NE(notes->findChild<QWidget*>(u"evaluationBlock"_s), nullptr);
  EXPECT_EQ(notes->findChildren<StyledText*>(u"noteDate"_s).size(), 0);
  EXPECT_EQ(editors, 1);
}

TEST_F(StudentAcademicPerformanceCardTest, TabsLookedAtNarrowWithoutIcons) {
  exams = {reportExamResult(u"Algebra"_s, 3, 8, 10), reportExamResult(u"Geometry"_s, 5, 4, 10),
           reportExamResult(u"Trig"_s, 7, std::nullopt, 10, true)};
  for (const bool en : {false, true}) {
    for (const bool dark : {false, true}) {
      uikit::useTheme(en, dark);
      auto in = inputs(6, 4, 4);
      // Replaces the uniform exams from inputs() with the fixture's own: a good result, a weak one
      // and an absence, so the pictures show the different rows.
      in.exams = exams;
      SessionData rated = reportLesson(4, u"attended"_s);
      rated.performanceScore = 4;
      rated.notes = QString(u"Recited the chapter well and helped others. "_s).repeated(5);
      SessionData noted = reportLesson(2, u"attended"_s);
      noted.notes = u"Late homework"_s;
      // One lesson with a score and long notes, one with notes alone, which gives the notes tab
      // both kinds to show.
      in.evaluatedRows = {rated, noted};
      auto* card = place(new StudentAcademicPerformanceCard(in));
      card->setFixedWidth(520);
      settle();
      EXPECT_TRUE(card->tabs()->showsIcons());
      const QString tag = QString(en ? u"en"_s : u"ar"_s) + (dark ? u"_dark"_s : u"_light"_s);
      for (const auto tab : {StudentAcademicTab::attendance, StudentAcademicTab::exams, StudentAcademicTab::homework,
                             StudentAcademicTab::notes}) {
        card->selectTab(tab);
        settle();
        renderToPng(*card, screenshotPath(u"student_academic_tab"_s + QString::number(int(tab)) + u"_"_s + tag + u".png"_s));
      }
      // The same card is narrowed, not a new one built, so the tab bar has to drop its icons in
      // response to the new width. The loop ended on the notes, hence the return to attendance.
      card->setFixedWidth(260);
      card->selectTab(StudentAcademicTab::attendance);
      settle();
      EXPECT_FALSE(card->tabs()->showsIcons());
      renderToPng(*card, screenshotPath(u"student_academic_tabs_narrow_"_s + tag + u".png"_s));
      delete card;
    }
  }
}

}  // namespace
}  // namespace quorvi::testing
