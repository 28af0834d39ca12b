/*
 * Gives a test a working lesson stack in which it can write a lesson and then read which steps
 * followed and in what order. A write goes from the repository through the recording source to the
 * real one, while one recorder object fills the roles of backup, portal, dues, reminders and sync,
 * which puts their entries in a single sequence. The source, the repository and the recorder share
 * the fixture's connection or clock. The parts are wired with raw pointers and references, so the
 * recorders and the session service must stay alive as long as the repository is used.
 */
#pragma once

// A lesson database with the real sessions repository over it, every later
// collaborator of a lesson write recorded in one ordered list, and the data
// source's calls recorded too.
#include "core/database/daos/workspace_outbox_dao.h"
#include "core/di/account_maintenance_services.h"
#include "features/billing/domain/automatic_obligation_materializer.h"
#include "features/finance/domain/repositories/payment_repository.h"
#include "features/notifications/domain/session_notification_scheduler.h"
#include "features/sessions/data/session_local_data_source.h"
#include "features/sessions/data/sessions_repository_impl.h"
#include "features/sessions/domain/workspace_sessions_sync_service.h"
#include "features/schedule/domain/services/conflict_detector.h"
#include "features/sessions/domain/session_use_cases.h"
#include "features/sessions/presentation/bloc/sessions_bloc.h"
#include "core/access/workspace_session_service.h"

#include "daos/lesson_fixture.h"

#include <memory>

namespace quorvi::testing {

/// Every step after a lesson write, in the order it ran. The sync request
/// names how many outbox rows were queued by then.
class RecordingLessonSteps final : public MaintenanceCloudBackup,
                                   public ParentPortalSyncCoordinator,
                                   public AutomaticObligationMaterializer,
                                   public SessionNotificationScheduler,
                                   public WorkspaceSessionsSyncService {
public:
  explicit RecordingLessonSteps(DatabaseConnection& db) : db_(db) {}

  void markCloudBaselineResolved() override {}
  void startLifecycleWatch() override {}
  void markDirty() override { steps << QStringLiteral("backup"); }
  void notifyStudent(const QString& id) override { steps << QStringLiteral("portal-student:") + id; }
  void notifyGroup(const QString& id) override { steps << QStringLiteral("portal-group:") + id; }
  // The obligation calls that return a number report 0 and leave no entry in steps, so a test
  // comparing the whole list does not see them.
  int ensureMonthlyGroupObligations(int, int, const std::optional<QString>&, const std::optional<QString>&, bool,
                                    bool) override {
    return 0;
  }
  // The entry is written before the throw, so a failed dues run still shows in steps. For the id
  // "L" it reads "dues:L", or "dues:L:remote" with fromRemote set.
  void reconcileSession(const QString& id, bool fromRemote) override {
    steps << QStringLiteral("dues:") + id + (fromRemote ? QStringLiteral(":remote") : QString());
    if (failDues) throw std::runtime_error("dues engine down");
  }
  // The attempt is recorded, and false tells the caller that no switch was applied.
  bool applyPendingSwitchBilling(const QString& id) override {
    steps << QStringLiteral("switch-billing:") + id;
    return false;
  }
  void reconcilePrivateBillingStartChange(const QDateTime&, const QDateTime&, const QString&) override {}
  int reapplyBillingAdjustment(const QString&) override { return 0; }
  int ensurePrivateMonthlyObligations(int, int, const std::optional<QString>&, bool) override { return 0; }
  void reconcile(const Session& s) override { steps << QStringLiteral("reminders:") + s.id; }
  void cancel(const QString& id) override { steps << QStringLiteral("cancel-reminders:") + id; }
  // The rows are counted at the moment sync is asked for, so a test can tell whether the outbox
  // row was queued before the request. With two rows in sync_queue the entry is "sync(outbox=2)".
  void syncNow() override {
    const qint64 queued = db_.scalar("SELECT COUNT(*) FROM sync_queue")->toInt64();
    steps << QStringLiteral("sync(outbox=%1)").arg(queued);
  }
  // Nothing is compared for schedules or attendance: the answer is nullopt even when an earlier
  // row is given, unlike in sessionChangedFields.
  std::optional<QStringList> recurringScheduleChangedFields(const std::optional<RecurringScheduleData>&,
                                                            const RecurringScheduleData&) override {
    return std::nullopt;
  }
  std::optional<QStringList> attendanceChangedFields(const std::optional<GroupAttendanceData>&,
                                                     const GroupAttendanceData&) override {
    return std::nullopt;
  }
  // Nullopt means there was no earlier row to compare with, while an empty list means that status,
  // notes and start are all unchanged. Going from scheduled to postponed gives just "status"; a
  // change of duration alone gives an empty list.
  std::optional<QStringList> sessionChangedFields(const std::optional<SessionData>& before,
                                                  const SessionData& after) override {
    if (!before) return std::nullopt;
    QStringList fields;
    if (before->status != after.status) fields << QStringLiteral("status");
    if (before->notes != after.notes) fields << QStringLiteral("notes");
    if (before->scheduledAt != after.scheduledAt) fields << QStringLiteral("scheduled_at");
    return fields;
  }

  // Entries pile up for the life of the recorder, so a test that wants just the steps of a second
  // write has to clear the list first.
  QStringList steps;
  // Makes reconcileSession throw, for tests of a lesson write whose dues step fails. It stays in
  // force until a test sets it back.
  bool failDues = false;

private:
  // Borrowed: the connection must outlive the recorder, since syncNow queries it.
  DatabaseConnection& db_;
};

/// The real data source, with each call's name written down.
class RecordingLessonSource final : public SessionLocalDataSource {
public:
  // Each override notes its name before forwarding, so a call that throws is still listed.
  // Arguments are not noted, and the real source's result is handed back as it is.
  explicit RecordingLessonSource(SessionLocalDataSource& real) : real_(real) {}

