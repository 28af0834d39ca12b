/*
 * Checks how a follow-up draft compares its current values with those it was loaded with. The
 * tests start from the same filled draft, built through fromReport(), edit its fields directly and
 * ask isChanged() or reverted() for the answer. No value and an empty text count as different.
 */
#include "features/daily_followup/domain/daily_follow_up_draft.h"

#include "features/daily_followup/domain/daily_follow_up_report_service.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

// Gives the fixed columns a value and leaves the custom field f2 without one, so that edits can go
// from a value to none and from none to a value.
DailyFollowUpDraft loadedDraft() {
  DailyStudentReportData report;
  report.memorization = MemorizationLevel::good;
  report.homework = HomeworkStatus::partial;
  report.interaction = InteractionLevel::active;
  report.note = u"note"_s;
  return DailyFollowUpDraft::fromReport(report, {{u"f1"_s, u"a"_s}, {u"f2"_s, std::nullopt}});
}

TEST(DailyFollowUpDraftTest, FromReportLoadsCurrentAndLoadedAlike) {
  const DailyFollowUpDraft d = loadedDraft();
  EXPECT_EQ(d.loadedMemorization, MemorizationLevel::good);
  EXPECT_EQ(d.homework, HomeworkStatus::partial);
  EXPECT_EQ(d.loadedInteraction, InteractionLevel::active);
  EXPECT_EQ(d.note, u"note"_s);
  EXPECT_EQ(d.customValues, d.loadedCustomValues);
  EXPECT_FALSE(d.isChanged());
}

// The comparison looks at values and not at whether an edit took place: a note set to x and then
// back to note is unchanged.
TEST(DailyFollowUpDraftTest, IsChanged) {
  const struct {
    const char* label;
    std::function<void(DailyFollowUpDraft&)> edit;
    bool changed;
  } cases[] = {
      {"nothing", [](auto&) {}, false},
      {"memorisation to none", [](auto& d) { d.memorization.reset(); }, true},
      {"homework", [](auto& d) { d.homework = HomeworkStatus::done; }, true},
      {"interaction", [](auto& d) { d.interaction = InteractionLevel::weak; }, true},
      {"note edited", [](auto& d) { d.note = u"other"_s; }, true},
      {"note emptied differs from none", [](auto& d) { d.loadedNote = std::nullopt; d.note = u""_s; }, true},
      {"note none from empty", [](auto& d) { d.loadedNote = u""_s; d.note = std::nullopt; }, true},
      {"custom value edited", [](auto& d) { d.customValues[u"f1"_s] = u"b"_s; }, true},
      {"custom value cleared", [](auto& d) { d.customValues[u"f1"_s] = std::nullopt; }, true},
      {"custom value emptied", [](auto& d) { d.customValues[u"f2"_s] = u""_s; }, true},
      {"new field with a value", [](auto& d) { d.customValues[u"f3"_s] = u"x"_s; }, true},
      // A field missing from the loaded values counts as no value.
      {"new field without a value", [](auto& d) { d.customValues[u"f3"_s] = std::nullopt; }, false},
      // Fields only among the loaded values are not compared.
      {"field dropped from current", [](auto& d) { d.customValues.erase(u"f1"_s); }, false},
      {"set back", [](auto& d) { d.note = u"x"_s; d.note = u"note"_s; }, false},
  };
  for (const auto& c : cases) {
    // A fresh draft for each case keeps one edit from leaking into the next.
    DailyFollowUpDraft d = loadedDraft();
    c.edit(d);
    EXPECT_EQ(d.isChanged(), c.changed) << c.label;
  }
}

TEST(DailyFollowUpDraftTest, RevertedKeepsTheLoadedValues) {
  DailyFollowUpDraft d = loadedDraft();
  d.memorization = MemorizationLevel::weak;
  d.note = std::nullopt;
  d.customValues[u"f1"_s] = u"z"_s;
  // The expected draft is built anew, so this holds only if the loaded values survived the edits
  // to the current ones.
  EXPECT_EQ(d.reverted(), loadedDraft());
}

}  // namespace
}  // namespace quorvi
