// A student's exam scores over a real account file and a real exams holder:
// the card rules, the score editor's input rules, the notice after a save
// (only after the reloaded scores; a refusal shows its own message), and
// the result sent to the parent.
#include "features/student_detail/presentation/widgets/exams/student_exam_score_dialog.h"
#include "features/student_detail/presentation/widgets/exams/student_exams_list.h"

#include "core/utils/whatsapp_helper.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "l10n/app_localizations.h"

#include "../../core/widgets/motion/ui_kit_test_support.h"
#include "../groups/exams_screens/exams_screens_test_support.h"
#include "workspace_gate_test_support.h"
#include "workspace_test_support.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::at;

class StudentExamsListTest : public testing::ExamsScreensFixture {
protected:
  void SetUp() override {
    // The base fixture is set up first and torn down last, so the widgets come and go while its
    // data is in place.
    ExamsScreensFixture::SetUp();
    window = new QWidget;
    window->resize(760, 900);
    auto* column = new QVBoxLayout(window);
    column->setContentsMargins(16, 16, 16, 16);
    host = new QWidget(window);
    new QVBoxLayout(host);
    column->addWidget(host);
    column->addStretch(1);
    window->show();
  }
  void TearDown() override {
    // Qt's parent ownership takes host and the current list down with the window, so neither is
    // deleted on its own here.
    delete window;
    ExamsScreensFixture::TearDown();
  }

  // The parent's phone is a local number with dashes and the student's own is a different, short
  // one. A message sent to the wrong person therefore shows up as a wrong number in the link.
  Student ali() const {
    Student s = testing::listStudent(u"s1"_s, u"Ali"_s);
    s.parentName = u"Mona"_s;
    s.parentPhone = u"010-1234-5678"_s;
    s.phone = u"0111"_s;
    return s;
  }

  /// The list over a new holder that loads the student's scores.
  StudentExamsList* open(const Student& student, std::shared_ptr<ExamsCubit> exams = nullptr) {
    // The old list goes before its holder is replaced and before a new one joins the layout, so
    // there is one list at a time. On the first call the pointer is null and the delete does
    // nothing.
    delete list;
    // Without a given holder a new one is made, so nothing loaded earlier carries over. Tests rely
    // on this after they change tables directly and open the list again.
    holder = exams ? std::move(exams) : newExams();
    list = new StudentExamsList(student, QColor(0x3B, 0x5B, 0xDB), {.exams = holder, .clock = clock.fn()}, host);
    host->layout()->addWidget(list);
    // Callers read mode() and cards() right after this returns, so pending events are run first.
    testing::processEvents();
    return list;
  }

  // Builds a holder whose writes are checked against the given session. The write service receives
  // a plain pointer to the gate, so the gate must live as long as the holder is used for saving.
  std::shared_ptr<ExamsCubit> examsBehind(const WorkspaceSessionService& gate) {
    auto writes = std::make_shared<ExamsWriteService>(ExamsWriteService::Dependencies{
        .db = &c(), .outbox = &db->workspaceOutboxDao(), .sync = &examSync, .session = &gate, .clock = clock.fn()});
    return std::make_shared<ExamsCubit>(ExamsCubit::Dependencies{.exams = &c().dao<ExamsDao>(), .writes = writes});
  }

  StudentExamScoreDialog* openedDialog() {
    StudentExamScoreDialog* found = nullptr;
    // A dialog closed a moment ago may linger until its deferred deletion.
    uikit::waitUntil([&] {
      for (auto* d : window->findChildren<StudentExamScoreDialog*>()) {
        AppDialogOverlay* overlay = AppDialogOverlay::enclosing(d);
        // A dialog counts while its overlay is unfinished. Without this test, opening the editor
        // twice in a row could return the one that is on its way out. If none turns up in time the
        // result is null, which callers assert on.
        if (overlay && !overlay->isFinished()) found = d;
      }
      return found != nullptr;
    });
    return found;
  }

  // Gives null past the end instead of reading out of range. The waits below depend on that: they
  // poll card(0) while a reload may have left the list without cards. Ask again after a save
  // rather than keeping the old pointer.
  StudentExamCard* card(int i) {
    const auto cards = list->cards();
    return i < int(cards.size()) ? cards[i] : nullptr;
  }

