/*
 * Supplies the small painted widgets the bulk-add cards and page are built from: a bordered panel,
 * icon tiles, a section header, buttons, a pill and selectable tiles. Backgrounds and borders go
 * through paintBulkRounded, and scheme colours are looked up at each paint, so nothing taken from
 * the scheme has to be refreshed by hand. The clickable widgets only call their onTap; a selection
 * changes when the owner answers with setSelected. Icons and text swap sides by hand for
 * right-to-left layouts, because a painter does not mirror.
 */
#include "features/groups/presentation/widgets/bulk_add/bulk_add_kit.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/utils/text_side.h"
#include "core/widgets/cards/theme_text.h"
#include "features/groups/presentation/widgets/bulk_add/bulk_add_texts.h"
#include "l10n/app_localizations.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace quorvi::bulk_add {

namespace {

const AppColorScheme& bulkKitScheme() { return AppTheme::current().scheme; }

QFont bulkKitFont(double size, int weight) { return themetext::roleFont(&AppTextTheme::bodyMedium, size, weight); }

// An invalid colour means no border or no fill, which is how callers leave one out. The half pixel
// inset centres the 1 pixel line on whole pixels and keeps it inside the widget: a 36 pixel tile
// is outlined from 0.5 to 35.5. The painter keeps this pen and brush, so callers set their own pen
// before drawing text.
void paintBulkRounded(QPainter& p, const QRectF& r, qreal radius, const QColor& fill, const QColor& border) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(border.isValid() ? QPen(border, 1) : Qt::NoPen);
  p.setBrush(fill.isValid() ? QBrush(fill) : Qt::NoBrush);
  p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

}  // namespace

// --- Panel

Panel::Panel(QWidget* parent, int padding) : QWidget(parent), body_(new QVBoxLayout(this)) {
  body_->setContentsMargins(padding, padding, padding, padding);
  body_->setSpacing(10);
}

// An empty optional drops the override, and borderColor then returns the scheme's outline again.
void Panel::setBorderColor(std::optional<QColor> color) {
  border_ = color ? std::optional<ThemedColor>(*color) : std::nullopt;
  update();
}

QColor Panel::borderColor() const { return border_ ? border_->now() : bulkKitScheme().outlineVariant; }

void Panel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintBulkRounded(p, rect(), 16, QuorviSurfaces::card(bulkKitScheme()), borderColor());
}

// --- IconTile

IconTile::IconTile(MaterialIcon icon, ColorFn color, QWidget* parent)
    : QWidget(parent), icon_(icon), color_(std::move(color)) {
  // Painting insets the icon by 7 pixels on each side, which leaves 22 of the 36.
  setFixedSize(36, 36);
}

void IconTile::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Called without a check on every paint, so the constructor must be given a function that can be
  // called.
  const QColor color = color_(bulkKitScheme());
  paintBulkRounded(p, rect(), 10, AppColorScheme::withOpacity(color, 0.12), QColor());
  MaterialIconPainter::paint(p, QRectF(rect()).adjusted(7, 7, -7, -7), icon_, color, layoutDirection());
}

// --- SectionHeader

SectionHeader::SectionHeader(QWidget* trailing, QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 6, 0, 0);
  title_ = new StyledText({}, themetext::font(&AppTextTheme::titleMedium, std::nullopt, 700),
                          themetext::color(&AppColorScheme::onSurface), this);
  title_->setObjectName(QStringLiteral("bulk-students-header-title"));
  row->addWidget(title_, 1);
  // The trailing widget is optional. Adding it to the layout makes this header its parent, and so
  // its owner.
  if (trailing) row->addWidget(trailing);
}

void SectionHeader::setTitle(const QString& title) { title_->setText(title); }
QString SectionHeader::title() const { return title_->text(); }

// --- AddRowButton

AddRowButton::AddRowButton(std::function<void()> onTap, QWidget* parent) : QAbstractButton(parent) {
  setObjectName(QStringLiteral("bulk-add-row-button"));
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(AppLocalizations::of(parent ? parent : this).text(bulk_add_texts::addRow));
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The callback moves into the connection and lives as long as the button. An empty one makes the
  // tap do nothing.
  connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
    if (onTap) onTap();
  });
}

QSize AddRowButton::sizeHint() const { return {240, 52}; }

// Centres icon and label as one group of 20 + 8 + text width. At width 240 with a label 92 wide
// the group is 120 and starts at 60. From left to right the icon is at 60 and the text at 88; from
// right to left the text is at 60 and the icon at 160.
void AddRowButton::paintEvent(QPaintEvent*) {
  const AppColorScheme& scheme = bulkKitScheme();
  QPainter p(this);
  paintBulkRounded(p, rect(), 14, AppColorScheme::withOpacity(scheme.primary, hasFocus() ? 0.12 : 0.05),
                   AppColorScheme::withOpacity(scheme.primary, 0.6));
  const QString label = AppLocalizations::of(this).text(bulk_add_texts::addRow);
  const QFont font = bulkKitFont(14, 600);
  const qreal textWidth = QFontMetricsF(font).horizontalAdvance(label);
  const qreal total = 20 + 8 + textWidth;
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  qreal x = (width() - total) / 2;
  const QRectF iconRect(rtl ? x + total - 20 : x, (height() - 20) / 2.0, 20, 20);
  MaterialIconPainter::paint(p, iconRect, MaterialIcons::add, scheme.primary, layoutDirection());
  p.setFont(font);
  p.setPen(scheme.primary);
  // The extra pixel keeps rounding in the text measurement from wrapping or cutting the label.
  const QRectF textRect(rtl ? x : x + 28, 0, textWidth + 1, height());
  p.drawText(textRect, Qt::AlignVCenter | Qt::AlignHCenter, label);
}

