#pragma once

#include <QDateTime>
#include <QString>

#include <stdexcept>

namespace quorvi {

/// What a transfer does with the money of the current billing month.
enum class StudentGroupTransferFinancialMode {
  /// The source due of the month is cancelled and its payments follow the
  /// student to the destination's due of the same month (what does not fit
  /// becomes credit).
  moveCurrentPeriod,
  /// The month stays billed by the source group; the destination bills from
  /// the next month. The default choice.
  startNextPeriod,
};

/// "move_current_period" or "start_next_period", as the record stores it.
[[nodiscard]] QString studentGroupTransferModeToStorage(StudentGroupTransferFinancialMode mode);
/// "move_current_period" reads back as moveCurrentPeriod; every other text
/// as startNextPeriod.
[[nodiscard]] StudentGroupTransferFinancialMode studentGroupTransferModeFromStorage(const QString& stored);

/// The input of a preview or a transfer.
struct StudentGroupTransferRequest {
  /// Chosen once per dialog (a random UUID); the transfer's idempotency key.
  QString operationId;
  QString studentId;
  QString fromGroupId;
  QString toGroupId;
  /// Only its calendar date counts.
  QDateTime transferDate;
  StudentGroupTransferFinancialMode financialMode = StudentGroupTransferFinancialMode::startNextPeriod;
  friend bool operator==(const StudentGroupTransferRequest&, const StudentGroupTransferRequest&) = default;
};

/// What a transfer does (or did) to the student's money of the transfer
/// month. Whole currency units, never negative.
struct TransferFinancialPreview {
  /// The source group's open monthly dues of the month.
  qint64 currentGroupDue = 0;
  /// Net payments allocated to those dues.
  qint64 allocatedPayment = 0;
  /// The destination's due of the month; 0 unless moving into a monthly group.
  qint64 newGroupDue = 0;
  /// The part of `allocatedPayment` that goes to the destination's due.
  qint64 reallocatedAmount = 0;
  /// What stays unpaid on the destination's due.
  qint64 remainingDue = 0;
  /// The student's credit in the destination's currency afterwards.
  qint64 creditAfterTransfer = 0;
  /// The first day the destination bills the student.
  QDateTime billingStartDate;
  /// Whether the dialog offers the choice of mode and the money preview.
  bool requiresFinancialChoice = false;
  friend bool operator==(const TransferFinancialPreview&, const TransferFinancialPreview&) = default;
};

struct StudentGroupTransferResult {
  /// The stored record's id.
  QString transferId;
  /// As the transfer realised it.
  TransferFinancialPreview preview;
  friend bool operator==(const StudentGroupTransferResult&, const StudentGroupTransferResult&) = default;
};

/// One recorded move of a student between groups, with the names the groups
/// had at the time.
struct StudentGroupTransferHistoryEntry {
  QString id;
  QString fromGroupNameSnapshot;
  QString toGroupNameSnapshot;
  QDateTime membershipTransferDate;
  QDateTime financialEffectiveDate;
  StudentGroupTransferFinancialMode financialMode = StudentGroupTransferFinancialMode::startNextPeriod;
  qint64 reallocatedAmount = 0;
  QString currency;
  friend bool operator==(const StudentGroupTransferHistoryEntry&, const StudentGroupTransferHistoryEntry&) = default;
};

/// A transfer request that can never be valid (the same group twice).
class StudentGroupTransferArgumentError : public std::invalid_argument {
public:
  explicit StudentGroupTransferArgumentError(const char* message) : std::invalid_argument(message) {}
};

/// A transfer the stored data does not allow now (a future date, a missing
/// student or group, a membership that is not open, money that would change
/// currency...).
class StudentGroupTransferStateError : public std::logic_error {
public:
  explicit StudentGroupTransferStateError(const char* message) : std::logic_error(message) {}
};

}  // namespace quorvi
