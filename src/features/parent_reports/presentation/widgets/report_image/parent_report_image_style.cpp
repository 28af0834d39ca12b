/*
 * Derives the colours and measures of the report image from an accent and a template, and builds
 * small widgets from them. The constructor splits the accent once into hue, saturation and
 * lightness; the shades are then rebuilt from that hue, a clamped saturation and a fixed
 * lightness, so a very light or dark accent still gives usable tones. The template picks the
 * measures, which a card decoration collects into a plain value that can paint itself. Score
 * colours, text styles and the numeric direction check need no style object, and the progress bar
 * gets its colour from its caller.
 */
#include "features/parent_reports/presentation/widgets/report_image/parent_report_image_style.h"

#include "core/theme/app_fonts.h"
#include "features/parent_reports/presentation/widgets/report_image/parent_report_image_text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>

namespace quorvi {

void ParentReportCardDecoration::paint(QPainter& painter, const QRectF& rect) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // A pen is centred on its path, so the path moves in by half the border to keep the whole stroke
  // inside `rect`. The radius shrinks by the same amount to keep the outer corner as asked: border
  // 1.2 and radius 4 give an inset of 0.6 and a path radius of 3.4.
  const qreal half = borderWidth / 2;
  const QRectF inner = borderWidth > 0 ? rect.adjusted(half, half, -half, -half) : rect;
  const qreal r = qMax<qreal>(0, radius - half);
  painter.setBrush(fill);
  if (borderWidth > 0 && borderColor.alpha() > 0) {
    painter.setPen(QPen(borderColor, borderWidth));
  } else {
    painter.setPen(Qt::NoPen);
  }
  painter.drawRoundedRect(inner, r, r);
  painter.restore();
}

ParentReportImageStyle::ParentReportImageStyle(QColor accent, ParentReportTemplate reportTemplate)
    : accent_(std::move(accent)), template_(reportTemplate) {
  float h = 0;
  float s = 0;
  float l = 0;
  accent_.getHslF(&h, &s, &l);
  // A grey has no hue; Qt says -1, the shades read it as red's 0.
  hue_ = h < 0 ? 0.0 : double(h) * 360.0;
  saturation_ = s;
  lightness_ = l;
}

ParentReportImageStyle ParentReportImageStyle::of(std::optional<qint64> accentColorValue,
                                                  ParentReportTemplate reportTemplate) {
  QColor accent = QColor::fromRgba(kDefaultAccent);
  if (accentColorValue) {
    // The mask keeps the low 32 bits, so a negative value converts too: -1 becomes 0xFFFFFFFF,
    // white. The alpha in the value survives `fromRgba`, hence the reset on the next line;
    // 0x002251C7 would otherwise be invisible.
    accent = QColor::fromRgba(static_cast<QRgb>(quint32(*accentColorValue & 0xFFFFFFFF)));
    accent.setAlpha(255);
  }
  return ParentReportImageStyle(accent, reportTemplate);
}

// Keeps the shades coloured for any accent: a grey with saturation 0 is raised to 0.45 and a full
// 1.0 lowered to 0.85. With its hue of 0, a grey accent therefore gets reddish shades.
// `saturation()` still reports the unclamped value.
double ParentReportImageStyle::clampedSaturation() const { return std::clamp(saturation_, 0.45, 0.85); }

// The hue is stored in degrees while Qt wants 0 to 1, so 225 becomes 0.625. Both other parts are
// clamped because Qt answers an out-of-range value with an invalid colour.
QColor ParentReportImageStyle::shade(double saturation, double lightness) const {
  return QColor::fromHslF(float(hue_ / 360.0), float(std::clamp(saturation, 0.0, 1.0)),
                          float(std::clamp(lightness, 0.0, 1.0)));
}

QColor ParentReportImageStyle::tone() const { return shade(clampedSaturation(), 0.45); }
QColor ParentReportImageStyle::accentDeep() const { return shade(clampedSaturation(), 0.30); }
// Halving after the clamp leaves a saturation between 0.225 and 0.425, a faint tint that is almost
// white.
QColor ParentReportImageStyle::accentMist() const { return shade(clampedSaturation() * 0.5, 0.977); }

QColor ParentReportImageStyle::topBarColor() const {
  return template_ == ParentReportTemplate::formalAcademic ? accentDeep() : accent_;
}

qreal ParentReportImageStyle::cardRadius() const {
  switch (template_) {
    case ParentReportTemplate::cleanModern: return 14;
    case ParentReportTemplate::professional: return 10;
    case ParentReportTemplate::compact: return 10;
    case ParentReportTemplate::formalAcademic: return 4;
    case ParentReportTemplate::minimal: return 12;
  }
  // The switch has no default label, so a compiler can warn when an added template lacks a case.
  // This return only serves a value that matches none of them.
  return 14;
}

qreal ParentReportImageStyle::topBarHeight() const {
  switch (template_) {
    case ParentReportTemplate::cleanModern:
    case ParentReportTemplate::compact: return 5;
    case ParentReportTemplate::formalAcademic: return 7;
    case ParentReportTemplate::professional:
    case ParentReportTemplate::minimal: return 0;
  }
  return 0;
}

