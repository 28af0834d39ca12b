/*
 * Builds a modal dialog card with an animated icon badge, scrolling content and fixed actions, and
 * shows it inside an AppDialogOverlay. The dialog widget fills the whole overlay and works out the
 * card's rectangle itself; painting, layout margins and the outside-tap test all read that one
 * rectangle. It is recomputed on every resize and layout request, from heights asked of the body's
 * and the actions' own layouts. Closing goes through the enclosing overlay, whose finished signal
 * carries the result, and showForAnswer turns that signal into a future.
 */
#include "core/widgets/dialogs/app_dialog.h"

#include <QPromise>
#include <memory>

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/cards/box_shadow.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/motion/entrance_effect.h"
#include "core/widgets/motion/reduce_motion.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVariantAnimation>

namespace quorvi {

namespace {

constexpr int kBadgeFadeMs = 200;
constexpr int kBadgeScaleMs = 380;
constexpr double kBadgeFromScale = 0.6;
constexpr int kBandHeight = 120;
constexpr QMargins kContentPadding(24, 28, 24, 22);

EntranceSpec dialogEntrance() {
  EntranceSpec spec;
  spec.fadeMs = 180;
  spec.fadeCurve = QEasingCurve::Linear;
  spec.scaleMs = 260;
  spec.fromScale = 0.94;
  spec.scaleCurve = QEasingCurve::OutCubic;
  return spec;
}

// OutBack runs past its end value before settling, so the badge's scale goes briefly above 1. Code
// that uses scale_ must not take 1 as its upper limit.
EntranceSpec badgeEntrance() {
  EntranceSpec spec;
  spec.fadeMs = kBadgeFadeMs;
  spec.scaleMs = kBadgeScaleMs;
  spec.fromScale = kBadgeFromScale;
  spec.scaleCurve = QEasingCurve::OutBack;
  return spec;
}

// `color` mixed `amount` of the way toward black.
QColor towardBlack(QColor color, double amount) {
  // Scales the three colour channels and keeps alpha. With amount 0.18 a channel of 1.0 becomes
  // 0.82 and a channel of 0 stays 0.
  return QColor::fromRgbF(float(color.redF() * (1 - amount)), float(color.greenF() * (1 - amount)),
                          float(color.blueF() * (1 - amount)), color.alphaF());
}

// Content texts default to onSurfaceVariant, centred, height factor 1.6.
void styleContentTexts(QWidget* content) {
  QList<QLabel*> labels = content->findChildren<QLabel*>();
  // findChildren looks below content and leaves out content itself, so a dialog whose whole
  // content is one label needs it added here.
  if (auto* self = qobject_cast<QLabel*>(content)) labels.prepend(self);
  for (QLabel* label : labels) {
    // A label opts out of the alignment, wrapping and colour by carrying the dynamic property
    // keepStyle set to true.
    if (label->property("keepStyle").toBool()) continue;
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    ThemeApplier::followColor(label, QPalette::WindowText, [](const AppTheme& t) { return QColor(t.scheme.onSurfaceVariant); });
  }
}

}  // namespace

// ---------------------------------------------------------------- badge

AppDialogIconBadge::AppDialogIconBadge(const MaterialIcon& icon, ThemedColor accent, QWidget* parent)
    : QWidget(parent), icon_(icon), accent_(accent) {
  setFixedSize(kSize, kSize);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // The inner disc's shadow, drawn on the parent so it can reach past the
  // badge; it follows the badge's fade and growth.
  new BoxShadowCaster(
      this, (kSize - 2 * kPadding) / 2.0,
      [this] {
        QColor c = accent_.now();
        // Opacity is squared, so the shadow trails the disc while fading in: at opacity 0.5 its
        // alpha is 0.0875, a quarter of the final 0.35.
        c.setAlphaF(float(0.35 * opacity_ * opacity_));
        return BoxShadows{BoxShadow{c, {0, 6 * scale_}, 16 * scale_}};
      },
      [this] {
        // Must match the inner disc as paintEvent scales it. At scale 1 the diameter is 72 - 14 =
        // 58 and the offset 7; at scale 0.6 they are 34.8 and 18.6, so the shadow stays centred
        // under the disc.
        const qreal d = (kSize - 2 * kPadding) * scale_;
        return QRectF((kSize - d) / 2.0, (kSize - d) / 2.0, d, d);
      });
}

void AppDialogIconBadge::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (played_) return;
  // Set before the reduce-motion check, so a badge first shown with motion reduced stays still on
  // later shows too, even if the setting has changed by then.
  played_ = true;
  if (ReduceMotion::enabled()) return;
  const EntranceSpec spec = badgeEntrance();
  // opacity_ and scale_ start at 1 for the still case, so the animated case first moves them to
  // the start of the entrance.
  setProgress(0);
  auto* clock = new QVariantAnimation(this);
  // The animated value is the elapsed time in milliseconds, running linearly from 0 to 380. The
  // fade and the growth have different lengths and curves, and setProgress derives both from this
  // one clock.
  clock->setStartValue(0);
  clock->setEndValue(kBadgeScaleMs);
  clock->setDuration(kBadgeScaleMs);
  connect(clock, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setProgress(v.toInt()); });
  clock->start(QAbstractAnimation::DeleteWhenStopped);
}

