/*
 * Builds the top block of the payment history as a column: a header with the student's name, two
 * figures side by side and a credit band when there is credit. The figures share one builder,
 * summaryFigure, and the amounts go through CurrencyFormatter with the same currency and language.
 * The totals are shown as given; the code here adds up nothing.
 */
#include "features/finance/presentation/widgets/payment_history/payment_history_summary.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/utils/currency_formatter.h"
#include "core/widgets/icons/material_icon_mark.h"
#include "core/widgets/illustrations/quorvi_illustration.h"
#include "features/finance/presentation/widgets/payment_history/payment_history_labels.h"
#include "features/finance/presentation/widgets/payment_history/payment_history_parts.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// One figure: icon and label, then the value shrunk to one line.
QWidget* summaryFigure(const MaterialIcon& icon, const QColor& colour, const QString& label, const QString& value,
                       const QString& name, QWidget* parent) {
  const AppTheme& theme = AppTheme::current();
  auto* box = new payment_history::FilledPanel(payment_history::tinted(colour, 0.08), 16, parent);
  box->setObjectName(name);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(14, 12, 14, 12);
  auto* top = new QHBoxLayout();
  top->setSpacing(6);
  top->addWidget(new MaterialIconMark(icon, 18, colour, {}, box));
  // The caption takes a scheme role and so follows the theme, while the icon, the tint and the
  // value keep the meaning-bearing colour passed in.
  QLabel* caption = payment_history::textLabel(label, theme.textTheme.labelMedium, box, false,
                                               &AppColorScheme::onSurfaceVariant);
  // textLabel turns word wrap on, so one-line texts have to turn it off again.
  caption->setWordWrap(false);
  top->addWidget(caption, 1);
  column->addLayout(top);
  QLabel* amount = payment_history::textLabel(value, theme.textTheme.titleLarge, box, true, colour);
  amount->setWordWrap(false);
  amount->setObjectName(name + QStringLiteral("-value"));
  column->addWidget(amount);
  return box;
}

}  // namespace

// The block is filled once, here, and has no setters. Changed totals or another currency need a
// new widget.
PaymentHistorySummary::PaymentHistorySummary(const QString& studentName, const StudentPaymentHistoryTotals& totals,
                                             const QString& currency, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("payment-history-summary"));
  const AppTheme& theme = AppTheme::current();
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const QString language = l10n.localeName();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  auto* header = new payment_history::FilledPanel(payment_history::tinted(theme.scheme.primary, 0.08), 20, this);
  // The tint is worked out from the primary colour, not a scheme role, so it has to be computed
  // again when a theme is applied. The lambda reads AppTheme::current() afresh because the `theme`
  // used above belongs to the moment of building.
  ThemeApplier::restyleOnApply(header, [header] {
    header->setFill(payment_history::tinted(AppTheme::current().scheme.primary, 0.08));
  });
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(18, 12, 18, 12);
  QLabel* name = payment_history::textLabel(studentName, theme.textTheme.titleLarge, header, true);
  name->setObjectName(QStringLiteral("payment-history-student"));
  // Room for two lines of a wrapped name: with a line spacing of 20 the limit is 44 pixels.
  name->setMaximumHeight(QFontMetrics(name->font()).lineSpacing() * 2 + 4);
  headerRow->addWidget(name, 1);
  headerRow->addWidget(new QuorviIllustration(QuorviScene::payments, 124, header));
  column->addWidget(header);

  auto* figures = new QHBoxLayout();
  figures->setSpacing(12);
  const QColor green = QColor::fromRgba(payment_history::kNormalColour);
  figures->addWidget(summaryFigure(payment_history::icons::cash, green, l10n.pick(u"إجمالي المدفوع", u"Total paid"),
                                   CurrencyFormatter::format(totals.paid, currency, language),
                                   QStringLiteral("payment-history-paid"), this),
                     1);
  // This one test picks both the icon and the colour. A remaining amount of 0 or below counts as
  // settled and shows the green check; 1 already shows the alert in the partial colour.
  const bool settled = totals.remaining < 1;
  figures->addWidget(summaryFigure(settled ? payment_history::icons::checkCircle : payment_history::icons::alert,
                                   settled ? green : QColor::fromRgba(payment_history::kPartialColour),
                                   l10n.pick(u"المستحق حاليًا", u"Outstanding"),
                                   CurrencyFormatter::format(totals.remaining, currency, language),
                                   QStringLiteral("payment-history-outstanding"), this),
                     1);
  column->addLayout(figures);

  // Zero or negative credit adds no band at all, so the column ends with the figures.
  if (totals.credit > 0) {
    const QColor blue = QColor::fromRgba(payment_history::kCreditColour);
    auto* band = new payment_history::FilledPanel(payment_history::tinted(blue, 0.10), 14, this);
    band->setObjectName(QStringLiteral("payment-history-credit"));
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(14, 10, 14, 10);
    row->addWidget(new MaterialIconMark(payment_history::icons::wallet, 20, blue, {}, band));
    row->addWidget(payment_history::textLabel(payment_history::unallocatedCreditText(l10n),
                                              theme.textTheme.bodyMedium, band, true, blue),
                   1);
    // The value has no stretch and no wrap, so the label beside it takes the spare width.
    QLabel* value = payment_history::textLabel(CurrencyFormatter::format(totals.credit, currency, language),
                                               theme.textTheme.titleMedium, band, true, blue);
    value->setWordWrap(false);
    row->addWidget(value);
    column->addWidget(band);
  }
}

}  // namespace quorvi
