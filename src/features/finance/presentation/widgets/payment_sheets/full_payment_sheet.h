#pragma once

// Offered for reuse by other features.

#include "core/bloc/cubit.h"
#include "core/database/tables/ledger_tables.h"
#include "features/finance/domain/entities/finance_enums.h"
#include "features/finance/domain/entities/record_payment_request.h"
#include "features/groups/presentation/bloc/groups_state.h"
#include "features/students/domain/student.h"
#include "features/students/presentation/bloc/students_state.h"

#include <QDate>
#include <QDateTime>
#include <QFuture>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

namespace quorvi {

class AddPaymentActionButtons;
class AddPaymentAmountSection;
class AddPaymentCategorySection;
class AddPaymentDateSection;
class AddPaymentMethodSection;
class AddPaymentNotesSection;
class AddPaymentPeriodSection;
class AddPaymentStudentSection;
class PaymentRateRequestBox;
class RecordPaymentCubit;
class StudentPaymentsCubit;


/// The student's stored payments as the monthly duplicate guard reads them:
/// `load` asks for a student's payments; `loaded` answers them once they
/// are loaded (none while loading or after a failure); `listen` calls back
/// on every change.
struct FullPaymentStudentPayments {
  std::function<void(const QString& studentId)> load;
  std::function<std::optional<std::vector<Payment>>()> loaded;
  std::function<Subscription(std::function<void()>)> listen;
};

/// The guard's reads over a student payments state holder (not owned).
[[nodiscard]] FullPaymentStudentPayments fullPaymentStudentPaymentsOf(StudentPaymentsCubit& cubit);

/// The general form of a new payment: any student, group, amount and
/// currency, payment type, date and billing month. The repository spreads
/// the amount over the matching open dues.
class FullPaymentSheet final : public QWidget {
  Q_OBJECT
public:
  struct Inputs {
    std::optional<Student> initialStudent;
    std::optional<QString> initialGroupId;
    std::optional<QDate> initialTargetPeriod;
    std::optional<qint64> initialAmount;
  };
  struct Dependencies {
    Cubit<StudentsState>* students = nullptr;
    Cubit<GroupsState>* groups = nullptr;
    RecordPaymentCubit* record = nullptr;
    FullPaymentStudentPayments payments;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
  };

  /// `operationId` is the opening's idempotency key, sent on every submit.
  FullPaymentSheet(Inputs inputs, Dependencies deps, QString operationId, QWidget* parent = nullptr);
  ~FullPaymentSheet() override;

  /// Shows the sheet; it owns `record` and closes it with itself. True
  /// after a recorded payment, false when dismissed or cancelled.
  static QFuture<bool> open(QWidget* context, Inputs inputs, Dependencies deps,
                            std::unique_ptr<RecordPaymentCubit> record, const QString& operationId);

  // The form's operations.
  void selectStudent(const std::optional<Student>& student);
  void selectGroup(const std::optional<QString>& groupId);
  void setCurrency(const QString& currency);
  void setPaymentType(PaymentCategory type);
  void setPaymentDate(const QDate& day);
  void setBillingMonth(int month);
  void setBillingYear(int year);
  void setMethod(const QString& method);
  void submit();

  [[nodiscard]] bool canSubmit() const;
  [[nodiscard]] bool hasMonthlyDuplicate() const;
  [[nodiscard]] RecordPaymentRequest buildRequest(qint64 amount) const;

  [[nodiscard]] const std::optional<Student>& chosenStudent() const { return student_; }
  [[nodiscard]] const std::optional<QString>& chosenGroupId() const { return groupId_; }
  [[nodiscard]] const QString& currency() const { return currency_; }
  [[nodiscard]] PaymentCategory paymentType() const { return paymentType_; }
  [[nodiscard]] int billingMonth() const { return billingMonth_; }
  [[nodiscard]] int billingYear() const { return billingYear_; }
  [[nodiscard]] bool groupDefaultsPending() const { return groupDefaultsPending_; }
  [[nodiscard]] const QString& operationId() const { return operationId_; }
  [[nodiscard]] QLineEdit* amountField() const;
  [[nodiscard]] QWidget* submitButton() const;
  [[nodiscard]] QString duplicateWarning() const;

protected:
  void changeEvent(QEvent* event) override;

private:
  void applyGroupDefaults(const std::vector<StudentGroup>& groups);
  void applyGroup(const StudentGroup& group);
  void setAmount(qint64 amount);
  void onGroupsState();
  [[nodiscard]] std::vector<StudentGroup> loadedGroups() const;
  [[nodiscard]] bool groupsLoaded() const;
  void refresh();

  Inputs inputs_;
  Dependencies deps_;
  QString operationId_;
  std::optional<Student> student_;
  std::optional<QString> groupId_;
  QString currency_ = QStringLiteral("EGP");
  QString method_ = QStringLiteral("cash");
  PaymentCategory paymentType_ = PaymentCategory::subscription;
  QDateTime paymentDate_;
  int billingMonth_ = 1;
  int billingYear_ = 2000;
  bool groupDefaultsPending_ = false;
  bool saving_ = false;

  AddPaymentStudentSection* studentSection_ = nullptr;
  AddPaymentAmountSection* amountSection_ = nullptr;
  AddPaymentCategorySection* categorySection_ = nullptr;
  AddPaymentDateSection* dateSection_ = nullptr;
  AddPaymentPeriodSection* periodSection_ = nullptr;
  AddPaymentMethodSection* methodSection_ = nullptr;
  AddPaymentNotesSection* notesSection_ = nullptr;
  PaymentRateRequestBox* rateBox_ = nullptr;
  AddPaymentActionButtons* actions_ = nullptr;
  Subscription groupsSub_;
  Subscription studentsSub_;
  Subscription paymentsSub_;
  Subscription recordSub_;
};

}  // namespace quorvi
