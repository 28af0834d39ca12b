/*
 * Holds what the payment forms share: reading and checking a typed amount, picking a method,
 * asking for a missing exchange rate and opening a form in a bottom sheet. ownPaymentSheetCubit
 * ties a cubit's life to its form, and listenToPaymentOutcome turns the cubit's states into a
 * closed form with a receipt, a request for a rate or an error message. openPaymentSheet turns the
 * value the sheet closes with into a bool future, which is how a recorded payment reaches the
 * opener as true.
 */
#include "features/finance/presentation/widgets/payment_sheets/payment_sheet_common.h"

#include "core/input/whole_amount_input_formatter.h"
#include "core/theme/app_theme.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "features/finance/presentation/labels/payment_refusal_texts.h"
#include "features/finance/presentation/widgets/payment_sheets/add_payment_sections.h"
#include "features/finance/presentation/widgets/payment_sheets/payment_receipt_prompt.h"
#include "l10n/app_localizations.h"
#include "core/widgets/forms/whole_amount_field.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPromise>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <limits>
#include <memory>

namespace quorvi {

// These codes are the picker's values; the words shown come from paymentSheetMethodLabel. Keep
// cash first: PaymentMethodPicker::setMethod falls back to the first entry and method() falls back
// to cash, and the two should agree.
const QStringList& paymentSheetMethods() {
  static const QStringList methods{QStringLiteral("cash"), QStringLiteral("instapay"),
                                   QStringLiteral("vodafone_cash"), QStringLiteral("bank_transfer")};
  return methods;
}

// An unknown code comes back unchanged, so a method missing from this list still shows something.
QString paymentSheetMethodLabel(const QString& method, bool english) {
  if (method == u"cash") return english ? QStringLiteral("Cash") : QStringLiteral(u"نقدي");
  if (method == u"instapay") return english ? QStringLiteral("InstaPay") : QStringLiteral(u"إنستا باي");
  if (method == u"vodafone_cash") return english ? QStringLiteral("Vodafone Cash") : QStringLiteral(u"فودافون كاش");
  if (method == u"bank_transfer") return english ? QStringLiteral("Bank transfer") : QStringLiteral(u"تحويل بنكي");
  return method;
}

void emphasizePaymentSheetText(QWidget* label, double factor, int weight) {
  QFont font = label->font();
  font.setWeight(QFont::Weight(weight));
  // The theme sets pixel sizes; point sizes are then -1.
  if (font.pixelSize() > 0)
    font.setPixelSize(qRound(font.pixelSize() * factor));
  else if (font.pointSizeF() > 0)
    font.setPointSizeF(font.pointSizeF() * factor);
  label->setFont(font);
}

// Zero is a parsed amount here, not a failure; nullopt means no field, no text, a character other
// than a digit, or a number too large. A caller that needs at least 1 checks that itself, as
// paymentSheetAmountProblem does. A minus sign left after normalize fails the digit check.
std::optional<qint64> paymentSheetAmount(const QLineEdit* field) {
  if (field == nullptr) return std::nullopt;
  const QString text = WholeAmountInputFormatter::normalize(field->text());
  if (text.isEmpty()) return std::nullopt;
  for (const QChar c : text)
    if (c < u'0' || c > u'9') return std::nullopt;
  // Refuse what does not fit rather than wrap: a 20-digit paste is no amount.
  bool ok = false;
  // 9223372036854775807 still parses; one more sets ok to false.
  const qlonglong value = text.toLongLong(&ok);
  if (!ok || value > std::numeric_limits<qint64>::max()) return std::nullopt;
  return qint64(value);
}

// The checks run from the most exact answer to the vaguest: the formatter's own refusal, then a
// zero, then the general message. An empty result means an amount of at least 1, or that there is
// no field to judge.
QString paymentSheetAmountProblem(const QLineEdit* field, bool english) {
  if (field == nullptr) return QString();
  if (const auto refusal = WholeAmountInputFormatter::refusalOf(field->text()))
    return WholeAmountInputFormatter::refusalMessage(*refusal, english);
  const auto amount = paymentSheetAmount(field);
  if (amount && *amount >= 1) return QString();
  if (amount) {
    return english ? QStringLiteral("A payment of 0 cannot be recorded: enter at least 1.")
                   : QStringLiteral(u"لا يمكن تسجيل دفعة بقيمة 0: أدخل 1 على الأقل.");
  }
  return english ? QStringLiteral("Enter a valid amount") : QStringLiteral(u"أدخل مبلغًا صحيحًا");
}

namespace {

// A prefilled amount is replaced by what the teacher types: the field takes
// focus by click or Tab with its whole text selected. A click's press puts a
// bare cursor where it lands, so the text is selected after the press, and
// again after the first release unless that click dragged out a selection
// of its own.
class AmountFocusSelection final : public QObject {
public:
  explicit AmountFocusSelection(QLineEdit* field) : QObject(field), field_(field) {
    // selectPaymentSheetAmountOnFocus looks for this name to see whether a filter is already in
    // place, so the two strings must stay the same.
    setObjectName(QStringLiteral("payment-amount-focus-selection"));
    field->installEventFilter(this);
  }

