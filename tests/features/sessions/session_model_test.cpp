/*
 * Checks the lesson value and its mapping to and from a database row. The round trip starts at a
 * row, goes through the model, where an unknown type falls back to regular, and ends in a
 * companion that marks which columns a write will touch.
 */
#include "features/sessions/data/session_model.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

TEST(SessionTypeTest, ParseKeepsOnlyTheThreeKinds) {
  EXPECT_EQ(SessionType::parse(u"makeup"_s), u"makeup"_s);
  EXPECT_EQ(SessionType::parse(u"emergency"_s), u"emergency"_s);
  // The match is exact, so a capital letter, an empty text, an unknown word and no value all end
  // as regular.
  for (const std::optional<QString>& other : {std::optional(u"Makeup"_s), std::optional(u""_s),
                                              std::optional(u"weekly"_s), std::optional<QString>()})
    EXPECT_EQ(SessionType::parse(other), u"regular"_s);
}

TEST(SessionModelTest, RowsConvertBothWays) {
  SessionData row{};
  row.id = u"s-1"_s;
  row.groupId = u"g"_s;
  row.scheduledAt = QDateTime(QDate(2025, 3, 4), QTime(9, 0));
  row.durationMinutes = 90;
  row.status = u"scheduled"_s;
  row.currency = u"EGP"_s;
  row.sessionType = u"weekly"_s;
  row.notes = u"ملاحظة"_s;
  const SessionModel model = SessionModel::fromDrift(row);
  EXPECT_EQ(model.sessionType, u"regular"_s);
  EXPECT_EQ(model.durationMinutes, std::optional(90));
  EXPECT_EQ(model.notes, std::optional(u"ملاحظة"_s));

  const QDateTime now(QDate(2025, 3, 5), QTime(8, 0));
  const SessionsCompanion c = SessionModel::toDrift(model, now);
  EXPECT_EQ(c.id.value(), u"s-1"_s);
  EXPECT_EQ(c.sessionType.value(), u"regular"_s);
  EXPECT_EQ(c.updatedAt.value(), now);
  EXPECT_TRUE(c.isSynced.present());
  EXPECT_FALSE(c.isSynced.value());
  EXPECT_TRUE(c.studentId.present()) << "present even when none";
  // Each value in this list is a present() flag, so false means the column is left out of the
  // write and an update keeps what the row holds.
  for (bool absent : {c.teacherId.present(), c.createdAt.present(), c.isDeleted.present(),
                      c.pausedByCycleRound.present(), c.workspaceId.present(), c.isMakeup.present()})
    EXPECT_FALSE(absent);

  Session unsaved = model;
  unsaved.id.clear();
  EXPECT_FALSE(SessionModel::toDrift(unsaved, now).id.present()) << "the table's own id applies";
}

TEST(SessionModelTest, CopyWithReplacesOnlyWhatItIsGiven) {
  Session s;
  s.id = u"s-1"_s;
  s.homework = u"p. 12"_s;
  s.notes = u"good"_s;
  EXPECT_EQ(s.copyWith(), s);
  // A field not named in the braces keeps its value.
  const Session attended = s.copyWith({.status = u"attended"_s});
  EXPECT_EQ(attended.status, u"attended"_s);
  EXPECT_EQ(attended.homework, s.homework);
  EXPECT_EQ(attended.notes, s.notes);
  EXPECT_NE(s.copyWith({.notes = u"other"_s}), s);
}

}  // namespace
}  // namespace quorvi