qreal ParentReportImageStyle::cardBorderWidth() const {
  return template_ == ParentReportTemplate::formalAcademic ? 1.2 : 1.0;
}

QColor ParentReportImageStyle::cardBorderColor() const {
  if (template_ == ParentReportTemplate::formalAcademic) {
    QColor c = accentDeep();
    c.setAlphaF(0.45f);
    return c;
  }
  return QColor::fromRgba(kHairline);
}

qreal ParentReportImageStyle::iconBadgeRadius() const {
  // 22 is the side of the tile made in `iconBadge`, and the two must change together. The radius
  // is 3.3 for the formal template and 6.6 otherwise.
  return 22 * (template_ == ParentReportTemplate::formalAcademic ? 0.15 : 0.3);
}

ParentReportCardDecoration ParentReportImageStyle::cardDecoration(const QColor& color) const {
  // A default-constructed QColor is invalid and also ends up white.
  return {color.isValid() ? color : QColor(Qt::white), cardBorderColor(), cardBorderWidth(), cardRadius()};
}

AppTextStyle ParentReportImageStyle::text(double size, QColor color, double height, int weight) {
  AppTextStyle style;
  // The card face first; the UI faces fill in characters it lacks.
  style.families = {QStringLiteral("Cairo"), QString::fromUtf16(AppFonts::kArabicStandIn), QStringLiteral("Inter")};
  style.size = size;
  style.color = std::move(color);
  style.height = height;
  style.weight = std::min(weight, 700);
  return style;
}

QWidget* ParentReportImageStyle::iconBadge(const MaterialIcon& icon, const QColor& color, QWidget* parent) const {
  auto* badge = new ParentReportImageGlyph(icon, 13.2, color, QSizeF(22, 22), parent);
  // The tile is the glyph's own colour at 11% opacity, so whatever lies behind it shows through.
  QColor tint = color;
  tint.setAlphaF(0.11f);
  badge->setBackground(tint, iconBadgeRadius());
  return badge;
}

QWidget* ParentReportImageStyle::cardHeading(const QString& title, const MaterialIcon& icon, QWidget* trailing,
                                             QWidget* parent) const {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(iconBadge(icon, tone(), row), 0, Qt::AlignVCenter);
  layout->addSpacing(7);
  auto* heading = new ParentReportImageText(title, text(11, QColor(kMainText), 1.35, 700), 1, row);
  heading->setObjectName(QStringLiteral("cardHeadingTitle"));
  // Ignoring the title's own width lets the stretch hand it whatever the badge and `trailing`
  // leave. A long title is then cut with an ellipsis on its single line instead of widening the
  // card.
  heading->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  layout->addWidget(heading, 1, Qt::AlignVCenter);
  if (trailing != nullptr) {
    // From here on the row owns `trailing` and deletes it along with itself.
    trailing->setParent(row);
    layout->addSpacing(6);
    layout->addWidget(trailing, 0, Qt::AlignVCenter);
  }
  return row;
}

QColor ParentReportImageStyle::scoreColor(double value) {
  // Tested from the top down with inclusive limits: 85 is good, 84.9 blue, 50 amber and 49.9 bad.
  // NaN fails each comparison and gets the last colour.
  if (value >= 85) return QColor::fromRgba(kGood);
  if (value >= 65) return QColor::fromRgba(kBlue);
  if (value >= 50) return QColor::fromRgba(kAmber);
  return QColor::fromRgba(kBad);
}

std::optional<Qt::LayoutDirection> parentReportNumericDirection(const QString& text) {
  // Compiled once and reused. The `+` needs at least one character after trimming, so blank text
  // yields no direction, as does a single letter anywhere, as in "9 of 10".
  static const QRegularExpression numeric(QStringLiteral(u"^[0-9\u0660-\u0669%\u066A./:\\s-]+$"));
  if (numeric.match(text.trimmed()).hasMatch()) return Qt::LeftToRight;
  return std::nullopt;
}

ParentReportGradientBar::ParentReportGradientBar(double value, QColor color, QWidget* parent)
    : QWidget(parent), value_(std::clamp(value, 0.0, 1.0)), color_(std::move(color)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(6);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

QRectF ParentReportGradientBar::fillRect() const {
  const qreal w = width() * value_;
  if (w <= 0) return {};
  // In a right-to-left layout the fill is anchored at the right edge: a width of 200 and a value
  // of 0.25 give a fill 50 wide starting at x 150.
  const qreal x = layoutDirection() == Qt::RightToLeft ? width() - w : 0;
  return {x, 0, w, qreal(height())};
}

void ParentReportGradientBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  QColor track = color_;
  track.setAlphaF(0.12f);
  const qreal r = qMin<qreal>(6, height() / 2.0);
  p.setBrush(track);
  p.drawRoundedRect(QRectF(rect()), r, r);
  const QRectF fill = fillRect();
  if (!fill.isEmpty()) {
    p.setBrush(color_);
    // A fill narrower than its round ends gets a smaller horizontal radius: 2 wide gives 1 rather
    // than 3.
    p.drawRoundedRect(fill, qMin(r, fill.width() / 2), r);
  }
}

}  // namespace quorvi
