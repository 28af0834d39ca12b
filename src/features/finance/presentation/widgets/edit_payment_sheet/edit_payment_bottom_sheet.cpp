/*
 * Lets the user edit one recorded payment and hands the result to a save handler. The form is a
 * plain value: it is filled from the payment, changed by the setters and field signals, and turned
 * back into a payment on submit. The widget keeps both the starting form and the edited one, since
 * their difference decides whether the stored target period may change. The setters write the form
 * and then call refresh, which copies it to the controls with their signals ignored. Submit checks
 * the form, saves, and then either closes the sheet or shows an error and allows another try.
 */
#include "features/finance/presentation/widgets/edit_payment_sheet/edit_payment_bottom_sheet.h"

#include "core/input/whole_amount_input_formatter.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "features/finance/presentation/bloc/student_payments_cubit.h"
#include "features/finance/presentation/labels/payment_labels.h"
#include "features/finance/presentation/labels/payment_refusal_texts.h"
#include "features/finance/presentation/widgets/common/iso_date_edit.h"
#include "features/finance/presentation/widgets/payment_sheets/payment_sheet_common.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_tabs_ui.h"
#include "l10n/app_localizations.h"
#include "core/widgets/forms/whole_amount_field.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace quorvi {

// Gives every control a value even where the payment stores none. The result serves both as the
// first form and as the baseline that apply compares with, so a filled-in default does not count
// as an edit.
EditPaymentForm EditPaymentForm::from(const Payment& payment, const QDateTime& now) {
  EditPaymentForm f;
  // Plain digits without grouping, which apply can parse again: 1500 becomes "1500" and is read
  // back as 1500.
  f.amountText = QString::number(payment.amount);
  f.notesText = payment.notes.value_or(QString());
  // An empty stored method is treated like a missing one, and both become "cash".
  f.method = payment.method && !payment.method->isEmpty() ? *payment.method : QStringLiteral("cash");
  f.paidAt = payment.paidAt;
  // Month and year are filled separately. A payment with neither, opened on 3 May 2024, starts at
  // month 5 and year 2024.
  f.targetMonth = payment.targetMonth ? int(*payment.targetMonth) : now.date().month();
  f.targetYear = payment.targetYear ? int(*payment.targetYear) : now.date().year();
  f.category = fromStorage<PaymentCategory>(payment.category);
  return f;
}

// Looks only at whether an amount was typed, not at its value. An amount of "0" passes here and is
// turned down later by apply. Notes of only spaces do not satisfy the purpose `other`.
bool EditPaymentForm::canSubmit(bool saving) const {
  if (saving || amountText.isEmpty()) return false;
  return !(category == PaymentCategory::other && notesText.trimmed().isEmpty());
}

std::optional<Payment> EditPaymentForm::apply(const Payment& original, const EditPaymentForm& initial,
                                              bool locked) const {
  bool ok = false;
  const qint64 amount = amountText.toLongLong(&ok);
  // Runs before the locked branch, so the amount text of a locked payment must parse as well,
  // although its value is then not written.
  if (!ok || amount <= 0) return std::nullopt;
  // Starting from a copy keeps the fields the form does not hold, such as the currency.
  Payment updated = original;
  updated.paidAt = paidAt;
  updated.method = method;
  // Mirrors the way the form is filled: missing notes open as an empty text, and an empty text is
  // stored as missing again.
  updated.notes = notesText.isEmpty() ? std::nullopt : std::optional<QString>(notesText);
  // With financial activity the ledger holds these: they stay exactly as stored.
  if (locked) return updated;
  updated.amount = amount;
  updated.category = toStorage(category);
  // Compared with the starting form, not the stored payment. Say a payment without a target opens
  // in May 2024: both forms hold 5 and 2024, so nothing has changed and the target stays empty.
  // Choosing June makes 6 differ from 5, and 6 and 2024 are stored.
  const bool purposeChanged = category != initial.category;
  const bool periodChanged = targetMonth != initial.targetMonth || targetYear != initial.targetYear;
  // An untouched purpose and period keep the stored target (a payment saved
  // without one is not moved into the month the sheet opened in).
  if (purposeChanged || periodChanged) {
    // Only a subscription carries a target period. Switching to another purpose clears both
    // fields, so no month is left behind from the earlier purpose.
    if (category == PaymentCategory::subscription) {
      updated.targetMonth = targetMonth;
      updated.targetYear = targetYear;
    } else {
      updated.targetMonth.reset();
      updated.targetYear.reset();
    }
  }
  return updated;
}

