/*
 * Routes clicks into a stored callback and layers on it a selected state whose look follows a
 * progress value. A click only runs the callback; the selection moves through setSelected().
 */
#include "features/teacher_profile/presentation/widgets/wizard_blocks/block_button.h"

#include "core/widgets/filters/kit_motion.h"

namespace quorvi::wizard_blocks {

BlockButton::BlockButton(std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), onTap_(std::move(onTap)) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_Hover);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (onTap_) onTap_();
  });
}

SelectableBlockButton::SelectableBlockButton(const QString& label, bool selected, std::function<void()> onTap,
                                             QWidget* parent)
    : BlockButton(std::move(onTap), parent), selected_(selected), progress_(selected ? 1 : 0) {
  setText(label);
  setAccessibleName(label);
  // Checkable so the state can be announced; the empty nextCheckState() keeps a click from
  // flipping it.
  setCheckable(true);
  setChecked(selected);
}

SelectableBlockButton::~SelectableBlockButton() = default;

void SelectableBlockButton::setSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  setChecked(selected);
  selectionChanged();
  kitAnimate(animation_, this, progress_, selected ? 1.0 : 0.0, kAnimationMs, [this](double v) {
    progress_ = v;
    // A subclass's size may depend on the progress, so every step asks for a new layout too.
    updateGeometry();
    update();
  });
}

}  // namespace quorvi::wizard_blocks
