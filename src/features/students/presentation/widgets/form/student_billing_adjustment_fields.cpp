/*
 * Shows the choice between the standard fee, a discount and an exemption, with the inputs that
 * belong to each. Chips only emit the choice; the selection and the visible parts change when the
 * owner passes new values to setValues, which calls refresh. Typed text stays in the line edits
 * given as controllers, and validate reads it from there. The discount value field is not kept as
 * a member but looked up by its object name, so that name ties the constructor to most of the
 * other methods.
 */
#include "features/students/presentation/widgets/form/student_billing_adjustment_fields.h"

#include "core/utils/percent_formatter.h"
#include "core/widgets/filters/filter_choice_chip.h"
#include "core/widgets/forms/form_section_header.h"
#include "core/widgets/forms/kit_flow_layout.h"
#include "core/widgets/icons/huge_icon.h"
#include "features/students/presentation/widgets/form/add_student_form_texts.h"
#include "features/students/presentation/widgets/form/add_student_text_field.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace quorvi {

namespace sftexts = add_student_form_texts;

namespace {

// These strings are both what the signals carry and what incoming values are compared with, so the
// owner has to use the same spelling.
const QString kAdjustmentStandard = QStringLiteral("standard");
const QString kAdjustmentDiscount = QStringLiteral("discount");
const QString kAdjustmentExempt = QStringLiteral("exempt");
const QString kDiscountPercentage = QStringLiteral("percentage");
const QString kDiscountFixed = QStringLiteral("fixed");

}  // namespace

// Checks a discount text against its type and, for amounts, against the price. Any type other than
// "percentage", including none, is treated as a fixed amount.
QString StudentBillingAdjustmentFields::validateDiscount(const std::optional<QString>& discountType,
                                                         const QString& discountText, const QString& priceText) {
  const AppLocalizations& l10n = AppLocalizations::current();
  const std::optional<qint64> value = addStudentWholeNumber(discountText);
  if (discountType == kDiscountPercentage) {
    // Whole numbers from 1 to 100 pass, so "100" is accepted while "0", "101" and unreadable text
    // give the message.
    return value && *value >= 1 && *value <= 100 ? QString() : l10n.text(sftexts::percentageInvalid);
  }
  if (!value || *value <= 0) return l10n.text(sftexts::discountNotPositive);
  // A blank or unreadable price counts as 0, which skips the comparison below. With a price of
  // 500, a discount of 500 passes and 501 is refused.
  const qint64 fee = addStudentWholeNumber(priceText).value_or(0);
  if (fee > 0 && *value > fee) return l10n.text(sftexts::discountAboveFee);
  return {};
}

