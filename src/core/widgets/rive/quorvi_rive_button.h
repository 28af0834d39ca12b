#pragma once

#include "core/widgets/rive/vector_animation_runtime.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QGraphicsOpacityEffect;
class QVariantAnimation;

namespace quorvi {

class CircularSpinner;

/// A button whose face is an animation reacting to the press ("isPressed" of
/// "ButtonStateMachine" in "assets/rive/button.riv"). Until the animation is
/// ready, or when it cannot load, the face is a #254F9D rounded rectangle;
/// the button works the same either way. While busy the label cross-fades
/// into a small white spinner, presses do nothing and accessibility reports
/// the button disabled.
class QuorviRiveButton : public QWidget {
  Q_OBJECT
public:
  QuorviRiveButton(std::function<void()> onTap, QWidget* child, bool isLoading = false, QWidget* parent = nullptr);
  ~QuorviRiveButton() override;

  void setOnTap(std::function<void()> onTap);
  [[nodiscard]] bool isLoading() const { return loading_; }
  void setLoading(bool loading);
  [[nodiscard]] QWidget* child() const { return child_; }
  [[nodiscard]] CircularSpinner* spinner() const { return spinner_; }
  /// The label's opacity (1 when not busy, 0 when busy, between while fading).
  [[nodiscard]] qreal labelOpacity() const;

  [[nodiscard]] bool isReady() const { return ready_; }
  [[nodiscard]] bool hasController() const { return controller_ != nullptr; }
  /// The value last given to "isPressed"; false when there is no input.
  [[nodiscard]] bool pressInputValue() const;
  /// The face's rectangle (at most 300 × 56, centred).
  [[nodiscard]] QRect faceRect() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

  static constexpr int kFaceWidth = 300;
  static constexpr int kFaceHeight = 56;
  static constexpr int kFaceRadius = 12;
  static constexpr int kCrossFadeMs = 180;
  static constexpr const char* kAsset = "assets/rive/button.riv";
  static constexpr const char* kStateMachine = "ButtonStateMachine";
  static constexpr const char* kPressInput = "isPressed";

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

private:
  void onRiveInit();
  void setPressInput(bool value);
  void onTapDown();
  void onTapUp();
  void onTapCancel();
  void placeLabel();
  void crossFade();

  std::function<void()> onTap_;
  QPointer<QWidget> child_;
  CircularSpinner* spinner_;
  QGraphicsOpacityEffect* childOpacity_;
  QGraphicsOpacityEffect* spinnerOpacity_;
  QVariantAnimation* fade_;
  bool loading_ = false;
  bool pressed_ = false;
  bool started_ = false;
  bool ready_ = false;
  std::unique_ptr<VectorAnimationController> controller_;
  VectorAnimationBoolInput* pressInput_ = nullptr;
};

}  // namespace quorvi
