#pragma once

#include "core/access/workspace_permission.h"
#include "features/workspace/domain/workspace_permission_catalog.h"

#include <QFuture>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QVBoxLayout;

namespace quorvi {

class AppButton;
class FormHeroCard;
class FormChoiceTile;
class StyledText;

/// The owner's editor of one assistant's permissions: presets, then one
/// switch per permission by module, kept closed under the requirements. It
/// saves nothing: the opener gets the chosen set. Rights it does not offer
/// (manageFinance, manageParentPortal, owner-only ones) that the member held
/// before are listed apart, each with a way to remove it; saving hands back
/// what the page shows, nothing more.
class WorkspacePermissionsPage final : public QWidget {
  Q_OBJECT
public:
  WorkspacePermissionsPage(WorkspacePermissionSet initial, QString memberName = {}, QString saveLabel = {},
                           QWidget* parent = nullptr);

  [[nodiscard]] const WorkspacePermissionSet& selected() const { return selected_; }
  /// What saving hands back: the selection and the held rights still listed.
  [[nodiscard]] WorkspacePermissionSet result() const;
  /// Rights held before that the editor does not offer, still listed.
  [[nodiscard]] const WorkspacePermissionSet& heldNotOffered() const { return held_; }
  void removeHeld(WorkspacePermission permission);
  [[nodiscard]] QString countText() const;
  [[nodiscard]] QString title() const;
  [[nodiscard]] bool sensitiveNoticeShown() const;
  [[nodiscard]] bool isExpanded(WorkspacePermissionModule module) const;
  [[nodiscard]] QString needsLine(WorkspacePermission permission) const;
  /// The preset tile drawn as chosen, if any.
  [[nodiscard]] std::optional<int> chosenPresetIndex() const;

  void toggle(WorkspacePermission permission, bool on);
  void toggleModule(WorkspacePermissionModule module, bool on);
  void choosePreset(int index);
  void clearAll();
  void toggleExpanded(WorkspacePermissionModule module);
  /// The save button's action.
  void save();

  /// Runs with the set when saving.
  std::function<void(const WorkspacePermissionSet&)> onSave;

private:
  void apply(const WorkspacePermissionSet& next, std::optional<WorkspacePermission> cause);
  void rebuild();

  WorkspacePermissionSet initial_;
  WorkspacePermissionSet available_;
  WorkspacePermissionSet selected_;
  WorkspacePermissionSet held_;
  QString memberName_;
  QString saveLabel_;
  QList<WorkspacePermissionModule> expanded_;
  QVBoxLayout* column_ = nullptr;
  QWidget* content_ = nullptr;
  StyledText* count_ = nullptr;
  AppButton* saveButton_ = nullptr;
  AppButton* clearButton_ = nullptr;
  QWidget* body_ = nullptr;
};

/// Pushes the editor over the window; the set when saved, none when left
/// any other way.
QFuture<std::optional<WorkspacePermissionSet>> openWorkspacePermissionsEditor(QWidget* context,
                                                                              const WorkspacePermissionSet& initial,
                                                                              const QString& memberName = {},
                                                                              const QString& saveLabel = {});

}  // namespace quorvi
