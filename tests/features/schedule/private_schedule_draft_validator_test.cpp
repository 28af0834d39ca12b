/*
 * Runs lists of schedule drafts through the validator and checks which failure code, if any, comes
 * back. One table drives the test, and a row without an expected code must succeed. For a failing
 * row the code is read from the detail inside the error, and the whole error must equal a failure
 * built afresh from that code. A second test covers the values a draft derives from its own text.
 */
#include "features/schedule/domain/services/private_schedule_draft_validator.h"

#include "features/students/domain/student_schedule_setup_failure.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using Code = StudentScheduleSetupFailureCode;

// The first member stays empty, unlike the stored draft "r1" used for copyWith.
PrivateScheduleDraft draft(int day, const char* start, int minutes) {
  return {std::nullopt, day, QString::fromLatin1(start), minutes};
}

TEST(PrivateScheduleDraftValidatorTest, Table) {
  struct Case {
    const char* name;
    std::vector<PrivateScheduleDraft> drafts;
    std::optional<Code> expected;
  };
  // Duplicates compare the start text, overlaps compare minutes: "9:00" and "09:00" both mean 540,
  // yet they conflict rather than count as the same slot. The end is exclusive, so 600 plus 60
  // minutes may touch a start at 660.
  const std::vector<Case> cases{
      {"empty", {}, std::nullopt},
      {"same slot twice", {draft(0, "10:00", 60), draft(0, "10:00", 60)}, Code::duplicateSchedule},
      {"same start, other length", {draft(0, "10:00", 60), draft(0, "10:00", 45)}, Code::internalConflict},
      {"touching", {draft(0, "10:00", 60), draft(0, "11:00", 60)}, std::nullopt},
      {"other day", {draft(0, "10:00", 60), draft(1, "10:00", 60)}, std::nullopt},
      {"texts differ", {draft(0, "9:00", 60), draft(0, "09:00", 60)}, Code::internalConflict},
      {"seconds ignored", {draft(0, "17:00:00", 60), draft(0, "17:30", 60)}, Code::internalConflict},
      {"past midnight stays in its day", {draft(0, "23:30", 60), draft(1, "00:00", 60)}, std::nullopt},
      {"day 7", {draft(7, "10:00", 60)}, Code::invalidSchedule},
      {"24:00", {draft(0, "24:00", 60)}, Code::invalidSchedule},
      {"9:60", {draft(0, "9:60", 60)}, Code::invalidSchedule},
      {"letters", {draft(0, "ab:cd", 60)}, Code::invalidSchedule},
      {"zero minutes", {draft(0, "10:00", 0)}, Code::invalidSchedule},
      {"invalid before any pair", {draft(0, "10:00", 60), draft(0, "10:00", 60), draft(2, "10", 60)},
       Code::invalidSchedule},
      {"first pair decides",
       {draft(0, "10:00", 60), draft(0, "10:30", 60), draft(0, "10:00", 60)},
       Code::internalConflict},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const Result<Unit> r = PrivateScheduleDraftValidator::validate(k.drafts);
    // A success holds no error to read, so the row ends here.
    if (!k.expected) {
      EXPECT_TRUE(r.has_value());
      continue;
    }
    ASSERT_FALSE(r.has_value());
    const auto* detail = StudentScheduleSetupFailure::detailOf(r.error());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->code(), *k.expected);
    EXPECT_EQ(r.error(), StudentScheduleSetupFailure(*k.expected));
    EXPECT_EQ(r.error().message(),
              QStringLiteral("student_schedule_setup_") + studentScheduleSetupFailureCodeName(*k.expected));
  }
}

TEST(PrivateScheduleDraftValidatorTest, DraftDerivedValues) {
  // 17 * 60 gives 1020 and the seconds add nothing; "17" lacks a minute part and has no value.
  EXPECT_EQ(draft(0, "17:00:00", 60).startMinutes(), 1020);
  EXPECT_EQ(draft(0, "17", 60).startMinutes(), std::nullopt);
  const PrivateScheduleDraft stored{QStringLiteral("r1"), 2, QStringLiteral("10:00"), 60};
  // Day and start are replaced, while "r1" and the 60 minutes carry over.
  const PrivateScheduleDraft moved = stored.copyWith(3, QStringLiteral("11:00"));
  EXPECT_EQ(moved, (PrivateScheduleDraft{QStringLiteral("r1"), 3, QStringLiteral("11:00"), 60}));
}

}  // namespace
}  // namespace quorvi
