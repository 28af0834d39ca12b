/*
 * Shows expenses as painted cards under an add button, or a centred text when there are none.
 * setExpenses fills the model and decides which of the two is visible. The delegate draws each
 * card straight from the model's expense and turns a mouse release on the painted bin into
 * deleteAt, which passes the expense to the delete handler. Nothing is removed here: the list
 * changes when setExpenses is called again.
 */
#include "features/finance/presentation/widgets/payments_tabs/payments_expenses_tab.h"

#include "core/database/tables/finance_tables.h"
#include "core/theme/app_theme.h"
#include "core/utils/app_date_formatter.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/icons/material_icon.h"
#include "features/finance/domain/entities/expense_entity.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_tabs_ui.h"

#include "features/finance/presentation/widgets/payments_tabs/payments_row_list_model.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace quorvi {

/// The month's expenses as list rows.
class PaymentsExpenseListModel final : public PaymentsRowListModel<Expense> {
public:
  using PaymentsRowListModel::PaymentsRowListModel;

protected:
  // The delegate reads the expense itself through at(), so the roles only need to offer the plain
  // description.
  QVariant rowData(const Expense& expense, int role) const override {
    return role == Qt::DisplayRole ? QVariant(expense.description) : QVariant();
  }
};

namespace {

constexpr int kExpenseCardHeight = 76;
constexpr int kExpenseCardGap = 8;

// Drawing and hit testing share cardRect and deleteRect, so the clickable area stays where the bin
// is painted. Change the geometry there and not in one of the two callers.
class ExpenseCardDelegate final : public QStyledItemDelegate {
public:
  ExpenseCardDelegate(PaymentsExpensesTab* tab, PaymentsExpenseListModel* model)
      : QStyledItemDelegate(tab), tab_(tab), model_(model) {}

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    // The gap is part of the row: 76 for the card and 8 below it make rows of 84, and cardRect
    // takes the 8 off again.
    return {200, kExpenseCardHeight + kExpenseCardGap};
  }

  static QRect cardRect(const QRect& item) { return item.adjusted(0, 0, 0, -kExpenseCardGap); }
  // For a card at 0 with a width of 300, right() is 299, so the square covers x 251 to 290 and
  // starts 18 below the top. In a right-to-left layout it is mirrored to x 9 to 48.
  static QRect deleteRect(const QRect& card, Qt::LayoutDirection dir) {
    const QRect logical(card.right() - 48, card.top() + (card.height() - 40) / 2, 40, 40);
    return QStyle::visualRect(dir, card, logical);
  }

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const Expense& e = model_->at(index.row());
    const auto& scheme = AppTheme::current().scheme;
    const bool en = payments_tabs_ui::isEnglish(tab_);
    const auto dir = tab_->layoutDirection();
    const QRect card = cardRect(option.rect);
    payments_tabs_ui::paintCard(*p, card);
    // The painter is shared with the rows that follow, so the font and pen set below must be
    // undone by the restore at the end.
    p->save();
    // Logical layout, mirrored once: icon at the start, delete at the end.
    const QRect icon = QStyle::visualRect(dir, card, QRect(card.left() + 12, card.top() + 20, 36, 36));
    p->setFont(MaterialIconPainter::font(24));
    p->setPen(scheme.error);
    p->drawText(icon, Qt::AlignCenter, QString(QChar(0xef6e)));
    const QRect del = deleteRect(card, dir);
    p->setFont(MaterialIconPainter::font(22));
    p->setPen(scheme.onSurfaceVariant);
    p->drawText(del, Qt::AlignCenter, QString(QChar(0xe872)));
    const QString amount = payments_tabs_ui::money(e.amount, e.currency, tab_);
    QFont amountFont = payments_tabs_ui::font(14, true);
    const int amountWidth = QFontMetrics(amountFont).horizontalAdvance(amount) + 4;
    // The amount ends 8 pixels before the bin, which starts at right() - 48. Its width follows the
    // text, so a longer amount narrows the title and subtitle.
    const QRect amountRect =
        QStyle::visualRect(dir, card, QRect(card.right() - 56 - amountWidth, card.top(), amountWidth, card.height()));
    p->setFont(amountFont);
    p->setPen(scheme.error);
    p->drawText(amountRect, Qt::AlignVCenter | Qt::AlignHCenter, amount);
    const int textStart = card.left() + 58;
    // With a card width of 300 and an amount width of 70 this leaves 104 for the texts, which are
    // elided to fit.
    const int textWidth = card.width() - 58 - 60 - amountWidth - 8;
    const QRect title = QStyle::visualRect(dir, card, QRect(textStart, card.top() + 14, textWidth, 24));
    const QRect sub = QStyle::visualRect(dir, card, QRect(textStart, card.top() + 40, textWidth, 20));
    const int align = Qt::AlignLeft | Qt::AlignVCenter;
    QFont tf = payments_tabs_ui::font(14, true);
    p->setFont(tf);
    p->setPen(scheme.onSurface);
    p->drawText(title, align, QFontMetrics(tf).elidedText(PaymentsExpensesTab::titleOf(e, en), Qt::ElideRight, title.width()));
    QFont sf = payments_tabs_ui::font(12);
    p->setFont(sf);
    p->setPen(scheme.onSurfaceVariant);
    const QString subtitle = PaymentsExpensesTab::categoryLabel(e.category, en) + QStringLiteral(" · ") +
                             AppDateFormatter::mediumDate(payments_tabs_ui::languageCode(tab_), e.paidAt);
    p->drawText(sub, align, QFontMetrics(sf).elidedText(subtitle, Qt::ElideRight, sub.width()));
    p->restore();
  }

  bool editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
    if (event->type() != QEvent::MouseButtonRelease) return false;
    auto* me = static_cast<QMouseEvent*>(event);
    if (deleteRect(cardRect(option.rect), tab_->layoutDirection()).contains(me->position().toPoint())) {
      // The delete handler may replace the rows, so the index must not be used after this call.
      tab_->deleteAt(index.row());
      return true;
    }
    return false;
  }

