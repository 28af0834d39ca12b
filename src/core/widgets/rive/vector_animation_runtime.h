#pragma once

#include <QByteArray>
#include <QRectF>
#include <QString>

#include <expected>
#include <memory>

class QPainter;

namespace quorvi {

/// How an animation's artboard fills its box.
enum class AnimationFit { cover, contain };

/// A boolean input of a state machine.
class VectorAnimationBoolInput {
public:
  virtual ~VectorAnimationBoolInput() = default;
  [[nodiscard]] virtual bool value() const = 0;
  virtual void setValue(bool value) = 0;
};

/// A decoded animation file.
class VectorAnimationFile {
public:
  virtual ~VectorAnimationFile() = default;
};

/// A state machine of a file's default artboard, playing. Destroying it
/// releases it.
class VectorAnimationController {
public:
  virtual ~VectorAnimationController() = default;
  /// The state machine's boolean input of that name; null when it has none.
  [[nodiscard]] virtual VectorAnimationBoolInput* boolInput(const QString& name) = 0;
  /// Draws the current frame into `box`, centred, by `fit`.
  virtual void paint(QPainter& painter, const QRectF& box, AnimationFit fit) = 0;
  /// A pointer event over the drawing, in box coordinates.
  virtual void pointer(const QPointF& position, bool down) { (void)position, (void)down; }
};

/// The vector-animation runtime as the animated components use it. No
/// runtime exists on this platform: the default instance reads the asset and
/// then reports that it cannot decode it, so every component shows its
/// fallback. Tests install their own.
class VectorAnimationRuntime {
public:
  virtual ~VectorAnimationRuntime() = default;

  /// Loads an animation file of the asset bundle. A file; or null when the
  /// bytes do not decode; or an error when the asset cannot be read or the
  /// runtime cannot be initialised.
  [[nodiscard]] virtual std::expected<std::shared_ptr<VectorAnimationFile>, QString> loadAsset(
      const QString& bundlePath) = 0;

  /// A controller for the file's default artboard and its state machine of
  /// that name; an error when either is missing.
  [[nodiscard]] virtual std::expected<std::unique_ptr<VectorAnimationController>, QString> makeController(
      VectorAnimationFile& file, const QString& stateMachine) = 0;

  /// The runtime of the process.
  [[nodiscard]] static VectorAnimationRuntime& instance();
  /// Replaces it (null restores the default); gives back the previous one.
  static std::unique_ptr<VectorAnimationRuntime> setInstance(std::unique_ptr<VectorAnimationRuntime> runtime);
};

/// The runtime of this platform: reads the asset, then fails to initialise.
class UnavailableVectorAnimationRuntime final : public VectorAnimationRuntime {
public:
  std::expected<std::shared_ptr<VectorAnimationFile>, QString> loadAsset(const QString& bundlePath) override;
  std::expected<std::unique_ptr<VectorAnimationController>, QString> makeController(
      VectorAnimationFile& file, const QString& stateMachine) override;
};

}  // namespace quorvi
