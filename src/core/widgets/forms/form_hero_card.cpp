/*
 * Builds and paints the gradient card that heads a form, together with the pills shown in it. The
 * constructor turns the config into nested box layouts, with optional parts added along with their
 * gap, so an absent part leaves no space behind. Positions and heights come from those layouts,
 * while paintEvent fills the background behind the children. After construction the title is the
 * one text that can be replaced. Colours and direction are read at paint time, so a theme or
 * direction change needs a repaint and no rebuilding.
 */
#include "core/theme/app_theme.h"
#include "core/widgets/cards/box_shadow.h"
#include "core/widgets/filters/kit_geometry.h"
#include "core/widgets/filters/kit_text_block.h"
#include "core/widgets/forms/form_kit.h"
#include "core/widgets/forms/kit_flow_layout.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace quorvi {

namespace {

constexpr double kPillHInset = 10;
constexpr double kPillVInset = 4;
constexpr double kPillIcon = 14;
constexpr double kPillIconGap = 4;
constexpr int kLeadingSize = 52;
constexpr int kLeadingRadius = 16;
constexpr int kLeadingGlyph = 36;
constexpr double kRingStroke = 18;

QColor white(double opacity) { return AppColorScheme::withOpacity(QColor(Qt::white), opacity); }

// The default leading tile: a near-white rounded square holding the glyph.
class GlyphTile final : public QWidget {
public:
  GlyphTile(QuorviGlyph glyph, QWidget* parent) : QWidget(parent), glyph_(glyph) {
    setFixedSize(kLeadingSize, kLeadingSize);
    setObjectName(QStringLiteral("form-hero-glyph-tile"));
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(white(0.94));
    painter.drawRoundedRect(QRectF(rect()), kLeadingRadius, kLeadingRadius);
    // (52 - 36) / 2 = 8 px on each side centres the glyph.
    const double inset = (kLeadingSize - kLeadingGlyph) / 2.0;
    // The tile is white in both themes, so the glyph takes its light colours.
    QuorviIcon::paintGlyph(painter, QRectF(inset, inset, kLeadingGlyph, kLeadingGlyph), glyph_,
                           QuorviIcon::defaultTone(glyph_), AppBrightness::light);
  }

private:
  QuorviGlyph glyph_;
};

}  // namespace

// ---------------------------------------------------------------------------
// FormHeroPill

FormHeroPill::FormHeroPill(const QString& label, std::function<void()> onTap, std::optional<MaterialIcon> icon,
                           QWidget* parent)
    : QAbstractButton(parent), onTap_(std::move(onTap)), icon_(icon) {
  setText(label);
  setAccessibleName(label);
  // Maximum makes the hint the upper limit: a pill does not stretch, but it may shrink, and its
  // label is then elided.
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  // A pill without a callback is disabled and takes no focus. paintEvent does not look at the
  // enabled state, so its text and background stay the same as on a tappable one.
  setEnabled(static_cast<bool>(onTap_));
  if (onTap_) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
  } else {
    setFocusPolicy(Qt::NoFocus);
  }
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (onTap_) onTap_();
  });
}

QFont FormHeroPill::labelFont() const {
  // Built from the current theme on each call; sizeHint and paintEvent both use it, so the label
  // is measured in the font it is drawn in.
  return AppTheme::current().textTheme.labelMedium.withSize(11.5).withWeight(600).font();
}

QSize FormHeroPill::sizeHint() const {
  const QFontMetricsF fm(labelFont());
  double w = 2 * kPillHInset + fm.horizontalAdvance(text());
  if (icon_) w += kPillIcon + kPillIconGap;
  const double h = 2 * kPillVInset + qMax(fm.height(), kPillIcon);
  // The extra 2 px are the border, one on each side, which paintEvent skips by starting at
  // kPillHInset + 1. A 40 px label with an icon gives 20 + 40 + 18 + 2 = 80.
  return {int(std::ceil(w)) + 2, int(std::ceil(h)) + 2};
}

// Leaves 16 px for content between the insets, 36 in all, at full height.
QSize FormHeroPill::minimumSizeHint() const { return {int(2 * kPillHInset + 16), sizeHint().height()}; }

