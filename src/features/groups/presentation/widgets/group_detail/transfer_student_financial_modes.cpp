/*
 * Shows two cards for choosing how the current billing period is handled and reports taps to the
 * owner. A tap does not change the selection by itself: the card calls onSelect with its mode, and
 * the owner answers through setSelectedMode(), which passes the chosen mode to both cards. A card
 * counts as selected when its own mode equals that value, so one call marks one card and clears
 * the other. The card paints its background, border and circle itself, while its texts are child
 * widgets placed by a layout.
 */
#include "features/groups/presentation/widgets/group_detail/transfer_student_financial_modes.h"

#include "core/theme/app_theme.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/icons/material_icon.h"
#include "features/groups/presentation/widgets/group_detail/group_detail_text.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace quorvi {

namespace {

inline constexpr MaterialIcon kTransferModeEmptyCircle{0xe836, MaterialIconStyle::rounded};
// Used both for the room kept in the layout and for the painted icon, so the two stay aligned when
// it changes.
constexpr int kTransferModeIconSize = 22;
constexpr int kTransferModePadding = 12;
constexpr int kTransferModeRadius = 14;

// Taps on the texts reach the card.
StyledText* transferModeText(const QString& text, AppTextStyle AppTextTheme::*role, QColor AppColorScheme::*color,
                             const char* name) {
  StyledText* label = groupDetailText(text, role, color, QLatin1String(name));
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

// A small stadium with the text in the primary colour.
class TransferModeChip final : public QWidget {
public:
  // The size is fixed to the hint, so the title beside it takes the remaining width. Taps pass
  // through to the card.
  TransferModeChip(QString text, QWidget* parent) : QWidget(parent), text_(std::move(text)) {
    setObjectName(QStringLiteral("recommendedChip"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }
  [[nodiscard]] const QString& text() const { return text_; }
  [[nodiscard]] QSize sizeHint() const override {
    // Must be the same font as in paintEvent(), or the measured width no longer fits the drawn
    // text.
    const QFontMetrics m(themetext::roleFont(&AppTextTheme::labelSmall, std::nullopt, 600));
    // Leaves 8 pixels on each side and 3 above and below: a text 60 wide and 14 high gives a chip
    // of 76 by 20.
    return {m.horizontalAdvance(text_) + 16, m.height() + 6};
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const AppColorScheme& scheme = AppTheme::current().scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // A radius of half the height makes the ends full half circles, 10 for a chip 20 high.
    path.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    p.fillPath(path, AppColorScheme::withOpacity(scheme.primary, 0.12));
    p.setFont(themetext::roleFont(&AppTextTheme::labelSmall, std::nullopt, 600));
    p.setPen(scheme.primary);
    p.drawText(rect(), Qt::AlignCenter, text_);
  }

private:
  QString text_;
};

}  // namespace

// The parent may be null; the card then looks up its language through itself. The chip is created
// only for a recommended card, and isRecommended() relies on that pointer staying null otherwise.
TransferStudentModeCard::TransferStudentModeCard(StudentGroupTransferFinancialMode mode,
                                                 StudentGroupTransferFinancialMode selectedMode, const QString& title,
                                                 const QString& description, bool recommended,
                                                 std::function<void(StudentGroupTransferFinancialMode)> onSelect,
                                                 QWidget* parent)
    : QAbstractButton(parent), mode_(mode), selectedMode_(selectedMode), onSelect_(std::move(onSelect)) {
  setObjectName(mode == StudentGroupTransferFinancialMode::moveCurrentPeriod ? QStringLiteral("moveCurrentPeriodCard")
                                                                              : QStringLiteral("startNextPeriodCard"));
  setCursor(Qt::PointingHandCursor);
  // Strong focus lets the card be reached by Tab as well as by click, and the button base class
  // then handles the keyboard press.
  setFocusPolicy(Qt::StrongFocus);
  // paintEvent() does not draw this text, the title label shows it; it gives the button a name for
  // accessibility tools.
  setText(title);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  const AppLocalizations& texts = AppLocalizations::of(parent != nullptr ? parent : this);

  auto* row = new QHBoxLayout(this);
  // With a margin of 12, an icon of 22 and a gap of 12, the texts begin 46 pixels from the start
  // edge, which is 12 past the end of the icon.
  row->setContentsMargins(kTransferModePadding, kTransferModePadding, kTransferModePadding, kTransferModePadding);
  row->setSpacing(12);
  // The icon is painted; this keeps its room and a gap at the start side
  // (a box layout puts no spacing next to a spacer).
  row->addSpacing(kTransferModeIconSize + 12);
  auto* column = new QVBoxLayout();
  column->setSpacing(4);
  auto* titleRow = new QHBoxLayout();
  titleRow->setSpacing(8);
  title_ = transferModeText(title, &AppTextTheme::titleSmall, &AppColorScheme::onSurface, "modeTitle");
  // The stretch gives the title the free width and pushes the chip to the end of the row.
  titleRow->addWidget(title_, 1);
  if (recommended) {
    recommendedChip_ = new TransferModeChip(texts.pick(u"موصى به", u"Recommended"), this);
    titleRow->addWidget(recommendedChip_, 0, Qt::AlignVCenter);
  }
  column->addLayout(titleRow);
  column->addWidget(
      transferModeText(description, &AppTextTheme::bodySmall, &AppColorScheme::onSurfaceVariant, "modeDescription"));
  row->addLayout(column, 1);

  connect(this, &QAbstractButton::clicked, this, [this] {
    // The button still emits clicks while not interactive; they are dropped here, so the card
    // keeps its look and its focus during a transfer.
    if (interactive_ && onSelect_) onSelect_(mode_);
  });
}

void TransferStudentModeCard::setSelectedMode(StudentGroupTransferFinancialMode selectedMode) {
  // The owner calls this on every render, so an unchanged value skips the repaint.
  if (selectedMode_ == selectedMode) return;
  selectedMode_ = selectedMode;
  update();
}

// The layout's total includes its margins, so this is the full card height for the given width. It
// needs the layout set in the constructor.
int TransferStudentModeCard::heightForWidth(int width) const { return layout()->totalHeightForWidth(width); }

QSize TransferStudentModeCard::sizeHint() const { return layout()->totalSizeHint(); }

void TransferStudentModeCard::paintEvent(QPaintEvent*) {
  const AppColorScheme& scheme = AppTheme::current().scheme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const bool selected = isSelected();
  const qreal border = selected ? 2.0 : 1.0;
  // The pen is centred on the path, so the box is inset by half the border to keep the stroke
  // inside the widget. A border of 2 insets by 1, a border of 1 by 0.5.
  const QRectF box = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
  QPainterPath path;
  path.addRoundedRect(box, kTransferModeRadius, kTransferModeRadius);
  p.fillPath(path, selected ? AppColorScheme::withOpacity(scheme.primary, 0.06) : scheme.surface);
  p.setPen(QPen(selected ? scheme.primary : scheme.outlineVariant, border));
  p.drawPath(path);

  const bool rtl = layoutDirection() == Qt::RightToLeft;
  // The icon is painted by hand and so has to be mirrored by hand, to match the room the layout
  // keeps at the start side. For a card 300 wide x is 12 from left to right and 300 - 12 - 22 =
  // 266 from right to left.
  const int x = rtl ? width() - kTransferModePadding - kTransferModeIconSize : kTransferModePadding;
  const QRectF iconRect(x, kTransferModePadding, kTransferModeIconSize, kTransferModeIconSize);
  MaterialIconPainter::paint(p, iconRect, selected ? MaterialIcons::checkCircleRounded : kTransferModeEmptyCircle,
                             selected ? scheme.primary : scheme.onSurfaceVariant, layoutDirection());
}

// Each card gets its own copy of onSelect and starts from the same selectedMode. The cards are
// children of this widget, which deletes them; cards_ only points to them.
TransferStudentFinancialModes::TransferStudentFinancialModes(
    StudentGroupTransferFinancialMode selectedMode, std::function<void(StudentGroupTransferFinancialMode)> onSelect,
    QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("TransferStudentFinancialModes"));
  const AppLocalizations& texts = AppLocalizations::of(parent != nullptr ? parent : this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(transferModeText(
      texts.pick(u"كيف تريد التعامل مع حساب الفترة الحالية؟", u"How should the current billing period be handled?"),
      &AppTextTheme::titleSmall, &AppColorScheme::onSurface, "modesQuestion"));
  cards_ << new TransferStudentModeCard(
      StudentGroupTransferFinancialMode::moveCurrentPeriod, selectedMode,
      texts.pick(u"نقل حساب الفترة الحالية", u"Move the current period account"),
      texts.pick(u"ينقل مستحق الشهر الحالي ويعيد تخصيص المدفوعات دون تغيير الدفعة الأصلية.",
                 u"Moves the current monthly due and reallocates existing payments without changing the original "
                 u"payment."),
      false, onSelect, this);
  cards_ << new TransferStudentModeCard(
      StudentGroupTransferFinancialMode::startNextPeriod, selectedMode,
      texts.pick(u"بدء الحساب من الفترة القادمة", u"Start billing next period"),
      texts.pick(u"يحتفظ بحساب الفترة الحالية في المجموعة الحالية ويبدأ حساب المجموعة الجديدة الشهر القادم.",
                 u"Keeps this period with the current group and starts billing the new group next month."),
      true, onSelect, this);
  for (TransferStudentModeCard* card : cards_) column->addWidget(card);
}

// Both cards need the new mode, the old one to clear its mark and the new one to show it.
void TransferStudentFinancialModes::setSelectedMode(StudentGroupTransferFinancialMode selectedMode) {
  for (TransferStudentModeCard* card : cards_) card->setSelectedMode(selectedMode);
}

void TransferStudentFinancialModes::setInteractive(bool interactive) {
  for (TransferStudentModeCard* card : cards_) card->setInteractive(interactive);
}

TransferStudentModeCard* TransferStudentFinancialModes::card(StudentGroupTransferFinancialMode mode) const {
  // Searches by mode rather than by position, so the order of the cards on screen can change
  // freely. Gives null if no card has the mode.
  for (TransferStudentModeCard* card : cards_) {
    if (card->mode() == mode) return card;
  }
  return nullptr;
}

}  // namespace quorvi
