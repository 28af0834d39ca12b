/*
 * Covers the money part of the form: the discount or exemption, the private plan's price and
 * cycle, and the payment section that combines them. Static validators are run over tables of
 * input first, returning an empty text for valid input and a message otherwise. The widget tests
 * then show that validate() applies only the rules of the visible fields and that clicks merely
 * report, with setValues deciding what is shown. The line edits come from the owner, so their text
 * outlives a change of plan.
 */
#include "features/students/presentation/widgets/form/add_student_payment_section.h"
#include "features/students/presentation/widgets/form/private_student_billing_fields.h"
#include "features/students/presentation/widgets/form/student_billing_adjustment_fields.h"

#include "core/widgets/forms/session_cycle_auto_renew_switch.h"

#include "student_form_sections_test_support.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace quorvi {
namespace {

using StudentBillingAdjustmentFieldsTest = testing::StudentFormSectionsTest;
using PrivateStudentBillingFieldsTest = testing::StudentFormSectionsTest;
using AddStudentPaymentSectionTest = testing::StudentFormSectionsTest;

const QString kPct = QStringLiteral("percentage");
const QString kFixed = QStringLiteral("fixed");

TEST_F(StudentBillingAdjustmentFieldsTest, ValidateDiscountTable) {
  const QString range = QStringLiteral("Invalid percentage, must be between 1 and 100");
  const QString positive = QStringLiteral("Discount value must be greater than zero");
  const QString above = QStringLiteral("Discount cannot exceed the fee");
  struct Case {
    std::optional<QString> type;
    const char* value;
    const char* price;
    QString message;
  };
  // A percentage must lie between 1 and 100 and ignores the fee. A fixed amount must first be
  // above zero and then not exceed the fee, so 250 of 250 passes and 300 of 250 does not. The
  // upper limit applies only to a fee that reads as a number above zero: with "0", a blank or "x"
  // even 300 passes.
  const Case cases[] = {
      {kPct, "0", "250", range},     {kPct, "1", "250", {}},        {kPct, "100", "250", {}},
      {kPct, "101", "250", range},   {kPct, "", "250", range},      {kPct, "abc", "0", range},
      {kFixed, "0", "250", positive}, {kFixed, "", "250", positive}, {kFixed, "300", "250", above},
      {kFixed, "250", "250", {}},    {kFixed, "300", "0", {}},      {kFixed, "300", "", {}},
      {kFixed, "300", "x", {}},
      // No type counts as a fixed amount.
      {std::nullopt, "300", "250", above}, {std::nullopt, "10", "250", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type.value_or(QStringLiteral("none")).toStdString()) + " " + c.value + " / " + c.price);
    EXPECT_EQ(StudentBillingAdjustmentFields::validateDiscount(c.type, QString::fromLatin1(c.value),
                                                               QString::fromLatin1(c.price)),
              c.message);
  }
  // The message is looked up when the validator runs, so it follows the language switch at once.
  testing::useStudentFormLanguage("ar");
  EXPECT_EQ(StudentBillingAdjustmentFields::validateDiscount(kFixed, QStringLiteral("300"), QStringLiteral("250")),
            QString::fromUtf8("الخصم لا يمكن أن يتجاوز قيمة الرسوم"));
}

