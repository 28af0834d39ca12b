/*
 * Paints a push button by hand from the theme's colours and text roles, on top of QPushButton's
 * handling of clicks, focus and the pressed state. Setters store their value and then ask for what
 * it affects: a repaint, a new layout pass or a fresh enabled state. Callback and loading state
 * both go through updateEnabled, which keeps the widget's enabled flag in step with isInteractive.
 * Fill, label and border colours are worked out at each paint, while the shimmer keeps its own
 * copies and has to be told when they change.
 */
#include "core/widgets/buttons/app_button.h"

#include "core/theme/app_theme.h"
#include "core/widgets/motion/shimmer.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionButton>

namespace quorvi {

namespace {

// Material 3 state layers over the button: the foreground at these opacities.
constexpr double kHoverLayer = 0.08;
constexpr double kPressLayer = 0.10;
constexpr double kFocusLayer = 0.10;

// Disabled without a callback: the text colour at these opacities, the same
// neutral look in both themes.
constexpr double kDisabledFill = 0.12;
constexpr double kDisabledLabel = 0.38;

// Multiplies the alpha the colour already has instead of replacing it: 0.5 scaled by 0.3 gives
// 0.15, and a fully transparent colour stays so.
QColor scaledAlpha(QColor c, double factor) {
  c.setAlphaF(static_cast<float>(c.alphaF() * factor));
  return c;
}

}  // namespace

void AppButtonIcon::paint(QPainter& painter, const QRectF& rect, qreal size, const QColor& color,
                          Qt::LayoutDirection direction) const {
  // The icon gets a square centred in the rect: size 20 in a rect 20 wide and 48 high starts 14 px
  // down.
  const QRectF box(rect.center().x() - size / 2.0, rect.center().y() - size / 2.0, size, size);
  // A material icon wins over the other kind, and with neither set nothing is drawn. The direction
  // is passed on for material icons alone.
  if (material_) {
    MaterialIconPainter::paint(painter, box, *material_, color, direction);
  } else if (huge_ != nullptr) {
    HugeIconPainter::paint(painter, box, *huge_, color);
  }
}

AppButton::AppButton(const QString& label, AppButtonVariant variant, AppButtonSize size, QWidget* parent)
    : QPushButton(label, parent), variant_(variant), size_(size) {
  setObjectName(QStringLiteral("AppButton"));
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  // The callback is looked up at click time, so setOnPressed can swap it without a new connection.
  // The check matters because calling an empty std::function throws.
  connect(this, &QPushButton::clicked, this, [this] {
    if (isInteractive()) onPressed_();
  });
  updateSizePolicy();
  updateEnabled();
}

AppButton::~AppButton() = default;

int AppButton::heightFor(AppButtonSize size) {
  switch (size) {
    case AppButtonSize::sm: return 36;
    case AppButtonSize::md: return 48;
    case AppButtonSize::lg: return 56;
  }
  // Reached for a value outside the enum; this and the other size tables then fall back to the md
  // entry.
  return 48;
}

int AppButton::iconSizeFor(AppButtonSize size) {
  switch (size) {
    case AppButtonSize::sm: return 16;
    case AppButtonSize::md: return 20;
    case AppButtonSize::lg: return 22;
  }
  return 20;
}

int AppButton::horizontalPaddingFor(AppButtonSize size) {
  switch (size) {
    case AppButtonSize::sm: return 12;
    case AppButtonSize::md: return 20;
    case AppButtonSize::lg: return 24;
  }
  return 20;
}

const char* AppButton::textRoleFor(AppButtonSize size) {
  switch (size) {
    case AppButtonSize::sm: return "bodyMedium";
    case AppButtonSize::md: return "bodyLarge";
    case AppButtonSize::lg: return "titleMedium";
  }
  return "bodyLarge";
}

void AppButton::setLabel(const QString& label) {
  setText(label);
  updateGeometry();
  update();
}

void AppButton::setVariant(AppButtonVariant variant) {
  variant_ = variant;
  update();
}

void AppButton::setButtonSize(AppButtonSize size) {
  size_ = size;
  updateSizePolicy();
  updateGeometry();
  update();
}

void AppButton::setOnPressed(std::function<void()> onPressed) {
  onPressed_ = std::move(onPressed);
  updateEnabled();
}

void AppButton::setLoading(bool loading) {
  // Without this return, a second call with true would make another Shimmer and lose the pointer
  // to the first.
  if (loading_ == loading) return;
  loading_ = loading;
  if (loading_) {
    const QColor fg = labelColor();
    shimmer_ = new Shimmer(this, scaledAlpha(fg, 0.4), fg);
  } else {
    // The pointer is cleared along with the object, since paintEvent and changeEvent test it
    // before use.
    delete shimmer_;
    shimmer_ = nullptr;
  }
  updateEnabled();
  // The icon is not counted while loading, so the preferred width changes with this state.
  updateGeometry();
  update();
}

void AppButton::setButtonIcon(const AppButtonIcon& icon) {
  icon_ = icon;
  updateGeometry();
  update();
}

void AppButton::setFullWidth(bool fullWidth) {
  fullWidth_ = fullWidth;
  updateSizePolicy();
  updateGeometry();
}

void AppButton::setAccent(const QColor& accent) {
  accent_ = accent;
  update();
}

void AppButton::updateEnabled() {
  // A disabled widget takes no clicks or keyboard focus, so the state is handed to Qt and not just
  // painted.
  setEnabled(isInteractive());
  update();
}

void AppButton::updateSizePolicy() {
  const int h = heightFor(size_);
  // A minimum width of 0 lets a tight layout squeeze the button, and paintEvent then shortens the
  // label. The height is pinned from both sides.
  setMinimumSize(0, h);
  setMaximumHeight(h);
  // Maximum stops the button at its sizeHint, Expanding lets it take the row's spare width.
  setSizePolicy(fullWidth_ ? QSizePolicy::Expanding : QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QFont AppButton::labelFont() const {
  // A role missing from the theme gives null, and the widget's own font stands in. The weight is
  // set afterwards in both cases.
  const AppTextStyle* role = AppTheme::current().textTheme.byName(QString::fromLatin1(textRoleFor(size_)));
  QFont f = role != nullptr ? role->font() : font();
  f.setWeight(static_cast<QFont::Weight>(kLabelWeight));
  return f;
}

QColor AppButton::backgroundColor() const {
  const AppColorScheme& s = AppTheme::current().scheme;
  QColor bg;
  switch (variant_) {
    case AppButtonVariant::primary: bg = s.primary; break;
    case AppButtonVariant::danger: bg = s.error; break;
    case AppButtonVariant::outlined:
    // Returns before the disabled check below, so these two variants stay without a fill in every
    // state.
    case AppButtonVariant::text: return QColor(Qt::transparent);
  }
  // Disabled: a neutral fill, not a paler accent; half the accent alone
  // reads as a lighter enabled button in the light theme.
  if (looksDisabled()) return scaledAlpha(s.onSurface, kDisabledFill);
  // A button that is neither interactive nor drawn as disabled keeps its variant's colour at half
  // strength.
  return isInteractive() ? bg : scaledAlpha(bg, 0.5);
}

QColor AppButton::labelColor() const {
  const AppColorScheme& s = AppTheme::current().scheme;
  // Comes before the variants, so a disabled label looks the same in all of them.
  if (looksDisabled()) return scaledAlpha(s.onSurface, kDisabledLabel);
  switch (variant_) {
    case AppButtonVariant::primary: return s.onPrimary;
    case AppButtonVariant::danger: return s.onError;
    case AppButtonVariant::outlined:
    // setAccent shows in these two variants alone; primary and danger keep the theme's label
    // colours.
    case AppButtonVariant::text: return accent_.isValid() ? accent_ : s.primary;
  }
  return s.primary;
}

QColor AppButton::borderColor() const {
  // An invalid colour means no border, which paintEvent tests for.
  if (variant_ != AppButtonVariant::outlined) return {};
  const AppColorScheme& s = AppTheme::current().scheme;
  if (looksDisabled()) return scaledAlpha(s.onSurface, kDisabledFill);
  return isInteractive() ? s.outlineVariant : scaledAlpha(s.outlineVariant, 0.3);
}

QSize AppButton::sizeHint() const {
  // Measures with the font that paintEvent draws with, not the widget's own, or the label could be
  // cut at its preferred width. For md, a 60 px label without an icon asks for 2 * 20 + 60 = 100.
  const QFontMetricsF fm(labelFont());
  qreal w = 2.0 * horizontalPaddingFor(size_) + fm.horizontalAdvance(text());
  if (!loading_ && !icon_.isNull()) w += iconSizeFor(size_) + kIconGap;
  return {int(std::ceil(w)), heightFor(size_)};
}

QSize AppButton::minimumSizeHint() const { return {0, heightFor(size_)}; }

void AppButton::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) {
    if (shimmer_ != nullptr) {
      const QColor fg = labelColor();
      shimmer_->setColors(scaledAlpha(fg, 0.4), fg);
    }
    updateGeometry();
    update();
  }
  QPushButton::changeEvent(event);
}

void AppButton::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QPushButton::enterEvent(event);
}

