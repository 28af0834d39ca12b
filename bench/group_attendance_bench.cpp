// One group lesson of 60 students, each with a stored attendance row and a
// score in the lesson's exam, on the large account of the lesson-reads
// benchmark, with the billing engine, the outbox and the workspace gate
// wired as the account scope wires them. Measured: loading the lesson into
// the editor (target under 10 ms) and a save that changes ten statuses and
// rewrites the scores (target under 40 ms); and the attendance page offscreen:
// opened until every card is laid out (under 150 ms), "Save changes" after
// ten status changes until saved (under 80 ms) and one search keystroke
// (under 16 ms). Medians are printed.
#include "core/database/daos/exams_dao.h"
#include "core/database/identity/exam_child_identity.h"
#include "core/database/identity/session_child_identity.h"
#include "core/database/daos/workspace_outbox_dao.h"
#include "core/database/daos/workspace_server_revision_dao.h"
#include "core/di/account_maintenance_services.h"
#include "core/database/services/finance_revision_service.h"
#include "core/platform/local_time_zone_lookups.h"
#include "core/workspace_sync/workspace_table_remote_data_source.h"
#include "features/billing/data/lesson_due_reconciler.h"
#include "features/billing/domain/billing_obligation_factory.h"
#include "features/finance/data/services/automatic_obligation_materializer_impl.h"
#include "features/finance/data/services/session_cycle_reconciler_impl.h"
#include "features/finance/domain/repositories/payment_repository.h"
#include "features/groups/data/repositories/group_attendance_repository_impl.h"
#include "features/groups/data/services/workspace_exams_sync_service_impl.h"
#include "features/daily_followup/domain/daily_follow_up_draft_loader.h"
#include "features/groups/domain/attendance/group_attendance_use_cases.h"
#include "features/groups/presentation/bloc/group_attendance_editor_cubit.h"
#include "features/groups/presentation/pages/group_attendance_screen.h"
#include "features/groups/presentation/widgets/attendance/group_attendance_content.h"
#include "features/groups/presentation/widgets/attendance/group_attendance_student_card.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/filters/app_search_field.h"
#include "features/notifications/domain/session_notification_scheduler.h"
#include "features/schedule/data/services/recurring_schedule_workspace_adapter.h"
#include "features/sessions/data/workspace_sessions_sync_service_impl.h"
#include "core/access/workspace_session_service.h"

#include <QApplication>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "account_dues_wiring.h"
#include "lesson_reads_account.h"
#include "median_reporter.h"

#include <cstdio>
#include <memory>

