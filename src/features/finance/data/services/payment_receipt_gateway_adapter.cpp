/*
 * Binds the receipt service to a gateway made of two callables, so that the caller works with
 * plain contents and texts instead of the service's own types. One callable translates what the
 * service gathered; the other loads the payment again, turns the texts into labels and has the
 * service draw them. Both capture the service by reference, so it must outlive the gateway and its
 * copies.
 */
#include "features/finance/data/services/payment_receipt_gateway_adapter.h"

#include "features/finance/data/services/payment_receipt_service.h"

namespace quorvi {

PaymentReceiptGateway paymentReceiptGatewayOf(PaymentReceiptService& service) {
  PaymentReceiptGateway gateway;
  gateway.load = [&service](const QString& paymentId) -> Result<std::optional<PaymentReceiptContent>> {
    auto data = service.load(paymentId);
    if (!data) return std::unexpected(data.error());
    // A successful load without a payment stays a success with nothing inside; the error branch
    // above is for a load that failed.
    if (!data->has_value()) return std::optional<PaymentReceiptContent>();
    const PaymentReceiptData& d = **data;
    return std::optional(PaymentReceiptContent{.paymentId = paymentId, .studentName = d.studentName,
                                               .paidAt = d.paidAt, .amount = d.amount, .currency = d.currency,
                                               .allocations = d.allocations, .credit = d.credit});
  };
  gateway.buildPdf = [&service](const QString& paymentId,
                                const PaymentReceiptTexts& texts) -> std::expected<QString, QString> {
    auto data = service.load(paymentId);
    if (!data) return std::unexpected(data.error().message());
    if (!data->has_value()) return std::unexpected(QStringLiteral("The payment no longer exists."));
    PaymentReceiptLabels labels = PaymentReceiptLabels::forLanguage(texts.languageCode, texts.dueLabel);
    labels.title = texts.title;
    labels.numberPrefix = texts.numberPrefix;
    labels.date = texts.date;
    labels.student = texts.student;
    labels.method = texts.method;
    labels.descriptionColumn = texts.descriptionColumn;
    labels.amountColumn = texts.amountColumn;
    labels.total = texts.total;
    labels.credit = texts.credit;
    labels.notes = texts.notes;
    labels.footer = texts.footer;
    // An unset formatter leaves the one forLanguage chose, since calling an empty std::function
    // would throw.
    if (texts.formatMoney) labels.formatMoney = texts.formatMoney;
    if (texts.formatDate) labels.formatDate = texts.formatDate;
    if (texts.methodLabel) labels.methodLabel = texts.methodLabel;
    return service.buildPdf(**data, labels);
  };
  return gateway;
}

}  // namespace quorvi
