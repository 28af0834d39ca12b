/*
 * Shows how far the form has come: a step counter with the step's label, a segmented bar, and a
 * chip for each earlier step that has a selection. New data comes in through setSteps(); the
 * constructor builds the parts and then calls it, and it passes the clamped step to the bar and
 * rebuilds the chips. Tapping a chip reports its step index through the callback and changes no
 * step by itself.
 */
#include "features/sessions/presentation/widgets/add_edit_session/session_stepper.h"

#include "core/widgets/cards/theme_text.h"
#include "core/widgets/forms/kit_flow_layout.h"
#include "core/widgets/motion/reduce_motion.h"
#include "features/sessions/presentation/widgets/add_edit_session/add_edit_session_kit.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace quorvi {

namespace {

inline constexpr MaterialIcon kStepperCheckIcon{0xe5ca, MaterialIconStyle::rounded};

// One segment per step; segments up to the current one are filled, the
// fill moving over 220 ms when the step changes.
class SessionStepperBar final : public QWidget {
public:
  explicit SessionStepperBar(QWidget* parent) : QWidget(parent) {
    setFixedHeight(6);
    animation_ = new QVariantAnimation(this);
    animation_->setDuration(SessionStepper::kAnimationMs);
    QObject::connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
      shown_ = v.toDouble();
      update();
    });
  }

  // Jumps straight to the step when motion is reduced or the bar is not visible, which covers the
  // call made while the stepper is being constructed.
  void setSteps(int count, int current) {
    count_ = count;
    if (ReduceMotion::enabled() || !isVisible()) {
      animation_->stop();
      shown_ = current;
      update();
      return;
    }
    // Stopping first and starting from shown_ lets a change in mid-run go on from the drawn
    // position. Both ends are doubles because QVariantAnimation interpolates between values of the
    // same type.
    animation_->stop();
    animation_->setStartValue(shown_);
    animation_->setEndValue(double(current));
    animation_->start();
  }

protected:
  void paintEvent(QPaintEvent*) override {
    // Also keeps the width calculation below from dividing by zero.
    if (count_ <= 0) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColorScheme& scheme = AppTheme::current().scheme;
    constexpr double gap = 4;
    // Four segments in 312 pixels: (312 - 12) / 4 = 75 each, starting at 0, 79, 158 and 237.
    const double w = (width() - gap * (count_ - 1)) / count_;
    for (int i = 0; i < count_; ++i) {
      // Fully on at or below the shown index, blending while it moves.
      const double on = std::clamp(shown_ - i + 1, 0.0, 1.0);
      QColor c = scheme.surfaceContainerHighest;
      const QColor p = scheme.primary;
      // Mixes each colour channel by that share: with shown_ at 1.5, segments 0 and 1 are full,
      // segment 2 is half way and segment 3 is off.
      c = QColor::fromRgbF(float(c.redF() + (p.redF() - c.redF()) * on), float(c.greenF() + (p.greenF() - c.greenF()) * on),
                           float(c.blueF() + (p.blueF() - c.blueF()) * on));
      // QPainter does not mirror for right-to-left layouts, so the first segment is placed at the
      // right edge by hand.
      const double x = layoutDirection() == Qt::RightToLeft ? width() - (i + 1) * w - i * gap : i * (w + gap);
      QPainterPath path;
      path.addRoundedRect(QRectF(x, 1, w, height() - 2), 2, 2);
      painter.fillPath(path, c);
    }
  }

private:
  int count_ = 0;
  double shown_ = 0;
  QVariantAnimation* animation_ = nullptr;
};

}  // namespace

