/*
 * Checks how attendance records become totals per student and how those totals become a
 * spreadsheet. Records are filtered by group, reduced to one per student and lesson, counted and
 * sorted. The index must give the same answers as the direct functions over the whole log. The
 * export tests write a real file into a temporary documents folder, read it back and compare
 * names, cells and direction. A clock with a set time makes the file names predictable.
 */
#include "features/attendance/data/attendance_totals_excel_service.h"
#include "features/attendance/domain/group_attendance_totals.h"

#include "core/platform/app_directories.h"
#include "l10n/app_localizations.h"

#include "../../../core/utils/xlsx_test_reader.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLocale>

namespace quorvi {
namespace {

// Records give their time as minutes after this moment, so a test shows "later" and "same time" as
// plain small numbers.
const QDateTime kTotalsBase(QDate(2026, 3, 1), QTime(10, 0));

// The id joins student, session and minutes, so two records that differ only in status share an
// id. Group and student names are derived from their ids, "G-g1" and "N-s1", unless a test passes
// its own.
AttendanceRecord totalsRecord(const QString& group, const QString& student, const QString& session,
                              const QString& status, int minutes = 0, std::optional<QString> groupName = std::nullopt,
                              std::optional<QString> name = std::nullopt) {
  AttendanceRecord r;
  r.id = student + session + QString::number(minutes);
  r.groupId = group;
  r.groupName = groupName ? groupName : std::optional<QString>(group.isEmpty() ? QString() : "G-" + group);
  // Has the last word for private lessons: with an empty group id the name is removed, even when
  // the caller passed one.
  if (group.isEmpty()) r.groupName = std::nullopt;
  r.studentId = student;
  r.studentName = name ? name : std::optional<QString>("N-" + student);
  r.sessionId = session;
  r.status = status;
  r.recordedAt = kTotalsBase.addSecs(minutes * 60);
  return r;
}

// Both g2 records have the same time, so "beta" wins over "renamed" by its place in the list.
TEST(GroupAttendanceTotalsTest, GroupsSkipPrivateLessonsTakeTheFirstNameAndSortByCodeUnits) {
  const std::vector<AttendanceRecord> records = {
      totalsRecord("g2", "s1", "x", "attended", 0, QStringLiteral("beta")),
      totalsRecord("", "s1", "p", "attended"),
      totalsRecord("g1", "s1", "y", "attended", 0, QStringLiteral("Zed")),
      totalsRecord("g2", "s2", "x", "attended", 0, QStringLiteral("renamed")),
      totalsRecord("g3", "s3", "z", "attended", 0, std::nullopt),
  };
  std::vector<AttendanceRecord> withNull = records;
  // The builder gives any non-empty group a name, here "G-g3", so a missing name can only be made
  // by clearing it on a copy.
  withNull[4].groupName = std::nullopt;
  const auto options = GroupAttendanceTotals::groups(withNull);
  // Upper case sorts before lower case; a missing name is empty and first.
  const std::vector<AttendanceGroupOption> expected = {{"g3", ""}, {"g1", "Zed"}, {"g2", "beta"}};
  EXPECT_EQ(options, expected);
  EXPECT_TRUE(GroupAttendanceTotals::groups({totalsRecord("", "s1", "p", "attended")}).empty());
}

TEST(GroupAttendanceTotalsTest, OneRecordPerStudentAndLessonTheStrictlyLaterWins) {
  const std::vector<AttendanceRecord> records = {
      totalsRecord("g", "s1", "l1", "absent", 0),
      totalsRecord("g", "s1", "l1", "attended", 5),  // later: replaces
      totalsRecord("g", "s1", "l1", "late", 5),      // same time: the first stays
      totalsRecord("g", "s1", "l2", "excused", 0),
      totalsRecord("g", "s2", "l1", "unknown", 0),   // counted nowhere
      totalsRecord("other", "s1", "l9", "absent", 0),
  };
  // For s1 the lesson l1 goes from absent to attended at minute 5, and the late record of the same
  // minute does not replace it. With the excused l2 that makes 2 lessons, 1 attended and 1
  // excused, a rate of 1 / 2 = 50 %. The absence in the other group stays out.
  const auto totals = GroupAttendanceTotals::forGroup(records, "g", AttendanceTotalsSort::name);
  ASSERT_EQ(totals.size(), 2u);
  EXPECT_EQ(totals[0], (StudentAttendanceTotals{"N-s1", 2, 1, 0, 0, 1}));
  EXPECT_DOUBLE_EQ(totals[0].rate(), 50.0);
  // A student whose only status is unknown still gets a row, with a total of zero. The rate is
  // then 0 and not the result of a division by zero.
  EXPECT_EQ(totals[1], (StudentAttendanceTotals{"N-s2", 0, 0, 0, 0, 0}));
  EXPECT_DOUBLE_EQ(totals[1].rate(), 0.0);
}

TEST(GroupAttendanceTotalsTest, EachSortWithTiesByNameAndTheInputLeftAlone) {
  const std::vector<StudentAttendanceTotals> input = {
      {"Dina", 4, 2, 0, 2, 0},   // 50 %, present 2, absent 2
      {"Ali", 4, 3, 1, 0, 0},    // 100 %, present 4
      {"Camila", 2, 1, 0, 1, 0}, // 50 %, present 1, absent 1
      {"Badr", 5, 1, 0, 4, 0},   // 20 %, absent 4
  };
  struct Case {
    AttendanceTotalsSort sort;
    QStringList names;
  };
  // Late counts as present: Ali has 3 + 1 of 4, which is 100 %. Ties go by name upwards in both
  // rate orders, Camila before Dina at 50 %, so the ascending order is not simply the descending
  // one reversed. In the present order Badr and Camila tie at 1 and again follow their names.
  const Case cases[] = {
      {AttendanceTotalsSort::name, {"Ali", "Badr", "Camila", "Dina"}},
      {AttendanceTotalsSort::rateDesc, {"Ali", "Camila", "Dina", "Badr"}},
      {AttendanceTotalsSort::rateAsc, {"Badr", "Camila", "Dina", "Ali"}},
      {AttendanceTotalsSort::presentDesc, {"Ali", "Dina", "Badr", "Camila"}},
      {AttendanceTotalsSort::absentDesc, {"Badr", "Dina", "Camila", "Ali"}},
  };
  for (const Case& c : cases) {
    QStringList names;
    for (const auto& t : GroupAttendanceTotals::sorted(input, c.sort)) names << t.studentName;
    EXPECT_EQ(names, c.names) << int(c.sort);
  }
  // Dina still comes first, so sorting worked on a copy and the caller's list kept its order.
  EXPECT_EQ(input[0].studentName, "Dina");
}

TEST(GroupAttendanceTotalsTest, RatesRoundHalfAwayFromZero) {
  // An exact half, as 5 of 8 lessons gives. Rounding halves to the even number would make it 62.
  EXPECT_EQ(GroupAttendanceTotals::roundedRate(62.5), 63);
  EXPECT_EQ(GroupAttendanceTotals::roundedRate(66.666), 67);
  EXPECT_EQ(GroupAttendanceTotals::roundedRate(12.49), 12);
}

// Split by group once: each group's totals as over the whole log, the
// first-seen orders of names and students kept.
TEST(GroupAttendanceTotalsIndexTest, EachGroupAsOverTheWholeLog) {
  // The groups are interleaved on purpose. Splitting must keep "beta" as the name of g2 although
  // "renamed" follows, and must still let the record at minute 5 replace the absence of s2 in
  // lesson x.
  const std::vector<AttendanceRecord> records = {
      totalsRecord("g2", "s2", "x", "absent", 0, QStringLiteral("beta")),
      totalsRecord("g1", "s1", "y", "attended", 0, QStringLiteral("alpha")),
      totalsRecord("", "s1", "p", "attended"),
      totalsRecord("g2", "s1", "x", "late", 1, QStringLiteral("renamed")),
      totalsRecord("g2", "s2", "x", "attended", 5),  // later: replaces
      totalsRecord("g1", "s3", "y", "excused", 2),
  };
  const GroupAttendanceTotalsIndex index(records);
  // The direct functions serve as the reference here, and the tests above pin their results down.
  EXPECT_EQ(index.groups(), GroupAttendanceTotals::groups(records));
  for (const AttendanceGroupOption& g : index.groups())
    for (AttendanceTotalsSort sort : {AttendanceTotalsSort::name, AttendanceTotalsSort::rateAsc})
      EXPECT_EQ(index.forGroup(g.groupId, sort), GroupAttendanceTotals::forGroup(records, g.groupId, sort))
          << g.groupId.toStdString();
  // An unknown group gives an empty list and no error. The empty id does too, although the log
  // holds a private lesson, so private lessons cannot be fetched as if they were a group.
  EXPECT_TRUE(index.forGroup(QStringLiteral("gone"), AttendanceTotalsSort::name).empty());
  EXPECT_TRUE(index.forGroup(QString(), AttendanceTotalsSort::name).empty());
  EXPECT_TRUE(GroupAttendanceTotalsIndex().groups().empty());
}

// The order of the members matters: the documents path is built from the temporary folder, so the
// folder is declared first and destroyed last.
class AttendanceTotalsExcelServiceTest : public ::testing::Test {
protected:
  // Unwraps the lookup and the pointer inside it without a check, so pass only codes that have
  // translations, such as the two used here.
  static const AppLocalizations& language(const char* code) {
    return **lookupAppLocalizations(QLocale(QString::fromUtf8(code)));
  }
  testing::TempDir dir;
  ScopedDocumentsPath documents{dir.path()};
  testing::FixedClock clock{QDateTime::fromMSecsSinceEpoch(1'773'000'000'123)};
};

TEST_F(AttendanceTotalsExcelServiceTest, OneSheetInTheLanguagesDirectionWithTheGroupTheHeaderAndOneRowPerStudent) {
  // Ali has 5 of 8, which is 62.5 % and appears as 63 %. The second student has no lessons and
  // appears with 0 %.
  const std::vector<StudentAttendanceTotals> totals = {{"Ali", 8, 5, 0, 2, 1}, {"منى", 0, 0, 0, 0, 0}};
  struct Case {
    const char* code;
    const char* sheet;
    QStringList header;
  };
  const Case cases[] = {
      {"en", "Attendance", {"#", "Student", "Total sessions", "Attended", "Late", "Absent", "Excused", "Attendance rate"}},
      {"ar", "الحضور", {"م", "الطالب", "إجمالي الحصص", "حضر", "متأخر", "غاب", "بعذر", "نسبة الحضور"}},
  };
  for (const Case& k : cases) {
    const auto file =
        AttendanceTotalsExcelService::exportTotals(QStringLiteral("Math 1"), language(k.code), totals, clock.fn());
    ASSERT_TRUE(file.has_value()) << file.error().toStdString();
    EXPECT_EQ(QFileInfo(*file).fileName(), QStringLiteral("attendance_Math 1_1773000000123.xlsx"));
    const auto book = testing::readXlsx(*file);
    ASSERT_TRUE(book.has_value());
    ASSERT_EQ(book->sheets.size(), 1u);
    const auto& sheet = book->sheets[0];
    EXPECT_EQ(sheet.name, QString::fromUtf8(k.sheet));
    const bool arabic = QString::fromUtf8(k.code) == u"ar";
    EXPECT_EQ(sheet.rightToLeft, arabic);
    // Reads eight columns, as many as the header has. The four rows are the group name, the header
    // and the two students.
    const auto rows = sheet.rows(8);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0][0], "Math 1");
    EXPECT_EQ(rows[1], k.header);
    // Only the rate follows the language's digits; the counts are the same in both. That is why
    // the checks below expect a number in column A and text in column H.
    EXPECT_EQ(rows[2], (QStringList{"1", "Ali", "8", "5", "0", "2", "1", arabic ? "٦٣٪" : "63%"}));
    EXPECT_EQ(rows[3], (QStringList{"2", "منى", "0", "0", "0", "0", "0", arabic ? "٠٪" : "0%"}));
    EXPECT_TRUE(sheet.cells.value("A3").isNumber);
    EXPECT_FALSE(sheet.cells.value("H3").isNumber);
    // Kept beside the screenshots, to be opened and looked at.
    const QString kept = testing::screenshotPath(QStringLiteral("attendance_totals_%1.xlsx").arg(QString::fromUtf8(k.code)));
    // QFile::copy does not overwrite an existing file, so the copy from an earlier run has to go
    // first.
    QFile::remove(kept);
    QFile::copy(*file, kept);
    // Both languages export under the same name, since group and clock are the same. Removing the
    // file lets the second round start without the first one's result.
    QFile::remove(*file);
  }
}

TEST_F(AttendanceTotalsExcelServiceTest, CharactersNoFileNameMayHoldBecomeUnderscoresButRowOneKeepsTheName) {
  const QString name = QStringLiteral("Sat 5/6: \\*?\"<>|");
  const auto file = AttendanceTotalsExcelService::exportTotals(name, language("en"), {{"Ali", 1, 1, 0, 0, 0}}, clock.fn());
  ASSERT_TRUE(file.has_value()) << file.error().toStdString();
  // The slash and the colon become one underscore each. The seven characters after the space give
  // seven more, and the separator before the time makes the run eight long.
  EXPECT_EQ(QFileInfo(*file).fileName(), QStringLiteral("attendance_Sat 5_6_ ________1773000000123.xlsx"));
  // The file lies directly in the documents folder. A slash left in the name would have pointed
  // into a subfolder.
  EXPECT_EQ(QFileInfo(*file).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
  const auto book = testing::readXlsx(*file);
  ASSERT_TRUE(book.has_value());
  EXPECT_EQ(book->sheets[0].rows(1)[0][0], name);
}

}  // namespace
}  // namespace quorvi
