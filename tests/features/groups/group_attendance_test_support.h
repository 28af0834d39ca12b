#pragma once

// Collaborators of the attendance repository that record what a save asked
// of them, and a lesson account to save into.
#include "core/database/daos/exams_dao.h"
#include "core/database/daos/group_session_attendance_dao.h"
#include "core/database/daos/workspace_outbox_dao.h"
#include "core/di/account_maintenance_services.h"
#include "features/billing/domain/automatic_obligation_materializer.h"
#include "features/finance/domain/repositories/payment_repository.h"
#include "features/groups/data/repositories/group_attendance_repository_impl.h"
#include "features/groups/data/services/workspace_exams_sync_service.h"
#include "features/schedule/data/services/recurring_schedule_workspace_adapter.h"
#include "features/sessions/data/workspace_sessions_sync_service_impl.h"
#include "core/workspace_sync/workspace_table_remote_data_source.h"
#include "core/access/workspace_session_service.h"

#include "../../core/database/daos/lesson_fixture.h"
#include "recording_session_notification_scheduler.h"
#include "workspace_test_support.h"

#include <QSettings>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace quorvi::testing {

// Keeps the sessions whose dues a save asked to reconcile and answers the other requests with
// nothing done.
class RecordingDues final : public AutomaticObligationMaterializer {
public:
  int ensureMonthlyGroupObligations(int, int, const std::optional<QString>&, const std::optional<QString>&, bool,
                                    bool) override {
    return 0;
  }
  void reconcileSession(const QString& sessionId, bool fromRemoteChange) override {
    // Thrown before anything is recorded, so a failed call leaves no entry in the list.
    if (fail) throw std::runtime_error("dues ledger is locked");
    // The suffix keeps the origin: a local save of L1 is listed as "L1:local", a change that came
    // from the server as "L1:remote".
    reconciled << sessionId + (fromRemoteChange ? QStringLiteral(":remote") : QStringLiteral(":local"));
  }
  bool applyPendingSwitchBilling(const QString&) override { return false; }
  void reconcilePrivateBillingStartChange(const QDateTime&, const QDateTime&, const QString&) override {}
  int reapplyBillingAdjustment(const QString&) override { return 0; }
  int ensurePrivateMonthlyObligations(int, int, const std::optional<QString>&, bool) override { return 0; }
  QStringList reconciled;
  bool fail = false;
};

class RecordingBackup final : public MaintenanceCloudBackup {
public:
  void markCloudBaselineResolved() override {}
  void startLifecycleWatch() override {}
  void markDirty() override {
    // Counted before the failure, unlike the dues above, so a test can tell that the backup was
    // asked even when it threw.
    ++marks;
    if (fail) throw std::runtime_error("backup store unavailable");
  }
  int marks = 0;
  bool fail = false;
};

// Lists each notice in the order given and does not merge repeats, so a student notified twice
// appears twice.
class RecordingPortal final : public ParentPortalSyncCoordinator {
public:
  void notifyStudent(const QString& studentId) override { students << studentId; }
  void notifyGroup(const QString& groupId) override { groups << groupId; }
  QStringList students;
  QStringList groups;
};

/// The lesson tables' sync as the save sees it: the real changed-field
/// rules, and a count of the runs started.
class CountingLessonSync final : public WorkspaceSessionsSyncService {
public:
  // The rules keep the addresses of what is passed in, so all of it must outlive this object. The
  // remote table is an empty pointer, which is enough because only the changed-field rules are
  // used and no sync is run through them.
  CountingLessonSync(DatabaseConnection& db, WorkspaceOutboxDao& outbox, QSettings& settings,
                     WorkspaceSessionService& session, WorkspaceServerRevisionDao& revisions)
      : rules_(WorkspaceSessionsSyncServiceImpl::Dependencies{
            .db = &db,
            .outbox = &outbox,
            .settings = &settings,
            .session = &session,
            .revisions = &revisions,
            .remoteTable = [](const QString&) { return std::unique_ptr<WorkspaceTableRemoteDataSource>(); },
            .scheduleAdapter = std::make_shared<RecurringScheduleWorkspaceAdapter>(db, settings),
            .attendancePayload = &attendancePayload}) {}

  // Counts the request and runs nothing, so queued rows stay in the outbox for the test to read.
  void syncNow() override { ++started; }
  // Handed on to the real service, so the fields a save queues are those the application would
  // queue. The same holds for the attendance and schedule rules below.
  std::optional<QStringList> sessionChangedFields(const std::optional<SessionData>& before,
                                                  const SessionData& after) override {
    return rules_.sessionChangedFields(before, after);
  }
  std::optional<QStringList> attendanceChangedFields(const std::optional<GroupAttendanceData>& before,
                                                     const GroupAttendanceData& after) override {
    return rules_.attendanceChangedFields(before, after);
  }
  std::optional<QStringList> recurringScheduleChangedFields(const std::optional<RecurringScheduleData>& before,
                                                            const RecurringScheduleData& after) override {
    return rules_.recurringScheduleChangedFields(before, after);
  }

