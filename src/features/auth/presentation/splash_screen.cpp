/*
 * Draws the animated brand while start-up runs, offers Retry on failure and launches the
 * application once the coordinator is ready. Entrance, orbit and exit progress repaint the brand,
 * and a fourth progress fades the long-wait text. Readiness, seen as a state change or in the
 * check after the first show, starts a one-way chain: runReadySequence(), afterEntrance(),
 * afterMinimumTime(), launch(). A time limit stands beside each animation the chain waits for, and
 * flags keep a step that is reached both ways from running twice. With reduced motion the chain
 * goes straight to launch().
 */
#include "features/auth/presentation/splash_screen.h"

#include "core/startup/startup_coordinator.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_text_style.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/motion/reduce_motion.h"
#include "core/widgets/rive/asset_bundle.h"
#include "features/auth/presentation/splash_texts.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadialGradient>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace quorvi {

namespace {

constexpr int kStatusMaxWidth = 340;

// The toolkit's standard ease-out: a cubic from (0, 0) through (0.58, 1).
double easeOut(double t) {
  static const QEasingCurve curve = [] {
    QEasingCurve c(QEasingCurve::BezierSpline);
    c.addCubicBezierSegment(QPointF(0.0, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
    return c;
  }();
  return curve.valueForProgress(std::clamp(t, 0.0, 1.0));
}

// Progress `v` mapped to the interval a..b, clamped, then through `curve`.
double interval(double v, double a, double b, double (*curve)(double)) {
  // For example, v = 0.275 over 0..0.55 gives curve(0.5), and v = 0.7 gives curve(1). a and b must
  // differ, or this divides by zero.
  return curve(std::clamp((v - a) / (b - a), 0.0, 1.0));
}

double easeInOutSine(double t) { return QEasingCurve(QEasingCurve::InOutSine).valueForProgress(t); }

QStringList familiesWith(const QString& first) {
  return AppFonts::resolvedFamilies(QStringList{first} + AppTheme::current().families());
}

// Compares the kind of state alone: the tag's type selects the variant alternative and its
// contents are ignored.
bool isState(const StartupCoordinator& c, auto tag) {
  return std::holds_alternative<decltype(tag)>(c.state());
}

}  // namespace

// ---- Brand content -------------------------------------------------------------

SplashBrandContent::SplashBrandContent(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("SplashBrandContent"));
  setAccessibleName(QStringLiteral("Quorvi"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  const int side = int(std::ceil(kSide));
  setFixedSize(side, side);
}

QSize SplashBrandContent::sizeHint() const {
  const int side = int(std::ceil(kSide));
  return {side, side};
}

void SplashBrandContent::setProgress(double entrance, double breathing, double exit) {
  if (entrance == entrance_ && breathing == breathing_ && exit == exit_) return;
  entrance_ = entrance;
  breathing_ = breathing;
  exit_ = exit;
  update();
}

namespace {

// Stand-in when the mark file cannot be read: a rounded "Q" in the splash's
// ink, drawn at three times the logical size.
QImage drawnMark() {
  const double k = 3.0;
  const double w = SplashBrandContent::kMarkWidth;
  const double h = SplashBrandContent::kMarkHeight;
  QImage drawn(QSize(int(std::ceil(w * k)), int(std::ceil(h * k))), QImage::Format_ARGB32_Premultiplied);
  drawn.fill(Qt::transparent);
  QPainter p(&drawn);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(k, k);
  const QColor ink = QColor::fromRgb(SplashPalette::ink);
  QPainterPath tile;
  tile.addRoundedRect(QRectF(0, 4, w, w), 26, 26);
  QPainterPath hole;
  hole.addEllipse(QPointF(w / 2, 4 + w / 2), w * 0.22, w * 0.22);
  p.fillPath(tile.subtracted(hole), ink);
  // The tail of the Q below the tile.
  QPainterPath tail;
  tail.moveTo(w * 0.56, 4 + w * 0.62);
  tail.lineTo(w * 0.74, 4 + w * 0.62);
  tail.lineTo(w * 0.98, h - 2);
  tail.lineTo(w * 0.76, h - 2);
  tail.closeSubpath();
  p.fillPath(tail, ink);
  p.setBrush(QColor::fromRgb(SplashPalette::halo));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(w / 2, 4 + w / 2), w * 0.07, w * 0.07);
  return drawn;
}

}  // namespace

const QImage& SplashBrandContent::markImage() {
  // Decoded once per file; keyed by the file, so a bundle moved elsewhere is
  // read afresh. A map keeps the returned references valid.
  static std::map<QString, QImage> cache;
  const QString asset = QStringLiteral("assets/images/splash_mark.png");
  const QString file = AssetBundle::filePath(asset);
  auto it = cache.find(file);
  if (it == cache.end()) {
    QImage loaded;
    if (const auto bytes = AssetBundle::read(asset)) loaded.loadFromData(*bytes);
    if (loaded.isNull()) {
      qDebug().noquote() << QStringLiteral("[SplashScreen] mark=%1 missing=true").arg(asset);
      loaded = drawnMark();
    }
    it = cache.emplace(file, std::move(loaded)).first;
  }
  return it->second;
}

void SplashBrandContent::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QPointF centre(width() / 2.0, height() / 2.0);
  // One full cosine wave: 0 at breathing 0, 1 at 0.5 and 0 again at 1, so the loop's jump from 1
  // back to 0 is not seen.
  const double breath = (1.0 - std::cos(2.0 * std::numbers::pi * breathing_)) / 2.0;
  const double haloIn = interval(entrance_, 0.0, 0.55, easeOut);

  // The scene shrinks a touch as it leaves.
  const double scene = 1.0 - 0.003 * QEasingCurve(QEasingCurve::OutCubic).valueForProgress(std::clamp(exit_, 0.0, 1.0));
  // Scaling works from the origin, so the origin is moved to the centre and back; otherwise the
  // scene would drift to the top left as it shrinks.
  p.translate(centre);
  p.scale(scene, scene);
  p.translate(-centre);

  // Halo.
  {
    // Without breath the halo grows from 0.92 to 0.98 during the entrance. A breath adds up to
    // 0.04, so it then swings between 0.98 and 1.02 while its opacity swings between 0.75 and 1.
    const double scale = 0.92 + 0.06 * haloIn + 0.04 * breath;
    const double opacity = (0.75 + 0.25 * breath) * haloIn;
    if (opacity > 0) {
      const double r = kSide / 2.0 * scale;
      QRadialGradient g(centre, r);
      const QColor halo = QColor::fromRgb(SplashPalette::halo);
      QColor clear = halo;
      clear.setAlpha(0);
      g.setColorAt(0.0, halo);
      g.setColorAt(0.2, halo);
      g.setColorAt(1.0, clear);
      p.save();
      p.setOpacity(opacity);
      p.setPen(Qt::NoPen);
      p.setBrush(g);
      p.drawEllipse(centre, r, r);
      p.restore();
    }
  }

  // Mark, with the sheen over its own pixels during the entrance.
  const double markScale = 1.0 - 0.02 * interval(exit_, 0.0, SplashScreen::kExitTarget, easeOut);
  // exit_ is animated to kExitTarget, so the mark reaches its full 2 % shrink just as the exit
  // ends, on top of the scene's own scale.
  const QSizeF markSize(kMarkWidth * markScale, kMarkHeight * markScale);
  const QRectF markBox(centre.x() - markSize.width() / 2, centre.y() - markSize.height() / 2, markSize.width(),
                       markSize.height());
  const double sheen = interval(entrance_, 0.3, 0.85, easeInOutSine);
  // At 0 and 1 the band lies outside the mark, so the plain image is drawn; the extra layer is
  // built only while the entrance is between 0.3 and 0.85.
  if (sheen > 0.0 && sheen < 1.0) {
    const qreal dpr = devicePixelRatioF();
    QImage layer(QSize(int(std::ceil(kMarkWidth * dpr)), int(std::ceil(kMarkHeight * dpr))),
                 QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(dpr);
    layer.fill(Qt::transparent);
    QPainter lp(&layer);
    lp.setRenderHint(QPainter::Antialiasing);
    lp.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF local(0, 0, kMarkWidth, kMarkHeight);
    lp.drawImage(local, markImage());
    // The centre of the band runs from -0.25 to 1.25 along the gradient; with 0.14 on either side
    // it starts and ends outside 0..1. At sheen 0.5 it stands at 0.5, the middle of the mark.
    const double c = 1.5 * sheen - 0.25;
    QLinearGradient band(QPointF(0, 0.2 * kMarkHeight), QPointF(kMarkWidth, 0.8 * kMarkHeight));
    const QColor white(255, 255, 255);
    auto stop = [&](double at, double alpha) {
      QColor col = white;
      col.setAlphaF(float(alpha));
      band.setColorAt(std::clamp(at, 0.0, 1.0), col);
    };
    stop(c - 0.14, 0.0);
    stop(c, 0.45);
    stop(c + 0.14, 0.0);
    // SourceAtop paints only where the layer already has pixels. This needs the separate layer:
    // drawn straight on the widget, the band would light up the halo around the mark as well.
    lp.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    lp.fillRect(local, band);
    lp.end();
    p.drawImage(markBox, layer);
  } else {
    p.drawImage(markBox, markImage());
  }
}

// ---- Splash screen -------------------------------------------------------------

SplashScreen::SplashScreen(StartupCoordinator& coordinator, SplashTime time, QWidget* parent)
    : QWidget(parent), coordinator_(coordinator), time_(std::move(time)) {
  setObjectName(QStringLiteral("SplashScreen"));
  // The minimum brand time is counted from here, not from the first show.
  createdMs_ = time_.nowMs();

  entrance_ = new SplashProgress(time_, this);
  exit_ = new SplashProgress(time_, this);
  orbit_ = new SplashProgress(time_, this);
  longWaitFade_ = new SplashProgress(time_, this);

  brand_ = new SplashBrandContent(this);
  for (auto* progress : {entrance_, exit_, orbit_}) {
    connect(progress, &SplashProgress::changed, this, &SplashScreen::repaintBrand);
  }

  status_ = new QWidget(this);
  status_->setObjectName(QStringLiteral("SplashStatus"));
  auto* column = new QVBoxLayout(status_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  failureText_ = new QLabel(status_);
  failureText_->setObjectName(QStringLiteral("splash-failure"));
  failureText_->setWordWrap(true);
  failureText_->setAlignment(Qt::AlignCenter);
  failureText_->setTextFormat(Qt::RichText);
  failureText_->setMaximumWidth(kStatusMaxWidth);
  retry_ = new QPushButton(status_);
  retry_->setObjectName(QStringLiteral("splash-retry"));
  retry_->setCursor(Qt::PointingHandCursor);
  connect(retry_, &QPushButton::clicked, this, &SplashScreen::retry);
  longWait_ = new QLabel(status_);
  longWait_->setObjectName(QStringLiteral("splash-long-wait"));
  longWait_->setAlignment(Qt::AlignCenter);
  longWaitOpacity_ = new QGraphicsOpacityEffect(longWait_);
  longWaitOpacity_->setOpacity(0.0);
  longWait_->setGraphicsEffect(longWaitOpacity_);
  connect(longWaitFade_, &SplashProgress::changed, this, [this](double v) { longWaitOpacity_->setOpacity(v); });

  // Full column width: the wrapped height is measured for that width.
  column->addWidget(failureText_);
  column->addSpacing(12);
  column->addWidget(retry_, 0, Qt::AlignHCenter);
  column->addWidget(longWait_, 0, Qt::AlignHCenter);

  // The texts' fonts and the Retry's sheet are set again after every
  // applied theme, which would reset them.
  ThemeApplier::restyleOnApply(this, [this] { retranslate(); });
  coordinator_.listen(this, [this](const StartupState&) { onState(); });
  scheduleLongWait();
  refreshStatus();
}

SplashScreen::~SplashScreen() = default;

double SplashScreen::entranceProgress() const { return entrance_->value(); }
double SplashScreen::exitProgress() const { return exit_->value(); }
double SplashScreen::breathingProgress() const { return orbit_->value(); }
bool SplashScreen::isBreathing() const { return orbit_->isAnimating(); }
// Repeats the formula in SplashBrandContent::paintEvent(); a change to one has to be made in both.
double SplashScreen::sceneScale() const {
  return 1.0 - 0.003 * QEasingCurve(QEasingCurve::OutCubic).valueForProgress(std::clamp(exit_->value(), 0.0, 1.0));
}

void SplashScreen::configureMotion() {
  // showEvent() and runReadySequence() both come here, since start-up can be ready before the
  // screen is shown. The setting is read on the first call only; a later change does not affect
  // this screen.
  if (motionConfigured_) return;
  motionConfigured_ = true;
  reduceMotion_ = ReduceMotion::enabled();
  if (reduceMotion_) {
    entrance_->setValue(1.0);
    orbit_->setValue(0.0);
  } else {
    entrance_->animateTo(1.0, kEntranceMs);
    orbit_->repeat(kOrbitLoopMs);
  }
  repaintBrand();
}

void SplashScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  configureMotion();
  if (!firstFrameCheckScheduled_) {
    firstFrameCheckScheduled_ = true;
    // State changes are reported as they happen, so a start-up that was
    // ready before the first frame is caught here.
    stepTimer_ = time_.delay(std::chrono::milliseconds(0), [this] {
      if (!exiting_ && isState(coordinator_, StartupReady{})) runReadySequence();
    });
  }
}

void SplashScreen::onState() {
  if (isState(coordinator_, StartupReady{})) {
    runReadySequence();
  } else if (isState(coordinator_, StartupLoading{}) && !exiting_) {
    // A repeated StartupLoading must not push back a wait that is already running.
    if (!longWaitPending_) scheduleLongWait();
  }
  refreshStatus();
}

void SplashScreen::scheduleLongWait() {
  longWaitPending_ = true;
  longWaitTimer_ = time_.delay(std::chrono::milliseconds(kLongWaitMs), [this] {
    longWaitPending_ = false;
    // Checked again when the timer fires, since start-up may have failed or become ready
    // meanwhile.
    if (!exiting_ && isState(coordinator_, StartupLoading{}) && !longWaitVisible_) showLongWait(true);
  });
}

void SplashScreen::showLongWait(bool visible) {
  longWaitVisible_ = visible;
  refreshStatus();
}

void SplashScreen::retry() {
  if (exiting_) return;
  longWaitTimer_.cancel();
  longWaitPending_ = false;
  if (longWaitVisible_) showLongWait(false);
  // Armed before start(), so a StartupLoading reported from inside it finds longWaitPending_ set
  // and arms no second wait. The old timer was cancelled above, so the full wait counts from this
  // press.
  scheduleLongWait();
  coordinator_.start();
}

void SplashScreen::runReadySequence() {
  if (exiting_) return;
  // Set before anything else, so a further ready state, the long-wait timer or Retry can no longer
  // interfere.
  exiting_ = true;
  configureMotion();
  longWaitTimer_.cancel();
  longWaitPending_ = false;
  if (longWaitVisible_) showLongWait(false);
  refreshStatus();

  if (reduceMotion_) {
    entrance_->setValue(1.0);
    orbit_->stop();
    launch();
    return;
  }
  if (entrance_->value() < 1.0) {
    connect(entrance_, &SplashProgress::finished, this, &SplashScreen::afterEntrance, Qt::SingleShotConnection);
    // An entrance that stands still part way gets time in proportion to what is left: from 0.4 it
    // takes 60 % of kEntranceMs.
    if (!entrance_->isAnimating()) entrance_->animateTo(1.0, int(std::ceil(kEntranceMs * (1.0 - entrance_->value()))));
    // Whichever comes first, the finished signal or this limit, moves the chain on; the other call
    // finds entranceDone_ set and returns.
    limitTimer_ = time_.delay(std::chrono::milliseconds(kEntranceWaitLimitMs), [this] { afterEntrance(); });
    return;
  }
  afterEntrance();
}

void SplashScreen::afterEntrance() {
  if (entranceDone_) return;
  entranceDone_ = true;
  limitTimer_.cancel();
  // Time spent loading counts towards the minimum, so after a slow start-up the remainder is zero
  // or negative and the exit begins at once.
  const qint64 remaining = kMinimumBrandMs - (time_.nowMs() - createdMs_);
  if (remaining > 0) {
    stepTimer_ = time_.delay(std::chrono::milliseconds(remaining), [this] { afterMinimumTime(); });
  } else {
    afterMinimumTime();
  }
}

void SplashScreen::afterMinimumTime() {
  orbit_->stop();
  // The connection and the limit both have to exist before animateTo(), which emits finished
  // before it returns when there is nothing to animate; launch() can then still cancel the limit.
  connect(exit_, &SplashProgress::finished, this, &SplashScreen::launch, Qt::SingleShotConnection);
  limitTimer_ = time_.delay(std::chrono::milliseconds(kExitWaitLimitMs), [this] { launch(); });
  exit_->animateTo(kExitTarget, kExitMs, QEasingCurve::OutCubic);
}

void SplashScreen::launch() {
  // Reached from the end of the exit, from its limit and from the reduced-motion path, but the
  // application must be launched only once.
  if (launched_) return;
  launched_ = true;
  limitTimer_.cancel();
  coordinator_.launchApplication();
}

void SplashScreen::retranslate() {
  const AppLocalizations& l = AppLocalizations::current();
  const QColor muted = QColor::fromRgb(SplashPalette::muted);
  const QColor ink = QColor::fromRgb(SplashPalette::ink);

  AppTextStyle failureStyle{AppFonts::resolvedFamilies(AppTheme::current().families()), 13, 500, 1.4, muted};
  failureText_->setFont(failureStyle.font());
  // The line height is passed as HTML, so the translated text is escaped to keep its own special
  // characters from being read as markup.
  failureText_->setText(QStringLiteral("<div style=\"%1\">%2</div>")
                            .arg(failureStyle.richTextLineHeight(), l.text(splash_texts::failure).toHtmlEscaped()));
  QPalette fp = failureText_->palette();
  fp.setColor(QPalette::WindowText, muted);
  failureText_->setPalette(fp);

  retry_->setText(l.text(splash_texts::retry));
  retry_->setFont(AppTheme::current().buttonLabel.font());
  // Its least size goes in its own sheet: the application sheet's button
  // minimum would win over a minimum set on the widget. The sheet's
  // min-width counts the content, inside the 24 px paddings.
  retry_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 24px;"
                                       " padding: 0 %4px; min-width: %5px; min-height: %6px; }"
                                       " QPushButton:pressed { background: %3; }")
                            .arg(QColor::fromRgb(SplashPalette::halo).name(), ink.name(),
                                 QColor::fromRgb(SplashPalette::halo).darker(108).name())
                            .arg(kRetryPadding)
                            .arg(kRetryMinimumSize.width() - 2 * kRetryPadding)
                            .arg(kRetryMinimumSize.height()));