SessionStepper::SessionStepper(int currentIndex, QStringList labels, QList<std::optional<QString>> selections,
                               std::function<void(int)> onStepTapped, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onStepTapped)) {
  setObjectName(QStringLiteral("SessionStepper"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 8, 16, 8);
  column->setSpacing(8);
  auto* line = new QHBoxLayout();
  line->setSpacing(8);
  counter_ = sessionFormText({}, &AppTextTheme::bodyMedium, &AppColorScheme::onSurfaceVariant, 0, 1);
  counter_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  label_ = sessionFormText({}, &AppTextTheme::titleSmall, &AppColorScheme::primary, 700, 1);
  line->addWidget(counter_);
  line->addWidget(label_, 1);
  column->addLayout(line);
  bar_ = new SessionStepperBar(this);
  column->addWidget(bar_);
  chipBox_ = new QWidget(this);
  chipFlow_ = new KitFlowLayout(6, 6, chipBox_);
  chipFlow_->setContentsMargins(0, 0, 0, 0);
  column->addWidget(chipBox_);
  // Must come last, as it writes to the labels, the bar and the chip layout created above.
  setSteps(currentIndex, std::move(labels), std::move(selections));
}

void SessionStepper::setSteps(int currentIndex, QStringList labels, QList<std::optional<QString>> selections) {
  labels_ = std::move(labels);
  selections_ = std::move(selections);
  // An index past the end shows the last step: 5 with four labels becomes 3, so step 4 of 4. The
  // empty case is split off because std::clamp is undefined when its upper bound, here -1, is
  // below the lower.
  current_ = labels_.isEmpty() ? 0 : std::clamp(currentIndex, 0, int(labels_.size()) - 1);
  const AppLocalizations& texts = AppLocalizations::of(this);
  const QString n = QString::number(current_ + 1);
  const QString m = QString::number(labels_.size());
  counter_->setText(texts.isEnglish() ? QStringLiteral("Step %1 of %2").arg(n, m)
                                      : QStringLiteral("خطوة %1 من %2").arg(n, m));
  label_->setText(labels_.value(current_));
  static_cast<SessionStepperBar*>(bar_)->setSteps(int(labels_.size()), current_);
  rebuildChips();
}

QString SessionStepper::headline() const { return counter_->text() + QLatin1Char(' ') + label_->text(); }

// Steps without a selection have no chip, so a position in this list is not a step index; the
// object name carries that.
QList<QWidget*> SessionStepper::chips() const {
  QList<QWidget*> out;
  for (int i = 0; i < chipFlow_->count(); ++i) {
    if (QWidget* w = chipFlow_->itemAt(i)->widget()) out << w;
  }
  return out;
}

void SessionStepper::rebuildChips() {
  while (QLayoutItem* item = chipFlow_->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      // A tap on a chip can lead back here through the callback, so the chip is deleted later and
      // not in the middle of its own handler; hiding it takes it out of view at once.
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  // With current_ at 2 and selections for steps 0 and 2, one chip appears, for step 0.
  for (int i = 0; i < current_ && i < selections_.size(); ++i) {
    const std::optional<QString>& text = selections_.at(i);
    if (!text || text->isEmpty()) continue;
    auto* chip = new SessionFormTile({themetext::color(&AppColorScheme::primary, 0.08),
                                      themetext::color(&AppColorScheme::primary, 0.3), 1, 12},
                                     [this, i] {
                                       if (onTap_) onTap_(i);
                                     },
                                     chipBox_);
    chip->setObjectName(QStringLiteral("session-step-chip-%1").arg(i));
    chip->setToolTip(labels_.value(i));
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(8, 4, 10, 4);
    row->setSpacing(4);
    row->addWidget(new SessionFormIcon(kStepperCheckIcon, 14, themetext::color(&AppColorScheme::primary), chip));
    auto* label = sessionFormText(*text, &AppTextTheme::labelMedium, &AppColorScheme::primary, 600, 1);
    label->setMaximumWidth(260);
    row->addWidget(label);
    chipFlow_->addWidget(chip);
  }
  // An empty box is hidden so the column reserves no room or spacing for it.
  chipBox_->setVisible(chipFlow_->count() > 0);
}

}  // namespace quorvi