  // The filter only watches: it ends in the base call, which returns false, so the field still
  // handles each event itself. For a click that brings focus, FocusIn comes first, then the press,
  // then the release, and the cases below are the steps of that sequence.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != field_) return QObject::eventFilter(watched, event);
    switch (event->type()) {
      case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Only the click that brings focus arms the sequence. A later click in the focused field
        // finds clickPending_ false and just places the cursor.
        clickPending_ = reason == Qt::MouseFocusReason;
        pressedAt_.reset();
        if (clickPending_)
          selectSoon();
        else if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
          field_->selectAll();
        break;
      }
      // Leaving the field or typing before the release ends the sequence, so the release does not
      // select over new text.
      case QEvent::FocusOut:
      case QEvent::KeyPress: clickPending_ = false; break;
      case QEvent::MouseButtonPress:
        if (clickPending_) pressedAt_ = static_cast<QMouseEvent*>(event)->position().toPoint();
        break;
      case QEvent::MouseButtonRelease:
        if (clickPending_ && pressedAt_) {
          // With a drag distance of 10, a release 4 right and 3 down of the press has moved 7 and
          // selects the whole text; one 12 away is a drag, whose own selection is kept.
          const QPoint moved = static_cast<QMouseEvent*>(event)->position().toPoint() - *pressedAt_;
          if (moved.manhattanLength() < QApplication::startDragDistance()) selectSoon();
        }
        clickPending_ = false;
        break;
      default: break;
    }
    return QObject::eventFilter(watched, event);
  }

private:
  // After the field has handled the press or release; not over anything
  // typed meanwhile.
  void selectSoon() {
    // The field is the timer's context, so the call is dropped if the field is destroyed first.
    // The text captured now shows later whether anything was typed in between.
    QTimer::singleShot(0, field_, [field = field_, text = field_->text()] {
      if (field->hasFocus() && field->text() == text) field->selectAll();
    });
  }

  QLineEdit* field_;
  // From a click's focus until its release; the press's place, once seen.
  bool clickPending_ = false;
  std::optional<QPoint> pressedAt_;
};

}  // namespace

void selectPaymentSheetAmountOnFocus(QLineEdit* field) {
  if (field == nullptr ||
      field->findChild<QObject*>(QStringLiteral("payment-amount-focus-selection"), Qt::FindDirectChildrenOnly))
    return;
  // The filter is a child of the field and is deleted with it.
  new AmountFocusSelection(field);
}

bool paymentSheetAmountSaysItsRefusal(const QLineEdit* field) {
  const WholeAmountField* rule = WholeAmountField::of(field);
  if (rule == nullptr || rule->message().isEmpty()) return false;
  const QLabel* shown = rule->messageLabel();
  // isHidden asks about the label itself, while isVisible would also be false as long as the
  // surrounding sheet is not shown. Comparing the texts rules out a label that still shows
  // something else.
  return shown != nullptr && !shown->isHidden() && shown->text() == rule->message();
}

void usePaymentSheetAmountInput(QLineEdit* field) {
  WholeAmountField::attach(field);
  // Digits read left to right in both languages.
  field->setLayoutDirection(Qt::LeftToRight);
  selectPaymentSheetAmountOnFocus(field);
}

PaymentMethodPicker::PaymentMethodPicker(QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  label_ = new QLabel(this);
  combo_ = new QComboBox(this);
  combo_->setObjectName(QStringLiteral("payment-method-list"));
  // The code goes in as both text and data. retranslate replaces the text and leaves the data, so
  // method() does not depend on the language.
  for (const QString& m : paymentSheetMethods()) combo_->addItem(m, m);
  column->addWidget(label_);
  column->addWidget(combo_);
  // activated comes from a user's choice, not from setCurrentIndex, so setMethod emits no
  // methodChosen.
  connect(combo_, &QComboBox::activated, this, [this](int) { Q_EMIT methodChosen(method()); });
  retranslate(AppLocalizations::of(this).isEnglish());
}

