/*
 * Maps the financial mode of a transfer to its stored text and back. The literal for
 * moveCurrentPeriod must be the same in both functions, or a stored record would read back as
 * startNextPeriod.
 */
#include "features/groups/domain/entities/student_group_transfer.h"

namespace quorvi {

QString studentGroupTransferModeToStorage(StudentGroupTransferFinancialMode mode) {
  return mode == StudentGroupTransferFinancialMode::moveCurrentPeriod ? QStringLiteral("move_current_period")
                                                                      : QStringLiteral("start_next_period");
}

StudentGroupTransferFinancialMode studentGroupTransferModeFromStorage(const QString& stored) {
  return stored == u"move_current_period" ? StudentGroupTransferFinancialMode::moveCurrentPeriod
                                           : StudentGroupTransferFinancialMode::startNextPeriod;
}

}  // namespace quorvi