void AppButton::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QPushButton::leaveEvent(event);
}

void AppButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // Half a pixel in on each side puts the 1 px border on whole pixels, so it is neither blurred
  // nor clipped.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath shape;
  shape.addRoundedRect(box, kRadius, kRadius);

  p.fillPath(shape, backgroundColor());
  const QColor fg = labelColor();
  if (isInteractive()) {
    double layer = 0.0;
    // One layer at a time: pressed wins over hovered, hovered over focused.
    if (isDown()) layer = kPressLayer;
    else if (hovered_) layer = kHoverLayer;
    else if (hasFocus()) layer = kFocusLayer;
    if (layer > 0.0) p.fillPath(shape, scaledAlpha(fg, layer));
  }
  if (const QColor border = borderColor(); border.isValid()) {
    p.setPen(QPen(border, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
  }

  const int pad = horizontalPaddingFor(size_);
  const QRect inner = rect().adjusted(pad, 0, -pad, 0);
  const QFont font = labelFont();
  const QFontMetricsF fm(font);
  p.setFont(font);

  if (loading_) {
    // The label alone, painted through the shimmer.
    const QString shown = fm.elidedText(text(), Qt::ElideRight, inner.width());
    const qreal tw = fm.horizontalAdvance(shown);
    // QRect::center() works in whole pixels and rounds down: a box from 0 with width 100 gives 49,
    // and the 1 added brings the text to its true middle, 50.
    const QRectF textBox(inner.center().x() + 1 - tw / 2.0, inner.top(), tw, inner.height());
    // The gradient spans the text box and serves as the pen's brush, so the light runs through the
    // letters.
    const QBrush brush = shimmer_ != nullptr ? QBrush(shimmer_->gradient(textBox)) : QBrush(fg);
    p.setPen(QPen(brush, 1.0));
    p.drawText(textBox, Qt::AlignCenter | Qt::TextSingleLine, shown);
    return;
  }

  const QColor textColor = fg;
  const bool withIcon = !icon_.isNull();
  const int iconSize = iconSizeFor(size_);
  const qreal lead = withIcon ? iconSize + kIconGap : 0;
  // A button narrower than its icon would leave a negative width for the label, hence the floor at
  // 0.
  const qreal room = qMax<qreal>(0.0, inner.width() - lead);
  const QString shown = fm.elidedText(text(), Qt::ElideRight, room);
  const qreal tw = fm.horizontalAdvance(shown);
  const qreal rowWidth = lead + tw;
  // Logical (left-to-right) positions, mirrored once for right to left.
  const qreal startX = inner.left() + (inner.width() - rowWidth) / 2.0;
  const QRect iconLogical(int(startX), 0, iconSize, height());
  // Rounding up and one more pixel make good what is lost when startX is cut to a whole number.
  const QRect textLogical(int(startX + lead), 0, int(std::ceil(tw)) + 1, height());
  if (withIcon) {
    // Right to left, the rect is mirrored within the button: in a width of 240, an icon 20 wide at
    // x = 80 moves to 240 - 80 - 20 = 140.
    const QRect r = QStyle::visualRect(layoutDirection(), rect(), iconLogical);
    icon_.paint(p, r, iconSize, fg, layoutDirection());
  }
  p.setPen(textColor);
  p.drawText(QStyle::visualRect(layoutDirection(), rect(), textLogical),
             Qt::AlignVCenter | Qt::AlignHCenter | Qt::TextSingleLine, shown);
}

}  // namespace quorvi
