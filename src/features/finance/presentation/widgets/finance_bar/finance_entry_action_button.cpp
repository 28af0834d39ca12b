/*
 * Draws the floating entry button and the chooser it opens, and carries the choice back as a plain
 * integer. A press runs showActions(), which puts a new FinanceEntryActionSheet into a bottom
 * sheet. A click on a row closes that sheet with the row's FinanceEntryAction cast to int; the
 * finished handler casts it back and hands it to dispatch(), which runs the matching callback.
 * Colours are read from the current theme at paint time, while the texts are stored when the
 * widgets are built.
 */
#include "features/finance/presentation/widgets/finance_bar/finance_entry_action_button.h"

#include "core/theme/app_theme.h"
#include "core/utils/text_side.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/icons/material_icon.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QVBoxLayout>

namespace quorvi {

namespace {

constexpr MaterialIcon kEntryPaymentIcon{0xe227, MaterialIconStyle::filled};    // attach_money
constexpr MaterialIcon kEntryExpenseIcon{0xef6e, MaterialIconStyle::outlined};  // receipt_long
constexpr MaterialIcon kEntryDueIcon{0xe85d, MaterialIconStyle::outlined};      // assignment

// One entry of the chooser: icon in its colour, then the label.
class FinanceEntryRow final : public QAbstractButton {
public:
  // The colour is a role of the scheme, read when painting, so the row
  // follows a switch of the theme.
  using Role = QColor AppColorScheme::*;
  FinanceEntryRow(const MaterialIcon& icon, Role colour, const QString& label, QWidget* parent)
      : QAbstractButton(parent), icon_(icon), colour_(colour) {
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(56);
  }
  [[nodiscard]] QSize sizeHint() const override { return {280, 56}; }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppColorScheme& scheme = AppTheme::current().scheme;
    // colour_ is a pointer to a member of the scheme, so the actual colour is looked up anew on
    // each paint.
    const QColor colour = scheme.*colour_;
    if (underMouse()) p.fillRect(rect(), AppColorScheme::withOpacity(scheme.onSurface, 0.05));
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The rectangle is given for left-to-right and mirrored by visualRect(): in a row 280 wide the
    // icon box starts at x = 20, or at 280 - 20 - 40 = 220 when the direction is right-to-left.
    const QRect iconBox = QStyle::visualRect(layoutDirection(), rect(), QRect(20, (height() - 40) / 2, 40, 40));
    p.setPen(Qt::NoPen);
    p.setBrush(AppColorScheme::withOpacity(colour, 0.12));
    p.drawEllipse(iconBox);
    // Insets of 9 leave the icon 22 of the disc's 40 pixels.
    MaterialIconPainter::paint(p, QRectF(iconBox).adjusted(9, 9, -9, -9), icon_, colour, layoutDirection());
    QFont f = AppTheme::current().textTheme.titleMedium.font();
    p.setFont(f);
    p.setPen(scheme.onSurface);
    // 76 is the 20 margin, the 40 icon box and a gap of 16; taking 96 from the width keeps 20 free
    // at the far end, so a row of 280 gives the text 184.
    const QRect textBox = QStyle::visualRect(layoutDirection(), rect(), QRect(76, 0, width() - 96, height()));
    p.drawText(textBox, Qt::AlignVCenter | startSide(rtl), text());
  }

private:
  MaterialIcon icon_;
  Role colour_;
};

}  // namespace

FinanceEntryActionSheet::FinanceEntryActionSheet(QWidget* parent) : QWidget(parent) {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  // showActions() builds this widget without a parent, so the direction is taken from the
  // localizations; the rows inherit it as children and mirror their painting by it.
  setLayoutDirection(l10n.layoutDirection());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 8, 0, 16);
  layout->setSpacing(0);
  struct Entry {
    MaterialIcon icon;
    FinanceEntryRow::Role colour;
    QString label;
    const char* key;
    FinanceEntryAction action;
  };
  const Entry entries[] = {
      {kEntryPaymentIcon, &AppColorScheme::primary, l10n.pick(u"دفعة جديدة", u"New Payment"), "finance-entry-payment-action",
       FinanceEntryAction::payment},
      {kEntryExpenseIcon, &AppColorScheme::error, l10n.pick(u"مصروف جديد", u"New Expense"), "finance-entry-expense-action",
       FinanceEntryAction::expense},
      {kEntryDueIcon, &AppColorScheme::secondary, l10n.pick(u"مستحق إضافي", u"Additional Due"),
       "finance-entry-additional-due-action", FinanceEntryAction::additionalDue},
  };
  for (const Entry& e : entries) {
    auto* row = new FinanceEntryRow(e.icon, e.colour, e.label, this);
    row->setObjectName(QString::fromLatin1(e.key));
    // The action is copied into an int because `entries` is gone once the constructor returns,
    // while the click handler lives as long as the row. The finished handler in showActions()
    // relies on getting this same integer.
    const int value = static_cast<int>(e.action);
    connect(row, &QAbstractButton::clicked, this, [this, value] { AppBottomSheet::closeEnclosing(this, value); });
    layout->addWidget(row);
  }
}

