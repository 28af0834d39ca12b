/*
 * Drives the payment form: it fills in defaults from a student and group, keeps the chosen values,
 * and sends them to the RecordPaymentCubit as one request. Section signals and cubit listeners
 * change the sheet's fields, and refresh() then pushes those fields back into the sections. Group
 * defaults may have to wait, because groups can load after the student is known;
 * groupDefaultsPending_ remembers that. A missing exchange rate leads to a question in the rate
 * box, and the answer submits the form again under the same operation id.
 */
#include "features/finance/presentation/widgets/payment_sheets/full_payment_sheet.h"

#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "features/finance/presentation/bloc/record_payment_cubit.h"
#include "features/finance/presentation/bloc/student_payments_cubit.h"
#include "features/finance/presentation/widgets/payment_sheets/add_payment_sections.h"
#include "features/finance/presentation/widgets/payment_sheets/payment_sheet_common.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvi {

namespace {

// Two states carry a group list, the plain loaded one and the one after a successful operation;
// others give null. The pointer refers into the given state, so use it at once and don't keep it
// past a state change.
const std::vector<StudentGroup>* fullSheetLoadedGroups(const GroupsState& state) {
  if (const auto* g = std::get_if<GroupsLoaded>(&state)) return &g->groups;
  if (const auto* g = std::get_if<GroupOperationSuccess>(&state)) return &g->groups;
  return nullptr;
}

// Individual students are priced by their own sessionPrice and skip the group defaults altogether.
bool fullSheetIsIndividual(const Student& s) { return s.enrollmentType == u"individual"; }

}  // namespace

// Wraps the cubit in plain functions so the sheet does not depend on its type. The lambdas capture
// it by reference, so the cubit must outlive the returned object and its copies.
FullPaymentStudentPayments fullPaymentStudentPaymentsOf(StudentPaymentsCubit& cubit) {
  FullPaymentStudentPayments reads;
  reads.load = [&cubit](const QString& id) { cubit.loadPayments(id); };
  // An empty optional means the payments are not loaded, while an empty vector means they are
  // loaded and there are none.
  reads.loaded = [&cubit]() -> std::optional<std::vector<Payment>> {
    if (const auto* loaded = std::get_if<StudentPaymentsLoaded>(&cubit.state())) return loaded->payments;
    return std::nullopt;
  };
  // The returned subscription has to be kept by the caller, as the sheet does in paymentsSub_. The
  // state is dropped since listeners re-read it through `loaded`.
  reads.listen = [&cubit](std::function<void()> changed) {
    return cubit.listen([changed = std::move(changed)](const StudentPaymentsState&) { changed(); });
  };
  return reads;
}

