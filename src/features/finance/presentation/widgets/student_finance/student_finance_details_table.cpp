/*
 * Shows a student's dues as a card of tappable rows under a heading, or an illustrated note when
 * there are none. setItems() sorts the dues once and stores them, and rebuild() then throws away
 * the widgets and creates them again from the stored items and group names. Changed items, changed
 * group names and a language or direction switch all lead to rebuild(), so no row is updated in
 * place. A tap travels from the row through a closure made in rebuild() to the table's callback.
 */
#include "features/finance/presentation/widgets/student_finance/student_finance_details_table.h"

#include "core/theme/app_theme.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/currency_formatter.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/clear_layout.h"
#include "core/widgets/icons/material_icon_mark.h"
#include "core/widgets/illustrations/quorvi_icon.h"
#include "core/widgets/illustrations/quorvi_illustration.h"
#include "features/finance/presentation/labels/finance_labels.h"
#include "features/finance/presentation/pages/finance_panel_painter.h"
#include "features/finance/presentation/widgets/common/payment_status_badge.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace quorvi {

namespace {

constexpr MaterialIcon kStudentStatementNotebookIcon{0xea19, MaterialIconStyle::filled};

// Shared by the heading, the rows and the empty note, so their text takes its font and colour from
// theme roles and not from fixed values.
StyledText* studentStatementText(const QString& text, AppTextStyle AppTextTheme::*role, QColor AppColorScheme::*color,
                          QWidget* parent, std::optional<int> weight = std::nullopt) {
  auto* label = new StyledText(text, themetext::font(role, std::nullopt, weight), themetext::color(color), parent);
  return label;
}

// The card behind the rows (and behind the empty note).
class StudentStatementCard final : public QWidget {
public:
  explicit StudentStatementCard(QWidget* parent) : QWidget(parent) {}

protected:
  void paintEvent(QPaintEvent*) override {
    // Read at every paint, so a repaint after a theme change picks up the new colours without a
    // rebuild.
    const AppColorScheme& scheme = AppTheme::current().scheme;
    paintFinancePanel(*this, 16, scheme.surfaceContainerLow, scheme.outlineVariant);
  }
};

// One due: its description and status, then its date, discount and money.
class StudentStatementRow final : public QWidget {
public:
  // Lays out all text once from the item and keeps only what painting and tapping need. A changed
  // due or language therefore needs a new row, which the table's rebuild() provides.
  StudentStatementRow(const FinanceDetailItem& item, const QString& groupName, bool isLast,
                      std::function<void()> onTap, QWidget* parent)
      : QWidget(parent), isLast_(isLast), onTap_(std::move(onTap)) {
    // Carries the due's id, so that one particular row can be found by object name.
    setObjectName(QStringLiteral("student-finance-statement-row-") + item.obligation.id);
    setCursor(Qt::PointingHandCursor);
    const AppLocalizations& l10n = AppLocalizations::of(parent);
    const QString language = l10n.localeName();
    const BillingObligation& due = item.obligation;
    const ObligationBalance& balance = item.balance;
    const auto money = [&](qint64 amount) { return CurrencyFormatter::format(amount, due.currency, language); };

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(4);
    auto* first = new QHBoxLayout();
    first->setSpacing(8);
    first->addWidget(new MaterialIconMark(kStudentStatementNotebookIcon, 18, [](const AppTheme& t) { return t.scheme.primary; }, {}, this),
                     0, Qt::AlignTop);
    // Also reused for the accessible name below, so the spoken and the visible description agree.
    // The callback decides how a month inside the description is written.
    const QString description = localizedDescription(
        due, l10n, [language](const QDateTime& month) { return AppDateFormatter::monthYear(language, month); });
    auto* title = studentStatementText(description,
        &AppTextTheme::titleSmall, &AppColorScheme::onSurface, this, 600);
    // A long description is held to two lines, so that one due cannot stretch the list.
    title->setMaxLines(2);
    title->setObjectName(QStringLiteral("student-finance-statement-title"));
    first->addWidget(title, 1);
    first->addWidget(new PaymentStatusBadge(balance.status, this), 0, Qt::AlignTop);
    column->addLayout(first);

    auto* details = new QVBoxLayout();
    // 26 is the icon's 18 plus the spacing of 8 in the first line; change them together or the
    // details no longer line up with the title.
    details->setContentsMargins(26, 0, 0, 0);  // under the description, past the icon
    details->setSpacing(2);
    const auto detail = [&](const QString& text) {
      details->addWidget(studentStatementText(text, &AppTextTheme::bodySmall, &AppColorScheme::onSurfaceVariant, this));
    };
    // The group that issued the due, not the student's group of today: after
    // a transfer the old group's dues still name the old group.
    if (!groupName.isEmpty()) {
      detail(l10n.pick(u"المجموعة", u"Group") + QStringLiteral(": ") + groupName);
      // detail() returns nothing, so the label just added is fetched as the last item of the
      // layout.
      details->itemAt(details->count() - 1)->widget()->setObjectName(QStringLiteral("student-finance-statement-group"));
    }
    // A due without a date simply gets no date line.
    if (due.dueDate)
      detail(l10n.pick(u"تاريخ الاستحقاق", u"Due date") + QStringLiteral(": ") +
             AppDateFormatter::weekdayDate(language, *due.dueDate));
    // Shown only when the two differ: an original of 300 adjusted to 250 gets a line with 300, an
    // undiscounted due gets none.
    if (due.originalAmount != due.adjustedAmount)
      detail(l10n.pick(u"قبل الخصم", u"Before discount") + QStringLiteral(": ") + money(due.originalAmount));
    auto* moneyLine = new QHBoxLayout();
    moneyLine->setSpacing(12);
    const QString paidText =
        l10n.isEnglish()
            ? QStringLiteral("Paid ") + money(balance.paid) + QStringLiteral(" of ") + money(balance.amount)
            : QStringLiteral("تم سداد ") + money(balance.paid) + QStringLiteral(" من أصل ") + money(balance.amount);
    auto* paid = studentStatementText(paidText,
                               &AppTextTheme::bodySmall, &AppColorScheme::onSurfaceVariant, this);
    paid->setObjectName(QStringLiteral("student-finance-statement-paid"));
    moneyLine->addWidget(paid);
    // A settled due has no remaining part, neither here nor in the accessible name.
    if (balance.remaining > 0) {
      auto* remaining = studentStatementText(l10n.pick(u"متبقي ", u"Remaining ") + money(balance.remaining),
                                      &AppTextTheme::bodySmall, &AppColorScheme::error, this, 700);
      remaining->setObjectName(QStringLiteral("student-finance-statement-remaining"));
      moneyLine->addWidget(remaining);
    }
    moneyLine->addStretch(1);
    details->addLayout(moneyLine);
    column->addLayout(details);
    // A tap opens the due: a reader names the row by its due and its money line.
    QString spoken = description + QStringLiteral(", ") + paidText;
    // Repeats the condition of the visible label, so both must change together.
    if (balance.remaining > 0) spoken += QStringLiteral(", ") + l10n.pick(u"متبقي ", u"Remaining ") + money(balance.remaining);
    setAccessibleName(spoken);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    // The last row draws no divider, as the card's own edge closes the list.
    if (isLast_) return;
    QPainter p(this);
    p.setPen(QPen(AppTheme::current().scheme.outlineVariant, 0.5));
    // The inset of 14 matches the side margins of the row, and half a pixel up from the bottom
    // keeps the thin line inside the widget.
    p.drawLine(QPointF(14, height() - 0.5), QPointF(width() - 14, height() - 0.5));
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Acts on release within the row, so a press can still be cancelled by dragging off it. An
    // empty callback makes the tap do nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
  }

private:
  bool isLast_;
  std::function<void()> onTap_;
};

// The date a due sorts by: its due date, else when it was made.
const QDateTime& studentStatementSortDate(const FinanceDetailItem& item) {
  // The reference points into the item, so the item must outlive its use.
  return item.obligation.dueDate ? *item.obligation.dueDate : item.obligation.createdAt;
}

}  // namespace

