#pragma once

#include "core/database/tables/ledger_tables.h"
#include "features/finance/domain/entities/finance_enums.h"

#include <QString>

#include <optional>

namespace quorvi {

struct SessionData;
struct StudentData;

/// The billing engine's rules for the dues of monthly plans and private
/// billing starts that per-lesson reconciliation calls into; the monthly
/// materializer provides them.
class LessonDueMonthlyRules {
public:
  virtual ~LessonDueMonthlyRules() = default;
  /// Whether the student's private billing has started by the lesson's date.
  [[nodiscard]] virtual bool privateBillingStartAllows(const StudentData& student, const SessionData& session) = 0;
  /// Whether a pending plan switch keeps a new due of `mode` from being made.
  [[nodiscard]] virtual bool privateModelBlocksNewDue(const StudentData& student, const SessionData& session,
                                                      BillingMode mode, const QString& dueId) = 0;
  /// Whether the private monthly plan carries the lesson's month.
  [[nodiscard]] virtual bool privateSubscriptionOwnsMonth(const StudentData& student, const SessionData& session) = 0;
  /// The month's due that a held lesson priced `amount` makes, or none
  /// when the month has no charge.
  [[nodiscard]] virtual std::optional<BillingObligationsCompanion> monthlyDue(const StudentData& student,
                                                                              const SessionData& session,
                                                                              qint64 amount, const QString& dueId) = 0;
};

}  // namespace quorvi
