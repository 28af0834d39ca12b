/*
 * Building blocks for the card settings pages: an eased selection level, a titled group, a switch
 * tile, a wrapping grid, a miniature print sheet and a text pill. The widgets paint or style
 * themselves from the current theme and hold little state of their own. The tile reports a click
 * and waits for setValue(), and the grid uses the same column arithmetic for measuring and for
 * placing. The sheet thumbnail and its miniature page take their numbers from one plan, so the
 * caption and the drawing agree.
 */
#include "features/settings/presentation/card_settings/card_settings_kit.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/theme/theme_applier.h"
#include "core/utils/text_side.h"
#include "core/widgets/motion/reduce_motion.h"
#include "features/settings/presentation/card_settings/card_settings_text.h"
#include "features/student_id_card/domain/card_print_layout.h"

#include <QEasingCurve>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <cmath>

namespace quorvi {

// ---- Selection motion ----------------------------------------------------------

CardSelectionMotion::CardSelectionMotion(int ms, QWidget* owner)
    : QObject(owner), owner_(owner), animation_(new QVariantAnimation(this)) {
  // The owner is this object's parent and this object is the animation's, so owner_ stays valid
  // for as long as values arrive. Each step stores the level and asks the owner to repaint.
  animation_->setDuration(ms);
  animation_->setEasingCurve(QEasingCurve::InOutCubic);
  connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    level_ = v.toDouble();
    owner_->update();
  });
}

void CardSelectionMotion::setTarget(bool on) {
  const double target = on ? 1.0 : 0.0;
  // Nothing to do when already heading for this target or resting on it. A repeated call must not
  // restart a running animation, or frequent updates would keep it from finishing.
  if (target == target_ && (animation_->state() == QAbstractAnimation::Running || level_ == target)) return;
  target_ = target;
  // Stopped before the level is set directly, or a later step of the old run would overwrite it.
  animation_->stop();
  // With reduced motion, or while nobody can see the owner, the level jumps straight to its end.
  if (ReduceMotion::enabled() || !owner_->isVisible()) {
    level_ = target;
    owner_->update();
    return;
  }
  // Starts from the present level, so a reversal does not jump: turned off at 0.4, it runs from
  // 0.4 to 0, over the full duration.
  animation_->setStartValue(level_);
  animation_->setEndValue(target);
  animation_->start();
}

bool CardSelectionMotion::isRunning() const { return animation_->state() == QAbstractAnimation::Running; }

int CardSelectionMotion::duration() const { return animation_->duration(); }

// ---- Group -------------------------------------------------------------------