  QWidget* window = nullptr;
  QWidget* host = nullptr;
  // Owned by host. Whoever deletes it by hand must also set it to null, because open() deletes
  // whatever it points to.
  StudentExamsList* list = nullptr;
  std::shared_ptr<ExamsCubit> holder;
};

TEST_F(StudentExamsListTest, StatusHighMarkAndStripFollowTheScore) {
  struct Case {
    const char* label;
    std::optional<double> score;
    bool absent;
    qint64 max;
    QString status;
    bool high;
    QRgb strip;
  };
  // The high mark starts at 85 % inclusive: 17 / 20 is 0.85 and passes, 16.9 / 20 is 0.845 and
  // does not. A maximum of 0 gives no percentage and so no high mark. Absence outranks the score,
  // so 20 of 20 with the absent flag shows "Absent" and the absent strip.
  const Case cases[] = {
      {"85 % exactly", 17.0, false, 20, u"17 / 20"_s, true, 0xFFE08E0B},
      {"just under", 16.9, false, 20, u"16.9 / 20"_s, false, 0xFFAB47BC},
      {"maximum 0", 5.0, false, 0, u"5 / 0"_s, false, 0xFFAB47BC},
      {"absent with a score", 20.0, true, 20, u"Absent"_s, false, 0xFFD33A3A},
      {"not graded", std::nullopt, false, 20, u"Not graded"_s, false, 0xFFAB47BC},
  };
  int n = 0;
  for (const Case& k : cases) {
    const QString id = u"e%1"_s.arg(++n);
    addExam(id, QString::fromLatin1(k.label), at(2024, 3, 10 + n, 10, 0), k.max);
    addScore(id, u"s1"_s, k.score, k.absent);
  }
  open(ali());
  ASSERT_EQ(list->mode(), u"cards"_s);
  ASSERT_EQ(list->cards().size(), std::size(cases));
  for (StudentExamCard* shown : list->cards()) {
    // The card is matched to its case through the exam id, not its position, so the test does not
    // depend on the list's order. For "e3", mid(1) gives "3", which becomes index 2.
    const Case& k = cases[shown->result().exam.id.mid(1).toInt() - 1];
    SCOPED_TRACE(k.label);
    EXPECT_EQ(shown->statusText(), k.status);
    EXPECT_EQ(shown->isHigh(), k.high);
    EXPECT_EQ(shown->showsTrophy(), k.high);
    EXPECT_EQ(shown->stripColor().rgba(), k.strip);
    EXPECT_EQ(shown->dateText().left(8), u"2024-03-"_s);
  }
  testing::useGroupsLanguage("ar");
  ExamScoreData absent;
  absent.isAbsent = true;
  // A default exam and a score row with nothing but the flag are enough, since neither the absent
  // nor the ungraded text needs a maximum or a date.
  EXPECT_EQ(StudentExamsList::statusText(ExamData{}, absent, AppLocalizations::current()), u"غائب"_s);
  EXPECT_EQ(StudentExamsList::statusText(ExamData{}, ExamScoreData{}, AppLocalizations::current()), u"غير مرصود"_s);
}

TEST_F(StudentExamsListTest, TheHolderStateDecidesWhatShows) {
  open(ali());
  EXPECT_EQ(list->mode(), u"empty"_s);
  EXPECT_NE(list->findChild<QWidget*>(u"student-exams-empty"_s), nullptr);
  // The list shares its holder, so a failure caused elsewhere reaches it too. It must then show
  // nothing, because the empty view would claim that the student has no scores.
  holder->loadScoresForExam(u"missing"_s);  // an error of another screen
  testing::processEvents();
  EXPECT_EQ(list->mode(), u"nothing"_s);
  EXPECT_TRUE(list->cards().empty());
}

