/*
 * Builds and paints the small widgets that report cards are assembled from. The larger ones nest
 * the smaller: a metric card puts a badge inside a card frame, and a pill holds a glyph. Colours
 * mostly travel as functions that are called during painting, so a repaint picks up the current
 * theme without rebuilding the widget. Icons are kept by reference and must outlive the widgets
 * that draw them. The ring differs from the rest in that its value can change after construction,
 * through an animation that drives its repaints.
 */
#include "features/reports/presentation/widgets/student_general/student_report_components.h"

#include "core/theme/quorvi_surfaces.h"
#include "core/theme/screen_scaling.h"
#include "core/widgets/cards/app_card.h"
#include "core/widgets/cards/box_shadow.h"
#include "core/widgets/icons/huge_icon.h"
#include "features/reports/presentation/widgets/common/report_format_utils.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QFontInfo>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace quorvi {

namespace student_report_components_detail {

// Adding 0.5 before the cast rounds to the nearest pixel for positive sizes: 17.6 gives 18, where
// a bare cast would give 17.
int scaled(double v) { return int(ScreenScaling::instance().w(v) + 0.5); }

}  // namespace student_report_components_detail


// The layout takes ownership of `child`, so callers may pass a widget without a parent. A null
// child leaves an empty frame.
StudentReportCard::StudentReportCard(QWidget* child, int padding, QWidget* parent) : QWidget(parent) {
  using namespace student_report_components_detail;
  // Only a negative padding selects the default, which is scaled to the screen. Zero is a real
  // choice, and explicit values such as the metric card's 12 are used unscaled.
  const int pad = padding < 0 ? scaled(16) : padding;
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(pad, pad, pad, pad);
  box->setSpacing(0);
  if (child) box->addWidget(child);
  // The scheme is looked up inside the lambda, so the shadow is worked out from the theme in force
  // at each call.
  new BoxShadowCaster(this, 16, [] { return AppCard::restingShadow(report_ui::scheme()); });
}

void StudentReportCard::paintEvent(QPaintEvent*) {
  using namespace student_report_components_detail;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const AppColorScheme& s = report_ui::scheme();
  p.setPen(QPen(s.outlineVariant, 1));
  p.setBrush(QuorviSurfaces::card(s));
  // The 1 wide outline is centred on its path, so the rectangle is pulled in by half of that on
  // each side; otherwise the outer half of the line would be clipped at the widget's edge.
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

// Wraps the fixed colour in a function so that both constructors share one paint path. A colour
// given this way does not follow a theme switch.
StudentReportGlyph::StudentReportGlyph(const HugeIcon& icon, QColor color, int size, QWidget* parent)
    : StudentReportGlyph(icon, StyledText::ColorFn([color] { return color; }), size, parent) {}

// `icon_` is a reference, not a copy: pass an icon with static lifetime or one that outlives the
// widget, never a temporary.
StudentReportGlyph::StudentReportGlyph(const HugeIcon& icon, StyledText::ColorFn color, int size, QWidget* parent)
    : QWidget(parent), icon_(icon), color_(std::move(color)) {
  setFixedSize(size, size);
}

void StudentReportGlyph::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  HugeIconPainter::paint(p, QRectF(rect()), icon_, color_());
}

// Keeps a reference to the icon, under the same lifetime rule as the glyph.
StudentReportIconBadge::StudentReportIconBadge(const HugeIcon& icon, StyledText::ColorFn color, int size,
                                               QWidget* parent)
    : QWidget(parent), icon_(icon), color_(std::move(color)) {
  using namespace student_report_components_detail;
  setFixedSize(size, size);
  // Mouse events pass through to the widget beneath, so a badge inside a tappable area does not
  // swallow the tap.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StudentReportIconBadge::paintEvent(QPaintEvent*) {
  using namespace student_report_components_detail;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  // Asked for once per paint, so the tint and the icon share the same colour.
  const QColor color = color_();
  p.setBrush(report_ui::alpha(color, 0.12));
  p.drawRoundedRect(rect(), 10, 10);
  // The icon takes half the width and is centred: a badge of 40 draws it 20 across at offset 10,
  // one of 30 draws it 15 across at 7.5.
  const qreal side = width() / 2.0;
  HugeIconPainter::paint(p, QRectF((width() - side) / 2, (height() - side) / 2, side, side), icon_, color);
}

