#include "features/quorvi_guide/presentation/widgets/guide_phone_hint.h"

#include "core/theme/app_theme.h"
#include "core/widgets/motion/reduce_motion.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <cmath>

namespace quorvi {

namespace {

constexpr double kPhoneStillPulse = 0.35;

QRectF phoneRect(double x, double y, double w, double h, bool rtl) {
  return QRectF(rtl ? 100.0 - x - w : x, y, w, h);
}

}  // namespace

GuidePhonePalette guidePhonePalette(bool dark, const QColor& primary) {
  if (dark) {
    return {QColor::fromRgba(0xFF0E1628), QColor::fromRgba(0xFF1B2740), QColor::fromRgba(0xFF3A4867),
            QColor::fromRgba(0xFF24324F), primary};
  }
  return {QColor::fromRgba(0xFF1B2A4A), QColor::fromRgba(0xFFFFFFFF), QColor::fromRgba(0xFFDCE3EF),
          QColor::fromRgba(0xFFF1F4FA), primary};
}

QRectF guideHintTarget(const GuideHintVisual& visual, bool rtl) {
  switch (visual.hint) {
    case GuideHint::bottomTab: {
      const int tab = std::clamp(visual.tab, 0, 4);
      // Tab 0 sits at the start side.
      return phoneRect(8 + tab * 17.6, 162, 14, 12, rtl);
    }
    case GuideHint::addButton: return phoneRect(72, 136, 18, 18, rtl);
    case GuideHint::topAction: return phoneRect(80, 16, 12, 10, rtl);
    case GuideHint::sideMenu: return phoneRect(8, 16, 12, 10, rtl);
    case GuideHint::listItem: return phoneRect(8, 36, 84, 16, rtl);
    case GuideHint::form: return phoneRect(8, 56, 84, 14, rtl);
    case GuideHint::toggle: return phoneRect(8, 32, 26, 10, rtl);
    case GuideHint::saveButton: return phoneRect(8, 136, 84, 14, rtl);
    case GuideHint::share: return phoneRect(16, 132, 18, 18, rtl);
    case GuideHint::scanner: return phoneRect(26, 56, 48, 48, rtl);
  }
  return {};
}

void paintGuidePhone(QPainter& p, double width, const GuideHintVisual& visual, double progress, bool rtl,
                     const GuidePhonePalette& c) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(width / 100.0, width / 100.0);
  p.setPen(Qt::NoPen);
  // Body and screen.
  p.setBrush(c.frame);
  p.drawRoundedRect(QRectF(0, 0, 100, 190), 14, 14);
  p.setBrush(c.screen);
  p.drawRoundedRect(QRectF(4, 6, 92, 178), 10, 10);
  // Top bar: menu icon, title bar, action.
  p.setBrush(c.ink);
  for (int i = 0; i < 3; ++i) p.drawRoundedRect(phoneRect(10, 17 + i * 3.2, 8, 1.6, rtl), 0.8, 0.8);
  p.drawRoundedRect(phoneRect(30, 18, 40, 5, rtl), 2.5, 2.5);
  p.drawEllipse(phoneRect(82, 17, 8, 8, rtl));

