#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QPushButton;

namespace quorvi {
class AppButton;
class ButtonShimmerLoader;
}  // namespace quorvi

namespace quorvi::wizard_blocks {

/// The bar under the wizard: "Back" (two fifths, from the second step on)
/// and the filled primary button ("Next", or the given label on the last
/// step), which shimmers while busy and is disabled without a callback.
class WizardFooter final : public QWidget {
  Q_OBJECT
public:
  struct Config {
    bool firstStep = true;
    bool lastStep = false;
    bool busy = false;
    QString primaryLabel;
    /// Empty: none.
    std::function<void()> onBack;
    /// Empty: the primary button is disabled.
    std::function<void()> onPrimary;
  };

  explicit WizardFooter(Config config, QWidget* parent = nullptr);
  ~WizardFooter() override;

  void setConfig(Config config);
  [[nodiscard]] const Config& config() const { return config_; }

  /// Null on the first step.
  [[nodiscard]] AppButton* backButton() const;
  [[nodiscard]] QPushButton* primaryButton() const;
  /// The label the primary button shows ("" while busy).
  [[nodiscard]] QString primaryText() const;
  /// Null unless busy.
  [[nodiscard]] ButtonShimmerLoader* busyLoader() const;

  static constexpr int kMaxContentWidth = 680;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void applyConfig();
  void placeButtons();

  Config config_;
  AppButton* back_ = nullptr;
  QPushButton* primary_ = nullptr;
};

}  // namespace quorvi::wizard_blocks