// Controls that only the implementation needs, kept out of the header. The pointers do not own
// anything: the widgets belong to their Qt parents, and the struct is deleted by the sheet's
// destructor.
struct EditPaymentBottomSheet::Parts {
  QLabel* title = nullptr;
  QLabel* lockNote = nullptr;
  QLabel* currency = nullptr;
  QComboBox* purpose = nullptr;
  QWidget* lockedBlock = nullptr;
  QWidget* periodRow = nullptr;
  QComboBox* month = nullptr;
  QSpinBox* year = nullptr;
  QDateTimeEdit* date = nullptr;
  QComboBox* method = nullptr;
  QPushButton* cancel = nullptr;
  // True while refresh writes to the controls. The combo, spin box and date handlers then return
  // at once, so a programmatic change is not taken for a user's edit.
  bool syncing = false;
};

namespace {
// These strings are what the payment stores; the combo shows their translated labels and carries
// the strings as item data.
const char* const kEditPaymentMethods[] = {"cash", "instapay", "vodafone_cash", "bank_transfer"};
constexpr PaymentCategory kEditPaymentCategories[] = {
    PaymentCategory::subscription, PaymentCategory::session,         PaymentCategory::privateSession,
    PaymentCategory::review,       PaymentCategory::notebook,        PaymentCategory::exam,
    PaymentCategory::registrationFee, PaymentCategory::package,      PaymentCategory::other};
}  // namespace

