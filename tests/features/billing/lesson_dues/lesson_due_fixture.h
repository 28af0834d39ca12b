/*
 * Tests write students, lessons and attendance straight into the database, run the reconciler or
 * the materializer, and then look a due up by its computed id. SetUp wires a reconciler to the
 * simple rules below, while useMaterializerRules swaps in one that asks the real materializer.
 * That swap has to come before the first lessonsRepository call, because the repository keeps the
 * materializer pointer it gets then. All these services share one revision service and one backup
 * counter, so a test can tell whether an action published anything.
 */
#pragma once

// A file account under Cairo time with a lesson-due reconciler, stand-in
// monthly rules, and short ways to add students, lessons and payments.
#include "core/database/daos/finance_release_review_dao.h"
#include "core/database/daos/workspace_outbox_dao.h"
#include "core/di/account_maintenance_services.h"
#include "core/database/services/finance_revision_service.h"
#include "features/billing/data/lesson_due_reconciler.h"
#include "features/billing/data/private_billing_changes_impl.h"
#include "features/billing/domain/billing_obligation_factory.h"
#include "features/billing/domain/billing_obligation_ids.h"
#include "features/billing/domain/obligation_materializer_support.h"
#include "features/finance/data/services/automatic_obligation_materializer_impl.h"
#include "features/finance/domain/mappers/billing_obligation_mappers.h"
#include "features/sessions/data/session_local_data_source.h"
#include "features/sessions/data/sessions_repository_impl.h"
#include "core/access/workspace_session_service.h"

#include "../../../core/database/daos/ledger_fixture.h"
#include "../../../core/database/daos/lesson_fixture.h"

#include <QDate>

namespace quorvi::testing {

/// Counts the backup marks.
class CountingBackup final : public MaintenanceCloudBackup {
public:
  void markCloudBaselineResolved() override {}
  void startLifecycleWatch() override {}
  // The count lets a test require that a run without changes marks nothing; the other two
  // overrides do not count.
  void markDirty() override { ++marks; }
  int marks = 0;
};

/// Stands in for the monthly materializer's rules: billing has always
/// started, no plan switch is pending, the private monthly plan carries the
/// months listed in `ownedMonths`, and a month's due is the lesson's price.
class StandInMonthlyRules final : public LessonDueMonthlyRules {
public:
  explicit StandInMonthlyRules(const BillingObligationFactory& factory) : factory_(factory) {}
  bool privateBillingStartAllows(const StudentData&, const SessionData&) override { return true; }
  bool privateModelBlocksNewDue(const StudentData&, const SessionData&, BillingMode, const QString&) override {
    return false;
  }
  // Months are matched as year * 100 + month in local time. A lesson at 22:30 UTC on 30 April 2026
  // is already 1 May in Cairo, so it looks for 202605 and not 202604.
  bool privateSubscriptionOwnsMonth(const StudentData& student, const SessionData& session) override {
    const QDate day = session.scheduledAt.toLocalTime().date();
    return student.paymentType == u"monthly" && ownedMonths.contains(day.year() * 100 + day.month());
  }
  // The same amount goes in as both the due's amount and its rate, so nothing here is prorated for
  // a late join. The caller chooses the id, and the due date is the moment of the lesson that
  // triggered the due.
  std::optional<BillingObligationsCompanion> monthlyDue(const StudentData& student, const SessionData& session,
                                                        qint64 amount, const QString& dueId) override {
    const QDate day = session.scheduledAt.toLocalTime().date();
    MonthlyObligationInput input;
    input.adjustment = billingAdjustmentOfStudentRow(student);
    input.amount = amount;
    input.billingRate = amount;
    input.currency = session.currency;
    input.dueDate = session.scheduledAt;
    input.id = dueId;
    input.month = day.month();
    input.year = day.year();
    input.studentId = student.id;
    input.groupId = session.groupId;
    return BillingObligationDomainMapper::toCompanion(factory_.monthly(input));
  }
  // Holds keys such as 202604. It starts empty, so no month is owned until a test adds one.
  QSet<int> ownedMonths;

private:
  // Held by reference, so the factory must outlive these rules.
  const BillingObligationFactory& factory_;
};

class LessonDueFixture : public LedgerFixture {
public:
  void SetUp() override {
    LedgerFixture::SetUp();
    // There is no WHERE, so each group becomes monthly from 1 January 2026, ahead of the April and
    // May lessons the tests add.
    c().execute("UPDATE student_groups SET payment_type = 'monthly', group_start_date = ?", {at(2026, 1, 1)});
    reconciler = std::make_unique<LessonDueReconciler>(LessonDueReconciler::Dependencies{
        .db = db.get(), .finance = &finance, .backup = &backup, .factory = &factory, .rules = &rules,
        .reconcileCycleSession = {}, .clock = clock.fn()});
  }

  using LedgerFixture::pay;

