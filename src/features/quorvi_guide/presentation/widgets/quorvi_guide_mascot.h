#pragma once

#include <QPointF>
#include <QWidget>

#include <functional>
#include <random>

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

/// Draws the owl for `pose` into a box `size` wide (1.12 × size tall, or
/// size × size when compact).
void paintGuideOwl(QPainter& painter, double size, const GuideOwlPose& pose);

/// The guide's owl in a graduation cap: it breathes, blinks at random,
/// glances about and acts out its mood. With reduce motion on it stands
/// still in its mood's pose.
class QuorviGuideMascot final : public QWidget {
  Q_OBJECT
public:
  using RandomSource = std::function<double()>;  // uniform in [0, 1)

  QuorviGuideMascot(double size, GuideMood mood, bool compact = false, QWidget* parent = nullptr,
                    RandomSource random = {});

  ~QuorviGuideMascot() override;

  [[nodiscard]] GuideMood mood() const { return mood_; }
  void setMood(GuideMood mood);
  [[nodiscard]] double mascotSize() const { return size_; }
  [[nodiscard]] bool isCompact() const { return compact_; }
  /// The pose of the frame shown now.
  [[nodiscard]] GuideOwlPose pose() const;
  /// The delay before the next blink (ms) from one random draw: 2.2 s to 5.4 s.
  [[nodiscard]] static int blinkDelayMs(double draw);

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void syncMotion();
  void scheduleBlink();

  double size_;
  GuideMood mood_;
  bool compact_;
  RandomSource random_;
  QVariantAnimation* loop_ = nullptr;
  QVariantAnimation* blink_ = nullptr;
  QVariantAnimation* wave_ = nullptr;
  QTimer* blinkTimer_ = nullptr;
};

}  // namespace quorvi
