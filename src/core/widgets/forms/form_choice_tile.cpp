/*
 * Provides a selectable tile button and the grid that arranges such tiles. A click does not change
 * the tile's selection: it runs the callback, and the owner answers with setSelected, which
 * recolours the title and animates the mark. Glyph and texts are child widgets placed by hand,
 * while the background, border and mark are painted by the tile itself. Measuring and placing must
 * therefore subtract the same insets from the width. The grid computes a tile width from its own
 * width and hands it to the flow layout, which does the placing.
 */
#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/widgets/filters/kit_geometry.h"
#include "core/widgets/filters/kit_icon.h"
#include "core/widgets/filters/kit_motion.h"
#include "core/widgets/filters/kit_text_block.h"
#include "core/widgets/forms/form_kit.h"
#include "core/widgets/forms/kit_flow_layout.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace quorvi {

namespace {
constexpr int kInset = 10;
constexpr int kGlyph = 30;
constexpr int kChoiceGlyphGap = 8;
constexpr int kMarkGap = 4;
constexpr int kTextGap = 2;
}  // namespace

// ---------------------------------------------------------------------------
// FormChoiceTile

FormChoiceTile::FormChoiceTile(Config config, QWidget* parent)
    : QAbstractButton(parent),
      onTap_(std::move(config.onTap)),
      selected_(config.selected),
      multiSelect_(config.multiSelect),
      markProgress_(config.selected ? 1 : 0) {
  // Checkable so that the selected state is exposed as a checked state. nextCheckState is
  // overridden to do nothing, so a click leaves the state alone and setChecked follows selected_.
  setCheckable(true);
  setChecked(selected_);
  setText(config.title);
  setAccessibleName(config.title);
  setAccessibleDescription(config.subtitle);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  // A tile without a callback is disabled, which also turns off its hover and focus highlight in
  // paintEvent.
  setEnabled(static_cast<bool>(onTap_));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (onTap_) onTap_();
  });

  glyph_ = new QuorviIcon(config.glyph, kGlyph, std::nullopt, {}, this);
  // Built without a style, since the title's colour depends on the selection; restyle at the end
  // of the constructor supplies it.
  title_ = new KitTextBlock({}, this);
  title_->setObjectName(QStringLiteral("form-choice-title"));
  title_->setText(config.title);
  if (!config.subtitle.isEmpty()) {
    subtitle_ = new KitTextBlock(
        [](const AppTheme& t) {
          return t.textTheme.bodySmall.withSize(11).withHeight(1.3).withColor(t.scheme.onSurfaceVariant);
        },
        this);
    subtitle_->setObjectName(QStringLiteral("form-choice-subtitle"));
    subtitle_->setMaxLines(2);
    subtitle_->setText(config.subtitle);
  }
  // Has to come after the subtitle is created: titleMaxLines decides by whether subtitle_ is null.
  title_->setMaxLines(titleMaxLines());
  for (QWidget* w : {glyph_, static_cast<QWidget*>(title_), static_cast<QWidget*>(subtitle_)}) {
    // Mouse events pass through the children, so a press on the glyph or a text still reaches the
    // button.
    if (w != nullptr) w->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  restyle();
}

FormChoiceTile::~FormChoiceTile() = default;

int FormChoiceTile::titleMaxLines() const { return subtitle_ == nullptr ? 2 : 1; }

void FormChoiceTile::setSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  setChecked(selected);
  restyle();
  // Starts from the current progress, not from the opposite end, so a change in mid-animation does
  // not jump: a mark at 0.4 that is deselected fades from 0.4 to 0.
  kitAnimate(animation_, this, markProgress_, selected ? 1.0 : 0.0, kMarkAnimationMs, [this](double v) {
    markProgress_ = v;
    update();
  });
}

void FormChoiceTile::restyle() {
  // The style function holds a copy of the state. The title can rerun it alone on a theme change,
  // but a new selection needs a new function, hence the call in setSelected.
  const bool selected = selected_;
  title_->setStyleOf([selected](const AppTheme& t) {
    return t.textTheme.bodyMedium.withSize(13.5).withWeight(700).withColor(selected ? t.scheme.primary
                                                                                    : t.scheme.onSurface);
  });
  updateGeometry();
  update();
}

int FormChoiceTile::heightForWidth(int width) const {
  // What the insets, glyph, gaps and mark leave for the texts: a 200 px tile has 200 - 20 - 30 - 8
  // - 4 - 18 = 120 px. placeChildren uses the same sum; if the two differ, the texts wrap to
  // another height than the one reserved.
  const int textWidth = qMax(1, width - 2 * kInset - kGlyph - kChoiceGlyphGap - kMarkGap - kMarkSize);
  int text = title_->heightForWidth(textWidth);
  if (subtitle_ != nullptr) text += kTextGap + subtitle_->heightForWidth(textWidth);
  // The tallest of texts, glyph and mark sets the height: texts of 44 px give 64, texts below 30
  // px give 50.
  return 2 * kInset + std::max({text, kGlyph, int(kMarkSize)});
}

QSize FormChoiceTile::sizeHint() const {
  // The fixed parts take 80 px and the title adds at most 220, so a long title asks for 300 px and
  // then wraps or is cut.
  const int w = 2 * kInset + kGlyph + kChoiceGlyphGap + kMarkGap + kMarkSize + qMin(title_->sizeHint().width(), 220);
  return {w, heightForWidth(w)};
}

QSize FormChoiceTile::minimumSizeHint() const {
  return {2 * kInset + kGlyph + kChoiceGlyphGap + kMarkGap + kMarkSize + 24, 2 * kInset + kGlyph};
}

