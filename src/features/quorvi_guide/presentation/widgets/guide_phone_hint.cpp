/*
 * Paints a miniature phone that shows where to tap for a guide hint, on a grid 100 units wide and
 * about 190 tall that is scaled to the widget. paintGuidePhone draws in layers: the body, the top
 * bar, a scene picked from the hint, the bottom bar, an optional drawer or share sheet, and last
 * the highlight. The highlight's place comes from guideHintMark, whose coordinates are written
 * separately from those of the drawing helpers, so moving an element means changing both. The
 * helpers pass one painter along and overwrite its pen and brush. GuidePhoneHint supplies the
 * progress, from a looping animation or a fixed value when motion is reduced.
 */
#include "features/quorvi_guide/presentation/widgets/guide_phone_hint.h"

#include "core/theme/app_theme.h"
#include "core/widgets/motion/reduce_motion.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <random>

namespace quorvi {

namespace {

// The frame shown without animation: partway through the pulse, so a ring still has a visible
// halo, 1.28 times its radius at about 29 % opacity.
constexpr double kPhoneStillPulse = 0.35;
const QColor kPhoneOrange = QColor::fromRgba(0xFFF59E4C);

// Multiplies the colour's own alpha instead of replacing it, so an already translucent colour gets
// fainter still.
QColor phoneAlpha(QColor c, double opacity) {
  c.setAlphaF(float(c.alphaF() * opacity));
  return c;
}

// A rectangle whose x mirrors in right-to-left layout.
QRectF phoneR(double x, double y, double w, double h, bool rtl) { return QRectF(rtl ? 100.0 - x - w : x, y, w, h); }

// An x that is `ltr` in left-to-right layout and `rtl` in right-to-left.
double phoneX(double ltr, double rtlX, bool rtl) { return rtl ? rtlX : ltr; }

// Tab centres sit at 16, 33, 50, 67 and 84. Right-to-left, tab 0 moves to 84 while tab 2 stays at
// 50.
double phoneTabX(int i, bool rtl) {
  const double x = 16.0 + 17.0 * i;
  return rtl ? 100.0 - x : x;
}

void phoneRR(QPainter& p, const QRectF& r, double radius, const QColor& colour) {
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawRoundedRect(r, radius, radius);
}

void phoneDot(QPainter& p, QPointF c, double radius, const QColor& colour) {
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawEllipse(c, radius, radius);
}

// The square around a circle. phoneHighlight gets the radius back as half its width.
QRectF phoneCircle(QPointF c, double diameter) {
  return {c.x() - diameter / 2, c.y() - diameter / 2, diameter, diameter};
}

void phoneMenuIcon(QPainter& p, QPointF c, const QColor& ink) {
  for (const double dy : {-3.0, 0.0, 3.0}) phoneRR(p, QRectF(c.x() - 4, c.y() + dy - 0.8, 8, 1.6), 0.8, ink);
}

void phonePlus(QPainter& p, QPointF c) {
  p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(c + QPointF(-3, 0), c + QPointF(3, 0));
  p.drawLine(c + QPointF(0, -3), c + QPointF(0, 3));
  p.setPen(Qt::NoPen);
}

// The second row, from y 70 to 89, has the orange dot because it is the one the listItem mark
// frames with one unit to spare.
void phoneListScreen(QPainter& p, bool rtl, const GuidePhonePalette& c) {
  for (int i = 0; i < 3; ++i)
    phoneRR(p, phoneR(12 + 25.0 * i, 31, 21, 8, rtl), 4, i == 0 ? phoneAlpha(c.primary, 0.85) : c.panel);
  for (int i = 0; i < 4; ++i) {
    const double top = 46 + 24.0 * i;
    phoneRR(p, QRectF(QPointF(12, top), QPointF(88, top + 19)), 5, c.panel);
    phoneDot(p, QPointF(phoneX(21, 79, rtl), top + 9.5), 5, i == 1 ? phoneAlpha(kPhoneOrange, 0.70) : c.ink);
    phoneRR(p, phoneR(30, top + 5, 34, 3.5, rtl), 1.7, c.ink);
    phoneRR(p, phoneR(30, top + 11, 22, 3, rtl), 1.5, c.ink);
  }
}

void phoneFormScreen(QPainter& p, bool rtl, const GuidePhonePalette& c) {
  for (int i = 0; i < 4; ++i) {
    // Fields start at 32, 54, 76 and 98. The form mark spans 31 to 71 and so frames the first two,
    // the second box ending at 54 + 17 = 71.
    const double y = 32 + 22.0 * i;
    phoneRR(p, phoneR(12, y, 26, 3, rtl), 1.5, c.ink);
    phoneRR(p, QRectF(QPointF(12, y + 6), QPointF(88, y + 17)), 4, c.panel);
  }
  phoneRR(p, QRectF(QPointF(12, 128), QPointF(88, 141)), 6.5, c.primary);
  phoneRR(p, QRectF(QPointF(38, 133), QPointF(62, 136)), 1.5, phoneAlpha(Qt::white, 0.85));
}

void phoneScannerScreen(QPainter& p, double progress) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor::fromRgba(0xFF0E1628));
  p.drawRect(QRectF(QPointF(7, 28), QPointF(93, 165)));
  // Corner marks of the 50 × 50 viewfinder, each running 9 units inwards.
  p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
  for (const double x : {25.0, 75.0}) {
    for (const double y : {67.0, 117.0}) {
      const double dx = x < 50 ? 9 : -9;
      const double dy = y < 92 ? 9 : -9;
      p.drawLine(QPointF(x, y), QPointF(x + dx, y));
      p.drawLine(QPointF(x, y), QPointF(x, y + dy));
    }
  }
  // The code: the same cells every frame, never mirrored.
  p.setPen(Qt::NoPen);
  p.setBrush(phoneAlpha(Qt::white, 0.90));
  // The fixed seed, and a generator whose sequence the C++ standard defines, give the same pattern
  // on each repaint. A random seed would make the code flicker while the line moves. Swapping the
  // two loops would change the pattern.
  std::mt19937 draws(7);
  for (int column = 0; column < 6; ++column) {
    for (int row = 0; row < 6; ++row) {
      if (draws() % 2 == 0) p.drawRect(QRectF(38 + 4.0 * column, 80 + 4.0 * row, 3.4, 3.4));
    }
  }
  // The scan line travels from y 71 to 113, which keeps it inside the viewfinder's 67 to 117.
  phoneRR(p, QRectF(28, 71 + 42 * progress, 44, 2), 1, kPhoneOrange);
}

