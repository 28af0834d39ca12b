// The student card of the attendance editor driven as a teacher would (its
// inputs fed back from the changes it reports), the score inputs' text
// rules, and the group recitation maximum of the content.
#include "features/groups/presentation/widgets/attendance/attendance_draft_text_field.h"
#include "features/groups/presentation/widgets/attendance/attendance_score_text.h"
#include "features/groups/presentation/widgets/attendance/group_attendance_content.h"
#include "features/groups/presentation/widgets/attendance/group_attendance_student_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"

#include "../../../core/widgets/illustrations/image_difference.h"
#include "group_attendance_screen_test_support.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>

#include <random>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using Status = GroupAttendanceStatus;

// One case of the side test. When both directions are the same the row checks the first layout;
// when they differ it checks that the text moves after the field is on screen. The expected side
// belongs to the later direction.
struct DraftTextSideCase {
  Qt::LayoutDirection direction;
  const char* text;
  // The direction the field is turned to once shown; the first when the same.
  Qt::LayoutDirection laterDirection;
  bool startsAtRight;
};

// The first line of the field's text, in the editor's viewport.
QRectF draftTextFirstLine(const AttendanceDraftTextField& field) {
  // The first block may have no layout, or one without lines, until the editor has laid its text
  // out. The empty rectangle given then is not valid, so the caller's assertion stops the case
  // before any position is compared.
  QTextLayout* layout = field.editor()->document()->firstBlock().layout();
  return layout && layout->lineCount() > 0 ? layout->lineAt(0).naturalTextRect() : QRectF();
}

// Arabic and English text are each paired with both directions, so a field that chose its side
// from the script would fail: "Good" must start at the right in a right-to-left field, and "حفظ"
// at the left in a left-to-right one.
TEST(AttendanceDraftTextFieldTest, TheTextStartsOnTheSideOfTheFieldsDirection) {
  const DraftTextSideCase cases[] = {
      {Qt::RightToLeft, "حفظ", Qt::RightToLeft, true},
      {Qt::RightToLeft, "Good", Qt::RightToLeft, true},
      {Qt::LeftToRight, "Good", Qt::LeftToRight, false},
      {Qt::LeftToRight, "حفظ", Qt::LeftToRight, false},
      {Qt::LeftToRight, "حفظ", Qt::RightToLeft, true},
      {Qt::RightToLeft, "Good", Qt::LeftToRight, false},
  };
  for (const DraftTextSideCase& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    SCOPED_TRACE(text.toStdString() + (c.direction == Qt::RightToLeft ? " rtl" : " ltr") +
                 (c.laterDirection == Qt::RightToLeft ? " then rtl" : " then ltr"));
    // Each case has its own host. The column and the field are its children and go with it at the
    // end of the round.
    QWidget host;
    host.setLayoutDirection(c.direction);
    auto* column = new QVBoxLayout(&host);
    auto* field = new AttendanceDraftTextField(text, u"Note"_s, u"A note"_s, 3, {}, &host);
    column->addWidget(field);
    // At this width a short word takes much less than half of the field, which the comparison with
    // the middle below relies on.
    host.resize(420, 160);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    // The direction is set on the host, not on the field, so the field has to follow what it
    // inherits. Where both directions are equal this call changes nothing.
    host.setLayoutDirection(c.laterDirection);
    // The layout work that the new direction posts has to run before the line is read, or the old
    // position would be measured.
    QCoreApplication::processEvents();
    const QRectF line = draftTextFirstLine(*field);
    ASSERT_TRUE(line.isValid());
    const qreal middle = field->editor()->viewport()->width() / 2.0;
    // The whole line has to lie in its half: the left edge is past the middle for text at the
    // right, the right edge is before it for text at the left. Text that is centred or crosses the
    // middle fails both ways.
    if (c.startsAtRight) {
      EXPECT_GT(line.left(), middle);
    } else {
      EXPECT_LT(line.right(), middle);
    }
  }
}

// One typed text with what each input makes of it: the text the exam input keeps, the number read
// from that text, and the text the recitation input keeps. No number is written as nullopt, which
// is not the same as a score of 0.
struct ScoreTextCase {
  const char* typed;
  const char* exam;
  std::optional<double> examValue;
  const char* recitation;
};

