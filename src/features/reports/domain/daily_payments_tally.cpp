/*
 * Sums a day's payments into gross, reversed and net amounts, per payment and per method. Payments
 * are walked newest first, and each one's reversal is converted to the base currency once. That
 * same part feeds the entry, the method total and the reversed sum, so the nets of the entries and
 * of the methods both add up to netTotal().
 */
#include "features/reports/domain/daily_payments_tally.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace quorvi {

namespace {

const QString kNoPayerName = QStringLiteral("—");

// The base-currency share of what was reversed, halves away from zero and
// never more than the payment itself.
qint64 tallyReversedPart(const Payment& payment, qint64 reversed) {
  // The zero amount is caught here because it is the divisor below.
  if (reversed <= 0 || payment.amount == 0) return 0;
  // For a payment of 100 worth 5000 in base currency, 25 reversed gives 5000 x 25 / 100 = 1250.
  const double share = double(payment.amountInBaseCurrency) * double(reversed) / double(payment.amount);
  return std::min<qint64>(qint64(std::llround(share)), payment.amountInBaseCurrency);
}

// Two spellings of one method share a total this way; other methods, and none, pass unchanged.
std::optional<QString> tallyMethod(const std::optional<QString>& method) {
  if (method && *method == u"vodafone") return QStringLiteral("vodafone_cash");
  return method;
}

}  // namespace

DailyPaymentsTally DailyPaymentsTally::build(const QDateTime& day, const std::vector<Payment>& payments,
                                             const QHash<QString, qint64>& reversedByPayment,
                                             const QHash<QString, QString>& studentNames) {
  std::vector<const Payment*> ordered;
  ordered.reserve(payments.size());
  for (const Payment& p : payments) ordered.push_back(&p);
  // This order also decides which method is first met, and so how methods with equal counts are
  // listed.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const Payment* a, const Payment* b) { return a->paidAt > b->paidAt; });

  DailyPaymentsTally tally;
  // `day` only labels the tally: the payments are not filtered by it.
  tally.day = day.date().startOfDay();
  tally.paymentCount = int(payments.size());
  QSet<QString> payers;
  std::vector<DailyTallyMethodTotal> methods;  // in the order first met
  for (const Payment* payment : ordered) {
    const qint64 base = payment->amountInBaseCurrency;
    const qint64 part = tallyReversedPart(*payment, reversedByPayment.value(payment->id, 0));
    const qint64 net = base - part;
    const std::optional<QString> method = tallyMethod(payment->method);

    // Two empty optionals compare equal, so payments without a method share one total.
    auto total = std::find_if(methods.begin(), methods.end(),
                              [&](const DailyTallyMethodTotal& m) { return m.method == method; });
    // Inserting may move the vector's storage, so the iterator is taken again from insert.
    if (total == methods.end()) total = methods.insert(methods.end(), DailyTallyMethodTotal{.method = method});
    ++total->count;
    total->amount += net;

    tally.entries.push_back(DailyTallyEntry{
        .studentName = studentNames.value(payment->studentId, kNoPayerName),
        .paidAt = payment->paidAt,
        .method = method,
        .netAmount = net,
        .reversed = part > 0,
    });
    tally.grossTotal += base;
    tally.reversedTotal += part;
    // A set, so a student with two payments is one payer.
    payers.insert(payment->studentId);
  }
  // Ordered through indices: GCC 12 warns, wrongly, that stable_sort's
  // rotation of these totals reads an uninitialised optional.
  std::vector<std::size_t> order(methods.size());
  std::iota(order.begin(), order.end(), std::size_t(0));
  // Counts of 1, 3 and 3 give the order 1, 2, 0.
  std::stable_sort(order.begin(), order.end(),
                   [&methods](std::size_t a, std::size_t b) { return methods[a].count > methods[b].count; });
  tally.methodTotals.reserve(methods.size());
  for (const std::size_t i : order) tally.methodTotals.push_back(std::move(methods[i]));
  tally.payerCount = int(payers.size());
  return tally;
}

}  // namespace quorvi
