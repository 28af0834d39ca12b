// Finance reset markers: what a "fullLedger" marker suppresses by scope,
// cutoff and period, and the legacy repair bookkeeping.
#include "core/database/daos/finance_reset_marker_dao.h"

#include "../../utils/tz_guard.h"
#include "ledger_fixture.h"

#include <QTime>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::rowsOf;

// Works with markers stored through the DAO, because suppression can be asked in two ways: for a
// given list of markers, or for all those in the table.
class FinanceResetMarkerDaoTest : public testing::LedgerFixture {
protected:
  FinanceResetMarkerDao& markers() { return db->financeResetMarkerDao(); }
  // Uses "fullLedger" unless told otherwise, while a marker inserted without a mode becomes
  // "paymentsOnly" and suppresses nothing. Arguments left out stay null.
  QString insert(const QString& scope, const QDateTime& cutoff, const std::optional<QString>& student = std::nullopt,
                 const std::optional<QString>& group = std::nullopt, std::optional<qint64> month = std::nullopt,
                 std::optional<qint64> year = std::nullopt, const QString& mode = u"fullLedger"_s) {
    auto m = FinanceResetMarkersCompanion::insert(scope, cutoff);
    m.studentId = student;
    m.groupId = group;
    m.periodMonth = month;
    m.periodYear = year;
    m.resetMode = mode;
    return markers().insertMarker(m);
  }
  // Builds local times, noon by default, so a test that depends on the zone must set it first.
  static QDateTime at(int y, int mo, int d, int h = 12, int mi = 0, int s = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
  }
};

TEST_F(FinanceResetMarkerDaoTest, SuppressionByScopeCutoffAndPeriod) {
  // Set before the cutoffs are built: they are local times, and the month cases test the first
  // moment of March and of April.
  const testing::TzGuard tz("Africa/Cairo");
  const QDateTime cutoff = at(2024, 5, 10);
  // The last second of March, so the period and the cutoff end together.
  const QDateTime marchCutoff = at(2024, 3, 31, 23, 59, 59);
  using Markers = std::vector<FinanceResetMarkerRow>;
  // Stores a marker and reads it back as a list of one, so each case below faces a single marker.
  // All nine stay in the table for the isSuppressed calls at the end.
  auto marker = [&](const QString& scope, const QDateTime& c, std::optional<QString> student,
                    std::optional<QString> group, std::optional<qint64> month, std::optional<qint64> year,
                    const QString& mode = u"fullLedger"_s) {
    const QString id = insert(scope, c, student, group, month, year, mode);
    Markers one;
    for (const auto& row : markers().getAllMarkers())
      if (row.id == id) one.push_back(row);
    return one;
  };
  const Markers student = marker(u"student"_s, cutoff, u"s1"_s, {}, {}, {});
  const Markers group = marker(u"group"_s, cutoff, {}, u"g1"_s, {}, {});
  const Markers march = marker(u"month"_s, marchCutoff, {}, {}, 3, 2024);
  const Markers studentMarch = marker(u"student_month"_s, marchCutoff, u"s1"_s, {}, 3, 2024);
  const Markers groupMarch = marker(u"group_month"_s, marchCutoff, {}, u"g1"_s, 3, 2024);
  const Markers all = marker(u"all"_s, cutoff, {}, {}, {}, {});
  const Markers paymentsOnly = marker(u"all"_s, cutoff, {}, {}, {}, {}, u"paymentsOnly"_s);
  // Carries the very student and group that its case asks about, so only the unknown scope can
  // explain why it doesn't match.
  const Markers oddScope = marker(u"teacher"_s, cutoff, u"s1"_s, u"g1"_s, {}, {});
  // Differs from the accepted mode only in its capital F.
  const Markers oddMode = marker(u"all"_s, cutoff, {}, {}, {}, {}, u"FullLedger"_s);

  struct Case {
    const char* name;
    // Refers to the lists above instead of copying them, so they must outlive the table of cases.
    const Markers& markers;
    QDateTime date;
    std::optional<QString> group;
    QString student;
    bool suppressed;
  };
  // The cutoff is inclusive: 12:00:00 on 10 May is suppressed and 12:00:01 is not. February lies
  // before the March cutoff, so there only the period check can say no. A lesson without a group
  // never matches a group scope.
  const Case cases[] = {
      {"student: at the cutoff", student, cutoff, {}, u"s1"_s, true},
      {"student: earlier", student, at(2024, 1, 1), u"g2"_s, u"s1"_s, true},
      {"student: one second later", student, cutoff.addSecs(1), {}, u"s1"_s, false},
      {"student: another student", student, cutoff, {}, u"s2"_s, false},
      {"group: its lesson", group, cutoff, u"g1"_s, u"s2"_s, true},
      {"group: a private lesson", group, cutoff, {}, u"s1"_s, false},
      {"group: another group", group, cutoff, u"g2"_s, u"s1"_s, false},
      {"month: any student in March", march, at(2024, 3, 1, 0, 0, 0), u"g2"_s, u"s2"_s, true},
      {"month: February", march, at(2024, 2, 29), {}, u"s1"_s, false},
      {"month: April", march, at(2024, 4, 1, 0, 0, 0), {}, u"s1"_s, false},
      {"student_month: March", studentMarch, at(2024, 3, 15), {}, u"s1"_s, true},
      {"student_month: other student", studentMarch, at(2024, 3, 15), {}, u"s2"_s, false},
      {"group_month: March", groupMarch, at(2024, 3, 15), u"g1"_s, u"s1"_s, true},
      {"group_month: no group", groupMarch, at(2024, 3, 15), {}, u"s1"_s, false},
      {"all", all, at(2020, 1, 1), {}, u"s2"_s, true},
      {"payments only never", paymentsOnly, at(2020, 1, 1), {}, u"s1"_s, false},
      {"unknown scope never", oddScope, at(2020, 1, 1), u"g1"_s, u"s1"_s, false},
      {"mode compared exactly", oddMode, at(2020, 1, 1), {}, u"s1"_s, false},
  };
  for (const Case& k : cases)
    EXPECT_EQ(FinanceResetMarkerDao::isSuppressedByMarkers(k.markers, k.date, k.group, k.student), k.suppressed)
        << k.name;

  // Over the stored markers: any match suppresses.
  EXPECT_TRUE(markers().isSuppressed(at(2020, 1, 1), {}, u"s9"_s));  // the "all" marker
  // One second past the latest cutoff, so not even the "all" marker applies.
  EXPECT_FALSE(markers().isSuppressed(cutoff.addSecs(1), u"g2"_s, u"s2"_s));
  // Without markers nothing is suppressed.
  EXPECT_FALSE(FinanceResetMarkerDao::isSuppressedByMarkers({}, cutoff, {}, u"s1"_s));
}

