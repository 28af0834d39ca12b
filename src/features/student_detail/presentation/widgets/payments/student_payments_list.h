#pragma once

// Offered for reuse by other features.

// moc cannot read the database headers; the compiler needs them.
#ifndef Q_MOC_RUN
#include "core/database/tables/ledger_tables.h"
#endif
#include "core/bloc/cubit.h"
#include "core/widgets/icons/material_icon.h"

#include <QColor>
#include <QFuture>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace quorvi {

class AppIconButton;
class AppLocalizations;
class GroupsCubit;
class PaymentsManagementCubit;
class StudentPaymentsCubit;
class StyledText;

/// One payment: the method tile, the amount (struck through with a
/// "Cancelled" badge once reversed in full), when it was paid, the month
/// and the group it was for, the method, and the edit and delete actions.
class StudentPaymentCard final : public QWidget {
  Q_OBJECT
public:
  StudentPaymentCard(const Payment& payment, bool cancelled, QString groupName, QColor accent,
                     QWidget* parent = nullptr);

  [[nodiscard]] const Payment& payment() const { return payment_; }
  [[nodiscard]] bool isCancelled() const { return cancelled_; }
  [[nodiscard]] QString amountText() const;
  [[nodiscard]] QString dateText() const;
  /// Empty when the card has no month line.
  [[nodiscard]] QString monthText() const;
  /// Empty when the card has no group chip.
  [[nodiscard]] QString groupText() const;
  [[nodiscard]] QString methodText() const;
  [[nodiscard]] AppIconButton* editButton() const { return edit_; }
  /// Null while the payment is cancelled.
  [[nodiscard]] AppIconButton* deleteButton() const { return delete_; }

Q_SIGNALS:
  void editRequested();
  void deleteRequested();

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  Payment payment_;
  bool cancelled_ = false;
  QString groupName_;
  QString monthText_;
  AppIconButton* edit_ = nullptr;
  AppIconButton* delete_ = nullptr;
};

/// Every payment of one student, newest first, from the student payments
/// holder. A payment with nothing allocated or taken back can be deleted
/// (with undo); one that feeds dues or was partly taken back goes to the
/// payment correction instead. Sizes itself to its content; the host scrolls.
class StudentPaymentsList final : public QWidget {
  Q_OBJECT
public:
  struct Dependencies {
    /// The host's holder; never closed here. One still in its first state
    /// is asked to load the student's payments.
    std::shared_ptr<StudentPaymentsCubit> payments;
    /// The account's groups, for the group names.
    std::shared_ptr<GroupsCubit> groups;
    /// A new payments-management holder for one correction; closed after it.
    std::function<std::unique_ptr<PaymentsManagementCubit>()> newPaymentsManagement;
  };
  /// A new student payments holder (closed with the list), the account's
  /// groups and the container's payments-management factory.
  [[nodiscard]] static Dependencies fromServiceLocator();

  StudentPaymentsList(QString studentId, QString studentName, QColor accent, Dependencies deps = fromServiceLocator(),
                      QWidget* parent = nullptr);
  ~StudentPaymentsList() override;

  /// "loading", "empty", "cards", "error" or "nothing".
  [[nodiscard]] QString mode() const { return mode_; }
  [[nodiscard]] std::vector<StudentPaymentCard*> cards() const;

  /// Opens the edit sheet of one payment.
  void editPayment(const Payment& payment);
  /// Deletes the payment after a confirmation, or sends it to the correction.
  void deletePayment(const Payment& payment);
  /// Opens the correction of one payment; true when one was recorded.
  QFuture<bool> correctPayment(const Payment& payment);

  /// The label and icon of a stored method.
  [[nodiscard]] static QString methodLabel(const std::optional<QString>& method, const AppLocalizations& l10n);
  [[nodiscard]] static MaterialIcon methodIcon(const std::optional<QString>& method);
  /// "For month: <m> / <y>", empty unless both are set.
  [[nodiscard]] static QString monthLine(const Payment& payment, const AppLocalizations& l10n);
  /// The name of the group among the loaded groups, else "Unknown Group".
  [[nodiscard]] QString groupName(const QString& groupId) const;

protected:
  void changeEvent(QEvent* event) override;

private:
  void rebuild();

  QString studentId_;
  QString studentName_;
  QColor accent_;
  Dependencies deps_;
  Subscription paymentsChanges_;
  Subscription groupsChanges_;
  QVBoxLayout* column_ = nullptr;
  QPointer<QWidget> content_;
  QString mode_;
};

}  // namespace quorvi
