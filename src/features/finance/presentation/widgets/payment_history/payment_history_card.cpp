/*
 * Turns the rows of a payment history into what a list view shows: the model answers roles with
 * text, while the delegate measures rows, draws them and handles clicks. The delegate bypasses the
 * roles and reads whole rows through model_->at(), using only the index's row number, so that
 * number has to come from this same model. Measuring and painting share the card texts, the height
 * constants and the gap, and a change to the height on one side needs the same change on the
 * other. Positions inside a row are worked out left to right, then mirrored for right-to-left
 * layouts.
 */
#include "features/finance/presentation/widgets/payment_history/payment_history_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/currency_formatter.h"
#include "core/utils/text_side.h"
#include "core/widgets/icons/material_icon.h"
#include "features/finance/presentation/widgets/payment_history/payment_history_labels.h"
#include "features/finance/presentation/widgets/payment_history/payment_history_parts.h"
#include "l10n/app_localizations.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace quorvi {

namespace {

// `r` placed at the same distance from the right edge as from the left.
QRect historyMirrored(const QRect& r, const QRect& within, bool rtl) {
  // QRect::right() is left + width - 1, so the sum needs no correction by one. With `within` from
  // 0 to 99 and `r` from 10 to 29, the new left is 0 + 99 - 29 = 70 and the new right is 89, again
  // 10 short of the edge.
  if (!rtl) return r;
  return QRect(within.left() + within.right() - r.right(), r.top(), r.width(), r.height());
}

// Draws one vertically centred line against the start or the end of `r`. Callers turn `elide` off
// where they measured `r` from the text itself; elsewhere a text wider than `r` is cut with an
// ellipsis.
void historyText(QPainter& p, const QRect& r, const QString& text, const QFont& font, const QColor& colour, bool rtl,
                 bool atEnd = false, bool elide = true) {
  p.setFont(font);
  p.setPen(colour);
  // The start is the left in a left-to-right row and the right in a right-to-left one; `atEnd`
  // flips that. With both flags true the result is false, the left side.
  const bool right = rtl != atEnd;
  const QString shown = elide ? QFontMetrics(font).elidedText(text, Qt::ElideRight, r.width()) : text;
  p.drawText(r, int(Qt::AlignVCenter) | visualSide(right), shown);
}

}  // namespace

// The rows must have been built from the snapshot passed with them, since they point into it.
// `previous` is released when the function returns, which is after setRows has taken the new rows.
void StudentPaymentHistoryListModel::setHistory(std::shared_ptr<const StudentPaymentHistorySnapshot> snapshot,
                                         std::vector<PaymentHistoryRow> rows) {
  // The old snapshot stays until the old rows are gone.
  auto previous = std::move(snapshot_);
  snapshot_ = std::move(snapshot);
  setRows(std::move(rows));
}

QVariant StudentPaymentHistoryListModel::rowData(const PaymentHistoryRow& row, int role) const {
  // A screen reader hears what the card draws: the month, or the amount
  // and the day it was paid.
  if (role == Qt::AccessibleTextRole) {
    const QString language = AppLocalizations::current().localeName();
    if (row.kind == PaymentHistoryRow::Kind::month) return AppDateFormatter::monthYear(language, row.month);
    if (!row.entry) return QString();
    return CurrencyFormatter::format(row.entry->amount, row.entry->currency, language) + u' ' +
           AppDateFormatter::date(language, row.entry->paidAt);
  }
  // Plain values without localization: a month in March 2024 gives "2024-03" and a payment gives
  // its id. Painting takes nothing from here.
  if (role == Qt::DisplayRole) {
    if (row.kind == PaymentHistoryRow::Kind::month) return row.month.toString(QStringLiteral("yyyy-MM"));
    return row.entry ? row.entry->id : QString();
  }
  return {};
}