void AppDialogIconBadge::setProgress(int elapsedMs) {
  const EntranceSpec spec = badgeEntrance();
  opacity_ = EntranceEffect::opacityAt(spec, elapsedMs);
  scale_ = EntranceEffect::scaleAt(spec, elapsedMs);
  update();
  // The shadow is painted on the parent, outside the badge's own area, so update() alone would
  // leave old shadow pixels behind. The 40 px on each side give it room for its blur and offset.
  if (parentWidget() != nullptr) parentWidget()->update(geometry().adjusted(-40, -40, 40, 40));
}

void AppDialogIconBadge::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setOpacity(opacity_);
  const QPointF c(width() / 2.0, height() / 2.0);
  // Moves the origin to the centre, scales, and moves it back, so everything drawn below grows
  // about the middle of the badge instead of its top left corner.
  p.translate(c);
  p.scale(scale_, scale_);
  p.translate(-c);
  const QRectF outer = QRectF(0, 0, kSize, kSize).adjusted(0.5, 0.5, -0.5, -0.5);
  const QColor accent = accent_.now();
  p.setPen(QPen(AppColorScheme::withOpacity(accent, 0.16), 1));
  p.setBrush(AppColorScheme::withOpacity(accent, 0.08));
  p.drawEllipse(outer);
  const QRectF inner(kPadding, kPadding, kSize - 2 * kPadding, kSize - 2 * kPadding);
  QLinearGradient g(inner.topLeft(), inner.bottomRight());
  g.setColorAt(0, accent);
  g.setColorAt(1, towardBlack(accent, 0.18));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(inner);
  MaterialIconPainter::paint(p, QRectF(c.x() - 14, c.y() - 14, 28, 28), icon_, Qt::white, layoutDirection());
}

// ---------------------------------------------------------------- dialog

