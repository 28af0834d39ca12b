/*
 * Builds the widgets that show a student's credit: totals with an optional warning about older
 * records, label and amount rows, and a fold-out list of where a payment's money went. Nothing is
 * fetched or calculated beyond what the ledger and trace objects already carry. Each constructor
 * reads the theme and language once and lays out its children, so new data needs a new widget. The
 * fold-out list builds its lines first and hands them as a body to the collapsible section, which
 * owns and hides them from then on.
 */
#include "features/finance/presentation/widgets/credit_timeline/credit_views.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/utils/currency_formatter.h"
#include "core/widgets/icons/material_icon_mark.h"
#include "features/finance/presentation/labels/finance_labels.h"
#include "features/finance/presentation/widgets/common/finance_summary_surface.h"
#include "features/finance/presentation/widgets/common/money_text.h"
#include "features/finance/presentation/widgets/payment_history/payment_history_parts.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvi {

// Text of only spaces counts as blank and gets the fallback wording. Anything else is wrapped in a
// temporary obligation with just its description set, because the shared label function takes an
// obligation and not a bare string.
QString creditDueLabel(const QString& storedDescription, const AppLocalizations& l10n) {
  if (!storedDescription.trimmed().isEmpty()) {
    BillingObligation due;
    due.description = storedDescription;
    return localizedDescription(due, l10n);
  }
  return l10n.isEnglish() ? QStringLiteral("Older due with unavailable details") : QStringLiteral("مستحق قديم لا تتوفر تفاصيله");
}

CreditBalanceSummary::CreditBalanceSummary(const StudentCreditLedger& ledger, const QString& currency, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("CreditBalanceSummary"));
  const AppLocalizations& l10n = AppLocalizations::of(parent ? parent : this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  // Used twice: as the heading of the surface and as the label of its first row, the only one
  // flagged true.
  const QString title = l10n.pick(u"المبلغ المتبقي للطالب", u"Current student credit");
  column->addWidget(new FinanceSummarySurface(
      title,
      {{title, ledger.remainingCredit, currency, true},
       {l10n.pick(u"إجمالي المدفوعات المستلمة", u"Total payments received"), ledger.totalPaid, currency, false},
       {l10n.pick(u"المستخدم في سداد المستحقات", u"Used to pay dues"), ledger.totalAllocated, currency, false},
       {l10n.pick(u"المبالغ المستردة أو المصححة", u"Refunded or corrected"), ledger.totalReversed, currency, false}},
      this));
  // A legacy amount of zero adds no widget at all, so the column leaves no gap below the surface.
  if (ledger.legacyUnallocated > 0) column->addWidget(new CreditLegacyWarning(ledger.legacyUnallocated, currency, this));
}

// Static, so the wording can be had without building the widget. Only the exact code "en" selects
// English; every other code gets the Arabic sentence. The amount is formatted with that same code,
// so number and sentence agree.
QString CreditLegacyWarning::text(qint64 amount, const QString& currency, QStringView languageCode) {
  const QString money = CurrencyFormatter::format(amount, currency, languageCode);
  if (languageCode == u"en")
    return QStringLiteral("Older financial records worth %1 do not contain enough allocation details to treat them "
                          "as available credit. Review the payment history before taking action.")
        .arg(money);
  return QStringLiteral("توجد سجلات مالية قديمة بقيمة %1 لا تحتوي على تفاصيل توزيع كافية، لذلك لم تُعتبر رصيدًا "
                        "متاحًا. راجع سجل المدفوعات قبل اتخاذ أي إجراء.")
      .arg(money);
}

CreditLegacyWarning::CreditLegacyWarning(qint64 amount, const QString& currency, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CreditLegacyWarning"));
  const AppTheme& theme = AppTheme::current();
  const AppLocalizations& l10n = AppLocalizations::of(parent ? parent : this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 12, 14, 12);
  row->setSpacing(10);
  row->addWidget(new MaterialIconMark(payment_history::icons::warning, 22, [](const AppTheme& t) { return t.scheme.onTertiaryContainer; }, {}, this), 0,
                 Qt::AlignTop);
  // The text and the icon both use onTertiaryContainer, the counterpart of the tertiaryContainer
  // fill drawn in paintEvent. Change the colours together or the contrast is lost.
  QLabel* label = payment_history::textLabel(text(amount, currency, l10n.localeName()), theme.textTheme.bodyMedium,
                                             this, false, &AppColorScheme::onTertiaryContainer);
  label->setObjectName(QStringLiteral("credit-legacy-text"));
  row->addWidget(label, 1);
}

// Qt paints a parent before its children, so this rounded fill ends up behind the icon and the
// text. The colour is looked up at each paint and so follows the current theme.
void CreditLegacyWarning::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(QRectF(rect()), 14, 14);
  p.fillPath(path, AppTheme::current().scheme.tertiaryContainer);
}