StudentReportCardTitle::StudentReportCardTitle(const QString& title, const HugeIcon& icon, StyledText::ColorFn color,
                                               QWidget* parent)
    : QWidget(parent) {
  using namespace student_report_components_detail;
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  row->addWidget(new StudentReportIconBadge(icon, std::move(color), 40, this));
  auto* text = report_ui::text(title, 16, 800, themetext::color(&AppColorScheme::onSurface), 1, this);
  text->setObjectName(QStringLiteral("cardTitle"));
  // The stretch gives the title all the width left by the badge.
  row->addWidget(text, 1);
}

StudentReportPreviewHeader::StudentReportPreviewHeader(const QString& title, const QString& actionLabel,
                                                       std::function<void()> onAction, QWidget* parent)
    : QWidget(parent) {
  using namespace student_report_components_detail;
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(report_ui::text(title, 13, 700, themetext::color(&AppColorScheme::onSurface), 1, this), 1);
  // A label without a callback, or a callback without a label, adds no link and leaves hasAction()
  // false.
  if (!actionLabel.isEmpty() && onAction) {
    hasAction_ = true;
    auto* tap = new report_ui::TapArea(8, this);
    tap->setObjectName(QStringLiteral("previewAction"));
    auto* inner = new QHBoxLayout(tap);
    inner->setContentsMargins(6, 2, 6, 2);
    inner->addWidget(report_ui::text(actionLabel, 13, 700, themetext::color(&AppColorScheme::primary), 1, tap));
    // The callback is moved only after the test above has read it; it is empty from here on.
    tap->setOnTap(std::move(onAction));
    tap->setCursor(Qt::PointingHandCursor);
    row->addWidget(tap, 0);
  }
}

StudentReportMetricCard::StudentReportMetricCard(const QString& title, const QString& value, const QString& caption,
                                                 const HugeIcon& icon, StyledText::ColorFn color,
                                                 StyledText::ColorFn valueColor, QWidget* parent)
    : QWidget(parent) {
  using namespace student_report_components_detail;
  // Starts without a parent and is adopted by the StudentReportCard below, whose layout takes it
  // in.
  auto* body = new QWidget();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* top = new QHBoxLayout();
  top->addWidget(report_ui::text(title, 12, 700, themetext::color(&AppColorScheme::onSurface), 1, body), 1);
  top->addWidget(new StudentReportIconBadge(icon, std::move(color), 30, body));
  column->addLayout(top);
  column->addSpacing(10);
  auto* v = report_ui::text(value, 22, 800,
                            valueColor ? std::move(valueColor) : themetext::color(&AppColorScheme::onSurface),
                            1, body);
  v->setObjectName(QStringLiteral("metricValue"));
  column->addWidget(v);
  column->addSpacing(2);
  column->addWidget(report_ui::text(caption, 11, 400, themetext::color(&AppColorScheme::onSurfaceVariant), 1, body));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(new StudentReportCard(body, 12, this));
}

StudentReportStatusPill::StudentReportStatusPill(const QString& label, QColor color, const HugeIcon& icon,
                                                 QWidget* parent)
    : StudentReportStatusPill(label, StyledText::ColorFn([color] { return color; }), icon, parent) {}

// `color` has been moved into `color_` by the time the body runs, so the glyph and the label must
// be given copies of the member. The parameter is empty by then.
StudentReportStatusPill::StudentReportStatusPill(const QString& label, StyledText::ColorFn color, const HugeIcon& icon,
                                                 QWidget* parent)
    : QWidget(parent), color_(std::move(color)) {
  using namespace student_report_components_detail;
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 3, 8, 3);
  row->setSpacing(4);
  row->addWidget(new StudentReportGlyph(icon, color_, 12, this));
  auto* text = report_ui::text(label, 11, 700, color_, 1, this);
  text->setObjectName(QStringLiteral("pillLabel"));
  row->addWidget(text);
}

