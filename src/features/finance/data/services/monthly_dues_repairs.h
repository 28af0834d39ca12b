#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quorvi {

class AppPreferencesDao;
class DatabaseConnection;
class FinanceRevisionService;
class MaintenanceCloudBackup;

/// What the private enrolment dues leak repair found and did.
struct PrivateEnrollmentDuesLeakRepairReport {
  int scanned = 0;
  /// Dues withdrawn.
  QStringList cancelled;
  /// Dues that qualified but keep money, so they stay.
  QStringList flagged;
  friend bool operator==(const PrivateEnrollmentDuesLeakRepairReport&,
                         const PrivateEnrollmentDuesLeakRepairReport&) = default;
};

/// What the group transfer dues repair found and did.
struct GroupTransferDuesRepairReport {
  int scanned = 0;
  int preserved = 0;
  QStringList cancelled;
  QStringList flagged;
  /// Dues of months the student never belonged to the group; left alone.
  QStringList ambiguous;
  friend bool operator==(const GroupTransferDuesRepairReport&, const GroupTransferDuesRepairReport&) = default;
};

/// The collaborators both monthly dues repairs share.
struct MonthlyDuesRepairDependencies {
  DatabaseConnection* database = nullptr;
  /// None: the backup is not marked.
  MaintenanceCloudBackup* cloudBackup = nullptr;
  /// None: nothing is published.
  FinanceRevisionService* revisions = nullptr;
};

/// Withdraws the private monthly dues (dues without a group) of students
/// who are not enrolled individually. A due with money applied is only
/// reported.
class PrivateEnrollmentDuesLeakRepairService final {
 public:
  explicit PrivateEnrollmentDuesLeakRepairService(MonthlyDuesRepairDependencies dependencies);
  /// Analysis, then the withdrawal in one transaction; errors reach the caller.
  PrivateEnrollmentDuesLeakRepairReport apply();

 private:
  MonthlyDuesRepairDependencies deps_;
};

/// Withdraws a group's monthly due for a month the student left before
/// taking part in any of its lessons. A due with money applied is only
/// reported.
class GroupTransferDuesRepairService final {
 public:
  explicit GroupTransferDuesRepairService(MonthlyDuesRepairDependencies dependencies);
  GroupTransferDuesRepairReport apply();

 private:
  MonthlyDuesRepairDependencies deps_;
};

/// Runs the private enrolment repair at most once per account.
class PrivateEnrollmentDuesLeakRepairRunner final {
 public:
  static constexpr const char* kCompletedKey = "finance_private_enrollment_dues_leak_repair_v1_completed";
  PrivateEnrollmentDuesLeakRepairRunner(PrivateEnrollmentDuesLeakRepairService& service, AppPreferencesDao& preferences)
      : service_(service), preferences_(preferences) {}
  /// The report, or none when the repair already ran; a failure leaves the
  /// key unset.
  std::optional<PrivateEnrollmentDuesLeakRepairReport> runOnce();

 private:
  PrivateEnrollmentDuesLeakRepairService& service_;
  AppPreferencesDao& preferences_;
};

/// Runs the group transfer repair at most once per account.
class GroupTransferDuesRepairRunner final {
 public:
  static constexpr const char* kCompletedKey = "finance_group_transfer_dues_repair_v1_completed";
  GroupTransferDuesRepairRunner(GroupTransferDuesRepairService& service, AppPreferencesDao& preferences)
      : service_(service), preferences_(preferences) {}
  std::optional<GroupTransferDuesRepairReport> runOnce();

 private:
  GroupTransferDuesRepairService& service_;
  AppPreferencesDao& preferences_;
};

}  // namespace quorvi