  const GuideHint hint = visual.hint;
  if (hint == GuideHint::scanner) {
    p.setBrush(QColor::fromRgba(0xFF0E1628));
    p.drawRoundedRect(QRectF(10, 34, 80, 92), 8, 8);
    p.setPen(QPen(Qt::white, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(26, 56, 48, 48), 6, 6);
    p.setPen(Qt::NoPen);
  } else if (hint == GuideHint::form || hint == GuideHint::saveButton) {
    p.setBrush(c.panel);
    for (int i = 0; i < 4; ++i) p.drawRoundedRect(QRectF(8, 38 + i * 18, 84, 14), 4, 4);
    p.setBrush(c.primary);
    p.drawRoundedRect(QRectF(8, 136, 84, 14), 5, 5);
  } else {
    // Chips, then list rows.
    p.setBrush(c.primary);
    p.drawRoundedRect(phoneRect(8, 32, 26, 10, rtl), 5, 5);
    p.setBrush(c.panel);
    p.drawRoundedRect(phoneRect(37, 32, 26, 10, rtl), 5, 5);
    for (int i = 0; i < 5; ++i) {
      p.setBrush(c.panel);
      p.drawRoundedRect(QRectF(8, 48 + i * 19, 84, 16), 4, 4);
      p.setBrush(c.ink);
      p.drawEllipse(phoneRect(11, 51 + i * 19, 10, 10, rtl));
      p.drawRoundedRect(phoneRect(25, 53 + i * 19, 40, 3, rtl), 1.5, 1.5);
    }
  }
  // Bottom bar with five tabs and the add button.
  p.setBrush(c.panel);
  p.drawRect(QRectF(4, 158, 92, 20));
  p.setBrush(c.ink);
  for (int i = 0; i < 5; ++i) p.drawEllipse(phoneRect(11 + i * 17.6, 164, 8, 8, rtl));
  if (hint != GuideHint::form && hint != GuideHint::saveButton && hint != GuideHint::scanner) {
    p.setBrush(c.primary);
    p.drawEllipse(phoneRect(72, 136, 18, 18, rtl));
    p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap));
    const QPointF mid = phoneRect(72, 136, 18, 18, rtl).center();
    p.drawLine(mid - QPointF(4, 0), mid + QPointF(4, 0));
    p.drawLine(mid - QPointF(0, 4), mid + QPointF(0, 4));
    p.setPen(Qt::NoPen);
  }
  if (hint == GuideHint::sideMenu) {
    QColor dim(0, 0, 0, 70);
    p.setBrush(dim);
    p.drawRect(QRectF(4, 6, 92, 178));
    p.setBrush(c.screen);
    p.drawRect(phoneRect(4, 6, 56, 178, rtl));
    p.setBrush(c.primary);
    p.drawRect(phoneRect(4, 6, 56, 30, rtl));
    p.setBrush(c.ink);
    for (int i = 0; i < 6; ++i) p.drawRoundedRect(phoneRect(10, 46 + i * 14, 40, 5, rtl), 2.5, 2.5);
  }
  if (hint == GuideHint::share) {
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRect(QRectF(4, 6, 92, 178));
    p.setBrush(c.screen);
    p.drawRoundedRect(QRectF(4, 118, 92, 66), 10, 10);
    const quint32 targets[] = {0xFF25D366, 0xFF5B83F0, 0xFFF59E4C};
    for (int i = 0; i < 3; ++i) {
      p.setBrush(QColor::fromRgba(targets[i]));
      p.drawEllipse(phoneRect(16 + i * 26, 132, 18, 18, rtl));
    }
  }
  // The mark: a pulsing orange ring on the control, and the finger.
  const QRectF target = guideHintTarget(visual, rtl);
  const QColor orange = QColor::fromRgba(0xFFF59E4C);
  QColor glow = orange;
  glow.setAlphaF(static_cast<float>(0.45 * (1.0 - progress)));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(glow, 3.0 + 3.0 * progress));
  p.drawRoundedRect(target.adjusted(-2 - 3 * progress, -2 - 3 * progress, 2 + 3 * progress, 2 + 3 * progress), 5, 5);
  p.setPen(QPen(orange, 1.6));
  p.drawRoundedRect(target.adjusted(-1.5, -1.5, 1.5, 1.5), 4, 4);
  const QPointF tip = target.center() + QPointF(2, 3 + 2 * std::sin(progress * 6.283));
  QPainterPath finger;
  finger.addRoundedRect(QRectF(tip.x() - 3.5, tip.y(), 7, 16), 3.5, 3.5);
  finger.addRoundedRect(QRectF(tip.x() - 6, tip.y() + 10, 14, 14), 5, 5);
  p.setPen(QPen(QColor::fromRgba(0xFFDFA97F), 1.0));
  p.setBrush(QColor::fromRgba(0xFFF4C7A1));
  p.drawPath(finger.simplified());
  p.restore();
}

GuidePhoneHint::GuidePhoneHint(const GuideHintVisual& visual, QWidget* parent) : QWidget(parent), visual_(visual) {
  setFixedSize(qRound(kWidth), qRound(kWidth * 1.9));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  pulse_ = new QVariantAnimation(this);
  pulse_->setStartValue(0.0);
  pulse_->setEndValue(1.0);
  pulse_->setDuration(1500);
  pulse_->setLoopCount(-1);
  connect(pulse_, &QVariantAnimation::valueChanged, this, [this] { update(); });
  connect(&ReduceMotion::instance(), &ReduceMotion::changed, this, [this] { syncMotion(); });
  syncMotion();
}

GuidePhoneHint::~GuidePhoneHint() { pulse_->disconnect(this); }

void GuidePhoneHint::syncMotion() {
  if (ReduceMotion::enabled()) pulse_->stop();
  else if (pulse_->state() != QAbstractAnimation::Running) pulse_->start();
  update();
}

double GuidePhoneHint::pulse() const {
  return isPulsing() ? pulse_->currentValue().toDouble() : kPhoneStillPulse;
}

bool GuidePhoneHint::isPulsing() const { return pulse_->state() == QAbstractAnimation::Running; }

void GuidePhoneHint::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const auto& scheme = AppTheme::current().scheme;
  paintGuidePhone(p, kWidth, visual_, pulse(), layoutDirection() == Qt::RightToLeft,
                  guidePhonePalette(scheme.brightness == AppBrightness::dark, scheme.primary));
}

}  // namespace quorvi
