#pragma once

#include "core/widgets/icons/material_icon.h"
#include "features/teacher_profile/presentation/widgets/wizard_blocks/block_button.h"

namespace quorvi {
class KitTextBlock;
}

namespace quorvi::wizard_blocks {

/// One option of the stage grid: the icon, the label (two lines at most) and
/// a round mark that fills with a check while selected. Announced as a
/// checkable button with its state.
class StageTile final : public SelectableBlockButton {
  Q_OBJECT
public:
  StageTile(const QString& label, MaterialIcon icon, bool selected, std::function<void()> onTap,
            QWidget* parent = nullptr);

  [[nodiscard]] MaterialIcon stageIcon() const { return icon_; }

  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

  static constexpr int kMinHeight = 58;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void selectionChanged() override { restyle(); }

private:
  void restyle();
  void placeLabel();
  [[nodiscard]] int labelRoom(int width) const;

  MaterialIcon icon_;
  KitTextBlock* label_ = nullptr;
};

}  // namespace quorvi::wizard_blocks
