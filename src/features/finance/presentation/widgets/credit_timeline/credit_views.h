#pragma once

#include "features/finance/domain/entities/student_credit_ledger.h"

#include <QString>
#include <QWidget>

class QPushButton;

namespace quorvi {

class AppLocalizations;

/// The student's credit in one currency: what is left, what was received,
/// used and taken back, and the legacy warning when older payments hold
/// money that cannot count as credit.
class CreditBalanceSummary final : public QWidget {
  Q_OBJECT
public:
  /// `ledger` already narrowed to `currency`.
  CreditBalanceSummary(const StudentCreditLedger& ledger, const QString& currency, QWidget* parent = nullptr);
};

/// Older records worth `amount` that hold no allocation details.
class CreditLegacyWarning final : public QWidget {
  Q_OBJECT
public:
  CreditLegacyWarning(qint64 amount, const QString& currency, QWidget* parent = nullptr);
  [[nodiscard]] static QString text(qint64 amount, const QString& currency, QStringView languageCode);

protected:
  void paintEvent(QPaintEvent* event) override;
};

/// A label filling the line with an amount at its end.
class CreditTraceMoneyRow final : public QWidget {
  Q_OBJECT
public:
  CreditTraceMoneyRow(const QString& label, qint64 amount, const QString& currency, bool emphasized,
                      QWidget* parent = nullptr);
};

/// A section that opens and closes under its title; closed at first.
class CreditCollapsibleSection final : public QWidget {
  Q_OBJECT
public:
  CreditCollapsibleSection(const QString& title, QWidget* body, QWidget* parent = nullptr);
  void setOpen(bool open);
  [[nodiscard]] bool isOpen() const;
  [[nodiscard]] QPushButton* header() const { return header_; }

private:
  QString title_;
  QPushButton* header_ = nullptr;
  QWidget* body_ = nullptr;
};

/// "Where the money was used": one line per allocation of the payment, in
/// its order, with what each still holds (0 once cancelled).
class CreditAllocationExpansion final : public QWidget {
  Q_OBJECT
public:
  explicit CreditAllocationExpansion(const CreditPaymentTrace& trace, QWidget* parent = nullptr);
  [[nodiscard]] CreditCollapsibleSection* section() const { return section_; }

private:
  CreditCollapsibleSection* section_ = nullptr;
};

/// The stored description of a due in words (a generated due keeps a key
/// there), or "Older due with unavailable details" when it is blank.
[[nodiscard]] QString creditDueLabel(const QString& storedDescription, const AppLocalizations& l10n);

}  // namespace quorvi
