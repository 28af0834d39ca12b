/*
 * Adapts the finance repair services and runners to the maintenance interfaces, so the chain
 * depends on the interfaces alone. A step keeps shared ownership of the object it calls and holds
 * no other state, so it can be called again; whether a repeated call does any work is decided by
 * that object. The simple repairs report just success or error, while the two dues repairs also
 * deliver counts.
 */
#pragma once

// The finance repairs as the start-up maintenance chain calls them: each
// runs its service at once and hands its outcome to the chain as a
// finished future.
#include "core/di/account_maintenance_services.h"

#include <memory>

namespace quorvi {

// Forward declarations suffice because a shared_ptr member may point to an incomplete type. The
// full headers are needed in the source file, where the calls are made.
class FinanceResetRepairService;
class GroupTransferDuesRepairRunner;
class PrivateEnrollmentDuesLeakRepairRunner;
class SessionCycleGroupRecountRunner;
class SessionCycleStartDateRepairService;
class SessionCycleZeroPriceRepairService;

class SessionCycleStartDateRepairStep final : public MaintenanceSessionCycleStartDateRepair {
 public:
  // The pointer must not be null: it is stored unchecked and repair() dereferences it. The same
  // holds for the other steps.
  explicit SessionCycleStartDateRepairStep(std::shared_ptr<SessionCycleStartDateRepairService> service)
      : service_(std::move(service)) {}
  QFuture<void> repair() override;

 private:
  std::shared_ptr<SessionCycleStartDateRepairService> service_;
};

class SessionCycleZeroPriceRepairStep final : public MaintenanceSessionCycleZeroPriceRepair {
 public:
  explicit SessionCycleZeroPriceRepairStep(std::shared_ptr<SessionCycleZeroPriceRepairService> service)
      : service_(std::move(service)) {}
  QFuture<void> repair() override;

 private:
  std::shared_ptr<SessionCycleZeroPriceRepairService> service_;
};

class SessionCycleGroupRecountStep final : public MaintenanceSessionCycleGroupRecount {
 public:
  explicit SessionCycleGroupRecountStep(std::shared_ptr<SessionCycleGroupRecountRunner> runner)
      : runner_(std::move(runner)) {}
  QFuture<void> runOnce() override;

 private:
  std::shared_ptr<SessionCycleGroupRecountRunner> runner_;
};

// The service's count of repaired markers does not pass through this interface; the future carries
// completion or an error.
class FinanceResetRepairStep final : public MaintenanceFinanceResetRepair {
 public:
  explicit FinanceResetRepairStep(std::shared_ptr<FinanceResetRepairService> service) : service_(std::move(service)) {}
  QFuture<void> repairLegacyResets() override;

 private:
  std::shared_ptr<FinanceResetRepairService> service_;
};

// An empty optional in the finished future means the runner gave no report, which is not an error.
class GroupTransferDuesRepairStep final : public MaintenanceGroupTransferDuesRepair {
 public:
  explicit GroupTransferDuesRepairStep(std::shared_ptr<GroupTransferDuesRepairRunner> runner)
      : runner_(std::move(runner)) {}
  QFuture<std::optional<GroupTransferDuesRepairCounts>> runOnce() override;

 private:
  std::shared_ptr<GroupTransferDuesRepairRunner> runner_;
};

// Same contract as the group transfer step, but its counts cover scanned, cancelled and flagged
// dues, with no preserved or ambiguous figures.
class PrivateEnrollmentDuesLeakRepairStep final : public MaintenancePrivateEnrollmentDuesLeakRepair {
 public:
  explicit PrivateEnrollmentDuesLeakRepairStep(std::shared_ptr<PrivateEnrollmentDuesLeakRepairRunner> runner)
      : runner_(std::move(runner)) {}
  QFuture<std::optional<PrivateEnrollmentDuesLeakRepairCounts>> runOnce() override;

 private:
  std::shared_ptr<PrivateEnrollmentDuesLeakRepairRunner> runner_;
};

}  // namespace quorvi