FinanceEntryActionButton::FinanceEntryActionButton(std::function<void()> onPayment, std::function<void()> onExpense,
                                                   std::function<void()> onAdditionalDue, QWidget* parent)
    : QAbstractButton(parent),
      onPayment_(std::move(onPayment)),
      onExpense_(std::move(onExpense)),
      onAdditionalDue_(std::move(onAdditionalDue)) {
  setObjectName(QStringLiteral("finance-entry-action-button"));
  setCursor(Qt::PointingHandCursor);
  setToolTip(AppLocalizations::of(this).pick(u"تسجيل دفعة أو مصروف", u"Record payment or expense"));
  // The fixed side is 56 + 12 = 68, which leaves room around the 56 pixel face for the shadow that
  // paintEvent() draws inside the widget's own bounds.
  setFixedSize(sizeHint());
  connect(this, &QAbstractButton::clicked, this, &FinanceEntryActionButton::showActions);
}

void FinanceEntryActionButton::showActions() {
  // The answer comes after this method has returned, so the handler watches the button through a
  // QPointer instead of assuming it still exists.
  QPointer<FinanceEntryActionButton> self(this);
  auto* sheet = AppBottomSheet::show(window(), new FinanceEntryActionSheet(), {.showDragHandle = true});
  connect(sheet, &AppBottomSheet::finished, this, [self](const QVariant& result) {
    // The validity test must come before the cast: an invalid QVariant reads as 0 through toInt(),
    // and 0 is FinanceEntryAction::payment, so a dismissed chooser would start a payment.
    if (!self || !self->isVisible() || !result.isValid()) return;
    self->dispatch(static_cast<FinanceEntryAction>(result.toInt()));
  });
}

void FinanceEntryActionButton::dispatch(FinanceEntryAction action) {
  switch (action) {
    case FinanceEntryAction::payment:
      // Each handler may be empty, and calling an empty std::function throws, so a choice without
      // a handler does nothing.
      if (onPayment_) onPayment_();
      break;
    case FinanceEntryAction::expense:
      if (onExpense_) onExpense_();
      break;
    case FinanceEntryAction::additionalDue:
      if (onAdditionalDue_) onAdditionalDue_();
      break;
  }
}

void FinanceEntryActionButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const AppColorScheme& scheme = AppTheme::current().scheme;
  // The face sits 2 pixels above the centre: at the fixed size of 68 it starts at y = 6 - 2 = 4
  // and leaves 8 below it for the shadow.
  const QRectF disc((width() - kSize) / 2.0, (height() - kSize) / 2.0 - 2, kSize, kSize);
  // A soft shadow for the raised look.
  for (int i = 3; i >= 1; --i) {
    p.setPen(Qt::NoPen);
    // The passes run from the widest to the narrowest: opacity 0.18, 0.12 and 0.06 with a shift
    // down of 4, 3 and 2. The lowest edge is 4 + 56 + 4 = 64, still inside the 68 pixel widget.
    p.setBrush(AppColorScheme::withOpacity(scheme.shadow, 0.06 * i));
    p.drawRoundedRect(disc.translated(0, 1 + i), 16 + i, 16 + i);
  }
  // The face is filled after the shadow so that it covers the middle of it; the pen is still off
  // from the loop, so no outline appears.
  p.setBrush(underMouse() ? scheme.primary.lighter(108) : scheme.primary);
  p.drawRoundedRect(disc, 16, 16);
  MaterialIconPainter::paint(p, disc.adjusted(16, 16, -16, -16), MaterialIcons::add, scheme.onPrimary,
                             layoutDirection());
}

void FinanceEntryActionButton::changeEvent(QEvent* event) {
  // The tooltip is stored as finished text, so it has to be picked again when the language
  // changes.
  if (event->type() == QEvent::LanguageChange)
    setToolTip(AppLocalizations::of(this).pick(u"تسجيل دفعة أو مصروف", u"Record payment or expense"));
  QAbstractButton::changeEvent(event);
}

}  // namespace quorvi
