/*
 * Mouse and keyboard input both end in onTapDown, onTapUp and onTapCancel, which drive the
 * animation's press input and call the tap handler. The first show starts the animation load; when
 * its callback delivers the controller, painting moves from the plain face to the animated one.
 * The busy flag gates the taps, chooses the direction of the cross-fade and is what accessibility
 * reads. One fade value sets both opacities, so label and spinner always add up to full opacity.
 */
#include "core/widgets/rive/quorvi_rive_button.h"

#include "core/widgets/motion/circular_spinner.h"
#include "core/widgets/rive/animation_load.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace quorvi {

namespace {

// The fallback face of the animated button: a fixed brand blue.
constexpr QRgb kFallbackFaceColor = 0x254F9D;
constexpr int kSpinnerSize = 22;
constexpr qreal kSpinnerStroke = 2.4;

// Reports the button as a button that is enabled exactly while not busy.
class RiveButtonAccessible final : public QAccessibleWidget {
public:
  explicit RiveButtonAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Button) {}
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (const auto* b = qobject_cast<const QuorviRiveButton*>(widget())) s.disabled = b->isLoading();
    return s;
  }
};

QAccessibleInterface* riveButtonAccessibleFactory(const QString& className, QObject* object) {
  // Qt passes the meta-object name, which includes the namespace. Returning null for other classes
  // lets Qt go on to its other factories.
  if (className == QLatin1String("quorvi::QuorviRiveButton") && object != nullptr && object->isWidgetType()) {
    return new RiveButtonAccessible(static_cast<QWidget*>(object));
  }
  return nullptr;
}

}  // namespace

QuorviRiveButton::QuorviRiveButton(std::function<void()> onTap, QWidget* child, bool isLoading, QWidget* parent)
    : QWidget(parent),
      onTap_(std::move(onTap)),
      child_(child),
      spinner_(new CircularSpinner(kSpinnerSize, kSpinnerStroke, this)),
      childOpacity_(new QGraphicsOpacityEffect(this)),
      spinnerOpacity_(new QGraphicsOpacityEffect(this)),
      fade_(new QVariantAnimation(this)),
      loading_(isLoading) {
  // The static initialiser runs once per process, so further buttons do not install the factory
  // again.
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(riveButtonAccessibleFactory);
    return true;
  }();
  (void)factoryInstalled;
  setObjectName(QStringLiteral("QuorviRiveButton"));
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

  spinner_->setColors(Qt::white, QColor());
  // Spinner and label let the mouse through, so a press on either reaches the button itself.
  spinner_->setAttribute(Qt::WA_TransparentForMouseEvents);
  spinner_->setGraphicsEffect(spinnerOpacity_);
  if (child_) {
    child_->setParent(this);
    child_->setAttribute(Qt::WA_TransparentForMouseEvents);
    child_->setGraphicsEffect(childOpacity_);
    if (!child_->accessibleName().isEmpty()) setAccessibleName(child_->accessibleName());
  }
  // The starting state is set directly, without a fade: a button created busy shows its spinner at
  // once.
  childOpacity_->setOpacity(loading_ ? 0.0 : 1.0);
  spinnerOpacity_->setOpacity(loading_ ? 1.0 : 0.0);
  spinner_->setVisible(loading_);

  fade_->setDuration(kCrossFadeMs);
  fade_->setEasingCurve(QEasingCurve::Linear);
  connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    const qreal busy = v.toReal();  // 0: label shown, 1: spinner shown
    childOpacity_->setOpacity(1.0 - busy);
    spinnerOpacity_->setOpacity(busy);
  });
  // The spinner stays visible through the whole fade and is hidden only at the end, and only when
  // the fade led back to the label.
  connect(fade_, &QVariantAnimation::finished, this, [this] { spinner_->setVisible(loading_); });
}

QuorviRiveButton::~QuorviRiveButton() = default;  // releases the controller, if any

void QuorviRiveButton::setOnTap(std::function<void()> onTap) { onTap_ = std::move(onTap); }

void QuorviRiveButton::setLoading(bool loading) {
  if (loading_ == loading) return;
  loading_ = loading;
  // crossFade() takes its target from loading_, so the flag has to change first.
  crossFade();
  if (QAccessible::isActive()) {
    QAccessible::State changed;
    // This bit names the state that changed, not its new value, so it is set in both directions;
    // the new value comes from state().
    changed.disabled = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
  }
}

// Starts from the opacity reached so far, so a change in mid-fade reverses without a jump. The
// duration shrinks with the distance left: going back to the label from 0.25 takes 180 × 0.25 = 45
// ms. The lower bound of 1 ms keeps the animation from having no length.
void QuorviRiveButton::crossFade() {
  const qreal now = spinnerOpacity_->opacity();
  fade_->stop();
  spinner_->setVisible(true);
  fade_->setStartValue(now);
  fade_->setEndValue(loading_ ? 1.0 : 0.0);
  fade_->setDuration(qMax(1, int(kCrossFadeMs * std::abs((loading_ ? 1.0 : 0.0) - now))));
  fade_->start();
}