// The two filters treat a character they don't allow differently. The exam filter stops there and
// the recitation filter skips it: "12a3" becomes "12" for the exam but "123" for the recitation,
// and "a12" becomes an empty text but "12". The exam filter also ends after two decimals, so
// "12.345" becomes "12.34".
TEST(AttendanceScoreTextTest, InputsKeepOnlyWhatTheirRuleAllows) {
  const ScoreTextCase cases[] = {
      {"12.345", "12.34", 12.34, "12345"},
      {"12a3", "12", 12, "123"},
      {".", ".", std::nullopt, ""},
      {"7.", "7.", 7, "7"},
      // Typed on an Arabic keyboard: the same digits, never dropped.
      {"\u0661\u0662", "12", 12, "12"},
      {"\u0668\u066B\u0665", "8.5", 8.5, "85"},
      {"\u06F9", "9", 9, "9"},
      {"a12", "", std::nullopt, "12"},
      {"", "", std::nullopt, ""},
  };
  for (const ScoreTextCase& c : cases) {
    const QString typed = QString::fromUtf8(c.typed);
    // The number is read from the filtered text, as the input would hold it. A lone "." passes the
    // filter, since a decimal may still follow, but has no value yet.
    const QString exam = AttendanceScoreText::examFilter(typed);
    EXPECT_EQ(exam, QString::fromUtf8(c.exam)) << c.typed;
    EXPECT_EQ(AttendanceScoreText::decimalValue(exam), c.examValue) << c.typed;
    EXPECT_EQ(AttendanceScoreText::recitationFilter(typed), QString::fromUtf8(c.recitation)) << c.typed;
  }
  // Digits too many for a whole number give no value instead of a wrapped or clipped one.
  EXPECT_EQ(AttendanceScoreText::wholeValue(u"99999999999999999999"_s), std::nullopt);
  // A whole score is written without a decimal part, 7.0 as "7", and a missing score as empty
  // text, so neither can be taken for the other.
  EXPECT_EQ(AttendanceScoreText::format(std::optional<double>(7.0)), u"7"_s);
  EXPECT_EQ(AttendanceScoreText::format(std::optional<double>(7.5)), u"7.5"_s);
  EXPECT_EQ(AttendanceScoreText::format(std::optional<double>()), QString());
}

/// A card whose reported entries come back to it, as the editor does.
class GroupAttendanceStudentCardTest : public ::testing::Test {
protected:
  // The tests compare literal English labels, so the language is set before any card is built.
  void SetUp() override { testing::useGroupsLanguage("en"); }

  // Builds a card around one entry and feeds it the first inputs. A further call replaces the
  // card, so a reference from an earlier call must not be used after it. The reported changes are
  // not cleared between calls. A private lesson both removes the late status from the inputs and
  // is passed to the card's constructor.
  GroupAttendanceStudentCard& make(GroupAttendanceEntry entry, bool groupLesson = true,
                                   std::optional<SessionExam> exam = std::nullopt, std::optional<int> groupMax = std::nullopt,
                                   const QString& name = u"Ali"_s) {
    Student student;
    // Taken from the entry before the entry is moved into the inputs two lines down.
    student.id = entry.studentId;
    student.name = name;
    inputs.entry = std::move(entry);
    inputs.editable = true;
    inputs.allowLate = groupLesson;
    inputs.sessionExam = std::move(exam);
    inputs.groupRecitationMaxScore = groupMax;
    card = std::make_unique<GroupAttendanceStudentCard>(
        student,
        [this](const GroupAttendanceEntry& changed) {
          // Recorded ahead of the echo check, so a test with the echo off still sees what the card
          // asked for.
          reported.push_back(changed);
          if (!echo) return;
          // The stored inputs take the change too. Without it, a later call with the same inputs
          // would put the card back to the older entry.
          inputs.entry = changed;
          card->setInputs(inputs);
        },
        !groupLesson, nullptr);
    card->setInputs(inputs);
    card->resize(600, 500);
    return *card;
  }
  // Student "s1" with a status and everything else left unset; a test adds just the values it is
  // about. The id also gives the card its object name, "attendance-card-s1".
  static GroupAttendanceEntry entryOf(Status status = Status::present) {
    GroupAttendanceEntry e;
    e.studentId = u"s1"_s;
    e.status = status;
    return e;
  }

  // What the editor is taken to hold. Tests change this copy and hand it to the card again to play
  // an update from outside.
  GroupAttendanceCardInputs inputs;
  std::unique_ptr<GroupAttendanceStudentCard> card;
  // In the order reported, the newest last. The tests read the last one, so at least one change
  // must have been reported before.
  std::vector<GroupAttendanceEntry> reported;
  // Off: the changes come back later, as from a busy editor.
  bool echo = true;
};