  AppTextStyle waitStyle{familiesWith(QStringLiteral("Alexandria")), 12.5, 500, 1.0, muted};
  longWait_->setFont(waitStyle.font());
  longWait_->setText(l.text(splash_texts::longWait));
  longWait_->setAccessibleName(longWait_->text());
  QPalette wp = longWait_->palette();
  wp.setColor(QPalette::WindowText, muted);
  longWait_->setPalette(wp);
  relayout();
}

void SplashScreen::refreshStatus() {
  const bool failed = isState(coordinator_, StartupFailure{});
  failureText_->setVisible(failed);
  retry_->setVisible(failed);
  // Outside a failure the label stays laid out even at opacity 0, so fading it in moves nothing.
  longWait_->setVisible(!failed);
  const bool shown = !failed && isState(coordinator_, StartupLoading{}) && longWaitVisible_;
  const double target = shown ? 1.0 : 0.0;
  // The second condition matters when the target turns back before the first frame: the value
  // still equals the target, but the running fade has to be stopped. The time follows the
  // distance, so a fade-in reversed at 0.25 takes a quarter of kStatusFadeMs.
  if (longWaitFade_->value() != target || longWaitFade_->isAnimating()) {
    if (reduceMotion_) {
      longWaitFade_->setValue(target);
    } else {
      longWaitFade_->animateTo(target, int(std::ceil(kStatusFadeMs * std::abs(target - longWaitFade_->value()))));
    }
  }
  relayout();
}