void FormChoiceTile::placeChildren() {
  const int textWidth = qMax(1, width() - 2 * kInset - kGlyph - kChoiceGlyphGap - kMarkGap - kMarkSize);
  const int titleH = title_->heightForWidth(textWidth);
  const int subtitleH = subtitle_ != nullptr ? subtitle_->heightForWidth(textWidth) : 0;
  const int textH = titleH + (subtitle_ != nullptr ? kTextGap + subtitleH : 0);
  // The title and subtitle are centred as one block.
  const int top = (height() - textH) / 2;
  const int textX = kInset + kGlyph + kChoiceGlyphGap;
  glyph_->setGeometry(kitVisualRect(*this, QRectF(kInset, (height() - kGlyph) / 2, kGlyph, kGlyph)).toRect());
  title_->setGeometry(kitVisualRect(*this, QRectF(textX, top, textWidth, titleH)).toRect());
  if (subtitle_ != nullptr) {
    subtitle_->setGeometry(kitVisualRect(*this, QRectF(textX, top + titleH + kTextGap, textWidth, subtitleH)).toRect());
  }
}

void FormChoiceTile::resizeEvent(QResizeEvent* event) {
  QAbstractButton::resizeEvent(event);
  placeChildren();
}

void FormChoiceTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const AppColorScheme& s = AppTheme::current().scheme;
  const double borderWidth = selected_ ? 1.6 : 1.0;
  // A pen is centred on its path, so the box shrinks by half the border (0.8 px when selected) to
  // keep the stroke inside the widget.
  const double half = borderWidth / 2;
  const QRectF box = QRectF(rect()).adjusted(half, half, -half, -half);
  painter.setPen(Qt::NoPen);
  if (selected_) {
    painter.setBrush(QuorviSurfaces::card(s));
    painter.drawRoundedRect(box, kRadius, kRadius);
    // A faint primary tint laid over the card colour just drawn.
    painter.setBrush(AppColorScheme::withOpacity(s.primary, s.isDark() ? 0.18 : 0.07));
  } else {
    painter.setBrush(QuorviSurfaces::field(s));
  }
  painter.drawRoundedRect(box, kRadius, kRadius);
  if (isEnabled() && (isDown() || hovered_ || hasFocus())) {
    painter.setBrush(AppColorScheme::withOpacity(s.onSurface, isDown() ? 0.10 : 0.05));
    painter.drawRoundedRect(box, kRadius, kRadius);
  }
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(selected_ ? s.primary : s.outlineVariant, borderWidth));
  painter.drawRoundedRect(box, kRadius, kRadius);

  // The selection mark at the end edge.
  const double m = kMarkSize;
  const QRectF mark = kitVisualRect(*this, QRectF(width() - kInset - m, (height() - m) / 2, m, m))
                          .adjusted(0.75, 0.75, -0.75, -0.75);
  // Half the height turns the rounded square into a circle; several-choice tiles keep a square
  // with corners of 5.
  const double markRadius = multiSelect_ ? 5 : mark.height() / 2;
  // The empty outline fades out as the filled mark fades in: at progress 0.25 the outline has
  // opacity 0.75 and the fill 0.25.
  painter.setPen(QPen(AppColorScheme::withOpacity(s.outline, 1 - markProgress_), 1.5));
  painter.drawRoundedRect(mark, markRadius, markRadius);
  if (markProgress_ > 0) {
    painter.setOpacity(markProgress_);
    painter.setPen(QPen(s.primary, 1.5));
    painter.setBrush(s.primary);
    painter.drawRoundedRect(mark, markRadius, markRadius);
    KitIcon(KitLine::check).paint(painter, mark, m * 0.75, s.onPrimary);
    painter.setOpacity(1);
  }
}

void FormChoiceTile::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) update();
  // The children's rectangles depend on the direction and no resize need follow, so they are
  // placed again here.
  if (event->type() == QEvent::LayoutDirectionChange) placeChildren();
  QAbstractButton::changeEvent(event);
}

void FormChoiceTile::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void FormChoiceTile::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

// ---------------------------------------------------------------------------
// FormChoiceGrid

FormChoiceGrid::Layout FormChoiceGrid::layoutFor(double width, int columns, double minTileWidth) {
  int n = qMax(1, columns);
  // The gaps between the columns are taken off first. With width 400, three columns and a minimum
  // of 150, (400 - 16) / 3 = 128 is too narrow, so two columns of (400 - 8) / 2 = 196 result. A
  // single column is kept even below the minimum.
  auto tileFor = [width](int count) { return (width - (count - 1) * double(kGap)) / count; };
  double tile = tileFor(n);
  while (n > 1 && tile < minTileWidth) {
    --n;
    tile = tileFor(n);
  }
  return {n, qMax(0.0, tile)};
}

FormChoiceGrid::FormChoiceGrid(QList<QWidget*> children, int columns, double minTileWidth, QWidget* parent)
    : QWidget(parent), children_(std::move(children)), columns_(columns), minTileWidth_(minTileWidth) {
  setObjectName(QStringLiteral("form-choice-grid"));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  flow_ = new KitFlowLayout(kGap, kGap, this);
  // The layout gets an item width, not a column count. At width 401 with three columns, 128.33
  // becomes 128, and 3 * 128 + 16 = 400 still fits in one row.
  flow_->itemWidthFor = [this](int width) {
    // Whole pixels, rounded down so a row of n tiles never overflows.
    return qMax(1, int(std::floor(layoutFor(width, columns_, minTileWidth_).tileWidth)));
  };
  for (QWidget* child : children_) flow_->addWidget(child);
}

}  // namespace quorvi