TEST_F(GroupAttendanceStudentCardTest, HomeworkTapsNeverReturnToNotEvaluated) {
  GroupAttendanceStudentCard& c = make(entryOf());
  EXPECT_EQ(c.objectName(), u"attendance-card-s1"_s);
  EXPECT_EQ(c.homeworkControl()->shownText(), u"Not evaluated"_s);
  QStringList shown;
  // From the unset value the taps give done, not done, done. The third tap is the one that
  // matters: a cycle of three states would show "Not evaluated" again there.
  for (int i = 0; i < 3; ++i) {
    c.homeworkControl()->click();
    shown << c.homeworkControl()->shownText();
  }
  EXPECT_EQ(shown, (QStringList{u"Homework done"_s, u"Homework not done"_s, u"Homework done"_s}));
  EXPECT_EQ(reported.back().isHomeworkDone, true);
}

// A change the editor does not take goes back on the card, which says so
// until a change is taken; typed text stays.
TEST_F(GroupAttendanceStudentCardTest, AChangeNotTakenGoesBackAndIsSaid) {
  // A private lesson has its details open from the start, so the note field can be reached without
  // opening the row first.
  GroupAttendanceStudentCard& c = make(entryOf(), false);
  // From here the inputs keep the entry without a rating, whatever the card reports.
  echo = false;
  c.ratingControl()->segment(StudentPerformance::good)->click();
  ASSERT_EQ(reported.size(), 1u);
  // A change that has been reported but not yet answered is not a refusal, so nothing is said at
  // this point.
  EXPECT_EQ(c.refusedNoteText(), QString());
  // The editor refused: the card shows what the editor holds.
  c.refuseChange(std::nullopt);
  // Without an entry passed in, the card falls back to the one from its last inputs, which has no
  // rating.
  EXPECT_FALSE(c.ratingControl()->segment(StudentPerformance::good)->isSelectedLook());
  EXPECT_EQ(c.inputs().entry.performance, std::nullopt);
  EXPECT_EQ(c.refusedNoteText(), u"The last change was not recorded. Try again."_s);
  c.details()->noteField()->editor()->setPlainText(u"Knew the lesson"_s);
  // The entry handed over has no note, yet the text in the note field must not be replaced by it:
  // a refusal takes back the change, not the teacher's typing.
  c.refuseChange(entryOf());
  EXPECT_EQ(c.details()->noteField()->editor()->toPlainText(), u"Knew the lesson"_s);
  // The next change taken clears the note and builds on the held entry.
  c.homeworkControl()->click();
  EXPECT_EQ(c.refusedNoteText(), QString());
  // The homework change must not carry the refused "good" along. An empty rating here shows that
  // the card built the change on the entry it was put back to.
  EXPECT_EQ(reported.back().performance, std::nullopt);
  EXPECT_EQ(reported.back().isHomeworkDone, std::optional(true));
}

// Very good and acceptable have no segment of their own. With no segment selected such a rating
// would look like none at all, so a note has to name it; a rating that has a segment, or no
// rating, gets no note.
TEST_F(GroupAttendanceStudentCardTest, LegacyRatingsSelectNoSegmentAndAreNamed) {
  struct Case {
    std::optional<StudentPerformance> value;
    std::optional<StudentPerformance> selected;
    QString note;
  };
  const Case cases[] = {
      {StudentPerformance::veryGood, std::nullopt, u"Current rating: Very good"_s},
      {StudentPerformance::acceptable, std::nullopt, u"Current rating: Acceptable"_s},
      {StudentPerformance::good, StudentPerformance::good, QString()},
      {std::nullopt, std::nullopt, QString()},
  };
  for (const Case& k : cases) {
    GroupAttendanceEntry e = entryOf();
    e.performance = k.value;
    GroupAttendanceStudentCard& c = make(e);
    for (StudentPerformance p : {StudentPerformance::excellent, StudentPerformance::good, StudentPerformance::needsImprovement}) {
      // An empty expected value equals none of the three, so in those rows every segment must look
      // unselected.
      EXPECT_EQ(c.ratingControl()->segment(p)->isSelectedLook(), k.selected == p);
    }
    EXPECT_EQ(c.legacyRatingNoteText(), k.note);
  }
  // Each segment reads as the rating is shown and sent afterwards (the
  // read-only card, the follow-up, the parent's message): a tapped "good"
  // is never read back as another word. Tapping the selected one clears it.
  EXPECT_EQ(card->ratingControl()->segment(StudentPerformance::excellent)->text(), u"Excellent"_s);
  EXPECT_EQ(card->ratingControl()->segment(StudentPerformance::good)->text(), u"Good"_s);
  EXPECT_EQ(card->ratingControl()->segment(StudentPerformance::needsImprovement)->text(), u"Needs improvement"_s);
  // Ties the segments to the label function as well as to the literal words above, so the two
  // cannot drift apart unnoticed.
  for (StudentPerformance p : {StudentPerformance::excellent, StudentPerformance::good, StudentPerformance::needsImprovement})
    EXPECT_EQ(card->ratingControl()->segment(p)->text(), GroupAttendanceCardText::performanceLabel(p, true));
  // The last card of the loop has no rating: the first tap sets excellent, and the second, on the
  // now selected segment, reports an empty rating.
  card->ratingControl()->segment(StudentPerformance::excellent)->click();
  card->ratingControl()->segment(StudentPerformance::excellent)->click();
  EXPECT_EQ(reported.back().performance, std::nullopt);
}

