/*
 * Shows and checks the billing inputs of a private student: plan, cycle size, price, currency,
 * collection timing and renewal. Plan, currency, timing and renewal live in values_; a user's
 * choice only goes out as a signal, and the owner returns the accepted state through setValues.
 * Price and cycle size are different: their text stays in the owner's line edits, which validate
 * reads directly. refresh maps values_ to checked buttons and visible boxes, while retranslate
 * sets the texts, including those that depend on the plan, and then calls refresh. Error texts
 * appear on validate and are recomputed by retranslate only where one is already shown.
 */
#include "features/students/presentation/widgets/form/private_student_billing_fields.h"

#include "core/widgets/forms/session_cycle_auto_renew_switch.h"
#include "core/widgets/icons/huge_icon.h"
#include "features/groups/presentation/widgets/create_group/create_group_billing.h"
#include "features/students/presentation/widgets/form/add_student_form_texts.h"
#include "features/students/presentation/widgets/form/add_student_input_container.h"
#include "features/students/presentation/widgets/form/add_student_text_field.h"
#include "l10n/app_localizations.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace quorvi {

namespace sftexts = add_student_form_texts;

namespace {

// These codes are what planChosen sends, what values_.plan is compared with and what ends the
// object names of the plan buttons. PrivateBillingStartPreview::lines compares with the first two
// as its own literals, so a change here has to be made there too.
const QString kPlanMonthly = QStringLiteral("monthly");
const QString kPlanPerSession = QStringLiteral("per_session");
const QString kPlanSpecific = QStringLiteral("specific_sessions");

}  // namespace

// The same codes, in the same order, as a group's.
const QStringList& PrivateStudentBillingFields::currencies() { return CreateGroupBilling::currencies(); }

// Returns the error text, or an empty string when the price is acceptable. Zero is allowed for a
// monthly or per-session plan but not for a cycle of specific sessions: "0" passes with "monthly"
// and fails with "specific_sessions". Empty text and "-5" fail for every plan.
QString PrivateStudentBillingFields::validatePrice(const QString& plan, const QString& text) {
  const std::optional<qint64> value = addStudentWholeNumber(text);
  const bool ok = value && *value >= 0 && !(plan == kPlanSpecific && *value == 0);
  return ok ? QString() : AppLocalizations::current().text(sftexts::priceInvalid);
}

// A cycle needs at least one session, so "8" gives an empty string while "0", "-1" and empty text
// give the error.
QString PrivateStudentBillingFields::validateCycleSize(const QString& text) {
  const std::optional<qint64> value = addStudentWholeNumber(text);
  return value && *value > 0 ? QString() : AppLocalizations::current().text(sftexts::cycleSizeInvalid);
}

