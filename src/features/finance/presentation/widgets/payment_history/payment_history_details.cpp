/*
 * Builds the details of one payment and opens them as a dialog in a wide window or as a bottom
 * sheet otherwise. The details stack a title, a coloured block with the amount and date, a panel
 * of facts and a panel of allocations. Both panels are made by the same helper, which takes
 * finished row widgets and puts dividers between them. The texts are formatted while the widgets
 * are built, so the view does not follow later changes to the payment.
 */
#include "features/finance/presentation/widgets/payment_history/payment_history_details.h"

#include "core/theme/app_theme.h"
#include "core/theme/fixed_color.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/theme/theme_applier.h"
#include "core/utils/currency_formatter.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/icons/material_icon_mark.h"
#include "features/finance/presentation/widgets/payment_history/payment_history_labels.h"
#include "features/finance/presentation/widgets/payment_history/payment_history_parts.h"
#include "l10n/app_localizations.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// A rounded panel in the field colour with a thin divider between rows.
QWidget* detailsSection(const std::vector<QWidget*>& rows, QWidget* parent) {
  // The rows arrive finished and become children of the panel, which then owns them. Dividers go
  // before each row but the first, so three rows get two. An empty list would leave a bare panel;
  // both callers put in at least one row.
  auto* panel = new payment_history::FilledPanel(&QuorviSurfaces::field, 16, parent);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(14, 6, 14, 6);
  column->setSpacing(0);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) {
      auto* divider = new QFrame(panel);
      divider->setFixedHeight(1);
      divider->setAutoFillBackground(true);
      // The divider's colour is given as a function of the theme, not as a colour read once here.
      ThemeApplier::followColor(divider, QPalette::Window, [](const AppTheme& t) { return QColor(t.scheme.outlineVariant); });
      column->addWidget(divider);
    }
    rows[i]->setParent(panel);
    column->addWidget(rows[i]);
  }
  return panel;
}

// The row is returned without a parent, and detailsSection gives it one. `name` identifies the
// row, and the value label gets the same name with "-value" added, so the names of the rows should
// differ.
QWidget* detailsRow(const QString& label, const QString& value, const QString& name) {
  const AppTheme& theme = AppTheme::current();
  auto* row = new QWidget();
  row->setObjectName(name);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 10, 0, 10);
  QLabel* caption = payment_history::textLabel(label, theme.textTheme.bodyMedium, row, false,
                                               &AppColorScheme::onSurfaceVariant);
  caption->setWordWrap(false);
  line->addWidget(caption);
  QLabel* shown = payment_history::textLabel(value, theme.textTheme.bodyMedium, row, true);
  shown->setObjectName(name + QStringLiteral("-value"));
  // AlignTrailing follows the layout direction: the right side in a left-to-right row, the left in
  // a right-to-left one. The stretch below gives the label the rest of the row, so that the
  // alignment has room to show.
  shown->setAlignment(Qt::AlignVCenter | Qt::AlignTrailing);
  line->addWidget(shown, 1);
  return row;
}

}  // namespace

// The first line shows the allocation's label and its effective amount. The currency comes from
// the caller, which passes the payment's own.
PaymentHistoryAllocationTile::PaymentHistoryAllocationTile(const StudentPaymentAllocationEntry& allocation,
                                                           const QString& currency,
                                                           const QHash<QString, QString>& groupNames, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("payment-history-allocation-") + allocation.id);
  const AppTheme& theme = AppTheme::current();
  const AppLocalizations& l10n = AppLocalizations::of(parent ? parent : this);
  const QString language = l10n.localeName();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 10, 0, 10);
  column->setSpacing(6);
  auto* top = new QHBoxLayout();
  top->addWidget(payment_history::textLabel(payment_history::allocationLabel(allocation, groupNames, l10n),
                                            theme.textTheme.bodyMedium, this, true),
                 1);
  QLabel* amount = payment_history::textLabel(CurrencyFormatter::format(allocation.effectiveAmount(), currency, language),
                                              theme.textTheme.bodyMedium, this, true);
  amount->setWordWrap(false);
  top->addWidget(amount);
  column->addLayout(top);
  // Any allocation that is not partial ends here with just the top line. The badge and the three
  // figures below belong to partial ones only.
  if (!payment_history::isPartialAllocation(allocation)) return;
  auto* partial = new QHBoxLayout();
  partial->setSpacing(10);
  auto* badge = new payment_history::FilledPanel(theme.scheme.tertiaryContainer, 11, this);
  badge->setObjectName(QStringLiteral("payment-history-partial-badge"));
  auto* badgeRow = new QHBoxLayout(badge);
  badgeRow->setContentsMargins(10, 2, 10, 2);
  QLabel* badgeText = payment_history::textLabel(l10n.pick(u"دفع جزئي", u"Partial payment"), theme.textTheme.labelSmall,
                                                 badge, true, &AppColorScheme::onTertiaryContainer);
  badgeText->setWordWrap(false);
  badgeRow->addWidget(badgeText);
  partial->addWidget(badge);
  // The prefixes end with a colon and a space of their own, so the formatted money is simply
  // appended. Wrapping is off to keep each prefix and its figure on one line.
  const auto part = [&](QStringView ar, QStringView en, qint64 value) {
    QLabel* l = payment_history::textLabel(l10n.pick(ar, en) + CurrencyFormatter::format(value, currency, language),
                                           theme.textTheme.bodySmall, this, false, &AppColorScheme::onSurfaceVariant);
    l->setWordWrap(false);
    partial->addWidget(l);
  };
  // The obligation is dereferenced without a test, so isPartialAllocation must hold only for
  // allocations that have one. Keep the early return above ahead of this.
  part(u"المطلوب: ", u"Required: ", allocation.obligation->adjustedAmount);
  part(u"هذه الدفعة: ", u"This payment: ", allocation.effectiveAmount());
  part(u"المتبقي على الالتزام: ", u"Remaining on due: ", allocation.remainingOnObligation());
  partial->addStretch();
  column->addLayout(partial);
}

