/*
 * Builds the plan, price and discount texts for a private student in English or Arabic. The
 * billing calculator works out the adjusted amount once, and the adjustment label, the charged
 * price and the adjustment flag are all derived from that one answer. planPricePriced adds the
 * plan's unit to an amount that is already formatted.
 */
#include "features/private_students/domain/private_plan_price.h"

#include "core/utils/app_date_formatter.h"
#include "core/utils/arabic_numerals.h"
#include "core/utils/currency_formatter.h"
#include "features/billing/domain/student_billing_calculator.h"
#include "features/students/domain/student.h"

namespace quorvi {

namespace {

bool planPriceIsEnglish(QStringView languageCode) { return languageCode == u"en"; }

QString planPricePriced(PrivateBillingPlan plan, QStringView languageCode, const QString& money, int cycleSize) {
  const bool en = planPriceIsEnglish(languageCode);
  switch (plan) {
    case PrivateBillingPlan::course: {
      // Only the course text needs localizing here: arg writes the cycle size in Western digits,
      // while the other plans add no digits to the formatted money.
      const QString text = en ? QStringLiteral("%1 per %2 lessons").arg(money).arg(cycleSize)
                              : QStringLiteral("%1 لكل %2 حصص").arg(money).arg(cycleSize);
      return ArabicNumerals::localize(text, languageCode);
    }
    case PrivateBillingPlan::monthly:
      return money + (en ? QStringLiteral(" / month") : QStringLiteral(" / شهر"));
    case PrivateBillingPlan::perSession:
      break;
  }
  return money + (en ? QStringLiteral(" / session") : QStringLiteral(" / حصة"));
}

}  // namespace

PrivatePlanPrice PrivatePlanPrice::of(QStringView languageCode, const Student& student) {
  const bool en = planPriceIsEnglish(languageCode);
  // Narrowed to the two supported codes, so a code such as fr gives Arabic in the formatters as
  // well as in the labels here.
  const QStringView lang = en ? QStringView(u"en") : QStringView(u"ar");
  PrivatePlanPrice out;
  out.plan = privateBillingPlanOf(student.paymentType);
  switch (out.plan) {
    case PrivateBillingPlan::perSession:
      out.planLabel = en ? QStringLiteral("Per Session") : QStringLiteral("بالحصة");
      break;
    case PrivateBillingPlan::monthly:
      out.planLabel = en ? QStringLiteral("Monthly") : QStringLiteral("شهري");
      break;
    case PrivateBillingPlan::course:
      out.planLabel = en ? QStringLiteral("Every N sessions") : QStringLiteral("كل عدد حصص");
      break;
  }

  const auto adjusted = StudentBillingCalculator::calculateAdjustedAmount(student.sessionPrice, student);
  // Exemption is tested first, so an exempt student gets this label whatever discount is set.
  if (adjusted.isExempt) {
    out.adjustmentLabel = en ? QStringLiteral("Exempt from payment") : QStringLiteral("معفي");
  } else if (adjusted.discountAmount > 0) {
    // A percentage discount shows the configured rate; any other type shows the money the
    // calculator took off.
    if (student.discountType == u"percentage") {
      const QString value = ArabicNumerals::localize(QString::number(student.discountValue), lang);
      out.adjustmentLabel = en ? QStringLiteral("%1% off").arg(value) : QStringLiteral("خصم %1٪").arg(value);
    } else {
      const QString money = CurrencyFormatter::format(adjusted.discountAmount, student.currency, lang);
      out.adjustmentLabel = en ? QStringLiteral("%1 off").arg(money) : QStringLiteral("خصم %1").arg(money);
    }
  }

  // Only the course text prints this number; the other plans ignore it.
  const int cycleSize = student.sessionsPerBillingCycle.value_or(0);
  out.baseAmount = CurrencyFormatter::format(student.sessionPrice, student.currency, lang);
  out.basePrice = planPricePriced(out.plan, lang, out.baseAmount, cycleSize);
  out.chargedPrice = planPricePriced(out.plan, lang,
                                     CurrencyFormatter::format(adjusted.adjustedAmount, student.currency, lang),
                                     cycleSize);
  out.hasAdjustment = adjusted.isExempt || adjusted.discountAmount >= 1;
  return out;
}

std::optional<QString> PrivatePlanPrice::appliesFrom(QStringView languageCode, const Student& student,
                                                     const QDateTime& now) {
  // A start equal to now already counts as in effect.
  if (!student.billingConfigEffectiveAt || *student.billingConfigEffectiveAt <= now) return std::nullopt;
  const bool en = planPriceIsEnglish(languageCode);
  const QString date = AppDateFormatter::weekdayDate(en ? u"en" : u"ar", *student.billingConfigEffectiveAt);
  return en ? QStringLiteral("Applies from %1").arg(date) : QStringLiteral("يسري من %1").arg(date);
}

}  // namespace quorvi