TEST_F(GroupAttendanceStudentCardTest, ExcusedShowsItsNoteUntilAStatusIsChosen) {
  GroupAttendanceStudentCard& c = make(entryOf(Status::excused));
  // Excused has no segment to tap. The card must not show it as one of the three others, and names
  // it in a note instead.
  for (Status s : {Status::present, Status::absent, Status::late}) EXPECT_FALSE(c.statusControl()->segment(s)->isSelectedLook());
  EXPECT_EQ(c.excusedNoteText(), u"Current status: Excused"_s);
  c.statusControl()->segment(Status::present)->click();
  // The entry goes from excused to present in one tap, and once it comes back the segment is
  // selected and the note is gone.
  EXPECT_EQ(reported.back().status, Status::present);
  EXPECT_TRUE(c.statusControl()->segment(Status::present)->isSelectedLook());
  EXPECT_EQ(c.excusedNoteText(), QString());
}

TEST_F(GroupAttendanceStudentCardTest, APrivateLessonOffersNoLateAndOpensItsDetails) {
  GroupAttendanceStudentCard& c = make(entryOf(), false);
  c.show();
  // Visibility is asked relative to the card, so the answer is about the segment itself and does
  // not depend on whether the window has reached the screen.
  EXPECT_FALSE(c.statusControl()->segment(Status::late)->isVisibleTo(&c));
  ASSERT_NE(c.details(), nullptr);
  EXPECT_EQ(c.expandRow()->title(), u"Recitation & notes"_s);
  // No exam was given to this card, so its details leave the exam input out of view.
  EXPECT_FALSE(c.details()->examInput()->isVisibleTo(&c));
}

TEST_F(GroupAttendanceStudentCardTest, ScoreInputsFollowTheirRulesAndTheGroupMaximum) {
  GroupAttendanceStudentCard& c = make(entryOf(), true, SessionExam{u"e1"_s, u"Unit"_s, 20}, 10);
  // In a group lesson the details are opened through the row before their inputs are used.
  c.expandRow()->click();
  ASSERT_NE(c.details(), nullptr);
  QLineEdit* recitation = c.details()->recitationInput();
  QTest::keyClicks(recitation, u"7"_s);
  EXPECT_EQ(reported.back().recitationScore, 7);
  // The maximum travels with the score: typing 7 reports 7 out of the group's 10, and deleting it
  // empties both. A maximum left behind would be one without a score.
  EXPECT_EQ(reported.back().recitationMaxScore, 10);
  QTest::keyClick(recitation, Qt::Key_Backspace);
  EXPECT_EQ(reported.back().recitationScore, std::nullopt);
  EXPECT_EQ(reported.back().recitationMaxScore, std::nullopt);
  // An Arabic keyboard's 8 is a score of 8, shown as typed in.
  QTest::sendKeyEvent(QTest::Press, recitation, Qt::Key_unknown, u"\u0668"_s, Qt::NoModifier);
  QTest::sendKeyEvent(QTest::Release, recitation, Qt::Key_unknown, u"\u0668"_s, Qt::NoModifier);
  EXPECT_EQ(reported.back().recitationScore, 8);
  EXPECT_EQ(reported.back().recitationMaxScore, 10);
  EXPECT_EQ(recitation->text(), u"8"_s);
  QTest::keyClick(recitation, Qt::Key_Backspace);

  QLineEdit* exam = c.details()->examInput();
  // The last key is refused by the two-decimal rule, so the text stays at "12.34" and the score
  // reported is the number of that text, with the exam counted as taken.
  QTest::keyClicks(exam, u"12.345"_s);
  EXPECT_EQ(exam->text(), u"12.34"_s);
  EXPECT_EQ(reported.back().examScore, 12.34);
  EXPECT_FALSE(reported.back().examNotTaken);
  exam->clear();
  // A lone point stays a text without a number, and an exam input without a number reports the
  // exam as not taken.
  QTest::keyClicks(exam, u"."_s);
  EXPECT_EQ(reported.back().examScore, std::nullopt);
  EXPECT_TRUE(reported.back().examNotTaken);
}