CardSettingsGroup::CardSettingsGroup(QuorviGlyph glyph, const QString& title, const QString& subtitle,
                                     QWidget* content, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("CardSettingsGroup"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(14, 14, 14, 14);
  column->setSpacing(12);
  auto* header = new QHBoxLayout;
  header->setSpacing(10);
  header->addWidget(new QuorviIcon(glyph, 26, std::nullopt, {}, this), 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* titleLabel = new QLabel(title, this);
  QFont bold = titleLabel->font();
  bold.setBold(true);
  titleLabel->setFont(bold);
  texts->addWidget(titleLabel);
  subtitle_ = new QLabel(subtitle, this);
  subtitle_->setWordWrap(true);
  // The muted colour is stored in the label's palette, so it is registered with ThemeApplier
  // instead of being set once here.
  ThemeApplier::restyleOnApply(subtitle_, [subtitle = subtitle_] {
    QPalette muted = subtitle->palette();
    muted.setColor(QPalette::WindowText, AppTheme::current().scheme.onSurfaceVariant);
    subtitle->setPalette(muted);
  });
  // A hidden label takes no room in the layout, so a group without a subtitle has no blank line
  // under its title.
  subtitle_->setVisible(!subtitle.isEmpty());
  texts->addWidget(subtitle_);
  header->addLayout(texts, 1);
  column->addLayout(header);
  // Adding the content to the layout makes it a child of the group, which then owns it. Null gives
  // a group with only a header.
  if (content) column->addWidget(content);
}

void CardSettingsGroup::setSubtitle(const QString& subtitle) {
  subtitle_->setText(subtitle);
  subtitle_->setVisible(!subtitle.isEmpty());
}

void CardSettingsGroup::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const AppColorScheme& scheme = AppTheme::current().scheme;
  p.setPen(QPen(scheme.outlineVariant, 1));
  p.setBrush(QuorviSurfaces::card(scheme));
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

// ---- Toggle ------------------------------------------------------------------

CardToggleTile::CardToggleTile(QuorviGlyph glyph, const QString& label, bool value,
                               std::function<void(bool)> onChanged, QWidget* parent)
    : QAbstractButton(parent), glyph_(glyph), value_(value), onChanged_(std::move(onChanged)) {
  setObjectName(QStringLiteral("CardToggleTile"));
  setText(label);
  setCursor(Qt::PointingHandCursor);
  setMinimumHeight(56);
  setAccessibleName(label);
  setCheckable(false);
  connect(this, &QAbstractButton::clicked, this, [this] {
    // Passes on the wanted value without storing it. The tile keeps its old look until the owner
    // answers with setValue(), so a refused change needs no undoing.
    if (onChanged_) onChanged_(!value_);
  });
}

void CardToggleTile::setValue(bool value) {
  value_ = value;
  setAccessibleDescription(value ? QStringLiteral("on") : QStringLiteral("off"));
  update();
}

void CardToggleTile::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const AppColorScheme& scheme = AppTheme::current().scheme;
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QColor tint = scheme.primary;
  tint.setAlphaF(0.08);
  p.setPen(QPen(value_ ? scheme.primary : scheme.outlineVariant, value_ ? 1.5 : 1));
  p.setBrush(value_ ? tint : QuorviSurfaces::field(scheme));
  p.drawRoundedRect(r, 12, 12);
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  // The icon is 22 px wide and 12 px from the leading edge. In a 200 px tile it starts at 12, or
  // at 166 in right-to-left.
  const double iconX = rtl ? width() - 12 - 22 : 12;
  // The dimming applies to the icon alone; opacity goes back to 1 before the switch and label are
  // drawn.
  p.setOpacity(value_ ? 1.0 : 0.45);
  QuorviIcon::paintGlyph(p, QRectF(iconX, (height() - 22) / 2.0, 22, 22), glyph_, QuorviIcon::defaultTone(glyph_),
                         AppTheme::current().isDark() ? AppBrightness::dark : AppBrightness::light);
  p.setOpacity(1);
  // The switch.
  const QRectF track(rtl ? 12 : width() - 12 - 36, (height() - 20) / 2.0, 36, 20);
  p.setPen(Qt::NoPen);
  p.setBrush(value_ ? scheme.primary : scheme.outline);
  p.drawRoundedRect(track, 10, 10);
  p.setBrush(Qt::white);
  // The knob is on the right when exactly one of "on" and "right-to-left" holds, so "on" is always
  // the trailing side. It is 16 px wide with 2 px to spare, hence 18 back from the right end.
  const double knobX = value_ != rtl ? track.right() - 18 : track.left() + 2;
  p.drawEllipse(QRectF(knobX, track.top() + 2, 16, 16));
  // The label, at most two lines.
  const QRectF text(rtl ? track.right() + 8 : iconX + 22 + 10, 4,
                    width() - 22 - 36 - 12 * 2 - 18, height() - 8);
  // The label fills what is left between icon and switch. For 200 px that is 200 - 22 - 36 - 24 -
  // 18 = 100, where 18 is the 10 px gap at the icon plus 8 px at the switch: 44 to 144 in
  // left-to-right, 56 to 156 mirrored.
  p.setPen(scheme.onSurface);
  p.drawText(text, Qt::AlignVCenter | Qt::TextWordWrap | startSide(rtl), this->text());
}

// ---- Grid --------------------------------------------------------------------

CardSettingsGrid::CardSettingsGrid(QList<QWidget*> tiles, int minTileWidth, int spacing, int maxColumns,
                                   QWidget* parent)
    : QWidget(parent), tiles_(std::move(tiles)), minTile_(minTileWidth), spacing_(spacing), maxColumns_(maxColumns) {
  setObjectName(QStringLiteral("CardSettingsGrid"));
  // The grid becomes the tiles' parent and owns them. There is no layout object; place() sets
  // their geometry.
  for (QWidget* tile : tiles_) tile->setParent(this);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // Without this flag a surrounding layout would not ask heightForWidth() and could not follow the
  // number of rows.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

int CardSettingsGrid::columnsFor(int width, int minTileWidth, int maxColumns) {
  // Spacing is not counted, so tiles can end up a little under the minimum: 480 / 160 gives 3
  // columns, and with a spacing of 10 each is 153 wide. The inner max() calls prevent a division
  // by zero and keep the clamp's upper bound at 1 or more.
  return std::clamp(width / std::max(1, minTileWidth), 1, std::max(1, maxColumns));
}

// Measures with the same columns, tile width and row heights as place(); a change to one must be
// made in the other. With width 400, minimum 180 and spacing 12 there are 2 columns of 194, so
// five tiles 56 high need 3 * 56 + 2 * 12 = 192. No tiles give 0.
int CardSettingsGrid::heightForWidth(int width) const {
  const int columns = columnsFor(width, minTile_, maxColumns_);
  const int tileWidth = (width - (columns - 1) * spacing_) / columns;
  int height = 0;
  for (int start = 0; start < tiles_.size(); start += columns) {
    int rowHeight = 0;
    for (int i = start; i < std::min<int>(start + columns, tiles_.size()); ++i) {
      const QWidget* tile = tiles_[i];
      rowHeight = std::max(rowHeight, tile->hasHeightForWidth() ? tile->heightForWidth(tileWidth)
                                                                : tile->sizeHint().height());
    }
    height += rowHeight + (start > 0 ? spacing_ : 0);
  }
  return height;
}

QSize CardSettingsGrid::sizeHint() const {
  // Uses the current width once it is larger than the minimum tiles need, so the hinted height
  // fits the rows as they are now.
  const int w = std::max(width(), minTile_ * std::min<int>(maxColumns_, tiles_.size()));
  return {w, heightForWidth(w)};
}

QSize CardSettingsGrid::minimumSizeHint() const {
  const int columns = std::max(1, std::min<int>(maxColumns_, tiles_.size()));
  // The width allows a single column, but the height is that of the widest arrangement. The grid
  // can thus shrink to one tile's width without demanding the tall one-column height at all times.
  return {minTile_, heightForWidth(columns * minTile_ + (columns - 1) * spacing_)};
}

void CardSettingsGrid::place(int width) {
  const int columns = columnsFor(width, minTile_, maxColumns_);
  const int tileWidth = (width - (columns - 1) * spacing_) / columns;
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  int y = 0;
  for (int start = 0; start < tiles_.size(); start += columns) {
    int rowHeight = 0;
    for (int i = start; i < std::min<int>(start + columns, tiles_.size()); ++i) {
      QWidget* tile = tiles_[i];
      rowHeight = std::max(rowHeight, tile->hasHeightForWidth() ? tile->heightForWidth(tileWidth)
                                                                : tile->sizeHint().height());
    }
    for (int i = start; i < std::min<int>(start + columns, tiles_.size()); ++i) {
      const int column = i - start;
      const int x = column * (tileWidth + spacing_);
      // Tiles in a row share the height of the tallest. Right-to-left mirrors x: at width 400 with
      // tiles of 194 and spacing 12, column 0 goes to 206 and column 1 to 0.
      tiles_[i]->setGeometry(rtl ? width - x - tileWidth : x, y, tileWidth, rowHeight);
    }
    y += rowHeight + spacing_;
  }
}

void CardSettingsGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place(width());
}

bool CardSettingsGrid::event(QEvent* event) {
  // A change of direction does not resize the grid, so the tiles have to be placed again here.
  if (event->type() == QEvent::LayoutDirectionChange) place(width());
  return QWidget::event(event);
}

// ---- Sheet thumbnail ---------------------------------------------------------

namespace {
CardSheetPlan cardSheetPlanOf(CardDesign design) {
  // A portrait design swaps the two sides, which can change how many cards fit on the sheet.
  return design.portrait() ? CardSheetPlan::forCard(53.98, 85.6) : CardSheetPlan::forCard(85.6, 53.98);
}

// The miniature page itself; the thumbnail lays it out beside its texts.
class CardSheetPage final : public QWidget {
public:
  CardSheetPage(CardDesign design, quint32 accent, int width, QWidget* parent)
      : QWidget(parent), design_(design), accent_(accent), width_(width) {
    // Room for the page in A4 proportion plus its shadow. For a width of 84 the page is 118.8
    // high, so the widget is 88 by 127; the shadow, 3 px lower, ends at 123.8.
    setFixedSize(width_ + 4, int(std::ceil(297.0 * width_ / 210.0)) + 8);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const CardSheetPlan plan = cardSheetPlanOf(design_);
    // Pixels per millimetre, from the 210 mm width of an A4 sheet; the plan's measures are
    // multiplied by it below.
    const double scale = width_ / 210.0;
    const QRectF page(2, 2, width_, 297 * scale);
    QColor shadow = AppTheme::current().scheme.shadow;
    shadow.setAlphaF(0.12);
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawRoundedRect(page.translated(0, 3), 4, 4);
    p.setBrush(Qt::white);
    p.drawRoundedRect(page, 4, 4);
    const QColor accent = QColor::fromRgba(accent_);
    QColor fill = accent;
    // Fill and outline each set their own alpha, so any alpha in accent_ has no effect.
    fill.setAlphaF(0.18);
    QColor line = accent;
    line.setAlphaF(0.6);
    p.setPen(QPen(line, 0.6));
    p.setBrush(fill);
    // Fills the sheet row by row: with 2 columns, index 3 is column 1 of row 1. If the plan has no
    // columns the loop does not run, so the remainder never divides by zero.
    for (int i = 0; i < plan.columns * plan.rows; ++i) {
      const int column = i % plan.columns;
      const int row = i / plan.columns;
      const QRectF cell(page.left() + (column * (plan.cardWidth + 3) + plan.marginX) * scale,
                        page.top() + (row * (plan.cardHeight + 3) + plan.marginY) * scale, plan.cardWidth * scale,
                        plan.cardHeight * scale);
      p.drawRoundedRect(cell, 1.5, 1.5);
    }
  }

private:
  CardDesign design_;
  quint32 accent_;
  int width_;
};
}  // namespace

CardSheetThumbnail::CardSheetThumbnail(CardDesign design, quint32 accent, int width, QWidget* parent)
    : QWidget(parent), design_(design), accent_(accent), width_(width) {
  setObjectName(QStringLiteral("CardSheetThumbnail"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  row->addWidget(new CardSheetPage(design_, accent_, width_, this), 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  auto* titleLabel = new QLabel(title(), this);
  QFont bold = titleLabel->font();
  bold.setBold(true);
  titleLabel->setFont(bold);
  auto* note = new QLabel(CardSettingsText::t(this, u"هامش 6 مم وعلامات قص، والظهر مقلوب للطباعة على الوشين.",
                                              u"6 mm margins with cut marks; backs mirrored for two-sided printing."),
                          this);
  note->setWordWrap(true);
  texts->addStretch(1);
  texts->addWidget(titleLabel);
  texts->addWidget(note);
  texts->addStretch(1);
  row->addLayout(texts, 1);
  // Same height as the miniature page, so short texts cannot squeeze it.
  setMinimumHeight(int(std::ceil(297.0 * width_ / 210.0)) + 8);
}

// Derived from the design on each call through the helper the page paints with, so the count
// matches the cells drawn.
int CardSheetThumbnail::columns() const { return cardSheetPlanOf(design_).columns; }
int CardSheetThumbnail::rows() const { return cardSheetPlanOf(design_).rows; }
int CardSheetThumbnail::places() const { return columns() * rows(); }

QString CardSheetThumbnail::title() const {
  const QString count = QString::number(places());
  return CardSettingsText::t(this, QString(count + QStringLiteral(" بطاقات في ورقة A4")), QString(count + QStringLiteral(" cards per A4 sheet")));
}

// The 16 is the page's 4 extra pixels plus the row spacing of 12; 200 is set aside for the texts.
QSize CardSheetThumbnail::sizeHint() const { return {width_ + 16 + 200, int(std::ceil(297.0 * width_ / 210.0)) + 8}; }

// ---- Fact --------------------------------------------------------------------

CardFactPill::CardFactPill(const QString& text, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CardFactPill"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 6, 12, 6);
  auto* label = new QLabel(text, this);
  row->addWidget(label);
  // A plain QWidget subclass does not draw a style sheet background unless this attribute is set.
  setAttribute(Qt::WA_StyledBackground, true);
  ThemeApplier::restyleOnApply(this, [this] {
    const AppColorScheme& scheme = AppTheme::current().scheme;
    // The selector matches the object name set above, so renaming one without the other loses the
    // style; it also keeps the border off the label inside. name() gives the colours without
    // alpha.
    setStyleSheet(QStringLiteral("#CardFactPill { background: %1; border: 1px solid %2; border-radius: 14px; }")
                      .arg(QuorviSurfaces::card(scheme).name(), scheme.outlineVariant.name()));
  });
}

}  // namespace quorvi
