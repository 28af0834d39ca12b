// The exam scores page over a real account file: what typed scores save,
// the range and validity notices, a save under a narrowed search, a failed
// load that offers a retry and cannot save, and sharing one result.
#include "features/groups/presentation/pages/exam_scores_screen.h"

#include "core/utils/whatsapp_helper.h"
#include "features/certificates/domain/certificate_composer_args.h"
#include "core/widgets/buttons/app_button.h"
#include "features/groups/presentation/widgets/exams/exam_scores_overview.h"
#include "features/groups/presentation/widgets/exams/student_score_list_item.h"

#include "exams_screens_test_support.h"

#include <QLineEdit>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::at;

class ExamScoresScreenTest : public testing::ExamsScreensFixture {
public:
  std::unique_ptr<ExamScoresScreen> open(const ExamData& exam, std::vector<Student> students = roster()) {
    // A new state holder at each opening, loaded before the page is built, so the page starts from
    // a finished load or a failed one and from no earlier typing.
    exams = newExams();
    exams->loadScoresForExam(exam.id);
    ExamScoresScreen::Services services;
    services.exams = exams;
    services.students = loadedStudents(std::move(students));
    services.clock = clock.fn();
    // Records the request instead of opening the certificate composer.
    services.openComposer = [this](const CertificateComposerArgs& args) { composed.push_back(args); };
    return std::make_unique<ExamScoresScreen>(group(), exam, std::move(services));
  }
  // An exam without a lesson, out of 20, so presence can be changed on the page.
  ExamData quiz() { return addExam(u"e1"_s, u"Unit 1 test"_s, at(2024, 3, 12, 10, 0), 20); }

  std::shared_ptr<ExamsCubit> exams;
  std::vector<CertificateComposerArgs> composed;
};

TEST_F(ExamScoresScreenTest, TypedScoresSaveOrAreRefusedByTheDigitAndSeparatorRule) {
  struct Case {
    QString typed;
    QString stored;  // "" when refused
  };
  // Arabic digits are stored as a plain number and surrounding spaces are dropped. Both ends of
  // the range, 0 and 20, are valid. A plain comma or a trailing letter refuses the text instead of
  // saving the part that could be read.
  const Case cases[] = {
      {u"١٨٬٥"_s, u"18.5"_s}, {u" 17 "_s, u"17"_s},  {u"20"_s, u"20"_s}, {u"0"_s, u"0"_s},
      {u"18٫5"_s, {}},        {u"18,5"_s, {}},          {u"12a"_s, {}},
  };
  const ExamData exam = quiz();
  for (const Case& k : cases) {
    // The rows of the previous case would otherwise be loaded into the fields and hide a refusal.
    c().execute("DELETE FROM exam_scores");
    auto screen = open(exam);
    ASSERT_EQ(screen->mode(), u"tabs"_s);
    screen->scoreField(u"s1"_s)->setText(k.typed);
    screen->saveScores();
    if (k.stored.isEmpty()) {
      EXPECT_EQ(notice(*screen), u"Please enter a valid score for Ali"_s) << k.typed.toStdString();
      EXPECT_TRUE(scoreRows(exam.id).isEmpty());
    } else {
      // A row reads student, score, absent flag and notes, with a dash for null. value(0) gives an
      // empty string when nothing was saved, so the check fails instead of reading out of range.
      EXPECT_EQ(scoreRows(exam.id).value(0), u"s1|"_s + k.stored + u"|0|-"_s) << k.typed.toStdString();
    }
  }
}

TEST_F(ExamScoresScreenTest, ScoresOutsideZeroToTheTotalNameTheStudentAndSaveNothing) {
  const ExamData exam = quiz();
  for (const QString& typed : {u"20.5"_s, u"-1"_s}) {
    auto screen = open(exam);
    // Ali's 15 is valid, but it must not be stored either: one bad score stops the whole save.
    screen->scoreField(u"s1"_s)->setText(u"15"_s);
    screen->scoreField(u"s2"_s)->setText(typed);
    screen->saveScores();
    EXPECT_EQ(notice(*screen), u"Score must be between 0 and 20 for Badr"_s);
    EXPECT_TRUE(scoreRows(exam.id).isEmpty());
  }
  // The language is switched before the page is opened again, so the message is built in Arabic.
  testing::useGroupsLanguage("ar");
  auto screen = open(exam);
  screen->scoreField(u"s3"_s)->setText(u"21"_s);
  screen->saveScores();
  EXPECT_EQ(notice(*screen), u"الدرجة يجب أن تكون بين 0 و20 للطالب Camil"_s);
}