// Sets defaults, builds the sections, connects signals, subscribes to the cubits and applies the
// initial student last, so the sections exist before any value is pushed into them. The clock is
// called unconditionally and must be set; the cubits and payment functions are checked before use.
FullPaymentSheet::FullPaymentSheet(Inputs inputs, Dependencies deps, QString operationId, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)), deps_(std::move(deps)), operationId_(std::move(operationId)) {
  setObjectName(QStringLiteral("FullPaymentSheet"));
  const QDateTime now = deps_.clock();
  paymentDate_ = now;
  billingMonth_ = now.date().month();
  billingYear_ = now.date().year();
  // A given target period moves only the billing month and year. Opened in April for March, the
  // sheet bills March but still dates the payment today.
  if (inputs_.initialTargetPeriod) {
    billingMonth_ = inputs_.initialTargetPeriod->month();
    billingYear_ = inputs_.initialTargetPeriod->year();
  }

  QVBoxLayout* column = paymentSheetScrollColumn(this);
  column->setSpacing(14);
  // The sections are children of the widget that carries the scrolled column, not of the sheet, so
  // that they scroll with it.
  QWidget* body = column->parentWidget();
  const AppLocalizations& l10n = AppLocalizations::of(this);
  // Above the scrolled form, where a sheet's own handle stands: it stays in
  // reach while the form scrolls, and the sheet then draws none.
  static_cast<QVBoxLayout*>(layout())->insertWidget(0, new AddPaymentDragHandle(this));
  column->addWidget(new AddPaymentTitle(l10n.pick(u"دفعة جديدة", u"New Payment"),
                                        l10n.pick(u"تسجيل دفعة طالب بشكل سريع", u"Quickly record a student payment"), body));
  studentSection_ = new AddPaymentStudentSection(deps_.students, deps_.groups, body);
  amountSection_ = new AddPaymentAmountSection(body);
  categorySection_ = new AddPaymentCategorySection(body);
  dateSection_ = new AddPaymentDateSection(deps_.clock, body);
  periodSection_ = new AddPaymentPeriodSection(deps_.clock, body);
  methodSection_ = new AddPaymentMethodSection(body);
  notesSection_ = new AddPaymentNotesSection(body);
  rateBox_ = new PaymentRateRequestBox(body);
  actions_ = new AddPaymentActionButtons(l10n.pick(u"تسجيل دفعة", u"Add Payment"), body);
  for (QWidget* w : std::initializer_list<QWidget*>{studentSection_, amountSection_, categorySection_, dateSection_,
                                                    periodSection_, methodSection_, notesSection_, rateBox_, actions_})
    column->addWidget(w);
  column->addStretch(1);

  connect(studentSection_, &AddPaymentStudentSection::studentChosen, this,
          [this](const Student& s) { selectStudent(s); });
  connect(studentSection_, &AddPaymentStudentSection::groupChanged, this,
          [this](const QString& id) { selectGroup(id); });
  connect(amountSection_, &AddPaymentAmountSection::currencyChanged, this, &FullPaymentSheet::setCurrency);
  connect(amountSection_, &AddPaymentAmountSection::amountChanged, this, [this] { refresh(); });
  connect(categorySection_, &AddPaymentCategorySection::paymentTypeChosen, this, &FullPaymentSheet::setPaymentType);
  connect(dateSection_, &AddPaymentDateSection::datePicked, this, &FullPaymentSheet::setPaymentDate);
  connect(periodSection_, &AddPaymentPeriodSection::monthChanged, this, &FullPaymentSheet::setBillingMonth);
  connect(periodSection_, &AddPaymentPeriodSection::yearChanged, this, &FullPaymentSheet::setBillingYear);
  connect(methodSection_, &AddPaymentMethodSection::methodChosen, this, &FullPaymentSheet::setMethod);
  connect(actions_, &AddPaymentActionButtons::submitPressed, this, &FullPaymentSheet::submit);
  connect(actions_, &AddPaymentActionButtons::cancelPressed, this, [this] { AppBottomSheet::closeEnclosing(this); });
  // If the cubit refuses the rate, the box shows a problem and nothing is sent. If it accepts, the
  // form is submitted again, with the request built afresh from the current fields.
  connect(rateBox_, &PaymentRateRequestBox::rateEntered, this,
          [this](const QString& from, const QString& to, double rate) {
            if (!deps_.record || !deps_.record->setManualRate(from, to, rate)) {
              rateBox_->setProblem(paymentSaveFailedText(AppLocalizations::of(this).isEnglish()));
              return;
            }
            rateBox_->ask(std::nullopt, true);
            submit();
          });

  if (deps_.groups) groupsSub_ = deps_.groups->listen([this](const GroupsState&) { onGroupsState(); });
  if (deps_.students) studentsSub_ = deps_.students->listen([this](const StudentsState&) { refresh(); });
  if (deps_.payments.listen) paymentsSub_ = deps_.payments.listen([this] { refresh(); });
  if (deps_.record) {
    recordSub_ = deps_.record->listen([this](const RecordPaymentState& s) {
      // Any state other than Saving clears the flag, so the submit button can come back after a
      // failure as well as after a success.
      saving_ = std::holds_alternative<RecordPaymentSaving>(s);
      refresh();
    });
    listenToPaymentOutcome(this, *deps_.record, [this](const MissingExchangeRate& pair) {
      rateBox_->ask(pair, AppLocalizations::of(this).isEnglish());
    });
  }

  if (inputs_.initialStudent) {
    const Student& s = *inputs_.initialStudent;
    student_ = s;
    currency_ = s.currency;
    // The requested group counts only if the student belongs to it. Otherwise a sole group is
    // taken, and with several groups none is preselected.
    if (inputs_.initialGroupId && s.groupIds.contains(*inputs_.initialGroupId))
      groupId_ = inputs_.initialGroupId;
    else if (s.groupIds.size() == 1)
      groupId_ = s.groupIds.first();
    if (fullSheetIsIndividual(s)) {
      paymentType_ = PaymentCategory::privateSession;
      setAmount(s.sessionPrice);
    } else {
      // Set before the loaded check below, so that if the groups are still loading,
      // onGroupsState() applies the defaults when they arrive.
      groupDefaultsPending_ = true;
      if (inputs_.initialAmount && *inputs_.initialAmount > 0)
        amountSection_->amountField()->setText(QString::number(*inputs_.initialAmount));
      // Groups already loaded report nothing new: apply their defaults now.
      if (groupsLoaded()) applyGroupDefaults(loadedGroups());
    }
  }
  refresh();
}