// Passes an empty name map, which means that the rows show no group line until setGroupNames()
// supplies names.
StudentFinanceDetailsTable::StudentFinanceDetailsTable(std::vector<FinanceDetailItem> items, OnTap onTap,
                                                       QWidget* parent)
    : StudentFinanceDetailsTable(std::move(items), std::move(onTap), {}, parent) {}

// The callback and group names are stored before setItems() runs, because that call already builds
// the rows from them.
StudentFinanceDetailsTable::StudentFinanceDetailsTable(std::vector<FinanceDetailItem> items, OnTap onTap,
                                                       QHash<QString, QString> groupNames, QWidget* parent)
    : QWidget(parent), groupNames_(std::move(groupNames)), onTap_(std::move(onTap)), layout_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("student-finance-details-table"));
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(10);
  setItems(std::move(items));
}

void StudentFinanceDetailsTable::setGroupNames(QHash<QString, QString> groupNames) {
  // Skips the rebuild for an equal map, so passing the same names again does not recreate every
  // row.
  if (groupNames == groupNames_) return;
  groupNames_ = std::move(groupNames);
  rebuild();
}

// Keeps items_ in statement order at all times; rebuild() depends on it and does no sorting.
// Unlike setGroupNames(), it rebuilds even when the items are unchanged.
void StudentFinanceDetailsTable::setItems(std::vector<FinanceDetailItem> items) {
  items_ = statementOrder(items);
  rebuild();
}

