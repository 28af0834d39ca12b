#pragma once

#include <QAbstractButton>

#include <functional>

class QVariantAnimation;

namespace quorvi::wizard_blocks {

/// A rounded selectable chip: filled with the primary colour and a check
/// mark before the bold label while selected; a faint primary tint with an
/// outline otherwise. Announced as a checkable button with its state.
class ToggleChip final : public QAbstractButton {
  Q_OBJECT
public:
  ToggleChip(const QString& label, bool selected, std::function<void()> onTap, QWidget* parent = nullptr);
  ~ToggleChip() override;

  [[nodiscard]] QString label() const { return text(); }
  [[nodiscard]] bool isSelected() const { return selected_; }
  void setSelected(bool selected);

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

  static constexpr int kAnimationMs = 160;

protected:
  void paintEvent(QPaintEvent* event) override;
  void nextCheckState() override {}
  void changeEvent(QEvent* event) override;

private:
  [[nodiscard]] QFont labelFont() const;

  std::function<void()> onTap_;
  bool selected_;
  double progress_;  // 0 unselected .. 1 selected
  QVariantAnimation* animation_ = nullptr;
};

}  // namespace quorvi::wizard_blocks
