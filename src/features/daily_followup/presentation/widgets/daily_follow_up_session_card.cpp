/*
 * Shows lessons as painted cards, optionally grouped under day headers. The model flattens
 * sessions into header and card rows, the delegate reads a row through rowAt and paints it, and
 * the list turns mouse events into a hovered row or an opened session. The card's static rules
 * decide completeness, colour, text and ring share, so painted cards, header counts and accessible
 * texts agree. Texts are made from the language code when they are read, so a language change
 * needs no new rows. Layout is worked out left to right and mirrored for right-to-left.
 */
#include "features/daily_followup/presentation/widgets/daily_follow_up_session_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/arabic_numerals.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/icons/material_icon.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>

namespace quorvi {

namespace {

// Status colours: green for complete, amber for partly recorded, grey for nothing recorded.
constexpr QRgb kCardGreen = 0xFF1C9A66;
constexpr QRgb kCardAmber = 0xFFE08E0B;
constexpr QRgb kCardGrey = 0xFF7D889D;
constexpr MaterialIcon kCardGroupIcon{0xe7ef};
constexpr MaterialIcon kCardPrivateIcon{0xe7fd};
constexpr MaterialIcon kCardCheckIcon{0xe5ca};

bool cardEnglish(const QString& languageCode) { return languageCode == u"en"; }
// Any language code other than "en" gets the Arabic text.
QString cardPick(const QString& languageCode, QStringView arabic, QStringView english) {
  return (cardEnglish(languageCode) ? english : arabic).toString();
}
QString cardDigits(qint64 n, const QString& languageCode) {
  return ArabicNumerals::localize(QString::number(n), languageCode);
}

// Paints both row kinds. It holds no row data of its own but asks the list's model on each call,
// so it can't show a stale row after a reset.
class DailyFollowUpHomeDelegate final : public QStyledItemDelegate {
public:
  explicit DailyFollowUpHomeDelegate(DailyFollowUpHomeList* list) : QStyledItemDelegate(list), list_(list) {}

  // Rows span the viewport's width, kept at 1 or more so that a list without a size yet still
  // gives a usable hint. The height depends only on the row kind, which lets cards and headers mix
  // in one list.
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
    const auto* row = list_->homeModel()->rowAt(index.row());
    const int height = row && row->header ? DailyFollowUpHomeList::kHeaderHeight : DailyFollowUpSessionCard::kHeight;
    return {std::max(1, list_->viewport()->width()), height};
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const DailyFollowUpHomeListModel::Row* row = list_->homeModel()->rowAt(index.row());
    if (!row) return;
    const QString& language = list_->homeModel()->languageCode();
    const Qt::LayoutDirection direction = list_->layoutDirection();
    if (!row->header) {
      DailyFollowUpSessionCard::paint(*painter, option.rect, row->session, language, direction,
                                      list_->hoveredRow() == index.row());
      return;
    }
    // The day header: label, a badge "complete/total", a rule to the end.
    const AppColorScheme& s = AppTheme::current().scheme;
    QPainter& p = *painter;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const bool rtl = direction == Qt::RightToLeft;
    const QRect r = option.rect.adjusted(2, 10, -2, -6);
    const QFont labelFont = themetext::roleFont(&AppTextTheme::titleSmall, 15, 700);
    const QString label = dailyFollowUpBucketLabel(row->bucket, language);
    const int labelWidth = QFontMetrics(labelFont).horizontalAdvance(label) + 2;
    // Left to right in both languages.
    const QString badge = cardDigits(row->complete, language) + u'/' + cardDigits(row->total, language);
    const QFont badgeFont = themetext::roleFont(&AppTextTheme::labelSmall, 12, 700);
    const int badgeWidth = QFontMetrics(badgeFont).horizontalAdvance(badge) + 16;
    // Places a piece by its distance from the leading edge, whichever side that is. QRect's
    // right() is the last pixel inside, hence the + 1: in a 100 pixel row starting at 0, a piece
    // of width 30 at offset 0 covers 0 to 29 left to right and 70 to 99 right to left.
    const auto at = [&](int offset, int width) {
      return rtl ? QRect(r.right() - offset - width + 1, r.top(), width, r.height())
                 : QRect(r.left() + offset, r.top(), width, r.height());
    };
    p.setFont(labelFont);
    p.setPen(s.onSurface);
    p.drawText(at(0, labelWidth), int(Qt::AlignVCenter | Qt::AlignHCenter) | Qt::TextSingleLine, label);
    const QRect badgeRect = at(labelWidth + 8, badgeWidth).adjusted(0, 2, 0, -2);
    p.setPen(Qt::NoPen);
    p.setBrush(AppColorScheme::withOpacity(s.primary, 0.12));
    // A radius of half the height rounds the badge into a pill.
    p.drawRoundedRect(QRectF(badgeRect), badgeRect.height() / 2.0, badgeRect.height() / 2.0);
    p.setFont(badgeFont);
    p.setPen(s.primary);
    // Keeps the complete count before the total when the list runs right to left; the restore
    // below undoes it.
    p.setLayoutDirection(Qt::LeftToRight);
    p.drawText(badgeRect, Qt::AlignCenter, badge);
    // The 18 is the 8 pixel gap before the badge plus 10 after it. With a label of 50 and a badge
    // of 40, the badge covers 58 to 97 and the rule starts at 108.
    const int ruleStart = labelWidth + badgeWidth + 18;
    const QRect rule = at(ruleStart, std::max(0, r.width() - ruleStart));
    p.setPen(QPen(AppColorScheme::withOpacity(s.outlineVariant, 0.8), 1));
    // The half pixel puts the 1 pixel pen on a single pixel row, so antialiasing does not blur the
    // rule.
    p.drawLine(QPointF(rule.left(), rule.center().y() + 0.5), QPointF(rule.right(), rule.center().y() + 0.5));
    p.restore();
  }

private:
  DailyFollowUpHomeList* list_;
};

}  // namespace

