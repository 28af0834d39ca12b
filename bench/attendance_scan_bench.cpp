// Quick attendance on the large account of the lesson-reads benchmark (3,000
// students in 200 groups, four years of lessons and attendance rows): a
// scanned code to a committed mark, as the scan state holder runs it, with
// the billing engine, the outbox and the workspace gate wired as the account
// scope wires them (portal, reminders and the sync started afterwards have
// no backend). Measured, each on its own: the code lookup, the resolution
// of the student's lessons, the mark with its dues and outbox rows, the
// whole chain (target under 5 ms at the median), and the finance indicator
// loaded with the resolution and again after the mark.
#include "core/database/daos/workspace_outbox_dao.h"
#include "core/database/daos/workspace_server_revision_dao.h"
#include "core/platform/local_time_zone_lookups.h"
#include "core/workspace_sync/workspace_table_remote_data_source.h"
#include "features/attendance/data/attendance_repository_impl.h"
#include "features/attendance/data/attendance_scan_context_loader.h"
#include "features/attendance/data/attendance_session_recorder.h"
#include "features/attendance/domain/attendance_use_cases.h"
#include "features/finance/data/repositories/finance_read_repository_impl.h"
#include "features/finance/domain/repositories/payment_repository.h"
#include "features/finance/domain/usecases/get_current_student_finance_indicator.h"
#include "features/notifications/domain/session_notification_scheduler.h"
#include "features/schedule/data/services/recurring_schedule_workspace_adapter.h"
#include "features/sessions/data/workspace_sessions_sync_service_impl.h"
#include "core/access/workspace_session_service.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "account_dues_wiring.h"
#include "lesson_reads_account.h"
#include "median_reporter.h"

#include <memory>

namespace {

using namespace quorvi;
using bench::LessonAccount;

// Fixed id of the inserted lesson, so the resolution's answer can be checked against it and marks
// can be recorded without resolving first.
const QString kScanBenchLesson = QStringLiteral("scan-bench-lesson");
const QString kScanBenchWorkspace = QStringLiteral("ws-scan-bench");
// Group g001 (students 15 to 29) has a lesson running now (20:00).
constexpr int kScanFirstStudent = 15;
// The benchmarks cycle through these 15 students, numbers 15 to 29, who are in the lesson's group.
constexpr int kScanStudents = 15;

// Pads the number to four digits: 15 gives CARD-0015. It has to match the codes written by
// fillScanBenchAccount, or the lookup finds nobody.
QString scanBenchCode(int s) { return QStringLiteral("CARD-%1").arg(s, 4, 10, QChar(u'0')); }

/// Every student gets a card code; g001's lesson of today runs from 19:30.
void fillScanBenchAccount(DatabaseConnection& c) {
  // Takes the student id from its third character on, so an id ending in 0015 after two leading
  // characters gets CARD-0015.
  c.execute("UPDATE students SET code = 'CARD-' || substr(id, 3)");
  // 19 * 3600 + 1800 is 70,200 seconds after the start of the day, 19:30. With 90 minutes the
  // lesson ends at 21:00, so 20:00 falls inside it.
  const QDateTime start = bench::kToday.startOfDay().addSecs(19 * 3600 + 1800);
  c.execute("INSERT INTO sessions (id, teacher_id, group_id, scheduled_at, duration_minutes, status, workspace_id, "
            "created_at, updated_at) VALUES (?, '1', ?, ?, 90, 'scheduled', ?, ?, ?)",
            {kScanBenchLesson, bench::groupId(1), start, kScanBenchWorkspace, start, start});
}

// Does nothing when told of a change, so a mark's cost includes the call to the portal but no
// portal work.
class ScanBenchPortal final : public ParentPortalSyncCoordinator {
public:
  void notifyStudent(const QString&) override {}
  void notifyGroup(const QString&) override {}
};

class AttendanceScanBench {
public:
  // One set of services serves all benchmarks, so marks written by one are there for the next. The
  // first call builds it, and main makes that call before anything is measured.
  static AttendanceScanBench& instance() {
    static AttendanceScanBench bench;
    return bench;
  }
  AttendanceRepositoryImpl& repository() { return *repository_; }
  ScanBarcodeUseCase& scan() { return *scan_; }
  ResolveAttendanceScanUseCase& resolve() { return *resolve_; }
  RecordAttendanceUseCase& record() { return *record_; }
  GetCurrentStudentFinanceIndicator& indicator() { return *indicator_; }

private:
  AttendanceScanBench() {
    DatabaseConnection& db = LessonAccount::instance().db();
    // An active owner in the same workspace as the inserted lesson, set before the services that
    // hold the session are built.
    session_.setCurrentContext(WorkspaceContext{.workspaceId = kScanBenchWorkspace,
                                                .membershipId = QStringLiteral("m"),
                                                .workspaceName = QStringLiteral("Centre"),
                                                .role = WorkspaceRole::owner,
                                                .status = WorkspaceMemberStatus::active,
                                                .permissions = {}});
    WorkspaceSessionsSyncServiceImpl::Dependencies sync;
    sync.db = &db;
    sync.outbox = &db.dao<WorkspaceOutboxDao>();
    sync.settings = &settings_;
    sync.session = &session_;
    sync.revisions = &db.dao<WorkspaceServerRevisionDao>();
    // Hands out a null data source for any table: the sync service is there for its part in
    // recording a mark, with no backend to reach.
    sync.remoteTable = [](const QString&) { return std::unique_ptr<WorkspaceTableRemoteDataSource>(); };
    sync.scheduleAdapter = std::make_shared<RecurringScheduleWorkspaceAdapter>(db, settings_);
    lessonSync_ = std::make_unique<WorkspaceSessionsSyncServiceImpl>(std::move(sync));
    // The recorder, the resolution, the finance reads and the indicator all take the account's
    // clock. They have to agree on the time, since the lesson runs for only 90 minutes of one day.
    const auto now = [] { return LessonAccount::instance().now(); };
    // The recorder gets plain pointers to members of this object, so lessonSync_ has to be built
    // before it.
    recorder_ = std::make_unique<AttendanceSessionRecorder>(AttendanceSessionRecorder::Dependencies{
        .db = &db,
        .dues = &dues_.materializer(),
        .cloudBackup = &dues_.backup(),
        .parentPortal = &portal_,
        .notifications = &reminders_,
        .sessionsSync = lessonSync_.get(),
        .outbox = &db.dao<WorkspaceOutboxDao>(),
        .session = &session_,
        .now = now});
    loader_ = std::make_unique<AttendanceScanContextLoader>(db);
    // Borrows the loader and the recorder without owning them; both must exist by now, and the use
    // cases below in turn refer to the repository.
    repository_ = std::make_unique<AttendanceRepositoryImpl>(
        AttendanceRepositoryImpl::Dependencies{.db = &db, .loader = loader_.get(), .recorder = recorder_.get()});
    scan_ = std::make_unique<ScanBarcodeUseCase>(*repository_);
    resolve_ = std::make_unique<ResolveAttendanceScanUseCase>(*repository_, now);
    record_ = std::make_unique<RecordAttendanceUseCase>(*repository_);
    reads_ = std::make_unique<FinanceReadRepositoryImpl>(
        FinanceReadRepositoryImpl::Dependencies{.database = &db, .rates = nullptr, .clock = now});
    indicator_ = std::make_unique<GetCurrentStudentFinanceIndicator>(*reads_, now);
  }

