/*
 * Feeds one log tab to a list view and paints its rows directly, with no widget per row. The model
 * asks its shared index for the rows and status counts of the current query and keeps both. The
 * view then turns to the delegate for each row's height and painting, and the delegate reads the
 * model's rows, counts and records itself instead of going through data(). The row heights and the
 * pixel offsets in the paint methods depend on each other and have to be changed together.
 */
#include "features/attendance/presentation/widgets/attendance_log_list.h"

#include "core/utils/arabic_numerals.h"
#include "core/theme/app_theme.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/text_side.h"
#include "core/widgets/illustrations/quorvi_icon.h"
#include "features/attendance/presentation/widgets/attendance_badges.h"
#include "l10n/app_localizations.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>

namespace quorvi {

namespace {

// Full row heights, including the blank space the paint methods leave inside them: a record row of
// 76 holds a 68-pixel card, and one with notes, 76 + 36 = 112, holds a card of 104.
constexpr int kLogStripHeight = 92;
constexpr int kLogDayHeight = 40;
constexpr int kLogCardHeight = 76;
constexpr int kLogNotesExtra = 36;

// Decides both the extra row height and whether paintCard draws the notes, so the two cannot
// disagree.
bool attendanceLogHasNotes(const AttendanceRecord& r) { return r.notes && !r.notes->isEmpty(); }

QFont attendanceLogFont(const QFont& base, int px, QFont::Weight weight, bool italic = false) {
  QFont f = base;
  f.setPixelSize(px);
  f.setWeight(weight);
  f.setItalic(italic);
  return f;
}

class AttendanceLogDelegate final : public QStyledItemDelegate {
public:
  // The view is the delegate's parent and so owns it; it also supplies the font, layout direction
  // and language for painting.
  AttendanceLogDelegate(AttendanceLogModel* model, QWidget* view) : QStyledItemDelegate(view), model_(model), view_(view) {}

