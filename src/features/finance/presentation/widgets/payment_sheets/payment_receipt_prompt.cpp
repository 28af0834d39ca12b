/*
 * Shows the confirmation after a payment and hands its receipt out as a PDF.
 * popPaymentSheetWithReceipt closes the payment form and then, from the event loop,
 * showPaymentReceiptPrompt loads the payment through the registered gateway and puts the prompt in
 * a bottom sheet. The prompt keeps the loaded content and the gateway, and share() uses both to
 * build the file, then opens it or passes it to the share service. A cancelled or failed share
 * leaves the prompt open; a completed one closes it.
 */
#include "features/finance/presentation/widgets/payment_sheets/payment_receipt_prompt.h"

#include "core/di/service_locator.h"
#include "core/platform/share_service.h"
#include "core/theme/app_theme.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/currency_formatter.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "features/finance/presentation/widgets/payment_sheets/payment_sheet_common.h"
#include "features/finance/presentation/labels/finance_labels.h"
#include "l10n/app_localizations.h"
#include "l10n/app_localizations_ar.h"
#include "l10n/app_localizations_en.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QDate>
#include <QPointer>
#include <QPromise>
#include <QTimer>
#include <QVBoxLayout>

namespace quorvi {

namespace {

constexpr QRgb kReceiptPaidGreen = 0xFF1C9A66;

/// The green tick in a tinted circle.
class ReceiptSuccessMark final : public QWidget {
public:
  explicit ReceiptSuccessMark(QWidget* parent) : QWidget(parent) { setFixedSize(64, 64); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor green = QColor::fromRgba(kReceiptPaidGreen);
    QColor tint = green;
    tint.setAlphaF(0.12);
    p.setPen(Qt::NoPen);
    p.setBrush(tint);
    p.drawEllipse(rect());
    p.setPen(QPen(green, 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(rect()).adjusted(16, 16, -16, -16));
    QPainterPath tick;
    // The points are fixed for the 64-pixel square set in the constructor: the ring spans 16 to 48
    // and the tick runs inside it from x 24 to 41. Another widget size needs other points.
    tick.moveTo(24, 33);
    tick.lineTo(30, 39);
    tick.lineTo(41, 26);
    p.drawPath(tick);
  }
};

// The language comes from the argument and not from a widget, so the label can be made with no
// widget at hand. Both text sets are built once, on the first call. The cast gives the two
// branches of the conditional one type, since sibling classes do not convert to each other.
QString receiptDueLabel(const BillingObligation& due, bool english) {
  static const AppLocalizationsEn englishTexts;
  static const AppLocalizationsAr arabicTexts;
  return paymentTargetLabel(due, english ? static_cast<const AppLocalizations&>(englishTexts) : arabicTexts);
}

}  // namespace

PaymentReceiptTexts PaymentReceiptPrompt::textsFor(bool english) {
  const auto pick = [english](const char16_t* ar, const char16_t* en) { return QString::fromUtf16(english ? en : ar); };
  PaymentReceiptTexts t;
  t.languageCode = english ? QStringLiteral("en") : QStringLiteral("ar");
  t.title = pick(u"إيصال دفع", u"Payment receipt");
  t.numberPrefix = pick(u"رقم", u"No.");
  t.date = pick(u"التاريخ", u"Date");
  t.student = pick(u"الطالب", u"Student");
  t.method = pick(u"طريقة الدفع", u"Method");
  t.descriptionColumn = pick(u"البيان", u"Description");
  t.amountColumn = pick(u"المبلغ", u"Amount");
  t.total = pick(u"الإجمالي المدفوع", u"Total paid");
  t.credit = pick(u"رصيد للطالب (لسه متخصمش)", u"Student credit (not applied yet)");
  t.notes = pick(u"ملاحظات", u"Notes");
  t.footer = pick(u"شكرًا لثقتكم", u"Thank you");
  t.dueLabel = [english](const BillingObligation& due) { return receiptDueLabel(due, english); };
  // The formatters below live on in the returned texts and run after this method has ended, so
  // they capture the code and the flag by value.
  const QString code = t.languageCode;
  t.formatMoney = [code](qint64 amount, const QString& currency) {
    return CurrencyFormatter::formatWhole(amount, currency, code);
  };
  t.formatDate = [code](const QDateTime& date) { return AppDateFormatter::fullDate(code, date); };
  t.methodLabel = [english](const QString& method) { return paymentSheetMethodLabel(method, english); };
  return t;
}

PaymentReceiptPrompt::PaymentReceiptPrompt(PaymentReceiptContent content, PaymentReceiptGateway gateway,
                                           QWidget* parent)
    : QWidget(parent), content_(std::move(content)), gateway_(std::move(gateway)) {
  setObjectName(QStringLiteral("PaymentReceiptPrompt"));
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const QString code = l10n.localeName();
  // Reads content_ and not the content parameter, which the initializer list has already moved
  // from.
  const auto money = [&](qint64 v) { return CurrencyFormatter::formatWhole(v, content_.currency, code); };
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 8, 24, 20);
  column->setSpacing(10);
  auto* mark = new ReceiptSuccessMark(this);
  column->addWidget(mark, 0, Qt::AlignHCenter);
  headline_ = new QLabel(headline(), this);
  emphasizePaymentSheetText(headline_, 1.2);
  headline_->setAlignment(Qt::AlignCenter);
  headline_->setWordWrap(true);
  column->addWidget(headline_);
  auto* student = new QLabel(content_.studentName, this);
  student->setAlignment(Qt::AlignCenter);
  const QString muted = QStringLiteral("color: %1;").arg(AppTheme::current().scheme.onSurfaceVariant.name());
  student->setStyleSheet(muted);
  column->addWidget(student);
  // A receipt opened from the history is told apart by its date.
  if (content_.paidAt.isValid()) {
    auto* date = new QLabel(AppDateFormatter::fullDate(code, content_.paidAt), this);
    date->setObjectName(QStringLiteral("receipt-date"));
    date->setAlignment(Qt::AlignCenter);
    date->setStyleSheet(muted);
    column->addWidget(date);
  }
  const auto addRow = [&](const QString& label, const QString& value) {
    auto* row = new QHBoxLayout;
    auto* l = new QLabel(label, this);
    auto* v = new QLabel(value, this);
    emphasizePaymentSheetText(v, 1.0, 600);
    row->addWidget(l, 1);
    row->addWidget(v);
    column->addLayout(row);
  };
  // One row for each due the payment went to, with its part of the money, then a credit row only
  // when credit is above zero. Allocations of 300 and 150 with a credit of 50 give three rows;
  // with a credit of 0 they give two.
  for (const auto& [due, amount] : content_.allocations) addRow(paymentTargetLabel(due, l10n), money(amount));
  if (content_.credit > 0)
    addRow(l10n.pick(u"رصيد للطالب (لسه متخصمش)", u"Student credit (not applied yet)"), money(content_.credit));
  share_ = new AppButton(l10n.pick(u"مشاركة الإيصال", u"Share receipt"), AppButtonVariant::primary,
                         AppButtonSize::md, this);
  share_->setObjectName(QStringLiteral("receipt-share"));
  share_->setFullWidth(true);
  share_->setOnPressed([this] { share(); });
  done_ = new AppButton(l10n.pick(u"تمام", u"Done"), AppButtonVariant::text, AppButtonSize::md, this);
  done_->setOnPressed([this] { AppBottomSheet::closeEnclosing(this); });
  column->addWidget(share_);
  column->addWidget(done_);
}

QString PaymentReceiptPrompt::headline() const {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const QString amount = CurrencyFormatter::formatWhole(content_.amount, content_.currency, l10n.localeName());
  return l10n.isEnglish() ? QStringLiteral("Payment of %1 recorded").arg(amount)
                          : QStringLiteral(u"اتسجل دفع %1").arg(amount);
}

void PaymentReceiptPrompt::share() {
  // A press that arrives while a share is still running is dropped, so the same receipt is not
  // built twice at once.
  if (sharing_) return;
  sharing_ = true;
  share_->setLoading(true);
  QPointer<PaymentReceiptPrompt> alive(this);
  const bool english = AppLocalizations::of(this).isEnglish();
  // ok decides the error message, handedOver decides the closing. A cancelled save gives ok true
  // and handedOver false: no error is shown and the prompt stays. A missing buildPdf or an empty
  // result leaves both false, which shows the error.
  bool ok = false;
  bool handedOver = false;
  if (gateway_.buildPdf) {
    const auto pdf = gateway_.buildPdf(content_.paymentId, textsFor(english));
    if (pdf && gateway_.openFile) {
      ok = gateway_.openFile(*pdf);
      handedOver = ok;
    } else if (pdf) {
      // The receipt was made for this share only: it lands where the teacher
      // saves it, under a name that says whose it is, or nowhere.
      const QString name = ShareService::descriptiveFileName(
          {english ? QStringLiteral("Receipt") : QStringLiteral(u"إيصال"), content_.studentName,
           QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))},
          QStringLiteral(".pdf"));
      const auto shared = ShareService::shareNewFile(this, *pdf, textsFor(english).title, name);
      ok = shared.has_value();
      handedOver = ok && *shared != ShareService::Outcome::cancelled;
    }
  }
  // The prompt may have been destroyed during the calls above, so no member is touched before this
  // check.
  if (!alive) return;
  if (!ok)
    AppSnackBar::showError(this, english ? QStringLiteral("Could not create the receipt")
                                         : QStringLiteral(u"مقدرناش نعمل الإيصال، جرب تاني"));
  sharing_ = false;
  share_->setLoading(false);
  // The receipt went out: the payment's flow is over and the prompt goes
  // with it. A cancelled save keeps it for another try.
  if (handedOver) AppBottomSheet::closeEnclosing(this);
}