// The shade covers the whole screen, bars included, so this has to be painted after them. The
// sideMenu mark, y 70 to 82, lies over the third entry, whose dot is centred at 77.
void phoneDrawer(QPainter& p, bool rtl, const GuidePhonePalette& c) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, qRound(255 * 0.35)));
  p.drawRect(QRectF(QPointF(7, 9), QPointF(93, 181)));
  p.setBrush(c.screen);
  p.drawRect(phoneR(7, 9, 58, 172, rtl));
  p.setBrush(phoneAlpha(c.primary, 0.18));
  p.drawRect(phoneR(7, 9, 58, 26, rtl));
  phoneDot(p, QPointF(phoneX(18, 82, rtl), 22), 6, c.primary);
  for (int i = 0; i < 6; ++i) {
    phoneDot(p, QPointF(phoneX(16, 84, rtl), 47 + 15.0 * i), 3, c.ink);
    phoneRR(p, phoneR(23, 45.5 + 15.0 * i, 30, 3.2, rtl), 1.6, c.ink);
  }
}

void phoneShareSheet(QPainter& p, bool rtl, const GuidePhonePalette& c) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, qRound(255 * 0.30)));
  p.drawRect(QRectF(QPointF(7, 9), QPointF(93, 181)));
  // The sheet reaches down to 190, past the screen's end at 181, so the clip cuts off its lower
  // rounded corners and it looks attached to the bottom edge.
  phoneRR(p, QRectF(QPointF(7, 120), QPointF(93, 190)), 10, c.screen);
  phoneRR(p, QRectF(QPointF(42, 125), QPointF(58, 127.5)), 1.2, c.ink);
  const quint32 targets[] = {0xFF25D366, 0xFF5B83F0, 0xFFF59E4C};
  for (int i = 0; i < 3; ++i) {
    const double x = 24 + 26.0 * i;
    // The first target is at x 24, or 76 right-to-left, the same centre the share mark uses.
    phoneDot(p, QPointF(rtl ? 100 - x : x, 144), 7.5, QColor::fromRgba(targets[i]));
  }
}

// The finger starts 3 units lower and rises as progress goes to 1, drifting 3.6 units to the
// right. It is not mirrored right-to-left.
void phoneFinger(QPainter& p, QPointF target, double progress) {
  const double fx = target.x() + 3.6 * progress;
  const double fy = target.y() + 6;
  const double rise = 3 * (1 - progress);
  const QColor skin = QColor::fromRgba(0xFFF4C7A1);
  phoneRR(p, QRectF(fx, fy + 4 + rise, 4, 9), 2, skin);
  p.setPen(QPen(QColor::fromRgba(0xFFDFA97F), 0.8));
  p.setBrush(skin);
  p.drawRoundedRect(QRectF(fx - 2, fy + 10 + rise, 10, 9), 3.5, 3.5);
  p.setPen(Qt::NoPen);
}