namespace {

using namespace quorvi;
using bench::LessonAccount;

// The fill, the load check and the layout check share this count. Two benchmarks also edit entries
// 0, 6, ... 54, so it cannot drop below 55 without changing their step.
constexpr int kLessonStudents = 60;
const QString kBenchGroup = QStringLiteral("attendance-bench-group");
const QString kBenchLesson = QStringLiteral("attendance-bench-lesson");
// The lesson, the exam, its scores and the session context below carry this same workspace id.
const QString kBenchWorkspace = QStringLiteral("ws-bench");

// Pads the number to two digits, so 7 gives "ab07" and text order equals number order up to 99.
// The result serves as both the student's id and code.
QString attendanceBenchStudent(int s) { return QStringLiteral("ab%1").arg(s, 2, 10, QChar(u'0')); }

/// The lesson, its 60 members with their rows, and the lesson's exam.
void fillAttendanceBenchLesson(DatabaseConnection& c) {
  // 18 * 3600 is 64,800 seconds after the start of the account's fixed day, which is 18:00 when no
  // clock change falls in between.
  const QDateTime start = bench::kToday.startOfDay().addSecs(18 * 3600);
  c.execute("INSERT INTO student_groups (id, teacher_id, name, group_start_date, created_at) VALUES (?, '1', ?, ?, ?)",
            {kBenchGroup, QStringLiteral("مجموعة الحضور"), bench::kFirstDay.startOfDay(), bench::kFirstDay.startOfDay()});
  c.execute("INSERT INTO sessions (id, teacher_id, group_id, scheduled_at, duration_minutes, status, workspace_id, "
            "created_at, updated_at) VALUES (?, '1', ?, ?, 90, 'attended', ?, ?, ?)",
            {kBenchLesson, kBenchGroup, start, kBenchWorkspace, start, start});
  // The exam id is derived from the lesson id, and each score id below from that exam id and the
  // student, so the whole lesson has repeatable keys.
  const QString examId = ExamChildIdentity::examId(kBenchLesson);
  c.execute("INSERT INTO exams (id, group_id, session_id, name, date, max_score, workspace_id) "
            "VALUES (?, ?, ?, 'Weekly', ?, 20, ?)",
            {examId, kBenchGroup, kBenchLesson, start, kBenchWorkspace});
  // The student row goes in first, then the membership, attendance and score rows that refer to it
  // by id.
  for (int s = 0; s < kLessonStudents; ++s) {
    const QString id = attendanceBenchStudent(s);
    c.execute("INSERT INTO students (id, teacher_id, name, code) VALUES (?, '1', ?, ?)",
              {id, QStringLiteral("طالب حضور %1").arg(s), id});
    c.execute("INSERT INTO group_members (group_id, student_id, joined_at) VALUES (?, ?, ?)",
              {kBenchGroup, id, bench::kFirstDay.startOfDay()});
    // Each member starts with a stored row, because the load benchmark rejects a lesson that is
    // not reported as saved.
    c.execute("INSERT INTO group_session_attendance (id, session_id, student_id, status, performance_score) "
              "VALUES (?, ?, ?, 'attended', 4)",
              {SessionChildIdentity::attendanceId(kBenchLesson, id), kBenchLesson, id});
    // The remainder keeps scores within the exam's maximum of 20: student 20 gets 20, student 21
    // starts again at 0 and student 59 gets 17.
    c.execute("INSERT INTO exam_scores (id, exam_id, student_id, score, workspace_id) VALUES (?, ?, ?, ?, ?)",
              {ExamChildIdentity::examScoreId(examId, id), examId, id, double(s % 21), kBenchWorkspace});
  }
}

// Drops both kinds of notification, so a save does no parent portal work inside the timed part.
class AttendanceBenchPortal final : public ParentPortalSyncCoordinator {
public:
  void notifyStudent(const QString&) override {}
  void notifyGroup(const QString&) override {}
};

/// The repository over the account, wired as the account scope wires it;
/// the syncs have no backend, so a started run ends at once.
class AttendanceBench {
public:
  // Built on the first call and shared from then on, so a save made by one benchmark is what the
  // next one loads. main() calls it before the run to keep the wiring cost out of the first
  // measurement.
  static AttendanceBench& instance() {
    static AttendanceBench bench;
    return bench;
  }
  GroupAttendanceRepositoryImpl& repository() { return *repository_; }

private:
  // Wires from the bottom up: clock and session context first, then the two syncs, then the
  // repository that takes pointers to all of them.
  AttendanceBench() {
    DatabaseConnection& db = LessonAccount::instance().db();
    // The exams DAO gets the same clock as the repository below, so both work at the account's
    // fixed time and not at the machine's.
    db.dao<ExamsDao>().setClock([] { return LessonAccount::instance().now(); });
    // An active owner of the workspace that the lesson rows carry.
    session_.setCurrentContext(WorkspaceContext{.workspaceId = kBenchWorkspace,
                                                .membershipId = QStringLiteral("m"),
                                                .workspaceName = QStringLiteral("Centre"),
                                                .role = WorkspaceRole::owner,
                                                .status = WorkspaceMemberStatus::active,
                                                .permissions = {}});
    // Both syncs over the same account, gate and settings, with no backend.
    const auto offline = [&](auto deps) {
      // The parameter is generic and taken by value, so this one lambda fills the fields that the
      // two different Dependencies structs have in common and hands the filled struct back.
      deps.db = &db;
      deps.outbox = &db.dao<WorkspaceOutboxDao>();
      deps.settings = &settings_;
      deps.session = &session_;
      deps.revisions = &db.dao<WorkspaceServerRevisionDao>();
      // The factory itself is set, but it yields a null data source for every table name.
      deps.remoteTable = [](const QString&) { return std::unique_ptr<WorkspaceTableRemoteDataSource>(); };
      return deps;
    };
    WorkspaceSessionsSyncServiceImpl::Dependencies lessonDeps = offline(WorkspaceSessionsSyncServiceImpl::Dependencies{});
    // Only the lesson sync takes a schedule adapter, so it is added after the common fields.
    lessonDeps.scheduleAdapter = std::make_shared<RecurringScheduleWorkspaceAdapter>(db, settings_);
    lessonSync_ = std::make_unique<WorkspaceSessionsSyncServiceImpl>(std::move(lessonDeps));
    examSync_ = std::make_unique<WorkspaceExamsSyncServiceImpl>(offline(WorkspaceExamsSyncServiceImpl::Dependencies{}));
    // The repository receives raw pointers to members of this object and to DAOs of the account,
    // and owns none of them. They have to stay alive as long as it does.
    repository_ = std::make_unique<GroupAttendanceRepositoryImpl>(GroupAttendanceRepositoryImpl::Dependencies{
        .db = &db,
        .dues = &dues_.materializer(),
        .cloudBackup = &dues_.backup(),
        .parentPortal = &portal_,
        .outbox = &db.dao<WorkspaceOutboxDao>(),
        .sessionsSync = lessonSync_.get(),
        .examsSync = examSync_.get(),
        .session = &session_,
        .notifications = &reminders_,
        .now = [] { return LessonAccount::instance().now(); }});
  }