// The model is kept as a bare pointer and has to stay alive while the delegate is in use.
// `currency` serves the month totals only; a card formats its amounts in its entry's own currency.
PaymentHistoryCard::PaymentHistoryCard(StudentPaymentHistoryListModel* model, QString currency,
                                       QHash<QString, QString> groupNames, Open onOpen, QObject* parent)
    : QStyledItemDelegate(parent),
      model_(model),
      currency_(std::move(currency)),
      groupNames_(std::move(groupNames)),
      onOpen_(std::move(onOpen)) {}

QSize PaymentHistoryCard::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (!index.isValid() || index.row() >= model_->rowCount()) return {};
  // A row that is not a month must carry an entry, because it is dereferenced below without a
  // test. paint relies on the same rule.
  const PaymentHistoryRow& row = model_->at(index.row());
  if (row.kind == PaymentHistoryRow::Kind::month) return {option.rect.width(), kHeaderHeight};
  const payment_history::CardTexts texts =
      payment_history::cardTexts(*row.entry, groupNames_, AppLocalizations::of(option.widget));
  // The credit counts as one more line. Two lines and a credit give 84 + 3 * 22 + 10 + 8 = 168, or
  // 160 for the last row. With no lines the 10 of foot room goes too, leaving 92 or 84.
  int lines = int(texts.lines.size()) + (texts.creditLabel.isEmpty() ? 0 : 1);
  return {option.rect.width(), kCardHeight + (lines ? lines * kLineHeight + 10 : 0) + gapBelow(index.row())};
}

// sizeHint adds this gap to the row and paint takes it off the card, so both must get it from
// here. A last card grows by kGap once another row follows it.
int PaymentHistoryCard::gapBelow(int row) const {
  // The gap parts two rows; under the last card it would only be blank.
  return row + 1 < model_->rowCount() ? kGap : 0;
}