TEST_F(GroupAttendanceStudentCardTest, AFocusedInputKeepsItsTextUntilTheFocusLeaves) {
  GroupAttendanceStudentCard& c = make(entryOf(), true, SessionExam{u"e1"_s, u"Unit"_s, 20});
  c.show();
  c.expandRow()->click();
  QLineEdit* exam = c.details()->examInput();
  // Keyboard focus goes only to a widget in the active window, and it may arrive later, so the
  // test waits for it before typing.
  QApplication::setActiveWindow(&c);
  exam->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return exam->hasFocus(); }, 1000));
  // The echo hands 7.5 back while the text is "7.50". Rewriting the input at that moment would
  // take the last zero away under the cursor.
  QTest::keyClicks(exam, u"7.50"_s);
  GroupAttendanceEntry fromElsewhere = inputs.entry;
  fromElsewhere.examScore = 9;
  inputs.entry = fromElsewhere;
  // An entry with another score, 9, arrives during typing. The focused input still keeps its own
  // text.
  c.setInputs(inputs);
  EXPECT_EQ(exam->text(), u"7.50"_s);
  c.details()->noteField()->editor()->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !exam->hasFocus(); }, 1000));
  // The same value as the typed text, but written differently. With the focus gone the input takes
  // the formatted "7.5", and the cursor stands behind its third character.
  fromElsewhere.examScore = 7.5;
  inputs.entry = fromElsewhere;
  c.setInputs(inputs);
  EXPECT_EQ(exam->text(), u"7.5"_s);
  EXPECT_EQ(exam->cursorPosition(), 3);
}

TEST_F(GroupAttendanceStudentCardTest, TheReadOnlyCardStatesTheEntry) {
  struct Case {
    // The name appears in the failure message. The setter changes a fresh entry, so the values of
    // one case cannot reach the next.
    const char* name;
    std::function<void(GroupAttendanceEntry&)> set;
    std::optional<SessionExam> exam;
    QStringList lines;
  };
  // The lines leave out what is not there: a blank note gives no line, a score without a maximum
  // reads "7" and not "7 / ", and the exam line appears only where the lesson has an exam.
  const std::vector<Case> cases = {
      {"rating, recitation and homework",
       [](GroupAttendanceEntry& e) {
         e.performance = StudentPerformance::excellent;
         e.recitationScore = 8;
         e.recitationMaxScore = 10;
         e.isHomeworkDone = true;
       },
       std::nullopt,
       {u"Recitation: Excellent — 8 / 10 — Homework done"_s}},
      {"nothing recorded, a blank note", [](GroupAttendanceEntry& e) { e.note = u"   "_s; }, std::nullopt,
       {u"Recitation: Recitation not recorded"_s}},
      {"a score without maximum and an exam",
       [](GroupAttendanceEntry& e) {
         e.recitationScore = 7;
         e.examScore = 7.5;
         e.note = u"Good work"_s;
       },
       SessionExam{u"e"_s, u"Unit"_s, 20},
       {u"Recitation: 7"_s, u"Exam: 7.5 / 20"_s, u"Good work"_s}},
      {"no exam score", [](GroupAttendanceEntry& e) { e.examNotTaken = true; }, SessionExam{u"e"_s, u"Unit"_s, 20},
       {u"Recitation: Recitation not recorded"_s, u"Exam: Did not take the exam"_s}},
  };
  for (const Case& k : cases) {
    GroupAttendanceEntry e = entryOf();
    k.set(e);
    // The card is first built editable and then switched, so the change between the two forms is
    // covered too. The blank name leaves no letter for the avatar, which shows "?" instead.
    make(e, true, k.exam, std::nullopt, u"  "_s);
    inputs.editable = false;
    card->setInputs(inputs);
    EXPECT_EQ(card->readOnlyLines(), k.lines) << k.name;
    EXPECT_EQ(card->avatarText(), u"?"_s);
  }
}

