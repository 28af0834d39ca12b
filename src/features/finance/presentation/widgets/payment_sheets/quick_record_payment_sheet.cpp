/*
 * Shows a payment form built from ready drafts and turns what is filled in into a request for the
 * cubit. The chosen draft is kept as an index into the drafts; choosing a draft, changing the date
 * and each cubit state end in refresh(), which rewrites the texts, visibility and enabled state
 * from the current values. Confirm leads to submit(), which validates and hands the request to the
 * cubit. A missing exchange rate opens the rate box, and an accepted rate runs submit() again. The
 * widgets must all exist before the first refresh(), since it writes to them without null checks.
 */
#include "features/finance/presentation/widgets/payment_sheets/quick_record_payment_sheet.h"

#include "core/input/whole_amount_input_formatter.h"
#include "core/theme/app_theme.h"
#include "core/utils/app_date_formatter.h"
#include "core/widgets/buttons/app_button.h"
#include "features/finance/presentation/bloc/quick_payment_draft.h"
#include "features/finance/presentation/bloc/record_payment_cubit.h"
#include "features/finance/presentation/widgets/payment_sheets/add_payment_sections.h"
#include "features/finance/presentation/widgets/payment_sheets/payment_sheet_common.h"
#include "l10n/app_localizations.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quorvi {

// State and widgets the header does not expose. The widget pointers are not owned here: their Qt
// parent deletes them. `selected` indexes `drafts`, whose order is also the row order of the group
// list, so `drafts` must not be reordered after construction.
struct QuickRecordPaymentSheet::Impl {
  std::vector<QuickPaymentDraft> drafts;
  std::optional<size_t> selected;
  std::function<QDateTime()> clock;
  QDateTime paymentDate;
  bool saving = false;
  // Set by the first submit() and never cleared, so that a missing group or amount is not reported
  // before Confirm has been pressed.
  bool validated = false;
  QLabel* title = nullptr;
  QLabel* student = nullptr;
  QLabel* group = nullptr;
  QLabel* groupHeading = nullptr;
  QLabel* groupError = nullptr;
  QLabel* period = nullptr;
  QLabel* amountLabel = nullptr;
  QLabel* amountError = nullptr;
  QLabel* dateLabel = nullptr;
  QPushButton* date = nullptr;
  QLabel* noteLabel = nullptr;
  QLineEdit* note = nullptr;
  PaymentMethodPicker* methods = nullptr;
  PaymentRateRequestBox* rateBox = nullptr;
};