void SplashScreen::relayout() {
  brand_->move((width() - brand_->width()) / 2, (height() - brand_->height()) / 2);
  const int gap = height() >= 520 ? 36 : 4;
  const int sideMargin = 16;
  const int available = std::max(0, width() - 2 * sideMargin);
  const int w = std::min(available, kStatusMaxWidth);
  // Takes in visibility and text changes made just before, so the height measured next is not
  // stale.
  status_->layout()->activate();
  // totalHeightForWidth() gives -1 when nothing in the layout depends on the width; the size hint
  // is used then.
  const int h = status_->layout()->totalHeightForWidth(w) > 0 ? status_->layout()->totalHeightForWidth(w)
                                                              : status_->sizeHint().height();
  const int bottom = height() - 16 - gap;
  // Stands the block on the bottom line, but at least 12 px from the top. At height 800 with h =
  // 100, bottom is 748 and y is 648; a block too tall for a small window runs over at the bottom
  // instead of losing its top.
  status_->setGeometry((width() - w) / 2, std::max(12, bottom - h), w, h);
}

void SplashScreen::repaintBrand() { brand_->setProgress(entrance_->value(), orbit_->value(), exit_->value()); }

void SplashScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
}

void SplashScreen::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

void SplashScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor::fromRgb(SplashPalette::background));
}

}  // namespace quorvi