  // The declaration order matters. The settings file path comes from the directory, so the
  // directory is built first; destruction runs in reverse, so QSettings is gone before its
  // directory is removed.
  QTemporaryDir settingsDir_;
  QSettings settings_{settingsDir_.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
  WorkspaceSessionService session_;
  bench::AccountDuesWiring dues_{LessonAccount::instance().app(), LessonAccount::instance().db()};
  AttendanceBenchPortal portal_;
  NoSessionNotifications reminders_;
  std::unique_ptr<WorkspaceSessionsSyncServiceImpl> lessonSync_;
  std::unique_ptr<WorkspaceExamsSyncServiceImpl> examSync_;
  // Declared last and therefore destroyed first, while the syncs, session and dues it points to
  // still exist.
  std::unique_ptr<GroupAttendanceRepositoryImpl> repository_;
};

// Times the repository read alone, with no use case, editor or widget around it.
void BM_LoadLessonOf60(benchmark::State& state) {
  auto& repository = AttendanceBench::instance().repository();
  for (auto _ : state) {
    const Result<GroupAttendanceWorkspace> loaded = repository.load(kBenchGroup, kBenchLesson);
    // A failed, partial or unsaved lesson would give a fast but meaningless time, so it stops the
    // benchmark with an error.
    if (!loaded || loaded->entries.size() != kLessonStudents || !loaded->isSaved) {
      state.SkipWithError("the lesson did not load whole");
      break;
    }
    benchmark::DoNotOptimize(loaded->entries.data());
  }
}

// The lesson is loaded once, before timing starts. Each iteration then edits the same entries in
// place and saves the full set of 60 through the use case; the edits are timed too, but are small
// loops in memory.
void BM_SaveTenStatusesAndScoresOf60(benchmark::State& state) {
  auto& repository = AttendanceBench::instance().repository();
  const Result<GroupAttendanceWorkspace> loaded = repository.load(kBenchGroup, kBenchLesson);
  if (!loaded) {
    state.SkipWithError("the lesson did not load");
    return;
  }
  std::vector<GroupAttendanceEntry> entries;
  // The loaded entries are pairs; the save takes only the second part of each, in the same order.
  for (const auto& item : loaded->entries) entries.push_back(item.second);
  SaveGroupAttendance save(repository);
  // Reading the optional directly relies on the exam inserted by the fill.
  const SessionExam exam = *loaded->sessionExam;
  int round = 0;
  for (auto _ : state) {
    // Odd rounds mark the ten students absent and even rounds mark them present, so consecutive
    // saves in a run have ten real status changes. The indexes i * 6 are 0, 6, ... 54.
    ++round;
    for (int i = 0; i < 10; ++i)
      entries[i * 6].status = round % 2 ? GroupAttendanceStatus::absent : GroupAttendanceStatus::present;
    // Moves every score on by one each round, so none equals the one saved the round before. Entry
    // 5 gets 6 in round 1 and 7 in round 2; after 20 comes 0, which keeps scores within the
    // maximum.
    for (size_t i = 0; i < entries.size(); ++i) entries[i].examScore = double((i + round) % 21);
    const Result<Unit> saved = save.call({kBenchLesson, kBenchGroup, entries, exam});
    if (!saved) {
      state.SkipWithError(saved.error().message().toStdString().c_str());
      break;
    }
  }
}

/// No follow-up fields or drafts: the bench measures the attendance page.
class BenchNoFollowUps final : public DailyFollowUpDraftLoader {
public:
  Result<DailyFollowUpDraftBundle> load(const QString&) override { return DailyFollowUpDraftBundle{}; }
  Result<Unit> save(const QString&, const QMap<QString, DailyFollowUpDraft>&) override { return Unit{}; }
  Result<Unit> saveHomeworkStatus(const QString&, HomeworkStatus, const QString&) override { return Unit{}; }
};

/// The attendance page of the lesson over a fresh editor, as its route
/// builds it, with a billing preview that finds nothing to ask about.
std::unique_ptr<GroupAttendanceScreen> openAttendanceBenchPage() {
  auto& repository = AttendanceBench::instance().repository();
  GroupAttendanceScreen::Dependencies deps;
  // The editor is new for each page, but its use cases work on the shared repository, so the page
  // shows whatever earlier saves left in the database.
  deps.editor = std::make_unique<GroupAttendanceEditorCubit>(std::make_shared<LoadGroupAttendance>(repository),
                                                             std::make_shared<SaveGroupAttendance>(repository),
                                                             std::make_shared<BenchNoFollowUps>());
  deps.now = [] { return LessonAccount::instance().now(); };
  deps.billingPreview = [](const QString&, const std::optional<QString>&, bool, const std::optional<QString>&) {
    return LessonBillingImpact{};
  };
  // Only the id and name are filled in; the other fields keep their defaults.
  StudentGroup group;
  group.id = kBenchGroup;
  group.name = QStringLiteral("مجموعة الحضور");
  auto page = std::make_unique<GroupAttendanceScreen>(group, kBenchLesson, std::nullopt, std::nullopt, std::move(deps));
  // Lets show() run the normal polish and layout steps without putting a window on the screen. It
  // has to be set before show().
  page->setAttribute(Qt::WA_DontShowOnScreen);
  page->resize(900, 1000);
  page->show();
  // Runs one round of events. This may not finish the layout, so the opening benchmark runs more
  // rounds and checks the result.
  QApplication::processEvents();
  return page;
}

bool attendanceBenchLaidOut(GroupAttendanceScreen& page) {
  GroupAttendanceContent* content = page.content();
  if (!content) return false;
  const std::vector<GroupAttendanceStudentCard*> cards = content->visibleCards();
  return cards.size() == kLessonStudents && cards.back()->height() > 0 && cards.back()->y() > 0;
}

void BM_OpenAttendancePageOf60(benchmark::State& state) {
  for (auto _ : state) {
    std::unique_ptr<GroupAttendanceScreen> page = openAttendanceBenchPage();
    // Layouts settle over a few rounds of posted events.
    for (int round = 0; round < 10 && !attendanceBenchLaidOut(*page); ++round) QApplication::processEvents();
    // Ten rounds is the limit, so a page that never settles ends in an error and not in an endless
    // loop.
    if (!attendanceBenchLaidOut(*page)) {
      state.SkipWithError("the cards were not laid out");
      break;
    }
    // Destroying the page and its cards is not part of opening it, so the clock is stopped for it.
    state.PauseTiming();
    page.reset();
    state.ResumeTiming();
  }
}

// One page serves all iterations. Entering edit mode and changing ten statuses happen with the
// clock stopped; the timed part runs from the button click until the editor reports the save.
void BM_SaveChangesAfterTenStatusChanges(benchmark::State& state) {
  std::unique_ptr<GroupAttendanceScreen> page = openAttendanceBenchPage();
  GroupAttendanceEditorCubit& editor = page->editor();
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ++round;
    // The previous iteration left the editor in its saved state, so editing has to be started
    // again each time.
    editor.startEditing();
    // A copy, because updateEntry changes the editor's state while the loop still reads from the
    // draft.
    GroupAttendanceEntries draft = editor.state().draft;
    // Flips each status from its current value: present becomes absent and anything else becomes
    // present. Every save thus has ten changes, whatever the database held when the page opened.
    for (int i = 0; i < 10; ++i) {
      const GroupAttendanceEntry& entry = draft[size_t(i * 6)].second;
      editor.updateEntry(entry.copyWith(
          {.status = entry.status == GroupAttendanceStatus::present ? GroupAttendanceStatus::absent
                                                                    : GroupAttendanceStatus::present}));
    }
    // Lets the cards redraw for the edits now, so that work is not counted as part of the save.
    QApplication::processEvents();
    state.ResumeTiming();
    page->actionBar()->primaryButton()->click();
    // Events must keep running for the save to proceed. The error state also ends the wait, and
    // the check below tells the two apart.
    while (editor.state().lifecycle != AttendanceEditorLifecycle::saved &&
           editor.state().lifecycle != AttendanceEditorLifecycle::error) {
      QApplication::processEvents();
    }
    if (editor.state().lifecycle != AttendanceEditorLifecycle::saved) {
      state.SkipWithError("the save failed");
      break;
    }
  }
}

void BM_SearchKeystrokeOf60(benchmark::State& state) {
  std::unique_ptr<GroupAttendanceScreen> page = openAttendanceBenchPage();
  QLineEdit* search = page->content()->searchField()->lineEdit();
  // Odd rounds type "1" and even rounds delete it, so the text alternates between one character
  // and none and does not grow with the iteration count.
  int round = 0;
  for (auto _ : state) {
    // One character typed, then taken away: both are keystrokes.
    if (++round % 2) {
      search->insert(QStringLiteral("1"));
    } else {
      search->backspace();
    }
    // Runs the events the keystroke posted, so the work they do is included in its time.
    QApplication::processEvents();
  }
}

// Discards Qt's log messages so that writing them does not add to the timings. It is installed
// after the account is built, so messages from the fill still appear.
void quietAttendanceBench(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

// The order matters: the platform is chosen before QApplication reads it, and the extra fill is
// registered before the account is first requested. The attendance wiring comes last because it
// uses that account.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  quorvi::pinLocalTimeZoneLookups();
  LessonAccount::extraFill() = fillAttendanceBenchLesson;
  (void)LessonAccount::instance();
  qInstallMessageHandler(quietAttendanceBench);
  (void)AttendanceBench::instance();
  return quorvi::bench::runAgainstTarget(argc, argv, "Lesson attendance, a group lesson of 60 students with an exam",
                                         {{"BM_LoadLessonOf60", BM_LoadLessonOf60, 10.0},
                                          {"BM_SaveTenStatusesAndScoresOf60", BM_SaveTenStatusesAndScoresOf60, 40.0},
                                          {"BM_OpenAttendancePageOf60", BM_OpenAttendancePageOf60, 150.0},
                                          {"BM_SaveChangesAfterTenStatusChanges", BM_SaveChangesAfterTenStatusChanges, 80.0},
                                          {"BM_SearchKeystrokeOf60", BM_SearchKeystrokeOf60, 16.0}},
                                         40.0);
}
