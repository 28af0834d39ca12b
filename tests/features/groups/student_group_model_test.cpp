/*
 * Covers the trip of a stored group row through StudentGroupModel: in by fromDrift, out again as a
 * companion for database writes or as JSON, plus the cut to whole days in GroupEnrollment. The
 * model tests share one row builder, and those that need another value change it on the row or on
 * the model before converting. Times built without a zone are local, so expectations on them hold
 * on machines in different zones; where the text of an instant is compared, UTC is set explicitly.
 */
#include "features/groups/data/student_group_model.h"
#include "features/groups/domain/group_enrollment.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

// Leaves groupStartDate, subjectId, sessionCycleCollectionTiming and billingConfigEffectiveAt
// unset, so tests can see how missing values are handled. A test that needs one of them sets it on
// its own copy.
StudentGroupData studentGroupTestRow() {
  StudentGroupData row{};
  row.id = u"g-1"_s;
  row.teacherId = u"t-1"_s;
  row.name = u"الصف الثالث"_s;
  row.groupType = u"online"_s;
  row.paymentType = u"monthly"_s;
  row.sessionPrice = 300;
  row.currency = u"EGP"_s;
  row.firstMonthBillingMode = u"custom_amount"_s;
  row.customFirstMonthAmount = 150;
  row.autoRenewSessionCycle = true;
  row.isActive = true;
  // Half an hour before midnight, so a start day taken from it must be cut to 5 January. Rounding,
  // or reading the day in UTC on a machine west of it, would give 6 January.
  row.createdAt = QDateTime(QDate(2026, 1, 5), QTime(23, 30));
  row.updatedAt = QDateTime(QDate(2026, 1, 6), QTime(8, 0));
  // From here on, apart from isDeleted's neighbours in meaning, these values exist to be ignored:
  // the companion test expects maxCapacity, pricingMode, isDeleted, isSynced, workspaceId and
  // lastModifiedByUserId to stay out of the write although the row holds them.
  row.maxCapacity = 20;
  row.pricingMode = u"per_student"_s;
  row.isDeleted = true;
  row.isSynced = true;
  row.workspaceId = u"w"_s;
  row.lastModifiedByUserId = u"u"_s;
  return row;
}

TEST(StudentGroupModelTest, RowWithoutStartDateStartsOnItsCreationDay) {
  const StudentGroupModel m = StudentGroupModel::fromDrift(studentGroupTestRow(), 4);
  // The row has no start date, so createdAt, 5 January 23:30, stands in and loses its time of day.
  EXPECT_EQ(m.groupStartDate, QDateTime(QDate(2026, 1, 5), QTime(0, 0)));
  EXPECT_EQ(m.studentCount, 4);
  EXPECT_EQ(m.name, u"الصف الثالث"_s);
  EXPECT_EQ(m.firstMonthBillingMode, FirstMonthBillingMode::customAmount);
  EXPECT_EQ(m.customFirstMonthAmount, std::optional<qint64>(150));

  // A stored start date wins over createdAt and is cut the same way: 1 February 18:15 becomes 1
  // February 00:00.
  StudentGroupData started = studentGroupTestRow();
  started.groupStartDate = QDateTime(QDate(2026, 2, 1), QTime(18, 15));
  EXPECT_EQ(StudentGroupModel::fromDrift(started, 0).groupStartDate, QDateTime(QDate(2026, 2, 1), QTime(0, 0)));
}

