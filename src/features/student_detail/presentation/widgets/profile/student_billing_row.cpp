/*
 * Shows one billing plan as a main line, an optional discounted price and a caption. The plan's
 * mode, price and currency come in as arguments, while exemption and discount are read from the
 * student, so the same adjustment applies to whichever plan is shown. The static functions produce
 * the texts and the constructor places them. The student is used during construction and not kept,
 * so later changes need a new row.
 */
#include "features/student_detail/presentation/widgets/profile/student_billing_row.h"

#include "core/theme/app_semantic_colors.h"
#include "core/theme/app_theme.h"
#include "core/utils/currency_formatter.h"
#include "features/billing/domain/student_billing_calculator.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_glyph_tile.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_text.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quorvi {

namespace {
// Equal to StudentBasicInfoRow::kTileSize, so the tiles of both kinds of row have the same size;
// change the two together.
constexpr int kBillingRowTile = 34;

bool billingRowExempt(const Student& student) { return student.billingAdjustment == student_values::kExempt; }
}  // namespace

StudentBillingRow::StudentBillingRow(Student student, QString billingMode, qint64 price, QString currency,
                                     QString caption, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("StudentBillingRow"));
  const AppLocalizations& l10n = AppLocalizations::current();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 6, 0, 6);
  row->setSpacing(12);
  row->addWidget(new StudentDetailGlyphTile(QuorviGlyph::wallet, kBillingRowTile, this), 0, Qt::AlignVCenter);

  auto* texts = new QVBoxLayout;
  texts->setContentsMargins(0, 0, 0, 0);
  texts->setSpacing(2);
  main_ = StudentDetailText::make(mainLine(student, billingMode, price, currency, l10n), StudentDetailText::value(), 2,
                                  this);
  main_->setObjectName(QStringLiteral("billingMainLine"));
  // The text already says the student is exempt; this only changes its colour. A function is
  // passed instead of a fixed colour so that it can read the scheme current when it is called.
  if (billingRowExempt(student)) {
    main_->setColorFn([] { return AppSemanticColors::of(AppTheme::current().scheme).due; });
  }
  texts->addWidget(main_);
  // Without a discount discount_ stays null and the caption follows the main line directly.
  if (const std::optional<QString> line = discountLine(student, price, currency, l10n)) {
    discount_ = StudentDetailText::make(*line, StudentDetailText::value(), 1, this);
    discount_->setObjectName(QStringLiteral("billingDiscountLine"));
    discount_->setColorFn([] { return AppSemanticColors::of(AppTheme::current().scheme).paid; });
    texts->addWidget(discount_);
  }
  caption_ = StudentDetailText::make(caption, StudentDetailText::caption(), 2, this);
  caption_->setObjectName(QStringLiteral("billingCaption"));
  texts->addWidget(caption_);
  row->addLayout(texts, 1);
}

QString StudentBillingRow::modeLabel(const QString& billingMode, const AppLocalizations& l10n) {
  if (billingMode == u"monthly") return l10n.pick(u"شهري", u"Monthly");
  // These three modes share one label, and the number of sessions itself is not part of it.
  if (billingMode == u"specific_sessions" || billingMode == u"prepaid_session_package" ||
      billingMode == u"postpaid_session_cycle") {
    return l10n.pick(u"كل عدد حصص", u"Every N sessions");
  }
  // This is also the fallback for an empty or unknown mode.
  return l10n.pick(u"بالحصة", u"Per Session");
}

QString StudentBillingRow::mainLine(const Student& student, const QString& billingMode, qint64 price,
                                    const QString& currency, const AppLocalizations& l10n) {
  // Exemption is tested first and hides both mode and price, even for a group's plan with a price
  // of its own.
  if (billingRowExempt(student)) return l10n.pick(u"معفي من الدفع", u"Exempt from payment");
  return modeLabel(billingMode, l10n) + QStringLiteral(" · ") +
         CurrencyFormatter::format(price, currency, l10n.localeName());
}

// The discount is worked out from the price passed in, not from the student's own session price. A
// student in two groups therefore gets a separate discounted amount on each group's row. An exempt
// student gets no line here, since billingAdjustment holds a single value.
std::optional<QString> StudentBillingRow::discountLine(const Student& student, qint64 price, const QString& currency,
                                                       const AppLocalizations& l10n) {
  if (student.billingAdjustment != student_values::kDiscount) return std::nullopt;
  const qint64 adjusted = StudentBillingCalculator::calculateAdjustedAmount(price, student).adjustedAmount;
  return l10n.pick(u"بعد الخصم: ", u"After discount: ") + CurrencyFormatter::format(adjusted, currency, l10n.localeName());
}

}  // namespace quorvi
