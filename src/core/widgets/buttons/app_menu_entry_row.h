#pragma once

#include "core/widgets/icons/material_icon.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <optional>

class QAction;
class QLabel;

namespace quorvi {

/// One entry of a page's popup menu, set as a QWidgetAction's widget: its
/// icon at the start and its label, both in `color` when given (a
/// destructive entry), else the icon muted and the label in the menu's text
/// colour. A click closes the menu and triggers the action.
class AppMenuEntryRow final : public QWidget {
public:
  AppMenuEntryRow(QAction* action, const MaterialIcon& icon, const QString& label, std::optional<QColor> color,
                  QWidget* parent);

  /// Colours the icon with `color` (the label keeps its own colour).
  void setIconColor(std::optional<QColor> color) { iconColor_ = color; }

protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  QPointer<QAction> action_;
  MaterialIcon icon_;
  std::optional<QColor> iconColor_;
  QLabel* label_ = nullptr;
};

}  // namespace quorvi
