#pragma once

#include <QImage>
#include <QWidget>

namespace quorvi {

class Shimmer;

/// The page loading state: the app logo under a shimmer, centred in the
/// space it is given. The light theme shows "assets/images/logo_dark.png",
/// the dark theme "assets/images/logo_light.png".
class AppLoadingIndicator : public QWidget {
  Q_OBJECT
public:
  explicit AppLoadingIndicator(QWidget* parent = nullptr);

  /// The logo asset of the current theme.
  [[nodiscard]] static QString logoAssetFor(bool dark);
  /// Shimmer colours of the current theme: base and highlight.
  [[nodiscard]] static std::pair<QColor, QColor> shimmerColorsFor(bool dark);
  [[nodiscard]] Shimmer* shimmer() const { return shimmer_; }
  /// Whether the logo file of the current theme could be read; without it a
  /// stand-in mark is drawn under the shimmer.
  [[nodiscard]] bool hasLogo() const;

  [[nodiscard]] QSize sizeHint() const override;

  static constexpr int kLogoBox = 80;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void syncTheme();
  [[nodiscard]] const QImage& logo() const;

  Shimmer* shimmer_;
  bool dark_ = false;
};

}  // namespace quorvi