TEST_F(GroupAttendanceStudentCardTest, BuiltInOneLookAndSwitchedItDrawsAsBuiltInTheOther) {
  // The theme is applied to the whole application; running the events lets a card that is already
  // shown restyle itself before it is grabbed.
  const auto look = [](bool dark) {
    ThemeApplier::apply(*qApp, AppTheme::forLocale(QLocale(QLocale::English), dark));
    QCoreApplication::processEvents();
  };
  // Replaces the card with a new one holding a late status and a good rating, so the picture
  // contains selected segments as well as plain ones.
  const auto drawn = [&](bool editable) {
    GroupAttendanceEntry e = entryOf(Status::late);
    e.performance = StudentPerformance::good;
    make(e);
    inputs.editable = editable;
    card->setInputs(inputs);
    // The card is shown and laid out as usual but opens no window on the screen.
    card->setAttribute(Qt::WA_DontShowOnScreen);
    card->show();
    QCoreApplication::processEvents();
  };
  for (const bool editable : {false, true}) {
    for (const bool dark : {false, true}) {
      SCOPED_TRACE(std::string(editable ? "editable, " : "read-only, ") + (dark ? "dark to light" : "light to dark"));
      look(dark);
      drawn(editable);
      look(!dark);
      // Grabbed before the next build, which destroys the switched card. The second card is built
      // after the switch and so serves as the reference.
      const QImage switched = card->grab().toImage();
      drawn(editable);
      const QImage fresh = card->grab().toImage();
      // A pixel comparison only makes sense on equal sizes. A small difference is allowed below,
      // so that tiny rendering differences do not fail the test while a colour kept from the old
      // look does.
      ASSERT_EQ(switched.size(), fresh.size());
      EXPECT_LE(testing::maxDifference(switched, fresh), 8);
    }
  }
  // The theme belongs to the application and outlives this test, so the light one is put back for
  // those that follow.
  look(false);
}

// ---- the group maximum -------------------------------------------------------

class GroupAttendanceContentTest : public testing::AttendanceScreenFixture {
protected:
  void SetUp() override {
    AttendanceScreenFixture::SetUp();
    // A fourth member makes an even split possible, two rows with one maximum and two with
    // another.
    c().execute("INSERT INTO students (id, teacher_id, name) VALUES ('s4', '1', 'Dina')");
    addMember(u"g"_s, u"s4"_s, testing::at(2024, 1, 1));
  }
  void storeRecitation(const QString& student, std::optional<int> score, std::optional<int> max) {
    addAttendance(u"L1"_s, student, false, u"attended"_s);
    // Score and maximum are written straight into the row just added. The condition names the
    // student only, so any other lesson's row of that student would change as well.
    c().execute("UPDATE group_session_attendance SET recitation_score = ?, recitation_max_score = ? WHERE student_id = ?",
                {score, max, student});
  }
  std::optional<int> maxOf(const QString& student) {
    // Reads the editor's draft, not the database, so it shows a change before it is saved. The
    // student must be in the draft.
    return findAttendanceEntry(screen->editor().state().draft, student)->recitationMaxScore;
  }
};

// With {10, 20, 20, 10} both maxima occur twice and 10 is taken. With {10, 20, 20, none} 20 wins
// by two to one, the empty one not counting. Without any maximum the group has none and its input
// is empty.
TEST_F(GroupAttendanceContentTest, TheMostFrequentMaximumIsTakenWhenEditingStarts) {
  struct Case {
    std::vector<std::optional<int>> maxima;
    std::optional<int> derived;
  };
  const Case cases[] = {{{10, 20, 20, 10}, 10}, {{10, 20, 20, std::nullopt}, 20}, {{std::nullopt, std::nullopt, std::nullopt, std::nullopt}, std::nullopt}};
  for (const Case& k : cases) {
    // The rows of the case before would otherwise be counted along with the new ones.
    c().execute("DELETE FROM group_session_attendance");
    const QString ids[] = {u"s1"_s, u"s2"_s, u"s3"_s, u"s4"_s};
    for (int i = 0; i < 4; ++i) storeRecitation(ids[i], k.maxima[i] ? std::optional<int>(5) : std::nullopt, k.maxima[i]);
    GroupAttendanceScreen& page = open(u"L1"_s);
    ASSERT_EQ(page.editor().state().lifecycle, AttendanceEditorLifecycle::saved);
    // A saved lesson that is only being looked at gets no derived maximum; it appears once editing
    // starts.
    EXPECT_EQ(page.content()->groupMax(), std::nullopt);
    page.editor().startEditing();
    EXPECT_EQ(page.content()->groupMax(), k.derived);
    EXPECT_EQ(page.content()->recitationCard()->maxField()->text(), k.derived ? QString::number(*k.derived) : QString());
  }
}