  // The row number goes into rows() unchecked, so the view's idea of the rows must match the
  // model's; the resets in setIndex and setQuery keep them in step.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const AttendanceLogRow& row = model_->rows()[size_t(index.row())];
    switch (row.kind) {
      case AttendanceLogRow::Kind::strip: return {option.rect.width(), kLogStripHeight};
      case AttendanceLogRow::Kind::day: return {option.rect.width(), kLogDayHeight};
      case AttendanceLogRow::Kind::record:
        return {option.rect.width(), kLogCardHeight + (attendanceLogHasNotes(model_->recordAt(row)) ? kLogNotesExtra : 0)};
    }
    return {};
  }

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const AttendanceLogRow& row = model_->rows()[size_t(index.row())];
    const AppLocalizations& l10n = AppLocalizations::of(view_);
    // The view paints its rows with one painter, so the pens, fonts and hints set here must not
    // reach the next row.
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // The side margins lie inside the row: a width of 360 leaves 328 for the content.
    const QRect r = option.rect.adjusted(16, 0, -16, 0);
    switch (row.kind) {
      case AttendanceLogRow::Kind::strip: paintStrip(*p, r, l10n); break;
      case AttendanceLogRow::Kind::day: paintDay(*p, r, row.day, l10n); break;
      case AttendanceLogRow::Kind::record: paintCard(*p, r, model_->recordAt(row), l10n); break;
    }
    p->restore();
  }

private:
  void paintStrip(QPainter& p, const QRect& r, const AppLocalizations& l10n) const {
    // The order must match the positions in AttendanceLogCounts, because i picks both the status
    // and its count.
    static const QString statuses[4] = {QStringLiteral("attended"), QStringLiteral("absent"), QStringLiteral("late"),
                                        QStringLiteral("excused")};
    const AppBrightness brightness = AppTheme::current().isDark() ? AppBrightness::dark : AppBrightness::light;
    const qreal gap = 8;
    // Four equal tiles with three gaps: a width of 328 gives (328 - 24) / 4 = 76 each, at offsets
    // 0, 84, 168 and 252.
    const qreal w = (r.width() - 3 * gap) / 4.0;
    const bool rtl = view_->layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < 4; ++i) {
      const AttendanceStatusStyle style = attendanceStatusStyle(l10n, statuses[i]);
      // These are plain painter coordinates that no layout mirrors, so right-to-left is done by
      // hand: status 0 takes slot 3, at the right edge.
      const int slot = rtl ? 3 - i : i;
      const QRectF tile(r.left() + slot * (w + gap), r.top() + 8, w, r.height() - 16);
      QColor fill = style.color;
      fill.setAlphaF(0.12);
      p.setPen(Qt::NoPen);
      p.setBrush(fill);
      p.drawRoundedRect(tile, 14, 14);
      QuorviIcon::paintGlyph(p, QRectF(tile.center().x() - 11, tile.top() + 6, 22, 22), style.glyph, QuorviTone::slate,
                             brightness);
      p.setPen(style.color);
      p.setFont(attendanceLogFont(view_->font(), 18, QFont::Bold));
      p.drawText(QRectF(tile.left(), tile.top() + 28, tile.width(), 24), Qt::AlignCenter,
                 QString::number(model_->counts()[size_t(i)]));
      p.setFont(attendanceLogFont(view_->font(), 12, QFont::Medium));
      // fontMetrics() measures the font that is set at that moment, so the text must be elided
      // after setFont.
      p.drawText(QRectF(tile.left() + 4, tile.top() + 52, tile.width() - 8, 18), Qt::AlignCenter,
                 p.fontMetrics().elidedText(style.label, Qt::ElideRight, int(tile.width() - 8)));
    }
  }

  void paintDay(QPainter& p, const QRect& r, const QDate& day, const AppLocalizations& l10n) const {
    p.setPen(AppTheme::current().scheme.primary);
    p.setFont(attendanceLogFont(view_->font(), 15, QFont::Bold));
    const int align = int(startSide(view_->layoutDirection())) | Qt::AlignVCenter;
    // The formatter wants a date and time. Noon exists on days when a clock change skips midnight,
    // so the date stays as given.
    p.drawText(QRectF(r.adjusted(4, 8, -4, 0)), align,
               AppDateFormatter::weekdayDate(l10n.localeName(), QDateTime(day, QTime(12, 0))));
  }

  // Every rectangle is worked out for left-to-right and then passed through mirror. The glyph
  // leads, the pill trails, the name and the group line share the width between them, and the
  // notes run below.
  void paintCard(QPainter& p, const QRect& full, const AttendanceRecord& rec, const AppLocalizations& l10n) const {
    const AppColorScheme& s = AppTheme::current().scheme;
    const QRectF card = QRectF(full).adjusted(0, 4, 0, -4);
    p.setPen(QPen(s.outlineVariant, 1));
    p.setBrush(s.surfaceContainerLow);
    p.drawRoundedRect(card, 16, 16);
    const bool rtl = view_->layoutDirection() == Qt::RightToLeft;
    const AttendanceStatusStyle style = attendanceStatusStyle(l10n, rec.status);
    const AppBrightness brightness = s.isDark() ? AppBrightness::dark : AppBrightness::light;
    // Reflects a rectangle within the card: in a card from 16 to 344, a glyph from 30 to 70 moves
    // to 290 to 330, still 14 from its edge.
    auto mirror = [&](QRectF x) {
      return rtl ? QRectF(card.left() + card.right() - x.right(), x.top(), x.width(), x.height()) : x;
    };
    QuorviIcon::paintGlyph(p, mirror(QRectF(card.left() + 14, card.top() + 14, 40, 40)), style.glyph,
                           QuorviTone::slate, brightness);
    // The pill at the end.
    const QFont pillFont = attendanceLogFont(view_->font(), 12, QFont::DemiBold);
    // The pill grows with its label, 10 pixels of padding on each side, so it has to be measured
    // before the text width is known.
    const qreal pillW = QFontMetricsF(pillFont).horizontalAdvance(style.label) + 20;
    const QRectF pill = mirror(QRectF(card.right() - 14 - pillW, card.top() + 22, pillW, 24));
    QColor tint = style.color;
    tint.setAlphaF(0.14);
    p.setPen(Qt::NoPen);
    p.setBrush(tint);
    p.drawRoundedRect(pill, 12, 12);
    p.setPen(style.color);
    p.setFont(pillFont);
    p.drawText(pill, Qt::AlignCenter, style.label);

    const qreal textLeft = card.left() + 66;
    // The 28 is the pill's 14-pixel end margin plus a gap of 14 before it: with a card of 328 and
    // a pill of 60, the text gets 174.
    const qreal textW = card.width() - 66 - pillW - 28;
    const int align = int(startSide(rtl)) | Qt::AlignVCenter;
    const QString name = rec.studentName.value_or(QStringLiteral("طالب غير محدد"));
    p.setPen(s.onSurface);
    p.setFont(attendanceLogFont(view_->font(), 15, QFont::Bold));
    const QRectF nameRect = mirror(QRectF(textLeft, card.top() + 12, textW, 22));
    p.drawText(nameRect, align, p.fontMetrics().elidedText(name, Qt::ElideRight, int(textW)));
    // A missing and an empty group name both read as an individual student.
    const QString group = rec.groupName && !rec.groupName->isEmpty()
                              ? *rec.groupName
                              : l10n.pick(u"طالب فردي (Private)", u"Individual student (private)");
    const QString sub = group + ArabicNumerals::separator(l10n.localeName()) + AppDateFormatter::time(l10n.localeName(), rec.recordedAt);
    p.setPen(s.onSurfaceVariant);
    p.setFont(attendanceLogFont(view_->font(), 13, QFont::Normal));
    p.drawText(mirror(QRectF(textLeft, card.top() + 36, textW, 20)), align,
               p.fontMetrics().elidedText(sub, Qt::ElideRight, int(textW)));
    if (attendanceLogHasNotes(rec)) {
      p.setFont(attendanceLogFont(view_->font(), 13, QFont::Normal, true));
      // The pill ends 46 pixels down the card, so the notes can run on beneath it, up to 14 pixels
      // from the end.
      p.drawText(mirror(QRectF(textLeft, card.top() + 60, card.width() - 80, 36)),
                 align | Qt::TextWordWrap | Qt::AlignTop, *rec.notes);
    }
  }

  AttendanceLogModel* model_;
  QWidget* view_;
};

}  // namespace