// ---- Card rules ------------------------------------------------------------------

bool DailyFollowUpSessionCard::isComplete(const DailyFollowUpSessionSummary& session) {
  if (session.isGroupSession) return session.studentCount > 0 && session.recordedCount >= session.studentCount;
  return session.recordedCount > 0;
}

// Amber is left for groups in practice, because a private lesson with any record is already
// complete.
QColor DailyFollowUpSessionCard::statusColor(const DailyFollowUpSessionSummary& session) {
  if (isComplete(session)) return QColor::fromRgba(kCardGreen);
  return QColor::fromRgba(session.recordedCount > 0 ? kCardAmber : kCardGrey);
}

// Tests completeness first, so a count appears only for a group that has begun but not finished: 3
// of 8 gives "3/8 ready". A private lesson is either complete or not recorded.
QString DailyFollowUpSessionCard::statusText(const DailyFollowUpSessionSummary& session, const QString& languageCode) {
  if (isComplete(session)) return cardPick(languageCode, u"مكتملة", u"Complete");
  if (session.isGroupSession && session.recordedCount > 0) {
    return cardDigits(session.recordedCount, languageCode) + u'/' + cardDigits(session.studentCount, languageCode) +
           cardPick(languageCode, u" جاهز", u" ready");
  }
  return cardPick(languageCode, u"لم تُسجل", u"Not recorded");
}

// Share of the ring to fill, from 0 to 1: a group with 3 of 8 gives 0.375. The count is checked
// before the division, and the clamp holds the value at 1 when more records than students are
// reported.
double DailyFollowUpSessionCard::ringValue(const DailyFollowUpSessionSummary& session) {
  if (!session.isGroupSession) return isComplete(session) ? 1.0 : 0.0;
  if (session.studentCount <= 0) return 0.0;
  return std::clamp(double(session.recordedCount) / double(session.studentCount), 0.0, 1.0);
}

QString DailyFollowUpSessionCard::timeText(const QDateTime& at, const QString& languageCode) {
  // Matches a zero in Western or Arabic-Indic digits at the very start only, so "09:05" becomes
  // "9:05" and the later zero stays. Static, so the pattern is compiled once and not on each
  // paint.
  static const QRegularExpression leadingZero(QStringLiteral("^[0٠]"));
  return AppDateFormatter::timeHourMinute(languageCode, at).remove(leadingZero);
}

QString DailyFollowUpSessionCard::periodText(const QDateTime& at, const QString& languageCode) {
  return AppDateFormatter::timePeriod(languageCode, at);
}

QString DailyFollowUpSessionCard::kindText(const DailyFollowUpSessionSummary& session, const QString& languageCode) {
  return session.isGroupSession ? cardPick(languageCode, u"مجموعة", u"Group")
                                : cardPick(languageCode, u"برايفت", u"Private");
}

