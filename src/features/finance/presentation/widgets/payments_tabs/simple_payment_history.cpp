/*
 * Lists payments as painted cards, each with a menu of the actions its row allows. setRows fills
 * the model and swaps the list for a message when there are no rows. A release on a card's menu
 * icon reaches the delegate, which stores the row and position as properties on the widget and
 * queues openRowMenu; the menu is then built from actionsFor, and a chosen entry goes through
 * trigger to the matching handler in Config. Texts are set in changeEvent, which the constructor
 * also calls with null to fill them the first time.
 */
#include "features/finance/presentation/widgets/payments_tabs/simple_payment_history.h"

#include "core/utils/arabic_numerals.h"
#include "core/theme/app_theme.h"
#include "core/utils/app_date_formatter.h"
#include "core/widgets/filters/filter_trigger_button.h"
#include "core/widgets/icons/material_icon.h"
#include "features/finance/presentation/bloc/payment_row.h"
#include "features/finance/presentation/bloc/payments_management_cubit.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_filter_sheet.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_tabs_ui.h"

#include "features/finance/presentation/widgets/payments_tabs/payments_row_list_model.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorvi {

/// The history's payment rows.
class PaymentHistoryListModel final : public PaymentsRowListModel<PaymentRow> {
public:
  using PaymentsRowListModel::PaymentsRowListModel;

protected:
  // The card delegate does not use these roles; it reads the whole row through at(). They give the
  // name and id to code that goes through the generic model interface.
  QVariant rowData(const PaymentRow& row, int role) const override {
    if (role == Qt::DisplayRole) return row.studentName;
    if (role == Qt::UserRole) return row.id;
    return {};
  }
};

namespace {

constexpr int kHistoryCardHeight = 92;
// The gap is the lower part of each list row, not spacing of the view, so paint and moreRect both
// have to take it off to get the card.
constexpr int kHistoryGap = 10;

class HistoryCardDelegate final : public QStyledItemDelegate {
public:
  // The view becomes the QObject parent and so deletes the delegate. The model and history
  // pointers are only borrowed and must stay valid as long as the view can paint or send events.
  HistoryCardDelegate(PaymentHistoryListModel* model, SimplePaymentHistory* history, QWidget* view)
      : QStyledItemDelegate(view), model_(model), history_(history), view_(view) {}

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    // Each row is 92 + 10 = 102 high whatever it holds, which the list's uniform item sizes depend
    // on.
    return {240, kHistoryCardHeight + kHistoryGap};
  }

