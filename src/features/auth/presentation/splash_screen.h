#pragma once

#include "core/bloc/cubit.h"
#include "features/auth/presentation/splash_motion.h"

#include <QColor>
#include <QSize>
#include <QWidget>

class QGraphicsOpacityEffect;
class QLabel;
class QPushButton;

namespace quorvi {

class StartupCoordinator;

/// The splash's own colours: a white page with the brand's ink.
struct SplashPalette {
  static constexpr QRgb background = 0xFFFFFF;
  static constexpr QRgb ink = 0x041C40;    // the Retry button's text
  static constexpr QRgb muted = 0x5B6478;  // status texts
  static constexpr QRgb halo = 0xE8EEFC;   // the glow behind the mark
};

/// The brand mark with its halo and sheen, drawn from the three progresses
/// of the splash (a square of 291.2 logical pixels).
class SplashBrandContent final : public QWidget {
  Q_OBJECT
public:
  static constexpr double kSide = 291.2;
  static constexpr double kMarkWidth = 89.714;
  static constexpr double kMarkHeight = 112.0;

  explicit SplashBrandContent(QWidget* parent = nullptr);

  void setProgress(double entrance, double breathing, double exit);
  [[nodiscard]] QSize sizeHint() const override;

  /// The mark image, or a drawn stand-in when the asset is not bundled.
  [[nodiscard]] static const QImage& markImage();

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  double entrance_ = 0.0;
  double breathing_ = 0.0;
  double exit_ = 0.0;
};

/// What the user sees until start-up has finished: the animated brand, a
/// quiet long-wait line, and the start-up failure with Retry. When start-up
/// is ready it finishes its entrance, keeps the brand at least 2 seconds in
/// all, plays a short exit and asks the coordinator to launch.
class SplashScreen final : public QWidget {
  Q_OBJECT
public:
  static constexpr int kEntranceMs = 1600;
  static constexpr int kOrbitLoopMs = 3200;
  static constexpr int kLongWaitMs = 5000;
  static constexpr int kMinimumBrandMs = 2000;
  static constexpr int kEntranceWaitLimitMs = 2100;
  static constexpr int kExitMs = 260;
  static constexpr int kExitWaitLimitMs = 460;
  static constexpr double kExitTarget = 0.18;
  static constexpr int kStatusFadeMs = 240;
  /// The Retry's least size, and its side paddings.
  static constexpr QSize kRetryMinimumSize{128, 48};
  static constexpr int kRetryPadding = 24;

  /// `coordinator` must outlive the screen.
  explicit SplashScreen(StartupCoordinator& coordinator, SplashTime time = SplashTime::real(),
                        QWidget* parent = nullptr);
  ~SplashScreen() override;

  [[nodiscard]] double entranceProgress() const;
  [[nodiscard]] double exitProgress() const;
  [[nodiscard]] double breathingProgress() const;
  [[nodiscard]] bool isBreathing() const;
  /// 1.0 down to 0.997 along the exit.
  [[nodiscard]] double sceneScale() const;
  [[nodiscard]] bool isLongWaitVisible() const { return longWaitVisible_; }
  [[nodiscard]] bool isExiting() const { return exiting_; }

protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void configureMotion();
  void onState();
  void scheduleLongWait();
  void showLongWait(bool visible);
  void retry();
  void runReadySequence();
  void afterEntrance();
  void afterMinimumTime();
  void launch();
  void retranslate();
  void refreshStatus();
  void relayout();
  void repaintBrand();

  StartupCoordinator& coordinator_;
  SplashTime time_;
  /// The brand stopwatch starts with the screen.
  qint64 createdMs_ = 0;

  SplashProgress* entrance_;
  SplashProgress* exit_;
  SplashProgress* orbit_;
  SplashProgress* longWaitFade_;

  SplashBrandContent* brand_;
  QWidget* status_;
  QLabel* failureText_;
  QPushButton* retry_;
  QLabel* longWait_;
  QGraphicsOpacityEffect* longWaitOpacity_;

  Subscription longWaitTimer_;
  Subscription stepTimer_;
  Subscription limitTimer_;
  bool motionConfigured_ = false;
  bool firstFrameCheckScheduled_ = false;
  bool longWaitVisible_ = false;
  bool exiting_ = false;
  bool reduceMotion_ = false;
  bool entranceDone_ = false;
  bool launched_ = false;
  bool longWaitPending_ = false;
};

}  // namespace quorvi