  /// The attendance table's remote payload keys (no workspace column here).
  static RemoteRow attendancePayload(const GroupAttendanceData& row) {
    // A missing value becomes an explicit null and its key stays in the payload, so a cleared note
    // or score can be seen as a change.
    const auto text = [](const std::optional<QString>& v) { return v ? RemoteRow(v->toStdString()) : RemoteRow(); };
    const auto number = [](const std::optional<qint64>& v) { return v ? RemoteRow(*v) : RemoteRow(); };
    RemoteRow payload = RemoteRow::object();
    payload["id"] = row.id.toStdString();
    payload["session_id"] = row.sessionId.toStdString();
    payload["student_id"] = row.studentId.toStdString();
    payload["status"] = row.status.toStdString();
    payload["payment_status"] = row.paymentStatus.toStdString();
    payload["performance_score"] = number(row.performanceScore);
    payload["recitation_score"] = number(row.recitationScore);
    payload["recitation_max_score"] = number(row.recitationMaxScore);
    payload["notes"] = text(row.notes);
    payload["is_homework_done"] = row.isHomeworkDone ? RemoteRow(*row.isHomeworkDone) : RemoteRow();
    payload["is_deleted"] = row.isDeleted;
    // Times are given in whole seconds since the epoch, so two moments within the same second
    // count as equal.
    payload["deleted_at"] = row.deletedAt ? RemoteRow(row.deletedAt->toSecsSinceEpoch()) : RemoteRow();
    payload["created_at"] = row.createdAt.toSecsSinceEpoch();
    return payload;
  }

  int started = 0;

private:
  WorkspaceSessionsSyncServiceImpl rules_;
};

class CountingExamSync final : public WorkspaceExamsSyncService {
public:
  void syncNow() override { ++started; }
  int started = 0;
};

/// The workspace gates an attendance write meets: only no workspace, an
/// active owner and an active assistant with the right may write.
struct AttendanceGateCase {
  const char* name;
  // A factory instead of a finished service, so each use gets a gate of its own and no state
  // passes from one case to another.
  std::function<std::unique_ptr<WorkspaceSessionService>()> gate;
  bool allowed;
};

inline std::vector<AttendanceGateCase> attendanceGateCases() {
  using Role = WorkspaceRole;
  using Member = WorkspaceMemberStatus;
  // Also given to the pending, rejected and disabled members, so that those cases are refused for
  // the membership's status and not for a missing right.
  const WorkspacePermissionSet attendance{WorkspacePermission::manageAttendance};
  const auto resolved = [](WorkspaceContext context) {
    // The context is captured by value, since the factory is called after this function has
    // returned.
    return [context] {
      auto gate = std::make_unique<WorkspaceSessionService>();
      gate->setCurrentContext(context);
      return gate;
    };
  };
  return {
      {"no workspace", [] { return std::make_unique<WorkspaceSessionService>(); }, true},
      {"active owner", resolved(workspaceMember(Role::owner, Member::active)), true},
      {"active assistant with the right", resolved(workspaceMember(Role::assistant, Member::active, attendance)), true},
      {"active assistant without it", resolved(workspaceMember(Role::assistant, Member::active)), false},
      {"pending", resolved(workspaceMember(Role::assistant, Member::pending, attendance)), false},
      {"rejected", resolved(workspaceMember(Role::assistant, Member::rejected, attendance)), false},
      {"disabled", resolved(workspaceMember(Role::assistant, Member::disabled, attendance)), false},
      {"unresolved, last known as an assistant",
       [attendance] {
         // The membership is passed as last known only and is never set as the current context.
         // Even an active assistant with the right may not write on that alone.
         WorkspaceSessionService::Dependencies deps;
         deps.lastKnown = workspaceMember(Role::assistant, Member::active, attendance);
         return std::make_unique<WorkspaceSessionService>(std::move(deps));
       },
       false},
  };
}

/// A group "g" of Ali, Badr and Camil since 2024; its lesson "L1" began two
/// hours before now (Cairo, 2024-03-10 12:00) and belongs to workspace "ws1";
/// "P1" is a private lesson of Ali that began at 09:00.
class AttendanceAccountFixture : public LessonFixture {
public:
  using LessonFixture::addAttendance;
  using LessonFixture::addGroup;
  using LessonFixture::addMember;
  using LessonFixture::c;
  using LessonFixture::clock;
  using LessonFixture::db;

