#pragma once

#include <QPointF>
#include <QWidget>

#include <functional>
#include <optional>

class QPainter;
class QTimer;
class QVariantAnimation;

namespace quorvi {

/// The owl's moods.
enum class GuideMood { idle, wave, talk, think, cheer };

/// What one frame of the owl looks like.
struct GuideOwlPose {
  double bob = 0.0;    // vertical offset, fraction of 100 units, negative up
  double blink = 0.0;  // eyelids down, 0..1
  double lift = 0.0;   // right wing raised, 0..1
  bool cheer = false;
  double beak = 0.0;   // beak open, 0..1
  QPointF look;        // pupils' direction
  double swing = 0.0;  // tassel's sideways swing
  bool compact = false;
  bool dark = false;

  bool operator==(const GuideOwlPose&) const = default;
};

/// Draws the owl for `pose` centred in `canvas` (pixels): a 100 × 112 unit
/// drawing (100 × 72 when compact: cap, face and upper body) at the largest
/// scale that fits.
void paintGuideOwl(QPainter& painter, const QSizeF& canvas, const GuideOwlPose& pose);

/// The guide's owl in a graduation cap: it breathes, blinks at random,
/// glances about and acts out its mood. With reduce motion on it stands
/// still in its mood's pose.
class QuorviGuideMascot final : public QWidget {
  Q_OBJECT
public:
  /// Uniform in [0, 1); seeded by the platform unless a test gives one.
  using RandomSource = std::function<double()>;

  static constexpr int kLoopMs = 2400;
  static constexpr int kBlinkMs = 180;
  static constexpr int kWaveMs = 1600;

  QuorviGuideMascot(double size, GuideMood mood, bool compact = false, QWidget* parent = nullptr,
                    RandomSource random = {});
  ~QuorviGuideMascot() override;

  [[nodiscard]] GuideMood mood() const { return mood_; }
  void setMood(GuideMood mood);
  [[nodiscard]] double mascotSize() const { return size_; }
  [[nodiscard]] bool isCompact() const { return compact_; }
  /// The pose of the frame shown now.
  [[nodiscard]] GuideOwlPose pose() const;
  /// The pose at loop value `loop`, wave value `wave` (or none while the
  /// wave is not playing) and blink `blink`.
  [[nodiscard]] GuideOwlPose poseAt(double loop, std::optional<double> wave, double blink) const;
  /// The delay before the next blink from one draw in [0, 1): 2200 ms plus a
  /// whole number of ms from 0 to 2599.
  [[nodiscard]] static int blinkDelayMs(double draw);

  /// Another widget draws this owl (clipped into its own shape): its frames
  /// repaint `host`, and "still shown" means `host` is shown.
  void setPaintHost(QWidget* host);

  [[nodiscard]] bool isLooping() const;
  [[nodiscard]] bool isWaving() const;
  [[nodiscard]] bool isBlinking() const;
  [[nodiscard]] bool blinkPending() const;
  /// The delay the pending blink was armed with (ms).
  [[nodiscard]] int pendingBlinkMs() const { return pendingBlinkMs_; }

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void syncMotion();
  void startMood();
  void scheduleBlink();
  [[nodiscard]] bool stillShown() const;
  void frame();

  double size_;
  GuideMood mood_;
  bool compact_;
  RandomSource random_;
  bool reduceMotion_ = false;
  bool opening_ = false;  // the blink's second half
  int pendingBlinkMs_ = 0;
  QWidget* host_ = nullptr;
  QVariantAnimation* loop_ = nullptr;
  QVariantAnimation* blink_ = nullptr;
  QVariantAnimation* wave_ = nullptr;
  QTimer* blinkTimer_ = nullptr;
};

}  // namespace quorvi
