#pragma once

#include "features/finance/domain/entities/student_credit_ledger.h"

#include <QFuture>
#include <QHash>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace quorvi {

class FinanceFullPage;
class StudentFinanceCubit;
class StudentPaymentsCubit;

/// One student's credit in one currency: how much is held, the payments
/// holding it (each with the way into the settlement sheets) and what
/// happened to every payment of the currency. It draws the student finance
/// state holder's state, so it follows every finance change of the student.
class CreditBalanceDetailsScreen final : public QWidget {
  Q_OBJECT
public:
  /// Settles one payment's credit; true when a sheet saved something.
  using Manage = std::function<QFuture<bool>(const CreditPaymentTrace& trace)>;

  /// `payments` may be null (nothing to reload after a settlement).
  CreditBalanceDetailsScreen(QString studentId, QString currency, QHash<QString, QString> groupNames,
                             StudentFinanceCubit& finance, StudentPaymentsCubit* payments, Manage manage,
                             QWidget* parent = nullptr);

  /// Runs the settlement of a payment card (as its button does).
  void manage(const CreditPaymentTrace& trace);

  /// "loading", "error" or "ledger".
  [[nodiscard]] QString mode() const { return mode_; }
  /// The ledger of the currency, as last drawn.
  [[nodiscard]] const StudentCreditLedger& ledger() const { return ledger_; }
  [[nodiscard]] static QString title(bool english);

private:
  void onState();
  void showBody(QWidget* body);

  QString studentId_;
  QString currency_;
  QHash<QString, QString> groupNames_;
  StudentFinanceCubit& finance_;
  StudentPaymentsCubit* payments_;
  Manage manage_;
  StudentCreditLedger ledger_;
  QVBoxLayout* layout_ = nullptr;
  QWidget* content_ = nullptr;
  QString mode_ = QStringLiteral("loading");
};

/// Pushes the page over the caller's student finance and student payments
/// holders (not closed by the page) with a payments workspace holder of its
/// own for the sheets, which goes with the page.
FinanceFullPage* showCreditBalanceDetailsScreen(QWidget* context, const QString& currency,
                                                const QHash<QString, QString>& groupNames, const QString& studentId,
                                                StudentFinanceCubit& finance, StudentPaymentsCubit& payments);

/// The same page for callers without those holders: it takes all three
/// from the account scope, starts the student's finance and payments loads
/// and closes them with the page.
FinanceFullPage* showStandaloneCreditBalanceDetails(QWidget* context, const QString& currency,
                                                    const QHash<QString, QString>& groupNames,
                                                    const QString& studentId);

}  // namespace quorvi