// Both line edits in controllers must exist, because they are used right away; they then become
// children of the fields built here.
PrivateStudentBillingFields::PrivateStudentBillingFields(Values values, Controllers controllers, QWidget* parent)
    : QWidget(parent), values_(std::move(values)), controllers_(controllers) {
  setObjectName(QStringLiteral("PrivateStudentBillingFields"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  // The plan.
  auto* planInner = new QWidget;
  auto* planColumn = new QVBoxLayout(planInner);
  planColumn->setContentsMargins(0, 6, 0, 6);
  planColumn->setSpacing(2);
  auto* plans = new QButtonGroup(planInner);
  // Takes the member pointer by reference so that one helper can create and store each button. The
  // plan code is copied into the click handler, since the handler outlives this call.
  const auto option = [&](QRadioButton*& button, const QString& plan) {
    button = new QRadioButton(planInner);
    button->setObjectName(QStringLiteral("private-plan-") + plan);
    plans->addButton(button);
    // clicked comes only from the user's action, not from setChecked, so refresh can set the
    // buttons without sending planChosen again.
    connect(button, &QRadioButton::clicked, this, [this, plan] { Q_EMIT planChosen(plan); });
    planColumn->addWidget(button);
  };
  option(monthly_, kPlanMonthly);
  option(perSession_, kPlanPerSession);
  option(specific_, kPlanSpecific);
  column->addWidget(new AddStudentInputContainer(planInner, this));

  // The cycle size.
  cycleBox_ = new QWidget(this);
  cycleBox_->setObjectName(QStringLiteral("private-cycle-box"));
  auto* cycleColumn = new QVBoxLayout(cycleBox_);
  cycleColumn->setContentsMargins(0, 0, 0, 0);
  // The line edit and the field around it carry different object names, so a lookup through
  // shows() can tell them apart.
  controllers_.sessionsPerCycle->setObjectName(QStringLiteral("private-session-cycle-target-field"));
  cycleField_ = new AddStudentTextField(controllers_.sessionsPerCycle, HugeIcons::calendar01, cycleBox_);
  cycleField_->setObjectName(QStringLiteral("private-cycle-field"));
  cycleField_->setNumeric();
  cycleColumn->addWidget(cycleField_);
  cycleNote_ = addStudentNote(cycleBox_);
  cycleColumn->addWidget(cycleNote_);
  column->addWidget(cycleBox_);

  // The price and the currency.
  auto* priceRow = new QHBoxLayout;
  priceRow->setSpacing(10);
  controllers_.price->setObjectName(QStringLiteral("private-price-field"));
  priceField_ = new AddStudentTextField(controllers_.price, HugeIcons::moneyBag02, this);
  priceField_->setObjectName(QStringLiteral("private-price"));
  priceField_->setNumeric();
  // Top alignment keeps each box at its own height, so the currency box does not stretch when an
  // error line makes the price field taller. The two share the width 3 to 2.
  priceRow->addWidget(priceField_, 3, Qt::AlignTop);
  auto* currencyInner = new QWidget;
  auto* currencyColumn = new QVBoxLayout(currencyInner);
  currencyColumn->setContentsMargins(0, 6, 0, 6);
  currencyColumn->setSpacing(0);
  currencyLabel_ = addStudentFieldLabel(currencyInner);
  currencyColumn->addWidget(currencyLabel_);
  currency_ = new QComboBox(currencyInner);
  currency_->setObjectName(QStringLiteral("private-currency"));
  // The code is stored as item data as well as text, and the handler below reads the data, so the
  // visible text could change without altering what is reported.
  for (const QString& code : currencies()) currency_->addItem(code, code);
  connect(currency_, &QComboBox::activated, this, [this](int index) {
    if (index >= 0) Q_EMIT currencyChosen(currency_->itemData(index).toString());
  });
  currencyColumn->addWidget(currency_);
  priceRow->addWidget(new AddStudentInputContainer(currencyInner, this), 2, Qt::AlignTop);
  column->addLayout(priceRow);

  // The collection timing, the notes and the renewal.
  auto* timingInner = new QWidget;
  auto* timingColumn = new QVBoxLayout(timingInner);
  timingColumn->setContentsMargins(0, 8, 0, 8);
  timingColumn->setSpacing(4);
  timingTitle_ = addStudentFieldLabel(timingInner);
  timingColumn->addWidget(timingTitle_);
  // A group of its own keeps the timing choice independent of the plan choice; checking one timing
  // unchecks the other.
  auto* timings = new QButtonGroup(timingInner);
  before_ = new QRadioButton(timingInner);
  before_->setObjectName(QStringLiteral("private-timing-before"));
  after_ = new QRadioButton(timingInner);
  after_->setObjectName(QStringLiteral("private-timing-after"));
  timings->addButton(before_);
  timings->addButton(after_);
  connect(before_, &QRadioButton::clicked, this, [this] { Q_EMIT timingChosen(SessionCycleCollectionTiming::before); });
  connect(after_, &QRadioButton::clicked, this, [this] { Q_EMIT timingChosen(SessionCycleCollectionTiming::after); });
  timingColumn->addWidget(before_);
  timingColumn->addWidget(after_);
  afterNote_ = addStudentNote(timingInner);
  afterNote_->setObjectName(QStringLiteral("private-timing-after-note"));
  timingColumn->addWidget(afterNote_);
  warning_ = addStudentNote(timingInner, true);
  warning_->setObjectName(QStringLiteral("private-next-cycle-warning"));
  timingColumn->addWidget(warning_);
  // The switch starts with the stored value, and its callback only passes a change on;
  // values_.autoRenew is updated when the owner calls setValues.
  autoRenew_ = new SessionCycleAutoRenewSwitch(values_.autoRenew, [this](bool v) { Q_EMIT autoRenewChanged(v); },
                                               timingInner);
  timingColumn->addWidget(autoRenew_);
  timingBox_ = new AddStudentInputContainer(timingInner, this);
  timingBox_->setObjectName(QStringLiteral("private-timing-box"));
  column->addWidget(timingBox_);

  // Needs all the widgets above, and through refresh also hides the cycle and timing boxes when
  // the initial plan does not use them.
  retranslate();
}

void PrivateStudentBillingFields::setValues(const Values& values) {
  if (values == values_) return;
  const bool planChanged = values.plan != values_.plan;
  values_ = values;
  // The price label depends on the plan, so a new plan needs the texts again. This also rechecks a
  // shown price error under the new rule: "0" rejected for specific sessions loses its error once
  // the plan becomes monthly. values_ must already hold the new plan at this point.
  if (planChanged) retranslate();
  refresh();
}

void PrivateStudentBillingFields::refresh() {
  const bool specific = values_.plan == kPlanSpecific;
  monthly_->setChecked(values_.plan == kPlanMonthly);
  perSession_->setChecked(values_.plan == kPlanPerSession);
  specific_->setChecked(specific);
  // The cycle size, timing, notes and renewal matter only to the specific-sessions plan. Hiding
  // the boxes leaves their contents as they are, so a typed cycle size is still there when the
  // user returns to that plan.
  cycleBox_->setVisible(specific);
  timingBox_->setVisible(specific);
  {
    // Without the blocker, a programmatic selection would emit currentIndexChanged to any listener
    // on the box.
    const QSignalBlocker block(currency_);
    // A code outside the list shows as no selection and stays as it is.
    currency_->setCurrentIndex(currencies().indexOf(values_.currency));
  }
  before_->setChecked(values_.timing == SessionCycleCollectionTiming::before);
  after_->setChecked(values_.timing == SessionCycleCollectionTiming::after);
  afterNote_->setVisible(values_.timing == SessionCycleCollectionTiming::after);
  warning_->setVisible(values_.billingConfigWarning);
  autoRenew_->setValue(values_.autoRenew);
}

// Sets both errors before returning, so the user sees every problem at once and a corrected field
// loses its old message.
bool PrivateStudentBillingFields::validate() {
  AddStudentTextField* price = priceField_;
  AddStudentTextField* cycle = cycleField_;
  price->setError(validatePrice(values_.plan, controllers_.price->text()));
  // Under the other plans the cycle field is hidden, so its error is cleared; a leftover one would
  // make the result false with no message in sight.
  cycle->setError(values_.plan == kPlanSpecific ? validateCycleSize(controllers_.sessionsPerCycle->text())
                                                : QString());
  return price->error().isEmpty() && cycle->error().isEmpty();
}

QString PrivateStudentBillingFields::priceError() const {
  return priceField_->error();
}

QString PrivateStudentBillingFields::cycleError() const {
  return cycleField_->error();
}

QString PrivateStudentBillingFields::priceLabel() const {
  return priceField_->label();
}

// Gives null for a plan code that has no button, so callers with arbitrary codes must check the
// result.
QRadioButton* PrivateStudentBillingFields::planOption(const QString& plan) const {
  if (plan == kPlanMonthly) return monthly_;
  if (plan == kPlanPerSession) return perSession_;
  if (plan == kPlanSpecific) return specific_;
  return nullptr;
}

QRadioButton* PrivateStudentBillingFields::timingOption(SessionCycleCollectionTiming timing) const {
  return timing == SessionCycleCollectionTiming::before ? before_ : after_;
}

// Searches all descendants by object name and returns false for an unknown one. isVisibleTo asks
// whether the widget would show if this one did, so a hidden box hides its contents here too,
// while a form not yet on screen still gives useful answers.
bool PrivateStudentBillingFields::shows(const QString& objectName) const {
  const QWidget* w = findChild<QWidget*>(objectName);
  return w != nullptr && w->isVisibleTo(this);
}

void PrivateStudentBillingFields::retranslate() {
  const AppLocalizations& l10n = AppLocalizations::current();
  monthly_->setText(l10n.text(sftexts::planMonthly));
  perSession_->setText(l10n.text(sftexts::planPerSession));
  specific_->setText(l10n.text(sftexts::planSpecific));
  AddStudentTextField* cycle = cycleField_;
  cycle->setLabel(l10n.text(sftexts::cycleSizeLabel));
  cycleNote_->setText(l10n.text(sftexts::cycleSizeNote));
  AddStudentTextField* price = priceField_;
  // The same number means a different thing per plan: a price per session, an amount per cycle or,
  // for any other code, a monthly fee.
  price->setLabel(l10n.text(values_.plan == kPlanPerSession  ? sftexts::sessionPrice
                            : values_.plan == kPlanSpecific ? sftexts::cycleAmount
                                                            : sftexts::monthlyFee));
  currencyLabel_->setText(l10n.text(sftexts::currency));
  timingTitle_->setText(l10n.text(sftexts::collectionTiming));
  before_->setText(l10n.text(sftexts::timingBefore));
  after_->setText(l10n.text(sftexts::timingAfter));
  afterNote_->setText(l10n.text(sftexts::cycleStartsOnAttendance));
  warning_->setText(l10n.text(sftexts::nextCycleNotice));
  // Shown messages follow the language.
  if (!price->error().isEmpty()) price->setError(validatePrice(values_.plan, controllers_.price->text()));
  // An empty error stays empty, so changing the language does not mark a field that has not been
  // validated yet.
  if (!cycle->error().isEmpty()) cycle->setError(validateCycleSize(controllers_.sessionsPerCycle->text()));
  refresh();
}

void PrivateStudentBillingFields::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
