#pragma once

#include "features/groups/presentation/widgets/group_detail/group_parent_portal_actions.h"

#include <QFuture>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;

namespace quorvi {

class AppButton;

/// The card tinted with the primary colour: "Registered Students" over the
/// group's name, the member count box, and "Parent Reports" when given.
class GroupRosterCard final : public QWidget {
  Q_OBJECT
public:
  GroupRosterCard(QString groupName, int memberCount, std::function<void()> onParentReports,
                  QWidget* parent = nullptr);

  void setGroupName(const QString& name);
  void setMemberCount(int count);
  [[nodiscard]] QString countText() const;
  /// Null without the parent-reports callback.
  [[nodiscard]] AppButton* parentReportsButton() const { return reports_; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void retranslate();

  QLabel* label_ = nullptr;
  QLabel* name_ = nullptr;
  QLabel* count_ = nullptr;
  QLabel* countWord_ = nullptr;
  QLabel* glyph_ = nullptr;
  AppButton* reports_ = nullptr;
  QString groupName_;
};

/// The page's header: the roster card, and under it the group's
/// parent-portal actions while the group has members.
class GroupRegisteredStudentsHeader final : public QWidget {
  Q_OBJECT
public:
  /// `onSyncAll` runs the host's upload of every member's portal data.
  GroupRegisteredStudentsHeader(const QString& groupName, std::function<void()> onParentReports,
                                std::function<QFuture<void>()> onSyncAll = {}, GroupParentPortalServices portal = {},
                                QWidget* parent = nullptr);

  void setGroupName(const QString& name);
  /// The members' ids: their count, and the portal actions when not empty.
  void setMemberIds(const QStringList& ids);
  void setSyncing(bool syncing);
  [[nodiscard]] GroupRosterCard* rosterCard() const { return card_; }
  /// Null while the group has no members.
  [[nodiscard]] GroupParentPortalActions* portalActions() const { return portal_; }

private:
  GroupRosterCard* card_ = nullptr;
  std::function<QFuture<void>()> onSyncAll_;
  GroupParentPortalServices services_;
  GroupParentPortalActions* portal_ = nullptr;
  bool syncing_ = false;
};

}  // namespace quorvi