TEST_F(GroupAttendanceContentTest, AMaximumBelowARecordedScoreIsRefused) {
  storeRecitation(u"s1"_s, 18, 20);
  for (const QString& id : {u"s2"_s, u"s3"_s, u"s4"_s}) storeRecitation(id, std::nullopt, std::nullopt);
  GroupAttendanceScreen& page = open(u"L1"_s);
  page.editor().startEditing();
  ASSERT_EQ(page.editor().state().lifecycle, AttendanceEditorLifecycle::editing);
  GroupAttendanceContent& content = *page.content();
  // Student s1 already has 18, so 15 is turned down as a whole: the notice names both numbers, and
  // the group maximum and the entry stay at 20.
  content.onGroupMaxChanged(15);
  EXPECT_EQ(testing::shownNotice(&page), u"Cannot set the max to 15: a score of 18 is already recorded."_s);
  EXPECT_EQ(content.groupMax(), 20);
  EXPECT_EQ(maxOf(u"s1"_s), 20);
  // A maximum equal to the highest score is accepted. It moves to the entry that has a score,
  // while s2, without one, gets no maximum.
  content.onGroupMaxChanged(18);
  EXPECT_EQ(content.groupMax(), 18);
  EXPECT_EQ(maxOf(u"s1"_s), 18);
  EXPECT_EQ(maxOf(u"s2"_s), std::nullopt);
  // Emptying the group maximum leaves the recorded entry alone, so 18 out of 18 does not lose its
  // maximum.
  content.onGroupMaxChanged(std::nullopt);
  EXPECT_EQ(content.groupMax(), std::nullopt);
  EXPECT_EQ(maxOf(u"s1"_s), 18);
}

// The page's content one step behind the editor (the lesson saved, the
// cards still editable): a tap is refused by the editor and the card says so.
TEST_F(GroupAttendanceContentTest, ATapTheEditorRefusesIsShownOnTheCard) {
  for (const QString& id : {u"s1"_s, u"s2"_s, u"s3"_s, u"s4"_s}) storeRecitation(id, std::nullopt, std::nullopt);
  GroupAttendanceScreen& page = open(u"L1"_s);
  page.editor().startEditing();
  // A copy taken while editing. After the cancel the editor has moved on, and giving this copy to
  // the content makes its cards editable again over a saved lesson.
  const GroupAttendanceEditorState editing = page.editor().state();
  page.editor().cancelEditing();
  ASSERT_EQ(page.editor().state().lifecycle, AttendanceEditorLifecycle::saved);
  page.content()->setInputs(u"Group"_s, editing, true);
  GroupAttendanceStudentCard* card = page.content()->cardOf(u"s1"_s);
  ASSERT_NE(card->ratingControl(), nullptr);
  card->ratingControl()->segment(StudentPerformance::excellent)->click();
  EXPECT_FALSE(card->ratingControl()->segment(StudentPerformance::excellent)->isSelectedLook());
  EXPECT_EQ(card->refusedNoteText(), u"The last change was not recorded. Try again."_s);
  // The second half checks the same sentence in Arabic on a card of its own. It needs no change
  // callback, since the refusal is given directly and nothing is tapped.
  testing::useGroupsLanguage("ar");
  GroupAttendanceStudentCard arabic(Student{}, {}, false, nullptr);
  GroupAttendanceCardInputs inputs;
  inputs.editable = true;
  arabic.setInputs(inputs);
  arabic.refuseChange(std::nullopt);
  EXPECT_EQ(arabic.refusedNoteText(), u"لم يُسجَّل التغيير الأخير. حاول مرة أخرى."_s);
}

