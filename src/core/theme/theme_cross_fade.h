#pragma once

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>

namespace quorvi {

/// The picture of a window as it looked before a theme change, laid over it
/// while the new theme shows through. Lets every press through.
class ThemeCrossFadeOverlay final : public QWidget {
  Q_OBJECT
public:
  ThemeCrossFadeOverlay(QPixmap picture, QWidget* window);

  [[nodiscard]] qreal opacity() const { return opacity_; }
  void setOpacity(qreal opacity);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QPixmap picture_;
  qreal opacity_ = 1.0;
};

/// Cross-fades a window from its look under one theme to its look under
/// the next: the window is pictured as it shows, the picture laid over it,
/// the new theme applied beneath, and the picture faded out linearly over
/// 200 ms and then deleted. A change during a fade pictures the window as it
/// shows then (the fading picture included) and starts again from there, so
/// there is one picture at most. Without a fade (reduce motion, the window
/// not shown) the theme is applied at once.
class ThemeCrossFade final : public QObject {
  Q_OBJECT
public:
  static constexpr int kDurationMs = 200;

  /// Fades the window of `anchor` (its top-level widget, found at each run).
  explicit ThemeCrossFade(QWidget& anchor);
  ~ThemeCrossFade() override;

  /// Runs `apply`, which changes the theme, under a fade.
  void run(const std::function<void()>& apply);
  /// Ends a running fade at once.
  void finish();

  [[nodiscard]] bool isRunning() const { return !overlay_.isNull(); }
  /// The picture while a fade runs; null otherwise.
  [[nodiscard]] ThemeCrossFadeOverlay* overlay() const { return overlay_.data(); }
  /// The running fade's clock; null otherwise.
  [[nodiscard]] QVariantAnimation* animation() const { return animation_.data(); }

Q_SIGNALS:
  void started();
  void finished();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void drop();

  QWidget& anchor_;
  QPointer<QWidget> window_;
  QPointer<ThemeCrossFadeOverlay> overlay_;
  QPointer<QVariantAnimation> animation_;
};

}  // namespace quorvi