QString PaymentMethodPicker::method() const {
  const QString m = combo_->currentData().toString();
  return m.isEmpty() ? QStringLiteral("cash") : m;
}

void PaymentMethodPicker::setMethod(const QString& method) {
  const int i = combo_->findData(method);
  // findData gives -1 for a code that is not listed, and the picker then shows its first entry.
  combo_->setCurrentIndex(i < 0 ? 0 : i);
}

void PaymentMethodPicker::retranslate(bool english) {
  label_->setText(english ? QStringLiteral("Payment Method") : QStringLiteral(u"طريقة الدفع"));
  for (int i = 0; i < combo_->count(); ++i)
    combo_->setItemText(i, paymentSheetMethodLabel(combo_->itemData(i).toString(), english));
}

PaymentRateRequestBox::PaymentRateRequestBox(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("payment-rate-request"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 10, 12, 10);
  column->setSpacing(6);
  message_ = new QLabel(this);
  message_->setWordWrap(true);
  rate_ = new QLineEdit(this);
  rate_->setObjectName(QStringLiteral("payment-rate-field"));
  rate_->setLayoutDirection(Qt::LeftToRight);
  problem_ = new QLabel(this);
  problem_->setObjectName(QStringLiteral("payment-rate-problem"));
  problem_->setWordWrap(true);
  problem_->hide();
  apply_ = new AppButton(QString(), AppButtonVariant::outlined, AppButtonSize::md, this);
  apply_->setOnPressed([this] {
    if (!pair_) return;
    const auto rate = typedRate();
    // typedRate checks that the text is a number above zero; keepsRate is the cubit's own rule and
    // has the last word before the signal goes out.
    if (!rate || !RecordPaymentCubit::keepsRate(*rate)) {
      setProblem(english_ ? QStringLiteral("The rate must be a number above zero and below one billion.")
                          : QStringLiteral(u"يجب أن يكون السعر رقمًا أكبر من صفر وأقل من مليار."));
      return;
    }
    setProblem({});
    Q_EMIT rateEntered(pair_->from, pair_->to, *rate);
  });
  column->addWidget(message_);
  column->addWidget(rate_);
  column->addWidget(problem_);
  column->addWidget(apply_);
  const AppColorScheme& s = AppTheme::current().scheme;
  // A QWidget subclass does not paint its style sheet background without this attribute.
  setAttribute(Qt::WA_StyledBackground, true);
  setStyleSheet(QStringLiteral("#payment-rate-request { background: %1; border-radius: 12px; } "
                               "#payment-rate-problem { color: %2; }")
                    .arg(s.tertiaryContainer.name(), s.error.name()));
  hide();
}

void PaymentRateRequestBox::setProblem(const QString& problem) {
  problem_->setText(problem);
  problem_->setVisible(!problem.isEmpty());
}

QString PaymentRateRequestBox::problemText() const { return problem_->isHidden() ? QString() : problem_->text(); }

// The pair and the language are stored first because messageText reads both. For a pair from USD
// to EGP the hint reads "EGP for 1 USD", and typing 50 and pressing the button emits USD, EGP and
// 50. Without a pair the box hides and its button does nothing.
void PaymentRateRequestBox::ask(const std::optional<MissingExchangeRate>& pair, bool english) {
  pair_ = pair;
  english_ = english;
  setProblem({});
  if (!pair) {
    hide();
    return;
  }
  message_->setText(messageText());
  rate_->setPlaceholderText(english ? QStringLiteral("%1 for 1 %2").arg(pair->to, pair->from)
                                    : QStringLiteral(u"كم %1 مقابل 1 %2").arg(pair->to, pair->from));
  apply_->setLabel(english ? QStringLiteral("Save rate and record") : QStringLiteral(u"حفظ السعر وتسجيل الدفعة"));
  show();
}

QString PaymentRateRequestBox::messageText() const {
  if (!pair_) return {};
  return english_ ? QStringLiteral("No exchange rate is known for %1 to %2. Enter the rate to record this payment; "
                                   "the amount and dues stay as they are.")
                        .arg(pair_->from, pair_->to)
                  : QStringLiteral(u"لا يوجد سعر صرف معروف من %1 إلى %2. أدخل السعر لتسجيل الدفعة؛ "
                                   u"المبلغ والمستحقات تبقى كما هي.")
                        .arg(pair_->from, pair_->to);
}