// The entry is read only while the widgets are being built: texts and colours are copied into
// them. A caller may therefore pass an entry that does not outlive the call.
PaymentHistoryDetails::PaymentHistoryDetails(const StudentPaymentHistoryEntry& entry,
                                             const QHash<QString, QString>& groupNames, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("payment-history-details"));
  const AppTheme& theme = AppTheme::current();
  const AppLocalizations& l10n = AppLocalizations::of(parent ? parent : this);
  const QString language = l10n.localeName();
  const QColor status = payment_history::statusColour(entry);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 16, 20, 20);
  column->setSpacing(12);
  column->addWidget(payment_history::textLabel(l10n.pick(u"تفاصيل الدفعة", u"Payment details"),
                                               theme.textTheme.titleLarge, this, true));

  // The status colours (green, and grey for a deleted payment) are the same
  // in light and dark.
  const QColor blockFill = payment_history::tinted(status, 0.10);
  auto* block = new payment_history::FilledPanel([blockFill](const AppColorScheme&) { return blockFill; }, 18, this);
  block->setObjectName(QStringLiteral("payment-history-details-block"));
  auto* blockRow = new QHBoxLayout(block);
  blockRow->setContentsMargins(16, 14, 16, 14);
  blockRow->setSpacing(14);
  blockRow->addWidget(new MaterialIconMark(entry.isDeleted ? payment_history::icons::blocked : payment_history::icons::cash, 44, status,
                                           payment_history::tinted(status, 0.12), block));
  auto* blockText = new QVBoxLayout();
  QLabel* amount = payment_history::textLabel(CurrencyFormatter::format(entry.amount, entry.currency, language),
                                              theme.textTheme.headlineSmall, block, true, status);
  amount->setObjectName(QStringLiteral("payment-history-details-amount"));
  keepColorsFixed(amount, {status});
  // The label's current font is taken as the base, so that only the strike-out changes and the
  // size and weight set by textLabel stay. A deleted payment shows its amount struck out, as on
  // the card.
  QFont amountFont = amount->font();
  amountFont.setStrikeOut(entry.isDeleted);
  amount->setFont(amountFont);
  blockText->addWidget(amount);
  blockText->addWidget(payment_history::textLabel(payment_history::paymentHistoryWhen(language, entry.paidAt),
                                                  theme.textTheme.bodyMedium, block, false,
                                                  &AppColorScheme::onSurfaceVariant));
  blockRow->addLayout(blockText, 1);
  column->addWidget(block);

  // The payment method is always added, so this panel is never empty. The other facts appear only
  // when they have something to say, in this fixed order.
  std::vector<QWidget*> facts;
  facts.push_back(detailsRow(l10n.pick(u"طريقة الدفع", u"Payment method"),
                             payment_history::paymentMethodLabel(l10n, entry.method),
                             QStringLiteral("payment-history-details-method")));
  // Missing notes and notes made up only of whitespace both end as an empty string, and neither
  // gets a row.
  const QString notes = entry.notes ? entry.notes->trimmed() : QString();
  if (!notes.isEmpty())
    facts.push_back(detailsRow(l10n.pick(u"ملاحظات", u"Notes"), notes, QStringLiteral("payment-history-details-notes")));
  // A zero amount adds no row, here and for the credit below. Both are formatted in the payment's
  // currency.
  if (entry.reversedAmount > 0)
    facts.push_back(detailsRow(l10n.pick(u"ملغاة", u"Cancelled"),
                               l10n.pick(u"مرتجع أو مصحح: ", u"Refunded or corrected: ") +
                                   CurrencyFormatter::format(entry.reversedAmount, entry.currency, language),
                               QStringLiteral("payment-history-details-reversed")));
  if (entry.credit > 0)
    facts.push_back(detailsRow(payment_history::unallocatedCreditText(l10n),
                               CurrencyFormatter::format(entry.credit, entry.currency, language),
                               QStringLiteral("payment-history-details-credit")));
  column->addWidget(detailsSection(facts, this));

  column->addWidget(payment_history::textLabel(l10n.pick(u"التخصيصات", u"Allocations"), theme.textTheme.titleMedium,
                                               this, true));
  std::vector<QWidget*> tiles;
  // The tiles come from effectiveAllocations and not from the raw list, so an allocation left out
  // there has no tile here. The pointers are used only inside this loop.
  for (const StudentPaymentAllocationEntry* a : payment_history::effectiveAllocations(entry))
    tiles.push_back(new PaymentHistoryAllocationTile(*a, entry.currency, groupNames, this));
  // A payment without effective allocations gets one line of text in place of tiles, so the panel
  // still has a row. A legacy payment shows the legacy text; any other shows the unallocated
  // credit text.
  if (tiles.empty()) {
    QLabel* none = payment_history::textLabel(
        entry.isLegacy ? payment_history::legacyText(l10n) : payment_history::unallocatedCreditText(l10n),
        theme.textTheme.bodyMedium, this, false, &AppColorScheme::onSurfaceVariant);
    none->setObjectName(QStringLiteral("payment-history-details-no-allocation"));
    none->setContentsMargins(0, 10, 0, 10);
    tiles.push_back(none);
  }
  column->addWidget(detailsSection(tiles, this));
  column->addStretch();
}

