/*
 * Draws the lines of a report list in two ways: as a widget built from child labels, and as
 * painted lines in a list view meant for long lists. ReportListRow lays out its parts once, in its
 * constructor. ReportListRowsView joins a model that holds the row data to a delegate that paints
 * each line from it, and takes the one line height from ReportListRowDelegate::rowHeight. The
 * spacings, fonts and tints are written out separately for the two ways, so a change of look has
 * to be made in both.
 */
#include "features/reports/presentation/widgets/common/report_list_row.h"

#include "core/theme/screen_scaling.h"
#include "core/utils/text_side.h"
#include "core/widgets/illustrations/auto_quorvi_material_icon.h"
#include "features/reports/presentation/widgets/common/report_avatar_circle.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTextOption>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace quorvi {

namespace {

// A fully rounded pill holding the badge text in its colour.
class ReportBadgePill final : public QWidget {
public:
  ReportBadgePill(const QString& text, QColor color, QWidget* parent) : QWidget(parent), color_(color) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 4, 10, 4);
    // The colour is captured by value, so the callback holds no reference to the constructor's
    // parameter.
    layout->addWidget(report_ui::text(text, 12, 700, [color] { return color; }, 1, this));
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(report_ui::alpha(color_, 0.12));
    // Half the height as radius makes the ends full semicircles: a pill 24 high gets a radius of
    // 12.
    const qreal r = height() / 2.0;
    p.drawRoundedRect(QRectF(rect()), r, r);
  }

private:
  QColor color_;
};

}  // namespace

// Badge and value exclude each other: with a badge, config.value is ignored and value_ stays null.
// Optional parts that are absent leave their pointers null as well.
ReportListRow::ReportListRow(Config config, QWidget* parent) : TapArea(14, parent), badge_(config.badge) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 8, 8, 8);
  row->setSpacing(0);
  if (config.leading) {
    // Adding the leading view to the layout also makes this row its parent, so the row deletes it.
    row->addWidget(config.leading, 0, Qt::AlignVCenter);
    row->addSpacing(12);
  }
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  title_ = report_ui::text(config.title, 13, 700, themetext::color(&AppColorScheme::onSurface), 1, this);
  texts->addWidget(title_);
  if (config.subtitle) {
    subtitle_ = report_ui::text(*config.subtitle, 11.5, 400, themetext::color(&AppColorScheme::onSurfaceVariant), 1, this);
    texts->addWidget(subtitle_);
  }
  // The stretch of 1 gives the texts all the spare width, which pushes the badge or value and the
  // chevron to the end.
  row->addLayout(texts, 1);
  row->addSpacing(8);
  if (config.badge) {
    const QColor color = config.badgeColor.value_or(report_ui::scheme().primary);
    row->addWidget(new ReportBadgePill(*config.badge, color, this), 0, Qt::AlignVCenter);
  } else {
    // The chosen colour is copied into the callback because config is gone once the constructor
    // returns.
    StyledText::ColorFn color = config.valueColor ? StyledText::ColorFn([c = *config.valueColor] { return c; })
                                                  : themetext::color(&AppColorScheme::onSurface);
    value_ = report_ui::text(config.value, 13, 800, std::move(color), 1, this);
    value_->setHorizontalAlignment(Qt::AlignTrailing);
    row->addWidget(value_, 0, Qt::AlignVCenter);
  }
  if (config.onTap) {
    row->addSpacing(4);
    chevron_ = report_ui::materialIcon(MaterialIcons::chevronRight, 20,
                                       themetext::color(&AppColorScheme::onSurfaceVariant, 0.6), this);
    row->addWidget(chevron_, 0, Qt::AlignVCenter);
  }
  // Moved out last: the chevron test above still has to see whether an action was given.
  setOnTap(std::move(config.onTap));
}

