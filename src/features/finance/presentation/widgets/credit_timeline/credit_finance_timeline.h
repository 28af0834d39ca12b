#pragma once

#include "core/widgets/icons/material_icon.h"
#include "features/finance/domain/entities/student_credit_ledger.h"

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <vector>

namespace quorvi {

class AppLocalizations;

/// One money event of a student's payments.
struct CreditTimelineEvent {
  QString key;
  QDateTime time;
  QString title;
  /// The full recorded amount; 0 for a cancellation, which shows none.
  qint64 amount = 0;
  QString currency;
  bool incoming = false;
  MaterialIcon icon;
  friend bool operator==(const CreditTimelineEvent&, const CreditTimelineEvent&) = default;
};

/// "Financial timeline": every payment, use, refund, correction and
/// cancellation of the ledger's payments, newest first. Without an event it
/// draws nothing (not even the heading) and is hidden.
class CreditFinanceTimeline final : public QWidget {
  Q_OBJECT
public:
  explicit CreditFinanceTimeline(const StudentCreditLedger& ledger, QWidget* parent = nullptr);

  /// The events, newest first.
  [[nodiscard]] static std::vector<CreditTimelineEvent> events(const StudentCreditLedger& ledger,
                                                               const AppLocalizations& l10n);
  [[nodiscard]] int rowCount() const { return rows_; }

private:
  int rows_ = 0;
};

}  // namespace quorvi
