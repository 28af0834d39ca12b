/*
 * Puts the navigation sidebar and the page side by side and ties width, sidebar state and number
 * shortcuts together. The model is kept by the sidebar alone; the layout reads it back when it
 * needs the labels or the callback. Each resize decides whether the sidebar is collapsed, and the
 * content area places its body by hand instead of through a layout.
 */
#include "core/layout/desktop_shell_layout.h"

#include "core/theme/app_theme.h"

#include <QChildEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPainter>
#include <QResizeEvent>
#include <QShortcut>

namespace quorvi {

// ---------------------------------------------------------------- content area

ShellContentArea::ShellContentArea(QWidget* body, QWidget* parent) : QWidget(parent), body_(body) {
  setObjectName(QStringLiteral("ShellContentArea"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  if (body_) {
    // setParent hides a widget, so the body has to be shown again explicitly.
    body_->setParent(this);
    body_->show();
  }
}

void ShellContentArea::placeBody() {
  if (!body_) return;
  const int w = width();
  if (w > kMaxPageWidth) {
    // At 1400 px the body starts at (1400 - 1180) / 2 = 110, and the margins show the fill of
    // paintEvent.
    body_->setGeometry((w - kMaxPageWidth) / 2, 0, kMaxPageWidth, height());
  } else {
    body_->setGeometry(0, 0, w, height());
  }
}

void ShellContentArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeBody();
}

void ShellContentArea::childEvent(QChildEvent* event) {
  QWidget::childEvent(event);
  if (event->type() == QEvent::ChildPolished && event->child() == body_) placeBody();
}

void ShellContentArea::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), AppTheme::current().scaffoldBackground);
}

// ---------------------------------------------------------------- layout

DesktopShellLayout::DesktopShellLayout(QWidget* body, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("DesktopShellLayout"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  sidebar_ = new DesktopNavigationSidebar(this);
  content_ = new ShellContentArea(body, this);
  // The row follows the layout direction: the sidebar is at the start side.
  row->addWidget(sidebar_);
  row->addWidget(content_, 1);
}

void DesktopShellLayout::setModel(DesktopNavigationSidebar::Model model, QWidget* footer) {
  // Read first, because the next call replaces the labels.
  const qsizetype before = sidebar_->model().labels.size();
  sidebar_->setModel(std::move(model));
  sidebar_->setFooter(footer);
  // The same count means the same keys: the handlers look up the callback when activated, so a new
  // callback alone needs no new shortcuts.
  if (before != sidebar_->model().labels.size() || shortcuts_.isEmpty()) rebuildShortcuts();
}

void DesktopShellLayout::setSidebarShown(bool shown) {
  if (sidebarShown_ == shown) return;
  sidebarShown_ = shown;
  sidebar_->setVisible(shown);
  rebuildShortcuts();
}

void DesktopShellLayout::rebuildShortcuts() {
  qDeleteAll(shortcuts_);
  shortcuts_.clear();
  if (!sidebarShown_) return;
  const qsizetype count = std::min<qsizetype>(sidebar_->model().labels.size(), DesktopNavigationSidebar::kMaxShortcuts);
  for (int i = 0; i < count; ++i) {
    // i = 0 gives Key_1 and i = 8 gives Key_9; the cap of kMaxShortcuts keeps the sum on the digit
    // keys.
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + i)), this);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, i] {
      const auto& select = sidebar_->model().onDestinationSelected;
      if (select && i < sidebar_->model().labels.size()) select(i);
    });
    shortcuts_ << shortcut;
  }
}

void DesktopShellLayout::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  sidebar_->setCollapsed(width() < kCollapseBelowWidth);
}

}  // namespace quorvi
