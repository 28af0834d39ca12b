#pragma once

#include "core/layout/sidebar_item.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace quorvi {

class SidebarDestination;

/// The brand square of the sidebar: a gradient from the primary to the
/// secondary colour holding the graduation cap.
class SidebarBrandMark : public QWidget {
  Q_OBJECT
public:
  explicit SidebarBrandMark(QWidget* parent = nullptr);
  static constexpr int kSize = 38;
  static constexpr int kRadius = 13;
  static constexpr int kGlyphSize = 22;

protected:
  void paintEvent(QPaintEvent* event) override;
};

/// The navigation sidebar at the start side of the shell: the brand row, the
/// main destinations (the first nine with their shortcut texts), the tools,
/// the extra sections and, at the bottom, the footer. 252 px wide, 84 when
/// collapsed (icons only, dividers for section titles, no brand name and no
/// footer).
class DesktopNavigationSidebar : public QWidget {
  Q_OBJECT
public:
  static constexpr int kExpandedWidth = 252;
  static constexpr int kCollapsedWidth = 84;
  static constexpr int kListInset = 14;
  static constexpr int kFooterInset = 14;
  static constexpr int kRowGap = 2;
  static constexpr int kMaxShortcuts = 9;

  struct Model {
    QList<SidebarIcon> icons;
    QStringList labels;
    std::optional<int> selectedIndex;
    std::function<void(int)> onDestinationSelected;
    QList<SidebarTool> tools;
    QList<SidebarSection> sections;
  };

  explicit DesktopNavigationSidebar(QWidget* parent = nullptr);

  void setModel(Model model);
  [[nodiscard]] const Model& model() const { return model_; }
  /// The footer shown at the bottom while expanded; the sidebar owns it.
  void setFooter(QWidget* footer);
  [[nodiscard]] QWidget* footer() const { return footer_; }

  void setCollapsed(bool collapsed);
  [[nodiscard]] bool isCollapsed() const { return collapsed_; }

  [[nodiscard]] const QList<SidebarDestination*>& destinationRows() const { return destinationRows_; }
  /// The tools' and sections' rows, in order.
  [[nodiscard]] const QList<SidebarDestination*>& compactRows() const { return compactRows_; }
  [[nodiscard]] QWidget* brandName() const { return brandName_; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void rebuild();
  void rebuildBrand();
  void placeFooter();
  void fitListInsets();
  void addSection(QVBoxLayout* column, const QString& title, const QList<SidebarTool>& items);
  [[nodiscard]] bool sameShapeAs(const Model& other) const;

  Model model_;
  bool collapsed_ = false;
  QVBoxLayout* root_ = nullptr;
  QWidget* brandRow_ = nullptr;
  QWidget* brandName_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QWidget* footerBox_ = nullptr;
  QPointer<QWidget> footer_;
  QList<SidebarDestination*> destinationRows_;
  QList<SidebarDestination*> compactRows_;
};

}  // namespace quorvi