  std::vector<SessionData> getSessionsByDate(const QDateTime& d) override {
    calls << QStringLiteral("getSessionsByDate");
    return real_.getSessionsByDate(d);
  }
  // Noted once, when the stream is asked for; what the stream delivers later adds nothing to
  // calls.
  QueryStream<std::vector<SessionData>> watchSessionsByDate(const QDateTime& d) override {
    calls << QStringLiteral("watchSessionsByDate");
    return real_.watchSessionsByDate(d);
  }
  std::optional<SessionData> getSessionById(const QString& id) override {
    calls << QStringLiteral("getSessionById");
    return real_.getSessionById(id);
  }
  std::vector<SessionData> getSessionsByStudentId(const QString& s, const std::optional<QDateTime>& f,
                                                  const std::optional<QDateTime>& t) override {
    calls << QStringLiteral("getSessionsByStudentId");
    return real_.getSessionsByStudentId(s, f, t);
  }
  std::vector<SessionData> getGroupSessionsForStudent(const QString& s, const std::optional<QDateTime>& f,
                                                      const std::optional<QDateTime>& t) override {
    calls << QStringLiteral("getGroupSessionsForStudent");
    return real_.getGroupSessionsForStudent(s, f, t);
  }
  std::vector<SessionData> getScheduledGroupSessionsWithoutAttendance(const QString& s, const QDateTime& f,
                                                                      const QDateTime& t) override {
    calls << QStringLiteral("getScheduledGroupSessionsWithoutAttendance");
    return real_.getScheduledGroupSessionsWithoutAttendance(s, f, t);
  }
  std::vector<SessionData> getUnrecordedSessionCandidates(const QDateTime& e, const QDateTime& s) override {
    calls << QStringLiteral("getUnrecordedSessionCandidates");
    return real_.getUnrecordedSessionCandidates(e, s);
  }
  QueryStream<std::vector<SessionData>> watchUnrecordedSessionCandidates(const QDateTime& e,
                                                                         const QDateTime& s) override {
    calls << QStringLiteral("watchUnrecordedSessionCandidates");
    return real_.watchUnrecordedSessionCandidates(e, s);
  }
  void addSession(const Session& s, const std::optional<QString>& w, const std::optional<QString>& u) override {
    calls << QStringLiteral("addSession");
    real_.addSession(s, w, u);
  }
  void updateSession(const Session& s) override {
    calls << QStringLiteral("updateSession");
    real_.updateSession(s);
  }
  void updateSessionStatus(const QString& id, const QString& st, const SessionStatusExtras& x) override {
    calls << QStringLiteral("updateSessionStatus");
    real_.updateSessionStatus(id, st, x);
  }

