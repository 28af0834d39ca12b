#pragma once

// A file account under Cairo time with three groups (g1 and g2 billed
// monthly, g3 per lesson), Ali (s1) in g1 since 10 January 2026, and the
// transfer repository wired to recorders of what runs after the commit.
#include "core/database/daos/workspace_outbox_dao.h"
#include "core/di/account_maintenance_services.h"
#include "core/database/services/finance_revision_service.h"
#include "features/billing/domain/billing_obligation_ids.h"
#include "features/billing/domain/session_cycle_reconciler.h"
#include "features/finance/domain/repositories/payment_repository.h"
#include "features/groups/data/repositories/student_group_transfer_repository_impl.h"
#include "features/groups/data/workspace_groups_sync_service.h"
#include "features/students/domain/workspace_student_sync_service.h"
#include "core/access/workspace_session_service.h"

#include "../../core/database/daos/ledger_fixture.h"
#include "../../core/database/daos/ledger_invariants.h"
#include "../../core/database/daos/lesson_fixture.h"

#include <QFile>

#include <stdexcept>

namespace quorvi::testing {

/// Writes each after-commit call into one ordered list.
struct TransferEffectLog {
  // Entries read "backup", the name given to a sync, "portal:" or "portal-group:" plus an id, or
  // "publish:student:group".
  QStringList events;
};

class TransferBackupRecorder final : public MaintenanceCloudBackup {
public:
  explicit TransferBackupRecorder(TransferEffectLog& log) : log_(log) {}
  void markCloudBaselineResolved() override {}
  void startLifecycleWatch() override {}
  // Logs before throwing, so a failing backup still shows up as attempted.
  void markDirty() override {
    log_.events << QStringLiteral("backup");
    if (fail) throw std::runtime_error("backup store is gone");
  }
  // Set it to true to make markDirty throw, for tests of what happens when the backup fails;
  // resetAccount clears it.
  bool fail = false;

private:
  TransferEffectLog& log_;
};

/// A table sync that only records its start under `name`.
template <class Sync>
class TransferSyncRecorder final : public Sync {
public:
  // The base Sync must be default constructible and have a virtual syncNow. The name is what tells
  // two recorders apart in the shared log.
  TransferSyncRecorder(TransferEffectLog& log, QString name) : log_(log), name_(std::move(name)) {}
  void syncNow() override { log_.events << name_; }

private:
  TransferEffectLog& log_;
  QString name_;
};

class TransferPortalRecorder final : public ParentPortalSyncCoordinator {
public:
  explicit TransferPortalRecorder(TransferEffectLog& log) : log_(log) {}
  // The differing prefixes keep a student notification from being mistaken for a group one with
  // the same id.
  void notifyStudent(const QString& studentId) override { log_.events << QStringLiteral("portal:") + studentId; }
  void notifyGroup(const QString& groupId) override { log_.events << QStringLiteral("portal-group:") + groupId; }

private:
  TransferEffectLog& log_;
};

/// Records the package activation on joining; opens nothing.
class TransferActivationRecorder final : public SessionCycleReconciler {
public:
  // Returns zero and leaves no trace, so a test cannot see from the recorder that this was called.
  int openNextPrepaidPackages(const QDateTime&, const std::optional<QString>&, const std::optional<QString>&) override {
    return 0;
  }
  // Records group first, then student, such as "g2:s1", the reverse of the publish entries. The
  // answer is false for every pair.
  bool activateJoinedGroupMemberIfPlanActive(const QString& groupId, const QString& studentId) override {
    activations << groupId + u':' + studentId;
    return false;
  }
  QStringList activations;
};

class StudentGroupTransferFixture : public LedgerFixture {
public:
  using Mode = StudentGroupTransferFinancialMode;
  // Public, so the arrange steps of case tables can call them.
  using LedgerFixture::addDue;
  using LedgerFixture::allocationId;
  using LedgerFixture::c;
  using LedgerFixture::Due;
  using LedgerFixture::pay;
  using LedgerFixture::paymentRow;
  using LedgerFixture::reverseAllocation;

