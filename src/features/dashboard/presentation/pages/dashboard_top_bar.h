#pragma once

#include "core/widgets/buttons/app_icon_button.h"

#include <QWidget>

#include <functional>

class QHBoxLayout;

namespace quorvi {

class PageHelpButton;

/// The notifications bell of the dashboard with the unread count as a badge
/// (hidden at 0). Its object name is "dashboard-notifications-button".
class DashboardBellButton final : public AppIconButton {
  Q_OBJECT
public:
  explicit DashboardBellButton(std::function<void()> onPressed, QWidget* parent = nullptr);

  void setCount(qint64 count);
  [[nodiscard]] qint64 count() const { return count_; }
  [[nodiscard]] bool badgeVisible() const { return count_ > 0; }
  /// Empty while the badge is hidden; "99+" from 100 on.
  [[nodiscard]] QString badgeText() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void retranslate();
  qint64 count_ = 0;
};

/// The dashboard's top bar over the scrolling content: in reading order the
/// unrecorded-sessions alert, the bell and the data-and-backup button in a
/// 152-pixel leading area; at the end the refresh button and the page help.
class DashboardTopBar final : public QWidget {
  Q_OBJECT
public:
  struct Actions {
    std::function<void()> openNotifications;
    std::function<void()> openBackup;
    std::function<void()> refresh;
  };

  /// `missedAlert` may be null; the bar takes it over.
  DashboardTopBar(QWidget* missedAlert, Actions actions, QWidget* parent = nullptr);

  [[nodiscard]] DashboardBellButton* bell() const { return bell_; }
  [[nodiscard]] AppIconButton* backupButton() const { return backup_; }
  [[nodiscard]] AppIconButton* refreshButton() const { return refresh_; }
  [[nodiscard]] PageHelpButton* helpButton() const { return help_; }
  /// Shown while a pull-to-refresh runs.
  void setRefreshing(bool refreshing);

  static constexpr int kHeight = 64;
  static constexpr int kLeadingWidth = 152;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void retranslate();

  DashboardBellButton* bell_ = nullptr;
  AppIconButton* backup_ = nullptr;
  AppIconButton* refresh_ = nullptr;
  PageHelpButton* help_ = nullptr;
};

}  // namespace quorvi