void PaymentHistoryCard::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (!index.isValid() || index.row() >= model_->rowCount()) return;
  const PaymentHistoryRow& row = model_->at(index.row());
  const AppTheme& theme = AppTheme::current();
  const AppColorScheme& scheme = theme.scheme;
  const AppTextTheme& text = theme.textTheme;
  const AppLocalizations& l10n = AppLocalizations::of(option.widget);
  const QString language = l10n.localeName();
  const bool rtl = option.direction == Qt::RightToLeft;
  QPainter& p = *painter;
  // The view uses one painter for many items, so the state is restored on both ways out: the month
  // header's early return and the end of the card.
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const QRect area = option.rect.adjusted(2, 0, -2, 0);

  if (row.kind == PaymentHistoryRow::Kind::month) {
    QFont bold = text.titleSmall.font();
    bold.setBold(true);
    const QString month = AppDateFormatter::monthYear(language, row.month);
    const QString total = CurrencyFormatter::format(row.monthTotal, currency_, language);
    // Both texts get a box of their measured width plus 4 and are drawn without elision; the
    // divider has to make do with what is left between them.
    const int monthWidth = QFontMetrics(bold).horizontalAdvance(month) + 4;
    QFont totalFont = text.labelLarge.font();
    totalFont.setBold(true);
    const int totalWidth = QFontMetrics(totalFont).horizontalAdvance(total) + 4;
    const QRect band(area.left(), area.top() + 12, area.width(), kHeaderHeight - 16);
    historyText(p, historyMirrored(QRect(band.left(), band.top(), monthWidth, band.height()), band, rtl), month, bold,
                scheme.onSurface, rtl, false, false);
    historyText(p, historyMirrored(QRect(band.right() - totalWidth, band.top(), totalWidth, band.height()), band, rtl),
                total, totalFont, scheme.onSurfaceVariant, rtl, true, false);
    const int lineLeft = band.left() + monthWidth + 12;
    const int lineRight = band.right() - totalWidth - 12;
    // In a band from 0 to 299, a month 80 wide and a total 90 wide leave a line from 92 to 197.
    // With widths of 150 and 130 the ends would be 162 and 157, so no line is drawn.
    if (lineRight > lineLeft) {
      p.setPen(QPen(scheme.outlineVariant, 1));
      const QRect line = historyMirrored(QRect(lineLeft, band.center().y(), lineRight - lineLeft, 1), band, rtl);
      p.drawLine(line.left(), line.top(), line.right(), line.top());
    }
    p.restore();
    return;
  }

  const StudentPaymentHistoryEntry& entry = *row.entry;
  const payment_history::CardTexts texts = payment_history::cardTexts(entry, groupNames_, l10n);
  const QColor status = payment_history::statusColour(entry);
  const QRect card = area.adjusted(0, 0, 0, -gapBelow(index.row()));
  QPainterPath shape;
  // Half a pixel of inset puts the 1-pixel outline on pixel centres and keeps it within the card's
  // rectangle.
  shape.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
  p.fillPath(shape, QuorviSurfaces::card(scheme));
  p.setPen(QPen(scheme.outlineVariant, 1));
  p.drawPath(shape);
  if (option.state & QStyle::State_MouseOver) p.fillPath(shape, QColor(scheme.primary.red(), scheme.primary.green(), scheme.primary.blue(), 10));

  const QRect inner = card.adjusted(14, 14, -14, -14);
  // Status tile.
  const QRect tile = historyMirrored(QRect(inner.left(), inner.top(), 44, 44), inner, rtl);
  // A copy takes the transparency, as the icon below still needs `status` at full strength.
  QColor tint = status;
  tint.setAlphaF(0.12);
  QPainterPath tileShape;
  tileShape.addRoundedRect(QRectF(tile), 12, 12);
  p.fillPath(tileShape, tint);
  MaterialIconPainter::paint(p, QRectF(tile).adjusted(10, 10, -10, -10),
                             entry.isDeleted ? payment_history::icons::blocked : payment_history::icons::cash, status, option.direction);

  // Amount and badge at the end.
  QFont amountFont = text.titleMedium.font();
  amountFont.setBold(true);
  amountFont.setStrikeOut(entry.isDeleted);
  const QString amount = CurrencyFormatter::format(entry.amount, entry.currency, language);
  const int amountWidth = QFontMetrics(amountFont).horizontalAdvance(amount) + 4;
  const QRect amountRect = historyMirrored(QRect(inner.right() - amountWidth, inner.top(), amountWidth, 24), inner, rtl);
  historyText(p, amountRect, amount, amountFont, entry.isDeleted ? scheme.onSurfaceVariant : scheme.onSurface, rtl,
              true, false);
  // The amount and the badge are stacked at the end side, so the text beside them has to stop
  // before the wider one. With `inner` from 0 to 299, an amount of 90 and a badge of 110,
  // textRight is 299 - 110 - 12 = 177.
  int endWidth = amountWidth;
  if (!texts.badge.isEmpty()) {
    QFont badgeFont = text.labelSmall.font();
    badgeFont.setBold(true);
    const int badgeWidth = QFontMetrics(badgeFont).horizontalAdvance(texts.badge) + 20;
    endWidth = std::max(endWidth, badgeWidth);
    const QRect badge = historyMirrored(QRect(inner.right() - badgeWidth, inner.top() + 30, badgeWidth, 22), inner, rtl);
    QColor back = texts.badgeColour;
    back.setAlphaF(0.12);
    QPainterPath pill;
    pill.addRoundedRect(QRectF(badge), 11, 11);
    p.fillPath(pill, back);
    p.setFont(badgeFont);
    p.setPen(texts.badgeColour);
    p.drawText(badge, Qt::AlignCenter, texts.badge);
  }

  // Title, when and the method chip.
  const int textLeft = inner.left() + 56;
  const int textRight = inner.right() - endWidth - 12;
  QFont titleFont = text.titleSmall.font();
  titleFont.setBold(true);
  const QRect titleRect = historyMirrored(QRect(textLeft, inner.top() - 2, textRight - textLeft, 24), inner, rtl);
  historyText(p, titleRect, texts.title, titleFont, scheme.onSurface, rtl);
  const QString when = payment_history::paymentHistoryWhen(language, entry.paidAt);
  const QFont small = text.bodySmall.font();
  // The date leaves 60 for the chip and its gap. With 121 between textLeft and textRight, a date
  // box of 154 is cut to 61, and the chip may then take up to 121 - 61 - 8 = 52. The inner max
  // keeps the width from going negative on a narrow card.
  const int whenWidth = std::min(QFontMetrics(small).horizontalAdvance(when) + 4, std::max(0, textRight - textLeft - 60));
  historyText(p, historyMirrored(QRect(textLeft, inner.top() + 26, whenWidth, 20), inner, rtl), when, small,
              scheme.onSurfaceVariant, rtl);
  const QString method = payment_history::paymentMethodLabel(l10n, entry.method);
  const QFont chipFont = text.labelSmall.font();
  const int chipWidth = std::min(QFontMetrics(chipFont).horizontalAdvance(method) + 16,
                                 std::max(0, textRight - textLeft - whenWidth - 8));
  // 16 is the chip's padding alone, so at that width or less there is no room for text. An empty
  // method label ends here as well.
  if (chipWidth > 16) {
    const QRect chip =
        historyMirrored(QRect(textLeft + whenWidth + 8, inner.top() + 27, chipWidth, 20), inner, rtl);
    QPainterPath chipShape;
    chipShape.addRoundedRect(QRectF(chip), 10, 10);
    p.fillPath(chipShape, QuorviSurfaces::field(scheme));
    p.setFont(chipFont);
    p.setPen(scheme.onSurfaceVariant);
    p.drawText(chip, Qt::AlignCenter, QFontMetrics(chipFont).elidedText(method, Qt::ElideRight, chipWidth - 8));
  }

  // The lines block: what each due took, then the credit.
  int y = card.top() + kCardHeight;
  // Only the left and right bounds of this rectangle are used, hence the zero height. The 56 lines
  // the block up with the title, past the 44 tile and a gap of 12.
  const QRect block(inner.left() + 56, y, inner.width() - 56, 0);
  // Draws one line and moves `y` down, so the order of the calls is the order on the card. A null
  // `colour` gives label and value their separate scheme colours; otherwise both take the one
  // passed. The value keeps its full width and the label is elided to fit the rest.
  const auto line = [&](const QString& label, qint64 value, const QColor* colour) {
    const QString money = CurrencyFormatter::format(value, entry.currency, language);
    QFont valueFont = small;
    valueFont.setBold(true);
    const int valueWidth = QFontMetrics(valueFont).horizontalAdvance(money) + 4;
    const QRect lineBand(block.left(), y, block.width(), kLineHeight);
    historyText(p, historyMirrored(QRect(lineBand.left(), y, lineBand.width() - valueWidth - 8, kLineHeight), inner, rtl),
                label, small, colour ? *colour : scheme.onSurfaceVariant, rtl);
    historyText(p, historyMirrored(QRect(lineBand.right() - valueWidth, y, valueWidth, kLineHeight), inner, rtl),
                money, valueFont, colour ? *colour : scheme.onSurface, rtl, true, false);
    y += kLineHeight;
  };
  for (const payment_history::CardLine& l : texts.lines) line(l.label, l.amount, nullptr);
  if (!texts.creditLabel.isEmpty()) {
    const QColor blue = QColor::fromRgba(payment_history::kCreditColour);
    line(texts.creditLabel, entry.credit, &blue);
  }
  p.restore();
}

// Acts on the release of the left button over a payment row. Returning false leaves the event
// unhandled, which also covers month headers and a delegate built without a callback.
bool PaymentHistoryCard::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem&,
                                     const QModelIndex& index) {
  if (event->type() != QEvent::MouseButtonRelease || !index.isValid() || index.row() >= model_->rowCount())
    return false;
  if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
  const PaymentHistoryRow& row = model_->at(index.row());
  if (row.kind != PaymentHistoryRow::Kind::payment || !row.entry || !onOpen_) return false;
  // A copy: opening the details may replace the rows.
  const StudentPaymentHistoryEntry entry = *row.entry;
  onOpen_(entry);
  return true;
}

}  // namespace quorvi
