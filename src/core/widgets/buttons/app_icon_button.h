#pragma once

#include "core/widgets/icons/material_icon.h"

#include <QAbstractButton>

#include <functional>

namespace quorvi {

/// A round icon button in the toolkit's compact density (40 × 40), drawing a
/// Material icon in on-surface variant (38 % when disabled). Disabled while
/// it has no `onPressed`. Its tooltip is its accessible name, also when the
/// tooltip is set or changed later.
class AppIconButton : public QAbstractButton {
  Q_OBJECT
public:
  AppIconButton(const MaterialIcon& icon, qreal iconSize, const QString& tooltip,
                std::function<void()> onPressed, QWidget* parent = nullptr);

  [[nodiscard]] const MaterialIcon& materialIcon() const { return icon_; }
  void setMaterialIcon(const MaterialIcon& icon);
  void setOnPressed(std::function<void()> onPressed);
  [[nodiscard]] QColor iconColor() const;
  /// Bars on a coloured ground draw the icon in a colour of their own.
  void setIconColorOverride(const QColor& color);

  [[nodiscard]] QSize sizeHint() const override { return {kSize, kSize}; }

  static constexpr int kSize = 40;

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  MaterialIcon icon_;
  qreal iconSize_;
  std::function<void()> onPressed_;
  bool hovered_ = false;
  QColor iconColorOverride_;
  QString namedByTooltip_;
};

}  // namespace quorvi