TEST_F(StudentExamsListTest, TypedScoresAndTheirFormats) {
  struct Input {
    const char* typed;
    bool absent;
    bool valid;
    std::optional<double> score;
  };
  // Both ends of the range count: 0 and 20 are valid for a maximum of 20. An empty text is valid
  // and means no score, and the absent flag drops a typed 12. "nan" and "inf" need a refusal of
  // their own, since Qt's number parsing accepts both words.
  const Input inputs[] = {
      {"١٧٫٥", false, true, 17.5}, {"17,5", false, true, 17.5}, {" 18 ", false, true, 18.0},
      {"٢٠", false, true, 20.0},   {"0", false, true, 0.0},     {"", false, true, std::nullopt},
      {"12", true, true, std::nullopt}, {"-1", false, false, std::nullopt}, {"21", false, false, std::nullopt},
      {"abc", false, false, std::nullopt}, {"nan", false, false, std::nullopt}, {"inf", false, false, std::nullopt},
  };
  for (const Input& k : inputs) {
    SCOPED_TRACE(k.typed);
    // The literals hold UTF-8. Reading them as Latin-1 would split each Arabic digit into several
    // characters.
    const auto reading = StudentExamScoreDialog::readScore(QString::fromUtf8(k.typed), k.absent, 20);
    EXPECT_EQ(reading.valid, k.valid);
    // The score is compared for valid input alone; in the invalid rows the empty score is a
    // placeholder, not an expectation.
    if (k.valid) {
      EXPECT_EQ(reading.score, k.score);
    }
  }
  // Whole scores lose their decimal part, and 0.1 must come out short instead of as the long
  // expansion of its binary value.
  const std::pair<double, const char*> formats[] = {{17.0, "17"}, {17.5, "17.5"}, {0.1, "0.1"}, {0.0, "0"}};
  for (const auto& [value, text] : formats) EXPECT_EQ(StudentExamsList::formatScore(value), QString::fromLatin1(text));
}

// A score typed with the Extended Arabic-Indic digits of some keyboards
// reads as the same number as in the other digit sets.
TEST_F(StudentExamsListTest, ExtendedArabicDigitsReadAsTheSameScore) {
  // Here an empty score stands for invalid input, unlike in the table of the test above: ۲۱ is 21,
  // over the maximum of 20. The entry ۱٧ mixes both Arabic digit sets in one number, so digits
  // have to be converted one by one.
  const std::pair<const char*, std::optional<double>> typed[] = {
      {"۱۷٫۵", 17.5}, {"۱۷,۵", 17.5}, {"۲۰", 20.0}, {"۱٧", 17.0}, {"۲۱", std::nullopt}};
  for (const auto& [text, score] : typed) {
    SCOPED_TRACE(text);
    const auto reading = StudentExamScoreDialog::readScore(QString::fromUtf8(text), false, 20);
    EXPECT_EQ(reading.valid, score.has_value());
    if (score) { EXPECT_EQ(reading.score, score); }
  }
  // Cleaning trims the blanks, maps the digits and turns the Arabic decimal separator into a
  // point, which leaves text that an ordinary number parser can read.
  EXPECT_EQ(StudentExamsList::sanitizeScoreInput(QString::fromUtf8(" ۱۲٫۵ ")), QStringLiteral("12.5"));
}

