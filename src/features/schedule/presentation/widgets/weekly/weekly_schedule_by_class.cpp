/*
 * Groups weekly slots by owner and shows one card for each, with a wrapping row of day-and-time
 * chips. The widget builds the cards once, in its constructor, and hands them to a list model; the
 * delegate then reads whole cards straight from that model, not through its roles. Sizing and
 * painting share chipRects, so a card's height and its drawn chips come from the same layout.
 * Positions are worked out left to right and mirrored at the end for right-to-left languages.
 */
#include "features/schedule/presentation/widgets/weekly/weekly_schedule_by_class.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/widgets/cards/app_card.h"
#include "features/schedule/presentation/models/weekly_schedule_layout.h"
#include "features/schedule/presentation/models/weekly_schedule_texts.h"
#include "features/schedule/presentation/widgets/weekly/weekly_schedule_day_card.h"
#include "l10n/app_localizations.h"

#include <QFontMetricsF>
#include <QListView>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace quorvi {

namespace {

constexpr qreal kClassCardMargin = 6;
constexpr qreal kClassCardPadding = 16;
constexpr qreal kClassChipHeight = 30;
constexpr qreal kClassChipGap = 8;

// Flips a rect about the middle of the frame. In a frame from 0 to 300, a rect from 22 to 62 lands
// at 238 to 278. The frame's height is not used.
QRectF classCardMirror(const QRectF& logical, const QRectF& frame, Qt::LayoutDirection dir) {
  if (dir == Qt::LeftToRight) return logical;
  return {frame.left() + frame.right() - logical.right(), logical.top(), logical.width(), logical.height()};
}

// Chips must be measured and drawn with this same font, or their texts would not fit the computed
// widths.
QFont classChipFont() { return AppTheme::current().textTheme.labelMedium.font(); }

// Prefers the viewport, because the option's rect need not hold the row's final width while a size
// hint is being worked out.
qreal classViewWidth(const QStyleOptionViewItem& option) {
  if (const auto* view = qobject_cast<const QListView*>(option.widget)) return view->viewport()->width();
  return option.rect.width();
}

}  // namespace

// The first row of an owner sets the card's name and colour. The map holds indexes, not pointers,
// because cards can move in memory as the vector grows; sorting the cards makes those indexes
// stale, so it comes last.
std::vector<WeeklyClassCard> weeklyClassCards(const std::vector<WeeklySlotRow>& rows) {
  std::vector<WeeklyClassCard> cards;
  std::map<QString, size_t> byKey;
  for (const WeeklySlotRow& row : rows) {
    auto [it, added] = byKey.try_emplace(row.ownerKey, cards.size());
    if (added) cards.push_back(WeeklyClassCard{.ownerKey = row.ownerKey, .name = row.name, .color = row.ownerColor});
    cards[it->second].slots.push_back(row);
  }
  for (WeeklyClassCard& card : cards) {
    // Orders by the week's display order, then by start; slots equal in both keep their input
    // order.
    std::stable_sort(card.slots.begin(), card.slots.end(), [](const WeeklySlotRow& a, const WeeklySlotRow& b) {
      const int da = weeklyDisplayIndex(int(a.slot.dayOfWeek));
      const int db = weeklyDisplayIndex(int(b.slot.dayOfWeek));
      return da != db ? da < db : a.startMinutes < b.startMinutes;
    });
  }
  // Compares code units, not by language rules: "Zed" comes before "adam". Owners who share a name
  // stay separate cards, in order of first appearance.
  std::stable_sort(cards.begin(), cards.end(), [](const WeeklyClassCard& a, const WeeklyClassCard& b) {
    return QStringView(a.name).compare(QStringView(b.name), Qt::CaseSensitive) < 0;
  });
  return cards;
}

void WeeklyClassCardsModel::setCards(std::vector<WeeklyClassCard> cards, QStringList dayNames) {
  beginResetModel();
  cards_ = std::move(cards);
  dayNames_ = std::move(dayNames);
  endResetModel();
}

int WeeklyClassCardsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(cards_.size());
}

// Only the name is offered through roles, for display and accessibility.
QVariant WeeklyClassCardsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || size_t(index.row()) >= cards_.size()) return {};
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return cards_[size_t(index.row())].name;
  return {};
}