// --- SummaryPill

SummaryPill::SummaryPill(QString text, QColor color, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), color_(std::move(color)) {}

// The pill's width follows its text, so a new value needs a new layout pass as well as a repaint.
void SummaryPill::setValues(const QString& text, const QColor& color) {
  text_ = text;
  color_ = color;
  updateGeometry();
  update();
}

// Leaves 12 pixels on each side of the text and 5 above and below. The font must match the one in
// paintEvent for this to hold.
QSize SummaryPill::sizeHint() const {
  const QFontMetricsF metrics(bulkKitFont(12.5, 700));
  return {int(metrics.horizontalAdvance(text_)) + 24, int(metrics.height()) + 10};
}

void SummaryPill::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // A radius of half the height rounds the ends completely at any size.
  paintBulkRounded(p, rect(), height() / 2.0, AppColorScheme::withOpacity(color_, 0.12), QColor());
  p.setFont(bulkKitFont(12.5, 700));
  p.setPen(color_);
  p.drawText(rect(), Qt::AlignCenter, text_);
}

// --- BillingChoiceTile

BillingChoiceTile::BillingChoiceTile(QString label, bool selected, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), selected_(selected) {
  setText(std::move(label));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  // A click must not toggle the tile by itself; the selection lives in selected_ and is set by the
  // owner.
  setCheckable(false);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
    if (onTap) onTap();
  });
  setAccessibleName(text());
}

void BillingChoiceTile::setSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  // The selected label is bold and therefore wider, so it may wrap onto another line and need more
  // height.
  updateGeometry();
  update();
}

QFont BillingChoiceTile::labelFont() const { return bulkKitFont(14, selected_ ? 700 : 400); }

QSize BillingChoiceTile::sizeHint() const { return {320, heightForWidth(320)}; }

// Measures the wrapped label in its current weight. At width 320 it wraps at 264 while painting
// has 268, so the estimate errs towards more lines. The 40 keeps the wrap width positive on very
// narrow tiles, and the result is at least 44.
int BillingChoiceTile::heightForWidth(int width) const {
  const QFontMetricsF metrics(labelFont());
  const QRectF bounds = metrics.boundingRect(QRectF(0, 0, qMax(40, width - 56), 1000), Qt::TextWordWrap, text());
  return qMax(44, int(bounds.height()) + 20);
}

void BillingChoiceTile::paintEvent(QPaintEvent*) {
  const AppColorScheme& scheme = bulkKitScheme();
  QPainter p(this);
  // Selection takes precedence over focus, so a focused tile shows the stronger outline only while
  // it is not selected.
  paintBulkRounded(p, rect(), 12, selected_ ? AppColorScheme::withOpacity(scheme.primary, 0.08) : QColor(),
                   selected_ ? scheme.primary : (hasFocus() ? scheme.outline : scheme.outlineVariant));
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  const QRectF markRect(rtl ? width() - 14 - 22 : 14, (height() - 22) / 2.0, 22, 22);
  MaterialIconPainter::paint(p, markRect, selected_ ? bulk_icons::radioChecked : bulk_icons::radioUnchecked,
                             selected_ ? scheme.primary : scheme.onSurfaceVariant, layoutDirection());
  p.setFont(labelFont());
  p.setPen(selected_ ? scheme.primary : scheme.onSurface);
  // The mark covers 14 to 36 and 8 pixels of gap follow, so text starts at 44. The 52 adds a
  // margin of 8 at the far edge.
  const QRectF textRect = rtl ? QRectF(8, 0, width() - 52, height()) : QRectF(44, 0, width() - 52, height());
  p.drawText(textRect, Qt::AlignVCenter | Qt::TextWordWrap | startSide(rtl), text());
}

// --- PresetChip

PresetChip::PresetChip(QString label, std::optional<MaterialIcon> icon, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), icon_(icon) {
  setText(std::move(label));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
    if (onTap) onTap();
  });
}

// Needs no new layout pass, because sizeHint does not depend on the selection.
void PresetChip::setSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  update();
}

QFont PresetChip::labelFont() const { return bulkKitFont(13.5, selected_ ? 700 : 500); }

// Measures in the bold weight even when the chip is not selected, so selecting it does not shift
// its neighbours. A label 60 wide with an icon gives 60 + 28 + 24 = 112.
QSize PresetChip::sizeHint() const {
  const QFontMetricsF metrics(bulkKitFont(13.5, 700));
  return {int(metrics.horizontalAdvance(text())) + 28 + (icon_ ? 24 : 0), 36};
}

void PresetChip::paintEvent(QPaintEvent*) {
  const AppColorScheme& scheme = bulkKitScheme();
  QPainter p(this);
  paintBulkRounded(p, rect(), 10, selected_ ? scheme.primaryContainer : QColor(),
                   selected_ ? scheme.primary : (hasFocus() ? scheme.outline : scheme.outlineVariant));
  const QColor ink = selected_ ? scheme.onPrimaryContainer : scheme.onSurface;
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  QRectF textRect = QRectF(rect()).adjusted(14, 0, -14, 0);
  if (icon_) {
    const QRectF iconRect(rtl ? width() - 14 - 18 : 14, (height() - 18) / 2.0, 18, 18);
    MaterialIconPainter::paint(p, iconRect, *icon_, ink, layoutDirection());
    // Takes the icon's 18 pixels and a gap of 6 off its side, so the label is centred in what
    // remains.
    textRect = rtl ? textRect.adjusted(0, 0, -24, 0) : textRect.adjusted(24, 0, 0, 0);
  }
  p.setFont(labelFont());
  p.setPen(ink);
  p.drawText(textRect, Qt::AlignCenter, text());
}

}  // namespace quorvi::bulk_add
