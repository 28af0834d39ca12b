#pragma once

#include "features/quorvi_guide/presentation/widgets/quorvi_guide_mascot.h"

#include <QImage>
#include <QLabel>
#include <QWidget>

#include <functional>

class QPainter;
class QVariantAnimation;

namespace quorvi {

/// The round face of the floating guide button: the owl's head on a pale
/// disc with a primary ring. Draws itself scaled by `scale` (0 hides it).
class GuideBubbleFace final : public QWidget {
  Q_OBJECT
public:
  static constexpr int kSize = 58;
  explicit GuideBubbleFace(QWidget* parent = nullptr);
  void setScale(double scale);
  [[nodiscard]] double scale() const { return scale_; }
  /// The owl drawn on the face (it lives with the face, painted through it).
  [[nodiscard]] QuorviGuideMascot* owl() const { return owl_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  /// What the kept image was drawn for.
  struct Look {
    double scale = -1;
    GuideOwlPose pose;
    QRgb primary = 0;
    qreal dpr = 0;
    QSize size;
    bool operator==(const Look&) const = default;
  };
  void paintFace(QPainter& painter, const QColor& primary) const;

  QuorviGuideMascot* owl_;
  double scale_ = 1.0;
  Look kept_;
  QImage face_;
};

/// The dark pill beside the guide button that invites a first tap.
class GuideIntroCallout final : public QWidget {
  Q_OBJECT
public:
  explicit GuideIntroCallout(const QString& text, QWidget* parent = nullptr);
  [[nodiscard]] QString text() const { return text_; }
  void setText(const QString& text);
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString text_;
};

/// The outline of the guide's speech bubble: a rounded box (radius 18) with
/// a small tail on its start edge pointing out and down towards the owl.
[[nodiscard]] QPainterPath guideBubblePath(const QRectF& box, bool rtl);

/// How long a sentence types: 22 ms per UTF-16 unit, 300 ms to 2600 ms.
[[nodiscard]] int guideTypingDurationMs(const QString& speech);
/// The part of `speech` shown at typing progress `value` (0..1).
[[nodiscard]] QString guideTypedText(const QString& speech, double value);

/// The top of the guide sheet: the title pill and close button, then the
/// owl beside a speech bubble in which the sentence types itself out.
class GuideHeader final : public QWidget {
  Q_OBJECT
public:
  GuideHeader(std::function<void()> onClose, QWidget* parent = nullptr);

  /// A new sentence types from the start; the same sentence with another
  /// mood keeps its typing.
  void setSpeech(const QString& speech, GuideMood mood);
  [[nodiscard]] QString speech() const { return speech_; }
  [[nodiscard]] GuideMood mood() const { return mood_; }
  /// The text shown now (part of the sentence while it types).
  [[nodiscard]] QString typedText() const;
  [[nodiscard]] bool isTyping() const;
  [[nodiscard]] int typingDurationMs() const;
  [[nodiscard]] QuorviGuideMascot* mascot() const { return mascot_; }
  /// The owl's mood now: talking while typing, unless thinking.
  [[nodiscard]] GuideMood shownMood() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void restartTyping();
  void syncMascot();

  QString speech_;
  GuideMood mood_ = GuideMood::idle;
  QuorviGuideMascot* mascot_ = nullptr;
  QWidget* bubble_ = nullptr;
  QLabel* typed_ = nullptr;
  QLabel* ghost_ = nullptr;
  QVariantAnimation* type_ = nullptr;
};

}  // namespace quorvi