private:
  PaymentsExpensesTab* tab_;
  PaymentsExpenseListModel* model_;
};

}  // namespace

PaymentsExpensesTab::PaymentsExpensesTab(std::function<void()> onAdd, std::function<void(const Expense&)> onDelete,
                                         QWidget* parent)
    : QWidget(parent), onAdd_(std::move(onAdd)), onDelete_(std::move(onDelete)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 8, 16, 0);
  layout->setSpacing(10);
  auto* top = new QHBoxLayout;
  top->addStretch(1);
  auto* add = new AppButton({}, AppButtonVariant::primary, AppButtonSize::md, this);
  add->setObjectName(QStringLiteral("expenses-add-button"));
  add->setButtonIcon(MaterialIcons::add);
  add->setOnPressed([this] {
    if (onAdd_) onAdd_();
  });
  addButton_ = add;
  top->addWidget(add);
  layout->addLayout(top);

  model_ = new PaymentsExpenseListModel(this);
  list_ = new QListView(this);
  list_->setObjectName(QStringLiteral("expenses-list"));
  list_->setModel(model_);
  list_->setItemDelegate(new ExpenseCardDelegate(this, model_));
  list_->setUniformItemSizes(true);
  list_->setFrameShape(QFrame::NoFrame);
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list_->viewport()->setAutoFillBackground(false);
  layout->addWidget(list_, 1);
  empty_ = payments_tabs_ui::label({}, 14, false, true, this);
  static_cast<QLabel*>(empty_)->setAlignment(Qt::AlignCenter);
  layout->addWidget(empty_, 1);
  // Sets the texts for the first time through the same path as a later language change. It has to
  // come after the button, list and label exist, since all three are used there.
  changeEvent(nullptr);
  setExpenses({});
}

PaymentsExpensesTab::~PaymentsExpensesTab() = default;

// Exactly one of list and label is visible afterwards; both have the same stretch, so the visible
// one takes the height below the button.
void PaymentsExpensesTab::setExpenses(const std::vector<Expense>& expenses) {
  model_->setRows(expenses);
  const bool none = expenses.empty();
  list_->setVisible(!none);
  empty_->setVisible(none);
}

bool PaymentsExpensesTab::showsEmptyText() const { return model_->rowCount() == 0; }

void PaymentsExpensesTab::deleteAt(int row) {
  // A row outside the model, or a missing handler, makes this a silent no-op.
  if (row < 0 || row >= model_->rowCount() || !onDelete_) return;
  const Expense expense = model_->at(row);  // the handler may replace the list
  onDelete_(expense);
}

QString PaymentsExpensesTab::categoryLabel(const QString& storedCategory, bool english) {
  // The label function is passed the opposite of the english flag.
  return expenseCategoryLabel(expenseCategoryFromString(storedCategory), !english);
}

QString PaymentsExpensesTab::titleOf(const Expense& expense, bool english) {
  // Trimming serves the test alone: a description of only spaces gives the category label, while
  // other text is returned with its own spaces.
  if (expense.description.trimmed().isEmpty()) return categoryLabel(expense.category, english);
  return expense.description;
}

// A null event is the constructor's call and skips the base class. Palette and direction changes
// count as well as language, because the cards take colours, sides and texts at paint time and so
// need a repaint, not new rows.
void PaymentsExpensesTab::changeEvent(QEvent* event) {
  if (event) QWidget::changeEvent(event);
  if (event && event->type() != QEvent::LanguageChange && event->type() != QEvent::LocaleChange &&
      event->type() != QEvent::PaletteChange && event->type() != QEvent::LayoutDirectionChange)
    return;
  const bool en = payments_tabs_ui::isEnglish(this);
  static_cast<AppButton*>(addButton_)->setLabel(en ? QStringLiteral("Add Expense") : QStringLiteral("إضافة مصروف"));
  static_cast<QLabel*>(empty_)->setText(en ? QStringLiteral("No expenses this month")
                                           : QStringLiteral("لا توجد مصروفات في هذا الشهر"));
  list_->viewport()->update();
}

}  // namespace quorvi
