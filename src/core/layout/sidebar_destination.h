#pragma once

#include "core/layout/sidebar_item.h"

#include <QAbstractButton>
#include <QTimer>

class QVariantAnimation;

namespace quorvi {

/// One row of the navigation sidebar: a main destination, or (compact) a tool
/// or section item. Selected rows carry a tinted background and a bar at the
/// start edge; colours change over 200 ms. The tooltip names the row and,
/// for a main destination, its shortcut.
class SidebarDestination : public QAbstractButton {
  Q_OBJECT
public:
  struct Metrics {
    int height;
    qreal iconSize;
    qreal labelSize;
  };
  static constexpr Metrics kMain{44, 22, 15};
  static constexpr Metrics kCompact{38, 19, 13.5};
  static constexpr int kRadius = 12;
  static constexpr int kSideInset = 14;
  static constexpr int kIconGap = 12;
  static constexpr int kAnimationMs = 200;
  static constexpr int kTooltipDelayMs = 500;

  SidebarDestination(SidebarIcon icon, QString label, bool selected, bool collapsed, bool compact,
                     QString shortcutText, std::function<void()> onTap, QWidget* parent = nullptr);

  [[nodiscard]] const QString& label() const { return label_; }
  [[nodiscard]] const SidebarIcon& sidebarIcon() const { return icon_; }
  [[nodiscard]] bool isSelected() const { return selected_; }
  void setSelected(bool selected);
  [[nodiscard]] bool isCollapsed() const { return collapsed_; }
  [[nodiscard]] bool isCompact() const { return compact_; }
  [[nodiscard]] const QString& shortcutText() const { return shortcutText_; }
  /// The label, or "label  (Ctrl+N)" for a row with a shortcut.
  [[nodiscard]] QString tooltipText() const;
  [[nodiscard]] const Metrics& metrics() const { return compact_ ? kCompact : kMain; }

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  void animateTo(qreal selection);
  [[nodiscard]] QFont labelFont() const;

  SidebarIcon icon_;
  QString label_;
  bool selected_;
  bool collapsed_;
  bool compact_;
  QString shortcutText_;
  std::function<void()> onTap_;
  bool hovered_ = false;
  qreal selection_;  // 0 unselected, 1 selected; animated
  QVariantAnimation* animation_ = nullptr;
  QTimer tooltipTimer_;
};

/// The title of a sidebar section.
class SidebarSectionLabel : public QWidget {
  Q_OBJECT
public:
  explicit SidebarSectionLabel(QString title, QWidget* parent = nullptr);
  [[nodiscard]] const QString& title() const { return title_; }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  [[nodiscard]] QFont titleFont() const;
  QString title_;
};

/// The rule that stands for a section title in the collapsed sidebar.
class SidebarDivider : public QWidget {
  Q_OBJECT
public:
  explicit SidebarDivider(QWidget* parent = nullptr);
  [[nodiscard]] QSize sizeHint() const override { return {1, 16}; }

protected:
  void paintEvent(QPaintEvent* event) override;
};

/// Paints a sidebar icon into `rect` in `color`.
void paintSidebarIcon(QPainter& painter, const QRectF& rect, const SidebarIcon& icon, const QColor& color,
                      Qt::LayoutDirection direction);

/// `color`, or `fallback` when the scheme leaves it undefined.
[[nodiscard]] QColor schemeColorOr(const QColor& color, const QColor& fallback);

}  // namespace quorvi
