#pragma once

#include "features/finance/domain/repositories/billing_repository.h"
#include "features/finance/domain/entities/finance_enums.h"

#include <QHash>

namespace quorvi {

class DatabaseConnection;

class BillingRepositoryImpl final : public BillingRepository {
public:
  explicit BillingRepositoryImpl(DatabaseConnection& database) : database_(database) {}

  [[nodiscard]] Result<std::vector<BillingObligation>> getStudentObligations(const QString& studentId) override;
  [[nodiscard]] Result<std::vector<PaymentAllocation>> getAllocationsForObligations(
      const QStringList& obligationIds) override;

private:
  DatabaseConnection& database_;
};

/// A lesson due's amount, status and currency.
struct LessonPaymentState {
  qint64 amount = 0;
  PaymentStatus status = PaymentStatus::pending;
  QString currency;
  friend bool operator==(const LessonPaymentState&, const LessonPaymentState&) = default;
};

/// The payment state of lessons for one student, keyed by lesson id.
/// Database errors reach the caller.
class LessonPaymentStateReader final {
public:
  explicit LessonPaymentStateReader(DatabaseConnection& database) : database_(database) {}
  [[nodiscard]] QHash<QString, LessonPaymentState> read(const QStringList& sessionIds, const QString& studentId);

private:
  DatabaseConnection& database_;
};

}  // namespace quorvi
