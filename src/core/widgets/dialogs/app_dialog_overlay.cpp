#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/tab_order_follows_layout.h"
#include "core/widgets/dialogs/app_dialog_overlay_counter.h"

#include "core/theme/app_theme.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/motion/reduce_motion.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QMetaMethod>
#include <QLineEdit>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QVariantAnimation>

#include <utility>

namespace quorvi {

namespace {

constexpr int kScrimFadeMs = 150;

bool isInside(const QWidget* widget, const QWidget* ancestor) {
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    if (w == ancestor) return true;
  }
  return false;
}

// A field a person types one line into, or picks one value in.
bool isOneLineField(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) != nullptr || qobject_cast<const QAbstractSpinBox*>(w) != nullptr ||
         qobject_cast<const QComboBox*>(w) != nullptr;
}

// Whether anything listens to the field's own Enter (its line's
// returnPressed): the form gave that key a meaning of its own.
struct EnterListeners : QObject {
  static bool connected(const QObject* object, const QMetaMethod& signal) {
    const auto isConnected = &EnterListeners::isSignalConnected;
    return (object->*isConnected)(signal);
  }
};

bool actsOnEnter(const QWidget* field) {
  const auto* line = qobject_cast<const QLineEdit*>(field);
  if (line == nullptr) line = field->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
  return line != nullptr && EnterListeners::connected(line, QMetaMethod::fromSignal(&QLineEdit::returnPressed));
}

}  // namespace

AppDialogOverlayCounter& AppDialogOverlayCounter::instance() {
  static auto* counter = new AppDialogOverlayCounter();
  return *counter;
}

void AppDialogOverlayCounter::change(int delta) {
  count_ = qMax(0, count_ + delta);
  Q_EMIT openCountChanged(count_);
}

namespace {

// The overlays counted as open: an overlay leaves when it finishes or, when
// it is deleted with its window first, when it is destroyed.
QSet<const QObject*>& countedOverlays() {
  static QSet<const QObject*> counted;
  return counted;
}

void uncountOverlay(const QObject* overlay) {
  if (countedOverlays().remove(overlay)) AppDialogOverlayCounter::instance().change(-1);
}

}  // namespace

AppDialogOverlay* AppDialogOverlay::open(QWidget* context, QWidget* content, const Options& options) {
  Q_ASSERT(context != nullptr && content != nullptr);
  auto* overlay = new AppDialogOverlay(context->window(), content, options);
  return overlay;
}

AppDialogOverlay::AppDialogOverlay(QWidget* window, QWidget* content, const Options& options)
    : QWidget(window), window_(window), content_(content), options_(options) {
  setObjectName(QStringLiteral("AppDialogOverlay"));
  setAttribute(Qt::WA_NoMousePropagation);
  setFocusPolicy(Qt::StrongFocus);
  previousFocus_ = QApplication::focusWidget();
  if (previousFocus_ && previousFocus_->window() != window) previousFocus_ = nullptr;

  content->setParent(this);
  content->installEventFilter(this);
  TabOrderFollowsLayout::attach(content);
  window->installEventFilter(this);

  countedOverlays().insert(this);
  AppDialogOverlayCounter::instance().change(+1);
  connect(this, &QObject::destroyed, &AppDialogOverlayCounter::instance(), [self = static_cast<const QObject*>(this)] {
    uncountOverlay(self);
  });

  setGeometry(window->rect());
  relayout();
  show();
  raise();
  content->show();

  // Keyboard focus stays inside the topmost overlay while it is open.
  focusFollower_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (finished_ || now == nullptr || now->window() != window_.data()) return;
    if (topmost(this) != this || isInside(now, this)) return;
    setFocus(Qt::OtherFocusReason);
  });
  // The default button takes the keyboard first, so Enter confirms it.
  QWidget* first = nullptr;
  for (QPushButton* button : content->findChildren<QPushButton*>()) {
    if (button->isDefault() && button->isEnabled()) {
      first = button;
      break;
    }
  }
  if (first == nullptr && content->focusPolicy() != Qt::NoFocus) first = content;
  if (first == nullptr) {
    for (QWidget* child : content->findChildren<QWidget*>()) {
      if (child->focusPolicy() & Qt::TabFocus && child->isEnabled()) {
        first = child;
        break;
      }
    }
  }
  if (first != nullptr) first->setFocus(Qt::PopupFocusReason);
  else setFocus(Qt::PopupFocusReason);

  if (options_.animate && !ReduceMotion::enabled()) {
    scrimOpacity_ = 0.0;
    fade_ = new QVariantAnimation(this);
    fade_->setStartValue(0.0);
    fade_->setEndValue(1.0);
    fade_->setDuration(kScrimFadeMs);
    connect(fade_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { setScrimOpacity(v.toDouble()); });
    fade_->start();
  }
}

