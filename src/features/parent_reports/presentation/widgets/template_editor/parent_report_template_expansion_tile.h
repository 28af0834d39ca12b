#pragma once

#include "core/widgets/icons/material_icon.h"

#include <QAbstractButton>
#include <QWidget>

#include <optional>

namespace quorvi {

class StyledText;

/// A titled row that shows or hides the widget below it, collapsed at
/// first: an optional leading icon, a bold title over an optional muted
/// subtitle, an optional trailing widget and a chevron that turns when open.
class ParentReportTemplateExpansionTile final : public QWidget {
  Q_OBJECT
public:
  ParentReportTemplateExpansionTile(std::optional<MaterialIcon> leading, QWidget* body, QWidget* parent = nullptr);

  void setTitle(const QString& title);
  void setSubtitle(const QString& subtitle);
  /// Placed before the chevron; the tile takes ownership.
  void setTrailing(QWidget* trailing);

  [[nodiscard]] bool isExpanded() const { return expanded_; }
  void setExpanded(bool expanded);
  [[nodiscard]] QAbstractButton* headerButton() const { return header_; }
  [[nodiscard]] QWidget* body() const { return body_; }
  [[nodiscard]] QString title() const;
  [[nodiscard]] QString subtitle() const;

Q_SIGNALS:
  void expandedChanged(bool expanded);

private:
  QAbstractButton* header_ = nullptr;
  StyledText* title_ = nullptr;
  StyledText* subtitle_ = nullptr;
  QWidget* trailingBox_ = nullptr;
  QWidget* body_ = nullptr;
  bool expanded_ = false;
};

}  // namespace quorvi