QFuture<void> showPaymentReceiptPrompt(QWidget* context, const QString& paymentId) {
  auto promise = std::make_shared<QPromise<void>>();
  QFuture<void> done = promise->future();
  promise->start();
  // Each early exit finishes the promise, so a caller waiting on the future gets its answer at
  // once even though no prompt appears.
  if (context == nullptr || !sl().isRegistered<PaymentReceiptGateway>()) {
    promise->finish();
    return done;
  }
  PaymentReceiptGateway gateway = sl().get<PaymentReceiptGateway>();
  // A missing load function, a failed load and an empty optional all lead to the same quiet end:
  // no prompt and a finished future.
  const auto loaded = gateway.load ? gateway.load(paymentId) : Result<std::optional<PaymentReceiptContent>>{};
  if (!loaded || !loaded->has_value()) {
    promise->finish();
    return done;
  }
  auto* prompt = new PaymentReceiptPrompt(**loaded, std::move(gateway));
  AppBottomSheet::Options options;
  options.showDragHandle = true;
  options.maxWidth = 560;
  AppBottomSheet* sheet = AppBottomSheet::show(context->window(), prompt, options);
  // The lambda's shared pointer keeps the promise alive after this function returns; a QPromise
  // destroyed before finish() would cancel the future.
  QObject::connect(sheet, &AppBottomSheet::finished, sheet, [promise](const QVariant&) { promise->finish(); });
  return done;
}

void popPaymentSheetWithReceipt(QWidget* sheet, const QString& paymentId) {
  // The window is taken before the close, because the form may be gone afterwards. The guarded
  // pointer covers the window itself going away before the prompt is shown.
  QPointer<QWidget> window = sheet ? sheet->window() : nullptr;
  AppBottomSheet::closeEnclosing(sheet, true);
  if (!window) return;
  // Not awaited: the opener gets its true as soon as the sheet closes.
  QTimer::singleShot(0, window, [window, paymentId] {
    if (window) showPaymentReceiptPrompt(window, paymentId);
  });
}

}  // namespace quorvi
