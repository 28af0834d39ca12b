/*
 * Shows one billing cycle as a card: title and status badge, progress, amount rows and an optional
 * pay button. The constructor lays out the fixed parts once, and rebuild fills in whatever depends
 * on language, direction or amounts, again after each such change. The amount rows are first
 * collected as text pairs in amountRows_ and then turned into labels, so the accessor returns the
 * same values the card displays.
 */
#include "features/finance/presentation/widgets/session_cycle/session_cycle_summary_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/utils/currency_formatter.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/clear_layout.h"
#include "features/finance/presentation/widgets/payment_sheets/payment_sheet_common.h"
#include "features/finance/presentation/widgets/session_cycle/cycle_status_badge.h"
#include "features/finance/presentation/widgets/session_cycle/session_cycle_label_alignment.h"
#include "features/finance/presentation/widgets/session_cycle/session_cycle_progress_bar.h"
#include "features/finance/presentation/widgets/session_cycle/session_cycle_texts.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// The card's title on one line, cut with an ellipsis when too long.
class SessionCycleCardTitle final : public QLabel {
public:
  // The Ignored width policy lets the layout make the title narrower than its text, so a long one
  // does not push the badge out. The tooltip keeps the whole title readable.
  explicit SessionCycleCardTitle(QString full, QWidget* parent) : QLabel(parent), full_(std::move(full)) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setToolTip(full_);
    setText(full_);
  }
  [[nodiscard]] QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    // Cuts from full_ and not from the text on show; otherwise a title once shortened would not
    // grow back when the card widens.
    setText(fontMetrics().elidedText(full_, Qt::ElideRight, event->size().width()));
  }

private:
  QString full_;
};

QLabel* sessionCycleCardBoldLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  emphasizePaymentSheetText(label, 1.0);
  return label;
}

}  // namespace

SessionCycleSummaryCard::SessionCycleSummaryCard(SessionCycleSummary summary, QString title,
                                                 std::function<void()> onPay, QWidget* parent)
    : AppCard(nullptr, QMargins(16, 14, 16, 14), {}, parent),
      summary_(std::move(summary)),
      title_(std::move(title)),
      onPay_(std::move(onPay)) {
  setObjectName(QStringLiteral("session-cycle-card-") + summary_.id);
  // Created without a parent; setChild hands it to the card once it is filled.
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);

  auto* head = new QHBoxLayout;
  titleLabel_ = new SessionCycleCardTitle(title_, content);
  QFont tf = AppTheme::current().textTheme.titleSmall.font();
  tf.setBold(true);
  titleLabel_->setFont(tf);
  badge_ = new CycleStatusBadge(summary_, content);
  head->addWidget(titleLabel_, 1);
  head->addWidget(badge_);
  column->addLayout(head);

  auto* progressRow = new QHBoxLayout;
  // Set only here: the text is digits and a slash, so rebuild has nothing to translate.
  progress_ = sessionCycleCardBoldLabel(progressText(), content);
  // "3 / 4" reads consumed first in both languages.
  progress_->setLayoutDirection(Qt::LeftToRight);
  left_ = new QLabel(content);
  left_->setObjectName(QStringLiteral("session-cycle-left"));
  ThemeApplier::followStyleSheet(left_, [](const AppTheme& t) { return QString(QStringLiteral("color: %1;").arg(t.scheme.onSurfaceVariant.name())); });
  progressRow->addWidget(progress_);
  progressRow->addStretch(1);
  progressRow->addWidget(left_);
  column->addLayout(progressRow);

  bar_ = new SessionCycleProgressBar(summary_, 8, content);
  column->addWidget(bar_);

  // Stays empty until rebuild fills it, and is kept as a member so that the rows can be replaced
  // without touching the rest of the column.
  rows_ = new QVBoxLayout;
  rows_->setSpacing(4);
  column->addLayout(rows_);

  pay_ = new AppButton(QString(), AppButtonVariant::primary, AppButtonSize::md, content);
  pay_->setObjectName(QStringLiteral("session-cycle-pay"));
  pay_->setFullWidth(true);
  pay_->setOnPressed([this] {
    // Without a callback a press does nothing.
    if (onPay_) onPay_();
  });
  column->addWidget(pay_);
  setChild(content);
  // Comes last because it writes to the labels, rows, button and badge made above.
  rebuild();
}