// Draws one card within `itemRect`. The order matters: card ground first, then the time tile, ring
// and texts on top of it. The painter's state is saved and restored, so the next row does not
// inherit pens, fonts or direction.
void DailyFollowUpSessionCard::paint(QPainter& p, const QRect& itemRect, const DailyFollowUpSessionSummary& session,
                                     const QString& languageCode, Qt::LayoutDirection direction, bool hovered) {
  const AppColorScheme& s = AppTheme::current().scheme;
  const bool rtl = direction == Qt::RightToLeft;
  const QColor status = statusColor(session);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setLayoutDirection(direction);
  // The gap is taken off the bottom of the row, so it separates the cards without any list
  // spacing.
  const QRect card = itemRect.adjusted(0, 0, 0, -kGap);
  p.setPen(QPen(AppColorScheme::withOpacity(s.outlineVariant, s.isDark() ? 0.5 : 0.7), 1));
  p.setBrush(hovered ? themetext::flatten(AppColorScheme::withOpacity(s.primary, 0.04), QuorviSurfaces::card(s))
                     : QuorviSurfaces::card(s));
  p.drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
  const QRect inner = card.adjusted(14, 10, -14, -10);
  // Rectangles are computed for left to right and flipped within the card here. In a card 400 wide
  // starting at 0, a tile at 14 with width 64 moves to 322 in right-to-left, which leaves the same
  // 14 pixels at the other edge.
  const auto mirror = [&](const QRect& r) { return QStyle::visualRect(direction, card, r); };

  // The time block: the time over its marker, on a tinted tile.
  const QRect timeTile = mirror(QRect(inner.left(), inner.top(), 64, inner.height()));
  p.setPen(Qt::NoPen);
  p.setBrush(AppColorScheme::withOpacity(s.primary, 0.07));
  p.drawRoundedRect(QRectF(timeTile), 10, 10);
  p.setPen(s.onSurface);
  p.setFont(themetext::roleFont(&AppTextTheme::titleSmall, 15, 800));
  // The time sits at the bottom of the upper half and the period at the top of the lower half, so
  // the pair meets at the middle whatever the tile's height.
  p.drawText(timeTile.adjusted(0, 6, 0, -timeTile.height() / 2 + 2), Qt::AlignHCenter | Qt::AlignBottom,
             timeText(session.sessionDate, languageCode));
  p.setPen(s.onSurfaceVariant);
  p.setFont(themetext::roleFont(&AppTextTheme::labelSmall, 11.5, 600));
  p.drawText(timeTile.adjusted(0, timeTile.height() / 2 + 2, 0, -4), Qt::AlignHCenter | Qt::AlignTop,
             periodText(session.sessionDate, languageCode));

  // The ring at the end.
  const int ringSize = 40;
  const QRect ring = mirror(QRect(inner.right() - ringSize + 1, inner.top() + (inner.height() - ringSize) / 2,
                                  ringSize, ringSize));
  if (isComplete(session)) {
    p.setPen(Qt::NoPen);
    p.setBrush(AppColorScheme::withOpacity(status, 0.14));
    p.drawEllipse(QRectF(ring));
    MaterialIconPainter::paint(p, QRectF(ring).adjusted(9, 9, -9, -9), kCardCheckIcon, status, direction);
  } else {
    // The 4 pixel pen reaches 2 pixels beyond the arc's rectangle, so the inset of 3 keeps the
    // stroke inside the ring's square.
    const QRectF arc = QRectF(ring).adjusted(3, 3, -3, -3);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(AppColorScheme::withOpacity(status, 0.18), 4));
    p.drawEllipse(arc);
    const double value = ringValue(session);
    // Skipped at zero, where the round cap would still leave a dot on the track.
    if (value > 0) {
      QPen pen(status, 4);
      pen.setCapStyle(Qt::RoundCap);
      p.setPen(pen);
      // QPainter counts angles in sixteenths of a degree, from three o'clock and counterclockwise.
      // The start is therefore twelve o'clock and a negative span runs clockwise: 0.375 gives
      // -2160, or 135 degrees. Right to left turns the sign and the ring fills the other way.
      p.drawArc(arc, 90 * 16, int(-value * 360 * 16) * (rtl ? -1 : 1));
    }
  }

  // Title, and under it the kind and the status.
  const int textLeft = inner.left() + 64 + 14;
  // Leaves 12 pixels before the ring. On a very narrow card this can fall left of `textLeft`,
  // which is why the widths below are held at zero or more.
  const int textRight = inner.right() - ringSize - 12;
  const QRect titleRect = mirror(QRect(textLeft, inner.top() + 4, std::max(0, textRight - textLeft), 26));
  // AlignLeft means the leading edge here: QPainter flips it under the right-to-left direction set
  // above.
  const Qt::Alignment start = Qt::AlignVCenter | Qt::AlignLeft;
  const QFont titleFont = themetext::roleFont(&AppTextTheme::titleSmall, 15.5, 700);
  p.setFont(titleFont);
  p.setPen(s.onSurface);
  p.drawText(titleRect, int(start) | Qt::TextSingleLine,
             QFontMetrics(titleFont).elidedText(session.title, Qt::ElideRight, titleRect.width()));
  // Stays unmirrored, because `place` mirrors each piece on its own; mirroring both would put the
  // pieces back on the wrong side.
  const QRect line(textLeft, inner.top() + 34, std::max(0, textRight - textLeft), 22);
  const QFont lineFont = themetext::roleFont(&AppTextTheme::bodySmall, 12.5, 600);
  const QFontMetrics lm(lineFont);
  const QString kind = kindText(session, languageCode);
  const QString statusLabel = statusText(session, languageCode);
  int x = 0;
  // Hands out the next stretch of the line and moves `x` past it, so the calls must follow the
  // reading order. With a kind text 40 wide, the icon starts at 0, the kind at 20, the dot at 67
  // and the status at 78.
  const auto place = [&](int width) {
    const QRect r = mirror(QRect(line.left() + x, line.top(), width, line.height()));
    x += width;
    return r;
  };
  MaterialIconPainter::paint(p, QRectF(place(16)).adjusted(0, 3, 0, -3),
                             session.isGroupSession ? kCardGroupIcon : kCardPrivateIcon, s.onSurfaceVariant,
                             direction);
  x += 4;
  p.setFont(lineFont);
  p.setPen(s.onSurfaceVariant);
  p.drawText(place(lm.horizontalAdvance(kind) + 1), int(start) | Qt::TextSingleLine, kind);
  x += 6;
  const QRect dot = place(5);
  p.setPen(Qt::NoPen);
  p.setBrush(AppColorScheme::withOpacity(s.onSurfaceVariant, 0.6));
  p.drawEllipse(QRectF(dot.left(), dot.center().y() - 2, 5, 5));
  x += 6;
  p.setPen(status);
  // The status comes last and takes what is left of the line, shortened with an ellipsis when that
  // is too little.
  const int room = std::max(0, line.width() - x);
  p.drawText(place(room), int(start) | Qt::TextSingleLine, lm.elidedText(statusLabel, Qt::ElideRight, room));
  p.restore();
}