// Fills the form first, then builds the controls, connects them, and finally calls refresh. The
// connections come after the controls exist, because their handlers lead to refresh, which uses
// all of them.
EditPaymentBottomSheet::EditPaymentBottomSheet(Payment payment, bool locked, SaveHandler save, Clock clock,
                                               QWidget* parent)
    : QWidget(parent), payment_(std::move(payment)), locked_(locked), save_(std::move(save)), parts_(new Parts) {
  setObjectName(QStringLiteral("edit-payment-sheet"));
  // An empty clock falls back to the system time. The time is needed just once, to fill a missing
  // target month and year.
  const QDateTime now = clock ? clock() : QDateTime::currentDateTime();
  initial_ = EditPaymentForm::from(payment_, now);
  form_ = initial_;
  const auto& l10n = AppLocalizations::of(this);
  const bool en = l10n.isEnglish();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 8, 20, 16);
  layout->setSpacing(10);
  parts_->title = payments_tabs_ui::label(QStringLiteral("تعديل"), 20, true, false, this);
  layout->addWidget(parts_->title);
  parts_->lockNote = payments_tabs_ui::label(lockNote(en), 13, false, true, this);
  parts_->lockNote->setObjectName(QStringLiteral("edit-payment-lock-note"));
  parts_->lockNote->setWordWrap(true);
  parts_->lockNote->setVisible(locked_);
  layout->addWidget(parts_->lockNote);

  // Amount, purpose and period: fixed once the payment has financial activity.
  parts_->lockedBlock = new QWidget(this);
  auto* block = new QVBoxLayout(parts_->lockedBlock);
  block->setContentsMargins(0, 0, 0, 0);
  block->addWidget(payments_tabs_ui::label(en ? QStringLiteral("Amount") : QStringLiteral("المبلغ"), 13, true));
  auto* amountRow = new QHBoxLayout;
  amount_ = new QLineEdit(form_.amountText, parts_->lockedBlock);
  amount_->setObjectName(QStringLiteral("edit-payment-amount"));
  usePaymentSheetAmountInput(amount_);
  parts_->currency = payments_tabs_ui::label(payment_.currency, 14, true, true, parts_->lockedBlock);
  amountRow->addWidget(amount_, 1);
  amountRow->addWidget(parts_->currency);
  block->addLayout(amountRow);
  block->addWidget(payments_tabs_ui::label(en ? QStringLiteral("Payment Purpose") : QStringLiteral("نوع الدفعة"), 13, true));
  parts_->purpose = new QComboBox(parts_->lockedBlock);
  parts_->purpose->setObjectName(QStringLiteral("edit-payment-purpose"));
  // The enum value travels as item data and refresh searches by it, so the order of the list can
  // change without affecting the selection.
  for (const auto c : kEditPaymentCategories) parts_->purpose->addItem(PaymentCategoryUi::label(c, l10n), int(c));
  block->addWidget(parts_->purpose);
  parts_->periodRow = new QWidget(parts_->lockedBlock);
  auto* period = new QHBoxLayout(parts_->periodRow);
  period->setContentsMargins(0, 0, 0, 0);
  parts_->month = new QComboBox(parts_->periodRow);
  const QLocale locale = en ? QLocale(QLocale::English) : QLocale(QLocale::Arabic, QLocale::Egypt);
  // Items must stay in calendar order, January first, because refresh selects a month by position:
  // month 5 is item 4.
  for (int m = 1; m <= 12; ++m) parts_->month->addItem(locale.standaloneMonthName(m), m);
  parts_->year = new QSpinBox(parts_->periodRow);
  parts_->year->setRange(2000, 2100);
  parts_->year->setMinimumWidth(96);
  parts_->year->setLayoutDirection(Qt::LeftToRight);
  period->addWidget(parts_->month, 1);
  period->addWidget(parts_->year);
  block->addWidget(parts_->periodRow);
  // Disabling the block disables every control inside it. The purpose and period setters check the
  // lock as well, since they can also be called from code.
  parts_->lockedBlock->setEnabled(!locked_);
  if (locked_) {
    auto* fade = new QGraphicsOpacityEffect(parts_->lockedBlock);
    fade->setOpacity(0.62);
    parts_->lockedBlock->setGraphicsEffect(fade);
  }
  layout->addWidget(parts_->lockedBlock);

  layout->addWidget(payments_tabs_ui::label(en ? QStringLiteral("Payment Date") : QStringLiteral("تاريخ الدفع"), 13, true));
  parts_->date = new IsoDateEdit(form_.paidAt, this);
  parts_->date->setCalendarPopup(true);
  layout->addWidget(parts_->date);
  layout->addWidget(payments_tabs_ui::label(en ? QStringLiteral("Payment Method") : QStringLiteral("طريقة الدفع"), 13, true));
  parts_->method = new QComboBox(this);
  parts_->method->setObjectName(QStringLiteral("edit-payment-method"));
  for (const char* m : kEditPaymentMethods)
    parts_->method->addItem(paymentMethodLabel(QString::fromLatin1(m), l10n), QString::fromLatin1(m));
  // A stored method outside the known list gets its own item, shown as stored. Without it the
  // combo could not show the payment's method.
  if (parts_->method->findData(form_.method) < 0) parts_->method->addItem(form_.method, form_.method);
  layout->addWidget(parts_->method);
  layout->addWidget(payments_tabs_ui::label(PaymentCategoryUi::notesLabel(form_.category, l10n), 13, true));
  notes_ = new QPlainTextEdit(form_.notesText, this);
  notes_->setObjectName(QStringLiteral("edit-payment-notes"));
  notes_->setFixedHeight(72);
  layout->addWidget(notes_);

  auto* buttons = new QHBoxLayout;
  submit_ = new QPushButton(QStringLiteral("تعديل"), this);
  submit_->setObjectName(QStringLiteral("edit-payment-submit"));
  submit_->setDefault(true);
  parts_->cancel = new QPushButton(en ? QStringLiteral("Cancel") : QStringLiteral("إلغاء"), this);
  buttons->addWidget(submit_, 1);
  buttons->addWidget(parts_->cancel, 1);
  layout->addLayout(buttons);

  // Needs no syncing check, unlike the handlers further down: refresh never writes to the amount
  // or notes field, so there is no loop.
  connect(amount_, &QLineEdit::textChanged, this, [this](const QString& t) {
    form_.amountText = t;
    refresh();
  });
  connect(notes_, &QPlainTextEdit::textChanged, this, [this] {
    form_.notesText = notes_->toPlainText();
    refresh();
  });
  connect(parts_->purpose, &QComboBox::currentIndexChanged, this, [this](int) {
    if (!parts_->syncing) setCategory(PaymentCategory(parts_->purpose->currentData().toInt()));
  });
  connect(parts_->month, &QComboBox::currentIndexChanged, this, [this](int) {
    if (!parts_->syncing) setTargetPeriod(parts_->month->currentData().toInt(), form_.targetYear);
  });
  connect(parts_->year, &QSpinBox::valueChanged, this, [this](int y) {
    if (!parts_->syncing) setTargetPeriod(form_.targetMonth, y);
  });
  connect(parts_->date, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& d) {
    if (!parts_->syncing) setPaidAt(d);
  });
  connect(parts_->method, &QComboBox::currentIndexChanged, this, [this](int) {
    if (!parts_->syncing) setMethod(parts_->method->currentData().toString());
  });
  connect(submit_, &QPushButton::clicked, this, [this] { submit(); });
  connect(parts_->cancel, &QPushButton::clicked, this, [this] { AppBottomSheet::closeEnclosing(this, false); });
  // Selects the stored values in the controls and sets the first state of the submit button.
  refresh();
}

EditPaymentBottomSheet::~EditPaymentBottomSheet() { delete parts_; }

QString EditPaymentBottomSheet::lockNote(bool en) {
  return en ? QStringLiteral("The amount and purpose are locked because this payment already has financial activity. "
                             "You can still edit the date, method, and notes.")
            : QStringLiteral("تم تثبيت المبلغ والغرض لأن هذه الدفعة لها حركة مالية بالفعل. لا يزال بإمكانك تعديل "
                             "التاريخ وطريقة الدفع والملاحظات.");
}