QuickRecordPaymentSheet::QuickRecordPaymentSheet(std::vector<QuickPaymentDraft> drafts, RecordPaymentCubit& cubit,
                                                 QString operationId, std::function<QDateTime()> clock,
                                                 QWidget* parent)
    : QWidget(parent), d_(std::make_unique<Impl>()), cubit_(cubit), operationId_(std::move(operationId)) {
  setObjectName(QStringLiteral("QuickRecordPaymentSheet"));
  d_->drafts = std::move(drafts);
  // An empty std::function would throw when called, so the system clock stands in for it.
  d_->clock = clock ? std::move(clock) : [] { return QDateTime::currentDateTime(); };
  d_->paymentDate = d_->clock();
  // A lone draft needs no choice. With two or more, nothing is selected and submit() waits for a
  // group; with none, submit() never gets as far as the cubit.
  if (d_->drafts.size() == 1) d_->selected = 0;

  QVBoxLayout* column = paymentSheetScrollColumn(this);
  QWidget* body = column->parentWidget();

  const AppColorScheme& s = AppTheme::current().scheme;
  const QString errorStyle = QStringLiteral("color: %1;").arg(s.error.name());
  d_->title = new QLabel(body);
  emphasizePaymentSheetText(d_->title, 1.3);
  d_->student = new QLabel(d_->drafts.empty() ? QString() : d_->drafts.front().student.name, body);
  d_->student->setStyleSheet(QStringLiteral("color: %1;").arg(s.onSurfaceVariant.name()));
  d_->group = new QLabel(body);
  d_->groupHeading = new QLabel(body);
  groups_ = new QComboBox(body);
  groups_->setObjectName(QStringLiteral("quick-payment-group"));
  d_->groupError = new QLabel(body);
  d_->groupError->setStyleSheet(errorStyle);
  d_->period = new QLabel(body);
  d_->period->setObjectName(QStringLiteral("quick-payment-period"));
  d_->period->setAttribute(Qt::WA_StyledBackground, true);
  d_->period->setContentsMargins(10, 8, 10, 8);
  d_->period->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px;").arg(s.primaryContainer.name()));
  d_->amountLabel = new QLabel(body);
  d_->amountLabel->setObjectName(QStringLiteral("quick-payment-amount-label"));
  amount_ = new QLineEdit(body);
  amount_->setObjectName(QStringLiteral("quick-payment-amount"));
  usePaymentSheetAmountInput(amount_);
  d_->amountError = new QLabel(body);
  d_->amountError->setStyleSheet(errorStyle);
  d_->dateLabel = new QLabel(body);
  d_->date = new QPushButton(body);
  d_->date->setObjectName(QStringLiteral("quick-payment-date"));
  AddPaymentStyles::fieldDecoration(d_->date);
  d_->noteLabel = new QLabel(body);
  d_->note = new QLineEdit(body);
  d_->note->setObjectName(QStringLiteral("quick-payment-note"));
  // The method shown is the method stored, as on the other payment sheets.
  d_->methods = new PaymentMethodPicker(body);
  d_->rateBox = new PaymentRateRequestBox(body);
  confirm_ = new AppButton(QString(), AppButtonVariant::primary, AppButtonSize::md, body);
  confirm_->setObjectName(QStringLiteral("quick-payment-confirm"));
  confirm_->setFullWidth(true);
  confirm_->setOnPressed([this] { submit(); });
  for (QWidget* w : std::initializer_list<QWidget*>{d_->title, d_->student, d_->group, d_->groupHeading, groups_,
                                                    d_->groupError, d_->period, d_->amountLabel, amount_,
                                                    d_->amountError, d_->dateLabel, d_->date, d_->methods, d_->noteLabel,
                                                    d_->note, d_->rateBox, confirm_})
    column->addWidget(w);
  column->addStretch(1);

  // Rows carry the obligation id as data and start without text; refresh() fills in the names so
  // they can follow a language change.
  for (const auto& draft : d_->drafts) groups_->addItem(QString(), draft.obligationId);
  // QComboBox makes its first row current when items are added to an empty list. Setting -1 undoes
  // that, so no group looks chosen while `selected` is empty.
  groups_->setCurrentIndex(d_->selected ? int(*d_->selected) : -1);
  if (d_->selected) amount_->setText(QString::number(d_->drafts[*d_->selected].amount));
  // `activated` fires only on a user's choice, so the setCurrentIndex() call inside selectDraft()
  // does not come back here.
  connect(groups_, &QComboBox::activated, this,
          [this](int i) { selectDraft(groups_->itemData(i).toString()); });
  connect(d_->date, &QPushButton::clicked, this, [this] { selectDate(); });
  // Once Confirm has been pressed, the amount error is worked out again on each edit and goes away
  // as soon as the amount is valid.
  connect(amount_, &QLineEdit::textChanged, this, [this] {
    if (d_->validated) refresh();
  });
  connect(d_->rateBox, &PaymentRateRequestBox::rateEntered, this,
          [this](const QString& from, const QString& to, double rate) {
            // A rate the cubit does not take leaves the box open with the reason under its field.
            // An accepted one hides the box and repeats the payment with the form as it stands,
            // under the same operation id.
            if (!cubit_.setManualRate(from, to, rate)) {
              d_->rateBox->setProblem(paymentSaveFailedText(AppLocalizations::of(this).isEnglish()));
              return;
            }
            d_->rateBox->ask(std::nullopt, true);
            submit();
          });
  cubit_.listen(this, [this](const RecordPaymentState& state) {
    // The flag follows the cubit's state rather than the button press, so any state other than
    // saving enables Confirm again.
    d_->saving = std::holds_alternative<RecordPaymentSaving>(state);
    refresh();
  });
  listenToPaymentOutcome(this, cubit_, [this](const MissingExchangeRate& pair) {
    d_->rateBox->ask(pair, AppLocalizations::of(this).isEnglish());
  });
  refresh();
}