// Rows hold positions in the index's records, so the index, rows and counts are all replaced
// within one model reset.
void AttendanceLogModel::setIndex(std::shared_ptr<const AttendanceLogIndex> index, const QString& query) {
  beginResetModel();
  // A null index becomes an empty one, since recordAt and setQuery dereference index_ without a
  // check.
  index_ = index ? std::move(index) : std::make_shared<const AttendanceLogIndex>();
  query_ = query;
  rows_ = index_->rows(query_, &counts_);
  endResetModel();
}

void AttendanceLogModel::setQuery(const QString& query) {
  // An unchanged query is skipped only while there are rows; with none, the rows are worked out
  // again.
  if (query == query_ && !rows_.empty()) return;
  beginResetModel();
  query_ = query;
  rows_ = index_->rows(query_, &counts_);
  endResetModel();
}

int AttendanceLogModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(rows_.size());
}

QVariant AttendanceLogModel::data(const QModelIndex& index, int role) const {
  // A row past the end gets an empty value instead of reading outside rows_.
  if (!index.isValid() || size_t(index.row()) >= rows_.size()) return {};
  const AttendanceLogRow& row = rows_[size_t(index.row())];
  if (role == KindRole) return int(row.kind);
  if (role == Qt::AccessibleTextRole || role == Qt::DisplayRole) {
    // A record without a name gives an empty string here; the painted card shows a placeholder
    // instead. The strip has no text at all.
    if (row.kind == AttendanceLogRow::Kind::record) return recordAt(row).studentName.value_or(QString());
    if (row.kind == AttendanceLogRow::Kind::day) return row.day;
  }
  return {};
}

// The list is the parent of both model and delegate, which matters because setModel and
// setItemDelegate do not take ownership.
AttendanceLogList::AttendanceLogList(QWidget* parent) : QListView(parent), model_(new AttendanceLogModel(this)) {
  setObjectName(QStringLiteral("AttendanceLogList"));
  setModel(model_);
  setItemDelegate(new AttendanceLogDelegate(model_, this));
  setFrameShape(QFrame::NoFrame);
  setSelectionMode(QAbstractItemView::NoSelection);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  // Strip, day and record rows differ in height; with uniform sizes the view would assume one
  // height for all of them.
  setUniformItemSizes(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setMouseTracking(false);
  viewport()->setAutoFillBackground(false);
  setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
}

}  // namespace quorvi
