#pragma once

#include "features/students/domain/parent_portal_links.h"

#include <QFuture>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace quorvi {

class AppButton;
class AppLocalizations;
class StyledText;

/// The bulk link service's two steps, resolved from the account scope at
/// each use.
struct GroupParentPortalServices {
  std::function<QFuture<ParentPortalBulkPreparation>(const QStringList& studentIds)> prepare;
  std::function<QFuture<ParentPortalBulkCreateResult>(const QStringList& permissions,
                                                      const ParentPortalBulkPreparation& preparation)>
      createLinks;

  [[nodiscard]] static GroupParentPortalServices fromServiceLocator();
};

/// Asks before links are created for the candidates with `permissions`;
/// true only through the confirming action.
QFuture<bool> showBulkParentPortalConfirmation(QWidget* context, const QStringList& permissions,
                                               const ParentPortalBulkPreparation& preparation);

/// The group's parent-portal card: create the missing links with one set of
/// permissions, and upload every member's portal data again (the host's
/// action, shown busy while the host says it runs).
class GroupParentPortalActions final : public QWidget {
  Q_OBJECT
public:
  GroupParentPortalActions(QStringList studentIds, std::function<QFuture<void>()> onSync,
                           GroupParentPortalServices services, QWidget* parent = nullptr);

  void setStudentIds(const QStringList& studentIds);
  [[nodiscard]] const QStringList& studentIds() const { return studentIds_; }
  /// The host's flag: true while its upload runs.
  void setSyncing(bool syncing);
  [[nodiscard]] bool isCreating() const { return creating_; }

  [[nodiscard]] AppButton* createButton() const { return create_; }
  [[nodiscard]] AppButton* syncButton() const { return sync_; }

  /// The notice of a finished creation, in the language of `l10n`.
  [[nodiscard]] static QString bulkResultText(const AppLocalizations& l10n, const ParentPortalBulkCreateResult& result);

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void createLinks();
  void syncLinks();
  void showBulkResult(const ParentPortalBulkCreateResult& result);
  void setCreating(bool creating);
  void retranslate();

  QStringList studentIds_;
  std::function<QFuture<void>()> onSync_;
  GroupParentPortalServices services_;
  bool creating_ = false;
  bool syncing_ = false;
  StyledText* title_ = nullptr;
  StyledText* subtitle_ = nullptr;
  AppButton* create_ = nullptr;
  AppButton* sync_ = nullptr;
};

}  // namespace quorvi