// Defined here because unique_ptr can destroy Impl only where the type is complete.
QuickRecordPaymentSheet::~QuickRecordPaymentSheet() = default;

QFuture<bool> QuickRecordPaymentSheet::open(QWidget* context, std::vector<QuickPaymentDraft> drafts,
                                            std::unique_ptr<RecordPaymentCubit> cubit, const QString& operationId) {
  // The sheet keeps a reference to the cubit, taken before ownership moves on the next line.
  // Moving the unique_ptr does not move the object, so the reference stays valid.
  auto* sheet = new QuickRecordPaymentSheet(std::move(drafts), *cubit, operationId);
  ownPaymentSheetCubit(sheet, std::move(cubit));
  // As tall as the window allows: capped short of it, a form that fits the
  // window would scroll over nothing but its bottom margin.
  return openPaymentSheet(context, sheet, 1.0);
}

const QuickPaymentDraft* QuickRecordPaymentSheet::selectedDraft() const {
  return d_->selected ? &d_->drafts[*d_->selected] : nullptr;
}

// Selects the first draft with this obligation id and replaces the typed amount with the draft's
// own. An unknown id clears both the selection and the amount, so a stale sum cannot stay behind
// without a draft.
void QuickRecordPaymentSheet::selectDraft(const QString& obligationId) {
  d_->selected.reset();
  for (size_t i = 0; i < d_->drafts.size(); ++i)
    if (d_->drafts[i].obligationId == obligationId) {
      d_->selected = i;
      break;
    }
  groups_->setCurrentIndex(d_->selected ? int(*d_->selected) : -1);
  if (d_->selected)
    amount_->setText(QString::number(d_->drafts[*d_->selected].amount));
  else
    amount_->clear();
  refresh();
}

// An invalid date is ignored and the previous one kept. A chosen day is stored as its first
// moment, whereas the untouched default keeps the time read from the clock at construction.
void QuickRecordPaymentSheet::setPaymentDate(const QDate& day) {
  if (!day.isValid()) return;
  d_->paymentDate = day.startOfDay();
  refresh();
}

void QuickRecordPaymentSheet::selectDate() {
  // The picker may answer after the sheet is gone, so the callback checks the guarded pointer
  // before touching `this`.
  QPointer<QuickRecordPaymentSheet> alive(this);
  auto picked = [this, alive](QDate day) {
    if (alive) setPaymentDate(day);
  };
  // The clock is read again here, so the latest selectable day is the day the picker is opened,
  // not the day the sheet was.
  const QDate last = d_->clock().date();
  // The conditional yields a temporary DatePicker, which the const reference keeps alive to the
  // end of the function.
  const auto& pick = picker_ ? picker_ : DatePicker(showAddPaymentDatePicker);
  pick(this, d_->paymentDate.date(), QDate(2000, 1, 1), last, picked);
}

// isHidden() reflects only the label's own setting, unlike isVisible(), which is also false while
// a parent is not shown. These getters therefore answer correctly before the sheet is on screen.
QString QuickRecordPaymentSheet::amountError() const { return d_->amountError->isHidden() ? QString() : d_->amountError->text(); }
QString QuickRecordPaymentSheet::groupError() const { return d_->groupError->isHidden() ? QString() : d_->groupError->text(); }
QString QuickRecordPaymentSheet::periodText() const { return d_->period->isHidden() ? QString() : d_->period->text(); }
PaymentMethodPicker* QuickRecordPaymentSheet::methodPicker() const { return d_->methods; }

