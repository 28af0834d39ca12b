#pragma once

#include "core/widgets/filters/kit_icon.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QScrollArea;
class QVariantAnimation;

namespace quorvi {

class KitTextButton;

/// The button beside a search field that opens the filter sheet. With an
/// active count above 0 it is drawn in the primary colours with a count
/// badge, and announces "label (count)"; the visible text is the label alone.
class FilterTriggerButton final : public QAbstractButton {
  Q_OBJECT
public:
  struct Config {
    KitIcon icon;
    QString label;
    int activeCount = 0;
    std::function<void()> onTap;
  };

  explicit FilterTriggerButton(Config config, QWidget* parent = nullptr);

  [[nodiscard]] bool isActive() const { return config_.activeCount > 0; }
  [[nodiscard]] int activeCount() const { return config_.activeCount; }
  void setActiveCount(int count);
  void setLabel(const QString& label);
  [[nodiscard]] QString label() const { return config_.label; }

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

  static constexpr int kHeight = 48;
  static constexpr int kRadius = 12;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  void refresh();
  [[nodiscard]] QFont labelFont() const;
  [[nodiscard]] QFont badgeFont() const;
  [[nodiscard]] double badgeWidth() const;

  Config config_;
  bool hovered_ = false;
};

/// One active filter: what its pill shows and how to clear it.
struct ActiveFilter {
  QString label;
  std::function<void()> onRemove;
};

/// One removable pill of the active filters bar; a tap anywhere on it
/// removes its filter, and its cross carries the remove tooltip.
class ActiveFilterPill final : public QAbstractButton {
  Q_OBJECT
public:
  ActiveFilterPill(ActiveFilter filter, QString removeTooltip, QWidget* parent = nullptr);

  [[nodiscard]] QString label() const { return filter_.label; }
  [[nodiscard]] QString removeTooltip() const { return removeTooltip_; }
  /// Where the remove mark sits, in the pill's coordinates.
  [[nodiscard]] QRectF removeMarkRect() const;

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

private:
  [[nodiscard]] QFont labelFont() const;

  ActiveFilter filter_;
  QString removeTooltip_;
};

/// The line of active filters under a search row: one pill per filter, then
/// "clear all". Without filters it takes no height; its height changes
/// animate over 200 ms.
class ActiveFiltersBar final : public QWidget {
  Q_OBJECT
public:
  struct Config {
    QList<ActiveFilter> filters;
    QString clearAllLabel;
    std::function<void()> onClearAll;
    QString removeTooltip;
  };

  explicit ActiveFiltersBar(Config config, QWidget* parent = nullptr);
  ~ActiveFiltersBar() override;

  void setFilters(QList<ActiveFilter> filters);
  void setOnClearAll(std::function<void()> onClearAll);
  [[nodiscard]] QList<ActiveFilterPill*> pills() const;
  [[nodiscard]] KitTextButton* clearAllButton() const { return clearAll_; }
  /// The height it is heading to: 0 empty, 44 with filters.
  [[nodiscard]] int targetHeight() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

  static constexpr int kTopGap = 10;
  static constexpr int kRowHeight = 34;
  static constexpr int kAnimationMs = 200;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void rebuild();
  void animateHeight();

  Config config_;
  QWidget* row_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QHBoxLayout* pillsLayout_ = nullptr;
  KitTextButton* clearAll_ = nullptr;
  double height_ = 0;
  QVariantAnimation* animation_ = nullptr;
};

}  // namespace quorvi
