/*
 * Builds and paints a gradient header with a back button, titles, a progress bar and a row of step
 * nodes. WizardHeader turns its Config into one StepNode::Config per step and hands these down;
 * taps travel back up through callbacks that read the header's current Config. Two animations run
 * separately: each node blends from its previous look to its new one, and the header moves
 * progress_, which the bar reads by reference. Nodes survive a new Config as long as the number of
 * steps stays the same, which is what lets their look changes animate.
 */
#include "features/teacher_profile/presentation/widgets/wizard_blocks/wizard_header.h"

#include "core/theme/app_theme.h"
#include "core/utils/arabic_numerals.h"
#include "core/widgets/filters/kit_buttons.h"
#include "core/widgets/filters/kit_geometry.h"
#include "core/widgets/filters/kit_motion.h"
#include "core/widgets/filters/kit_text_block.h"
#include "features/teacher_profile/presentation/widgets/wizard_blocks/wizard_block_colors.h"
#include "l10n/app_localizations.h"
#include "core/widgets/buttons/app_back_button.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace quorvi::wizard_blocks {

namespace {

// Every circle is centred in this fixed area, whatever its diameter, so the labels of all nodes
// start at the same height, 44 + 6 = 50.
constexpr int kStepCircleArea = 44;
constexpr int kStepLabelGap = 6;

/// How a node's circle looks in one of its three states.
struct StepCircleLook {
  double diameter;
  QColor fill;
  QColor ring;
};

StepCircleLook stepCircleLook(StepNode::Look look) {
  const QColor white(Qt::white);
  switch (look) {
    // The invisible ring is white at zero opacity, not transparent black, so that mixing it with
    // another ring changes only the alpha and never passes through grey.
    case StepNode::Look::current: return {40, white, AppColorScheme::withOpacity(white, 0)};
    case StepNode::Look::done:
      return {32, AppColorScheme::withOpacity(white, 0.22), AppColorScheme::withOpacity(white, 0)};
    case StepNode::Look::pending:
      return {32, AppColorScheme::withOpacity(white, 0), AppColorScheme::withOpacity(white, 0.45)};
  }
  // Reached only by a value outside the enum, since the switch returns for each named look.
  return {32, white, white};
}

AppTextStyle stepLabelStyle(const AppTheme& theme, StepNode::Look look) {
  const AppTextStyle base = theme.textTheme.labelMedium.withSize(12);
  switch (look) {
    case StepNode::Look::current: return base.withWeight(800).withColor(Qt::white);
    case StepNode::Look::done: return base.withWeight(600).withColor(AppColorScheme::withOpacity(Qt::white, 0.88));
    case StepNode::Look::pending: return base.withWeight(500).withColor(AppColorScheme::withOpacity(Qt::white, 0.62));
  }
  return base;
}

QString headerBackTooltip() { return AppLocalizations::current().pick(u"رجوع", u"Back"); }

/// The thin bar under the title: white on translucent white.
class WizardProgressBar final : public QWidget {
public:
  // Keeps a reference to the caller's number, not a copy. The number must stay alive while the bar
  // paints, and whoever changes it must call update(), as the bar cannot notice the change.
  explicit WizardProgressBar(const double& value, QWidget* parent) : QWidget(parent), value_(value) {
    setFixedHeight(WizardHeader::kProgressHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = rect();
    const double radius = track.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColorScheme::withOpacity(Qt::white, 0.18));
    painter.drawRoundedRect(track, radius, radius);
    // Values outside 0 to 1 are clamped, and at zero only the track is drawn. A value of 0.5 fills
    // half of the width from the start edge.
    const double w = track.width() * qBound(0.0, value_, 1.0);
    if (w <= 0) return;
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(kitVisualRect(*this, QRectF(0, 0, w, track.height())), radius, radius);
  }

private:
  const double& value_;
};

}  // namespace

// ---------------------------------------------------------------------------
// StepNode

