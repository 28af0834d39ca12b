#pragma once

#include "core/widgets/filters/kit_icon.h"

#include <QAbstractButton>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace quorvi {
class KitTextBlock;
}

namespace quorvi::wizard_blocks {

/// The label and icon of one wizard step.
struct StepInfo {
  QString label;
  KitIcon icon;
};

/// One step of the header: a circle above the label. Current: a white
/// circle with the step's icon; done: a translucent circle with a check;
/// otherwise a ring with the step number. Only an enabled node reacts.
class StepNode final : public QAbstractButton {
  Q_OBJECT
public:
  enum class Look { current, done, pending };

  struct Config {
    StepInfo info;
    int index = 0;
    bool current = false;
    bool done = false;
    bool enabled = false;
    std::function<void()> onTap;
  };

  explicit StepNode(Config config, QWidget* parent = nullptr);
  ~StepNode() override;

  void setConfig(Config config);
  [[nodiscard]] const Config& config() const { return config_; }
  [[nodiscard]] Look look() const;

  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

  static constexpr int kAnimationMs = 220;

protected:
  void paintEvent(QPaintEvent* event) override;
  void nextCheckState() override {}
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void applyConfig(bool animate);
  void placeLabel();

  Config config_;
  Look from_;     // the look the circle animates away from
  double shift_;  // 0 .. 1 from `from_` to `look()`
  QVariantAnimation* animation_ = nullptr;
  KitTextBlock* label_ = nullptr;
};

/// The gradient band on top of the wizard: back arrow slot, centred title
/// and subtitle, a progress bar and one node per step. Nodes up to the
/// highest step reached can be tapped and report their index.
class WizardHeader final : public QWidget {
  Q_OBJECT
public:
  struct Config {
    QString title;
    QString subtitle;
    QList<StepInfo> steps;
    int currentStep = 0;
    int maxStepReached = 0;
    std::function<void(int index)> onStepTapped;
    /// Empty: no back arrow.
    std::function<void()> onBack;
  };

  explicit WizardHeader(Config config, QWidget* parent = nullptr);
  ~WizardHeader() override;

  /// Shows new values; the progress bar animates to its new value.
  void setConfig(Config config);
  [[nodiscard]] const Config& config() const { return config_; }

  [[nodiscard]] QList<StepNode*> nodes() const { return nodes_; }
  /// Null while no back callback is given.
  [[nodiscard]] QAbstractButton* backButton() const;
  /// (current + 1) / steps, and the value the bar shows now.
  [[nodiscard]] double targetProgress() const;
  [[nodiscard]] double shownProgress() const { return progress_; }

  static constexpr int kSlotWidth = 44;
  static constexpr int kProgressHeight = 4;
  static constexpr int kProgressAnimationMs = 280;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void applyConfig(bool animate);
  void retranslate();

  Config config_;
  QAbstractButton* back_ = nullptr;
  KitTextBlock* title_ = nullptr;
  KitTextBlock* subtitle_ = nullptr;
  QWidget* progressBar_ = nullptr;
  QWidget* nodeRow_ = nullptr;
  QList<StepNode*> nodes_;
  double progress_ = 0;
  QVariantAnimation* animation_ = nullptr;
};

}  // namespace quorvi::wizard_blocks