AppDialog::AppDialog(const MaterialIcon& icon, ThemedColor accent, const QString& title, QWidget* content,
                     const QList<QWidget*>& actions, QWidget* parent)
    : QWidget(parent), accent_(accent), content_(content), actions_(actions) {
  setObjectName(QStringLiteral("AppDialog"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(kMarginH, kMarginV, kMarginH, kMarginV);
  outer->setSpacing(0);

  scroll_ = new QScrollArea();
  scroll_->setFrameShape(QFrame::NoFrame);
  // The body takes the viewport's width, so texts wrap to the card instead of running sideways,
  // where there is no scroll bar to reach them.
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Viewport, scroll area and body all stay unfilled, because the card's surface and accent band
  // are painted by the dialog behind them.
  scroll_->viewport()->setAutoFillBackground(false);
  scroll_->setAutoFillBackground(false);
  scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  outer->addWidget(scroll_, 1);

  body_ = new QWidget();
  body_->setAutoFillBackground(false);
  body_->setAttribute(Qt::WA_TranslucentBackground);
  auto* column = new QVBoxLayout(body_);
  // With actions the bottom padding goes below them: they stand outside the
  // scroll, so a long content never pushes them out of view.
  QMargins bodyPadding = kContentPadding;
  if (!actions.isEmpty()) bodyPadding.setBottom(0);
  column->setContentsMargins(bodyPadding);
  column->setSpacing(0);

  badge_ = new AppDialogIconBadge(icon, accent);
  column->addWidget(badge_, 0, Qt::AlignHCenter);
  column->addSpacing(18);
  title_ = new StyledText(title, themetext::font(&AppTextTheme::titleLarge, std::nullopt, 800),
                          themetext::color(&AppColorScheme::onSurface));
  title_->setMaxLines(0);
  title_->setHeightFactor(1.3);
  title_->setHorizontalAlignment(Qt::AlignHCenter);
  column->addWidget(title_);
  column->addSpacing(10);
  if (content != nullptr) column->addWidget(content);

  if (!actions.isEmpty()) {
    actionsArea_ = new QWidget();
    auto* area = new QVBoxLayout(actionsArea_);
    // The 22 px of bottom padding taken from the body above return here, below the actions, with a
    // 24 px gap between the content and the actions.
    area->setContentsMargins(kContentPadding.left(), 24, kContentPadding.right(), kContentPadding.bottom());
    actionsBox_ = new QWidget();
    if (actions.size() <= 2) {
      // A row in the order given; the layout puts the first at the start side.
      auto* row = new QHBoxLayout(actionsBox_);
      row->setContentsMargins(0, 0, 0, 0);
      row->setSpacing(12);
      for (QWidget* a : actions) {
        // Equal stretch and an expanding width share the row evenly: in a 440 px card two actions
        // have 440 - 48 - 12 = 380 px, so 190 each if their minimum widths allow it.
        a->setSizePolicy(QSizePolicy::Expanding, a->sizePolicy().verticalPolicy());
        row->addWidget(a, 1);
      }
    } else {
      // A column of full-width actions, the last one on top.
      auto* stack = new QVBoxLayout(actionsBox_);
      stack->setContentsMargins(0, 0, 0, 0);
      stack->setSpacing(10);
      // Actions given as A, B, C read C, B, A from top to bottom. actions_ itself keeps the order
      // given.
      for (auto it = actions.crbegin(); it != actions.crend(); ++it) {
        (*it)->setSizePolicy(QSizePolicy::Expanding, (*it)->sizePolicy().verticalPolicy());
        stack->addWidget(*it);
      }
    }
    area->addWidget(actionsBox_);
    outer->addWidget(actionsArea_);
  }
  // Called after the body's layout is in place, as QScrollArea requires of a widget handed to it.
  scroll_->setWidget(body_);
  // QScrollArea::setWidget turns the widget's background fill on, so it has to be turned off again
  // after that call or the body would cover the card's surface.
  body_->setAutoFillBackground(false);
  // The content texts' colour comes from the theme: set again after every
  // applied theme (a language switch applies one too), which would reset it.
  ThemeApplier::restyleOnApply(this, [this] {
    // content_ is a QPointer, null when no content was given or once the content has been deleted,
    // and this callback can run long after construction.
    if (content_) styleContentTexts(content_);
  });
}

AppDialogOverlay* AppDialog::show(QWidget* context, AppDialog* dialog, bool barrierDismissible,
                                  bool escapeDismissible) {
  AppDialogOverlay::Options o;
  o.placement = AppDialogOverlay::Placement::center;
  o.barrierDismissible = barrierDismissible;
  o.escapeDismissible = escapeDismissible;
  // Filling both directions makes the dialog cover the overlay, which leaves no bare scrim to
  // click. Outside taps therefore reach the dialog's own mouse handlers, which pass them on to the
  // overlay.
  o.fillWidth = true;
  o.fillHeight = true;
  AppDialogOverlay* overlay = AppDialogOverlay::open(context, dialog, o);
  EntranceEffect::play(dialog, dialogEntrance());
  return overlay;
}

// The answer arrives through signals on the GUI thread, so blocking that thread on the future
// would stop the dialog from ever being answered. Escape stays allowed, as show has it by default.
QFuture<bool> AppDialog::showForAnswer(QWidget* context, AppDialog* dialog, bool barrierDismissible) {
  auto promise = std::make_shared<QPromise<bool>>();
  QFuture<bool> answer = promise->future();
  promise->start();
  AppDialogOverlay* overlay = show(context, dialog, barrierDismissible);
  auto answerOnce = [promise](bool yes) {
    // A normal close gets here twice: first from finished with the real result, then from
    // destroyed when the overlay is deleted. The first call wins, and the second must not touch a
    // finished promise.
    if (promise->future().isFinished()) return;
    promise->addResult(yes);
    promise->finish();
  };
  QObject::connect(overlay, &AppDialogOverlay::finished, overlay, [answerOnce](const QVariant& value) {
    // The type is checked because QVariant converts other values to bool: an integer 1 answers
    // false here, as does the invalid result of Escape or an outside tap.
    answerOnce(value.typeId() == QMetaType::Bool && value.toBool());
  });
  // A window closed under the dialog answers no as well.
  QObject::connect(overlay, &QObject::destroyed, [answerOnce] { answerOnce(false); });
  return answer;
}

// Searches from widget up through its parents for an overlay, and returns false when there is
// none.
bool AppDialog::closeWith(const QWidget* widget, const QVariant& result) {
  return AppDialogOverlay::closeEnclosing(widget, result);
}

QRect AppDialog::cardRect() const { return card_; }

void AppDialog::placeCard() {
  // A 1000 px wide dialog gives the full 440 px card, a 400 px one gives 352, and anything below
  // 48 gives 0 rather than a negative width.
  const int w = qMax(0, qMin(kMaxCardWidth, width() - 2 * kMarginH));
  // heightForWidth counts in whole-dialog sizes, so the margins are added to the width going in
  // and taken off the height coming out. It does not read the outer layout's margins set below, so
  // repeated passes settle on the same card.
  const int wanted = heightForWidth(w + 2 * kMarginH) - 2 * kMarginV;
  const int h = qMax(0, qMin(wanted, height() - 2 * kMarginV));
  card_ = QRect((width() - w) / 2, (height() - h) / 2, w, h);
  // QRect::right() is left + width - 1, hence the extra 1. For a 440 px card in 1000 px, left is
  // 280 and right 719, and 1000 - 719 - 1 gives 280 again.
  layout()->setContentsMargins(card_.left(), card_.top(), width() - card_.right() - 1,
                               height() - card_.bottom() - 1);
}

void AppDialog::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeCard();
}

bool AppDialog::event(QEvent* event) {
  // The content's size changed: the card follows.
  if (event->type() == QEvent::LayoutRequest) placeCard();
  return QWidget::event(event);
}

void AppDialog::mousePressEvent(QMouseEvent* event) {
  // Remembers where the press began, so a drag that starts on the card, such as a text selection,
  // and ends outside does not dismiss the dialog.
  pressOutside_ = event->button() == Qt::LeftButton && !card_.contains(event->position().toPoint());
  event->accept();
}

void AppDialog::mouseReleaseEvent(QMouseEvent* event) {
  const bool tap = pressOutside_ && !card_.contains(event->position().toPoint());
  pressOutside_ = false;
  event->accept();
  // Outside the card is the barrier.
  if (tap) {
    // The overlay decides whether a barrier tap may close it. A dialog that stands in no overlay
    // ignores the tap.
    if (AppDialogOverlay* overlay = AppDialogOverlay::enclosing(this)) overlay->dismissByBarrier();
  }
}

QSize AppDialog::sizeHint() const {
  const int w = kMaxCardWidth + 2 * kMarginH;
  return {w, heightForWidth(w)};
}

QSize AppDialog::minimumSizeHint() const { return {2 * kMarginH + 120, 2 * kMarginV + 120}; }

int AppDialog::heightForWidth(int width) const {
  const int inner = qMax(0, width - 2 * kMarginH);
  // Asks the part's layout directly, since a scroll area's own size hint does not report the full
  // height of its content. Both parts must have a layout, which the constructor gives them.
  const auto heightOf = [inner](const QWidget* part) {
    const QLayout* layout = part->layout();
    return layout->hasHeightForWidth() ? layout->heightForWidth(inner) : layout->sizeHint().height();
  };
  const int actions = actionsArea_ != nullptr ? heightOf(actionsArea_) : 0;
  return heightOf(body_) + actions + 2 * kMarginV;
}

void AppDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) update();
  QWidget::changeEvent(event);
}