  /// Puts the monthly materializer's own rules in place of the stand-in;
  /// its lesson step runs the reconciler and its private billing changes
  /// run its own monthly run, as the account scope wires them.
  void useMaterializerRules() {
    using Materializer = AutomaticObligationMaterializerImpl;
    // The three objects built here refer to each other in a circle. This one comes first, and its
    // callbacks capture the fixture and read `materializer` only when they run, so it does not
    // matter that the pointer is still null now.
    privateChanges = std::make_unique<PrivateBillingChangesImpl>(PrivateBillingChangesImpl::Dependencies{
        .database = &c(),
        .cloudBackup = &backup,
        .revisions = &finance,
        .recalculatePrivateMonth =
            [this](int year, int month, const QString& id) {
              (void)materializer->ensurePrivateMonthlyObligations(year, month, id, /*recalculateExisting=*/true);
            },
        .reconcileSession = [this](const QString& id) { materializer->reconcileSession(id, false); },
        .clock = clock.fn()});
    // Takes the raw privateChanges pointer, which therefore has to exist already. The lesson
    // callback looks up `reconciler` at call time, so it reaches the one assigned below and not
    // the one from SetUp.
    materializer = std::make_unique<Materializer>(Materializer::Dependencies{
        .database = &c(),
        .factory = &factory,
        .cloudBackup = &backup,
        .revisions = &finance,
        .reconcileSession = [this](const QString& id, bool remote) { reconciler->reconcileSession(id, remote); },
        .privateChanges = privateChanges.get(),
        .clock = clock.fn()});
    // Built last because it needs the finished materializer as its rules; the assignment destroys
    // the reconciler from SetUp.
    reconciler = std::make_unique<LessonDueReconciler>(LessonDueReconciler::Dependencies{
        .db = db.get(), .finance = &finance, .backup = &backup, .factory = &factory, .rules = materializer.get(),
        .reconcileCycleSession = {}, .clock = clock.fn()});
  }

  /// The sessions repository over this account, its dues step the
  /// materializer (so after useMaterializerRules), its workspace `gate`.
  SessionsRepository& lessonsRepository() {
    // Built once and then reused. Calling useMaterializerRules again afterwards would replace the
    // materializer this repository still points to.
    if (!lessonsRepository_) {
      // The "1" is the same teacher id that addLesson writes.
      lessonSource_ = std::make_unique<SessionLocalDataSourceImpl>(
          c(), c().dao<SessionDao>(), [] { return QStringLiteral("1"); }, clock.fn());
      lessonsRepository_ = std::make_unique<SessionsRepositoryImpl>(SessionsRepositoryImpl::Dependencies{
          .local = lessonSource_.get(),
          .cloudBackup = &backup,
          .dues = materializer.get(),
          .outbox = &c().dao<WorkspaceOutboxDao>(),
          .session = &gate,
          .currentUserId = [] { return QStringLiteral("user-1"); },
          .now = clock.fn()});
    }
    return *lessonsRepository_;
  }

  void setStudent(const QString& id, const QString& paymentType, qint64 price = 100,
                  const QString& currency = QStringLiteral("EGP")) {
    // Changes an existing row only; an unknown id updates nothing. Discount columns keep their
    // values.
    c().execute("UPDATE students SET payment_type = ?, session_price = ?, currency = ? WHERE id = ?",
                {paymentType, price, currency, id});
  }
  // The defaults describe an attended lesson on 12 April 2026 at 17:00 for 100 EGP, so a test
  // names only what differs. Designated initializers must follow this field order.
  struct PricedLesson {
    QString id;
    QDateTime when = at(2026, 4, 12, 17, 0);
    std::optional<QString> group;
    std::optional<QString> student;
    QString status = QStringLiteral("attended");
    std::optional<qint64> price = 100;
    std::optional<QString> billingType;
    QString currency = QStringLiteral("EGP");
  };
  // Inserts the row without going through the repository, so no due appears until a test runs a
  // reconcile step.
  void addLesson(const PricedLesson& l) {
    c().execute("INSERT INTO sessions (id, teacher_id, student_id, group_id, scheduled_at, status, session_price, "
                "billing_type, currency) VALUES (?, '1', ?, ?, ?, ?, ?, ?, ?)",
                {l.id, l.student, l.group, l.when, l.status, l.price, l.billingType, l.currency});
  }
  // The row id joins both ids, for example "G:s2", which gives one id per lesson and student.
  void addAttendance(const QString& session, const QString& student,
                     const QString& status = QStringLiteral("attended")) {
    c().execute("INSERT INTO group_session_attendance (id, session_id, student_id, status) VALUES (?, ?, ?, ?)",
                {session + QStringLiteral(":") + student, session, student, status});
  }
  // Changes the row alone; the due keeps its old state until the lesson is reconciled.
  void setLessonStatus(const QString& session, const QString& status) {
    c().execute("UPDATE sessions SET status = ? WHERE id = ?", {status, session});
  }

  [[nodiscard]] std::optional<BillingObligationRow> due(const QString& id) { return billing().getObligationById(id); }
  // False both for a due that was never created and for one that is marked deleted. Use due()
  // where that difference matters.
  [[nodiscard]] bool live(const QString& id) {
    const auto row = due(id);
    return row && !row->isDeleted;
  }
  [[nodiscard]] static QString sessionDue(const QString& student, const QString& session) {
    return billing_obligation_id::session(student, session);
  }

  // Members are initialised in this order: the zone comes before the clock's date, and the factory
  // before the rules that refer to it. Destruction runs the other way, so the reconciler goes
  // before the materializer, and both go before the services they point to.
  ScopedTimeZone cairo{"Africa/Cairo"};
  BillingObligationFactory factory{[] { return at(2026, 4, 20, 9, 0); }};
  StandInMonthlyRules rules{factory};
  FinanceRevisionService finance;
  CountingBackup backup;
  // Shows the same instant as the factory above; change both together.
  FixedClock clock{at(2026, 4, 20, 9, 0)};
  std::unique_ptr<PrivateBillingChangesImpl> privateChanges;
  std::unique_ptr<AutomaticObligationMaterializerImpl> materializer;
  std::unique_ptr<LessonDueReconciler> reconciler;
  WorkspaceSessionService gate;

private:
  // Declared before the repository, which holds a raw pointer to it, so that the repository is
  // destroyed first.
  std::unique_ptr<SessionLocalDataSourceImpl> lessonSource_;
  std::unique_ptr<SessionsRepository> lessonsRepository_;
};

}  // namespace quorvi::testing