StepNode::StepNode(Config config, QWidget* parent) : QAbstractButton(parent), config_(std::move(config)) {
  from_ = look();
  shift_ = 1;
  setCheckable(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_Hover);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // The label may wrap to two lines, so the node's height depends on the width the row gives it.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  label_ = new KitTextBlock([](const AppTheme& theme) { return theme.textTheme.labelMedium; }, this);
  // Lets taps on the text reach the node, which is the button.
  label_->setAttribute(Qt::WA_TransparentForMouseEvents);
  label_->setMaxLines(2);
  label_->setCentered(true);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (config_.enabled && config_.onTap) config_.onTap();
  });
  applyConfig(false);
}

StepNode::~StepNode() = default;

// Current wins over done, so a node with both flags set still looks current.
StepNode::Look StepNode::look() const {
  if (config_.current) return Look::current;
  return config_.done ? Look::done : Look::pending;
}

void StepNode::setConfig(Config config) {
  // The old look must be read before config_ is replaced, because look() is derived from it.
  const Look before = look();
  config_ = std::move(config);
  if (look() != before) {
    from_ = before;
    applyConfig(true);
  } else {
    applyConfig(false);
  }
}

void StepNode::applyConfig(bool animate) {
  const Look now = look();
  setText(config_.info.label);
  setAccessibleName(config_.info.label);
  setChecked(config_.current);
  setEnabled(config_.enabled);
  setCursor(config_.enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
  label_->setText(config_.info.label);
  // The look is captured by value, so the label's style has to be set again whenever the look
  // changes.
  label_->setStyleOf([now](const AppTheme& theme) { return stepLabelStyle(theme, now); });
  if (animate) {
    // Starting from zero here makes any paint before the first animation step show the old look.
    shift_ = 0;
    kitAnimate(animation_, this, 0.0, 1.0, kAnimationMs, [this](double v) {
      shift_ = v;
      update();
    }, QEasingCurve::OutCubic);
  } else {
    from_ = now;
    shift_ = 1;
  }
  // A new text or style can change the label's height without a resize event, so the label is
  // placed here too, and updateGeometry makes the row ask for the node's height again.
  placeLabel();
  updateGeometry();
  update();
}

// Adds the wrapped label's height to the fixed part: a label 16 high gives 44 + 6 + 16 = 66. A
// width of zero or less is measured as 1.
int StepNode::heightForWidth(int width) const {
  return kStepCircleArea + kStepLabelGap + label_->heightForWidth(qMax(1, width));
}

QSize StepNode::sizeHint() const { return {96, heightForWidth(96)}; }

QSize StepNode::minimumSizeHint() const { return {48, heightForWidth(48)}; }

void StepNode::placeLabel() {
  const int h = label_->heightForWidth(qMax(1, width()));
  label_->setGeometry(0, kStepCircleArea + kStepLabelGap, width(), h);
}

void StepNode::resizeEvent(QResizeEvent* event) {
  QAbstractButton::resizeEvent(event);
  placeLabel();
}

// Blends the circle from from_ to the present look by shift_. From pending to current at 0.5, the
// diameter is 32 + 8 * 0.5 = 36.
void StepNode::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const AppColorScheme& s = AppTheme::current().scheme;
  const Look to = look();
  const StepCircleLook a = stepCircleLook(from_);
  const StepCircleLook b = stepCircleLook(to);
  const double t = shift_;
  const double d = a.diameter + (b.diameter - a.diameter) * t;
  const QRectF circle(width() / 2.0 - d / 2, kStepCircleArea / 2.0 - d / 2, d, d);

  if (to == Look::current && t > 0) {
    // A soft shadow under the current circle.
    for (int i = 3; i >= 1; --i) {
      painter.setPen(Qt::NoPen);
      // The three ellipses are drawn from largest to smallest and overlap, so the faint black adds
      // up towards the circle; the alpha grows with the transition.
      painter.setBrush(QColor(0, 0, 0, int(14 * t)));
      painter.drawEllipse(circle.adjusted(-i, -i + 2, i, i + 2));
    }
  }
  const QColor ring = mixColor(a.ring, b.ring, t);
  painter.setPen(ring.alpha() > 0 ? QPen(ring, 1.5) : QPen(Qt::NoPen));
  painter.setBrush(mixColor(a.fill, b.fill, t));
  painter.drawEllipse(circle.adjusted(0.75, 0.75, -0.75, -0.75));
  if (isEnabled() && (underMouse() || hasFocus() || isDown())) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColorScheme::withOpacity(Qt::white, isDown() ? 0.18 : 0.10));
    painter.drawEllipse(circle.adjusted(-4, -4, 4, 4));
  }

  // Draws the icon, check or number of one look at the given opacity, then restores full opacity
  // for whatever is painted next.
  const auto drawContent = [&](Look look, double opacity) {
    if (opacity <= 0.01) return;
    painter.setOpacity(opacity);
    switch (look) {
      case Look::current: config_.info.icon.paint(painter, circle, 20, s.primary, layoutDirection()); break;
      case Look::done: KitIcon(KitLine::check).paint(painter, circle, 18, Qt::white, layoutDirection()); break;
      case Look::pending: {
        QFont f = AppTheme::current().textTheme.labelLarge.withSize(13).withWeight(700).font();
        painter.setFont(f);
        painter.setPen(AppColorScheme::withOpacity(Qt::white, 0.7));
        painter.drawText(circle, Qt::AlignCenter,
                         ArabicNumerals::localize(QString::number(config_.index + 1),
                                                  AppLocalizations::of(this).localeName()));
        break;
      }
    }
    painter.setOpacity(1);
  };
  // During a transition the two contents cross-fade: at t = 0.25 the old one has opacity 0.75 and
  // the new one 0.25. At rest a single content is drawn at full opacity.
  if (from_ != to) drawContent(from_, 1 - t);
  drawContent(to, from_ != to ? t : 1.0);
}