// Does nothing while a save is running. Otherwise it switches validation on, refreshes so the
// errors appear, and stops if the amount is below 1 or no draft is selected. With two drafts, none
// chosen and 300 typed, the group error shows and nothing is sent.
void QuickRecordPaymentSheet::submit() {
  if (d_->saving) return;
  d_->validated = true;
  refresh();
  // An empty, unreadable or too large amount becomes 0 and so fails the same check as a typed 0.
  const qint64 amount = paymentSheetAmount(amount_).value_or(0);
  if (amount < 1 || (d_->drafts.size() > 1 && !d_->selected)) return;
  const QuickPaymentDraft* draft = selectedDraft();
  if (!draft) return;
  const QString note = d_->note->text().trimmed();
  RecordPaymentRequest request = draft->createRequest(amount, note.isEmpty() ? std::nullopt : std::optional(note),
                                                      d_->paymentDate, operationId_);
  // createRequest() is not given the method, so it is set from the picker afterwards.
  request.method = d_->methods->method();
  cubit_.submit(request);
}

void QuickRecordPaymentSheet::refresh() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const QString lang = l10n.localeName();
  d_->title->setText(l10n.pick(u"تسجيل دفعة", u"Record Payment"));
  const QuickPaymentDraft* draft = selectedDraft();
  const bool several = d_->drafts.size() > 1;
  d_->group->setVisible(!several && draft && draft->groupName);
  if (!several && draft && draft->groupName) d_->group->setText(l10n.pick(u"المجموعة: ", u"Group: ") + *draft->groupName);
  d_->groupHeading->setVisible(several);
  d_->groupHeading->setText(l10n.pick(u"اختر المجموعة", u"Select Group"));
  groups_->setVisible(several);
  // Row i belongs to drafts[i] because the constructor added the rows in that order. A draft
  // without a group name is listed as Private.
  for (int i = 0; i < groups_->count(); ++i) {
    const auto& dr = d_->drafts[size_t(i)];
    groups_->setItemText(i, dr.groupName ? *dr.groupName : l10n.pick(u"البرايفت", u"Private"));
  }
  const bool groupMissing = d_->validated && several && !d_->selected;
  d_->groupError->setVisible(groupMissing);
  d_->groupError->setText(l10n.pick(u"الرجاء اختيار المجموعة", u"Please select a group"));
  // Both month and year are needed to build a date: month 3 and year 2025 give 1 March 2025, of
  // which only month and year are shown. Without either, the line stays hidden.
  const bool hasPeriod = draft && draft->targetMonth && draft->targetYear;
  d_->period->setVisible(hasPeriod);
  if (hasPeriod) {
    const QDateTime month = QDate(int(*draft->targetYear), int(*draft->targetMonth), 1).startOfDay();
    const QString text = AppDateFormatter::monthYear(lang, month);
    d_->period->setText(l10n.isEnglish() ? QStringLiteral("This payment is for: ") + text
                                         : QStringLiteral(u"الدفع ده عن: اشتراك شهر ") + text);
  }
  d_->amountLabel->setText(l10n.pick(u"المبلغ", u"Amount") + (draft ? QStringLiteral(" (") + draft->currency + u')' : QString()));
  // The fields are named by their labels (the currency code stays on the label).
  amount_->setAccessibleName(l10n.pick(u"المبلغ", u"Amount"));
  // A refused character is told under the field as it is typed; an empty
  // or zero amount once Confirm was pressed.
  const QString amountProblem = paymentSheetAmountProblem(amount_, l10n.isEnglish());
  const bool refused = WholeAmountInputFormatter::refusalOf(amount_->text()).has_value();
  const bool amountBad = d_->validated && !amountProblem.isEmpty() && !refused;
  d_->amountError->setVisible(amountBad);
  d_->amountError->setText(amountProblem);
  d_->dateLabel->setText(l10n.pick(u"التاريخ", u"Date"));
  d_->date->setText(QStringLiteral(u"\U0001F4C5  ") +
                    AppDateFormatter::weekdayShortMonthDay(l10n.localeName(), d_->paymentDate));
  d_->noteLabel->setText(l10n.pick(u"ملاحظة", u"Note"));
  d_->note->setAccessibleName(d_->noteLabel->text());
  d_->methods->retranslate(l10n.isEnglish());
  confirm_->setLabel(l10n.pick(u"تأكيد الدفع", u"Confirm payment"));
  confirm_->setEnabled(!d_->saving);
}

void QuickRecordPaymentSheet::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Change events can arrive before the labels exist, and refresh() would then dereference null
  // pointers.
  if (d_ && d_->title && (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange)) refresh();
}

}  // namespace quorvi
