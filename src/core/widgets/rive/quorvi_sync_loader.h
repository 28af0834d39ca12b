#pragma once

#include "core/widgets/rive/vector_animation_runtime.h"

#include <QWidget>

#include <memory>

namespace quorvi {

class CircularSpinner;

/// A square looping animation of a running load or synchronisation
/// ("isLoading" of "LoadingStateMachine" in "assets/rive/loading.riv"). Until
/// it is ready, or when it cannot load, the theme's standard spinner stands
/// centred in the box.
class QuorviSyncLoader : public QWidget {
  Q_OBJECT
public:
  explicit QuorviSyncLoader(qreal size, bool isLoading = true, QWidget* parent = nullptr);
  ~QuorviSyncLoader() override;

  [[nodiscard]] qreal loaderSize() const { return size_; }
  [[nodiscard]] bool isLoading() const { return loading_; }
  [[nodiscard]] bool isReady() const { return ready_; }
  /// The fallback spinner; hidden once the animation is ready.
  [[nodiscard]] CircularSpinner* fallback() const { return fallback_; }

  [[nodiscard]] QSize sizeHint() const override;

  static constexpr const char* kAsset = "assets/rive/loading.riv";
  static constexpr const char* kStateMachine = "LoadingStateMachine";
  static constexpr const char* kLoadingInput = "isLoading";

protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void updateLoadingState();

  qreal size_;
  bool loading_;
  bool started_ = false;
  bool ready_ = false;
  CircularSpinner* fallback_;
  std::unique_ptr<VectorAnimationController> controller_;
};

}  // namespace quorvi
