// The checks of the bulk add page run on every keystroke: 300 pasted rows
// (one phone in ten repeated, one in twenty already stored) against an
// account of 5,000 students. Prints the median against the 16 ms target of
// one frame.
#include "features/groups/presentation/pages/bulk_add_students_screen_rows.h"
#include "features/students/domain/student.h"

#include <benchmark/benchmark.h>

#include "median_reporter.h"

#include <vector>

namespace {

using namespace quorvi;

constexpr int kBulkBenchRows = 300;
constexpr int kBulkBenchStudents = 5'000;

QString bulkBenchPhone(int n) { return QStringLiteral("010%1").arg(n, 8, 10, QChar(u'0')); }

void BM_ComputeBulkIssues(benchmark::State& state) {
  std::vector<Student> stored;
  stored.reserve(kBulkBenchStudents);
  for (int i = 0; i < kBulkBenchStudents; ++i) {
    Student s;
    s.id = QString::number(i);
    s.name = QStringLiteral("Stored Student %1").arg(i);
    s.phone = bulkBenchPhone(i);
    stored.push_back(std::move(s));
  }
  std::vector<bulk_add::DraftRow> rows;
  rows.reserve(kBulkBenchRows);
  for (int i = 0; i < kBulkBenchRows; ++i) {
    const int phone = i % 20 == 0 ? i : (i % 10 == 0 ? 900'000 + i - 1 : 900'000 + i);
    rows.push_back(bulk_add::DraftRow::create(QStringLiteral("New  Student %1").arg(i),
                                              QStringLiteral("010 ") + bulkBenchPhone(phone).mid(3)));
  }
  for (auto _ : state) {
    auto issues = bulk_add::computeIssues(rows, stored);
    if (issues.size() != kBulkBenchRows) state.SkipWithError("an issue per row");
    benchmark::DoNotOptimize(issues);
  }
}

}  // namespace

int main(int argc, char** argv) {
  return quorvi::bench::runAgainstTarget(argc, argv, "Bulk add checks, 300 rows against 5,000 students",
                                         {{"BM_ComputeBulkIssues", BM_ComputeBulkIssues}}, 16.0);
}