std::optional<double> PaymentRateRequestBox::typedRate() const {
  QString text = rate_->text().trimmed();
  QString ascii;
  for (const QChar c : text) {
    const int digit = c.digitValue();
    if (digit >= 0)
      ascii += QChar(u'0' + digit);
    else if (c == u'.' || c == u'\u066B' || c == u',')  // Arabic decimal separator too
      ascii += u'.';
    else
      return std::nullopt;
  }
  bool ok = false;
  const double rate = ascii.toDouble(&ok);
  if (!ok || !(rate > 0.0)) return std::nullopt;
  return rate;
}

QString paymentSaveFailedText(bool english) {
  return english ? QStringLiteral("The finance change could not be saved.")
                 : QStringLiteral(u"تعذر حفظ التغيير المالي.");
}

void listenToPaymentOutcome(QWidget* sheet, RecordPaymentCubit& cubit,
                            std::function<void(const MissingExchangeRate&)> onMissingRate) {
  cubit.listen(sheet, [sheet, onMissingRate](const RecordPaymentState& state) {
    if (const auto* ok = std::get_if<RecordPaymentSuccess>(&state)) {
      popPaymentSheetWithReceipt(sheet, ok->paymentId);
      return;
    }
    if (const auto* error = std::get_if<RecordPaymentError>(&state)) {
      // An error that carries no failure gets a database one made from its message, so the log and
      // the refusal lookup below both have a failure to work on.
      const Failure failure = error->failure.value_or(Failure(FailureKind::Database, error->message));
      logPaymentWriteFailure(failure, PaymentWrite::record);
      // A missing rate goes to the form's callback and skips the error message, since the form can
      // ask for the rate. Without a callback it is reported like other errors.
      if (error->missingRate && onMissingRate) {
        onMissingRate(*error->missingRate);
        return;
      }
      const AppLocalizations& l10n = AppLocalizations::of(sheet);
      // A refusal says why and what to do instead; anything else is a
      // change that could not be saved.
      AppSnackBar::showError(sheet, paymentRefusalText(failure, PaymentWrite::record, l10n)
                                        .value_or(paymentSaveFailedText(l10n.isEnglish())));
    }
  });
}

// This installs the sheet's outer layout, so call it once, on a sheet that has none yet. The
// returned column belongs to the scrolled body: rows added to it, and its margins, move with the
// scrolling.
QVBoxLayout* paymentSheetScrollColumn(QWidget* sheet, int top) {
  auto* outer = new QVBoxLayout(sheet);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* scroll = new QScrollArea(sheet);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* body = new QWidget(scroll);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(20, top, 20, 20);
  column->setSpacing(10);
  scroll->setWidget(body);
  outer->addWidget(scroll);
  return column;
}

// The sheet's destroyed signal comes from its base destructor, after a subclass's own members are
// gone. Subscriptions held as members are therefore released while the cubit still exists. The
// returned reference is good until the sheet is destroyed.
RecordPaymentCubit& ownPaymentSheetCubit(QWidget* sheet, std::unique_ptr<RecordPaymentCubit> cubit) {
  RecordPaymentCubit* owned = cubit.release();
  QObject::connect(sheet, &QObject::destroyed, [owned] {
    owned->close();
    delete owned;
  });
  return *owned;
}

QFuture<bool> openPaymentSheet(QWidget* context, QWidget* content, double heightFactor) {
  auto promise = std::make_shared<QPromise<bool>>();
  QFuture<bool> result = promise->future();
  promise->start();
  AppBottomSheet::Options options;
  // A form that begins with its own handle gets none from the sheet.
  options.showDragHandle = content->findChild<AddPaymentDragHandle*>() == nullptr;
  options.maxHeightFactor = heightFactor;
  options.maxWidth = 640;
  AppBottomSheet* sheet = AppBottomSheet::show(context, content, options);
  QObject::connect(sheet, &AppBottomSheet::finished, sheet, [promise](const QVariant& value) {
    // An invalid value counts as false, so only a close with a true value, as
    // popPaymentSheetWithReceipt does it, gives true. The result has to be added before finish(),
    // which ends the future.
    promise->addResult(value.isValid() && value.toBool());
    promise->finish();
  });
  return result;
}

}  // namespace quorvi