// ---- Buckets ---------------------------------------------------------------------

int dailyFollowUpBucketFor(const QDateTime& sessionDate, const QDate& today) {
  // Whole calendar days between the two dates: a clock change between them
  // does not move a lesson to another bucket.
  const qint64 days = sessionDate.date().daysTo(today);
  if (days == 0) return 0;
  if (days == 1) return 1;
  // Takes everything else, including dates after today, for which the day count is negative. The
  // result stays within 0 to 2, which setSessions relies on as an index.
  return 2;
}

QString dailyFollowUpBucketLabel(int bucket, const QString& languageCode) {
  switch (bucket) {
    case 0: return cardPick(languageCode, u"اليوم", u"Today");
    case 1: return cardPick(languageCode, u"أمس", u"Yesterday");
    default: return cardPick(languageCode, u"هذا الأسبوع", u"This Week");
  }
}

// ---- Model -----------------------------------------------------------------------

void DailyFollowUpHomeListModel::setSessions(const std::vector<DailyFollowUpSessionSummary>& sessions, bool grouped,
                                             const QDate& today) {
  // The reset brackets the whole rebuild, so views drop their indexes. Pointers obtained from
  // rowAt before this call are no longer valid after it.
  beginResetModel();
  rows_.clear();
  rows_.reserve(sessions.size() + 3);
  if (!grouped) {
    for (const DailyFollowUpSessionSummary& s : sessions) rows_.push_back({.session = s});
  } else {
    // Buckets in the order their first lesson comes; lessons keep list order.
    std::vector<int> order;
    // Holds pointers into `sessions`, which is enough because they are used only within this call;
    // the rows get copies.
    std::vector<std::vector<const DailyFollowUpSessionSummary*>> buckets(3);
    for (const DailyFollowUpSessionSummary& s : sessions) {
      const int b = dailyFollowUpBucketFor(s.sessionDate, today);
      // A bucket enters the order when its first lesson arrives, so empty buckets get no header.
      // Lessons from yesterday, today and yesterday give the yesterday header with two cards, then
      // the today header with one.
      if (buckets[size_t(b)].empty()) order.push_back(b);
      buckets[size_t(b)].push_back(&s);
    }
    for (int b : order) {
      Row header{.header = true, .bucket = b, .total = int(buckets[size_t(b)].size())};
      // The header counts complete lessons, not recorded students, by the same rule that colours
      // the cards.
      for (const auto* s : buckets[size_t(b)]) header.complete += DailyFollowUpSessionCard::isComplete(*s) ? 1 : 0;
      rows_.push_back(header);
      for (const auto* s : buckets[size_t(b)]) rows_.push_back({.session = *s});
    }
  }
  endResetModel();
}

