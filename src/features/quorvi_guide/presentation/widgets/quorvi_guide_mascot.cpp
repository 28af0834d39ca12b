#include "features/quorvi_guide/presentation/widgets/quorvi_guide_mascot.h"

#include "core/theme/app_theme.h"
#include "core/widgets/motion/reduce_motion.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVariantAnimation>

#include <cmath>
#include <numbers>

namespace quorvi {

namespace {

constexpr int kOwlLoopMs = 2400;
constexpr int kOwlBlinkMs = 180;
constexpr int kOwlWaveMs = 1600;

QColor owlArgb(quint32 argb) { return QColor::fromRgba(argb); }

}  // namespace

void paintGuideOwl(QPainter& p, double size, const GuideOwlPose& pose) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const double unit = size / 100.0;
  p.scale(unit, unit);
  // Compact: the head and upper body only, in a 100 × 72 box.
  p.translate(0, pose.bob * 100.0 + (pose.compact ? -6.0 : 0.0));
  p.setPen(Qt::NoPen);

  const QColor body = owlArgb(0xFF3D6BE0);
  const QColor bodyDark = owlArgb(0xFF2251C7);
  const QColor belly = owlArgb(0xFFDCE6FF);
  const QColor cap = owlArgb(0xFF1B2A4A);
  const QColor beak = owlArgb(0xFFF59E4C);

  if (!pose.compact) {
    // Feet.
    p.setBrush(beak);
    p.drawEllipse(QRectF(34, 100, 12, 7));
    p.drawEllipse(QRectF(54, 100, 12, 7));
  }
  // Body and belly.
  QLinearGradient bodyGradient(QPointF(50, 20), QPointF(50, 104));
  bodyGradient.setColorAt(0, body);
  bodyGradient.setColorAt(1, bodyDark);
  p.setBrush(bodyGradient);
  p.drawEllipse(QRectF(18, 22, 64, 82));
  p.setBrush(belly);
  p.drawEllipse(QRectF(32, 54, 36, 44));

  // Wings: the right one (on screen) lifts when waving or cheering.
  p.setBrush(bodyDark);
  p.save();
  p.translate(22, 60);
  p.rotate(pose.cheer ? 35.0 : 10.0);
  p.drawEllipse(QRectF(-8, -4, 14, 32));
  p.restore();
  p.save();
  p.translate(78, 60);
  p.rotate(-10.0 - 120.0 * pose.lift);
  p.drawEllipse(QRectF(-6, -4, 14, 32));
  p.restore();

  // Eyes.
  const double lid = std::clamp(pose.blink, 0.0, 1.0);
  for (const double cx : {38.0, 62.0}) {
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(cx, 44), 11, 11);
    p.setBrush(cap);
    p.drawEllipse(QPointF(cx + 3.0 * pose.look.x(), 44 + 3.0 * pose.look.y()), 5, 5);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(cx + 3.0 * pose.look.x() + 1.6, 42 + 3.0 * pose.look.y()), 1.6, 1.6);
    if (lid > 0.0) {
      p.setBrush(body);
      p.drawRect(QRectF(cx - 11.5, 33, 23, 22 * lid));
    }
    if (pose.cheer) {
      // Happy eyes: closed arcs.
      p.setBrush(body);
      p.drawEllipse(QPointF(cx, 44), 11.5, 11.5);
      p.setPen(QPen(cap, 2.6, Qt::SolidLine, Qt::RoundCap));
      p.setBrush(Qt::NoBrush);
      p.drawArc(QRectF(cx - 7, 41, 14, 10), 20 * 16, 140 * 16);
      p.setPen(Qt::NoPen);
    }
  }

  // Beak: opens downward while talking.
  QPainterPath beakPath;
  const double open = 5.0 * std::clamp(pose.beak, 0.0, 1.0);
  beakPath.moveTo(45, 54);
  beakPath.lineTo(55, 54);
  beakPath.lineTo(50, 62 + open);
  beakPath.closeSubpath();
  p.setBrush(beak);
  p.drawPath(beakPath);

  // Graduation cap with its tassel.
  QPainterPath board;
  board.moveTo(50, 8);
  board.lineTo(80, 18);
  board.lineTo(50, 28);
  board.lineTo(20, 18);
  board.closeSubpath();
  p.setBrush(cap);
  p.drawRect(QRectF(34, 20, 32, 10));
  p.drawPath(board);
  p.setPen(QPen(beak, 1.8, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(50, 18), QPointF(76 + 4 * pose.swing, 22));
  p.drawLine(QPointF(76 + 4 * pose.swing, 22), QPointF(76 + 6 * pose.swing, 32));
  p.setPen(Qt::NoPen);
  p.setBrush(beak);
  p.drawEllipse(QPointF(76 + 6 * pose.swing, 33), 2.4, 2.4);
  p.restore();
}