AppDialogOverlay* AppDialogOverlay::enclosing(const QWidget* widget) {
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    if (auto* overlay = qobject_cast<AppDialogOverlay*>(const_cast<QWidget*>(w))) return overlay;
  }
  return nullptr;
}

bool AppDialogOverlay::closeEnclosing(const QWidget* widget, const QVariant& result) {
  AppDialogOverlay* overlay = enclosing(widget);
  if (overlay == nullptr) return false;
  overlay->dismiss(result);
  return true;
}

AppDialogOverlay* AppDialogOverlay::topmost(const QWidget* context) {
  if (context == nullptr) return nullptr;
  const QWidget* window = context->window();
  const auto overlays = window->findChildren<AppDialogOverlay*>(Qt::FindDirectChildrenOnly);
  for (auto it = overlays.crbegin(); it != overlays.crend(); ++it) {
    if (!(*it)->finished_ && (*it)->isVisible()) return *it;
  }
  return nullptr;
}

QRect AppDialogOverlay::contentGeometry() const {
  return content_ ? content_->geometry() : QRect();
}

void AppDialogOverlay::setContentOffset(int dy) {
  contentOffset_ = dy;
  relayout();
}

void AppDialogOverlay::setScrimOpacity(double opacity) {
  scrimOpacity_ = qBound(0.0, opacity, 1.0);
  update();
}

AppDialogOverlay::~AppDialogOverlay() {
  // The focus moves while the children go, after this part of the object
  // has ended: the follower must not see it then.
  disconnect(focusFollower_);
}

void AppDialogOverlay::relayout() {
  if (!content_) return;
  const QRect area = rect().marginsRemoved(options_.insets);
  int maxW = area.width();
  if (options_.maxWidth > 0) maxW = qMin(maxW, options_.maxWidth);
  int maxH = area.height();
  if (options_.maxHeight > 0) maxH = qMin(maxH, options_.maxHeight);
  if (options_.maxHeightFactor > 0.0) maxH = qMin(maxH, int(height() * options_.maxHeightFactor));
  maxW = qMax(0, maxW);
  maxH = qMax(0, maxH);

  int w = maxW;
  if (!options_.fillWidth) {
    const QSize hint = content_->sizeHint().expandedTo(content_->minimumSizeHint());
    w = qMin(maxW, qMax(hint.width(), content_->minimumWidth()));
  }
  int h = maxH;
  if (!options_.fillHeight) {
    h = content_->hasHeightForWidth() ? content_->heightForWidth(w) : content_->sizeHint().height();
    if (h < 0) h = content_->sizeHint().height();
    h = qMin(maxH, h);
  }
  const int x = area.left() + (area.width() - w) / 2;
  const int y = options_.placement == Placement::bottom ? area.bottom() + 1 - h
                                                         : area.top() + (area.height() - h) / 2;
  content_->setGeometry(x, y + contentOffset_, w, h);
}

void AppDialogOverlay::dismiss(const QVariant& result) {
  if (finished_) return;
  finished_ = true;
  uncountOverlay(this);
  if (fade_) fade_->stop();
  hide();
  if (previousFocus_) previousFocus_->setFocus(Qt::PopupFocusReason);
  Q_EMIT finished(result);
  deleteLater();
}