// Puts dues with money remaining first, then sorts by date from the oldest. A settled due from
// January, an open one from March and an open one from February come out as February, March,
// January.
std::vector<FinanceDetailItem> StudentFinanceDetailsTable::statementOrder(const std::vector<FinanceDetailItem>& items) {
  // Sort positions, not items: a due is large, and the stable sort keeps
  // the given order among equals.
  std::vector<std::size_t> order(items.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&items](std::size_t a, std::size_t b) {
    const bool openA = items[a].balance.remaining > 0;
    const bool openB = items[b].balance.remaining > 0;
    // Returning openA puts the open due first; the dates are compared only when both are open or
    // both are settled.
    if (openA != openB) return openA;
    return studentStatementSortDate(items[a]) < studentStatementSortDate(items[b]);
  });
  std::vector<FinanceDetailItem> sorted;
  sorted.reserve(items.size());
  for (std::size_t i : order) sorted.push_back(items[i]);
  return sorted;
}

void StudentFinanceDetailsTable::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The rows hold finished text, so a new language can only reach them by building them again.
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LayoutDirectionChange) rebuild();
}

// Creates everything below the table's own layout afresh, with exactly one heading and one card
// each time.
void StudentFinanceDetailsTable::rebuild() {
  // Must come first, or the new heading and card would be added below the old ones.
  clearLayoutWidgets(layout_);
  const AppLocalizations& l10n = AppLocalizations::of(this);
  auto* heading = new QHBoxLayout();
  heading->setSpacing(8);
  heading->addWidget(new QuorviIcon(QuorviGlyph::checklist, 22, std::nullopt, {}, this));
  auto* title = studentStatementText(l10n.pick(u"تفاصيل الشهر", u"Month details"), &AppTextTheme::titleMedium,
                              &AppColorScheme::onSurface, this, 700);
  title->setObjectName(QStringLiteral("student-finance-details-heading"));
  heading->addWidget(title, 1);
  layout_->addLayout(heading);

  auto* card = new StudentStatementCard(this);
  auto* rows = new QVBoxLayout(card);
  rows->setContentsMargins(0, 4, 0, 4);
  rows->setSpacing(0);
  if (items_.empty()) {
    card->setObjectName(QStringLiteral("student-finance-details-empty"));
    // Replaces the tight margins set just above, which suit rows that bring their own padding.
    rows->setContentsMargins(16, 20, 16, 20);
    rows->setSpacing(8);
    rows->addWidget(new QuorviIllustration(QuorviScene::payments, 120, card), 0, Qt::AlignHCenter);
    auto* none = studentStatementText(l10n.pick(u"لا توجد تفاصيل لهذا الشهر", u"No details for this month"),
                               &AppTextTheme::bodyMedium, &AppColorScheme::onSurfaceVariant, card);
    none->setHorizontalAlignment(Qt::AlignHCenter);
    rows->addWidget(none);
  }
  // Does nothing for an empty list, so the card then holds only the note.
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const FinanceDetailItem& item = items_[i];
    // A missing group id and an id without a known name both give an empty string, and the row
    // then leaves out its group line.
    const QString groupName = item.obligation.groupId ? groupNames_.value(*item.obligation.groupId) : QString();
    // Written as i + 1 so that the unsigned index is never compared with size() - 1. Only the last
    // row gets true and goes without a divider.
    rows->addWidget(new StudentStatementRow(item, groupName, i + 1 == items_.size(),
                                     [this, item] {
                                       if (onTap_) onTap_(item);
                                     },
                                     card));
  }
  layout_->addWidget(card);
}

}  // namespace quorvi