FullPaymentSheet::~FullPaymentSheet() = default;

// Takes the raw pointer before the unique_ptr is moved away, and builds the sheet while the cubit
// is still held here, since the constructor subscribes to it. Any `record` already set in `deps`
// is replaced.
QFuture<bool> FullPaymentSheet::open(QWidget* context, Inputs inputs, Dependencies deps,
                                     std::unique_ptr<RecordPaymentCubit> record, const QString& operationId) {
  deps.record = record.get();
  auto* sheet = new FullPaymentSheet(std::move(inputs), std::move(deps), operationId);
  ownPaymentSheetCubit(sheet, std::move(record));
  return openPaymentSheet(context, sheet, 0.95);
}

QLineEdit* FullPaymentSheet::amountField() const { return amountSection_->amountField(); }
QWidget* FullPaymentSheet::submitButton() const { return actions_->submitButton(); }
QString FullPaymentSheet::duplicateWarning() const { return categorySection_->warningText(); }

// A loaded but empty list still counts as loaded, because the test is on the pointer and not on
// the list's size.
bool FullPaymentSheet::groupsLoaded() const { return deps_.groups && fullSheetLoadedGroups(deps_.groups->state()); }

// Returns a copy, so callers can change the form while iterating without holding a pointer into
// the cubit's state. Gives an empty list when nothing is loaded.
std::vector<StudentGroup> FullPaymentSheet::loadedGroups() const {
  if (!deps_.groups) return {};
  const auto* g = fullSheetLoadedGroups(deps_.groups->state());
  return g ? *g : std::vector<StudentGroup>{};
}

// The pending flag makes the defaults apply once per selection. Without it, a later group reload
// would overwrite an amount the user has typed.
void FullPaymentSheet::onGroupsState() {
  if (groupDefaultsPending_ && groupsLoaded()) applyGroupDefaults(loadedGroups());
  refresh();
}

// Amounts below 1 empty the field instead of showing 0, which leaves the form unsubmittable until
// a number is entered.
void FullPaymentSheet::setAmount(qint64 amount) {
  if (amount < 1)
    amountSection_->amountField()->clear();
  else
    amountSection_->amountField()->setText(QString::number(amount));
}

// Choosing a group overwrites the currency, payment type and amount together, since all three come
// from the group's terms.
void FullPaymentSheet::applyGroup(const StudentGroup& group) {
  groupId_ = group.id;
  currency_ = group.currency;
  paymentType_ = group.paymentType == u"monthly" ? PaymentCategory::subscription : PaymentCategory::session;
  // The initial amount replaces the group's price only for the very student and group the sheet
  // was opened with. Opened for group A with 300 while A's price is 250, choosing A fills in 300;
  // choosing group B fills in B's own price.
  const bool initial = student_ && inputs_.initialStudent && student_->id == inputs_.initialStudent->id &&
                       inputs_.initialGroupId && *inputs_.initialGroupId == group.id && inputs_.initialAmount;
  setAmount(initial ? *inputs_.initialAmount : group.sessionPrice);
}