void StudentReportStatusPill::paintEvent(QPaintEvent*) {
  using namespace student_report_components_detail;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(report_ui::alpha(color_(), 0.12));
  // Half the height gives fully round ends, capped at 20: a pill 22 high gets a radius of 11, and
  // only one taller than 40 shows straight sides.
  const qreal r = std::min<qreal>(20, height() / 2.0);
  p.drawRoundedRect(rect(), r, r);
}

// Takes ownership of `trailing`, which may be null for a row with text alone. An empty subtitle
// adds no label, so the row is shorter.
StudentReportItemRow::StudentReportItemRow(const QString& title, const QString& subtitle, QWidget* trailing,
                                           QWidget* parent)
    : QWidget(parent) {
  using namespace student_report_components_detail;
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 8, 0, 8);
  row->setSpacing(8);
  auto* column = new QVBoxLayout();
  column->setSpacing(2);
  auto* t = report_ui::text(title, 13, 700, themetext::color(&AppColorScheme::onSurface), 1, this);
  t->setObjectName(QStringLiteral("rowTitle"));
  column->addWidget(t);
  if (!subtitle.isEmpty()) {
    auto* s = report_ui::text(subtitle, 11, 400, themetext::color(&AppColorScheme::onSurfaceVariant), 1, this);
    s->setObjectName(QStringLiteral("rowSubtitle"));
    column->addWidget(s);
  }
  // The text column takes the spare width, which pushes the trailing widget to the far edge at its
  // own size.
  row->addLayout(column, 1);
  if (trailing) {
    trailing->setParent(this);
    row->addWidget(trailing, 0, Qt::AlignVCenter);
  }
}

// Both colours are stored as plain values, so the ring itself keeps them through a theme switch,
// while the texts in its centre read the scheme on every paint.
StudentReportRing::StudentReportRing(double value, const QString& label, QColor color, QColor trackColor, int size,
                                     QWidget* parent)
    : QWidget(parent), label_(label), color_(color), track_(trackColor), animation_(new QVariantAnimation(this)) {
  using namespace student_report_components_detail;
  setFixedSize(size, size);
  animation_->setDuration(150);
  animation_->setEasingCurve(QEasingCurve::Linear);
  // Each animation step moves only `shown_` and asks for a repaint; `target_` is left alone.
  connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    shown_ = v.toDouble();
    update();
  });
  // Target and drawn value start equal, so the first paint shows the final arc with no animation.
  target_ = shown_ = std::clamp(value, 0.0, 100.0);
}

// Uses the target, not the animated value, so the number jumps to its new value at once while the
// arc is still moving.
QString StudentReportRing::percentText() const {
  using namespace student_report_components_detail;
  return ReportFormatUtils::percent(target_, report_ui::languageCode(this));
}

// Starts from what is on screen, so a change in mid-run does not jump: with the arc at 40 on its
// way to 80, setValue(20) runs from 40 down to 20.
void StudentReportRing::setValue(double value) {
  using namespace student_report_components_detail;
  const double next = std::clamp(value, 0.0, 100.0);
  // Compared after clamping and against the target: on a ring at 100, setValue(130) does nothing,
  // and repeating the current target does not restart a run.
  if (next == target_) return;
  target_ = next;
  animation_->stop();
  animation_->setStartValue(shown_);
  animation_->setEndValue(next);
  animation_->start();
}