  // The base set-up comes first because the statements below need its database and groups.
  void SetUp() override {
    LedgerFixture::SetUp();
    // Has no WHERE, so it turns every group present into a monthly one. It has to run before g3 is
    // inserted, or g3 would lose its per_session type.
    c().execute("UPDATE student_groups SET payment_type = 'monthly', group_start_date = ?", {at(2026, 1, 1)});
    c().execute("UPDATE student_groups SET session_price = 300 WHERE id = 'g1'");
    c().execute("UPDATE student_groups SET session_price = 250 WHERE id = 'g2'");
    c().execute("INSERT INTO student_groups (id, teacher_id, name, payment_type, session_price, group_start_date) "
                "VALUES ('g3', '1', 'Group three', 'per_session', 100, ?)",
                {at(2026, 1, 1)});
    addMembership(QStringLiteral("m1"), QStringLiteral("g1"), at(2026, 1, 10, 9));
    // An absent id is logged as "-", so a change for a student without a group reads
    // "publish:s1:-".
    subscription = finance.listen([this](const FinanceChange& change) {
      log.events << QStringLiteral("publish:%1:%2").arg(change.studentId.value_or(QStringLiteral("-")),
                                                        change.groupId.value_or(QStringLiteral("-")));
    });
    repository = makeRepository(&gate);
  }

  /// A new account file and recorders, for the next row of a case table.
  void resetAccount() {
    // The repository holds the database's address, so it goes first, then the listener, then the
    // database, and only then the files. Copies of the repository pointer held by a test must be
    // dropped before this call, since they would keep pointing at the old database.
    repository.reset();
    subscription = Subscription();
    db.reset();
    // The two suffixes are the side files SQLite keeps in WAL mode; left behind, they would belong
    // to a database that no longer exists.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
      QFile::remove(accountFile() + suffix);
    log.events.clear();
    activation.activations.clear();
    backup.fail = false;
    // Back to the clock's initial time, so that each row of a case table starts alike even if the
    // last one moved it.
    clock.set(at(2026, 3, 20, 12));
    SetUp();
  }

  [[nodiscard]] std::optional<BillingObligationRow> due(const QString& id) { return billing().getObligationById(id); }

  // Only the session varies; the other collaborators are the fixture's own. They are passed by
  // address, so the result must not be used after the fixture is gone.
  [[nodiscard]] std::shared_ptr<StudentGroupTransferRepositoryImpl> makeRepository(
      const WorkspaceSessionService* session) {
    return std::make_shared<StudentGroupTransferRepositoryImpl>(StudentGroupTransferRepositoryImpl::Dependencies{
        .database = &c(),
        .cloudBackup = &backup,
        .revisions = &finance,
        .reconciler = &activation,
        .periods = BillingPeriodResolver{},
        .session = session,
        .groupsSync = &groupsSync,
        .studentsSync = &studentsSync,
        .parentPortal = &portal,
        .now = clock.fn()});
  }

  // Writes by plain SQL, so nothing reaches the log. Without a leaving time the membership is
  // still open.
  void addMembership(const QString& id, const QString& group, const QDateTime& joined,
                     const std::optional<QDateTime>& left = std::nullopt, const QString& student = QStringLiteral("s1")) {
    c().execute("INSERT INTO group_members (id, group_id, student_id, joined_at, left_at) VALUES (?, ?, ?, ?, ?)",
                {id, group, student, joined, left});
  }

  // The id is computed from student, group, year and month, so a test can name a due without
  // looking it up. The year is fixed at 2026.
  [[nodiscard]] static QString dueId(const QString& group, int month, const QString& student = QStringLiteral("s1")) {
    return billing_obligation_id::monthlyGroup(student, group, 2026, month);
  }
  /// The student's monthly due of a 2026 month in the group.
  QString addMonthlyDue(const QString& group, int month, qint64 amount, const QString& lifecycle = QStringLiteral("due"),
                        const QString& currency = QStringLiteral("EGP")) {
    // Uses the default student s1. The returned id can be passed straight to due or paidOn.
    const QString id = dueId(group, month);
    addDue(Due{.id = id, .amount = amount, .currency = currency, .group = group, .lifecycle = lifecycle,
               .billingMode = QStringLiteral("monthly"), .month = month, .year = 2026});
    return id;
  }