// The day number indexes the names directly, not in display order; one outside the list gives an
// empty text.
QString WeeklyClassCardDelegate::chipDay(const WeeklySlotRow& row, const QStringList& dayNames) {
  return dayNames.value(int(row.slot.dayOfWeek));
}

// Fills lines from the leading edge, starting at 6 + 16 + 40 + 12 = 74, below the header. At width
// 300 the chips have 22 to 278: two of width 120 end at 142 and 270, and a third moves to the next
// line, at 112. The result has one rect for each slot, in slot order.
std::vector<QRectF> WeeklyClassCardDelegate::chipRects(const WeeklyClassCard& card, const QStringList& dayNames,
                                                       qreal width, Qt::LayoutDirection direction) {
  const QFontMetricsF metrics(classChipFont());
  const qreal left = kClassCardMargin + kClassCardPadding;
  const qreal right = width - kClassCardMargin - kClassCardPadding;
  const QRectF frame(0, 0, width, 0);
  qreal x = left;
  qreal y = kClassCardMargin + kClassCardPadding + 40 + 12;
  std::vector<QRectF> rects;
  for (const WeeklySlotRow& row : card.slots) {
    // The 49 is what paint spends around the two texts: 12 at each end, and 12 + 1 + 12 around the
    // divider. The cap keeps a long chip within the card.
    const qreal w = std::min(right - left, metrics.horizontalAdvance(chipDay(row, dayNames)) +
                                               metrics.horizontalAdvance(row.startText) + 49);
    // The first test keeps a chip that opens a line from wrapping again and leaving an empty line.
    if (x > left && x + w > right) {
      x = left;
      y += kClassChipHeight + kClassChipGap;
    }
    rects.push_back(classCardMirror(QRectF(x, y, w, kClassChipHeight), frame, direction));
    x += w + kClassChipGap;
  }
  return rects;
}

// The last chip is also the lowest, so its bottom sets the height: 104 + 16 + 6 = 126 for one line
// of chips, or 84 with no chips. Rounding up avoids clipping a fraction.
QSize WeeklyClassCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto* model = qobject_cast<const WeeklyClassCardsModel*>(index.model());
  const qreal width = classViewWidth(option);
  if (!model) return {int(width), 0};
  const std::vector<QRectF> chips = chipRects(model->cardAt(index.row()), model->dayNames(), width, option.direction);
  const qreal bottom = chips.empty() ? kClassCardMargin + kClassCardPadding + 40 : chips.back().bottom();
  return {int(width), int(std::ceil(bottom + kClassCardPadding + kClassCardMargin))};
}

void WeeklyClassCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
  const auto* model = qobject_cast<const WeeklyClassCardsModel*>(index.model());
  if (!model) return;
  const WeeklyClassCard& card = model->cardAt(index.row());
  const AppTheme& theme = AppTheme::current();
  const AppColorScheme& s = theme.scheme;
  const Qt::LayoutDirection dir = option.direction;
  const bool english = AppLocalizations::of(option.widget).isEnglish();
  QPainter& p = *painter;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // From here coordinates start at the row's own corner, as those of chipRects do.
  p.translate(option.rect.topLeft());
  const QRectF frame(0, 0, option.rect.width(), option.rect.height());
  const QRectF box = frame.adjusted(kClassCardMargin, kClassCardMargin, -kClassCardMargin, -kClassCardMargin);
  BoxShadowPainter::paint(p, box, AppCard::kRadius, AppCard::restingShadow(s));
  p.setPen(QPen(s.outlineVariant, 1));
  p.setBrush(QuorviSurfaces::card(s));
  p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), AppCard::kRadius, AppCard::kRadius);

  const QRectF inner = box.adjusted(kClassCardPadding, kClassCardPadding, -kClassCardPadding, -kClassCardPadding);
  const QRectF tile = classCardMirror(QRectF(inner.left(), inner.top(), 40, 40), frame, dir);
  p.setPen(Qt::NoPen);
  p.setBrush(AppColorScheme::withOpacity(s.primary, 0.12));
  p.drawRoundedRect(tile, 12, 12);
  const QString trimmed = card.name.trimmed();
  p.setFont(theme.textTheme.titleMedium.withWeight(QFont::Bold).font());
  p.setPen(s.primary);
  p.drawText(tile, Qt::AlignCenter, trimmed.isEmpty() ? QStringLiteral("#") : trimmed.left(1));

  // The 40-wide tile plus a gap of 12.
  const qreal textLeft = inner.left() + 52;
  p.setBrush(card.color);
  p.setPen(Qt::NoPen);
  p.drawEllipse(classCardMirror(QRectF(textLeft, inner.top() + 7, 7, 7), frame, dir));
  const QFont nameFont = theme.textTheme.titleSmall.withWeight(QFont::Bold).font();
  const QRectF nameRect = classCardMirror(QRectF(textLeft + 13, inner.top(), inner.right() - textLeft - 13, 22), frame, dir);
  const Qt::Alignment start = QStyle::visualAlignment(dir, Qt::AlignLeading | Qt::AlignVCenter);
  p.setFont(nameFont);
  p.setPen(s.onSurface);
  p.drawText(nameRect, start, QFontMetricsF(nameFont).elidedText(card.name, Qt::ElideRight, nameRect.width()));
  const QFont small = theme.textTheme.bodySmall.font();
  p.setFont(small);
  p.setPen(s.onSurfaceVariant);
  p.drawText(classCardMirror(QRectF(textLeft, inner.top() + 22, inner.right() - textLeft, 18), frame, dir), start,
             WeeklyScheduleTexts::timesPerWeek(english, int(card.slots.size())));

  // sizeHint wrapped the chips at the viewport's width, so the row must be equally wide for the
  // lines to fit its height.
  const std::vector<QRectF> chips = chipRects(card, model->dayNames(), frame.width(), dir);
  const QFont chipFont = classChipFont();
  const QFontMetricsF metrics(chipFont);
  p.setFont(chipFont);
  for (size_t i = 0; i < chips.size(); ++i) {
    const QRectF& chip = chips[i];
    const WeeklySlotRow& row = card.slots[i];
    p.setPen(QPen(s.outlineVariant, 1));
    p.setBrush(s.surfaceContainerLow);
    p.drawRoundedRect(chip.adjusted(0.5, 0.5, -0.5, -0.5), 15, 15);
    const QString day = chipDay(row, model->dayNames());
    const qreal dayWidth = metrics.horizontalAdvance(day);
    // The chip is already mirrored within the card, so its contents are mirrored within the chip
    // alone.
    const QRectF chipInner = chip.adjusted(12, 0, -12, 0);
    p.setPen(s.onSurface);
    p.drawText(classCardMirror(QRectF(chipInner.left(), chip.top(), dayWidth + 1, chip.height()), chipInner, dir),
               Qt::AlignCenter, day);
    p.fillRect(classCardMirror(QRectF(chipInner.left() + dayWidth + 12, chip.top() + 8, 1, chip.height() - 16), chipInner, dir),
               s.outlineVariant);
    p.setPen(s.onSurfaceVariant);
    // Eliding matters when the chip's width was capped and the time has less room than it needs.
    const qreal timeLeft = chipInner.left() + dayWidth + 25;
    p.drawText(classCardMirror(QRectF(timeLeft, chip.top(), chipInner.right() - timeLeft, chip.height()), chipInner, dir),
               Qt::AlignCenter, metrics.elidedText(row.startText, Qt::ElideRight, chipInner.right() - timeLeft));
  }
  p.restore();
}

// The cards hold copies, so the rows may go away afterwards. A Qt view does not own its model or
// delegate; their parents delete them. fitToRows runs last, once the model and delegate that
// determine row heights are set.
WeeklyScheduleByClass::WeeklyScheduleByClass(const std::vector<WeeklySlotRow>& rows, QStringList dayNames,
                                             QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("WeeklyScheduleByClass"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  model_ = new WeeklyClassCardsModel(this);
  model_->setCards(weeklyClassCards(rows), std::move(dayNames));
  view_ = new WeeklyFlatListView(this);
  view_->setItemDelegate(new WeeklyClassCardDelegate(view_));
  view_->setModel(model_);
  column->addWidget(view_);
  view_->fitToRows();
}

}  // namespace quorvi
