#pragma once

#include "core/widgets/filters/kit_icon.h"

#include <QAbstractButton>

#include <functional>
#include <optional>

class QVariantAnimation;

namespace quorvi {

/// A selectable rounded chip of a filter sheet. It shows what it is given:
/// the screen decides which chip is selected and calls `setSelected`.
/// Selected, a check mark stands before the label (in place of `icon`);
/// `count` follows the label as plain digits. Without `onTap` the chip does
/// not react. Announced as a checkable button with its selected state.
class FilterChoiceChip final : public QAbstractButton {
  Q_OBJECT
public:
  struct Config {
    QString label;
    bool selected = false;
    std::function<void()> onTap;
    std::optional<int> count;
    KitIcon icon;
  };

  explicit FilterChoiceChip(Config config, QWidget* parent = nullptr);
  ~FilterChoiceChip() override;

  [[nodiscard]] const Config& config() const { return config_; }
  [[nodiscard]] QString label() const { return config_.label; }
  [[nodiscard]] bool isSelected() const { return config_.selected; }
  void setSelected(bool selected);
  void setLabel(const QString& label);
  void setCount(std::optional<int> count);
  void setOnTap(std::function<void()> onTap);

  /// What stands before the label now: the check mark, the icon or nothing.
  enum class Mark { none, check, icon };
  [[nodiscard]] Mark mark() const;
  /// The space before the label (or its mark), animating between 10 and 14.
  [[nodiscard]] double startInset() const { return startInset_; }

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

  static constexpr double kMarkedStartInset = 10;
  static constexpr double kPlainStartInset = 14;
  static constexpr double kEndInset = 14;
  static constexpr double kVerticalInset = 6;
  static constexpr double kMarkSize = 15;
  static constexpr double kMarkGap = 5;
  static constexpr double kCountGap = 6;
  static constexpr int kInsetAnimationMs = 160;

protected:
  void paintEvent(QPaintEvent* event) override;
  void nextCheckState() override {}
  void changeEvent(QEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  void refresh(bool animate);
  [[nodiscard]] QFont labelFont() const;
  [[nodiscard]] QFont countFont() const;

  Config config_;
  double startInset_ = kPlainStartInset;
  QVariantAnimation* insetAnimation_ = nullptr;
  bool hovered_ = false;
};

/// A selectable full-width option row (months and other long lists): an
/// optional icon, the label, and a check mark at the end that fades in while
/// selected.
class FilterOptionTile final : public QAbstractButton {
  Q_OBJECT
public:
  struct Config {
    QString label;
    bool selected = false;
    std::function<void()> onTap;
    KitIcon icon;
  };

  explicit FilterOptionTile(Config config, QWidget* parent = nullptr);
  ~FilterOptionTile() override;

  [[nodiscard]] QString label() const { return config_.label; }
  [[nodiscard]] bool isSelected() const { return config_.selected; }
  void setSelected(bool selected);
  void setOnTap(std::function<void()> onTap);
  /// 0 unselected .. 1 selected; drives the fill and the check mark.
  [[nodiscard]] double selectionProgress() const { return progress_; }

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

  static constexpr int kAnimationMs = 160;

protected:
  void paintEvent(QPaintEvent* event) override;
  void nextCheckState() override {}
  void changeEvent(QEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  [[nodiscard]] QFont labelFont(bool selected) const;

  Config config_;
  double progress_ = 0;
  QVariantAnimation* animation_ = nullptr;
  bool hovered_ = false;
};

}  // namespace quorvi
