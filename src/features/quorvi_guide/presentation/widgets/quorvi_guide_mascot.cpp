/*
 * Paints the guide's owl from a GuideOwlPose and animates it as a widget. A repeating loop drives
 * breathing, gaze, beak and tassel, while two shorter animations handle the blink and the wave.
 * Each value change calls frame(), which repaints the widget or its paint host; painting then asks
 * pose() for the current values, which poseAt turns into a pose. syncMotion starts or pauses the
 * loop with the reduce motion setting, and it must run after the animations and the blink timer
 * exist.
 */
#include "features/quorvi_guide/presentation/widgets/quorvi_guide_mascot.h"

#include "core/theme/app_theme.h"
#include "core/widgets/motion/reduce_motion.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>

namespace quorvi {

namespace {

constexpr double kPi = std::numbers::pi;

QColor owlArgb(quint32 argb) { return QColor::fromRgba(argb); }

// The opacity replaces the alpha held in the colour value.
QColor owlArgb(quint32 argb, double opacity) {
  QColor c = QColor::fromRgba(argb);
  c.setAlphaF(float(opacity));
  return c;
}

// The drawing's angles turn clockwise on screen; Qt's arc angles are degrees
// counter-clockwise, so they change sign.
double owlArcDegrees(double clockwiseRadians) { return -clockwiseRadians * 180.0 / kPi; }

// An arc stroked on the ellipse inscribed in `box`, from `start` sweeping `sweep` (clockwise radians).
void owlArc(QPainter& p, const QRectF& box, double start, double sweep) {
  QPainterPath arc;
  // Without this move the arc would be joined to the origin by a line. A start of 0.15 and a sweep
  // of π - 0.3 become about -8.6° and -162.8°, which runs through the bottom of the box and gives
  // a curve sagging downwards.
  arc.arcMoveTo(box, owlArcDegrees(start));
  arc.arcTo(box, owlArcDegrees(start), owlArcDegrees(sweep));
  p.drawPath(arc);
}

QRectF owlBox(QPointF centre, double w, double h) { return {centre.x() - w / 2, centre.y() - h / 2, w, h}; }

void owlWing(QPainter& p, bool left, QPointF shoulder, double angle) {
  p.save();
  p.translate(shoulder);
  // QPainter::rotate turns clockwise on screen, as the drawing's angles do.
  // Both angles are given as seen on screen (the left wing's positive turn
  // swings it outward, mirroring the right wing's negative one), so neither
  // is negated: a negated left angle folds the raised wing in behind the body.
  p.rotate(angle * 180.0 / kPi);
  // The wing is drawn once for the right side; k flips its x values for the left.
  const double k = left ? -1.0 : 1.0;
  QPainterPath wing;
  wing.moveTo(0, -6);
  wing.quadTo(13 * k, 2, 6 * k, 26);
  wing.quadTo(k, 22, -3 * k, 12);
  wing.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(owlArgb(0xFF2251C7));
  p.drawPath(wing);
  p.setPen(QPen(owlArgb(0xFF5B83F0), 1.4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(2 * k, 6), QPointF(5 * k, 18));
  p.restore();
}

void owlEye(QPainter& p, QPointF c, double blink, QPointF look) {
  const QColor ink = owlArgb(0xFF1B2A4A);
  // A nearly closed eye is drawn as a single lid line, since the clipped eyeball would be a thin
  // sliver.
  if (blink > 0.8) {
    p.setPen(QPen(ink, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    owlArc(p, owlBox(c, 16.8, 9.45), 0.15, kPi - 0.3);
    return;
  }
  // The clip's top edge starts above the eyeball at blink 0 (11 against a radius of 10.5) and is
  // 0.5 above its centre at blink 0.5. Intersecting keeps a clip set by the caller, such as the
  // round one of GuideBubbleFace; replacing it would let the eyes draw outside that.
  p.save();
  // The lid comes down from the top as the blink grows.
  p.setClipRect(QRectF(QPointF(c.x() - 11.5, c.y() - 11 + 21 * blink), QPointF(c.x() + 11.5, c.y() + 11.5)),
                Qt::IntersectClip);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(c, 10.5, 10.5);
  // The strongest gaze used by poseAt, (0.5, -0.9), moves the pupil about 3.3 units, so with its
  // radius of 5.6 it stays within the white.
  const QPointF pupil = c + 3.2 * look;
  p.setBrush(ink);
  p.drawEllipse(pupil, 5.6, 5.6);
  p.setBrush(Qt::white);
  p.drawEllipse(pupil + QPointF(-1.8, -2.1), 1.9, 1.9);
  p.drawEllipse(pupil + QPointF(1.9, 1.6), 0.9, 0.9);
  p.restore();
}

void owlCap(QPainter& p, double swing) {
  const QColor orange = owlArgb(0xFFF59E4C);
  p.setPen(Qt::NoPen);
  p.setBrush(owlArgb(0xFF14203A));
  p.drawRoundedRect(QRectF(QPointF(36, 27), QPointF(64, 37)), 3, 3);
  QPainterPath board;
  board.moveTo(50, 15);
  board.lineTo(80, 24);
  board.lineTo(50, 32);
  board.lineTo(20, 24);
  board.closeSubpath();
  p.setBrush(owlArgb(0xFF1B2A4A));
  p.drawPath(board);
  QPainterPath sheen;
  sheen.moveTo(50, 15);
  sheen.lineTo(80, 24);
  sheen.lineTo(50, 20);
  sheen.lineTo(20, 24);
  sheen.closeSubpath();
  p.setBrush(owlArgb(0xFFFFFFFF, 0.10));
  p.drawPath(sheen);
  // Only the lower end of the cord and the tassel move; a swing of 0.12 shifts them 0.72 units.
  const double tasselX = 76 + 6 * swing;
  p.setPen(QPen(orange, 1.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(50, 23), QPointF(76, 25));
  p.drawLine(QPointF(76, 25), QPointF(tasselX, 37));
  p.setPen(Qt::NoPen);
  p.setBrush(orange);
  p.drawEllipse(QPointF(50, 23), 2.2, 2.2);
  p.drawRoundedRect(owlBox(QPointF(tasselX, 40), 4.5, 7), 2, 2);
}

}  // namespace

void paintGuideOwl(QPainter& p, const QSizeF& canvas, const GuideOwlPose& pose) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const double units = pose.compact ? 72.0 : 112.0;
  // The smaller ratio wins, so the owl keeps its proportions and is centred in what is left over.
  // A compact 50 × 50 canvas gives min(0.5, 0.69) = 0.5 and 7 px of space above and below.
  const double s = std::min(canvas.width() / 100.0, canvas.height() / units);
  p.translate((canvas.width() - 100.0 * s) / 2.0, (canvas.height() - units * s) / 2.0);
  p.scale(s, s);
  // This comes after the scale, so the 8 is in drawing units: the 72 units of the compact view
  // begin at y = 8, just above the cap.
  if (pose.compact) p.translate(0, -8);
  p.setPen(Qt::NoPen);

  // The ground shadow stays on the ground and narrows as the owl rises.
  if (!pose.compact) {
    p.setBrush(pose.dark ? owlArgb(0xFF000000, 0.35) : owlArgb(0xFF1B2A4A, 0.10));
    p.drawEllipse(owlBox(QPointF(50, 107), 52 + 60 * pose.bob, 7));
  }
  // A negative bob lifts the owl. At its highest cheering hop, -0.078, the body rises 7.8 units
  // and the shadow has narrowed from 52 to about 47. The shadow must be drawn before this move, or
  // it would rise too.
  p.translate(0, 100.0 * pose.bob);

  const QColor orange = owlArgb(0xFFF59E4C);
  if (!pose.compact) {
    p.setBrush(orange);
    p.drawEllipse(QRectF(40 - 6.5, 98, 13, 6));
    p.drawEllipse(QRectF(60 - 6.5, 98, 13, 6));
  }
  // The left wing is painted before the body, which hides its root; the right wing comes near the
  // end and lies in front.
  owlWing(p, true, QPointF(22, 66), pose.cheer ? 2.3 : 0.25);

  QLinearGradient body(QPointF(50, 30), QPointF(50, 102));
  body.setColorAt(0, owlArgb(0xFF5B83F0));
  body.setColorAt(1, owlArgb(0xFF2251C7));
  p.setPen(Qt::NoPen);
  p.setBrush(body);
  p.drawEllipse(QRectF(QPointF(17, 30), QPointF(83, 102)));

  QPainterPath tufts;
  tufts.moveTo(22, 46);
  tufts.quadTo(18, 30, 27, 24);
  tufts.quadTo(32, 34, 36, 38);
  tufts.closeSubpath();
  tufts.moveTo(78, 46);
  tufts.quadTo(82, 30, 73, 24);
  tufts.quadTo(68, 34, 64, 38);
  tufts.closeSubpath();
  p.setBrush(owlArgb(0xFF2251C7));
  p.drawPath(tufts);

  const QColor pale = owlArgb(0xFFE3EBFF);
  p.setBrush(pale);
  p.drawEllipse(owlBox(QPointF(50, 82), 40, 36));

  p.setPen(QPen(owlArgb(0xFF5B83F0, 0.45), 1.6, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  for (const QPointF c : {QPointF(42, 78), QPointF(50, 78), QPointF(58, 78), QPointF(46, 86), QPointF(54, 86)})
    owlArc(p, owlBox(c, 7, 6), 0.2, kPi - 0.4);

  p.setPen(Qt::NoPen);
  p.setBrush(pale);
  const QPointF leftEye(37.5, 56);
  const QPointF rightEye(62.5, 56);
  p.drawEllipse(leftEye, 14.5, 14.5);
  p.drawEllipse(rightEye, 14.5, 14.5);
  // Out-of-range values would push the lid's clip edge beyond the eye.
  const double blink = std::clamp(pose.blink, 0.0, 1.0);
  owlEye(p, leftEye, blink, pose.look);
  owlEye(p, rightEye, blink, pose.look);

  p.setPen(Qt::NoPen);
  p.setBrush(owlArgb(0xFFFF8FA3, 0.45));
  p.drawEllipse(owlBox(QPointF(27, 69), 9, 5));
  p.drawEllipse(owlBox(QPointF(73, 69), 9, 5));

  QPainterPath lower;
  lower.moveTo(46.5, 67);
  lower.lineTo(53.5, 67);
  // The lower beak's tip drops from 72.5 to 77 as it opens. The upper beak is painted over it down
  // to 70, so a little of the lower one shows even when closed.
  lower.lineTo(50, 72.5 + 4.5 * std::clamp(pose.beak, 0.0, 1.0));
  lower.closeSubpath();
  p.setBrush(owlArgb(0xFFE07E2A));
  p.drawPath(lower);
  QPainterPath upper;
  upper.moveTo(45, 64);
  upper.quadTo(50, 61.5, 55, 64);
  upper.lineTo(50, 70);
  upper.closeSubpath();
  p.setBrush(orange);
  p.drawPath(upper);

  // Lift 0 rests the wing at -0.25 radians; lift 1 raises it to -2.35, about 135° from hanging.
  owlWing(p, false, QPointF(78, 66), -0.25 - 2.1 * pose.lift);
  owlCap(p, pose.swing);
  p.restore();
}

QuorviGuideMascot::QuorviGuideMascot(double size, GuideMood mood, bool compact, QWidget* parent,
                                     RandomSource random)
    : QWidget(parent), size_(size), mood_(mood), compact_(compact), random_(std::move(random)) {
  if (!random_) {
    // std::function needs a copyable callable, so the engine is shared: copies carry on one
    // sequence instead of repeating it.
    auto engine = std::make_shared<std::mt19937>(std::random_device{}());
    random_ = [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
  }
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAccessibleName(QString());
  setFixedSize(sizeHint());
  // Each animation runs from 0 to 1, belongs to the widget and asks for a repaint on every value.
  const auto controller = [this](int ms) {
    auto* a = new QVariantAnimation(this);
    a->setStartValue(0.0);
    a->setEndValue(1.0);
    a->setDuration(ms);
    connect(a, &QVariantAnimation::valueChanged, this, [this] { frame(); });
    return a;
  };
  loop_ = controller(kLoopMs);
  loop_->setLoopCount(-1);
  blink_ = controller(kBlinkMs);
  wave_ = controller(kWaveMs);
  // The blink closes the lids, then opens them, then waits for the next one.
  connect(blink_, &QVariantAnimation::finished, this, [this] {
    // A hidden owl ends the chain of blinks here by not scheduling another.
    if (!stillShown()) return;
    if (!opening_) {
      // The flag is set before the restart so that pose() keeps the lids closed in the moment
      // between the two halves. Running backward starts from 1 and ends at 0.
      opening_ = true;
      blink_->setDirection(QAbstractAnimation::Backward);
      blink_->start();
      return;
    }
    opening_ = false;
    blink_->setDirection(QAbstractAnimation::Forward);
    scheduleBlink();
  });
  // The wave's last value arrives while it still counts as running, so a further frame draws the
  // wing at rest.
  connect(wave_, &QVariantAnimation::finished, this, [this] { frame(); });
  blinkTimer_ = new QTimer(this);
  blinkTimer_->setSingleShot(true);
  connect(blinkTimer_, &QTimer::timeout, this, [this] {
    if (!stillShown()) return;
    // A blink cut short by hiding may have left the flag and the direction set for opening, so
    // both are reset.
    opening_ = false;
    blink_->setDirection(QAbstractAnimation::Forward);
    blink_->start();
  });
  connect(&ReduceMotion::instance(), &ReduceMotion::changed, this, [this] { syncMotion(); });
  // The setting is read once at the start as if it had just changed.
  reduceMotion_ = !ReduceMotion::enabled();
  // The inverted flag gets this call past the early return in syncMotion, whichever way the
  // setting stands.
  syncMotion();
}

QuorviGuideMascot::~QuorviGuideMascot() {
  // The animations end with the widget; they must not repaint it then.
  for (QVariantAnimation* a : {loop_, blink_, wave_}) a->disconnect(this);
  blinkTimer_->stop();
  blinkTimer_->disconnect(this);
}

// Maps a draw from 0 to 1 to 2200–4799 ms: 0 gives 2200 and 0.5 gives 3500. A draw of exactly 1
// would give 2600 extra and is held at 2599.
int QuorviGuideMascot::blinkDelayMs(double draw) {
  return 2200 + std::clamp(static_cast<int>(std::floor(draw * 2600.0)), 0, 2599);
}

// With a host, repaint requests go to it and its visibility stands in for the owl's own, which may
// be hidden for good. Null returns the owl to painting itself.
void QuorviGuideMascot::setPaintHost(QWidget* host) {
  host_ = host;
  frame();
}

bool QuorviGuideMascot::stillShown() const { return host_ ? host_->isVisible() : isVisible(); }

void QuorviGuideMascot::frame() {
  if (host_) host_->update();
  else update();
}

// Uses one random draw per call and replaces a waiting blink, so no two are pending at once.
void QuorviGuideMascot::scheduleBlink() {
  blinkTimer_->stop();
  pendingBlinkMs_ = blinkDelayMs(random_());
  blinkTimer_->start(pendingBlinkMs_);
}

void QuorviGuideMascot::syncMotion() {
  const bool reduce = ReduceMotion::enabled();
  if (reduce == reduceMotion_ && loop_->state() == QAbstractAnimation::Running) return;
  reduceMotion_ = reduce;
  if (reduce) {
    if (loop_->state() == QAbstractAnimation::Running) loop_->pause();  // stands where it is
    blinkTimer_->stop();
  } else {
    // resume() acts only on a paused loop and continues from the same phase; the first run needs
    // start().
    if (loop_->state() == QAbstractAnimation::Paused) loop_->resume();
    else loop_->start();
    scheduleBlink();
    // A wave chosen while motion was reduced has not played yet, because setMood skips it then, so
    // it plays now.
    startMood();
  }
  frame();
}

void QuorviGuideMascot::startMood() {
  if (mood_ != GuideMood::wave) return;
  // Stopping first makes a wave in progress begin again from 0.
  wave_->stop();
  wave_->start();
}

void QuorviGuideMascot::setMood(GuideMood mood) {
  // GuideHeader sets the mood on every typing change, often to the same value; that must not
  // restart a wave.
  if (mood == mood_) return;
  mood_ = mood;
  if (!reduceMotion_) startMood();
  frame();
}

bool QuorviGuideMascot::isLooping() const { return loop_->state() == QAbstractAnimation::Running; }
bool QuorviGuideMascot::isWaving() const { return wave_->state() == QAbstractAnimation::Running; }
bool QuorviGuideMascot::isBlinking() const { return blink_->state() == QAbstractAnimation::Running; }
bool QuorviGuideMascot::blinkPending() const { return blinkTimer_->isActive(); }

// Computes the pose for given animation values without reading the animations. With reduce motion
// on, lift, beak and bob keep their defaults.
GuideOwlPose QuorviGuideMascot::poseAt(double loop, std::optional<double> wave, double blink) const {
  GuideOwlPose pose;
  pose.compact = compact_;
  pose.dark = AppTheme::current().scheme.brightness == AppBrightness::dark;
  const bool cheer = mood_ == GuideMood::cheer;
  pose.cheer = cheer;
  const double theta = 2.0 * kPi * loop;
  if (!reduceMotion_) {
    // The wing swings twice per wave between 0.2 and 1: it starts at 0.6 and peaks at an eighth of
    // the way. Without a running wave the lift keeps its default.
    if (mood_ == GuideMood::wave && wave) pose.lift = 0.6 + 0.4 * std::sin(4.0 * kPi * *wave);
    else if (cheer) pose.lift = 0.8 + 0.2 * std::sin(3.0 * theta);
    if (mood_ == GuideMood::talk) pose.beak = std::clamp(0.5 + 0.5 * std::sin(7.0 * theta), 0.0, 1.0);
    // Whole multiples of theta make the end of the loop meet its start without a jump. The
    // absolute value gives six upward hops per loop while cheering.
    pose.bob = 0.018 * std::sin(theta) - (cheer ? 0.06 * std::abs(std::sin(3.0 * theta)) : 0.0);
  }
  pose.blink = blink;
  // Half of theta still joins up, because the sine is 0 at both ends of the loop: the gaze drifts
  // to 0.25 at the middle and back.
  pose.look = mood_ == GuideMood::think ? QPointF(0.5, -0.9) : QPointF(0.25 * std::sin(theta / 2.0), 0.1);
  pose.swing = 0.12 * std::sin(2.0 * theta);
  return pose;
}

GuideOwlPose QuorviGuideMascot::pose() const {
  const auto value = [](const QVariantAnimation* a) {
    // An animation without a current value counts as 0.
    const QVariant v = a->currentValue();
    return v.isValid() ? v.toDouble() : 0.0;
  };
  const std::optional<double> wave = isWaving() ? std::optional<double>(value(wave_)) : std::nullopt;
  // A stopped blink means open eyes, even if it was halted while closed, unless the opening half
  // is about to start.
  const double blink = blink_->state() == QAbstractAnimation::Stopped && !opening_ ? 0.0 : value(blink_);
  return poseAt(value(loop_), wave, blink);
}

QSize QuorviGuideMascot::sizeHint() const {
  // The 1.12 matches the 112-unit height in paintGuideOwl: size 88 gives 98.56, rounded to 99 for
  // the widget, while paintEvent uses the exact value.
  return QSize(qRound(size_), qRound(compact_ ? size_ : size_ * 1.12));
}

void QuorviGuideMascot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintGuideOwl(painter, QSizeF(size_, compact_ ? size_ : size_ * 1.12), pose());
}

// scheduleBlink would put off a waiting blink, so it is called only when none is pending or
// running. A hosted owl is left out because its own visibility does not matter.
void QuorviGuideMascot::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Blinks stop while the owl is away; they start again when it is back.
  if (!reduceMotion_ && !host_ && !blinkPending() && !isBlinking()) scheduleBlink();
}

void QuorviGuideMascot::changeEvent(QEvent* event) {
  // Colours that depend on the theme are read while painting, so a repaint is enough.
  if (event->type() == QEvent::PaletteChange) update();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
