// The attendance log's name filter: one keystroke over 100,000 records
// rebuilds a tab's rows (strip, day headers, records). Target: under 16 ms.
#include "features/attendance/presentation/widgets/attendance_log_list.h"
#include "features/attendance/presentation/widgets/attendance_log_rows.h"

#include "median_reporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStringList>

namespace {

// Every field follows from the index, so each run filters the same data. Both 20 and 200 divide
// 3,000, so a student keeps one name and one group throughout: records 120 and 3120 are both
// student 120, "Mona Adel 120".
std::vector<quorvi::AttendanceRecord> attendanceLogBenchRecords() {
  const QStringList first = {"Mona", "Omar", "Sara", "Youssef", "Laila", "Karim", "Nour", "Hana", "Ziad", "Farida",
                             "منى", "عمر", "سارة", "يوسف", "ليلى", "كريم", "نور", "هنا", "زياد", "فريدة"};
  const QStringList last = {"Adel", "Khaled", "Mahmoud", "Ali", "Hassan", "عادل", "خالد", "محمود", "علي", "حسن"};
  const QStringList statuses = {"attended", "absent", "late", "excused", "attended", "attended"};
  std::vector<quorvi::AttendanceRecord> out;
  out.reserve(100'000);
  const QDateTime start(QDate(2025, 3, 1), QTime(8, 0));
  for (int i = 0; i < 100'000; ++i) {
    quorvi::AttendanceRecord r;
    r.id = QString::number(i);
    r.studentId = QString::number(i % 3000);
    r.groupId = QString::number(i % 200);
    r.groupName = QStringLiteral("Group %1").arg(i % 200);
    r.sessionId = QString::number(i / 15);
    r.status = statuses[i % statuses.size()];
    // Records lie 311 seconds apart in rising order, about 278 a day, so 100,000 of them span
    // nearly 360 days.
    r.recordedAt = start.addSecs(qint64(i) * 311);
    // Every twentieth record is a "Mona Adel", 5,000 in all; those whose student number starts
    // with 12 also fit the full typed query.
    r.studentName = first[(i * 7) % first.size()] + u' ' + last[(i * 3) % last.size()] + u' ' + QString::number(i % 3000);
    out.push_back(std::move(r));
  }
  return out;
}

const std::shared_ptr<const quorvi::AttendanceLogIndex>& attendanceLogBenchIndex() {
  // Built on the first call and shared by both benchmarks, which ask for it before their loops, so
  // the building isn't measured.
  static const auto index = std::make_shared<const quorvi::AttendanceLogIndex>(attendanceLogBenchRecords());
  return index;
}

// The query of keystroke `step`: "mona adel 12" typed, then erased.
QString attendanceLogBenchQuery(int step) {
  const QString typed = QStringLiteral("mona adel 12");
  // The text has 12 characters, so a cycle has 24 steps: step 0 gives "m", steps 11 and 12 the
  // whole text, step 23 "m" again. It is never empty. Trimming makes steps 3 and 4 both "mona".
  const int n = step % (2 * int(typed.size()));
  return typed.left(n < typed.size() ? n + 1 : 2 * int(typed.size()) - n).trimmed();
}

void BM_AttendanceLogFilterRows(benchmark::State& state) {
  const auto& index = *attendanceLogBenchIndex();
  int step = 0;
  for (auto _ : state) {
    quorvi::AttendanceLogCounts counts{};
    auto rows = index.rows(attendanceLogBenchQuery(step++), &counts);
    benchmark::DoNotOptimize(rows.data());
  }
}

// The whole keystroke as the tab sees it: the rows, the model reset and the
// list view laying its rows out again.
void BM_AttendanceLogFilterKeystrokeInTheList(benchmark::State& state) {
  quorvi::AttendanceLogList list;
  list.resize(900, 800);
  list.logModel()->setIndex(attendanceLogBenchIndex(), QString());
  // Lays out the unfiltered list once, so the first measured keystroke doesn't pay for it.
  list.doItemsLayout();
  int step = 0;
  for (auto _ : state) {
    list.logModel()->setQuery(attendanceLogBenchQuery(step++));
    // Forces the layout now instead of leaving it to the view's delayed one; the events handled
    // next belong to the same keystroke.
    list.doItemsLayout();
    QCoreApplication::processEvents();
  }
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return quorvi::bench::runAgainstTarget(argc, argv, "Attendance log, name filter over 100,000 records, one keystroke",
                                         {{"BM_AttendanceLogFilterRows", BM_AttendanceLogFilterRows},
                                          {"BM_AttendanceLogFilterKeystrokeInTheList",
                                           BM_AttendanceLogFilterKeystrokeInTheList}},
                                         16.0);
}