  // The default date, 14 March 15:00, lies six days before the clock's 20 March and in the same
  // month. The operation id is also a default, so two requests for separate transfers need
  // different ones.
  [[nodiscard]] static StudentGroupTransferRequest request(Mode mode, const QDateTime& date = at(2026, 3, 14, 15),
                                                           const QString& to = QStringLiteral("g2"),
                                                           const QString& operation = QStringLiteral("op-1")) {
    return StudentGroupTransferRequest{.operationId = operation,
                                       .studentId = QStringLiteral("s1"),
                                       .fromGroupId = QStringLiteral("g1"),
                                       .toGroupId = to,
                                       .transferDate = date,
                                       .financialMode = mode};
  }

  [[nodiscard]] QStringList violations() {
    return ledgerInvariantViolations(c(), billing(),
                                     [this](const QString& id) { return billing().availableCreditForPayment(id); });
  }
  // Dereferences the result unchecked, so the query must yield a row, as SELECT COUNT(*) does even
  // on an empty table.
  [[nodiscard]] qint64 count(const QString& sql) { return c().scalar(sql)->toInt64(); }
  [[nodiscard]] qint64 paidOn(const QString& due) { return billing().allocatedAmount(due); }
  [[nodiscard]] std::optional<QDateTime> dateAt(const QString& sql) {
    const auto value = c().scalar(sql);
    // No row and a null column both give nullopt, so an open membership and a missing one look the
    // same here.
    if (!value || value->isNull()) return std::nullopt;
    return fromUnixSeconds(value->toInt64());
  }

  /// Every row a transfer may write, for comparing before and after.
  [[nodiscard]] QStringList transferTables() {
    QStringList rows;
    // Each query has an ORDER BY, so two snapshots can be compared as lists without differing by
    // row order alone.
    for (const char* sql :
         {"SELECT id, group_id, student_id, joined_at, left_at FROM group_members ORDER BY group_id, joined_at",
          "SELECT id, lifecycle, is_deleted, adjusted_amount FROM billing_obligations ORDER BY id",
          "SELECT id, obligation_id, amount FROM payment_allocations ORDER BY id",
          "SELECT id, payment_allocation_id, amount FROM payment_allocation_reversals ORDER BY id",
          "SELECT id, group_id, updated_at, is_synced FROM students ORDER BY id",
          "SELECT id FROM student_group_transfers ORDER BY id"})
      rows << rowsOf(c(), QString::fromUtf8(sql));
    return rows;
  }

  // Members are initialised in declaration order, so the zone is in force before the clock's
  // starting time is worked out.
  ScopedTimeZone cairo{"Africa/Cairo"};
  FixedClock clock{at(2026, 3, 20, 12)};
  // Declared ahead of the recorders that refer to it, and therefore destroyed after them.
  TransferEffectLog log;
  TransferBackupRecorder backup{log};
  TransferSyncRecorder<WorkspaceGroupsSyncService> groupsSync{log, QStringLiteral("groups-sync")};
  TransferSyncRecorder<WorkspaceStudentSyncService> studentsSync{log, QStringLiteral("students-sync")};
  TransferPortalRecorder portal{log};
  TransferActivationRecorder activation;
  FinanceRevisionService finance;
  // Declared after finance, so it ends before the service it listens to.
  Subscription subscription;
  WorkspaceSessionService gate;
  // Last, so it is destroyed first, while the members whose addresses it was given still exist.
  std::shared_ptr<StudentGroupTransferRepositoryImpl> repository;
};

}  // namespace quorvi::testing
