#pragma once

#include "core/widgets/icons/material_icon.h"

#include <QAbstractButton>

#include <functional>

class QVariantAnimation;

namespace quorvi {
class KitTextBlock;
}

namespace quorvi::wizard_blocks {

/// One option of the stage grid: the icon, the label (two lines at most) and
/// a round mark that fills with a check while selected. Announced as a
/// checkable button with its state.
class StageTile final : public QAbstractButton {
  Q_OBJECT
public:
  StageTile(const QString& label, MaterialIcon icon, bool selected, std::function<void()> onTap,
            QWidget* parent = nullptr);
  ~StageTile() override;

  [[nodiscard]] QString label() const { return text(); }
  [[nodiscard]] MaterialIcon stageIcon() const { return icon_; }
  [[nodiscard]] bool isSelected() const { return selected_; }
  void setSelected(bool selected);

  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

  static constexpr int kMinHeight = 58;
  static constexpr int kAnimationMs = 160;

protected:
  void paintEvent(QPaintEvent* event) override;
  void nextCheckState() override {}
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void restyle();
  void placeLabel();
  [[nodiscard]] int labelRoom(int width) const;

  MaterialIcon icon_;
  std::function<void()> onTap_;
  bool selected_;
  double progress_;  // 0 unselected .. 1 selected
  QVariantAnimation* animation_ = nullptr;
  KitTextBlock* label_ = nullptr;
};

}  // namespace quorvi::wizard_blocks