// Picks among the loaded groups the student belongs to: the group already chosen, else the only
// one, else none. With two groups and no choice, the amount is emptied and the type becomes
// subscription until the user picks a group.
void FullPaymentSheet::applyGroupDefaults(const std::vector<StudentGroup>& groups) {
  if (!student_ || fullSheetIsIndividual(*student_)) {
    groupDefaultsPending_ = false;
    return;
  }
  std::vector<StudentGroup> mine;
  for (const auto& g : groups)
    if (student_->groupIds.contains(g.id)) mine.push_back(g);
  const auto chosen = std::find_if(mine.begin(), mine.end(), [&](const StudentGroup& g) { return groupId_ && g.id == *groupId_; });
  if (chosen != mine.end())
    applyGroup(*chosen);
  else if (mine.size() == 1)
    applyGroup(mine.front());
  else {
    groupId_.reset();
    paymentType_ = PaymentCategory::subscription;
    amountSection_->amountField()->clear();
  }
  groupDefaultsPending_ = false;
  refresh();
}

// Starts from a clean group and amount, so nothing of the previous student remains. If both
// students share a group, keeping groupId_ would make applyGroupDefaults() treat it as this
// student's choice.
void FullPaymentSheet::selectStudent(const std::optional<Student>& student) {
  student_ = student;
  groupId_.reset();
  amountSection_->amountField()->clear();
  if (!student) {
    currency_ = QStringLiteral("EGP");
    groupDefaultsPending_ = false;
    refresh();
    return;
  }
  // Requests this student's payments for the duplicate check; the paymentsSub_ listener refreshes
  // the form when they change.
  if (deps_.payments.load) deps_.payments.load(student->id);
  currency_ = student->currency;
  if (fullSheetIsIndividual(*student)) {
    paymentType_ = PaymentCategory::privateSession;
    setAmount(student->sessionPrice);
    groupDefaultsPending_ = false;
  } else if (groupsLoaded()) {
    applyGroupDefaults(loadedGroups());
  } else {
    // Until the groups load, a sole group can be chosen by id alone; its price and type follow
    // through onGroupsState().
    if (student->groupIds.size() == 1) groupId_ = student->groupIds.first();
    groupDefaultsPending_ = true;
  }
  refresh();
}

// An id not found among the loaded groups is still kept, but currency, type and amount then stay
// as they were.
void FullPaymentSheet::selectGroup(const std::optional<QString>& groupId) {
  groupId_ = groupId;
  if (groupId)
    for (const auto& g : loadedGroups())
      if (g.id == *groupId) {
        applyGroup(g);
        break;
      }
  refresh();
}

void FullPaymentSheet::setCurrency(const QString& currency) {
  // An empty code is ignored, and the refresh puts the current currency back into the section.
  if (!currency.isEmpty()) currency_ = currency;
  refresh();
}

void FullPaymentSheet::setPaymentType(PaymentCategory type) {
  paymentType_ = type;
  refresh();
}

void FullPaymentSheet::setPaymentDate(const QDate& day) {
  // Picking a day sets the time to the start of that day, whereas the untouched default keeps the
  // time the sheet was opened.
  paymentDate_ = day.startOfDay();
  refresh();
}

void FullPaymentSheet::setBillingMonth(int month) {
  // An out-of-range month leaves the old value, and refresh() shows it again.
  if (month >= 1 && month <= 12) billingMonth_ = month;
  refresh();
}

void FullPaymentSheet::setBillingYear(int year) {
  if (year > 0) billingYear_ = year;
  refresh();
}

void FullPaymentSheet::setMethod(const QString& method) {
  method_ = method;
  refresh();
}

// Needs a student and an amount of at least 1; unreadable text counts as 0. A group is also
// required when the student belongs to one of the loaded groups, while a student in none of them
// can pay without one.
bool FullPaymentSheet::canSubmit() const {
  if (!student_ || paymentSheetAmount(amountSection_->amountField()).value_or(0) < 1) return false;
  const auto groups = loadedGroups();
  const bool inAGroup = std::any_of(groups.begin(), groups.end(),
                                    [&](const StudentGroup& g) { return student_->groupIds.contains(g.id); });
  return !inAGroup || groupId_.has_value();
}