  // Used both to draw the icon and to test the click, so the two cannot drift apart. For a card
  // from x 0 to 299 the square spans x 259 to 290; in a right-to-left layout visualRect mirrors it
  // to the other side.
  [[nodiscard]] QRect moreRect(const QRect& item) const {
    const QRect card = item.adjusted(0, 0, 0, -kHistoryGap);
    return QStyle::visualRect(view_->layoutDirection(), card, QRect(card.right() - 40, card.top() + 8, 32, 32));
  }

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const auto& row = model_->at(index.row());
    const auto& scheme = AppTheme::current().scheme;
    const bool en = payments_tabs_ui::isEnglish(view_);
    const QString lang = payments_tabs_ui::languageCode(view_);
    const auto dir = view_->layoutDirection();
    const int align = Qt::AlignLeft | Qt::AlignVCenter;
    const QRect card = option.rect.adjusted(0, 0, 0, -kHistoryGap);
    payments_tabs_ui::paintCard(*p, card);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // Reversals that reach the full amount make the card cancelled: 500 reversed of 500 does, 200
    // of 500 does not. This is the exact opposite of `live` in actionsFor, so keep the two in
    // step.
    const bool cancelled = row.reversedAmount >= row.amount;
    const QString amount = payments_tabs_ui::money(row.amount, row.currency, view_);
    QFont af = payments_tabs_ui::font(16, true);
    af.setStrikeOut(cancelled);
    const int aw = QFontMetrics(af).horizontalAdvance(amount) + 8;
    const int textStart = card.left() + 16;
    // Takes off the leading margin (16), the strip of the menu icon (48), the amount and a gap of
    // 8. A card 360 wide with an amount of 80 leaves 360 - 16 - 48 - 80 - 8 = 208 for text.
    const int textWidth = card.width() - 16 - 48 - aw - 8;
    // Positions are worked out as if left to right, then mirrored inside the card when the view's
    // direction asks for it.
    auto line = [&](int top, int h, int width) {
      return QStyle::visualRect(dir, card, QRect(textStart, card.top() + top, width, h));
    };
    QFont nf = payments_tabs_ui::font(15, true);
    // A cancelled row gives up 70 pixels of the name for the badge, so 208 becomes 138. The name
    // is shortened first and then measured, because the badge is placed right after the text as
    // drawn.
    const QString name = QFontMetrics(nf).elidedText(row.studentName, Qt::ElideRight, textWidth - (cancelled ? 70 : 0));
    const int nameWidth = QFontMetrics(nf).horizontalAdvance(name) + 4;
    p->setFont(nf);
    p->setPen(scheme.onSurface);
    p->drawText(line(10, 24, nameWidth), align, name);
    if (cancelled) {
      const QString badge = en ? QStringLiteral("Cancelled") : QStringLiteral("ملغاة");
      QFont bf = payments_tabs_ui::font(11, true);
      const int bw = QFontMetrics(bf).horizontalAdvance(badge) + 14;
      const QRect b = QStyle::visualRect(dir, card, QRect(textStart + nameWidth + 6, card.top() + 13, bw, 20));
      QPainterPath path;
      path.addRoundedRect(QRectF(b), 10, 10);
      QColor fill = scheme.error;
      // The alpha is set on a copy, so the scheme's error colour stays opaque for the badge text
      // below.
      fill.setAlphaF(0.12);
      p->fillPath(path, fill);
      p->setFont(bf);
      p->setPen(scheme.error);
      p->drawText(b, Qt::AlignCenter, badge);
    }
    QFont sf = payments_tabs_ui::font(12);
    p->setFont(sf);
    p->setPen(scheme.onSurfaceVariant);
    const QString purpose = SimplePaymentHistory::purposeText(row, en);
    // The details line moves up when there is no purpose: it starts at 38 without one and at 58
    // with one, where it ends at 76, inside the 92 of the card.
    int top = 38;
    if (!purpose.isEmpty()) {
      p->drawText(line(top, 18, textWidth), align, QFontMetrics(sf).elidedText(purpose, Qt::ElideRight, textWidth));
      top += 20;
    }
    // A missing method becomes an empty string, which methodLabel shows as cash.
    const QString details = AppDateFormatter::mediumDate(lang, row.paidAt) + ArabicNumerals::separator(lang) +
                            SimplePaymentHistory::methodLabel(row.method.value_or(QString()), en);
    p->drawText(line(top, 18, textWidth), align, QFontMetrics(sf).elidedText(details, Qt::ElideRight, textWidth));
    // Spans the card's full height so that the amount is centred vertically, and stops 48 short of
    // the edge to stay clear of the menu icon.
    const QRect amountRect = QStyle::visualRect(dir, card, QRect(card.right() - 48 - aw, card.top(), aw, card.height()));
    p->setFont(af);
    p->setPen(cancelled ? scheme.onSurfaceVariant : scheme.onSurface);
    p->drawText(amountRect, Qt::AlignCenter, amount);
    // The icon is a character of the icon font, so it is drawn as text and needs that font set
    // first.
    p->setFont(MaterialIconPainter::font(20));
    p->setPen(scheme.onSurfaceVariant);
    p->drawText(moreRect(option.rect), Qt::AlignCenter, QString(QChar(0xe5d4)));
    p->restore();
  }

  bool editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
    // Returning false leaves the event unhandled here, so presses, moves and releases elsewhere on
    // the card do not open the menu.
    if (event->type() != QEvent::MouseButtonRelease) return false;
    auto* me = static_cast<QMouseEvent*>(event);
    if (!moreRect(option.rect).contains(me->position().toPoint())) return false;
    // The call is queued because the menu runs its own event loop, which should not start while
    // the view is still inside this handler. Row and position are copied, as neither the event nor
    // the index may be kept after the return. With `history_` as context, the call is dropped if
    // that widget is destroyed first.
    QMetaObject::invokeMethod(history_, [h = history_, row = index.row(), pos = me->globalPosition().toPoint()] {
      // openRowMenu takes no arguments and is called by name, so both properties must be set
      // before the direct call that reads them.
      h->setProperty("menuRow", row);
      h->setProperty("menuPos", pos);
      QMetaObject::invokeMethod(h, "openRowMenu", Qt::DirectConnection);
    }, Qt::QueuedConnection);
    return true;
  }