// Quick taps over the cards of an open lesson while its rows change
// underneath (as a sync pull does) and saves come in between: every tap
// is stored or shown as not taken, and no save writes back an older value.
TEST_F(GroupAttendanceContentTest, QuickTapsWithRowsChangingUnderneathAreAllStored) {
  const QString ids[] = {u"s1"_s, u"s2"_s, u"s3"_s, u"s4"_s};
  for (const QString& id : ids) storeRecitation(id, std::nullopt, std::nullopt);
  GroupAttendanceScreen& page = open(u"L1"_s);
  page.editor().search(QString());
  // The fixed seed gives the same order of taps, row changes and saves in each run, so a failure
  // can be repeated.
  std::mt19937 random(107);
  const StudentPerformance ratings[] = {StudentPerformance::excellent, StudentPerformance::good,
                                        StudentPerformance::needsImprovement};
  // What each student's row must hold: the rating the card shows after the
  // teacher's last tap, and the note last written underneath.
  QMap<QString, std::optional<StudentPerformance>> tapped;
  QMap<QString, QString> notes;
  for (int round = 0; round < 60; ++round) {
    // A save in an earlier round puts the lesson back to saved, where taps would be refused.
    if (page.editor().state().lifecycle == AttendanceEditorLifecycle::saved) page.editor().startEditing();
    const QString id = ids[random() % 4];
    GroupAttendanceStudentCard* card = page.content()->cardOf(id);
    ASSERT_NE(card->ratingControl(), nullptr);
    card->ratingControl()->segment(ratings[random() % 3])->click();
    EXPECT_EQ(card->refusedNoteText(), QString());
    // Read from the card instead of from the rating tapped, because tapping the selected rating
    // clears it.
    tapped[id] = card->inputs().entry.performance;
    EXPECT_EQ(findAttendanceEntry(page.editor().state().draft, id)->performance, tapped[id]) << round;
    // In about a third of the rounds a note is written past the editor, often for another student
    // than the one tapped. A save that wrote whole rows from an old draft would undo it.
    if (random() % 3 == 0) {
      const QString other = ids[random() % 4];
      notes[other] = u"pulled "_s + QString::number(round);
      c().execute("UPDATE group_session_attendance SET notes = ? WHERE session_id = 'L1' AND student_id = ?",
                  {notes[other], other});
    }
    if (random() % 4 == 0) page.editor().save();
    QCoreApplication::processEvents();
  }
  if (page.editor().state().lifecycle != AttendanceEditorLifecycle::saved) page.editor().save();
  ASSERT_EQ(page.editor().state().lifecycle, AttendanceEditorLifecycle::saved);
  for (const QString& id : ids) {
    SCOPED_TRACE(id.toStdString());
    const auto stored = c().scalar("SELECT performance_score FROM group_session_attendance WHERE session_id = 'L1' "
                                   "AND student_id = ?",
                                   {id});
    const auto it = tapped.constFind(id);
    const std::optional<StudentPerformance> expected = it == tapped.cend() ? std::nullopt : *it;
    // A rating that was never set and one that was cleared are both stored as NULL, and both
    // compare here as empty text.
    EXPECT_EQ(stored && !stored->isNull() ? stored->toText() : QString(),
              expected ? QString::number(studentPerformanceScore(*expected)) : QString());
    const auto note = c().scalar("SELECT notes FROM group_session_attendance WHERE session_id = 'L1' AND student_id = ?",
                                 {id});
    // A student whose note was never written has no value in the map, which gives the empty text
    // expected for a NULL note.
    EXPECT_EQ(note && !note->isNull() ? note->toText() : QString(), notes.value(id));
  }
}

// The recitation count reads in the screen's digits, its fraction left to
// right in Arabic as the summary's does; the maximum's input is named.
TEST(RecitationSettingsCardTest, TheCountIsInTheScreensDigitsAndTheMaximumIsNamed) {
  for (const bool english : {false, true}) {
    QWidget holder;
    // Set on the holder, so the card has to take its digits from the locale it inherits.
    holder.setLocale(QLocale(english ? QLocale::English : QLocale::Arabic));
    auto* card = new RecitationSettingsCard([](std::optional<int>) {}, &holder);
    // A maximum of 10, with 2 of 13 students counted. The count must show the last two and not the
    // maximum.
    card->setInputs(10, 2, 13);
    EXPECT_EQ(card->countText(), english ? u"Recitation: 2 / 13"_s
                                         : u"تم التسميع: "_s + AttendanceScoreText::fraction(u"٢"_s, u"١٣"_s, true));
    // The maximum's input is named by its label for screen readers.
    const auto* max = card->findChild<QLineEdit*>(u"attendance-recitation-max"_s);
    ASSERT_NE(max, nullptr);
    EXPECT_EQ(max->accessibleName(), english ? u"Maximum score"_s : u"الدرجة النهائية"_s);
  }
}

}  // namespace
}  // namespace quorvi
