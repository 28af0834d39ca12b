#pragma once

#include "core/database/migration/schedule_repair_services.h"

#include <QDateTime>

#include <functional>

namespace quorvi {

class DatabaseConnection;

/// Merges the live lessons that share a weekly slot and a local start into
/// the one with the strongest evidence (recorded attendance, then money,
/// then the oldest), moving attendance, roster, payments, dues and
/// consumptions onto it. Runs inside the upgrade to version 47, so its SQL
/// names only columns a file of version 46 has.
class DuplicateSessionRepairServiceImpl final : public DuplicateSessionRepairService {
public:
  explicit DuplicateSessionRepairServiceImpl(DatabaseConnection& db,
                                             std::function<QDateTime()> clock = [] {
                                               return QDateTime::currentDateTime();
                                             });

  DuplicateSessionRepairResult repairAll() override;

private:
  struct Row;
  [[nodiscard]] int evidenceScore(const Row& row);
  void merge(const Row& canonical, const Row& duplicate);
  void mergePrivateStatus(const QString& canonicalId, const Row& duplicate);
  void mergeGroupAttendance(const QString& canonicalId, const Row& duplicate);
  void moveFinance(const QString& canonicalId, const QString& duplicateId);
  void appendBreadcrumb(const QString& sessionId, const QString& line);

  DatabaseConnection& db_;
  std::function<QDateTime()> clock_;
};

}  // namespace quorvi