TEST_F(StudentExamsListTest, TheEditorSavesTheRowAndTheListReloads) {
  addExam(u"e1"_s, u"Unit 1 test"_s, at(2024, 3, 12, 10, 0), 20);
  addScore(u"e1"_s, u"s1"_s, 12.0, false, u"old note"_s);
  open(ali());
  ASSERT_NE(card(0), nullptr);
  EXPECT_EQ(card(0)->noteText(), u"old note"_s);
  card(0)->editButton()->click();
  StudentExamScoreDialog* dialog = openedDialog();
  ASSERT_NE(dialog, nullptr);
  // The field is filled with the formatted score, "12" and not "12.0".
  EXPECT_EQ(dialog->scoreField()->text(), u"12"_s);

  // Out of range keeps the dialog and what was typed.
  dialog->scoreField()->setText(u"21"_s);
  dialog->saveButton()->click();
  EXPECT_EQ(dialog->errorText(), u"Enter a valid score within the exam max score"_s);
  EXPECT_EQ(dialog->scoreField()->text(), u"21"_s);
  // A row reads as student, score, absent flag and note, with "-" for a missing value. The old
  // values prove that the refused save did not touch the table.
  EXPECT_EQ(scoreRows(u"e1"_s), QStringList{u"s1|12|0|old note"_s});

  dialog->scoreField()->setText(u"١٧٫٥"_s);
  dialog->notesField()->setPlainText(u"  Well done  "_s);
  dialog->saveButton()->click();
  // The dialog closing and the card showing the new score are waited for separately, because the
  // new text depends on the reload and not just on the dialog being gone.
  ASSERT_TRUE(uikit::waitUntil([&] { return window->findChild<StudentExamScoreDialog*>() == nullptr; }));
  ASSERT_TRUE(uikit::waitUntil([&] { return card(0) && card(0)->statusText() == u"17.5 / 20"; }));
  EXPECT_EQ(scoreRows(u"e1"_s), QStringList{u"s1|17.5|0|Well done"_s});
  EXPECT_EQ(notice(*window), u"Exam score updated"_s);
  // A saved score must leave its row flagged as not yet synced.
  EXPECT_EQ(c().scalar("SELECT is_synced FROM exam_scores WHERE exam_id = 'e1'")->toInt64(), 0);

  // Absent empties and disables the field; unticking brings nothing back.
  card(0)->editButton()->click();
  dialog = openedDialog();
  ASSERT_NE(dialog, nullptr);
  dialog->absentBox()->setChecked(true);
  EXPECT_TRUE(dialog->scoreField()->text().isEmpty());
  EXPECT_FALSE(dialog->scoreField()->isEnabled());
  dialog->absentBox()->setChecked(false);
  EXPECT_TRUE(dialog->scoreField()->text().isEmpty());
  dialog->absentBox()->setChecked(true);
  // Blank notes are stored as no note. The row after this save has lost both the earlier 17.5 and
  // "Well done".
  dialog->notesField()->setPlainText(u"   "_s);
  dialog->saveButton()->click();
  ASSERT_TRUE(uikit::waitUntil([&] { return card(0) && card(0)->statusText() == u"Absent"; }));
  EXPECT_EQ(scoreRows(u"e1"_s), QStringList{u"s1|-|1|-"_s});

  // An empty field, not absent: not graded. Cancel writes nothing.
  card(0)->editButton()->click();
  dialog = openedDialog();
  // The row was saved as absent, so the box starts ticked. Unticking it leaves an empty field,
  // which saves as a row with no score and no absence; the row itself stays in the table.
  dialog->absentBox()->setChecked(false);
  dialog->saveButton()->click();
  ASSERT_TRUE(uikit::waitUntil([&] { return card(0) && card(0)->statusText() == u"Not graded"; }));
  EXPECT_EQ(scoreRows(u"e1"_s), QStringList{u"s1|-|0|-"_s});
  card(0)->editButton()->click();
  dialog = openedDialog();
  dialog->scoreField()->setText(u"3"_s);
  dialog->cancelButton()->click();
  ASSERT_TRUE(uikit::waitUntil([&] { return window->findChild<StudentExamScoreDialog*>() == nullptr; }));
  EXPECT_EQ(scoreRows(u"e1"_s), QStringList{u"s1|-|0|-"_s});
}

