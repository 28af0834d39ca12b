#pragma once

#include "features/teacher_profile/presentation/widgets/wizard_blocks/block_button.h"

namespace quorvi::wizard_blocks {

/// A rounded selectable chip: filled with the primary colour and a check
/// mark before the bold label while selected; a faint primary tint with an
/// outline otherwise. Announced as a checkable button with its state.
class ToggleChip final : public SelectableBlockButton {
  Q_OBJECT
public:
  ToggleChip(const QString& label, bool selected, std::function<void()> onTap, QWidget* parent = nullptr);

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  [[nodiscard]] QFont labelFont() const;
};

}  // namespace quorvi::wizard_blocks