void phoneHighlight(QPainter& p, const GuideHintVisual& visual, double progress, bool rtl) {
  const GuideHintMark mark = guideHintMark(visual, rtl);
  p.setBrush(Qt::NoBrush);
  if (mark.ring) {
    const double r = mark.rect.width() / 2;
    const QPointF c = mark.rect.center();
    // The halo grows from r to 1.8 r while fading to nothing, so its jump back to the start of the
    // loop is not seen.
    phoneDot(p, c, r * (1 + 0.8 * progress), phoneAlpha(kPhoneOrange, 0.45 * (1 - progress)));
    // phoneDot left its orange brush set. Without this reset the ring would be drawn as a filled
    // disc.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kPhoneOrange, 2.2));
    p.drawEllipse(c, r, r);
  } else {
    // The outer outline spreads up to 3 units and fades to 40 % while the inner one stays put on
    // the mark.
    const double grow = 3 * progress;
    p.setPen(QPen(phoneAlpha(kPhoneOrange, 1 - 0.6 * progress), 2.2));
    p.drawRoundedRect(mark.rect.adjusted(-grow, -grow, grow, grow), 6, 6);
    p.setPen(QPen(kPhoneOrange, 1.6));
    p.drawRoundedRect(mark.rect, 5, 5);
  }
  p.setPen(Qt::NoPen);
  phoneFinger(p, mark.rect.center(), progress);
}

}  // namespace

// Only the four neutral colours depend on the mode; the primary colour is passed through. The
// values are matched by position, so their order must follow the struct.
GuidePhonePalette guidePhonePalette(bool dark, const QColor& primary) {
  if (dark) {
    return {QColor::fromRgba(0xFF0E1628), QColor::fromRgba(0xFF1B2740), QColor::fromRgba(0xFF3A4867),
            QColor::fromRgba(0xFF24324F), primary};
  }
  return {QColor::fromRgba(0xFF1B2A4A), QColor::fromRgba(0xFFFFFFFF), QColor::fromRgba(0xFFDCE3EF),
          QColor::fromRgba(0xFFF1F4FA), primary};
}

// Marks are in phone units and already mirrored, so callers must not mirror them again. A true
// first value asks for a ring, false for a rounded rectangle.
GuideHintMark guideHintMark(const GuideHintVisual& visual, bool rtl) {
  switch (visual.hint) {
    case GuideHint::bottomTab:
      // Clamping keeps the ring on one of the five drawn tabs: a tab of 7 marks the last, at x 84
      // left-to-right.
      return {true, phoneCircle(QPointF(phoneTabX(std::clamp(visual.tab, 0, 4), rtl), 173), 14)};
    case GuideHint::addButton: return {true, phoneCircle(QPointF(phoneX(80, 20, rtl), 150), 16)};
    case GuideHint::topAction: return {true, phoneCircle(QPointF(phoneX(84, 16, rtl), 20.5), 12)};
    case GuideHint::sideMenu: return {false, phoneR(10, 70, 52, 12, rtl)};
    case GuideHint::listItem: return {false, phoneR(11, 69, 78, 21, rtl)};
    case GuideHint::form: return {false, phoneR(11, 31, 78, 40, rtl)};
    case GuideHint::toggle: return {false, phoneR(10, 29, 75, 12, rtl)};
    case GuideHint::saveButton: return {false, QRectF(QPointF(10, 126), QPointF(90, 143))};
    case GuideHint::share: return {true, phoneCircle(QPointF(phoneX(24, 76, rtl), 144), 20)};
    case GuideHint::scanner: return {false, QRectF(50 - 28, 92 - 28, 56, 56)};
  }
  // Reached only by a value outside the cases above, which gives an empty mark.
  return {};
}

QRectF guideHintTarget(const GuideHintVisual& visual, bool rtl) { return guideHintMark(visual, rtl).rect; }

// The drawer and the share sheet are overlays rather than scenes, so their hints fall to the
// default and open over the list.
GuidePhoneScene guidePhoneScene(GuideHint hint) {
  switch (hint) {
    case GuideHint::form:
    case GuideHint::saveButton: return GuidePhoneScene::form;
    case GuideHint::scanner: return GuidePhoneScene::scanner;
    default: return GuidePhoneScene::list;
  }
}

