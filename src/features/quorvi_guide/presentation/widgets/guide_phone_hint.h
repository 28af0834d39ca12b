#pragma once

#include "features/quorvi_guide/domain/guide_catalog.h"

#include <QColor>
#include <QWidget>

class QPainter;
class QVariantAnimation;

namespace quorvi {

/// The phone drawing's colours for a brightness.
struct GuidePhonePalette {
  QColor frame;
  QColor screen;
  QColor ink;
  QColor panel;
  QColor primary;
};
[[nodiscard]] GuidePhonePalette guidePhonePalette(bool dark, const QColor& primary);

/// How a step marks its control, in phone units (100 × 190): a ring (the
/// square around the circle) or a frame, mirrored in right-to-left layout.
struct GuideHintMark {
  bool ring = false;
  QRectF rect;
};
[[nodiscard]] GuideHintMark guideHintMark(const GuideHintVisual& visual, bool rtl);
[[nodiscard]] QRectF guideHintTarget(const GuideHintVisual& visual, bool rtl);

/// The content drawn under a hint.
enum class GuidePhoneScene { list, form, scanner };
[[nodiscard]] GuidePhoneScene guidePhoneScene(GuideHint hint);

/// Draws the schematic phone for one walkthrough step into a canvas `width`
/// pixels wide (1.9 × width tall): the app's bars, the step's scene and an
/// orange pulsing mark with a finger on the control. `progress` is the pulse.
void paintGuidePhone(QPainter& painter, double width, const GuideHintVisual& visual, double progress, bool rtl,
                     const GuidePhonePalette& palette);

/// The phone drawing of a walkthrough step, its mark pulsing every 1.5 s (held
/// at 0.35 with reduce motion on).
class GuidePhoneHint final : public QWidget {
  Q_OBJECT
public:
  static constexpr double kWidth = 104.0;
  explicit GuidePhoneHint(const GuideHintVisual& visual, QWidget* parent = nullptr);
  ~GuidePhoneHint() override;
  [[nodiscard]] const GuideHintVisual& visual() const { return visual_; }
  [[nodiscard]] double pulse() const;
  [[nodiscard]] bool isPulsing() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void syncMotion();
  GuideHintVisual visual_;
  QVariantAnimation* pulse_ = nullptr;
};

}  // namespace quorvi
