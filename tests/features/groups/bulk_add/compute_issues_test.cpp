// The row checks of the bulk add page as tables: each case is a list of
// rows, the stored students, and the issue of every row in order.
#include "features/groups/presentation/pages/bulk_add_students_screen_rows.h"
#include "features/students/domain/student.h"

#include "bulk_add_test_support.h"

#include <gtest/gtest.h>

namespace quorvi {
using namespace Qt::StringLiterals;
using bulk_add::DraftRow;
using bulk_add::RowIssue;
namespace {

// The lists rows and expected run in parallel: expected[i] is the issue of rows[i]. A new case
// needs one issue per row, because the loop that compares them reads expected without a bounds
// check.
struct IssueCase {
  const char* what;
  std::vector<std::pair<QString, QString>> rows;  // name, phone as typed
  std::vector<Student> stored;
  std::vector<RowIssue> expected;
};

// Goes through DraftRow::create so that each row carries an id, which is the key under which
// computeIssues returns its issue.
std::vector<DraftRow> issueRows(const IssueCase& c) {
  std::vector<DraftRow> rows;
  for (const auto& [name, phone] : c.rows) rows.push_back(DraftRow::create(name, phone));
  return rows;
}

// A row can break several rules but gets one issue, so the cases also fix their order. The row
// with a phone and no name reports missingName, yet its phone still counts: the other row with
// 01012345678 becomes duplicatePhoneInBatch.
TEST(ComputeIssuesTest, EachRowGetsTheFirstRuleThatApplies) {
  using testing::bulkStoredStudent;
  const std::vector<IssueCase> cases = {
      {"one phone written two ways is repeated in both rows",
       {{u"Ahmed"_s, u"010 1234 5678"_s}, {u"Omar"_s, u"01012345678"_s}},
       {},
       {RowIssue::duplicatePhoneInBatch, RowIssue::duplicatePhoneInBatch}},
      {"a phone without a name is missing its name and still repeats",
       {{QString(), u"01012345678"_s}, {u"Omar"_s, u"01012345678"_s}},
       {},
       {RowIssue::missingName, RowIssue::duplicatePhoneInBatch}},
      {"a stored phone wins over a new name; Eastern digits compare equal",
       {{u"New Name"_s, u"٠١٠١٢٣٤٥٦٧٨"_s}},
       {bulkStoredStudent(u"Someone"_s, u"0101 234 5678"_s)},
       {RowIssue::existingStudentPhone}},
      {"a stored name in another case warns, with a new or no phone",
       {{u"  sara   ALI "_s, u"01099998888"_s}, {u"Sara Ali"_s, QString()}},
       {bulkStoredStudent(u" Sara Ali "_s, std::nullopt)},
       {RowIssue::nameOnlyWarning, RowIssue::nameOnlyWarning}},
      {"seven digits look short, eight pass",
       {{u"A"_s, u"1234567"_s}, {u"B"_s, u"12345678"_s}, {u"C"_s, u"+1234567"_s}},
       {},
       {RowIssue::phoneTooShort, RowIssue::none, RowIssue::phoneTooShort}},
      {"a plus or dashes alone are no phone",
       {{u"A"_s, u"+"_s}, {QString(), u"--"_s}, {u"   "_s, QString()}},
       {},
       {RowIssue::none, RowIssue::empty, RowIssue::empty}},
      {"no country rule: 010... and +2010... are different phones",
       {{u"A"_s, u"01012345678"_s}, {u"B"_s, u"+201012345678"_s}},
       {bulkStoredStudent(u"X"_s, u"  "_s)},
       {RowIssue::none, RowIssue::none}},
  };
  for (const IssueCase& c : cases) {
    // The rows must be kept in a variable, since their ids are needed again to look up the issues.
    const std::vector<DraftRow> rows = issueRows(c);
    const QHash<QString, RowIssue> issues = bulk_add::computeIssues(rows, c.stored);
    // Equal sizes show that rows without a problem, and blank rows too, have their own entry. This
    // matters because value() returns a default for an unknown id, which could hide a row that was
    // left out.
    ASSERT_EQ(issues.size(), qsizetype(rows.size())) << c.what;
    for (size_t i = 0; i < rows.size(); ++i)
      EXPECT_EQ(issues.value(rows[i].id), c.expected[i]) << c.what << " row " << i;
  }
}

TEST(ComputeIssuesTest, TheCountsSortTheIssuesForTheSummary) {
  // The five rows are, in order, a name alone, a seven-digit phone, a phone without a name, a
  // phone that is already stored, and a blank row.
  const std::vector<DraftRow> rows = {DraftRow::create(u"A"_s), DraftRow::create(u"B"_s, u"1234567"_s),
                                      DraftRow::create(QString(), u"01011112222"_s),
                                      DraftRow::create(u"C"_s, u"01033334444"_s), DraftRow::create()};
  const std::vector<Student> stored = {testing::bulkStoredStudent(u"Z"_s, u"01033334444"_s)};
  const bulk_add::IssueCounts counts = bulk_add::countIssues(rows, bulk_add::computeIssues(rows, stored));
  // The blank row is not a student, so five rows give 4, and the three groups add up to the same
  // number: 2 + 1 + 1. The one duplicate is the row whose phone the stored student has.
  EXPECT_EQ(counts, (bulk_add::IssueCounts{.ready = 2, .duplicate = 1, .needsReview = 1, .students = 4}));
}

}  // namespace
}  // namespace quorvi