TEST_F(ExamScoresScreenTest, SavesEveryStudentOfTheGroupUnderANarrowedSearch) {
  const ExamData exam = quiz();
  addScore(exam.id, u"s2"_s, 17.0, false, u"Good"_s);
  addScore(exam.id, u"s3"_s, 17.25);
  auto screen = open(exam);
  // Stored scores as the fields show them.
  EXPECT_EQ(screen->scoreField(u"s2"_s)->text(), u"17"_s);
  // The field shows 17.25 in full, not rounded to one decimal, because a save stores what the
  // field holds.
  EXPECT_EQ(screen->scoreField(u"s3"_s)->text(), u"17.25"_s);
  EXPECT_EQ(screen->notesField(u"s2"_s)->text(), u"Good"_s);
  // A student outside the group has no field, so the lookup gives null.
  EXPECT_EQ(screen->scoreField(u"s9"_s), nullptr);

  // Marking a student absent empties and disables the field, so the stored 17.25 is replaced by
  // null at the save.
  screen->toggleAbsent(u"s3"_s);
  EXPECT_TRUE(screen->scoreField(u"s3"_s)->text().isEmpty());
  EXPECT_FALSE(screen->scoreField(u"s3"_s)->isEnabled());
  // The search ignores case, so ALI finds Ali and hides the other two.
  screen->setQuery(u"ALI"_s);
  EXPECT_EQ(screen->shownStudentIds(), QStringList{u"s1"_s});
  screen->scoreField(u"s1"_s)->setText(u"19"_s);
  // Counts the whole group and not the narrowed list: Ali has 19, Badr 17, and Camil counts as
  // recorded because he is absent.
  EXPECT_EQ(screen->overview()->recordedText(), u"3 / 3"_s);
  EXPECT_TRUE(screen->overview()->isComplete());
  screen->saveScores();

  EXPECT_EQ(scoreRows(exam.id), (QStringList{u"s1|19|0|-"_s, u"s2|17|0|Good"_s, u"s3|-|1|-"_s}));
  EXPECT_EQ(notice(*screen), u"Scores saved successfully"_s);
  // The fields keep what was typed; the statistics follow the saved rows.
  EXPECT_EQ(screen->scoreField(u"s1"_s)->text(), u"19"_s);
  EXPECT_EQ(screen->statisticsTab()->statistics().gradedCount, 2);
  EXPECT_EQ(screen->statisticsTab()->statistics().absentCount, 1);
}

TEST_F(ExamScoresScreenTest, AFailedLoadOffersARetryAndNeverSavesEmptyRows) {
  const ExamData exam = quiz();
  addScore(exam.id, u"s1"_s, 15.0);
  // Without its table the load fails for real. Renaming keeps the stored 15 for the check that
  // follows.
  c().execute("ALTER TABLE exam_scores RENAME TO exam_scores_away");
  auto screen = open(exam);
  EXPECT_EQ(screen->mode(), u"failed"_s);
  EXPECT_EQ(screen->scoreField(u"s1"_s), nullptr);
  // There are no fields to read in the failed mode, and taking them as blank would wipe the stored
  // score.
  screen->saveScores();
  c().execute("ALTER TABLE exam_scores_away RENAME TO exam_scores");
  EXPECT_EQ(scoreRows(exam.id), QStringList{u"s1|15|0|-"_s});

  screen->retryLoad();
  ASSERT_EQ(screen->mode(), u"tabs"_s);
  EXPECT_EQ(screen->scoreField(u"s1"_s)->text(), u"15"_s);
  EXPECT_TRUE(screen->saveButton()->isInteractive());
  EXPECT_FALSE(screen->retryButton()->isVisibleTo(screen.get()));
  screen->saveScores();
  // After a good load, students with blank fields are saved as present rows without a score, and
  // Ali's 15 is kept.
  EXPECT_EQ(scoreRows(exam.id), (QStringList{u"s1|15|0|-"_s, u"s2|-|0|-"_s, u"s3|-|0|-"_s}));
}

TEST_F(ExamScoresScreenTest, ALessonExamLocksPresenceButKeepsScores) {
  const ExamData exam = addExam(u"e2"_s, u"Lesson quiz"_s, at(2024, 3, 10, 10, 0), 10, u"L1"_s);
  addScore(exam.id, u"s2"_s, std::nullopt, true);
  auto screen = open(exam);
  EXPECT_TRUE(screen->card(u"s2"_s)->presence()->isLocked());
  // Both ways to change presence, the click and the direct call, leave it as it was: Badr stays
  // absent and Ali present. The score field still works.
  screen->card(u"s2"_s)->presence()->click();
  screen->toggleAbsent(u"s1"_s);
  EXPECT_TRUE(screen->isAbsent(u"s2"_s));
  EXPECT_FALSE(screen->isAbsent(u"s1"_s));
  screen->scoreField(u"s1"_s)->setText(u"8"_s);
  screen->saveScores();
  EXPECT_EQ(scoreRows(exam.id), (QStringList{u"s1|8|0|-"_s, u"s2|-|1|-"_s, u"s3|-|0|-"_s}));
}