// Returns the widget that the overlay or the sheet hands back, so the caller can reach what was
// opened.
QWidget* showPaymentHistoryDetails(QWidget* context, const QHash<QString, QString>& groupNames,
                                   const StudentPaymentHistoryEntry& entry) {
  QWidget* window = context ? context->window() : nullptr;
  // `wide` implies a non-null window, which is why the dialog branch below can use `window`
  // without a test. A null context takes the sheet branch.
  const bool wide = window && window->width() >= PaymentHistoryDetails::kDialogBreakpoint;
  auto* scroll = new QScrollArea();
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // The scroll area has no parent to inherit a direction from yet, so it is set here. The details
  // are created as its child and pick it up.
  scroll->setLayoutDirection(AppLocalizations::of(context).layoutDirection());
  auto* details = new PaymentHistoryDetails(entry, groupNames, scroll);
  // QScrollArea::setWidget turns on the widget's autoFillBackground, so the call that turns it off
  // has to come after this one.
  scroll->setWidget(details);
  scroll->setObjectName(QStringLiteral("payment-history-details-scroll"));
  // The card or the sheet paints the surface; the scroll area and the
  // details stay clear.
  details->setAutoFillBackground(false);
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  if (wide) {
    auto* card = new payment_history::FilledPanel(&QuorviSurfaces::card, 28, nullptr);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 12, 0, 12);
    scroll->setParent(card);
    column->addWidget(scroll);
    // The dialog leaves at least 48 of the window's width and height free.
    const int width = std::min(560, window->width() - 48);
    // The 24 is the column's margins, 12 above and 12 below. In a window 700 high, details of 500
    // give min(720, 652, 524) = 524. Details of 900 stop at 652, and the scroll area takes care of
    // the rest.
    const int height = std::min({720, window->height() - 48, details->sizeHint().height() + 24});
    card->setFixedSize(width, height);
    AppDialogOverlay::Options options;
    // These limits repeat the 560 and 720 used for the card's size above; change them together.
    options.maxWidth = 560;
    options.maxHeight = 720;
    return AppDialogOverlay::open(context, card, options);
  }
  // The sheet gets the scroll area directly, without the rounded card panel that the dialog branch
  // wraps around it.
  AppBottomSheet::Options options;
  options.showDragHandle = true;
  options.maxHeightFactor = 1.0;
  return AppBottomSheet::show(context, scroll, options);
}

}  // namespace quorvi