void AppDialog::paintEvent(QPaintEvent*) {
  const AppColorScheme& s = AppTheme::current().scheme;
  const bool dark = s.isDark();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset puts the 1 px outline on whole pixels and keeps it inside the card's
  // rectangle.
  const QRectF card = QRectF(cardRect()).adjusted(0.5, 0.5, -0.5, -0.5);
  BoxShadowPainter::paint(p, card, kRadius,
                          {BoxShadow{AppColorScheme::withOpacity(s.shadow, dark ? 0.5 : 0.18), {0, 18}, 40}});
  QPainterPath shape;
  shape.addRoundedRect(card, kRadius, kRadius);
  p.fillPath(shape, dark ? s.surfaceContainerHigh : s.surfaceContainerLowest);
  // The accent band across the top, fading to nothing.
  QLinearGradient band(card.topLeft(), QPointF(card.left(), card.top() + kBandHeight));
  const QColor accent = accent_.now();
  band.setColorAt(0, AppColorScheme::withOpacity(accent, dark ? 0.18 : 0.10));
  band.setColorAt(1, AppColorScheme::withOpacity(accent, 0.0));
  // The clip keeps the band inside the rounded corners. It is undone before the outline is drawn,
  // because the outline is centred on that same path and would lose its outer half.
  p.save();
  p.setClipPath(shape);
  p.fillRect(QRectF(card.left(), card.top(), card.width(), kBandHeight), band);
  p.restore();
  p.setPen(QPen(AppColorScheme::withOpacity(s.outlineVariant, dark ? 0.5 : 0.8), 1));
  p.setBrush(Qt::NoBrush);
  p.drawPath(shape);
}

}  // namespace quorvi
