#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QVariantAnimation;

namespace quorvi {

class KitFlowLayout;
class StyledText;

/// The stepper's header: "Step N of M" with the current step's label, one
/// progress segment per step, and for every earlier step with a choice a
/// chip that leads back to it.
class SessionStepper final : public QWidget {
  Q_OBJECT
public:
  SessionStepper(int currentIndex, QStringList labels, QList<std::optional<QString>> selections,
                 std::function<void(int)> onStepTapped, QWidget* parent = nullptr);

  void setSteps(int currentIndex, QStringList labels, QList<std::optional<QString>> selections);

  [[nodiscard]] int currentIndex() const { return current_; }
  [[nodiscard]] QString headline() const;
  /// The chips shown, in step order; each is named "session-step-chip-<index>".
  [[nodiscard]] QList<QWidget*> chips() const;

  static constexpr int kAnimationMs = 220;

private:
  void rebuildChips();

  int current_ = 0;
  QStringList labels_;
  QList<std::optional<QString>> selections_;
  std::function<void(int)> onTap_;
  StyledText* counter_ = nullptr;
  StyledText* label_ = nullptr;
  QWidget* bar_ = nullptr;
  QWidget* chipBox_ = nullptr;
  KitFlowLayout* chipFlow_ = nullptr;
};

}  // namespace quorvi