void DailyFollowUpHomeListModel::setLanguage(const QString& languageCode) {
  if (language_ == languageCode) return;
  language_ = languageCode;
  // Rows hold no language-dependent text, so it is enough to tell the view that they changed. An
  // empty model has no valid first and last index to report.
  if (!rows_.empty()) Q_EMIT dataChanged(index(0), index(int(rows_.size()) - 1));
}

// Returns null for any row out of range, including the -1 of an invalid index, so callers test the
// pointer instead of the range.
const DailyFollowUpHomeListModel::Row* DailyFollowUpHomeListModel::rowAt(int row) const {
  if (row < 0 || row >= int(rows_.size())) return nullptr;
  return &rows_[size_t(row)];
}

// A flat list: a valid parent is a row, and rows have no children.
int DailyFollowUpHomeListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(rows_.size());
}

QVariant DailyFollowUpHomeListModel::data(const QModelIndex& index, int role) const {
  const Row* row = rowAt(index.row());
  if (!row) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
      return row->header ? dailyFollowUpBucketLabel(row->bucket, language_)
                         : row->session.title + QStringLiteral(", ") +
                               DailyFollowUpSessionCard::statusText(row->session, language_);
    case KindRole: return row->header ? QStringLiteral("header") : QStringLiteral("card");
    // A header belongs to no session and gives an invalid variant, which tells it apart from a
    // card.
    case SessionIdRole: return row->header ? QVariant() : QVariant(row->session.sessionId);
    default: return {};
  }
}

// One text per row in list order: a header with its counts, such as "Today 2/5", and a card as its
// title and status.
QStringList DailyFollowUpHomeListModel::shownTexts() const {
  QStringList out;
  for (const Row& row : rows_) {
    out << (row.header ? dailyFollowUpBucketLabel(row.bucket, language_) + u' ' +
                             cardDigits(row.complete, language_) + u'/' + cardDigits(row.total, language_)
                       : row.session.title + QStringLiteral(" · ") +
                             DailyFollowUpSessionCard::statusText(row.session, language_));
  }
  return out;
}

// ---- List ------------------------------------------------------------------------

DailyFollowUpHomeList::DailyFollowUpHomeList(std::function<void(const DailyFollowUpSessionSummary&)> onOpen,
                                             QWidget* parent)
    : DailyFollowUpPaintedList(parent), onOpen_(std::move(onOpen)), model_(new DailyFollowUpHomeListModel(this)) {
  setObjectName(QStringLiteral("DailyFollowUpHomeList"));
  setModel(model_);
  // The list is the delegate's parent, so the delegate's plain pointer back to it stays valid for
  // the delegate's lifetime.
  setItemDelegate(new DailyFollowUpHomeDelegate(this));
}

void DailyFollowUpHomeList::activateRow(int row) {
  const DailyFollowUpHomeListModel::Row* r = model_->rowAt(row);
  if (!r || r->header || !onOpen_) return;
  // Copied before the call, because the handler may load new sessions into the model and so
  // destroy the row `r` points to.
  const DailyFollowUpSessionSummary session = r->session;
  onOpen_(session);
}

void DailyFollowUpHomeList::mouseReleaseEvent(QMouseEvent* event) {
  DailyFollowUpPaintedList::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton) return;
  // The row under the pointer at release decides; activateRow filters out headers.
  const QModelIndex index = indexAt(event->position().toPoint());
  if (index.isValid()) activateRow(index.row());
}

void DailyFollowUpHomeList::mouseMoveEvent(QMouseEvent* event) {
  DailyFollowUpPaintedList::mouseMoveEvent(event);
  const QModelIndex index = indexAt(event->position().toPoint());
  const auto* row = index.isValid() ? model_->rowAt(index.row()) : nullptr;
  // Headers and empty space count as no hover, the same as -1, so they get neither the tint nor
  // the hand cursor.
  const int hovered = row && !row->header ? index.row() : -1;
  viewport()->setCursor(hovered >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
  // Repaints only when the hovered row changes, not on each mouse move.
  if (hovered != hovered_) {
    hovered_ = hovered;
    viewport()->update();
  }
}

void DailyFollowUpHomeList::leaveEvent(QEvent* event) {
  // No move event follows once the pointer has left, so without this the last card would keep its
  // hover tint.
  hovered_ = -1;
  viewport()->update();
  DailyFollowUpPaintedList::leaveEvent(event);
}


}  // namespace quorvi