CreditTraceMoneyRow::CreditTraceMoneyRow(const QString& label, qint64 amount, const QString& currency,
                                         bool emphasized, QWidget* parent)
    : QWidget(parent) {
  const AppTextTheme& text = AppTheme::current().textTheme;
  const AppTextStyle& style = emphasized ? text.titleMedium : text.bodyMedium;
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 2, 0, 2);
  // The stretch of 1 gives the label all the spare width, which pushes the amount to the end of
  // the line in either layout direction.
  row->addWidget(payment_history::textLabel(label, style, this, emphasized), 1);
  auto* money = new MoneyText(amount, currency, style, this);
  money->setObjectName(QStringLiteral("credit-money"));
  row->addWidget(money);
}

// Takes over `body`: it becomes a child of this section and is deleted with it. It must not be
// null, since it is used here without a check.
CreditCollapsibleSection::CreditCollapsibleSection(const QString& title, QWidget* body, QWidget* parent)
    : QWidget(parent), title_(title), body_(body) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  header_ = new QPushButton(this);
  header_->setFlat(true);
  header_->setCursor(Qt::PointingHandCursor);
  // The alignment is worked out once from the layout direction at construction; a later change of
  // direction does not move the title.
  header_->setStyleSheet(QStringLiteral("text-align: %1; padding: 4px 0;")
                             .arg(isRightToLeft() ? QStringLiteral("right") : QStringLiteral("left")));
  ThemeApplier::followColor(header_, QPalette::ButtonText, [](const AppTheme& t) { return QColor(t.scheme.primary); });
  column->addWidget(header_);
  body_->setParent(this);
  column->addWidget(body_);
  connect(header_, &QPushButton::clicked, this, [this] { setOpen(!isOpen()); });
  // Comes last because setOpen needs both the header and the body. Hiding the body explicitly also
  // keeps it closed when the section itself is first shown.
  setOpen(false);
}

// The body's visibility is the whole state; no separate flag has to be kept in step. With the
// title "Uses", a left-to-right section reads "▸  Uses" when closed and "▾  Uses" when open;
// right-to-left, the closed arrow points the other way.
void CreditCollapsibleSection::setOpen(bool open) {
  body_->setVisible(open);
  const QString closed = isRightToLeft() ? QStringLiteral("◂  ") : QStringLiteral("▸  ");
  header_->setText((open ? QStringLiteral("▾  ") : closed) + title_);
}

// Asks isHidden and not isVisible, because isVisible is also false while a parent is not yet on
// screen. An opened section therefore reports open even before its window is shown.
bool CreditCollapsibleSection::isOpen() const { return !body_->isHidden(); }

CreditAllocationExpansion::CreditAllocationExpansion(const CreditPaymentTrace& trace, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("CreditAllocationExpansion"));
  const AppTheme& theme = AppTheme::current();
  const AppLocalizations& l10n = AppLocalizations::of(parent ? parent : this);
  auto* body = new QWidget();
  // The body has no parent yet and so inherits no direction. Setting it here gives the lines the
  // direction of the language, and it stays after the section adopts the body.
  body->setLayoutDirection(l10n.layoutDirection());
  auto* lines = new QVBoxLayout(body);
  lines->setContentsMargins(0, 0, 0, 0);
  lines->setSpacing(6);
  // Cancelled allocations are listed too. A trace without allocations still gives a section, with
  // nothing under its title.
  for (const CreditAllocationTrace& allocation : trace.allocations) {
    auto* line = new QWidget(body);
    line->setObjectName(QStringLiteral("credit-allocation-") + allocation.id);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(0);
    texts->addWidget(payment_history::textLabel(creditDueLabel(allocation.obligationDescription, l10n),
                                                theme.textTheme.bodyMedium, line));
    if (allocation.isDeleted) {
      texts->addWidget(payment_history::textLabel(
          l10n.pick(u"تم إلغاء هذا الاستخدام لاحقًا وعاد المبلغ إلى رصيد الطالب",
                    u"This use was later cancelled and returned to the student's credit"),
          theme.textTheme.bodySmall, line, false, &AppColorScheme::onSurfaceVariant));
    }
    row->addLayout(texts, 1);
    // The currency comes from the trace, as the payment has one currency for all its allocations.
    auto* money = new MoneyText(allocation.effectiveAmount(), trace.currency, theme.textTheme.bodyMedium, line);
    money->setObjectName(QStringLiteral("credit-allocation-amount"));
    row->addWidget(money);
    lines->addWidget(line);
  }
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  section_ = new CreditCollapsibleSection(l10n.pick(u"أين استُخدم المبلغ", u"Where the money was used"), body, this);
  column->addWidget(section_);
}

}  // namespace quorvi
