// Renders the exam pages in both languages and both themes, to look at.
#include "core/widgets/navigation/quorvi_segmented_tab_bar.h"
#include "features/groups/presentation/pages/exam_scores_screen.h"
#include "features/groups/presentation/pages/group_exams_screen.h"
#include "features/groups/presentation/widgets/exams/add_exam_bottom_sheet.h"

#include "exams_screens_test_support.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::at;

// Draws the exam pages to PNG files for each pairing of Arabic or English with the light or dark
// look. The assertions cover only that each picture was rendered; its appearance is for a person
// to judge. Every pass starts from emptied exam tables and builds up: no exams, three exams with
// the add sheet, one exam with scores, then a failed read. Each step has its own block, so its
// screen and state holder are gone before the next step changes the rows.
class ExamsScreensRenderTest : public testing::ExamsScreensFixture {
public:
  // Widgets given to deleteLater() by an earlier step are destroyed first, since the test does not
  // return to an event loop that would do it. The name is put together from the arguments:
  // "group_empty", "ar" and false give exams_group_empty_ar_light.png.
  bool shot(QWidget& w, const QString& what, const char* lang, bool dark, QSize size = QSize(900, 1000)) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return testing::renderToPng(w, testing::screenshotPath(u"exams_%1_%2_%3.png"_s.arg(
                                       what, QLatin1String(lang), dark ? u"dark"_s : u"light"_s)),
                                size);
  }
};

TEST_F(ExamsScreensRenderTest, GroupExamsAndExamScoresInBothLanguagesAndThemes) {
  for (const char* lang : {"ar", "en"}) {
    for (bool dark : {false, true}) {
      testing::useGroupsLanguage(lang, dark);
      // The ids e1 to e4 are used again in each pass, so the rows of the last pass must go first,
      // scores before the exams they point to.
      c().execute("DELETE FROM exam_scores");
      c().execute("DELETE FROM exams");
      {
        auto exams = newExams();
        exams->loadExamsForGroup(u"g"_s);
        GroupExamsScreen empty(group(), {.exams = exams, .push = {}, .onBack = [] {}, .sheet = {}});
        ASSERT_TRUE(shot(empty, u"group_empty"_s, lang, dark));
      }
      // The dates fall in March and April, so the list has more than one month to head, and e2
      // brings the linked-session pill into the picture.
      addExam(u"e1"_s, u"Unit 1 test"_s, at(2024, 3, 31, 10, 0), 20);
      addExam(u"e2"_s, u"Unit 2 test"_s, at(2024, 4, 1, 10, 0), 20, u"L1"_s);
      addExam(u"e3"_s, u"Final exam of the first term"_s, at(2024, 4, 20, 10, 0), 50);
      {
        auto exams = newExams();
        exams->loadExamsForGroup(u"g"_s);
        GroupExamsScreen months(group(), {.exams = exams, .push = {}, .onBack = [] {}, .sheet = {}});
        ASSERT_TRUE(shot(months, u"group_months"_s, lang, dark));
        AddExamBottomSheet::Sources sources;
        sources.lessonsOf = [this](const QString& g) { return c().dao<SessionDao>().getSessionsByGroup(g); };
        // Reports no exams, so the sheet does not rule out L1 although e2 is linked to it in the
        // account.
        sources.examsOf = [](const QString&) { return std::vector<ExamData>{}; };
        sources.clock = clock.fn();
        AddExamBottomSheet sheet(u"g"_s, exams, sources);
        sheet.loadEligibleSessions();
        sheet.nameField()->setText(u"Unit 3"_s);
        ASSERT_TRUE(shot(sheet, u"add_sheet"_s, lang, dark, QSize(560, 520)));
      }
      // Scores: a tie for first, a third place, an absence and one not recorded.
      const ExamData quiz = addExam(u"e4"_s, u"Unit 4 test"_s, at(2024, 4, 22, 10, 0), 20);
      addScore(quiz.id, u"s1"_s, 20.0);
      addScore(quiz.id, u"s2"_s, 20.0, false, u"Excellent"_s);
      addScore(quiz.id, u"s3"_s, 11.5);
      // Only the exam tables are emptied between passes, so from the second pass on these students
      // already exist and the insert has to let them be.
      c().execute("INSERT INTO students (id, teacher_id, name) VALUES ('s6', '1', 'Dana'), ('s7', '1', 'Omar'), "
                  "('s8', '1', 'Laila') ON CONFLICT DO NOTHING");
      addScore(quiz.id, u"s6"_s, 9.0);
      addScore(quiz.id, u"s7"_s, std::nullopt, true);
      std::vector<Student> students = roster();
      // The page takes its students from this list, not from the rows above, so the longer name of
      // s7 is the one given to it. Only the first element spells out std::pair; the others take
      // the type deduced from it.
      for (auto [id, name] : {std::pair{"s6", "Dana"}, {"s7", "Omar Khaled Abdelrahman"}, {"s8", "Laila"}}) {
        Student s = testing::listStudent(QString::fromLatin1(id), QString::fromLatin1(name));
        s.groupIds = {u"g"_s};
        students.push_back(s);
      }
      {
        auto exams = newExams();
        exams->loadScoresForExam(quiz.id);
        ExamScoresScreen::Services services{.exams = exams, .students = loadedStudents(students), .onBack = [] {},
                                            .openComposer = {}, .clock = clock.fn()};
        ExamScoresScreen scores(group(), quiz, std::move(services));
        // s8 has no score row. The 17.5 exists only as text in the field, so the pictures show a
        // typed score that has not been saved.
        scores.scoreField(u"s8"_s)->setText(u"١٧٫٥"_s);
        ASSERT_TRUE(shot(scores, u"scores_grades"_s, lang, dark, QSize(900, 1300)));
        // The next three pictures are of this same tab on the same screen and differ only in size;
        // the last narrows it from 900 to 520.
        scores.tabBar()->setCurrentIndex(1);
        ASSERT_TRUE(shot(scores, u"scores_statistics"_s, lang, dark, QSize(900, 1700)));
        ASSERT_TRUE(shot(scores, u"scores_podium"_s, lang, dark, QSize(900, 760)));
        ASSERT_TRUE(shot(scores, u"scores_statistics_narrow"_s, lang, dark, QSize(520, 1900)));
      }
      {
        // With the table renamed away, the read of the scores fails with a real database error,
        // which puts the page in its failed state.
        c().execute("ALTER TABLE exam_scores RENAME TO exam_scores_away");
        auto exams = newExams();
        exams->loadScoresForExam(quiz.id);
        ExamScoresScreen::Services services{.exams = exams, .students = loadedStudents(students), .onBack = [] {},
                                            .openComposer = {}, .clock = clock.fn()};
        ExamScoresScreen failed(group(), quiz, std::move(services));
        ASSERT_TRUE(shot(failed, u"scores_failed"_s, lang, dark));
        // The name has to be back before the next pass, which begins by deleting from exam_scores.
        c().execute("ALTER TABLE exam_scores_away RENAME TO exam_scores");
      }
    }
  }
}

}  // namespace
}  // namespace quorvi