void FormHeroPill::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  // Half the height as the radius gives fully round ends.
  const double r = box.height() / 2;
  painter.setPen(QPen(white(0.22), 1));
  painter.setBrush(white(0.16));
  painter.drawRoundedRect(box, r, r);
  if (onTap_ && (isDown() || hovered_ || hasFocus())) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(white(isDown() ? 0.16 : 0.10));
    painter.drawRoundedRect(box, r, r);
  }
  // x runs from the start edge, and kitVisualRect turns each rectangle into its place for the
  // layout direction.
  double x = kPillHInset + 1;
  const double cy = height() / 2.0;
  if (icon_) {
    MaterialIconPainter::paint(painter, kitVisualRect(*this, QRectF(x, cy - kPillIcon / 2, kPillIcon, kPillIcon)),
                               *icon_, Qt::white, layoutDirection());
    x += kPillIcon + kPillIconGap;
  }
  // In an 80 px pill with an icon, x is now 11 + 18 = 29, which leaves 80 - 29 - 11 = 40 px for
  // the label.
  const double room = qMax(0.0, width() - x - kPillHInset - 1);
  painter.setFont(labelFont());
  painter.setPen(Qt::white);
  // The limit is one pixel more than the room, so rounding does not put an ellipsis on a label
  // that just fits.
  const QString shown = painter.fontMetrics().elidedText(text(), Qt::ElideRight, int(std::ceil(room)) + 1);
  painter.drawText(kitVisualRect(*this, QRectF(x, 0, room, height())), Qt::AlignCenter | Qt::TextSingleLine, shown);
}

void FormHeroPill::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void FormHeroPill::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

// ---------------------------------------------------------------------------
// FormHeroCard

std::pair<QColor, QColor> FormHeroCard::gradientColors(bool dark) {
  // The constants carry no alpha; fromRgb ignores that part and yields opaque colours.
  return dark ? std::pair{QColor::fromRgb(FormHeroGradient::kDarkStart), QColor::fromRgb(FormHeroGradient::kDarkEnd)}
              : std::pair{QColor::fromRgb(FormHeroGradient::kLightStart), QColor::fromRgb(FormHeroGradient::kLightEnd)};
}

FormHeroCard::FormHeroCard(Config config, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("form-hero-card"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 16);
  // Automatic spacing is off here and in the inner layouts, so the gaps are exactly the ones added
  // by hand below.
  column->setSpacing(0);

  auto* row = new QHBoxLayout;
  row->setSpacing(0);
  // A given leading view takes the tile's place; config.glyph is then unused and glyphTile_ stays
  // null.
  if (config.leading != nullptr) {
    row->addWidget(config.leading, 0, Qt::AlignVCenter);
  } else {
    glyphTile_ = new GlyphTile(config.glyph, this);
    row->addWidget(glyphTile_, 0, Qt::AlignVCenter);
  }
  row->addSpacing(12);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(0);
  title_ = new KitTextBlock(
      [](const AppTheme& t) {
        return t.textTheme.titleLarge.withSize(19).withWeight(800).withHeight(1.2).withColor(Qt::white);
      },
      this);
  title_->setObjectName(QStringLiteral("form-hero-title"));
  title_->setMaxLines(1);
  title_->setText(config.title);
  texts->addWidget(title_);
  if (!config.subtitle.isEmpty()) {
    texts->addSpacing(3);
    subtitle_ = new KitTextBlock(
        [](const AppTheme& t) { return t.textTheme.bodySmall.withSize(12.5).withHeight(1.35).withColor(white(0.82)); },
        this);
    subtitle_->setObjectName(QStringLiteral("form-hero-subtitle"));
    subtitle_->setMaxLines(2);
    subtitle_->setText(config.subtitle);
    texts->addWidget(subtitle_);
  }
  // The stretch gives the texts all the width left over, which pushes a trailing view to the end
  // edge.
  row->addLayout(texts, 1);
  if (config.trailing != nullptr) {
    row->addSpacing(8);
    row->addWidget(config.trailing, 0, Qt::AlignVCenter);
  }
  column->addLayout(row);

  QList<QWidget*> pills;
  for (const QString& text : config.pills) {
    // Blank means empty after trimming, but the label itself is passed on untrimmed. These pills
    // get no callback, so they are display only.
    if (!text.trimmed().isEmpty()) pills.append(new FormHeroPill(text, {}, std::nullopt, this));
  }
  // Extra pills come after the text pills, and they alone are enough to create the area.
  pills.append(config.extraPills);
  if (!pills.isEmpty()) {
    column->addSpacing(12);
    // With no pills at all, neither the gap nor the area is made and pillArea_ stays null, which
    // pills() checks for.
    pillArea_ = new QWidget(this);
    pillArea_->setObjectName(QStringLiteral("form-hero-pills"));
    auto* flow = new KitFlowLayout(6, 6, pillArea_);
    for (QWidget* pill : pills) flow->addWidget(pill);
    column->addWidget(pillArea_);
  }

  // The shadow takes the gradient's start colour, which differs between light and dark, so it is
  // worked out in a callback and not fixed here.
  new BoxShadowCaster(this, kRadius, [this] {
    const QColor first = gradientColors(AppTheme::current().isDark()).first;
    return BoxShadows{BoxShadow{AppColorScheme::withOpacity(first, 0.24), {0, 8}, 18}};
  });
}

