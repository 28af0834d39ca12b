#pragma once

#include "features/groups/domain/student_group.h"
#include "features/students/presentation/widgets/form/private_student_billing_fields.h"
#include "features/students/presentation/widgets/form/student_billing_adjustment_fields.h"

#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace quorvi {

/// The billing step's frame: the summary of the one group the billing
/// comes from, or the private plan fields; then always the discount fields.
/// Their reports are passed on as this section's signals.
class AddStudentPaymentSection final : public QWidget {
  Q_OBJECT
public:
  struct Values {
    /// The group the billing comes from, or none.
    std::optional<StudentGroup> billingGroup;
    PrivateStudentBillingFields::Values plan;
    StudentBillingAdjustmentFields::Values adjustment;
    bool operator==(const Values&) const = default;
  };
  struct Controllers {
    QLineEdit* price = nullptr;
    QLineEdit* sessionsPerCycle = nullptr;
    QLineEdit* discountValue = nullptr;
    QLineEdit* reason = nullptr;
  };

  AddStudentPaymentSection(Values values, Controllers controllers, QWidget* parent = nullptr);

  void setValues(const Values& values);
  [[nodiscard]] const Values& values() const { return values_; }

  /// Validates the plan fields (when shown) and the discount; true when
  /// all pass.
  bool validate();

  /// Null while the billing comes from a group.
  [[nodiscard]] PrivateStudentBillingFields* planFields() const;
  /// Null unless the billing comes from a group.
  [[nodiscard]] QWidget* groupSummary() const;
  [[nodiscard]] StudentBillingAdjustmentFields* adjustmentFields() const { return adjustment_; }

Q_SIGNALS:
  void planChosen(const QString& plan);
  void timingChosen(SessionCycleCollectionTiming timing);
  void autoRenewChanged(bool value);
  void currencyChosen(const QString& currency);
  void adjustmentChosen(const QString& adjustment);
  void discountTypeChosen(const QString& discountType);

private:
  void refresh();

  Values values_;
  Controllers controllers_;
  QVBoxLayout* column_ = nullptr;
  PrivateStudentBillingFields* plan_ = nullptr;
  QWidget* summary_ = nullptr;
  StudentBillingAdjustmentFields* adjustment_ = nullptr;
};

}  // namespace quorvi
