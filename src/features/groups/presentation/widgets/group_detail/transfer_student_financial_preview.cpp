/*
 * Shows the money side of a transfer: a spinner while a preview loads, then a card of amounts and
 * the billing start date. The constructor and setState() both go through present(), which decides
 * what is visible and rebuilds the card's contents from the state. The card appears only when a
 * preview exists and requires a financial choice. The amount rows come from a table whose keys
 * also name the labels, and amountText() finds an amount again by that name.
 */
#include "features/groups/presentation/widgets/group_detail/transfer_student_financial_preview.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/currency_formatter.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/motion/circular_spinner.h"
#include "features/groups/presentation/widgets/group_detail/group_detail_text.h"
#include "l10n/app_localizations.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// A rounded card on the surface-variant tone.
class TransferPreviewCard final : public QWidget {
public:
  explicit TransferPreviewCard(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("previewCard")); }

protected:
  void paintEvent(QPaintEvent*) override {
    const AppColorScheme& scheme = AppTheme::current().scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half-pixel inset puts the 1 pixel outline fully inside the widget.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    p.fillPath(path, AppColorScheme::withOpacity(scheme.primary, 0.05));
    p.setPen(QPen(scheme.outlineVariant, 1));
    p.drawPath(path);
  }
};

// One line of the card: its texts in both languages and a pointer to the preview field that holds
// its amount.
struct TransferPreviewRow {
  const char* key;
  const char16_t* arabic;
  const char16_t* english;
  qint64 TransferFinancialPreview::*amount;
};

// The rows appear in this order. A key becomes the object names of its two labels, so
// currentGroupDue gives currentGroupDueLabel and currentGroupDueAmount; renaming a key changes
// what amountText() has to be asked for.
constexpr TransferPreviewRow kTransferPreviewRows[] = {
    {"currentGroupDue", u"مستحق المجموعة الحالية", u"Current group due", &TransferFinancialPreview::currentGroupDue},
    {"allocatedPayment", u"المدفوع المخصص", u"Allocated payment", &TransferFinancialPreview::allocatedPayment},
    {"newGroupDue", u"مستحق المجموعة الجديدة", u"New group due", &TransferFinancialPreview::newGroupDue},
    {"reallocatedAmount", u"المدفوع الذي سيعاد تخصيصه", u"Payment to reallocate",
     &TransferFinancialPreview::reallocatedAmount},
    {"remainingDue", u"المتبقي", u"Remaining", &TransferFinancialPreview::remainingDue},
    {"creditAfterTransfer", u"الرصيد الدائن بعد النقل", u"Credit after transfer",
     &TransferFinancialPreview::creditAfterTransfer},
};

}  // namespace