TEST(StudentGroupModelTest, StoredTextsReadByTheirRules) {
  struct Case {
    QString stored;
    FirstMonthBillingMode mode;
    QString writtenBack;
  };
  // Matching is exact, case included. An empty text or "Custom_Amount" falls back to fullMonth,
  // and writing the model back then yields "full_month", so the unknown text does not survive a
  // load and save.
  const std::vector<Case> cases = {
      {u"full_month"_s, FirstMonthBillingMode::fullMonth, u"full_month"_s},
      {u"remaining_sessions"_s, FirstMonthBillingMode::remainingSessions, u"remaining_sessions"_s},
      {u"custom_amount"_s, FirstMonthBillingMode::customAmount, u"custom_amount"_s},
      {u"prorated_days"_s, FirstMonthBillingMode::proratedByDays, u"prorated_days"_s},
      {u""_s, FirstMonthBillingMode::fullMonth, u"full_month"_s},
      {u"Custom_Amount"_s, FirstMonthBillingMode::fullMonth, u"full_month"_s},
  };
  for (const Case& c : cases) {
    StudentGroupData row = studentGroupTestRow();
    row.firstMonthBillingMode = c.stored;
    const StudentGroupModel m = StudentGroupModel::fromDrift(row, 0);
    EXPECT_EQ(m.firstMonthBillingMode, c.mode) << c.stored.toStdString();
    EXPECT_EQ(m.toDriftCompanion().firstMonthBillingMode.value(), c.writtenBack) << c.stored.toStdString();
  }

  StudentGroupData row = studentGroupTestRow();
  // Missing, empty and unknown timings give the same result, after; none of them is an error.
  for (const std::optional<QString>& timing : {std::optional<QString>(), std::optional(u""_s), std::optional(u"later"_s)}) {
    row.sessionCycleCollectionTiming = timing;
    EXPECT_EQ(StudentGroupModel::fromDrift(row, 0).sessionCycleCollectionTiming, SessionCycleCollectionTiming::after);
  }
  row.sessionCycleCollectionTiming = u"before"_s;
  EXPECT_EQ(StudentGroupModel::fromDrift(row, 0).sessionCycleCollectionTiming, SessionCycleCollectionTiming::before);
}

TEST(StudentGroupModelTest, CompanionCarriesOwnedColumnsAndTheKeyOnlyOnInsert) {
  StudentGroupModel m = StudentGroupModel::fromDrift(studentGroupTestRow(), 3);
  m.groupStartDate = QDateTime(QDate(2026, 3, 7), QTime(0, 0));
  m.sessionCycleCollectionTiming = SessionCycleCollectionTiming::before;

  const StudentGroupsCompanion update = m.toDriftCompanion();
  // Without the argument the companion is meant for an update and leaves the key out; passing
  // true, as further down, adds it.
  EXPECT_FALSE(update.id.present());
  EXPECT_EQ(update.teacherId.value(), u"t-1"_s);
  EXPECT_EQ(update.sessionCycleCollectionTiming.value(), std::optional(u"before"_s));
  EXPECT_EQ(update.groupStartDate.value(), std::optional(QDateTime(QDate(2026, 3, 7), QTime(0, 0))));
  // Present with an empty value differs from absent: the column is still part of the write, so a
  // field emptied in the model is carried along instead of being skipped.
  EXPECT_TRUE(update.subjectId.present());
  EXPECT_EQ(update.subjectId.value(), std::nullopt);
  EXPECT_TRUE(update.billingConfigEffectiveAt.present());
  EXPECT_TRUE(update.autoRenewSessionCycle.present());
  for (bool present : {update.maxCapacity.present(), update.pricingMode.present(),
                       update.sessionCycleRoundStartsAt.present(), update.isDeleted.present(),
                       update.deletedAt.present(), update.isSynced.present(), update.workspaceId.present(),
                       update.lastModifiedByUserId.present()})
    EXPECT_FALSE(present);

  const StudentGroupsCompanion insert = m.toDriftCompanion(true);
  // Asserted, not just expected, so the test stops before value() is read from an absent field.
  ASSERT_TRUE(insert.id.present());
  EXPECT_EQ(insert.id.value(), u"g-1"_s);
}