TEST_F(FinanceResetMarkerDaoTest, AStudentMarkerWhoseStudentWasDeletedSuppressesNothing) {
  c().execute("INSERT INTO students (id, teacher_id, name) VALUES ('s9', '1', 'Gone')");
  insert(u"student"_s, at(2024, 5, 10), u"s9"_s);
  // Confirms that the marker works first; otherwise the final check could pass for another reason.
  ASSERT_TRUE(markers().isSuppressed(at(2024, 5, 1), {}, u"s9"_s));
  // A real deletion, not a flag. The marker survives it with its student set to null, and that
  // null must not be read as "every student".
  c().execute("DELETE FROM students WHERE id = 's9'");
  EXPECT_EQ(rowsOf(c(), u"SELECT student_id FROM finance_reset_markers"_s), QStringList{u"∅"_s});
  EXPECT_FALSE(markers().isSuppressed(at(2024, 5, 1), {}, u"s9"_s));
}

TEST_F(FinanceResetMarkerDaoTest, InsertReturnsTheStoredIdWithDefaults) {
  // Bypasses the insert helper, which would set a mode and hide the default.
  const QString id = markers().insertMarker(FinanceResetMarkersCompanion::insert(u"all"_s, at(2024, 5, 10)));
  EXPECT_EQ(id.size(), 36);
  EXPECT_EQ(rowsOf(c(), u"SELECT id, reset_mode, is_legacy, legacy_repaired_at, created_at > 0 FROM"
                         " finance_reset_markers"_s),
            QStringList{id + u"|paymentsOnly|0|∅|1"_s});
  // An id that is already set is kept and returned; one is generated only when it is missing.
  auto given = FinanceResetMarkersCompanion::insert(u"all"_s, at(2024, 5, 10));
  given.id = u"m-given"_s;
  EXPECT_EQ(markers().insertMarker(given), u"m-given"_s);
  // A marker can't be created for an unknown student, although it may lose its student later.
  auto badStudent = FinanceResetMarkersCompanion::insert(u"student"_s, at(2024, 5, 10));
  badStudent.studentId = std::optional<QString>(u"nobody"_s);
  EXPECT_THROW(markers().insertMarker(badStudent), std::exception);
}

TEST_F(FinanceResetMarkerDaoTest, LegacyRepairStopsListingAndRestampsOnRepeat) {
  auto legacy = FinanceResetMarkersCompanion::insert(u"all"_s, at(2024, 5, 10));
  legacy.id = u"old"_s;
  legacy.isLegacy = true;
  markers().insertMarker(legacy);
  // Same scope and cutoff as the legacy marker, so only the flag can keep it out of the list.
  insert(u"all"_s, at(2024, 5, 10));  // not legacy
  ASSERT_EQ(markers().getUnrepairedLegacyMarkers().size(), 1u);
  EXPECT_EQ(markers().getUnrepairedLegacyMarkers().front().id, u"old"_s);

  EXPECT_EQ(markers().markLegacyRepaired(u"old"_s), 1);
  EXPECT_TRUE(markers().getUnrepairedLegacyMarkers().empty());
  // Replaces the stamp with an old value, so the repeated call can be seen to write a new one.
  c().execute("UPDATE finance_reset_markers SET legacy_repaired_at = 1000 WHERE id = 'old'");
  EXPECT_EQ(markers().markLegacyRepaired(u"old"_s), 1);
  EXPECT_GT(c().scalar("SELECT legacy_repaired_at FROM finance_reset_markers WHERE id = 'old'")->toInt64(), 1000);
  // An unknown id changes no row and raises no error.
  EXPECT_EQ(markers().markLegacyRepaired(u"missing"_s), 0);
  // Repair leaves the legacy flag set. The marker drops out of the list because of its repair
  // time, not because it stops being legacy.
  EXPECT_EQ(rowsOf(c(), u"SELECT is_legacy FROM finance_reset_markers WHERE id = 'old'"_s), QStringList{u"1"_s});
}

}  // namespace
}  // namespace quorvi