TEST_F(StudentExamsListTest, OnlyTheReloadedScoresCountAsSaved) {
  addExam(u"e1"_s, u"Unit 1 test"_s, at(2024, 3, 12, 10, 0), 20);
  addScore(u"e1"_s, u"s1"_s, 12.0);
  // One row is saved under three conditions. Its 15 differs from the stored 12, so a write that
  // slipped through the refusal would be visible in the table.
  ExamScoresCompanion row;
  row.id = ExamChildIdentity::examScoreId(u"e1"_s, u"s1"_s);
  row.examId = u"e1"_s;
  row.studentId = u"s1"_s;
  row.score = std::optional<double>(15.0);
  row.isAbsent = false;

  // An assistant without the exams right: the holder's refusal, not success.
  const auto gate = testing::resolvedWorkspaceGate(
      testing::workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active));
  open(ali(), examsBehind(*gate));
  list->saveScore(row);
  // The holder's message is shown word for word, which is why it is Arabic while the list's own
  // notices in this test are English.
  EXPECT_EQ(notice(*window), u"ليس لديك صلاحية إدارة الامتحانات"_s);
  EXPECT_EQ(scoreRows(u"e1"_s), QStringList{u"s1|12|0|-"_s});

  // A failing write.
  open(ali());
  // The table is renamed after the list has loaded, so the save is what fails and not the opening.
  // It gets its name back before the next open, which needs to read it.
  c().execute("ALTER TABLE exam_scores RENAME TO exam_scores_away");
  list->saveScore(row);
  EXPECT_EQ(notice(*window), u"Failed to update exam score"_s);
  c().execute("ALTER TABLE exam_scores_away RENAME TO exam_scores");

  // The write passes but the reload fails: its message, never success.
  open(ali());
  // Scores are written to exam_scores, which is still in place, but reading them back for the list
  // needs exams. This separates a good write from a failed reload.
  c().execute("ALTER TABLE exams RENAME TO exams_away");
  list->saveScore(row);
  // The wording of the reload failure is left open. What counts is that some notice appears and
  // that it is not the success text.
  EXPECT_NE(notice(*window), u"Exam score updated"_s);
  EXPECT_FALSE(notice(*window).isEmpty());
  c().execute("ALTER TABLE exams_away RENAME TO exams");
}