  QStringList calls;

private:
  SessionLocalDataSource& real_;
};

/// The lesson fixture with a group "g" (from 2024), the teacher's "teacher_id"
/// setting as a plain value, and the repository wired to the recorders.
class SessionsFixture : public LessonFixture {
protected:
  // The order matters: the base fixture comes first because the group and the connection come from
  // it, then the recorders, and the repository last because it takes their addresses.
  void SetUp() override {
    LessonFixture::SetUp();
    addGroup(QStringLiteral("g"), at(2024, 1, 1));
    steps = std::make_unique<RecordingLessonSteps>(c());
    // The setting is read again at each call, so a test may change teacherSetting after SetUp.
    // While it is empty the teacher is "1".
    realSource = std::make_unique<SessionLocalDataSourceImpl>(
        c(), sessions(), [this] { return teacherSetting.isEmpty() ? QStringLiteral("1") : teacherSetting; },
        clock.fn());
    source = std::make_unique<RecordingLessonSource>(*realSource);
    gate = std::make_unique<WorkspaceSessionService>();
    repository = makeRepository(gate.get());
  }

  // The one recorder is passed for five collaborators, so their steps land in the same list. The
  // result borrows the current source and steps as well as the given session, and the acting user
  // is fixed as "user-1". Call it again to get a repository over another session service.
  std::unique_ptr<SessionsRepositoryImpl> makeRepository(const WorkspaceSessionService* session) {
    return std::make_unique<SessionsRepositoryImpl>(SessionsRepositoryImpl::Dependencies{
        .local = source.get(),
        .cloudBackup = steps.get(),
        .parentPortal = steps.get(),
        .dues = steps.get(),
        .notifications = steps.get(),
        .outbox = &c().dao<WorkspaceOutboxDao>(),
        .sync = steps.get(),
        .session = session,
        .currentUserId = [] { return QStringLiteral("user-1"); },
        .now = clock.fn()});
  }

  /// The sessions state holder's collaborators over this repository and
  /// database; laying occurrences does nothing.
  SessionsBloc::Dependencies sessionsBlocDependencies() {
    // Binds to the repository of this moment. After a test replaces repository, the use cases
    // built earlier still refer to the old one, so ask for new dependencies.
    SessionsRepository& repo = *repository;
    SessionsBloc::Dependencies deps;
    deps.getSessionsByDate = std::make_shared<GetSessionsByDate>(repo);
    deps.getStudentSessions = std::make_shared<GetStudentSessions>(repo);
    deps.addSession = std::make_shared<AddSession>(repo);
    deps.updateSessionStatus = std::make_shared<UpdateSessionStatus>(repo);
    deps.updateSession = std::make_shared<UpdateSessionUseCase>(repo);
    // The conflict check is pinned to teacher "1" and does not follow teacherSetting.
    deps.conflicts = std::make_shared<ConflictDetector>(
        ConflictDetector::Dependencies{.db = &c(), .teacherId = [] { return QStringLiteral("1"); }});
    deps.ensureMaterialized = [](const QDateTime&, const QDateTime&) {};
    return deps;
  }

  // Builds the lesson in memory without storing it. No group is set, and fields not named here,
  // such as the status, keep the defaults of Session.
  [[nodiscard]] static Session privateLesson(const QString& id, const QDateTime& when,
                                             const QString& student = QStringLiteral("s1")) {
    Session s;
    s.id = id;
    s.studentId = student;
    s.scheduledAt = when;
    s.durationMinutes = 60;
    s.currency = QStringLiteral("EGP");
    return s;
  }

  QString teacherSetting;
  // Members are destroyed from the last to the first, so the repository goes before the gate, the
  // source and the steps it points to, and the recording source goes before the real one it refers
  // to. Keep this order.
  std::unique_ptr<RecordingLessonSteps> steps;
  std::unique_ptr<SessionLocalDataSourceImpl> realSource;
  std::unique_ptr<RecordingLessonSource> source;
  // A test that replaces this service must rebuild the repository too, since that one was given
  // the old pointer.
  std::unique_ptr<WorkspaceSessionService> gate;
  std::unique_ptr<SessionsRepository> repository;
};

}  // namespace quorvi::testing