void AppDialogOverlay::dismissByBarrier() {
  if (options_.barrierDismissible) requestDismiss();
}

void AppDialogOverlay::requestDismiss() {
  if (finished_) return;
  if (options_.onDismissRequest) options_.onDismissRequest();
  else dismiss();
}

bool AppDialogOverlay::activateDefault() {
  if (!content_) return false;
  QWidget* focus = QApplication::focusWidget();
  // A field that moved the keyboard on when it got the key made Enter its
  // own.
  const QPointer<QWidget> source = std::exchange(enterSource_, nullptr);
  if (source && source != focus) return false;
  if (auto* button = qobject_cast<QAbstractButton*>(focus);
      button != nullptr && isInside(button, content_) && button->isEnabled()) {
    button->click();
    return true;
  }
  for (QPushButton* button : content_->findChildren<QPushButton*>()) {
    if (button->isDefault() && button->isEnabled() && button->isVisibleTo(content_)) {
      button->click();
      return true;
    }
  }
  // Enter in a one-line field (a name, an amount, a date, a choice) confirms
  // the form: its one main action, which checks the fields as a click does
  // (it is disabled while they are not valid). A field that acts on Enter
  // itself (moving to the next field, submitting) keeps it; a multi-line
  // text takes Enter for a new line before it gets here.
  QWidget* field = focus;
  while (field != nullptr && field != content_ && !isOneLineField(field)) field = field->parentWidget();
  if (field == nullptr || field == content_ || !isInside(field, content_) || actsOnEnter(field)) return false;
  AppButton* main = nullptr;
  for (AppButton* button : content_->findChildren<AppButton*>()) {
    if (!button->isVisibleTo(content_)) continue;
    if (button->variant() != AppButtonVariant::primary && button->variant() != AppButtonVariant::danger) continue;
    if (main != nullptr) return false;  // two main actions: Enter cannot choose
    main = button;
  }
  if (main == nullptr || !main->isEnabled()) return main != nullptr;
  main->click();
  return true;
}

bool AppDialogOverlay::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Resize) {
    setGeometry(window_->rect());
    relayout();
  } else if (watched == content_ && event->type() == QEvent::LayoutRequest) {
    relayout();
  }
  return QWidget::eventFilter(watched, event);
}

bool AppDialogOverlay::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::LayoutRequest:
      relayout();
      break;
    case QEvent::PaletteChange:
      update();
      break;
    case QEvent::ShortcutOverride: {
      // Escape and Enter belong to the overlay while it is open, before any
      // shortcut of the page below.
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
        event->accept();
        return true;
      }
      // Where an Enter starts: a field that moves the keyboard on when it
      // gets the key is still the one Enter was pressed in.
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) enterSource_ = QApplication::focusWidget();
      break;
    }
    default:
      break;
  }
  return QWidget::event(event);
}

void AppDialogOverlay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QColor scrim = options_.barrierColor.isValid() ? options_.barrierColor : AppTheme::current().dialog.barrier;
  scrim.setAlphaF(static_cast<float>(scrim.alphaF() * scrimOpacity_));
  painter.fillRect(rect(), scrim);
}

void AppDialogOverlay::mousePressEvent(QMouseEvent* event) {
  pressOnBarrier_ = event->button() == Qt::LeftButton && !contentGeometry().contains(event->position().toPoint());
  event->accept();
}

void AppDialogOverlay::mouseReleaseEvent(QMouseEvent* event) {
  const bool tap = pressOnBarrier_ && event->button() == Qt::LeftButton &&
                   !contentGeometry().contains(event->position().toPoint());
  pressOnBarrier_ = false;
  event->accept();
  if (tap) dismissByBarrier();
}

void AppDialogOverlay::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      if (options_.escapeDismissible) requestDismiss();
      event->accept();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (activateDefault()) {
        event->accept();
        return;
      }
      break;
    default:
      break;
  }
  event->accept();  // keys never reach the page under the overlay
}

}  // namespace quorvi
