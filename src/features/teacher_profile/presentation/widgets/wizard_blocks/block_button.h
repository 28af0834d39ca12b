#pragma once

#include <QAbstractButton>

#include <functional>

class QVariantAnimation;

namespace quorvi::wizard_blocks {

/// A painted button of the wizard's blocks: a pointing hand, focus, a
/// repaint on hover; every click runs `onTap`.
class BlockButton : public QAbstractButton {
  Q_OBJECT
public:
  explicit BlockButton(std::function<void()> onTap, QWidget* parent = nullptr);

private:
  std::function<void()> onTap_;
};

/// A block button with a selected state (announced as checked) whose look
/// moves between its two states over 160 ms.
class SelectableBlockButton : public BlockButton {
  Q_OBJECT
public:
  SelectableBlockButton(const QString& label, bool selected, std::function<void()> onTap, QWidget* parent = nullptr);
  ~SelectableBlockButton() override;

  [[nodiscard]] QString label() const { return text(); }
  [[nodiscard]] bool isSelected() const { return selected_; }
  void setSelected(bool selected);

  static constexpr int kAnimationMs = 160;

protected:
  /// 0 not selected .. 1 selected, animated.
  [[nodiscard]] double selectionProgress() const { return progress_; }
  /// Called once the selected state has changed, before the look animates.
  virtual void selectionChanged() {}
  void nextCheckState() override {}

private:
  bool selected_;
  double progress_;
  QVariantAnimation* animation_ = nullptr;
};

}  // namespace quorvi::wizard_blocks
