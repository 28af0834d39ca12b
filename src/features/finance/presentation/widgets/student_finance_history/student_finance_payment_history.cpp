/*
 * Turns a list of payments into a card with a heading, an optional toggle and one row per payment
 * shown. Both setData() and setExpanded() store their value and then call rebuild(), which throws
 * the old content away and builds it again from data_ and expanded_. monthPayments() filters and
 * sorts first, and rebuild() then cuts that result to the collapsed count, so the cut keeps the
 * newest payments. shownIds_ is refilled in the same pass and matches the rows on screen.
 */
#include "features/finance/presentation/widgets/student_finance_history/student_finance_payment_history.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/theme/theme_applier.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/currency_formatter.h"
#include "core/widgets/icons/material_icon_mark.h"
#include "features/finance/presentation/labels/finance_labels.h"
#include "features/finance/presentation/widgets/payment_history/payment_history_parts.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvi {

namespace {

constexpr QRgb kTabGreen = 0xFF1C9A66;
constexpr QRgb kTabVodafoneRed = 0xFFE60000;
constexpr QRgb kTabIndigo = 0xFF6366F1;

}  // namespace

// Matches on parts of the text, and the order of the tests decides. "Vodafone Cash" contains
// "cash" too, so the first test excludes "vodafone" and leaves it to the second; "InstaPay bank"
// stops at "insta" before "bank" is tried. A text that matches nothing is shown as it was stored,
// and a missing method gets the general label; both take the cash icon and green.
StudentFinanceMethodStyle StudentFinancePaymentHistory::methodStyle(const std::optional<QString>& method,
                                                                    const AppLocalizations& l10n) {
  // Lowering once makes the tests below ignore case; a missing method becomes a string that
  // matches none of them.
  const QString lower = method ? method->toLower() : QString();
  if (lower.contains(u"cash") && !lower.contains(u"vodafone"))
    return {l10n.pick(u"نقدي", u"Cash"), QColor::fromRgba(kTabGreen), payment_history::icons::cash};
  if (lower.contains(u"vodafone") || lower.contains(u"wallet"))
    return {l10n.pick(u"فودافون كاش", u"Vodafone Cash"), QColor::fromRgba(kTabVodafoneRed), payment_history::icons::phone};
  if (lower.contains(u"insta")) return {l10n.pick(u"إنستا باي", u"InstaPay"), QColor::fromRgba(kTabIndigo), payment_history::icons::bank};
  if (lower.contains(u"bank"))
    return {l10n.pick(u"تحويل بنكي", u"Bank transfer"), QColor::fromRgba(kTabIndigo), payment_history::icons::bank};
  return {method ? *method : l10n.pick(u"دفعة مسجلة", u"Recorded payment"), QColor::fromRgba(kTabGreen), payment_history::icons::cash};
}

StudentFinancePaymentHistory::StudentFinancePaymentHistory(Data data, QWidget* parent)
    : QWidget(parent), data_(std::move(data)) {
  setObjectName(QStringLiteral("StudentFinancePaymentHistory"));
  // Has to exist before rebuild(), which adds the content to it.
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  rebuild();
}

void StudentFinancePaymentHistory::setData(Data data) {
  data_ = std::move(data);
  rebuild();
}

void StudentFinancePaymentHistory::setExpanded(bool expanded) {
  // Setting the current value again keeps the existing rows instead of building them anew.
  if (expanded_ == expanded) return;
  expanded_ = expanded;
  rebuild();
}

void StudentFinancePaymentHistory::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Labels, dates and amounts are formatted into plain text when the rows are built, so a new
  // locale needs a rebuild.
  if (event->type() == QEvent::LocaleChange) rebuild();
}

std::vector<Payment> StudentFinancePaymentHistory::monthPayments() const {
  std::vector<Payment> kept;
  for (const Payment& p : data_.payments) {
    if (!data_.selectedMonth) {
      kept.push_back(p);
      continue;
    }
    // The month is judged in local time: a payment at 22:30 UTC on 31 March is at 00:30 on 1 April
    // in a UTC+2 zone and counts for April.
    const QDate day = p.paidAt.toLocalTime().date();
    if (day.year() == data_.selectedMonth->year && day.month() == data_.selectedMonth->month) kept.push_back(p);
  }
  // Stable, so payments with the same time keep the order they were given in and do not swap
  // places between rebuilds. The comparison must stay strict (>), as the sort requires.
  std::stable_sort(kept.begin(), kept.end(), [](const Payment& a, const Payment& b) { return a.paidAt > b.paidAt; });
  return kept;
}

