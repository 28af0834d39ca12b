#pragma once

#include "features/finance/domain/entities/finance_enums.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace quorvi {

/// How a lesson's due stands: its amount, status and currency.
struct PrivateLessonPaymentState {
  qint64 amount = 0;
  PaymentStatus status = PaymentStatus::pending;
  QString currency;
  friend bool operator==(const PrivateLessonPaymentState&, const PrivateLessonPaymentState&) = default;
};

using PrivateLessonPaymentStateMap = QHash<QString, PrivateLessonPaymentState>;

/// Reads the payment states of a student's lessons from the billing tables,
/// keyed by lesson id. Database errors reach the caller as exceptions.
class PrivateLessonPaymentReads {
public:
  virtual ~PrivateLessonPaymentReads() = default;
  [[nodiscard]] virtual PrivateLessonPaymentStateMap read(const QStringList& lessonIds, const QString& studentId) = 0;
};

}  // namespace quorvi