QString SessionCycleSummaryCard::progressText() const {
  return QString::number(summary_.consumedUnits) + QStringLiteral(" / ") + QString::number(summary_.unitCount);
}

// Tests the button's own flag, which rebuild sets, so the result does not depend on the card being
// on screen.
AppButton* SessionCycleSummaryCard::payButton() const { return pay_->isHidden() ? nullptr : pay_; }

QString SessionCycleSummaryCard::lessonsLeftText() const { return left_->text(); }

std::vector<std::pair<QString, QString>> SessionCycleSummaryCard::amountRows() const { return amountRows_; }

void SessionCycleSummaryCard::rebuild() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const QString lang = l10n.localeName();
  left_->setText(SessionCycleTexts::lessonsLeftText(summary_, l10n));
  const auto money = [&](qint64 amount) { return CurrencyFormatter::format(amount, summary_.currency, lang); };
  // rebuild runs more than once, so the previous pairs must go or the rows would pile up.
  amountRows_.clear();
  // 400 against 400 gives a single value row. 400 against 350 gives two, the original and the
  // discounted value, and so four rows in all instead of three.
  if (summary_.originalAmount == summary_.adjustedAmount) {
    amountRows_.emplace_back(l10n.pick(u"قيمة الدورة", u"Cycle value"), money(summary_.adjustedAmount));
  } else {
    amountRows_.emplace_back(l10n.pick(u"القيمة الأصلية", u"Original value"), money(summary_.originalAmount));
    amountRows_.emplace_back(l10n.pick(u"بعد الخصم", u"After discount"), money(summary_.adjustedAmount));
  }
  amountRows_.emplace_back(l10n.pick(u"المدفوع", u"Paid"), money(summary_.paidAmount));
  // A due cycle shows outstandingAmount and any other lifecycle remainingAmount, so the label and
  // the figure change together.
  if (summary_.lifecycle == BillingObligationLifecycle::due)
    amountRows_.emplace_back(l10n.pick(u"مستحق الآن", u"Due now"), money(summary_.outstandingAmount));
  else
    amountRows_.emplace_back(l10n.pick(u"المتبقي", u"Remaining"), money(summary_.remainingAmount));

  // Repeated here because the alignment is computed from the current direction and does not follow
  // a later change by itself.
  alignSessionCycleLabelToStart(titleLabel_);
  // Removes the labels of the previous run before new ones are added.
  clearLayoutWidgets(rows_);
  for (const auto& [label, value] : amountRows_) {
    auto* row = new QHBoxLayout;
    // Made without a parent, like the value label beside it; adding the row to rows_ places both
    // under the content widget.
    auto* name = new QLabel(label);
    ThemeApplier::followStyleSheet(
        name, [](const AppTheme& t) { return QStringLiteral("color: %1;").arg(t.scheme.onSurfaceVariant.name()); });
    row->addWidget(name);
    row->addStretch(1);
    row->addWidget(sessionCycleCardBoldLabel(value, nullptr));
    rows_->addLayout(row);
  }
  // No action means no button. Whether a callback exists is passed in, so it can affect the
  // choice.
  const auto action = SessionCycleTexts::actionLabel(summary_, bool(onPay_), l10n);
  pay_->setVisible(action.has_value());
  pay_->setLabel(action.value_or(QString()));
  badge_->setSummary(summary_);
}

void SessionCycleSummaryCard::changeEvent(QEvent* event) {
  AppCard::changeEvent(event);
  // rows_ is null until the constructor has created it, so an event arriving before that does not
  // start a rebuild.
  if (rows_ && (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange ||
                event->type() == QEvent::LayoutDirectionChange))
    rebuild();
}

}  // namespace quorvi