void StudentFinancePaymentHistory::rebuild() {
  // Deleted at once: no caller runs inside the old content (the toggle's
  // click is queued).
  delete content_;
  // Reset at once because the return for an empty list leaves without new content; the next
  // rebuild() then deletes a null pointer, which does nothing.
  content_ = nullptr;
  shownIds_.clear();
  const std::vector<Payment> payments = monthPayments();
  // A hidden widget is skipped by its parent's layout, which is how the card gives up its space. A
  // later call with payments shows it again.
  setVisible(!payments.empty());
  if (payments.empty()) return;
  const AppTheme& theme = AppTheme::current();
  const AppLocalizations& l10n = AppLocalizations::of(this);
  content_ = new QWidget(this);
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* heading = new QHBoxLayout();
  heading->setSpacing(8);
  heading->addWidget(new MaterialIconMark(payment_history::icons::history, 20, [](const AppTheme& t) { return t.scheme.primary; }, {}, content_));
  heading->addWidget(payment_history::textLabel(l10n.pick(u"سجل المدفوعات", u"Payment history"),
                                                theme.textTheme.titleMedium, content_, true),
                     1);
  // With exactly three payments there is nothing to unfold, so the toggle appears from the fourth
  // on. It counts the payments of the month, not all of data_.
  if (int(payments.size()) > kCollapsedCount) {
    auto* toggle = new QPushButton(content_);
    toggle->setObjectName(QStringLiteral("payment-history-toggle"));
    toggle->setFlat(true);
    toggle->setCursor(Qt::PointingHandCursor);
    toggle->setText(expanded_ ? l10n.pick(u"عرض أقل", u"Show less") + QStringLiteral("  ▴")
                              : l10n.pick(u"عرض الكل", u"View all") + QStringLiteral("  ▾"));
    ThemeApplier::followColor(toggle, QPalette::ButtonText, [](const AppTheme& t) { return QColor(t.scheme.primary); });
    QPointer<StudentFinancePaymentHistory> self(this);
    connect(toggle, &QPushButton::clicked, this, [self] {
      // setExpanded() deletes the content, and this button with it, so running it here would
      // destroy the button while it is still emitting clicked. The zero timer waits for the event
      // loop, and self is checked again there because the widget may be gone by then. The flag is
      // read when the timer fires, not when the click happens.
      if (self) QTimer::singleShot(0, self, [self] { if (self) self->setExpanded(!self->expanded_); });
    });
    heading->addWidget(toggle);
  }
  column->addLayout(heading);
  auto* card = new payment_history::FilledPanel(&QuorviSurfaces::card, 16, content_,
                                                [](const AppColorScheme& s) { return s.outlineVariant; });
  auto* cardColumn = new QVBoxLayout(card);
  cardColumn->setContentsMargins(14, 4, 14, 4);
  cardColumn->setSpacing(0);
  // With five payments this is 3 when collapsed and 5 when expanded; with two it is 2 either way.
  // The template argument is needed because size() and kCollapsedCount differ in type.
  const std::size_t count = expanded_ ? payments.size() : std::min<std::size_t>(payments.size(), kCollapsedCount);
  for (std::size_t i = 0; i < count; ++i) {
    // The last row drawn goes without a divider, even when more payments are folded away below it.
    cardColumn->addWidget(buildPaymentRow(payments[i], i + 1 == count, card));
    shownIds_ << payments[i].id;
  }
  column->addWidget(card);
  layout_->addWidget(content_);
}

// Builds one row: the method's icon, then the texts, which take the spare width, then the amount.
// The row belongs to `parent` and is deleted with the content on the next rebuild.
QWidget* StudentFinancePaymentHistory::buildPaymentRow(const Payment& payment, bool isLast, QWidget* parent) const {
  const AppTheme& theme = AppTheme::current();
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const QString language = l10n.localeName();
  auto* row = new QWidget(parent);
  row->setObjectName(QStringLiteral("payment-history-row-") + payment.id);
  auto* outer = new QVBoxLayout(row);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* line = new QHBoxLayout();
  line->setContentsMargins(0, 10, 0, 10);
  line->setSpacing(12);
  const StudentFinanceMethodStyle style = methodStyle(payment.method, l10n);
  line->addWidget(new MaterialIconMark(style.icon, 40, style.colour, payment_history::tinted(style.colour, 0.12), row));
  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  QLabel* method = payment_history::textLabel(style.label, theme.textTheme.bodyLarge, row, true);
  method->setObjectName(QStringLiteral("payment-history-method"));
  texts->addWidget(method);
  // Without a due to name, the line is left out and the row is simply shorter.
  if (const std::optional<BillingObligation> due =
          attributedObligation(payment.id, data_.allocations, data_.obligations)) {
    QLabel* attribution = payment_history::textLabel(localizedDescription(*due, l10n), theme.textTheme.bodySmall, row,
                                                     false, &AppColorScheme::onSurfaceVariant);
    attribution->setObjectName(QStringLiteral("payment-history-attribution"));
    // Kept to a single line, so a long description does not make the row taller.
    attribution->setWordWrap(false);
    texts->addWidget(attribution);
  }
  auto* dateRow = new QHBoxLayout();
  dateRow->setSpacing(4);
  dateRow->addWidget(new MaterialIconMark(payment_history::icons::calendar, 14, [](const AppTheme& t) { return t.scheme.onSurfaceVariant; }, {}, row));
  dateRow->addWidget(payment_history::textLabel(AppDateFormatter::date(language, payment.paidAt),
                                                theme.textTheme.bodySmall, row, false, &AppColorScheme::onSurfaceVariant),
                     1);
  texts->addLayout(dateRow);
  line->addLayout(texts, 1);
  QLabel* amount = payment_history::textLabel(CurrencyFormatter::format(payment.amount, payment.currency, language),
                                              theme.textTheme.titleMedium, row, true);
  // The amount stays in one piece; the text column, with stretch 1, is the part that gives way.
  amount->setWordWrap(false);
  line->addWidget(amount);
  outer->addLayout(line);
  if (!isLast) {
    auto* divider = new QFrame(row);
    divider->setFixedHeight(1);
    // A child widget does not paint its own background by default; with this set, the one-pixel
    // frame is filled with its Window colour, the role that followColor() sets below.
    divider->setAutoFillBackground(true);
    ThemeApplier::followColor(divider, QPalette::Window, [](const AppTheme& t) { return QColor(t.scheme.outlineVariant); });
    outer->addWidget(divider);
  }
  return row;
}

}  // namespace quorvi