QuorviGuideMascot::QuorviGuideMascot(double size, GuideMood mood, bool compact, QWidget* parent,
                                     RandomSource random)
    : QWidget(parent), size_(size), mood_(mood), compact_(compact), random_(std::move(random)) {
  if (!random_) {
    auto engine = std::make_shared<std::mt19937>(std::random_device{}());
    random_ = [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
  }
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFixedSize(sizeHint());
  loop_ = new QVariantAnimation(this);
  loop_->setStartValue(0.0);
  loop_->setEndValue(1.0);
  loop_->setDuration(kOwlLoopMs);
  loop_->setLoopCount(-1);
  blink_ = new QVariantAnimation(this);
  blink_->setStartValue(0.0);
  blink_->setEndValue(1.0);
  blink_->setDuration(kOwlBlinkMs);
  wave_ = new QVariantAnimation(this);
  wave_->setStartValue(0.0);
  wave_->setEndValue(1.0);
  wave_->setDuration(kOwlWaveMs);
  wave_->setLoopCount(-1);
  for (QVariantAnimation* a : {loop_, blink_, wave_}) {
    connect(a, &QVariantAnimation::valueChanged, this, [this] { update(); });
  }
  blinkTimer_ = new QTimer(this);
  blinkTimer_->setSingleShot(true);
  connect(blinkTimer_, &QTimer::timeout, this, [this] {
    blink_->start();
    scheduleBlink();
  });
  connect(&ReduceMotion::instance(), &ReduceMotion::changed, this, [this] { syncMotion(); });
  syncMotion();
}

QuorviGuideMascot::~QuorviGuideMascot() {
  // The animations end with the widget; they must not repaint it then.
  for (QVariantAnimation* a : {loop_, blink_, wave_}) a->disconnect(this);
  blinkTimer_->disconnect(this);
}

int QuorviGuideMascot::blinkDelayMs(double draw) { return 2200 + static_cast<int>(std::clamp(draw, 0.0, 1.0) * 3200); }

void QuorviGuideMascot::scheduleBlink() { blinkTimer_->start(blinkDelayMs(random_())); }

void QuorviGuideMascot::syncMotion() {
  if (ReduceMotion::enabled()) {
    loop_->stop();
    wave_->stop();
    blink_->stop();
    blinkTimer_->stop();
  } else {
    if (loop_->state() != QAbstractAnimation::Running) loop_->start();
    const bool waving = mood_ == GuideMood::wave || mood_ == GuideMood::cheer || mood_ == GuideMood::talk;
    if (waving && wave_->state() != QAbstractAnimation::Running) wave_->start();
    if (!waving) wave_->stop();
    if (!blinkTimer_->isActive()) scheduleBlink();
  }
  update();
}

void QuorviGuideMascot::setMood(GuideMood mood) {
  if (mood == mood_) return;
  mood_ = mood;
  syncMotion();
}

GuideOwlPose QuorviGuideMascot::pose() const {
  GuideOwlPose pose;
  pose.compact = compact_;
  pose.dark = AppTheme::current().scheme.brightness == AppBrightness::dark;
  pose.cheer = mood_ == GuideMood::cheer;
  const bool still = ReduceMotion::enabled();
  const double t = still ? 0.0 : loop_->currentValue().toDouble();
  const double w = still ? 0.5 : wave_->currentValue().toDouble();
  const double phase = 2.0 * std::numbers::pi * t;
  pose.bob = still ? 0.0 : -0.02 * (0.5 - 0.5 * std::cos(phase));
  pose.swing = still ? 0.0 : std::sin(phase);
  const double b = blink_->state() == QAbstractAnimation::Running ? blink_->currentValue().toDouble() : 0.0;
  pose.blink = std::sin(std::numbers::pi * b);
  switch (mood_) {
    case GuideMood::wave:
      pose.lift = still ? 0.8 : 0.6 + 0.4 * std::sin(4.0 * std::numbers::pi * w);
      break;
    case GuideMood::talk:
      pose.beak = still ? 0.0 : 0.5 + 0.5 * std::sin(12.0 * std::numbers::pi * w);
      break;
    case GuideMood::think:
      pose.look = QPointF(0.7, -0.7);
      break;
    case GuideMood::cheer:
      pose.lift = 1.0;
      pose.beak = 0.6;
      break;
    case GuideMood::idle:
      pose.look = QPointF(still ? 0.0 : 0.6 * std::sin(phase), 0.0);
      break;
  }
  return pose;
}

QSize QuorviGuideMascot::sizeHint() const {
  return QSize(qRound(size_), qRound(compact_ ? size_ : size_ * 1.12));
}

void QuorviGuideMascot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintGuideOwl(painter, size_, pose());
}

void QuorviGuideMascot::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) update();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