TransferStudentFinancialPreview::TransferStudentFinancialPreview(const StudentGroupTransferState& state,
                                                                 const QString& currency, QWidget* parent)
    : QWidget(parent), currency_(currency) {
  setObjectName(QStringLiteral("TransferStudentFinancialPreview"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  loading_ = new QWidget(this);
  auto* loadingRow = new QHBoxLayout(loading_);
  loadingRow->setContentsMargins(0, 12, 0, 12);
  spinner_ = new CircularSpinner(CircularSpinner::kStandardSize, CircularSpinner::kStandardStroke, loading_);
  loadingRow->addWidget(spinner_, 0, Qt::AlignCenter);
  column->addWidget(loading_);

  card_ = new TransferPreviewCard(this);
  column->addWidget(card_);
  // Comes last, since present() uses both the loading row and the card.
  present(state);
}

void TransferStudentFinancialPreview::setState(const StudentGroupTransferState& state, const QString& currency) {
  // Stored before present(), which formats the amounts with it.
  currency_ = currency;
  present(state);
}

void TransferStudentFinancialPreview::present(const StudentGroupTransferState& state) {
  const AppLocalizations& texts = AppLocalizations::of(this);
  loading_->setVisible(std::holds_alternative<StudentGroupTransferPreviewLoading>(state));
  const TransferFinancialPreview* preview = transferPreviewOf(state);
  // A preview that requires no choice leaves the whole section empty, as there is neither a
  // spinner nor a card to show.
  const bool showCard = preview != nullptr && preview->requiresFinancialChoice;
  card_->setVisible(showCard);

  // Rebuilt on each preview: a handful of rows, and the language may change.
  delete card_->layout();
  // Deleting the layout removes the nested rows but not the widgets, so the labels and the divider
  // are deleted separately. The old layout has to go first, because a widget that still has one
  // does not accept another.
  for (QWidget* child : card_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete child;
  // The label was just deleted with the other children; clearing the pointer keeps
  // billingStartText() from reading it when the card stays hidden.
  billingStart_ = nullptr;
  if (!showCard) return;

  auto* column = new QVBoxLayout(card_);
  column->setContentsMargins(16, 14, 16, 14);
  column->setSpacing(8);
  column->addWidget(groupDetailText(texts.pick(u"المعاينة المالية", u"Financial preview"),
                                        &AppTextTheme::titleSmall, &AppColorScheme::onSurface,
                                        QStringLiteral("previewTitle")));
  for (const TransferPreviewRow& row : kTransferPreviewRows) {
    // Reads the field this row points to, so a new amount needs only a new table entry.
    const qint64 amount = (*preview).*(row.amount);
    // The credit row is left out at zero or below and shown from 1 upwards. The other rows are
    // shown even when their amount is 0.
    if (row.amount == &TransferFinancialPreview::creditAfterTransfer && amount < 1) continue;
    auto* line = new QHBoxLayout();
    line->setSpacing(12);
    line->addWidget(groupDetailText(texts.pick(row.arabic, row.english), &AppTextTheme::bodyMedium,
                                        &AppColorScheme::onSurfaceVariant,
                                        QLatin1String(row.key) + QStringLiteral("Label")),
                    1);
    auto* value = groupDetailText(CurrencyFormatter::format(amount, currency_, texts.localeName()),
                                      &AppTextTheme::labelLarge, &AppColorScheme::onSurface,
                                      QLatin1String(row.key) + QStringLiteral("Amount"));
    value->setMaxLines(1);
    line->addWidget(value, 0, Qt::AlignTrailing);
    column->addLayout(line);
  }
  auto* divider = new QFrame(card_);
  divider->setFrameShape(QFrame::NoFrame);
  divider->setFixedHeight(1);
  divider->setAutoFillBackground(true);
  // Follows the theme, so the line changes colour with it without waiting for the next rebuild.
  ThemeApplier::followColor(divider, QPalette::Window, [](const AppTheme& t) { return QColor(t.scheme.outlineVariant); });
  column->addSpacing(4);
  column->addWidget(divider);
  column->addSpacing(4);
  billingStart_ = groupDetailText(
      texts.pick(u"يبدأ حساب المجموعة الجديدة في ", u"New group billing starts on ") +
          AppDateFormatter::date(texts.localeName(), preview->billingStartDate),
      &AppTextTheme::bodyMedium, &AppColorScheme::onSurface, QStringLiteral("billingStart"));
  column->addWidget(billingStart_);
}

// Asks for the row's own hidden flag, which present() sets, so the result does not depend on the
// dialog being on screen.
bool TransferStudentFinancialPreview::isLoadingShown() const { return !loading_->isHidden(); }

bool TransferStudentFinancialPreview::isCardShown() const { return !card_->isHidden(); }

// Takes a table key such as "remainingDue" and returns the formatted text. An unknown key, a
// skipped credit row or a hidden card gives an empty string, because no label with that name
// exists then.
QString TransferStudentFinancialPreview::amountText(const QString& row) const {
  const auto* label = card_->findChild<StyledText*>(row + QStringLiteral("Amount"));
  return label != nullptr ? label->text() : QString();
}

// Empty while the card is hidden, since the label exists only after a full rebuild.
QString TransferStudentFinancialPreview::billingStartText() const {
  return billingStart_ != nullptr ? billingStart_->text() : QString();
}

}  // namespace quorvi