// Ignored on a locked payment. Otherwise refresh also shows or hides the period row and checks
// again whether notes are required.
void EditPaymentBottomSheet::setCategory(PaymentCategory category) {
  if (locked_) return;
  form_.category = category;
  refresh();
}

void EditPaymentBottomSheet::setMethod(const QString& method) {
  form_.method = method;
  refresh();
}

void EditPaymentBottomSheet::setPaidAt(const QDateTime& paidAt) {
  form_.paidAt = paidAt;
  refresh();
}

// Takes month and year together; each control's handler passes its own new value and the form's
// current other one.
void EditPaymentBottomSheet::setTargetPeriod(int month, int year) {
  if (locked_) return;
  form_.targetMonth = month;
  form_.targetYear = year;
  refresh();
}

bool EditPaymentBottomSheet::submit() {
  // Checked again because this method can be called without the button. It also turns down a
  // second call while a save is still running.
  if (!form_.canSubmit(saving_)) return false;
  const auto updated = form_.apply(payment_, initial_, locked_);
  if (!updated) return false;  // an amount of 0 is not submitted
  // Set before the handler runs, and refresh disables the button at once. After a successful save
  // it stays true, so the closing sheet cannot submit again.
  saving_ = true;
  refresh();
  // The handler may run code that destroys this sheet. The guarded pointer tells whether it still
  // exists; if not, only the local result is used and no member is touched.
  QPointer<EditPaymentBottomSheet> self(this);
  // Without a handler a failure is produced, which takes the same path as a failed write and
  // leaves the sheet open.
  const Result<Unit> written =
      save_ ? save_(*updated) : Result<Unit>(std::unexpected(Failure(DatabaseFailure(QStringLiteral("no writer")))));
  if (!self) return written.has_value();
  if (written) {
    Q_EMIT saved();
    AppBottomSheet::closeEnclosing(this, true);
    return true;
  }
  // Cleared before refresh so the button becomes usable again. The form keeps what was typed,
  // ready for another try.
  saving_ = false;
  refresh();
  logPaymentWriteFailure(written.error(), PaymentWrite::edit);
  // A refusal says why and what to do instead; anything else is the sheet's
  // fixed error.
  const AppLocalizations& l10n = AppLocalizations::of(this);
  AppSnackBar::showError(this, paymentRefusalText(written.error(), PaymentWrite::edit, l10n)
                                   .value_or(l10n.pick(u"حدث خطأ", u"An error occurred")));
  return false;
}

// Copies the form to the controls, in that direction only. Every setter ends here, so the
// controls, the period row and the submit button all follow from the form.
void EditPaymentBottomSheet::refresh() {
  parts_->syncing = true;
  parts_->purpose->setCurrentIndex(parts_->purpose->findData(int(form_.category)));
  parts_->month->setCurrentIndex(form_.targetMonth - 1);
  parts_->year->setValue(form_.targetYear);
  parts_->periodRow->setVisible(form_.category == PaymentCategory::subscription);
  const int method = parts_->method->findData(form_.method);
  // A method the combo does not list leaves the selection as it is; setting index -1 would blank
  // it.
  if (method >= 0) parts_->method->setCurrentIndex(method);
  // Writing only on a difference keeps a refresh caused by the date editor itself from resetting
  // that editor while the user is in it.
  if (parts_->date->dateTime() != form_.paidAt) parts_->date->setDateTime(form_.paidAt);
  parts_->syncing = false;
  submit_->setEnabled(form_.canSubmit(saving_));
}

void EditPaymentBottomSheet::show(QWidget* context, const Payment& payment, bool locked, SaveHandler save,
                                  std::function<void(bool)> done, Clock clock) {
  auto* sheet = new EditPaymentBottomSheet(payment, locked, std::move(save), std::move(clock));
  auto* bottom = AppBottomSheet::show(context, sheet, {.showDragHandle = true, .maxHeightFactor = 0.92});
  // A sheet dismissed without a result delivers an empty QVariant, which converts to false, so
  // closing it any other way than by saving reports false.
  QObject::connect(bottom, &AppBottomSheet::finished, bottom, [done = std::move(done)](const QVariant& r) {
    if (done) done(r.toBool());
  });
}

void EditPaymentBottomSheet::show(QWidget* context, const Payment& payment, bool locked, StudentPaymentsCubit& cubit,
                                  std::function<void(bool)> done) {
  // The cubit is captured by reference and must outlive the open sheet.
  show(context, payment, locked, [&cubit](const Payment& p) { return cubit.updatePayment(p); }, std::move(done));
}

void EditPaymentBottomSheet::changeEvent(QEvent* event) { QWidget::changeEvent(event); }

}  // namespace quorvi