TEST_F(StudentExamsListTest, TheResultGoesToTheParentInArabic) {
  std::vector<QUrl> opened;
  // Puts the earlier opener back when the test ends, also when an ASSERT returns early. The list
  // of opened links is declared before the guard, so it outlives the opener that refers to it.
  struct OpenerGuard {
    WhatsAppHelper::UrlOpener previous;
    ~OpenerGuard() { WhatsAppHelper::setUrlOpener(previous); }
  } guard{WhatsAppHelper::setUrlOpener([&](const QUrl& url, WhatsAppHelper::LaunchMode) {
    opened.push_back(url);
    return true;
  })};
  addExam(u"e1"_s, u"Unit 1 test"_s, at(2024, 3, 12, 10, 0), 20);
  addScore(u"e1"_s, u"s1"_s, std::nullopt, true, u"  "_s);

  // The parent's name and phone are empty strings, not missing values, and must be treated as
  // absent. The link then uses the student's own number, and the greeting uses the student's name,
  // so "Ali" appears twice in the expected message.
  Student noParent = testing::listStudent(u"s1"_s, u"Ali"_s);
  noParent.parentName = u""_s;
  noParent.parentPhone = u""_s;
  noParent.phone = u"+20 100 111 2222"_s;
  Student nobody = noParent;
  nobody.phone = std::nullopt;
  struct Case {
    const char* label;
    Student student;
    QString number;  // empty: nothing opens
  };
  const Case cases[] = {
      {"parent's local number gets a leading 2", ali(), u"201012345678"_s},
      {"no parent phone: the student's own, plus and spaces dropped", noParent, u"201001112222"_s},
      {"no phone at all", nobody, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    // The record is shared by all cases, so it is emptied before each one; otherwise the last case
    // would find the links of the first two.
    opened.clear();
    open(k.student);
    ASSERT_NE(card(0), nullptr);
    card(0)->shareButton()->click();
    if (k.number.isEmpty()) {
      EXPECT_TRUE(opened.empty());
      EXPECT_EQ(notice(*window), u"The parent or student phone number is not registered"_s);
      continue;
    }
    ASSERT_EQ(opened.size(), 1u);
    // Only the path is compared, as the number is the part that depends on the case.
    EXPECT_EQ(opened[0].path(), u"/"_s + k.number);
  }
  // In English the message stays Arabic; the absent status is the shown one.
  opened.clear();
  open(noParent);
  card(0)->shareButton()->click();
  ASSERT_EQ(opened.size(), 1u);
  // Full decoding undoes the percent-encoding, so the message can be compared as readable text.
  // The note of this row is two blanks, and the message therefore ends after the status with no
  // notes part.
  EXPECT_EQ(QUrlQuery(opened[0]).queryItemValue(u"text"_s, QUrl::FullyDecoded),
            u"السلام عليكم يا أستاذ/أستاذة Ali، نود إحاطتكم علماً بأن الطالب/الطالبة Ali قد حصل في امتحان "
            u"(Unit 1 test) بتاريخ 2024-03-12 على درجة: Absent. "_s);
  // With a parent's name the greeting uses it, and a real note adds the notes part at the end.
  // Date and status go into the message as the strings passed in.
  EXPECT_EQ(StudentExamsList::shareMessage(ali(), u"Quiz"_s, u"2024-03-12"_s, u"17 / 20"_s, u"Keep going"_s),
            u"السلام عليكم يا أستاذ/أستاذة Mona، نود إحاطتكم علماً بأن الطالب/الطالبة Ali قد حصل في امتحان "
            u"(Quiz) بتاريخ 2024-03-12 على درجة: 17 / 20. ملاحظات: Keep going"_s);

  // A link that does not open is only logged.
  WhatsAppHelper::setUrlOpener([](const QUrl&, WhatsAppHelper::LaunchMode) { return false; });
  // The capture starts before the click so that the log line falls inside it. The guard still
  // holds the opener from before the test, so swapping in another one above does not disturb the
  // restore.
  testing::LogCapture log;
  open(ali());
  card(0)->shareButton()->click();
  EXPECT_TRUE(log.contains(u"Could not launch WhatsApp"_s));
}

TEST_F(StudentExamsListTest, Screenshots) {
  addExam(u"e1"_s, u"Unit 1 test"_s, at(2024, 3, 12, 10, 0), 20);
  addExam(u"e2"_s, u"Final exam of the first term"_s, at(2024, 4, 20, 10, 0), 50);
  addExam(u"e3"_s, u"Oral test"_s, at(2024, 4, 22, 10, 0), 10);
  // The three rows cover the three looks of a card: 18.5 of 20 is 92.5 % and high, 31 of 50 is 62
  // % and plain, and the last is absent.
  addScore(u"e1"_s, u"s1"_s, 18.5, false, u"Excellent handwriting, keep it up"_s);
  addScore(u"e2"_s, u"s1"_s, 31.0);
  addScore(u"e3"_s, u"s1"_s, std::nullopt, true);
  for (const char* lang : {"ar", "en"}) {
    for (bool dark : {false, true}) {
      // Language and theme are set before the list is opened, so it is built in the look being
      // pictured.
      testing::useGroupsLanguage(lang, dark);
      const QString look = QString::fromLatin1(lang) + (dark ? u"_dark"_s : u"_light"_s);
      open(ali());
      ASSERT_EQ(list->cards().size(), 3u);
      EXPECT_TRUE(testing::renderToPng(*window, testing::screenshotPath(u"student_exams_list_"_s + look + u".png"_s)));
      card(0)->editButton()->click();
      StudentExamScoreDialog* dialog = openedDialog();
      ASSERT_NE(dialog, nullptr);
      // The refused save keeps the dialog open with its error for the picture. That holds while
      // the first card's maximum is below 25, as for e1 (20) and e3 (10); for e2 (50) the score
      // would be accepted and the dialog would close.
      dialog->scoreField()->setText(u"25"_s);
      dialog->saveButton()->click();
      EXPECT_TRUE(
          testing::renderToPng(*window, testing::screenshotPath(u"student_exam_score_dialog_"_s + look + u".png"_s)));
      dialog->cancelButton()->click();
      // The next round replaces the list and draws the window again, so the dialog has to be gone
      // first.
      uikit::waitUntil([&] { return window->findChild<StudentExamScoreDialog*>() == nullptr; });
    }
  }
  delete list;
  // Without the reset, the open() below would delete the same list a second time.
  list = nullptr;
  // The exams stay in place. The list is built from the student's scores, so removing those is
  // enough for the empty view.
  c().execute("DELETE FROM exam_scores");
  testing::useGroupsLanguage("ar");
  open(ali());
  EXPECT_TRUE(testing::renderToPng(*window, testing::screenshotPath(u"student_exams_list_empty_ar_light.png"_s)));
  testing::useGroupsLanguage("en");
}

}  // namespace
}  // namespace quorvi