  QTemporaryDir settingsDir_;
  // Needs the folder above to exist first. The reverse order of destruction also lets QSettings
  // write its file before the folder is removed.
  QSettings settings_{settingsDir_.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
  WorkspaceSessionService session_;
  // Initialized before the constructor's body runs, so the large account is built here at the
  // latest if nobody asked for it earlier.
  bench::AccountDuesWiring dues_{LessonAccount::instance().app(), LessonAccount::instance().db()};
  ScanBenchPortal portal_;
  NoSessionNotifications reminders_;
  // Declared in the order they depend on each other, so the use cases go first on destruction and
  // the services they refer to afterwards.
  std::unique_ptr<WorkspaceSessionsSyncServiceImpl> lessonSync_;
  std::unique_ptr<AttendanceSessionRecorder> recorder_;
  std::unique_ptr<AttendanceScanContextLoader> loader_;
  std::unique_ptr<AttendanceRepositoryImpl> repository_;
  std::unique_ptr<ScanBarcodeUseCase> scan_;
  std::unique_ptr<ResolveAttendanceScanUseCase> resolve_;
  std::unique_ptr<RecordAttendanceUseCase> record_;
  std::unique_ptr<FinanceReadRepositoryImpl> reads_;
  std::unique_ptr<GetCurrentStudentFinanceIndicator> indicator_;
};

/// The student of the round's card, looked up.
std::optional<Student> scanBenchLookup(int round) {
  // Round 0 scans CARD-0015, round 14 CARD-0029, and round 15 starts again at CARD-0015.
  const Result<std::optional<Student>> found =
      AttendanceScanBench::instance().scan().call(scanBenchCode(kScanFirstStudent + round % kScanStudents));
  // A failed read and an unknown code both come back empty; the benchmarks treat them alike.
  if (!found || !found->has_value()) return std::nullopt;
  return **found;
}

/// The lesson to mark: the running one, as the resolution names it.
std::optional<QString> scanBenchResolve(const Student& student) {
  const Result<AttendanceScanResolution> resolution = AttendanceScanBench::instance().resolve().call(student);
  // Any other kind of resolution counts as no lesson, and the primary lesson is read only for an
  // active one.
  if (!resolution || resolution->type != AttendanceScanResolutionType::activeSession) return std::nullopt;
  return resolution->primary->session.id;
}

// True only when the use case reports success. Recording the same student and lesson again is
// normal here, since the rounds repeat.
bool scanBenchRecord(const Student& student, const QString& lessonId) {
  return AttendanceScanBench::instance()
      .record()
      .call(RecordAttendanceParams{student, lessonId, std::nullopt, QStringLiteral("attended")})
      .has_value();
}

void BM_LookupCode(benchmark::State& state) {
  int round = 0;
  for (auto _ : state) {
    if (!scanBenchLookup(round++)) {
      state.SkipWithError("the card found nobody");
      // SkipWithError only marks the run as failed; the loop has to be left by hand.
      break;
    }
  }
}

void BM_ResolveStudent(benchmark::State& state) {
  const std::optional<Student> student = scanBenchLookup(0);
  for (auto _ : state) {
    // An empty optional is unequal to any id, so a failed resolution and a wrong lesson both end
    // the run here.
    if (!student || scanBenchResolve(*student) != kScanBenchLesson) {
      state.SkipWithError("the running lesson was not found");
      break;
    }
  }
}

void BM_RecordMark(benchmark::State& state) {
  // The students are looked up before the loop, so the figure holds the mark alone.
  std::vector<Student> students;
  for (int i = 0; i < kScanStudents; ++i)
    if (std::optional<Student> s = scanBenchLookup(i)) students.push_back(*s);
  int round = 0;
  for (auto _ : state) {
    // From the sixteenth round on, each student already has a mark for this lesson, so later
    // rounds measure marking again.
    if (!scanBenchRecord(students[static_cast<size_t>(round++ % kScanStudents)], kScanBenchLesson)) {
      state.SkipWithError("the mark failed");
      break;
    }
  }
}

void BM_CodeToCommittedMark(benchmark::State& state) {
  int round = 0;
  for (auto _ : state) {
    const std::optional<Student> student = scanBenchLookup(round++);
    // Resolves only if the card found a student. A lesson therefore implies a student, which is
    // why the next line may dereference both after checking the lesson alone.
    const std::optional<QString> lesson = student ? scanBenchResolve(*student) : std::nullopt;
    if (!lesson || !scanBenchRecord(*student, *lesson)) {
      state.SkipWithError("the scan did not end in a mark");
      break;
    }
  }
}

// Shared by the two indicator benchmarks, so they load the same student, card CARD-0018, and their
// figures can be compared.
void scanBenchIndicator(benchmark::State& state) {
  const std::optional<Student> student = scanBenchLookup(3);
  for (auto _ : state) {
    const auto figures = AttendanceScanBench::instance().indicator().call(student->id);
    // Only a failed load stops the run; a load that succeeds with no figures to show still counts.
    if (!figures) {
      state.SkipWithError("the indicator did not load");
      break;
    }
    benchmark::DoNotOptimize(figures->has_value());
  }
}

// Loaded with the resolution, before the student's mark of today.
void BM_IndicatorWithResolution(benchmark::State& state) { scanBenchIndicator(state); }

// Loaded again after the mark, with the lesson's dues written.
void BM_IndicatorAfterMark(benchmark::State& state) {
  // Makes its own mark outside the loop, so it holds after a mark even when run alone through a
  // filter.
  const std::optional<Student> student = scanBenchLookup(3);
  if (!student || !scanBenchRecord(*student, kScanBenchLesson)) {
    state.SkipWithError("the mark failed");
    return;
  }
  scanBenchIndicator(state);
}

// Drops every Qt message, so printing them doesn't enter the timings.
void quietScanBench(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  quorvi::pinLocalTimeZoneLookups();
  // Must be set before the first instance() call, which builds the account; the lesson and the
  // card codes come from this function.
  LessonAccount::extraFill() = fillScanBenchAccount;
  (void)LessonAccount::instance();
  // Installed after the account is built, so messages from the filling still appear.
  qInstallMessageHandler(quietScanBench);
  (void)AttendanceScanBench::instance();
  // The order matters because all entries share one account: the indicator before the mark comes
  // first, ahead of the entries that write marks.
  return quorvi::bench::runAgainstTarget(argc, argv, "Quick attendance, a scanned code to a committed mark",
                                         {{"BM_IndicatorWithResolution", BM_IndicatorWithResolution, 5.0},
                                          {"BM_LookupCode", BM_LookupCode, 5.0},
                                          {"BM_ResolveStudent", BM_ResolveStudent, 5.0},
                                          {"BM_RecordMark", BM_RecordMark, 5.0},
                                          {"BM_CodeToCommittedMark", BM_CodeToCommittedMark, 5.0},
                                          {"BM_IndicatorAfterMark", BM_IndicatorAfterMark, 5.0}},
                                         5.0);
}