void paintGuidePhone(QPainter& p, double width, const GuideHintVisual& visual, double progress, bool rtl,
                     const GuidePhonePalette& c) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // From here one unit is width / 100 pixels, 1.04 at a width of 104, and pen widths scale with
  // it.
  p.scale(width / 100.0, width / 100.0);
  phoneRR(p, QRectF(QPointF(2, 2), QPointF(98, 188)), 16, c.frame);
  QPainterPath screen;
  screen.addRoundedRect(QRectF(QPointF(7, 9), QPointF(93, 181)), 11, 11);
  p.setPen(Qt::NoPen);
  p.setBrush(c.screen);
  p.drawPath(screen);
  p.save();
  // Keeps square-cornered parts such as the bottom bar and the drawer within the rounded screen.
  // Intersecting respects a clip the caller may have set.
  p.setClipPath(screen, Qt::IntersectClip);
  // Top bar: title, menu icon and action dot.
  phoneRR(p, phoneR(26, 18, 34, 5, rtl), 2.5, c.ink);
  phoneMenuIcon(p, QPointF(phoneX(16, 84, rtl), 20.5), c.ink);
  phoneDot(p, QPointF(phoneX(84, 16, rtl), 20.5), 3.6, c.ink);
  switch (guidePhoneScene(visual.hint)) {
    case GuidePhoneScene::form: phoneFormScreen(p, rtl, c); break;
    case GuidePhoneScene::scanner: phoneScannerScreen(p, progress); break;
    case GuidePhoneScene::list: phoneListScreen(p, rtl, c); break;
  }
  // Bottom bar with five tabs, then the add button.
  p.setPen(Qt::NoPen);
  p.setBrush(c.panel);
  p.drawRect(QRectF(QPointF(7, 165), QPointF(93, 181)));
  for (int i = 0; i < 5; ++i) phoneDot(p, QPointF(phoneTabX(i, rtl), 173), 2.8, c.ink);
  const QPointF add(phoneX(80, 20, rtl), 150);
  phoneDot(p, add, 7, c.primary);
  phonePlus(p, add);
  if (visual.hint == GuideHint::sideMenu) phoneDrawer(p, rtl, c);
  if (visual.hint == GuideHint::share) phoneShareSheet(p, rtl, c);
  phoneHighlight(p, visual, progress, rtl);
  // Lifts the screen clip, which starts at y 9 and would otherwise hide the earpiece at 4.5 to
  // 6.5.
  p.restore();
  // The earpiece sits on the body, above the screen.
  phoneRR(p, QRectF(QPointF(40, 4.5), QPointF(60, 6.5)), 1, phoneAlpha(Qt::white, 0.18));
  p.restore();
}

GuidePhoneHint::GuidePhoneHint(const GuideHintVisual& visual, QWidget* parent) : QWidget(parent), visual_(visual) {
  setFixedSize(qRound(kWidth), qRound(kWidth * 1.9));  // 104 × 197.6
  setAttribute(Qt::WA_TransparentForMouseEvents);
  pulse_ = new QVariantAnimation(this);
  pulse_->setStartValue(0.0);
  pulse_->setEndValue(1.0);
  pulse_->setDuration(1500);
  pulse_->setLoopCount(-1);
  // Each animation step only schedules a repaint; paintEvent reads the value through pulse().
  connect(pulse_, &QVariantAnimation::valueChanged, this, [this] { update(); });
  connect(&ReduceMotion::instance(), &ReduceMotion::changed, this, [this] { syncMotion(); });
  // Starts the animation, or leaves it stopped if motion is already reduced, since the signal
  // reports only later changes.
  syncMotion();
}

// The animation is a child and is deleted by the base class after this body has run. Disconnecting
// first means it can no longer call update() on a partly destroyed widget.
GuidePhoneHint::~GuidePhoneHint() { pulse_->disconnect(this); }

void GuidePhoneHint::syncMotion() {
  if (ReduceMotion::enabled()) pulse_->stop();
  else if (pulse_->state() != QAbstractAnimation::Running) pulse_->start();
  // A stopped animation sends no more value changes, so this repaint is what brings the still
  // frame to the screen.
  update();
}

double GuidePhoneHint::pulse() const {
  // A stopped animation keeps its last value, which could be any point of the pulse, so the
  // constant is used instead.
  return isPulsing() ? pulse_->currentValue().toDouble() : kPhoneStillPulse;
}

bool GuidePhoneHint::isPulsing() const { return pulse_->state() == QAbstractAnimation::Running; }

void GuidePhoneHint::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const auto& scheme = AppTheme::current().scheme;
  // Theme and layout direction are read on each paint, so a change shows with the next repaint and
  // nothing cached needs refreshing.
  paintGuidePhone(p, kWidth, visual_, pulse(), layoutDirection() == Qt::RightToLeft,
                  guidePhonePalette(scheme.brightness == AppBrightness::dark, scheme.primary));
}

}  // namespace quorvi