namespace {

// The measures of `ReportListRow` and its parts.
constexpr int kRowPadding = 8;
// This gap and the four measures after it repeat the spacings set in the ReportListRow and
// ReportBadgePill constructors; change them together.
constexpr int kRowLeadingGap = 12;
constexpr int kRowEndGap = 8;
constexpr int kRowTextSpacing = 2;
constexpr int kRowPillPadX = 10;
constexpr int kRowPillPadY = 4;
constexpr qreal kRowAvatarSize = 36;

// These four fonts repeat the sizes and weights that the widget row gives its labels. Both
// rowHeight and paint measure with them, so the height and the drawing agree.
QFont rowTitleFont() { return themetext::roleFont(&AppTextTheme::bodyMedium, 13, 700); }
QFont rowSubtitleFont() { return themetext::roleFont(&AppTextTheme::bodyMedium, 11.5, 400); }
QFont rowValueFont() { return themetext::roleFont(&AppTextTheme::bodyMedium, 13, 800); }
QFont rowBadgeFont() { return themetext::roleFont(&AppTextTheme::bodyMedium, 12, 700); }

int rowLineHeight(const QFont& font) { return int(std::ceil(QFontMetricsF(font).height())); }
qreal rowAvatarDiameter() { return ScreenScaling::instance().w(kRowAvatarSize); }

// One line of text as a `StyledText` draws it: elided by the font's measure,
// in the line's own direction, aligned to `start` or the end.
void drawRowLine(QPainter* p, const QRectF& box, const QString& text, Qt::LayoutDirection dir, bool atEnd) {
  const QFontMetricsF fm(p->font());
  const bool right = (dir == Qt::RightToLeft) != atEnd;
  QTextOption option(visualSide(right) | Qt::AlignVCenter);
  option.setTextDirection(dir);
  option.setWrapMode(QTextOption::NoWrap);
  p->drawText(box, fm.elidedText(text, Qt::ElideRight, box.width()), option);
}

// `logical` laid out left to right inside `row`, mirrored for right to left.
QRectF rowPlace(Qt::LayoutDirection dir, const QRect& row, const QRectF& logical) {
  if (dir != Qt::RightToLeft) return logical.translated(row.topLeft());
  return {row.right() + 1 - logical.right(), row.top() + logical.top(), logical.width(), logical.height()};
}

}  // namespace

ReportListRowsModel::ReportListRowsModel(std::vector<ReportListRowData> rows, QObject* parent)
    : QAbstractListModel(parent), rows_(std::move(rows)) {}

int ReportListRowsModel::rowCount(const QModelIndex& parent) const {
  // The list is flat, so a valid parent, which is one of its lines, has no children.
  return parent.isValid() ? 0 : int(rows_.size());
}

QVariant ReportListRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(rows_.size())) return {};
  const ReportListRowData& row = rows_[size_t(index.row())];
  switch (role) {
    case TitleRole: return row.title;
    case SubtitleRole: return row.subtitle ? QVariant(*row.subtitle) : QVariant();
    // An empty variant when a badge is set, since the badge takes the value's place on the painted
    // line too.
    case ValueRole: return row.badge ? QVariant() : QVariant(row.value);
    case BadgeRole: return row.badge ? QVariant(*row.badge) : QVariant();
    default: return {};
  }
}

ReportListRowDelegate::ReportListRowDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

// The tallest of the three parts plus the padding. The subtitle is counted even for lines without
// one, so that all lines are equally tall. With a title of 16, a subtitle of 14, a badge font of
// 15 and an avatar of 36: texts 32, pill 23, avatar 36, so 36 + 16 = 52.
int ReportListRowDelegate::rowHeight() {
  const int texts = rowLineHeight(rowTitleFont()) + kRowTextSpacing + rowLineHeight(rowSubtitleFont());
  const int pill = rowLineHeight(rowBadgeFont()) + 2 * kRowPillPadY;
  const int avatar = int(std::ceil(rowAvatarDiameter()));
  return std::max({texts, pill, avatar}) + 2 * kRowPadding;
}

QSize ReportListRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return {option.rect.width(), rowHeight()};
}

void ReportListRowDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // The row struct is read directly instead of through roles, so the delegate works with
  // ReportListRowsModel alone; with another model set on the view, such as a proxy, nothing is
  // painted.
  const auto* model = qobject_cast<const ReportListRowsModel*>(index.model());
  if (!model) return;
  const ReportListRowData& row = model->rowAt(index.row());
  const AppColorScheme& s = report_ui::scheme();
  const Qt::LayoutDirection dir = option.direction;
  const QRect r = option.rect;
  const qreal inner = r.height() - 2 * kRowPadding;
  // The view paints its lines with a shared painter, so the pen, brush, font and hints set here
  // are undone by the restore at the end.
  p->save();
  p->setRenderHint(QPainter::Antialiasing);
  p->setRenderHint(QPainter::TextAntialiasing);

  // The letter avatar at the start.
  const qreal d = rowAvatarDiameter();
  // Positions use the avatar's width rounded up while the circle keeps its exact diameter: 37.8
  // takes a box of 38.
  const qreal avatarBox = std::ceil(d);
  const QRectF avatar = rowPlace(dir, r, QRectF(kRowPadding, kRowPadding + std::floor((inner - avatarBox) / 2), d, d));
  p->setPen(Qt::NoPen);
  p->setBrush(report_ui::alpha(row.avatarColor, 0.14));
  p->drawEllipse(avatar);
  p->setFont(themetext::roleFont(&AppTextTheme::titleMedium, 0.4 * d, 800));
  p->setPen(row.avatarColor);
  p->drawText(avatar, Qt::AlignCenter, ReportAvatarCircle::letterFor(row.avatarName));

  // The end part: the pill, or the value at its natural width.
  const qreal textStart = kRowPadding + avatarBox + kRowLeadingGap;
  const qreal end = r.width() - kRowPadding;
  qreal endStart = end;
  if (row.badge) {
    const QFont f = rowBadgeFont();
    const QFontMetricsF fm(f);
    // Rounded up so that the text box inside the pill is no narrower than the text, which would
    // make drawRowLine elide it.
    const qreal textW = std::ceil(fm.horizontalAdvance(*row.badge));
    const qreal pillH = rowLineHeight(f) + 2 * kRowPillPadY;
    const qreal pillW = textW + 2 * kRowPillPadX;
    endStart = end - pillW;
    const QRectF pill = rowPlace(dir, r, QRectF(endStart, kRowPadding + std::floor((inner - pillH) / 2), pillW, pillH));
    const QColor color = row.badgeColor.value_or(s.primary);
    p->setPen(Qt::NoPen);
    p->setBrush(report_ui::alpha(color, 0.12));
    p->drawRoundedRect(pill, pillH / 2, pillH / 2);
    p->setFont(f);
    p->setPen(color);
    drawRowLine(p, pill.adjusted(kRowPillPadX, kRowPillPadY, -kRowPillPadX, -kRowPillPadY), *row.badge, dir, false);
  } else if (!row.value.isEmpty()) {
    const QFont f = rowValueFont();
    const qreal room = std::max<qreal>(0, end - textStart - kRowEndGap);
    const qreal valueW = std::min(std::ceil(QFontMetricsF(f).horizontalAdvance(row.value)), room);
    endStart = end - valueW;
    const qreal h = rowLineHeight(f);
    p->setFont(f);
    p->setPen(row.valueColor.value_or(s.onSurface));
    drawRowLine(p, rowPlace(dir, r, QRectF(endStart, kRowPadding + std::floor((inner - h) / 2), valueW, h)), row.value, dir, true);
  }

  // Title over subtitle in the room between.
  const qreal textW = std::max<qreal>(0, endStart - kRowEndGap - textStart);
  const QFont tf = rowTitleFont();
  const QFont sf = rowSubtitleFont();
  const qreal th = rowLineHeight(tf);
  const qreal sh = row.subtitle ? kRowTextSpacing + rowLineHeight(sf) : 0;
  // As the row's column lays them out: texts from the top, the room to spare
  // shared between the two lines.
  const qreal spare = std::max<qreal>(0, inner - th - sh);
  const qreal top = kRowPadding;
  p->setFont(tf);
  p->setPen(s.onSurface);
  drawRowLine(p, rowPlace(dir, r, QRectF(textStart, top, textW, th)), row.title, dir, false);
  if (row.subtitle) {
    p->setFont(sf);
    p->setPen(s.onSurfaceVariant);
    // Half the spare height goes between the lines. With inner 36, a title of 16 and a subtitle of
    // 14, spare is 4 and the subtitle starts at 8 + 16 + 2 + 2 = 28.
    const qreal subtitleTop = top + th + std::ceil(spare / 2) + kRowTextSpacing;
    drawRowLine(p, rowPlace(dir, r, QRectF(textStart, subtitleTop, textW, sh - kRowTextSpacing)), *row.subtitle, dir,
                false);
  }
  p->restore();
}

ReportListRowsView::ReportListRowsView(std::vector<ReportListRowData> rows, int maxVisibleRows, QWidget* parent)
    : ReportBoundedListView(maxVisibleRows, parent), model_(new ReportListRowsModel(std::move(rows), this)) {
  // A view does not take ownership of its delegate; the parent given here is what deletes it.
  setItemDelegate(new ReportListRowDelegate(this));
  setLines(model_, ReportListRowDelegate::rowHeight());
}

}  // namespace quorvi