private:
  PaymentHistoryListModel* model_;
  SimplePaymentHistory* history_;
  QWidget* view_;
};

}  // namespace

// Builds the header, the list and the empty message, then fills in texts and visibility. The
// title, button label and message start blank and get their words from changeEvent.
SimplePaymentHistory::SimplePaymentHistory(Config config, QWidget* parent)
    : QWidget(parent), config_(std::move(config)) {
  setObjectName(QStringLiteral("simple-payment-history"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 8, 16, 0);
  layout->setSpacing(10);
  auto* header = new QHBoxLayout;
  auto* title = payments_tabs_ui::label({}, 17, true, false, this);
  // changeEvent looks up the title and the audit button by object name; a name changed only here
  // would leave that text unset.
  title->setObjectName(QStringLiteral("payment-history-title"));
  header->addWidget(title, 1);
  auto* audit = new QToolButton(this);
  audit->setObjectName(QStringLiteral("credit-audit-entry"));
  audit->setFont(MaterialIconPainter::font(22));
  audit->setText(QString(QChar(0xf0c5)));
  audit->setAutoRaise(true);
  connect(audit, &QToolButton::clicked, this, [this] { if (config_.onCreditAudit) config_.onCreditAudit(); });
  header->addWidget(audit);
  filters_ = new FilterTriggerButton({.icon = MaterialIcon{0xe152}, .label = {}, .activeCount = 0,
                                      .onTap = [this] { openAdvancedFilters(); }},
                                     this);
  filters_->setObjectName(QStringLiteral("payments-advanced-filters"));
  header->addWidget(filters_);
  layout->addLayout(header);

  model_ = new PaymentHistoryListModel(this);
  list_ = new QListView(this);
  list_->setModel(model_);
  // Lets the view measure one row and reuse the result. This holds only while the delegate's
  // sizeHint is the same for all rows.
  list_->setUniformItemSizes(true);
  list_->setFrameShape(QFrame::NoFrame);
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list_->setStyleSheet(QStringLiteral("QListView{background:transparent;}"));
  // setItemDelegate does not take ownership; the delegate is freed through its parent, the list.
  list_->setItemDelegate(new HistoryCardDelegate(model_, this, list_));
  layout->addWidget(list_, 1);
  empty_ = payments_tabs_ui::label({}, 14, false, true, this);
  static_cast<QLabel*>(empty_)->setAlignment(Qt::AlignCenter);
  static_cast<QLabel*>(empty_)->setWordWrap(true);
  layout->addWidget(empty_, 1);
  if (config_.cubit) {
    // The count follows the workspace's filters.
    config_.cubit->listen(this, [this](const PaymentsManagementState& s) {
      // Compares first, so state changes that leave the count alone do not touch the button.
      if (filters_->activeCount() != s.activeFilterCount()) filters_->setActiveCount(s.activeFilterCount());
    });
    // Shows the filters that are already active when the widget is built.
    filters_->setActiveCount(config_.cubit->state().activeFilterCount());
  }
  // Must come after all child widgets exist, because changeEvent and setRows use filters_, empty_
  // and list_ without a null check.
  changeEvent(nullptr);
  setRows({});
}

SimplePaymentHistory::~SimplePaymentHistory() = default;

void SimplePaymentHistory::setRows(std::vector<PaymentRow> rows) {
  // Read before the move, since the vector's content is unspecified afterwards.
  const bool none = rows.empty();
  model_->setRows(std::move(rows));
  list_->setVisible(!none);
  empty_->setVisible(none);
}

bool SimplePaymentHistory::showsEmptyMessage() const { return model_->rowCount() == 0; }

// The order of the pushes is the order in the menu, whatever the enum's order. A partially
// allocated payment of 500 with nothing reversed and 200 unallocated gets all five entries; one
// with 500 of 500 reversed and nothing unallocated gets only edit.
std::vector<SimplePaymentHistory::HistoryAction> SimplePaymentHistory::actionsFor(const PaymentRow& row) {
  const bool live = row.reversedAmount < row.amount;
  // Any partial reversal is enough to offer a correction, whatever the allocation state; without
  // one, at least part of the payment must be allocated.
  const bool canCorrect = live && (row.allocationState == PaymentAllocationState::allocated ||
                                   row.allocationState == PaymentAllocationState::partiallyAllocated ||
                                   row.reversedAmount > 0);
  const bool canSettle = row.unallocatedAmount > 0 && (row.allocationState == PaymentAllocationState::unallocated ||
                                                       row.allocationState == PaymentAllocationState::partiallyAllocated);
  std::vector<HistoryAction> out;
  if (live) out.push_back(HistoryAction::receipt);
  out.push_back(HistoryAction::edit);
  if (live) out.push_back(HistoryAction::delete_);
  if (canCorrect) out.push_back(HistoryAction::correct);
  if (canSettle) out.push_back(HistoryAction::settleCredit);
  return out;
}

QString SimplePaymentHistory::actionLabel(HistoryAction action, bool en) {
  switch (action) {
    case HistoryAction::receipt: return en ? QStringLiteral("Payment receipt") : QStringLiteral("إيصال دفع");
    case HistoryAction::edit: return en ? QStringLiteral("Edit Payment") : QStringLiteral("تعديل الدفعة");
    case HistoryAction::delete_: return en ? QStringLiteral("Delete") : QStringLiteral("حذف");
    case HistoryAction::correct:
      return en ? QStringLiteral("Correct a mistaken payment") : QStringLiteral("تصحيح دفعة مسجلة بالخطأ");
    case HistoryAction::settleCredit: return en ? QStringLiteral("Settle balance") : QStringLiteral("تسوية الرصيد");
  }
  // Reached only by a value outside the enumerators, since each of them returns above.
  return {};
}

void SimplePaymentHistory::trigger(int index, HistoryAction action) {
  if (index < 0 || index >= model_->rowCount()) return;
  const PaymentRow row = model_->at(index);  // a handler may replace the rows
  const auto offered = actionsFor(row);
  // Checks the action against the row as it is now, so one that the row does not offer is ignored,
  // for example delete_ on a fully reversed payment.
  if (std::ranges::find(offered, action) == offered.end()) return;
  const RowHandler* handler = nullptr;
  switch (action) {
    case HistoryAction::edit: handler = &config_.onEdit; break;
    case HistoryAction::delete_: handler = &config_.onDelete; break;
    case HistoryAction::settleCredit: handler = &config_.onSettleCredit; break;
    case HistoryAction::correct: handler = &config_.onCorrect; break;
    case HistoryAction::receipt: handler = &config_.onReceipt; break;
  }
  // An entry whose handler was left empty in Config still shows in the menu, but choosing it does
  // nothing.
  if (handler && *handler) (*handler)(row);
}

// The comparison is exact and case-sensitive. Any other code comes back as it is, in both
// languages, so a new method shows its raw code until it is added here.
QString SimplePaymentHistory::methodLabel(const QString& method, bool en) {
  if (method == u"instapay") return en ? QStringLiteral("InstaPay") : QStringLiteral("إنستا باي");
  if (method == u"vodafone_cash") return en ? QStringLiteral("Vodafone Cash") : QStringLiteral("فودافون كاش");
  if (method == u"bank_transfer") return en ? QStringLiteral("Bank transfer") : QStringLiteral("تحويل بنكي");
  if (method.isEmpty() || method == u"cash") return en ? QStringLiteral("Cash") : QStringLiteral("نقدي");
  return method;
}

QString SimplePaymentHistory::purposeText(const PaymentRow& row, bool en) {
  QStringList parts;
  // The month part needs both values and a month from 1 to 12, which also keeps an invalid month
  // out of QDate. With month 13 and group "A" the result is just "A".
  if (row.targetMonth && row.targetYear && *row.targetMonth >= 1 && *row.targetMonth <= 12) {
    const QDateTime month = QDate(int(*row.targetYear), int(*row.targetMonth), 1).startOfDay();
    parts << (en ? QStringLiteral("Subscription for ") : QStringLiteral("اشتراك شهر ")) +
                 AppDateFormatter::monthYear(en ? u"en" : u"ar", month);
  }
  if (row.groupName && !row.groupName->isEmpty()) parts << *row.groupName;
  // The separator appears only when both parts are there; with no parts the result is empty and
  // the card skips the line.
  return parts.join(QStringLiteral(" · "));
}

void SimplePaymentHistory::openAdvancedFilters() {
  // The sheet takes the cubit by reference, so without one there is nothing to open.
  if (!config_.cubit) return;
  // Falls back to the rows in the list when no allRows is given. Either way the sheet gets its own
  // vector, apart from the model's.
  std::vector<PaymentRow> rows = config_.allRows ? config_.allRows() : model_->rows();
  PaymentsFilterSheet::open(this, std::move(rows), *config_.cubit, config_.groups);
}

void SimplePaymentHistory::showMenu(int index, const QPoint& globalPos) {
  if (index < 0 || index >= model_->rowCount()) return;
  const bool en = payments_tabs_ui::isEnglish(this);
  // Built when it opens, from the row as it is now.
  QMenu menu(this);
  // Index and action are captured by value, and trigger checks both again when the entry is
  // chosen.
  for (const auto action : actionsFor(model_->at(index))) {
    menu.addAction(actionLabel(action, en), this, [this, index, action] { trigger(index, action); });
  }
  // Blocks until the menu closes, which is why the menu can live on the stack.
  menu.exec(globalPos);
}

// Both properties must be set beforehand: an unset "menuRow" reads as 0, which is the first row.
void SimplePaymentHistory::openRowMenu() { showMenu(property("menuRow").toInt(), property("menuPos").toPoint()); }

void SimplePaymentHistory::changeEvent(QEvent* event) {
  // Null comes from the constructor and means "set the texts now"; it must not reach the base
  // class. Real events are passed on first, and those other than language or locale changes stop
  // at the next line.
  if (event) QWidget::changeEvent(event);
  if (event && event->type() != QEvent::LanguageChange && event->type() != QEvent::LocaleChange) return;
  const bool en = payments_tabs_ui::isEnglish(this);
  if (auto* title = findChild<QLabel*>(QStringLiteral("payment-history-title")))
    title->setText(en ? QStringLiteral("Payment History") : QStringLiteral("سجل المدفوعات"));
  if (auto* audit = findChild<QToolButton*>(QStringLiteral("credit-audit-entry")))
    audit->setToolTip(en ? QStringLiteral("Credit audit") : QStringLiteral("تدقيق الأرصدة الدائنة"));
  filters_->setLabel(en ? QStringLiteral("Advanced filters") : QStringLiteral("فلاتر متقدمة"));
  // empty_ is declared as a plain QWidget but built as a QLabel. This cast and those in the
  // constructor depend on that.
  static_cast<QLabel*>(empty_)->setText(en ? QStringLiteral("No payments match the current search or filters")
                                           : QStringLiteral("لا توجد مدفوعات مطابقة للبحث أو الفلاتر"));
  // The cards hold no stored text: paint reads the language each time, so a repaint is enough to
  // translate them.
  list_->viewport()->update();
}

}  // namespace quorvi
