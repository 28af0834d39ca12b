/*
 * Pins which stored value wins when a student's session carries both attendance data and follow-up
 * data, and the Arabic wording shown for the result. The first test builds one projection per row
 * and puts it through five resolvers, so a row also checks that the fields it leaves unset stay
 * empty or read as not recorded. The other two tests cover the step before, where stored strings
 * become enum values and anything but an exact name counts as nothing recorded. It all works on
 * plain values, with no database or widget.
 */
#include "features/daily_followup/domain/session_follow_up_precedence.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

// The fields after the projection are expected results, filled by position. The last three are all
// QString, so swapping them in a row still compiles and compares the wrong texts.
struct PrecedenceCase {
  const char* name;
  StudentSessionFollowUpProjection projection;
  std::optional<bool> homeworkDone;
  std::optional<QString> note;
  QString recitation;
  QString performance;
  QString homework;
};

// Starts from a default projection, so each edit names only the fields its case is about and the
// rest stay unset.
StudentSessionFollowUpProjection projection(auto&& edit) {
  StudentSessionFollowUpProjection p;
  edit(p);
  return p;
}

const QString kNotRecorded = u"غير مسجل"_s;

TEST(SessionFollowUpPrecedenceTest, SessionOrAttendanceRowWinsOverTheFollowUpRow) {
  const std::vector<PrecedenceCase> cases = {
      {"nothing recorded", {}, std::nullopt, std::nullopt, kNotRecorded, kNotRecorded, kNotRecorded},
      {"blank attendance notes give the trimmed follow-up note",
       projection([](auto& p) {
         // A note of spaces trims to nothing and gives way to the follow-up note, which is trimmed
         // as well.
         p.sessionNotes = u"   "_s;
         p.followUpNote = u"  read well "_s;
       }),
       std::nullopt, u"read well"_s, kNotRecorded, kNotRecorded, kNotRecorded},
      {"attendance notes win over the follow-up note",
       projection([](auto& p) {
         p.sessionNotes = u" late bus "_s;
         p.followUpNote = u"read well"_s;
       }),
       std::nullopt, u"late bus"_s, kNotRecorded, kNotRecorded, kNotRecorded},
      {"attendance flag false beats follow-up done",
       projection([](auto& p) {
         // False is a recorded answer, not a missing one. A check on the flag's value instead of
         // its presence would fall through to done.
         p.sessionHomeworkDone = false;
         p.homework = HomeworkStatus::done;
       }),
       false, std::nullopt, kNotRecorded, kNotRecorded, u"لم يُنجز"_s},
      {"follow-up partial alone",
       projection([](auto& p) { p.homework = HomeworkStatus::partial; }), false, std::nullopt, kNotRecorded,
       kNotRecorded, u"جزئي"_s},
      {"recitation without maximum", projection([](auto& p) { p.recitationScore = 8; }), std::nullopt, std::nullopt,
       u"8/8"_s, kNotRecorded, kNotRecorded},
      {"recitation zero of ten replaces the memorisation level",
       projection([](auto& p) {
         // Zero is a real score, so it gives 0/10 and still hides the level. In the case above, a
         // score with no maximum serves as its own, 8 giving 8/8.
         p.recitationScore = 0;
         p.recitationMaxScore = 10;
         p.memorization = MemorizationLevel::excellent;
       }),
       std::nullopt, std::nullopt, u"0/10"_s, kNotRecorded, kNotRecorded},
      {"rating 4 wins over the interaction level",
       projection([](auto& p) {
         // Performance and recitation resolve separately: the score 4 hides the weak interaction,
         // while the memorisation level, with no recitation score against it, supplies the
         // recitation text.
         p.performanceScore = 4;
         p.interaction = InteractionLevel::weak;
         p.memorization = MemorizationLevel::fair;
       }),
       std::nullopt, std::nullopt, u"متوسط"_s, u"جيد جدًا"_s, kNotRecorded},
      {"rating out of the scale is written as a number",
       projection([](auto& p) {
         // The scale has no word for 7, so the number itself is the text; it is neither clamped
         // nor dropped.
         p.performanceScore = 7;
         p.sessionHomeworkDone = true;
       }),
       true, std::nullopt, kNotRecorded, u"7"_s, u"منجز"_s},
      {"levels alone",
       projection([](auto& p) {
         p.interaction = InteractionLevel::active;
         p.homework = HomeworkStatus::notDone;
       }),
       false, std::nullopt, kNotRecorded, u"فعال"_s, u"لم يُنجز"_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The flag knows only done or not, so partial homework yields false here, while homeworkText
    // below still tells partial from not done.
    EXPECT_EQ(SessionFollowUpPrecedence::homeworkDone(c.projection), c.homeworkDone);
    EXPECT_EQ(SessionFollowUpPrecedence::resolvedNote(c.projection), c.note);
    EXPECT_EQ(SessionFollowUpPrecedence::recitationText(c.projection), c.recitation);
    EXPECT_EQ(SessionFollowUpPrecedence::performanceText(c.projection), c.performance);
    EXPECT_EQ(SessionFollowUpPrecedence::homeworkText(c.projection), c.homework);
  }
}

TEST(SessionFollowUpPrecedenceTest, StoredLevelNamesMatchExactly) {
  EXPECT_EQ(memorizationLevelFromName(u"excellent"_s), MemorizationLevel::excellent);
  EXPECT_EQ(memorizationLevelFromName(u"Excellent"_s), std::nullopt);
  EXPECT_EQ(memorizationLevelFromName(std::nullopt), std::nullopt);
  EXPECT_EQ(interactionLevelFromName(u"average"_s), InteractionLevel::average);
  // The two level lists are separate: fair is a memorisation level but no interaction level.
  EXPECT_EQ(interactionLevelFromName(u"fair"_s), std::nullopt);
  EXPECT_EQ(homeworkStatusFromName(u"notDone"_s), HomeworkStatus::notDone);
  EXPECT_EQ(homeworkStatusFromName(u"not_done"_s), std::nullopt);

  StudentSessionFollowUpProjection p;
  // An unknown stored name leaves the level unset, so the text falls back to not recorded.
  p.memorization = memorizationLevelFromName(u"Excellent"_s);
  EXPECT_EQ(SessionFollowUpPrecedence::recitationText(p), kNotRecorded);
}

TEST(SessionFollowUpPrecedenceTest, AttendanceFromStoredStatusAndItsReportLabels) {
  using A = SessionFollowUpAttendance;
  // A lesson still scheduled has no attendance yet, and a capitalised Late is not a known status;
  // both end as notRecorded, like a missing one.
  const std::vector<std::pair<std::optional<QString>, A>> statuses = {
      {u"attended"_s, A::attended}, {u"absent"_s, A::absent},      {u"excused"_s, A::excused},
      {u"late"_s, A::late},         {u"scheduled"_s, A::notRecorded}, {u"Late"_s, A::notRecorded},
      {std::nullopt, A::notRecorded}};
  for (const auto& [status, attendance] : statuses) {
    EXPECT_EQ(sessionFollowUpAttendanceFromStatus(status), attendance) << status.value_or(u"none"_s).toStdString();
  }

  EXPECT_EQ(followUpReportLabel(SessionFollowUpAttendance::attended), u"حضر"_s);
  EXPECT_EQ(followUpReportLabel(SessionFollowUpAttendance::absent), u"غائب"_s);
  EXPECT_EQ(followUpReportLabel(SessionFollowUpAttendance::excused), u"غياب بعذر"_s);
  EXPECT_EQ(followUpReportLabel(SessionFollowUpAttendance::late), u"متأخر"_s);
  EXPECT_EQ(followUpReportLabel(SessionFollowUpAttendance::notRecorded), kNotRecorded);
}

}  // namespace
}  // namespace quorvi