qreal QuorviRiveButton::labelOpacity() const { return childOpacity_->opacity(); }

bool QuorviRiveButton::pressInputValue() const { return pressInput_ != nullptr && pressInput_->value(); }

// A widget 400 wide gets a face 300 wide at x = 50; one 200 wide gets a face of 200 at x = 0.
QRect QuorviRiveButton::faceRect() const {
  const int w = qMin(kFaceWidth, width());
  const int h = qMin(kFaceHeight, height());
  return {(width() - w) / 2, (height() - h) / 2, w, h};
}

QSize QuorviRiveButton::sizeHint() const { return {kFaceWidth, kFaceHeight}; }
// No minimum width, so a narrow layout can shrink the face, while the height is held.
QSize QuorviRiveButton::minimumSizeHint() const { return {0, kFaceHeight}; }

void QuorviRiveButton::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  placeLabel();
  if (started_) return;
  // Set before the load begins, so hiding and showing the button again does not start a second
  // one.
  started_ = true;
  startAnimationLoad(this, QString::fromLatin1(kAsset), QString::fromLatin1(kStateMachine),
                     [this](std::unique_ptr<VectorAnimationController> controller) {
                       // The controller must be stored before onRiveInit(), which looks up the
                       // press input in it.
                       controller_ = std::move(controller);
                       ready_ = true;
                       onRiveInit();
                       update();
                     });
}

void QuorviRiveButton::onRiveInit() {
  // A plain pointer obtained from the controller and never deleted here; it has to be looked up
  // again whenever controller_ is replaced.
  pressInput_ = controller_ ? controller_->boolInput(QString::fromLatin1(kPressInput)) : nullptr;
}

void QuorviRiveButton::setPressInput(bool value) {
  if (pressInput_ != nullptr) pressInput_->setValue(value);
}

void QuorviRiveButton::onTapDown() {
  if (loading_) return;
  setPressInput(true);
}

void QuorviRiveButton::onTapUp() {
  if (loading_) return;
  // The press input is reset before the handler runs, so the face is already released when the
  // handler does its work.
  setPressInput(false);
  if (onTap_) onTap_();
}

// Unlike the other two, this does not check the busy flag: a press that began before the button
// became busy can still be cleared.
void QuorviRiveButton::onTapCancel() { setPressInput(false); }

void QuorviRiveButton::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeLabel();
}

void QuorviRiveButton::placeLabel() {
  if (child_) {
    // The label gets its preferred size, but never more than the button, so a long one cannot
    // spill over the edges.
    const QSize hint = child_->sizeHint().boundedTo(size());
    child_->setGeometry(QRect(QPoint((width() - hint.width()) / 2, (height() - hint.height()) / 2), hint));
  }
  // At 300 × 56 the 22-pixel spinner lands at (139, 17).
  spinner_->setGeometry((width() - kSpinnerSize) / 2, (height() - kSpinnerSize) / 2, kSpinnerSize, kSpinnerSize);
}

void QuorviRiveButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF face = faceRect();
  if (ready_ && controller_) {
    controller_->paint(p, face, AnimationFit::cover);
  } else {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(kFallbackFaceColor));
    p.drawRoundedRect(face, kFaceRadius, kFaceRadius);
  }
  if (hasFocus()) {
    // The focus ring lies 2 pixels inside the face, and its radius is smaller by the same 2, so
    // its corners run parallel to those of the face.
    p.setPen(QPen(QColor(255, 255, 255, 140), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(face.adjusted(2, 2, -2, -2), kFaceRadius - 2, kFaceRadius - 2);
  }
}

void QuorviRiveButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  pressed_ = true;
  // The controller expects box coordinates: with the face at x = 50, a press at x = 60 is passed
  // on as 10.
  if (controller_ && !loading_) controller_->pointer(event->position() - faceRect().topLeft(), true);
  onTapDown();
  event->accept();
}

void QuorviRiveButton::mouseReleaseEvent(QMouseEvent* event) {
  // A release counts only after a left press on this button.
  if (event->button() != Qt::LeftButton || !pressed_) return QWidget::mouseReleaseEvent(event);
  pressed_ = false;
  event->accept();
  if (controller_ && !loading_) controller_->pointer(event->position() - faceRect().topLeft(), false);
  // The test uses the whole widget, not the face, so releasing in the margin beside a centred face
  // still taps.
  if (rect().contains(event->position().toPoint())) onTapUp();
  else onTapCancel();
}

void QuorviRiveButton::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // Return and Enter tap at once on the press, whereas Space waits for its release, as a mouse
  // button does. Auto-repeat is left out, or holding Enter would call the handler over and over.
  if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && !event->isAutoRepeat()) {
    onTapDown();
    if (key != Qt::Key_Space) onTapUp();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void QuorviRiveButton::keyReleaseEvent(QKeyEvent* event) {
  // A held Space also produces repeated release events; only the real one may tap.
  if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
    onTapUp();
    event->accept();
    return;
  }
  QWidget::keyReleaseEvent(event);
}

}  // namespace quorvi