void StudentReportRing::paintEvent(QPaintEvent*) {
  using namespace student_report_components_detail;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // All the geometry follows from the width; the constructor fixes the widget as a square. At size
  // 100 the stroke is 11 thick around a hole of radius 32, so its centre line has radius 37.5 and
  // its outer edge 43.
  const qreal size = width();
  const qreal thickness = 0.11 * size;
  const qreal hole = 0.32 * size;
  // The stroke runs between the hole and the hole plus its thickness.
  const qreal mid = hole + thickness / 2;
  const QRectF arc(size / 2 - mid, size / 2 - mid, 2 * mid, 2 * mid);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(track_, thickness, Qt::SolidLine, Qt::FlatCap));
  p.drawEllipse(arc);
  if (shown_ > 0) {
    p.setPen(QPen(color_, thickness, Qt::SolidLine, Qt::FlatCap));
    // From the top, clockwise.
    p.drawArc(arc, 90 * 16, -int(shown_ / 100.0 * 360 * 16));
  }
  const QFont valueFont = themetext::font(&AppTextTheme::titleMedium, 16, 800)();
  // The label stays inside the hole, whose chord narrows below the centre:
  // smaller type first, then cut.
  const QFontMetricsF valueMetrics(valueFont);
  QFont labelFont = themetext::font(&AppTextTheme::labelSmall, 10, 400)();
  qreal room = 0;
  // Measured anew on each pass, because a smaller label also moves the centred block and so
  // changes the width available.
  for (;;) {
    const QFontMetricsF m(labelFont);
    const qreal top = (size - valueMetrics.height() - m.height()) / 2 + valueMetrics.height();
    // The label's edge farther from the centre decides, as the circle is narrowest there. At size
    // 100 with a value 20 high and a label 12 high, the label spans 54 to 66, so `dy` is 16.
    const qreal dy = std::max(std::abs(top - size / 2), std::abs(top + m.height() - size / 2));
    // The chord at that distance, less 2 for a small gap: a hole of 32 and a `dy` of 16 leave
    // about 53.4. The max keeps the root from going negative when the label reaches past the hole.
    room = 2 * std::sqrt(std::max<qreal>(0, hole * hole - dy * dy)) - 2;
    // QFontInfo reports the size in pixels even for a font set in points. The floor of 7 ends the
    // loop for a label that never fits; it is then elided to the last `room`.
    if (m.horizontalAdvance(label_) <= room || QFontInfo(labelFont).pixelSize() <= 7) break;
    // A QFont is sized in either pixels or points, and pixelSize() is -1 for the latter, so each
    // kind is reduced in its own unit.
    if (labelFont.pixelSize() > 0) labelFont.setPixelSize(labelFont.pixelSize() - 1);
    else labelFont.setPointSizeF(labelFont.pointSizeF() - 0.75);
  }
  const QFontMetricsF vm(valueFont);
  const QFontMetricsF lm(labelFont);
  // Without a label, the percentage is centred on its own.
  const qreal total = vm.height() + (label_.isEmpty() ? 0 : lm.height());
  qreal y = (size - total) / 2;
  p.setFont(valueFont);
  p.setPen(report_ui::scheme().onSurface);
  p.drawText(QRectF(0, y, size, vm.height()), Qt::AlignCenter, percentText());
  if (!label_.isEmpty()) {
    y += vm.height();
    p.setFont(labelFont);
    p.setPen(report_ui::scheme().onSurfaceVariant);
    p.drawText(QRectF(size / 2 - room / 2, y, room, lm.height()), Qt::AlignCenter, lm.elidedText(label_, Qt::ElideRight, room));
  }
}

// The items are read only here and not stored, so the vector may go away afterwards. The colour
// applies to the value; the label uses the muted text colour.
StudentReportMiniStats::StudentReportMiniStats(const std::vector<Item>& items, QWidget* parent) : QWidget(parent) {
  using namespace student_report_components_detail;
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(10, 10, 10, 10);
  row->setSpacing(6);
  for (const Item& item : items) {
    auto* cell = new QWidget(this);
    cell->setObjectName(QStringLiteral("miniStat"));
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* value = report_ui::text(item.value, 16, 800, item.color, 1, cell);
    value->setHorizontalAlignment(Qt::AlignHCenter);
    column->addWidget(value);
    auto* label = report_ui::text(item.label, 11, 400, themetext::color(&AppColorScheme::onSurfaceVariant), 1, cell);
    label->setHorizontalAlignment(Qt::AlignHCenter);
    column->addWidget(label);
    // Equal stretch shares the row evenly among the cells.
    row->addWidget(cell, 1);
  }
  // Matches the 10 above and 10 below of the margins, so an empty row keeps the height of its
  // padding.
  if (items.empty()) setMinimumHeight(20);
}

void StudentReportMiniStats::paintEvent(QPaintEvent*) {
  using namespace student_report_components_detail;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QuorviSurfaces::card(report_ui::scheme()));
  p.drawRoundedRect(rect(), 12, 12);
}

}  // namespace quorvi