void StepNode::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) update();
  QAbstractButton::changeEvent(event);
}

// ---------------------------------------------------------------------------
// WizardHeader

WizardHeader::WizardHeader(Config config, QWidget* parent) : QWidget(parent), config_(std::move(config)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 14, 16, 18);
  column->setSpacing(14);

  auto* top = new QHBoxLayout();
  top->setContentsMargins(0, 0, 0, 0);
  top->setSpacing(8);
  auto* backSlot = new QWidget(this);
  // The slot keeps its width when the back button is hidden, so the titles do not shift.
  backSlot->setFixedWidth(kSlotWidth);
  auto* backLayout = new QHBoxLayout(backSlot);
  backLayout->setContentsMargins(0, 0, 0, 0);
  auto* back = new AppBackButton([this] {
    if (config_.onBack) config_.onBack();
  }, backSlot, 26);
  back->setObjectName(QStringLiteral("wizard-header-back"));
  back->setIconColorOverride(QColor(Qt::white));
  backLayout->addWidget(back);
  back_ = back;
  top->addWidget(backSlot, 0, Qt::AlignTop);

  auto* titles = new QVBoxLayout();
  titles->setContentsMargins(0, 0, 0, 0);
  titles->setSpacing(2);
  title_ = new KitTextBlock(
      [](const AppTheme& theme) { return theme.textTheme.titleLarge.withSize(20).withWeight(800).withColor(Qt::white); },
      this);
  title_->setCentered(true);
  subtitle_ = new KitTextBlock(
      [](const AppTheme& theme) {
        return theme.textTheme.bodySmall.withSize(12.5).withColor(AppColorScheme::withOpacity(Qt::white, 0.78));
      },
      this);
  subtitle_->setCentered(true);
  titles->addWidget(title_);
  titles->addWidget(subtitle_);
  top->addLayout(titles, 1);
  // An empty counterpart of the back slot; the equal widths keep the titles centred in the header.
  auto* endSlot = new QWidget(this);
  endSlot->setFixedWidth(kSlotWidth);
  top->addWidget(endSlot);
  column->addLayout(top);

  // The bar keeps a reference to progress_, which is why applyConfig updates the bar after each
  // change of that field.
  progressBar_ = new WizardProgressBar(progress_, this);
  column->addWidget(progressBar_);

  nodeRow_ = new QWidget(this);
  auto* nodes = new QHBoxLayout(nodeRow_);
  nodes->setContentsMargins(0, 0, 0, 0);
  nodes->setSpacing(6);
  column->addWidget(nodeRow_);

  // Must come after all the widgets above exist, since it fills the titles, the node row and the
  // bar. Nothing animates on the first display.
  applyConfig(false);
  retranslate();
}

