/*
 * Builds four billing services over one database connection and keeps them alive together, with
 * one revision service, one inert backup and one obligation factory shared among them. The
 * services call each other in a ring. A service that is already built is passed as a raw pointer;
 * one that is built later, or called through a callback, is reached by a lambda that reads the
 * member when it runs. Callers enter through the materializer, which hands single lessons on to
 * the lesson dues.
 */
#pragma once

// The billing engine of one account as the account scope wires it, for the
// benchmarks that write lessons: the session-cycle reconciler, the
// materializer with its private billing changes and the per-lesson dues,
// with a backup that only counts.
#include "core/di/account_maintenance_services.h"
#include "core/database/services/finance_revision_service.h"
#include "features/billing/data/lesson_due_reconciler.h"
#include "features/billing/data/private_billing_changes_impl.h"
#include "features/billing/domain/billing_obligation_factory.h"
#include "features/finance/data/services/automatic_obligation_materializer_impl.h"
#include "features/finance/data/services/session_cycle_reconciler_impl.h"

#include <memory>

namespace quorvi::bench {

// All three calls are empty, so marking the account dirty costs a benchmark one virtual call and
// starts no cloud work.
class NoOpBenchBackup final : public MaintenanceCloudBackup {
public:
  void markCloudBaselineResolved() override {}
  void startLifecycleWatch() override {}
  void markDirty() override {}
};

class AccountDuesWiring {
public:
  // The lambdas capture `this` and the services hold addresses of members, so the object must stay
  // where it was built, and `app` and `db` must outlive it.
  AccountDuesWiring(AppDatabase& app, DatabaseConnection& db) {
    cycles_ = std::make_unique<SessionCycleReconcilerImpl>(
        SessionCycleReconcilerImpl::Dependencies{.database = &db, .revisions = &revisions_, .cloudBackup = &backup_});
    privateChanges_ = std::make_unique<PrivateBillingChangesImpl>(PrivateBillingChangesImpl::Dependencies{
        .database = &db,
        .cloudBackup = &backup_,
        .revisions = &revisions_,
        .recalculatePrivateMonth =
            [this](int year, int month, const QString& id) {
              (void)materializer_->ensurePrivateMonthlyObligations(year, month, id, /*recalculateExisting=*/true);
            },
        .reconcileSession = [this](const QString& id) { materializer_->reconcileSession(id, false); },
        .clock = {}});
    // Comes after privateChanges_, whose pointer is read here at once; lessonDues_ is still null
    // at this point and is only read when the lambda runs.
    materializer_ = std::make_unique<AutomaticObligationMaterializerImpl>(AutomaticObligationMaterializerImpl::Dependencies{
        .database = &db,
        .factory = &factory_,
        .cloudBackup = &backup_,
        .revisions = &revisions_,
        .reconcileSession = [this](const QString& id, bool remote) { lessonDues_->reconcileSession(id, remote); },
        .privateChanges = privateChanges_.get()});
    lessonDues_ = std::make_unique<LessonDueReconciler>(LessonDueReconciler::Dependencies{
        .db = &app,
        .finance = &revisions_,
        .backup = &backup_,
        .factory = &factory_,
        .rules = materializer_.get(),
        .reconcileCycleSession = [this](const QString& id) { return cycles_->reconcileSession(id).handled; },
        .clock = {}});
  }

  AutomaticObligationMaterializerImpl& materializer() { return *materializer_; }
  MaintenanceCloudBackup& backup() { return backup_; }

private:
  // Declared before the services that point to them, so they are destroyed after them.
  FinanceRevisionService revisions_;
  NoOpBenchBackup backup_;
  BillingObligationFactory factory_;
  std::unique_ptr<SessionCycleReconcilerImpl> cycles_;
  std::unique_ptr<PrivateBillingChangesImpl> privateChanges_;
  std::unique_ptr<AutomaticObligationMaterializerImpl> materializer_;
  std::unique_ptr<LessonDueReconciler> lessonDues_;
};

}  // namespace quorvi::bench
