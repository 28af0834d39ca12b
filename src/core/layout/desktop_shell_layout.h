#pragma once

#include "core/layout/desktop_navigation_sidebar.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QShortcut;

namespace quorvi {

/// The content side of the shell: the current branch's page, centred at
/// 1180 px with the page background in the margins when the area is wider,
/// filling the area otherwise.
class ShellContentArea : public QWidget {
  Q_OBJECT
public:
  static constexpr int kMaxPageWidth = 1180;

  explicit ShellContentArea(QWidget* body, QWidget* parent = nullptr);
  [[nodiscard]] QWidget* body() const { return body_; }

protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void childEvent(QChildEvent* event) override;

private:
  void placeBody();
  QPointer<QWidget> body_;
};

/// The frame of the shell: the navigation sidebar at the start side and the
/// content area beside it. The sidebar collapses below 1000 px of shell
/// width. Control+1 to Control+9 select the destinations in order while the
/// focus is inside the shell (only as many as there are destinations).
class DesktopShellLayout : public QWidget {
  Q_OBJECT
public:
  static constexpr int kCollapseBelowWidth = 1000;

  explicit DesktopShellLayout(QWidget* body, QWidget* parent = nullptr);

  /// The destinations, tools and sections; the footer (owned by the sidebar)
  /// may be null.
  void setModel(DesktopNavigationSidebar::Model model, QWidget* footer);
  /// Without the sidebar the layout is a plain page: no sidebar and no
  /// shortcuts.
  void setSidebarShown(bool shown);
  [[nodiscard]] bool isSidebarShown() const { return sidebarShown_; }

  [[nodiscard]] DesktopNavigationSidebar* sidebar() const { return sidebar_; }
  [[nodiscard]] ShellContentArea* contentArea() const { return content_; }
  [[nodiscard]] const QList<QShortcut*>& shortcuts() const { return shortcuts_; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void rebuildShortcuts();

  DesktopNavigationSidebar* sidebar_ = nullptr;
  ShellContentArea* content_ = nullptr;
  bool sidebarShown_ = true;
  QList<QShortcut*> shortcuts_;
};

}  // namespace quorvi
