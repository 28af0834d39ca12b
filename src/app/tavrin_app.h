#pragma once

#include "core/platform/system_color_scheme.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QGraphicsOpacityEffect;
class QPropertyAnimation;

namespace quorvi {

class RoutedApplication;
class ThemeCrossFade;
class SplashScreen;
class StartupCoordinator;
class StartupInitializer;
struct SplashTime;

/// The root of the view tree. It owns the one start-up coordinator of the
/// process and shows the start-up application (the splash) until the
/// coordinator launches; then the routed application fades in, and the root
/// never goes back.
class TavrinApp final : public QWidget {
  Q_OBJECT
public:
  static constexpr int kEntranceMs = 300;
  static constexpr int kStartupTimeLimitMs = 15000;

  /// The application's own start-up.
  explicit TavrinApp(QWidget* parent = nullptr);
  /// Start-up by `initializer`, with the splash on `splashTime` and the
  /// system's look from `systemScheme` (tests; none: the palette's look).
  TavrinApp(std::unique_ptr<StartupInitializer> initializer, const SplashTime& splashTime,
            std::unique_ptr<SystemColorScheme> systemScheme = nullptr, QWidget* parent = nullptr);
  ~TavrinApp() override;

  [[nodiscard]] StartupCoordinator& coordinator() const { return *coordinator_; }
  /// The splash while the start-up application shows; null after the switch.
  [[nodiscard]] SplashScreen* splashScreen() const;
  /// The routed application once launched; null before.
  [[nodiscard]] RoutedApplication* routedApplication() const;
  /// The routed application's opacity during its entrance (1 when none runs).
  [[nodiscard]] double routedOpacity() const;
  /// The system's light or dark setting that the mode "system" and the
  /// splash follow.
  [[nodiscard]] SystemColorScheme& systemColorScheme() const { return *systemScheme_; }
  /// The cross-fade between the light and the dark look.
  [[nodiscard]] ThemeCrossFade& themeCrossFade() const { return *themeFade_; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void init(std::unique_ptr<StartupInitializer> initializer, const SplashTime& splashTime,
            std::unique_ptr<SystemColorScheme> systemScheme);
  void onState();
  void showRoutedApplication(const QString& destination);
  /// Puts the theme the mode and the language call for on the application;
  /// with `crossFade`, a change between light and dark fades across.
  void applyTheme(bool crossFade);

  std::unique_ptr<StartupInitializer> initializer_;
  std::unique_ptr<StartupCoordinator> coordinator_;
  QPointer<SplashScreen> splash_;
  QPointer<RoutedApplication> routed_;
  QPointer<QGraphicsOpacityEffect> fade_;
  QPropertyAnimation* fadeAnimation_ = nullptr;
  ThemeCrossFade* themeFade_ = nullptr;
  SystemColorScheme* systemScheme_ = nullptr;
  bool entranceStarted_ = false;
  bool themeApplied_ = false;
};

}  // namespace quorvi
