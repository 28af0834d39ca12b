#pragma once

#include "core/error/result.h"
#include "features/finance/domain/entities/student_credit_ledger.h"

#include <QFuture>
#include <QHash>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace quorvi {

class FinanceFullPage;

/// One student's credit in one currency: how much is held, the payments
/// holding it (each with the way into the settlement sheets) and what
/// happened to every payment of the currency.
class CreditBalanceDetailsScreen final : public QWidget {
  Q_OBJECT
public:
  /// The student's credit ledger (every currency).
  using Loader = std::function<Result<StudentCreditLedger>()>;
  /// Settles one payment's credit; true when a sheet saved something.
  using Manage = std::function<QFuture<bool>(const CreditPaymentTrace& trace)>;

  CreditBalanceDetailsScreen(QString studentId, QString currency, QHash<QString, QString> groupNames, Loader loader,
                             Manage manage, QWidget* parent = nullptr);

  /// Reads the ledger again (silently when something is shown).
  void reload();
  /// Runs the settlement of a payment card (as its button does).
  void manage(const CreditPaymentTrace& trace);

  /// "loading", "error" or "ledger".
  [[nodiscard]] QString mode() const { return mode_; }
  [[nodiscard]] const StudentCreditLedger& ledger() const { return ledger_; }
  [[nodiscard]] static QString title(bool english);

private:
  void show(const Result<StudentCreditLedger>& ledger);

  QString studentId_;
  QString currency_;
  QHash<QString, QString> groupNames_;
  Loader loader_;
  Manage manage_;
  StudentCreditLedger ledger_;
  QVBoxLayout* layout_ = nullptr;
  QWidget* content_ = nullptr;
  QString mode_ = QStringLiteral("loading");
};

/// Pushes the page with holders of its own from the account scope (the
/// credit reads, a payments workspace holder for the sheets); they go with
/// the page. It follows finance changes while open.
FinanceFullPage* showStandaloneCreditBalanceDetails(QWidget* context, const QString& currency,
                                                    const QHash<QString, QString>& groupNames,
                                                    const QString& studentId);

}  // namespace quorvi