  void SetUp() override {
    // The base comes first: the database and the rows added below depend on it.
    LessonFixture::SetUp();
    // These objects write times of their own. With the test's clock they agree with the
    // repository, which gets the same one.
    c().dao<GroupSessionAttendanceDao>().setClock(clock.fn());
    c().dao<ExamsDao>().setClock(clock.fn());
    c().execute("INSERT INTO subjects (id, teacher_id, name) VALUES ('sub1', '1', 'Quran'), ('sub2', '1', 'Math')");
    addGroup(QStringLiteral("g"), at(2024, 1, 1));
    for (const char* s : {"s1", "s2", "s3"}) addMember(QStringLiteral("g"), QString::fromLatin1(s), at(2024, 1, 1));
    addLessonRow(QStringLiteral("L1"), at(2024, 3, 10, 10, 0), QStringLiteral("g"), std::nullopt);
    addLessonRow(QStringLiteral("P1"), at(2024, 3, 10, 9, 0), std::nullopt, QStringLiteral("s1"));
    settings = std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    // The order matters from here: the lesson sync takes the settings made above, and the
    // repository takes the pointer to the lesson sync.
    lessonSync = std::make_unique<CountingLessonSync>(c(), db->workspaceOutboxDao(), *settings, session,
                                                      db->workspaceServerRevisionDao());
    repository = makeRepository(session);
  }

  // Adds a lesson of 60 minutes in workspace "ws1". Pass either a group or a student: the subject
  // is filled in only for a group lesson, and a private one is stored without it.
  void addLessonRow(const QString& id, const QDateTime& when, const std::optional<QString>& group,
                    const std::optional<QString>& student, const QString& status = QStringLiteral("scheduled")) {
    c().execute("INSERT INTO sessions (id, teacher_id, student_id, group_id, subject_id, scheduled_at, "
                "duration_minutes, status, workspace_id, created_at, updated_at) "
                "VALUES (?, '1', ?, ?, ?, ?, 60, ?, 'ws1', ?, ?)",
                {id, student, group, group ? std::optional<QString>(QStringLiteral("sub1")) : std::nullopt, when, status,
                 at(2024, 1, 1), at(2024, 1, 1)});
  }

  // Lets a test put another gate in front of the same account and recorders. The gate is kept by
  // address and must outlive the repository, and the lesson sync must already exist.
  std::unique_ptr<GroupAttendanceRepositoryImpl> makeRepository(const WorkspaceSessionService& gate) {
    return std::make_unique<GroupAttendanceRepositoryImpl>(GroupAttendanceRepositoryImpl::Dependencies{
        .db = &c(),
        .dues = &dues,
        .cloudBackup = &backup,
        .parentPortal = &portal,
        .outbox = &db->workspaceOutboxDao(),
        .sessionsSync = lessonSync.get(),
        .examsSync = &examSync,
        .session = &gate,
        .notifications = &reminders,
        .now = clock.fn()});
  }

  /// The entries a load gives (which also takes the lesson's roster).
  std::vector<GroupAttendanceEntry> loadedEntries(const std::optional<QString>& group, const QString& sessionId) {
    const Result<GroupAttendanceWorkspace> loaded = repository->load(group, sessionId);
    // A failed load marks the test as failed with its message but does not stop it; the caller
    // then gets an empty list.
    EXPECT_TRUE(loaded.has_value()) << (loaded ? "" : loaded.error().message().toStdString());
    std::vector<GroupAttendanceEntry> entries;
    if (loaded) {
      for (const auto& item : loaded->entries) entries.push_back(item.second);
    }
    return entries;
  }

  /// "target:record:payload" of each outbox row, in the order queued.
  QStringList outboxRows() {
    QStringList rows;
    // Sorted by row id, so the list shows the order in which a save queued its changes and a test
    // can compare it as a whole.
    for (const SqlRow& row : c().query("SELECT target_table, record_id, payload FROM sync_queue ORDER BY rowid")) {
      rows << row.at(0).toText() + u':' + row.at(1).toText() + u':' + row.at(2).toText();
    }
    return rows;
  }

  ScopedTimeZone cairo{"Africa/Cairo"};
  std::unique_ptr<QSettings> settings;
  // Left without a context, which is the "no workspace" case above, so the default repository may
  // write.
  WorkspaceSessionService session;
  RecordingDues dues;
  RecordingBackup backup;
  RecordingPortal portal;
  RecordingSessionNotificationScheduler reminders;
  CountingExamSync examSync;
  std::unique_ptr<CountingLessonSync> lessonSync;
  // Declared last and therefore destroyed first, while the recorders and the sync it points to
  // still exist.
  std::unique_ptr<GroupAttendanceRepositoryImpl> repository;
};

}  // namespace quorvi::testing
