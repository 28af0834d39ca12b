// The groups list over a large account: 200 groups and 3,000 students, each
// student with an open membership (15 a group), a left membership in
// another group for one student in five, and one student in fifty deleted.
// Measured: GroupsRepositoryImpl::getGroups (the groups query and one live
// member count per group). Prints the median against the 15 ms target.
#include "core/database/app_database.h"
#include "core/platform/app_directories.h"
#include "core/platform/local_time_zone_lookups.h"
#include "features/groups/data/groups_repository_impl.h"
#include "core/access/workspace_session_service.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "median_reporter.h"

#include <cstdio>

namespace {

using namespace quorvi;

// Times one repository read against a temporary database that is filled on first use, outside the
// timed loop. main registers the benchmark and runs it; the benchmark asks GroupsAccount for its
// single instance, whose constructor writes and analyzes the rows, and later runs reuse it. Row
// ids are computed from the loop numbers, so memberships can name groups and students without
// reading them back. The median is then looked up under the registered name.
constexpr int kBenchGroups = 200;
constexpr int kBenchStudents = 3'000;
constexpr double kGetGroupsTargetMs = 15.0;

// Pads to three digits, so group 7 becomes bg007; memberships rebuild the same id from the number.
QString benchGroupId(int g) { return QStringLiteral("bg%1").arg(g, 3, 10, QChar(u'0')); }
QString benchStudentId(int s) { return QStringLiteral("bs%1").arg(s, 4, 10, QChar(u'0')); }

/// The account, filled once for the run.
class GroupsAccount {
public:
  static GroupsAccount& instance() {
    static GroupsAccount account;
    return account;
  }
  GroupsRepositoryImpl& repository() { return repository_; }

private:
  GroupsAccount() {
    DatabaseConnection& db = app_->connection();
    std::fprintf(stderr, "Filling the groups account...\n");
    db.transaction([&] {
      for (int g = 0; g < kBenchGroups; ++g)
        db.execute("INSERT INTO student_groups (id, teacher_id, name, payment_type, session_price) "
                   "VALUES (?, '1', ?, 'monthly', 300)",
                   {benchGroupId(g), QStringLiteral("مجموعة %1").arg(g)});
      for (int s = 0; s < kBenchStudents; ++s) {
        // Every multiple of 50 is deleted, and 200 is a multiple of 50 too, so the deleted
        // students fill groups 0, 50, 100 and 150: all fifteen open members of these groups are
        // deleted.
        db.execute("INSERT INTO students (id, teacher_id, name, is_deleted) VALUES (?, '1', ?, ?)",
                   {benchStudentId(s), QStringLiteral("طالب %1").arg(s), s % 50 == 0 ? 1 : 0});
        const int group = s % kBenchGroups;
        db.execute("INSERT INTO group_members (id, group_id, student_id, joined_at) VALUES (?, ?, ?, 1700000000)",
                   {QStringLiteral("bm%1").arg(s), benchGroupId(group), benchStudentId(s)});
        // Student 5 is open in group 5 and left group 12; group 195 wraps round to 2. The left
        // period ends before the open one starts, and the bl prefix keeps its id apart from the
        // student's bm row.
        if (s % 5 == 0)
          db.execute("INSERT INTO group_members (id, group_id, student_id, joined_at, left_at) "
                     "VALUES (?, ?, ?, 1690000000, 1695000000)",
                     {QStringLiteral("bl%1").arg(s), benchGroupId((group + 7) % kBenchGroups), benchStudentId(s)});
      }
    });
    // Runs after the fill, so the planner's statistics describe the full tables.
    db.execute("ANALYZE");
  }

  // Members are built in this order and destroyed in reverse: the path scope is in place before
  // the database opens, and the repository goes before the connection and session it points to.
  QTemporaryDir dir_;
  ScopedDocumentsPath documents_{dir_.path()};
  std::unique_ptr<AppDatabase> app_ = AppDatabase::forUser(QStringLiteral("groupsbench"));
  WorkspaceSessionService session_;
  GroupsRepositoryImpl repository_{GroupsRepositoryImpl::Dependencies{.database = &app_->connection(), .session = &session_}};
};

void BM_GetGroupsWithLiveCounts(benchmark::State& state) {
  GroupsRepositoryImpl& repository = GroupsAccount::instance().repository();
  for (auto _ : state) {
    // The id must match the teacher_id of the filled groups. A failed result is tested before its
    // size is read.
    auto groups = repository.getGroups(QStringLiteral("1"));
    if (!groups || groups->size() != size_t(kBenchGroups)) state.SkipWithError("the groups read failed");
    benchmark::DoNotOptimize(groups);
  }
}

void quietGroupsBench(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  quorvi::pinLocalTimeZoneLookups();
  qInstallMessageHandler(quietGroupsBench);
  benchmark::RegisterBenchmark("BM_GetGroupsWithLiveCounts", BM_GetGroupsWithLiveCounts)
      ->Unit(benchmark::kMillisecond)
      ->Repetitions(quorvi::bench::repetitions(9))
      ->ReportAggregatesOnly(true);
  benchmark::Initialize(&argc, argv);
  quorvi::bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\nGroups list, 200 groups and 3,000 students with memberships, median of 9 runs:\n");
  // Without a median under this name no result line is printed. Exactly 15.0 ms counts as missed.
  if (const auto it = reporter.medians.find("BM_GetGroupsWithLiveCounts"); it != reporter.medians.end())
    std::printf("  %-40s %8.4f ms  (target under %.1f ms)  %s\n", "BM_GetGroupsWithLiveCounts", it->second,
                kGetGroupsTargetMs, it->second < kGetGroupsTargetMs ? "met" : "MISSED");
  benchmark::Shutdown();
  return 0;
}