// Builds every part once, whatever the values are; refresh later only shows or hides them. The
// discount value and reason controllers must not be null, as they are used directly here, while
// the price may be null.
StudentBillingAdjustmentFields::StudentBillingAdjustmentFields(Values values, Controllers controllers,
                                                               QWidget* parent)
    : QWidget(parent), values_(std::move(values)), controllers_(controllers) {
  setObjectName(QStringLiteral("StudentBillingAdjustmentFields"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  header_ = new FormSectionHeader(AppLocalizations::current().text(sftexts::feeMethod), QuorviGlyph::receipt, this);
  column->addWidget(header_);

  auto* chipRow = new QWidget(this);
  auto* chipFlow = new KitFlowLayout(8, 8, chipRow);
  // Makes a chip, names it and adds it to the given flow. It starts unselected and without a
  // label, which retranslate and refresh supply at the end of the constructor.
  const auto chip = [this](QWidget* parent, KitFlowLayout* flow, const char* name, std::function<void()> onTap) {
    auto* c = new FilterChoiceChip({.label = {}, .selected = false, .onTap = std::move(onTap)}, parent);
    c->setObjectName(QString::fromLatin1(name));
    flow->addWidget(c);
    return c;
  };
  standard_ = chip(chipRow, chipFlow, "adjustment-standard", [this] { Q_EMIT adjustmentChosen(kAdjustmentStandard); });
  discount_ = chip(chipRow, chipFlow, "adjustment-discount", [this] { Q_EMIT adjustmentChosen(kAdjustmentDiscount); });
  exempt_ = chip(chipRow, chipFlow, "adjustment-exempt", [this] { Q_EMIT adjustmentChosen(kAdjustmentExempt); });
  column->addWidget(chipRow);

  discountBox_ = new QWidget(this);
  discountBox_->setObjectName(QStringLiteral("discount-box"));
  auto* discountColumn = new QVBoxLayout(discountBox_);
  discountColumn->setContentsMargins(0, 0, 0, 0);
  discountColumn->setSpacing(8);
  auto* typeRow = new QWidget(discountBox_);
  auto* typeFlow = new KitFlowLayout(8, 8, typeRow);
  percentage_ = chip(typeRow, typeFlow, "discount-percentage", [this] { Q_EMIT discountTypeChosen(kDiscountPercentage); });
  fixed_ = chip(typeRow, typeFlow, "discount-fixed", [this] { Q_EMIT discountTypeChosen(kDiscountFixed); });
  discountColumn->addWidget(typeRow);
  controllers_.discountValue->setObjectName(QStringLiteral("discount-value-field"));
  auto* valueField = new AddStudentTextField(controllers_.discountValue, HugeIcons::calculate, discountBox_);
  // This name is the key by which refresh, validate, retranslate and the error and suffix getters
  // find the field. They use the result without a null check, so a new name has to be changed in
  // all of them.
  valueField->setObjectName(QStringLiteral("discount-value"));
  valueField->setNumeric();
  discountColumn->addWidget(valueField);
  column->addWidget(discountBox_);

  exemptNote_ = addStudentNote(this, true);
  exemptNote_->setObjectName(QStringLiteral("exempt-note"));
  column->addWidget(exemptNote_);

  reasonBox_ = new QWidget(this);
  reasonBox_->setObjectName(QStringLiteral("adjustment-reason-box"));
  auto* reasonColumn = new QVBoxLayout(reasonBox_);
  reasonColumn->setContentsMargins(0, 0, 0, 0);
  controllers_.reason->setObjectName(QStringLiteral("adjustment-reason-field"));
  auto* reasonField = new AddStudentTextField(controllers_.reason, HugeIcons::note01, reasonBox_);
  reasonField->setObjectName(QStringLiteral("adjustment-reason"));
  reasonColumn->addWidget(reasonField);
  column->addWidget(reasonBox_);
  // Sets the labels and then calls refresh, so the first display already matches the given values.
  retranslate();
}

// Takes the owner's values and updates the display without emitting a choice signal or running the
// validator.
void StudentBillingAdjustmentFields::setValues(const Values& values) {
  if (values == values_) return;
  values_ = values;
  refresh();
}

// Derives the whole display from values_. A discount shows its box and the reason, an exemption
// shows its note and the reason, and the standard fee shows none of them. An unknown adjustment
// selects no chip and hides all three parts.
void StudentBillingAdjustmentFields::refresh() {
  const bool discount = values_.adjustment == kAdjustmentDiscount;
  const bool exempt = values_.adjustment == kAdjustmentExempt;
  static_cast<FilterChoiceChip*>(standard_)->setSelected(values_.adjustment == kAdjustmentStandard);
  static_cast<FilterChoiceChip*>(discount_)->setSelected(discount);
  static_cast<FilterChoiceChip*>(exempt_)->setSelected(exempt);
  static_cast<FilterChoiceChip*>(percentage_)->setSelected(values_.discountType == kDiscountPercentage);
  static_cast<FilterChoiceChip*>(fixed_)->setSelected(values_.discountType == kDiscountFixed);
  discountBox_->setVisible(discount);
  exemptNote_->setVisible(exempt);
  reasonBox_->setVisible(discount || exempt);
  // The suffix tells how the number is read: the locale's percent sign for a percentage, otherwise
  // the currency, even when no type is chosen.
  findChild<AddStudentTextField*>(QStringLiteral("discount-value"))
      ->setSuffix(values_.discountType == kDiscountPercentage
                     ? PercentFormatter::sign(AppLocalizations::current().localeName())
                     : values_.currency);
}

// Sets or clears the field's message and returns true when none is left. Without a discount the
// message is cleared and the result is true, whatever text the hidden field still holds.
bool StudentBillingAdjustmentFields::validate() {
  auto* field = findChild<AddStudentTextField*>(QStringLiteral("discount-value"));
  field->setError(values_.adjustment == kAdjustmentDiscount
                      ? validateDiscount(values_.discountType, controllers_.discountValue->text(),
                                         controllers_.price ? controllers_.price->text() : QString())
                      : QString());
  return field->error().isEmpty();
}

QString StudentBillingAdjustmentFields::discountError() const {
  return findChild<AddStudentTextField*>(QStringLiteral("discount-value"))->error();
}

// Maps a stored adjustment value to its chip; an unknown value gives null, so callers have to
// check.
QAbstractButton* StudentBillingAdjustmentFields::adjustmentChip(const QString& adjustment) const {
  if (adjustment == kAdjustmentStandard) return standard_;
  if (adjustment == kAdjustmentDiscount) return discount_;
  if (adjustment == kAdjustmentExempt) return exempt_;
  return nullptr;
}

QAbstractButton* StudentBillingAdjustmentFields::discountTypeChip(const QString& discountType) const {
  if (discountType == kDiscountPercentage) return percentage_;
  if (discountType == kDiscountFixed) return fixed_;
  return nullptr;
}

QString StudentBillingAdjustmentFields::discountSuffix() const {
  return findChild<AddStudentTextField*>(QStringLiteral("discount-value"))->suffix();
}

bool StudentBillingAdjustmentFields::shows(const QString& objectName) const {
  const QWidget* w = findChild<QWidget*>(objectName);
  // isVisibleTo asks whether the part would show if this widget did, so it also works before the
  // form is on screen. A field inside a hidden box counts as not shown: "discount-value" is false
  // for an exemption.
  return w != nullptr && w->isVisibleTo(this);
}

void StudentBillingAdjustmentFields::retranslate() {
  const AppLocalizations& l10n = AppLocalizations::current();
  static_cast<FilterChoiceChip*>(standard_)->setLabel(l10n.text(sftexts::standard));
  static_cast<FilterChoiceChip*>(discount_)->setLabel(l10n.text(sftexts::discount));
  static_cast<FilterChoiceChip*>(exempt_)->setLabel(l10n.text(sftexts::exempt));
  static_cast<FilterChoiceChip*>(percentage_)->setLabel(l10n.text(sftexts::percentage));
  static_cast<FilterChoiceChip*>(fixed_)->setLabel(l10n.text(sftexts::fixedAmount));
  auto* value = findChild<AddStudentTextField*>(QStringLiteral("discount-value"));
  value->setLabel(l10n.text(sftexts::discountValue));
  exemptNote_->setText(l10n.text(sftexts::exemptNote));
  auto* reason = findChild<AddStudentTextField*>(QStringLiteral("adjustment-reason"));
  reason->setLabel(l10n.text(sftexts::reasonLabel));
  reason->setHint(l10n.text(sftexts::reasonHint));
  // A message on display is still in the old language, so the validator runs again to replace it.
  // Without one it is left alone, so a language change does not bring up an error that was not
  // there before.
  if (!value->error().isEmpty()) validate();
  // Needed after the labels because the percent sign in the suffix depends on the locale.
  refresh();
}

void StudentBillingAdjustmentFields::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    // The kit's header takes its title once.
    auto* header = new FormSectionHeader(AppLocalizations::current().text(sftexts::feeMethod), QuorviGlyph::receipt);
    // replaceWidget puts the new header in the same place and returns the old layout item, which
    // the caller must delete. The old header widget is not deleted with it and needs its own
    // delete below.
    delete static_cast<QVBoxLayout*>(layout())->replaceWidget(header_, header);
    delete header_;
    // The member is pointed at the new header so that the next language change replaces the right
    // widget.
    header_ = header;
    retranslate();
  }
  QWidget::changeEvent(event);
}

}  // namespace quorvi