TEST_F(StudentBillingAdjustmentFieldsTest, FieldsFollowTheAdjustmentAndReportEveryTap) {
  // The fields take the line edits they show; the fee is only read.
  auto* value = new QLineEdit;
  auto* reason = new QLineEdit;
  QLineEdit fee;
  QLineEdit* price = &fee;
  price->setText(QStringLiteral("250"));
  StudentBillingAdjustmentFields fields({QStringLiteral("standard"), std::nullopt, QStringLiteral("EGP")},
                                        {value, reason, price});
  EXPECT_FALSE(fields.shows(QStringLiteral("discount-box")));
  EXPECT_FALSE(fields.shows(QStringLiteral("adjustment-reason-box")));
  QStringList adjustments, types;
  QObject::connect(&fields, &StudentBillingAdjustmentFields::adjustmentChosen,
                   [&](const QString& a) { adjustments.append(a); });
  QObject::connect(&fields, &StudentBillingAdjustmentFields::discountTypeChosen,
                   [&](const QString& t) { types.append(t); });
  fields.adjustmentChip(QStringLiteral("standard"))->click();  // already selected: still reported
  fields.adjustmentChip(QStringLiteral("discount"))->click();
  EXPECT_EQ(adjustments, (QStringList{QStringLiteral("standard"), QStringLiteral("discount")}));

  // The clicks above opened nothing. The discount and reason boxes appear only now that the
  // owner's values say "discount".
  fields.setValues({QStringLiteral("discount"), kPct, QStringLiteral("EGP")});
  EXPECT_TRUE(fields.shows(QStringLiteral("discount-box")));
  EXPECT_TRUE(fields.shows(QStringLiteral("adjustment-reason-box")));
  EXPECT_FALSE(fields.shows(QStringLiteral("exempt-note")));
  EXPECT_EQ(fields.discountSuffix(), QStringLiteral("%"));
  fields.discountTypeChip(kFixed)->click();
  EXPECT_EQ(types, QStringList{kFixed});
  // The suffix shows the unit of the value: "%" for a percentage, and the currency for a fixed
  // amount.
  fields.setValues({QStringLiteral("discount"), kFixed, QStringLiteral("SAR")});
  EXPECT_EQ(fields.discountSuffix(), QStringLiteral("SAR"));
  value->setText(QStringLiteral("300"));
  // 300 is checked against the 250 in the fee's edit, which the fields read but do not show.
  EXPECT_FALSE(fields.validate());
  EXPECT_EQ(fields.discountError(), QStringLiteral("Discount cannot exceed the fee"));

  // An exemption drops the value's check and shows its note.
  fields.setValues({QStringLiteral("exempt"), std::nullopt, QStringLiteral("SAR")});
  // The value still reads 300, which failed a moment ago; it passes because an exemption has no
  // discount to check.
  EXPECT_TRUE(fields.validate());
  EXPECT_TRUE(fields.shows(QStringLiteral("exempt-note")));
  EXPECT_FALSE(fields.shows(QStringLiteral("discount-box")));
  EXPECT_TRUE(fields.shows(QStringLiteral("adjustment-reason-box")));
}

TEST_F(PrivateStudentBillingFieldsTest, PriceAndCycleValidators) {
  const QString price = QStringLiteral("Please enter a valid group price");
  struct Case {
    const char* plan;
    const char* text;
    QString message;
  };
  // A price of zero is accepted for the monthly and per-lesson plans but not for a cycle plan. A
  // blank or negative price fails everywhere it is tried, and the twenty-digit number fails
  // because it is too large for a 64-bit integer.
  const Case cases[] = {
      {"monthly", "0", {}},          {"monthly", "600", {}},           {"monthly", "", price},
      {"per_session", "0", {}},      {"per_session", "-5", price},     {"per_session", "99999999999999999999", price},
      {"specific_sessions", "0", price}, {"specific_sessions", "900", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.plan) + " " + c.text);
    EXPECT_EQ(PrivateStudentBillingFields::validatePrice(QString::fromLatin1(c.plan), QString::fromLatin1(c.text)),
              c.message);
  }
  const QString cycle = QStringLiteral("Enter the number of sessions per cycle (a whole number greater than zero)");
  // An empty message means the size is valid. A blank and a zero share one message, so the text
  // has to explain both.
  EXPECT_EQ(PrivateStudentBillingFields::validateCycleSize(QStringLiteral("8")), QString());
  EXPECT_EQ(PrivateStudentBillingFields::validateCycleSize(QStringLiteral("0")), cycle);
  EXPECT_EQ(PrivateStudentBillingFields::validateCycleSize(QString()), cycle);
}