TEST(StudentGroupModelTest, JsonHasItsKeysInOrder) {
  StudentGroupModel m = StudentGroupModel::fromDrift(studentGroupTestRow(), 9);
  // Replaces the local creation time with a UTC one, which makes the expected text with its Z
  // independent of the machine's zone. groupStartDate was already derived in fromDrift and keeps
  // its day.
  m.createdAt = QDateTime(QDate(2026, 1, 5), QTime(14, 20), QTimeZone::utc());
  // ordered_json keeps insertion order, while the plain json type sorts its keys and would hide a
  // change of order.
  const nlohmann::ordered_json j = m.toJson();

  std::vector<std::string> keys;
  for (const auto& item : j.items()) keys.push_back(item.key());
  // The student count has no key here, although the model was built with a count of 9.
  const std::vector<std::string> expected = {
      "id", "teacher_id", "name", "subject_id", "grade", "color", "icon", "whatsapp_group_link", "group_type",
      "is_active", "group_start_date", "created_at", "updated_at", "payment_type", "session_price", "currency",
      "first_month_billing_mode", "custom_first_month_amount", "sessions_per_billing_cycle",
      "session_cycle_collection_timing", "billing_config_effective_at"};
  EXPECT_EQ(keys, expected);

  // Unset optional fields stay in the object as null; their keys are not dropped.
  EXPECT_TRUE(j["billing_config_effective_at"].is_null());
  EXPECT_TRUE(j["subject_id"].is_null());
  EXPECT_EQ(j["created_at"], "2026-01-05T14:20:00.000Z");
  // The start date is written as a bare date, unlike created_at, which carries time, milliseconds
  // and zone.
  EXPECT_EQ(j["group_start_date"], "2026-01-05");
  EXPECT_EQ(j["first_month_billing_mode"], "custom_amount");
  EXPECT_EQ(j["session_cycle_collection_timing"], "after");
  EXPECT_EQ(j["custom_first_month_amount"], 150);
  EXPECT_EQ(j["is_active"], true);
  EXPECT_EQ(j["name"], "الصف الثالث");

  m.billingConfigEffectiveAt = QDateTime(QDate(2026, 3, 15), QTime(9, 0), QTimeZone::utc());
  EXPECT_EQ(m.toJson()["billing_config_effective_at"], "2026-03-15T09:00:00.000Z");
}

TEST(StudentGroupModelTest, DateForStorageIsTheCalendarDate) {
  // The time is dropped and month and day are padded to two digits: 14:20 on 5 January gives
  // "2026-01-05".
  EXPECT_EQ(StudentGroupModel::dateForStorage(QDateTime(QDate(2026, 1, 5), QTime(14, 20))), u"2026-01-05"_s);
  EXPECT_EQ(StudentGroupModel::dateForStorage(QDateTime(QDate(2025, 3, 7), QTime(0, 0))), u"2025-03-07"_s);
}

// The count comes from fromDrift's second argument and not from the row, yet it takes part in
// equality, so a change of count alone makes two models unequal.
TEST(StudentGroupModelTest, GroupsDifferingOnlyInStudentCountDiffer) {
  const StudentGroupModel a = StudentGroupModel::fromDrift(studentGroupTestRow(), 1);
  StudentGroupModel b = a;
  EXPECT_EQ(a, b);
  b.studentCount = 2;
  EXPECT_NE(a, b);
}

TEST(GroupEnrollmentTest, NormalizedKeepsOnlyTheDay) {
  const GroupEnrollment e{u"g"_s, QDateTime(QDate(2026, 2, 10), QTime(17, 45)),
                          HistoricalBillingChoice::fromEnrollmentDate};
  // Returns a new value: 17:45 becomes 00:00 on the same day, while group and billing choice pass
  // through unchanged.
  const GroupEnrollment n = e.normalized();
  EXPECT_EQ(n.enrollmentDate, QDateTime(QDate(2026, 2, 10), QTime(0, 0)));
  EXPECT_EQ(n.groupId, u"g"_s);
  EXPECT_EQ(n.historicalBillingChoice, HistoricalBillingChoice::fromEnrollmentDate);
}

}  // namespace
}  // namespace quorvi
