/*
 * Builds the billing part of the form from two sets of fields that are created once and kept: the
 * private plan and the discount. When a billing group is set, a summary of that group takes the
 * place of the plan, which is hidden but not destroyed. Values flow down through setValues(), and
 * the fields' signals are connected straight to this section's own, so a choice reaches the owner
 * without changing values_ here. refresh() alone switches between summary and plan, and validate()
 * and planFields() follow the same billingGroup test.
 */
#include "features/students/presentation/widgets/form/add_student_payment_section.h"

#include "core/theme/app_theme.h"
#include "core/widgets/icons/huge_icon.h"
#include "features/groups/presentation/widgets/group_billing_summary_line.h"
#include "features/students/presentation/widgets/form/add_student_form_texts.h"
#include "features/students/presentation/widgets/form/add_student_input_container.h"
#include "features/students/presentation/widgets/form/add_student_text_field.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace quorvi {

namespace sftexts = add_student_form_texts;

namespace {

// The box naming the group's price that the student is billed by.
class AddStudentGroupBillingSummary final : public QWidget {
public:
  explicit AddStudentGroupBillingSummary(const StudentGroup& group, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("GroupBillingSummary"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* inner = new QWidget;
    auto* row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 10, 0, 10);
    row->setSpacing(12);
    row->addWidget(new AddStudentFieldIcon(HugeIcons::userGroup, 24, inner), 0, Qt::AlignVCenter);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    lines->addWidget(new GroupBillingSummaryLine(group.paymentType, group.sessionPrice, group.currency, inner));
    source_ = addStudentNote(inner);
    lines->addWidget(source_);
    row->addLayout(lines, 1);
    // inner has had no parent until now; the container takes it over together with the icon and
    // lines in it.
    column->addWidget(new AddStudentInputContainer(inner, this));
    note_ = addStudentNote(this);
    column->addWidget(note_);
    // Must come after both labels are created, since it writes to them without a null check.
    retranslate();
  }

protected:
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
  }

private:
  void retranslate() {
    const AppLocalizations& l10n = AppLocalizations::current();
    source_->setText(l10n.text(sftexts::fromGroupSettings));
    note_->setText(l10n.text(sftexts::billedByGroup));
  }

  QLabel* source_ = nullptr;
  QLabel* note_ = nullptr;
};

}  // namespace

// The controllers are the caller's line edits, kept as plain pointers and handed on to the two
// sets of fields.
AddStudentPaymentSection::AddStudentPaymentSection(Values values, Controllers controllers, QWidget* parent)
    : QWidget(parent), values_(std::move(values)), controllers_(controllers) {
  setObjectName(QStringLiteral("AddStudentPaymentSection"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(16);
  // Reads values_, not the parameter values, which has already been moved from.
  plan_ = new PrivateStudentBillingFields(values_.plan, {controllers_.price, controllers_.sessionsPerCycle}, this);
  connect(plan_, &PrivateStudentBillingFields::planChosen, this, &AddStudentPaymentSection::planChosen);
  connect(plan_, &PrivateStudentBillingFields::timingChosen, this, &AddStudentPaymentSection::timingChosen);
  connect(plan_, &PrivateStudentBillingFields::autoRenewChanged, this, &AddStudentPaymentSection::autoRenewChanged);
  connect(plan_, &PrivateStudentBillingFields::currencyChosen, this, &AddStudentPaymentSection::currencyChosen);
  column_->addWidget(plan_);
  // The price edit goes to the discount fields as well as to the plan, so both work on the same
  // input.
  adjustment_ = new StudentBillingAdjustmentFields(
      values_.adjustment, {controllers_.discountValue, controllers_.reason, controllers_.price}, this);
  connect(adjustment_, &StudentBillingAdjustmentFields::adjustmentChosen, this,
          &AddStudentPaymentSection::adjustmentChosen);
  connect(adjustment_, &StudentBillingAdjustmentFields::discountTypeChosen, this,
          &AddStudentPaymentSection::discountTypeChosen);
  column_->addWidget(adjustment_);
  refresh();
}

void AddStudentPaymentSection::setValues(const Values& values) {
  if (values == values_) return;
  // Compared before values_ is overwritten; afterwards the old group would be gone and the summary
  // would never be replaced.
  const bool groupChanged = values.billingGroup != values_.billingGroup;
  values_ = values;
  plan_->setValues(values_.plan);
  adjustment_->setValues(values_.adjustment);
  if (groupChanged) refresh();
}

void AddStudentPaymentSection::refresh() {
  // Deleting the old summary also takes it out of the layout, and deleting null on the first run
  // does nothing. The pointer is cleared because groupSummary() returns it and no new summary may
  // follow.
  delete summary_;
  summary_ = nullptr;
  if (values_.billingGroup) {
    summary_ = new AddStudentGroupBillingSummary(*values_.billingGroup, this);
    // Index 0 puts the summary above the hidden plan and the discount fields.
    column_->insertWidget(0, summary_);
  }
  // The plan fields keep the screen's controllers, so they stay alive and
  // are only hidden while a group bills the student.
  plan_->setVisible(!values_.billingGroup);
}

bool AddStudentPaymentSection::validate() {
  // With a billing group the hidden plan is skipped, so leftover input the user cannot see does
  // not stop the form.
  const bool planOk = values_.billingGroup || plan_->validate();
  // Runs on its own line so that the discount is checked even if the plan has failed. Joined into
  // one && expression, a failed plan would skip it.
  const bool adjustmentOk = adjustment_->validate();
  return planOk && adjustmentOk;
}

// The plan widget still exists while a group is set; null here means that it is not in use.
PrivateStudentBillingFields* AddStudentPaymentSection::planFields() const {
  return values_.billingGroup ? nullptr : plan_;
}

QWidget* AddStudentPaymentSection::groupSummary() const { return summary_; }

}  // namespace quorvi
