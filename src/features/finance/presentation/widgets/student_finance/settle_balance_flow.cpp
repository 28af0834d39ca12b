/*
 * Runs the waiver of a student's remaining balance as a chain of preview, question and write. The
 * preview supplies the amounts named in the question, and nothing is written unless the user
 * confirms. Each step that may outlast the calling widget is followed by a check that the widget
 * is still there. Every early exit returns a finished future, so a caller can wait on it in the
 * same way as on the full flow.
 */
#include "features/finance/presentation/widgets/student_finance/settle_balance_flow.h"

#include "features/finance/student_finance_recipe.h"
#include "core/utils/currency_formatter.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "l10n/app_localizations.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace quorvi {

namespace {

SettleBalanceActions registeredSettleBalanceActions() {
  StudentBalanceWrites writes = registeredStudentBalanceWrites();
  return SettleBalanceActions{.preview = std::move(writes.previewSettlement), .settle = std::move(writes.settleBalance)};
}

}  // namespace

// Skips amounts of 0 or less, so an empty result means there is nothing to waive;
// confirmSettleBalance() relies on that. With EGP 300, SAR 0, USD 20 and USD as the student's
// currency, the USD amount comes first, then EGP, and SAR is left out.
QString settlementAmountsText(const std::map<QString, qint64>& amounts, const QString& currency, bool english) {
  const QString language = english ? QStringLiteral("en") : QStringLiteral("ar");
  QStringList parts;
  if (auto own = amounts.find(currency); own != amounts.end() && own->second > 0)
    parts << CurrencyFormatter::format(own->second, own->first, language);
  // The map iterates in order of currency code, which keeps the rest of the list in a stable
  // order.
  for (const auto& [code, amount] : amounts)
    if (code != currency && amount > 0) parts << CurrencyFormatter::format(amount, code, language);
  return parts.join(english ? QStringLiteral(", ") : QStringLiteral("، "));
}

QFuture<void> confirmSettleBalance(QWidget* context, const QString& currency, const QString& studentId) {
  return confirmSettleBalance(context, currency, studentId, registeredSettleBalanceActions());
}

QFuture<void> confirmSettleBalance(QWidget* context, const QString& currency, const QString& studentId,
                                   SettleBalanceActions actions) {
  QPointer<QWidget> view(context);
  if (!view) return QtFuture::makeReadyFuture();
  // Taken once as a plain bool, so the step after the dialog can choose its words without going
  // back to the widget.
  const bool english = AppLocalizations::of(context).isEnglish();
  const auto pick = [english](QStringView arabic, QStringView englishText) {
    return (english ? englishText : arabic).toString();
  };
  // Both are required up front, so the user is never asked to confirm something that could not be
  // carried out.
  if (!actions.preview || !actions.settle) {
    AppSnackBar::showError(context, QStringLiteral("no balance adjustment service"));
    return QtFuture::makeReadyFuture();
  }
  const Result<std::map<QString, qint64>> preview = actions.preview(studentId);
  // The preview is a callback and may have outlived the widget; showing a message on it would then
  // use a dangling pointer.
  if (!view) return QtFuture::makeReadyFuture();
  if (!preview) {
    AppSnackBar::showError(context, preview.error().message());
    return QtFuture::makeReadyFuture();
  }
  const QString amounts = settlementAmountsText(*preview, currency, english);
  if (amounts.isEmpty()) {
    AppSnackBar::showInfo(context, pick(u"مفيش مبلغ متبقي على الطالب", u"Nothing is owed"));
    return QtFuture::makeReadyFuture();
  }
  const QString message =
      english ? QStringLiteral("The amount still owed up to this month (") + amounts +
                    QStringLiteral(") will be waived and the balance becomes zero. Paid amounts stay as they are and "
                                   "future months are not affected.")
              : QStringLiteral("هيتلغي المتبقي على الطالب لحد الشهر ده (") + amounts +
                    QStringLiteral(") ورصيده هيبقى صفر. المدفوع هيفضل زي ما هو، والشهور الجاية مش هتتأثر.");
  // Shared ownership keeps the write callable alive after this function returns, until the
  // dialog's answer has been handled.
  auto settle = std::make_shared<std::function<Result<std::map<QString, qint64>>(const QString&)>>(
      std::move(actions.settle));
  return ConfirmationDialog::show(context, pick(u"تسوية رصيد الطالب", u"Settle student balance"), message, {},
                                  pick(u"سوّي الرصيد", u"Settle"))
      .then(context, [view, settle, studentId, english](bool confirmed) {
        if (!confirmed || !view) return;
        const Result<std::map<QString, qint64>> settled = (*settle)(studentId);
        // Checked again because the write may also outlast the widget. The balance is settled by
        // then; only the message is dropped.
        if (!view) return;
        if (!settled) {
          // Nothing was waived: the write is all or nothing.
          AppSnackBar::showError(view, settled.error().message());
          return;
        }
        AppSnackBar::showSuccess(view, english ? QStringLiteral("Balance settled") : QStringLiteral("تمت تسوية الرصيد"));
      });
}

}  // namespace quorvi