void FormHeroCard::setTitle(const QString& title) { title_->setText(title); }

QString FormHeroCard::title() const { return title_->text(); }

QList<FormHeroPill*> FormHeroCard::pills() const {
  // Searches by type, so an extra pill that is a FormHeroPill is returned too, while other extra
  // views are left out.
  return pillArea_ == nullptr ? QList<FormHeroPill*>{} : pillArea_->findChildren<FormHeroPill*>();
}

QWidget* FormHeroCard::pillArea() const { return pillArea_; }

// The layout adds up the wrapped texts, the rows of pills and the margins for this width.
int FormHeroCard::heightForWidth(int width) const { return layout()->totalHeightForWidth(width); }

void FormHeroCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath clip;
  clip.addRoundedRect(QRectF(rect()), kRadius, kRadius);
  // The clip has to be set before any drawing: it rounds the corners of the gradient and cuts off
  // the rings, which reach beyond the card.
  painter.setClipPath(clip);
  const auto [start, end] = gradientColors(AppTheme::current().isDark());
  // From the top start corner to the bottom end corner.
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  // Right to left, the line runs from the top right to the bottom left corner.
  QLinearGradient gradient(rtl ? QPointF(width(), 0) : QPointF(0, 0), rtl ? QPointF(0, height()) : QPointF(width(), height()));
  gradient.setColorAt(0, start);
  gradient.setColorAt(1, end);
  painter.fillRect(rect(), gradient);

  // Two faint rings cut off by the edges: one over the top end corner, one
  // under the bottom start corner.
  auto ring = [&](const QRectF& logical, double opacity) {
    const QRectF box = kitVisualRect(*this, logical);
    // The stroke is centred on the ellipse, so half of it, 9 px, is taken off each side and the
    // ring's outer edge meets the box. A box of 160 leaves a hole of 160 - 2 * 18 = 124.
    const double inset = kRingStroke / 2;
    painter.setPen(QPen(white(opacity), kRingStroke));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(box.adjusted(inset, inset, -inset, -inset));
  };
  // The box ends 44 px past the end edge and starts 54 px above the top: on a 300 px wide card it
  // spans 184 to 344 across and -54 to 106 down.
  ring(QRectF(width() + 44 - 160, -54, 160, 160), 0.08);
  // Starts 30 px before the start edge and ends 64 px below the bottom: on a 150 px high card it
  // spans 90 to 214 down.
  ring(QRectF(-30, height() + 64 - 124, 124, 124), 0.06);
}

void FormHeroCard::changeEvent(QEvent* event) {
  // This repaints the gradient and rings; the text blocks handle the same events themselves.
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LayoutDirectionChange) update();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