// Looks for a live subscription payment with the same group and billing month. It only feeds a
// warning and does not block submitting; until the payments are loaded it answers false.
bool FullPaymentSheet::hasMonthlyDuplicate() const {
  if (!student_ || paymentType_ != PaymentCategory::subscription || !deps_.payments.loaded) return false;
  const auto loaded = deps_.payments.loaded();
  if (!loaded) return false;
  const QString chosen = groupId_.value_or(QString());
  return std::any_of(loaded->begin(), loaded->end(), [&](const Payment& p) {
    // A missing group is compared as an empty string, so a payment without a group matches a form
    // without one.
    if (p.isDeleted || p.groupId.value_or(QString()) != chosen) return false;
    if (fromStorage<PaymentCategory>(p.category) != PaymentCategory::subscription) return false;
    // Payments without a target period fall back to the day they were paid. One paid on 3 March
    // 2025 with no target counts for 3/2025; with targetMonth 2 it counts for February.
    const qint64 month = p.targetMonth.value_or(p.paidAt.date().month());
    const qint64 year = p.targetYear.value_or(p.paidAt.date().year());
    return month == billingMonth_ && year == billingYear_;
  });
}

// Copies the form into a request. A note of only spaces is left out, and the target month and year
// are set only for subscriptions, so a period chosen earlier does not leak into a session payment.
RecordPaymentRequest FullPaymentSheet::buildRequest(qint64 amount) const {
  RecordPaymentRequest r;
  r.studentId = student_ ? student_->id : QString();
  r.groupId = groupId_;
  r.amount = amount;
  r.currency = currency_;
  r.paidAt = paymentDate_;
  r.method = method_;
  const QString note = notesSection_->notesField()->toPlainText().trimmed();
  if (!note.isEmpty()) r.notes = note;
  r.category = paymentType_;
  if (paymentType_ == PaymentCategory::subscription) {
    r.targetMonth = billingMonth_;
    r.targetYear = billingYear_;
  }
  // One id per opening: a retry after a lost answer records once.
  r.operationId = operationId_;
  return r;
}

void FullPaymentSheet::submit() {
  // Blocks a second press while a save is running; saving_ is updated by the cubit's state
  // listener, not here.
  if (saving_ || !deps_.record) return;
  const qint64 amount = paymentSheetAmount(amountSection_->amountField()).value_or(0);
  if (!student_ || amount <= 0) return;
  deps_.record->submit(buildRequest(amount));
}

// Pushes the sheet's fields into the sections and recomputes the warning and the submit button.
// Handlers end here, so a new field that affects the form needs its line here too.
void FullPaymentSheet::refresh() {
  // The buttons are the last section created, so a non-null actions_ means the other sections
  // exist as well.
  if (!actions_) return;
  studentSection_->setValue(student_, groupId_);
  amountSection_->setCurrency(currency_);
  const AppLocalizations& l10n = AppLocalizations::of(this);
  categorySection_->setValue(paymentType_,
                             hasMonthlyDuplicate()
                                 ? l10n.pick(u"تنبيه: تم تسجيل دفعة لهذا الطالب عن الشهر المحدد من قبل.",
                                             u"Warning: A payment was already recorded for this student for the selected month.")
                                 : QString());
  dateSection_->setDate(paymentDate_);
  // Hiding the period keeps billingMonth_ and billingYear_, so switching back to subscription
  // shows the earlier choice.
  periodSection_->setVisible(paymentType_ == PaymentCategory::subscription);
  periodSection_->setValue(billingMonth_, billingYear_);
  methodSection_->setMethod(method_);
  notesSection_->setPaymentType(paymentType_);
  actions_->setCanSubmit(canSubmit() && !saving_);
}

void FullPaymentSheet::changeEvent(QEvent* event) { QWidget::changeEvent(event); }

}  // namespace quorvi