WizardHeader::~WizardHeader() = default;

void WizardHeader::setConfig(Config config) {
  config_ = std::move(config);
  applyConfig(true);
}

QAbstractButton* WizardHeader::backButton() const { return config_.onBack ? back_ : nullptr; }

// Counts the current step as reached: with four steps, step 0 gives 0.25 and step 3 gives 1.
// Without steps it returns 0 instead of dividing by zero.
double WizardHeader::targetProgress() const {
  if (config_.steps.isEmpty()) return 0;
  return double(config_.currentStep + 1) / double(config_.steps.size());
}

void WizardHeader::applyConfig(bool animate) {
  title_->setText(config_.title);
  subtitle_->setText(config_.subtitle);
  subtitle_->setVisible(!config_.subtitle.isEmpty());
  back_->setVisible(static_cast<bool>(config_.onBack));

  auto* row = static_cast<QHBoxLayout*>(nodeRow_->layout());
  // Only a changed number of steps rebuilds the nodes. Otherwise the same nodes get the new data
  // below and can compare it with their old look.
  if (nodes_.size() != config_.steps.size()) {
    qDeleteAll(nodes_);
    nodes_.clear();
    for (qsizetype i = 0; i < config_.steps.size(); ++i) {
      auto* node = new StepNode({}, nodeRow_);
      row->addWidget(node, 1, Qt::AlignTop);
      nodes_.append(node);
    }
  }
  for (qsizetype i = 0; i < nodes_.size(); ++i) {
    const int index = int(i);
    StepNode::Config node;
    node.info = config_.steps[i];
    node.index = index;
    node.current = index == config_.currentStep;
    // A visited step stays done after going back. With current step 1 and maxStepReached 3, nodes
    // 0, 2 and 3 are done, node 1 is current, and node 4 is pending and disabled.
    node.done = !node.current && (index < config_.currentStep || index <= config_.maxStepReached);
    node.enabled = index <= config_.maxStepReached;
    // The index is captured by value, as the loop variable is gone by the time of a tap, while the
    // callback is looked up in config_ at that moment.
    node.onTap = [this, index] {
      if (config_.onStepTapped) config_.onStepTapped(index);
    };
    nodes_[i]->setConfig(std::move(node));
  }

  const double target = targetProgress();
  if (animate) {
    // Starts from the value now shown, so a step change during a running animation continues from
    // there without a jump.
    kitAnimate(animation_, this, progress_, target, kProgressAnimationMs, [this](double v) {
      progress_ = v;
      progressBar_->update();
    }, QEasingCurve::OutCubic);
  } else {
    progress_ = target;
    progressBar_->update();
  }
}

// Covers only the back button's texts; the titles and step labels come from the owner's Config.
void WizardHeader::retranslate() {
  back_->setToolTip(headerBackTooltip());
  back_->setAccessibleName(headerBackTooltip());
}

void WizardHeader::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const AppColorScheme& s = AppTheme::current().scheme;
  // The dark scheme's primary is light: darken both ends there so the white
  // texts keep their contrast.
  const QColor black(Qt::black);
  const QColor primary = s.isDark() ? mixColor(s.primary, black, 0.35) : s.primary;
  // The end colour is darker than the start in both schemes: a channel of 200 runs from 200 to 130
  // in the light scheme and from 130 to 80 in the dark one.
  const QColor deep = mixColor(s.primary, black, s.isDark() ? 0.6 : 0.35);
  const QRectF r = rect();
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  // From the top start corner to the bottom end corner.
  QLinearGradient gradient(rtl ? r.topRight() : r.topLeft(), rtl ? r.bottomLeft() : r.bottomRight());
  gradient.setColorAt(0, primary);
  gradient.setColorAt(1, deep);
  painter.fillRect(r, gradient);
}

void WizardHeader::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  // The gradient's corners depend on the layout direction, so a change of direction needs a
  // repaint as well.
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LayoutDirectionChange) update();
  QWidget::changeEvent(event);
}

}  // namespace quorvi::wizard_blocks