TEST_F(PrivateStudentBillingFieldsTest, ThePlanDecidesTheFieldsAndTheirLabels) {
  auto* price = new QLineEdit;
  auto* cycle = new QLineEdit;
  price->setText(QStringLiteral("0"));
  PrivateStudentBillingFields fields({QStringLiteral("specific_sessions"), SessionCycleCollectionTiming::after, true,
                                      false, QStringLiteral("EGP")},
                                     {price, cycle});
  EXPECT_TRUE(fields.shows(QStringLiteral("private-cycle-box")));
  EXPECT_TRUE(fields.shows(QStringLiteral("private-timing-box")));
  EXPECT_TRUE(fields.shows(QStringLiteral("private-timing-after-note")));
  EXPECT_TRUE(fields.shows(QStringLiteral("private-next-cycle-warning")));
  EXPECT_EQ(fields.priceLabel(), QStringLiteral("Cycle amount"));
  // A zero price is wrong for a cycle plan and the cycle size is blank. Both errors are set by the
  // one call, so the check does not stop at the first field that fails.
  EXPECT_FALSE(fields.validate());
  EXPECT_EQ(fields.priceError(), QStringLiteral("Please enter a valid group price"));
  EXPECT_FALSE(fields.cycleError().isEmpty());

  QStringList plans;
  std::vector<SessionCycleCollectionTiming> timings;
  std::vector<bool> renewals;
  QStringList currencies;
  QObject::connect(&fields, &PrivateStudentBillingFields::planChosen, [&](const QString& p) { plans.append(p); });
  QObject::connect(&fields, &PrivateStudentBillingFields::timingChosen,
                   [&](SessionCycleCollectionTiming t) { timings.push_back(t); });
  QObject::connect(&fields, &PrivateStudentBillingFields::autoRenewChanged, [&](bool v) { renewals.push_back(v); });
  QObject::connect(&fields, &PrivateStudentBillingFields::currencyChosen,
                   [&](const QString& c) { currencies.append(c); });
  // Every control has a signal of its own, and comparing whole lists shows that each fired just
  // once. The renewal switch starts off, so its click reports true. None of this changes the
  // fields' plan, which waits for setValues.
  fields.timingOption(SessionCycleCollectionTiming::before)->click();
  fields.autoRenewSwitch()->toggle()->click();
  fields.currencyBox()->activated(3);
  fields.planOption(QStringLiteral("per_session"))->click();
  EXPECT_EQ(timings, std::vector{SessionCycleCollectionTiming::before});
  EXPECT_EQ(renewals, std::vector{true});
  EXPECT_EQ(currencies, QStringList{QStringLiteral("EUR")});
  EXPECT_EQ(plans, QStringList{QStringLiteral("per_session")});

  // Per lesson: no cycle fields, a zero price passes, the cycle text stays.
  cycle->setText(QStringLiteral("12"));
  // The price is still "0" from the start, and it becomes valid only through the change of plan.
  // The hidden cycle size is neither checked nor cleared, so switching back would find it again.
  fields.setValues({QStringLiteral("per_session"), SessionCycleCollectionTiming::before, false, false,
                    QStringLiteral("XYZ")});
  EXPECT_FALSE(fields.shows(QStringLiteral("private-cycle-box")));
  EXPECT_FALSE(fields.shows(QStringLiteral("private-timing-box")));
  EXPECT_EQ(fields.priceLabel(), QStringLiteral("Session Price"));
  EXPECT_TRUE(fields.validate());
  EXPECT_EQ(cycle->text(), QStringLiteral("12"));
  // A currency outside the list shows as no selection.
  EXPECT_EQ(fields.currencyBox()->currentIndex(), -1);
  // The price label follows the plan: cycle amount, session price, and here monthly fee. A listed
  // currency also brings back a selection after the unknown one.
  fields.setValues({QStringLiteral("monthly"), SessionCycleCollectionTiming::before, false, false,
                    QStringLiteral("KWD")});
  EXPECT_EQ(fields.priceLabel(), QStringLiteral("Monthly Fee"));
  EXPECT_EQ(fields.currencyBox()->currentText(), QStringLiteral("KWD"));
}

TEST_F(AddStudentPaymentSectionTest, OneGroupBillsTheStudentOtherwiseThePrivatePlan) {
  auto* price = new QLineEdit;
  auto* cycle = new QLineEdit;
  auto* value = new QLineEdit;
  auto* reason = new QLineEdit;
  AddStudentPaymentSection::Values values;
  // A billing group replaces the private plan's fields with a summary of the group, while the
  // adjustment fields exist in both modes.
  values.billingGroup = testing::studentFormGroup(QStringLiteral("g1"), QStringLiteral("Physics"));
  AddStudentPaymentSection section(values, {price, cycle, value, reason});
  EXPECT_EQ(section.planFields(), nullptr);
  ASSERT_NE(section.groupSummary(), nullptr);
  EXPECT_NE(section.adjustmentFields(), nullptr);
  // The group's price is not the private plan's to check.
  price->setText(QString());
  EXPECT_TRUE(section.validate());

  // Without the group the section builds the plan fields, and the same blank price that passed
  // above now fails. Pointers to the inner parts should be fetched again after setValues, as one
  // part goes and the other comes.
  values.billingGroup.reset();
  section.setValues(values);
  EXPECT_EQ(section.groupSummary(), nullptr);
  ASSERT_NE(section.planFields(), nullptr);
  EXPECT_FALSE(section.validate());
  QStringList adjustments;
  QObject::connect(&section, &AddStudentPaymentSection::adjustmentChosen,
                   [&](const QString& a) { adjustments.append(a); });
  // The click happens in the inner fields but is caught on the section, which passes the signal
  // on; its owner need not connect to the parts inside.
  section.adjustmentFields()->adjustmentChip(QStringLiteral("exempt"))->click();
  EXPECT_EQ(adjustments, QStringList{QStringLiteral("exempt")});
}

}  // namespace
}  // namespace quorvi