TEST_F(ExamScoresScreenTest, SharesTheExactMessageToThePhoneTheRuleChooses) {
  std::vector<QUrl> opened;
  // Puts the previous opener back when the test ends, even when an ASSERT returns early. The
  // opener refers to the opened list, which is declared first and so outlives the guard.
  struct OpenerGuard {
    WhatsAppHelper::UrlOpener previous;
    ~OpenerGuard() { WhatsAppHelper::setUrlOpener(previous); }
  } guard{WhatsAppHelper::setUrlOpener([&](const QUrl& url, WhatsAppHelper::LaunchMode) {
    opened.push_back(url);
    return true;
  })};
  std::vector<Student> students = roster();
  students[0].parentName = u"Mona"_s;
  // The parent's number comes before the student's own 0111. The dashes are dropped and the
  // leading 0 becomes the country code 20: 010-1234-5678 gives 201012345678.
  students[0].parentPhone = u"010-1234-5678"_s;
  students[0].phone = u"0111"_s;
  students[1].phone = u"+20 100 111 2222"_s;      // no parent phone: the student's own
  students[2].parentPhone = u""_s;                 // set but empty: no fall-back
  students[2].phone = u"01099999999"_s;
  const ExamData exam = quiz();
  auto screen = open(exam, students);

  struct Case {
    QString student;
    QString typed;
    bool absent;
    QString number;  // "" when nothing opens
    QString notice;
  };
  const Case cases[] = {
      {u"s1"_s, u"17.5"_s, false, u"201012345678"_s, {}},
      {u"s2"_s, {}, true, u"201001112222"_s, {}},
      {u"s2"_s, {}, false, {}, u"Please record the student's score before sharing it"_s},
      {u"s3"_s, u"9"_s, false, {}, u"No phone number on file for the parent or student"_s},
  };
  for (const Case& k : cases) {
    opened.clear();
    // toggleAbsent() flips the state and the page is shared by the cases, so it is called just
    // when the wanted state differs. Badr is absent in the second case and present again in the
    // third.
    if (screen->isAbsent(k.student) != k.absent) screen->toggleAbsent(k.student);
    screen->scoreField(k.student)->setText(k.typed);
    // The spaces around Ali's note are there to be trimmed; the whole message below has the note
    // without them.
    screen->notesField(k.student)->setText(k.student == u"s1" ? u" Well done "_s : QString());
    screen->shareViaWhatsApp(k.student);
    if (k.number.isEmpty()) {
      EXPECT_TRUE(opened.empty());
      EXPECT_EQ(notice(*screen), k.notice);
      continue;
    }
    ASSERT_EQ(opened.size(), 1u) << k.student.toStdString();
    EXPECT_EQ(opened[0].host(), u"wa.me"_s);
    EXPECT_EQ(opened[0].path(), u"/"_s + k.number);
  }
  // Ali's message, whole.
  opened.clear();
  // Nothing has been saved in this test, so the message is built from what the fields hold: 17.5
  // and the note are still there from the first case.
  screen->shareViaWhatsApp(u"s1"_s);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(QUrlQuery(opened[0]).queryItemValue(u"text"_s, QUrl::FullyDecoded),
            u"السلام عليكم يا أستاذ/أستاذة Mona، نود إحاطتكم علماً بأن الطالب/الطالبة Ali قد حصل في امتحان "
            u"(Unit 1 test) بتاريخ 2024-03-12 على درجة: 17.5 من 20. ملاحظات: Well done"_s);
  // An absent student's result is the interface's word for absent.
  opened.clear();
  screen->toggleAbsent(u"s2"_s);
  screen->shareViaWhatsApp(u"s2"_s);
  ASSERT_EQ(opened.size(), 1u);
  // Without a note the text ends right after the result, with the full stop and a space.
  EXPECT_TRUE(QUrlQuery(opened[0]).queryItemValue(u"text"_s, QUrl::FullyDecoded).endsWith(u"على درجة: Absent. "_s));
}

TEST_F(ExamScoresScreenTest, TopScorersPrintOpensTheComposerAtItsPreview) {
  const ExamData exam = quiz();
  addScore(exam.id, u"s1"_s, 20.0);
  addScore(exam.id, u"s2"_s, 20.0);
  addScore(exam.id, u"s3"_s, 18.0);
  auto screen = open(exam);
  const ExamStatistics& stats = screen->statisticsTab()->statistics();
  ASSERT_EQ(stats.topStudents.size(), 3u);
  // Two students at 20 share rank 1, so 18 is rank 3 and still listed.
  EXPECT_EQ(stats.topStudents[2].rank, 3);
  auto* printTop = screen->statisticsTab()->findChild<AppButton*>(u"exam-stats-print-top"_s);
  ASSERT_NE(printTop, nullptr);
  printTop->click();
  ASSERT_EQ(composed.size(), 1u);
  EXPECT_EQ(composed[0].groupId, u"g"_s);
  EXPECT_EQ(composed[0].examId, u"e1"_s);
  // The ids go over in rank order, and the composer is asked to start at its preview.
  EXPECT_EQ(composed[0].studentIds, (QStringList{u"s1"_s, u"s2"_s, u"s3"_s}));
  EXPECT_EQ(composed[0].reasonPreset, CertificateReasonPreset::examExcellence);
  EXPECT_TRUE(composed[0].startAtPreview);
}

}  // namespace
}  // namespace quorvi
