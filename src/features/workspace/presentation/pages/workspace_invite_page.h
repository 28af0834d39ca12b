/*
 * Keeps the choices of an invitation form as plain values beside raw pointers to the widgets on
 * screen, and lets outside code read both through accessors. Callers change the values through the
 * setters and then act through the submit, copy and share calls, while building and refreshing the
 * content stays private. The cubit is held by reference and shared with other code, so it has to
 * outlive the page.
 */
#pragma once

#include "core/access/workspace_permission.h"
#include "core/router/route_arguments.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLineEdit;
class QVBoxLayout;

namespace quorvi {

class AppButton;
class FormHeroCard;
class StyledText;
class Subscription;
class WorkspaceTeamCubit;

/// The owner's form for inviting an assistant by code or e-mail, and the
/// view of the invitation made. Drives the shared team holder; reads the
/// invitation defaults from the workspace's team settings once.
class WorkspaceInvitePage final : public QWidget {
  Q_OBJECT
public:
  WorkspaceInvitePage(WorkspaceTeamCubit& cubit, WorkspaceInviteMethod initialMethod, QWidget* parent = nullptr,
                      std::function<void()> onDone = {});
  // Defined out of line because Subscription is only forward-declared here: the unique_ptr member
  // can only be destroyed where that type is complete.
  ~WorkspaceInvitePage() override;

  /// "loading", "notOwner", "ready" or "form".
  [[nodiscard]] const QString& mode() const { return mode_; }
  [[nodiscard]] WorkspaceInviteMethod method() const { return method_; }
  [[nodiscard]] const WorkspacePermissionSet& selectedPermissions() const { return selected_; }
  [[nodiscard]] int validityDays() const { return validityDays_; }
  [[nodiscard]] int maxUses() const { return maxUses_; }
  [[nodiscard]] QLineEdit* emailField() const { return email_; }
  [[nodiscard]] QLineEdit* nameField() const { return name_; }
  [[nodiscard]] AppButton* createButton() const { return create_; }
  [[nodiscard]] bool canSubmit() const;
  [[nodiscard]] bool emailValid() const;
  [[nodiscard]] QString heroTitle() const;
  [[nodiscard]] QString saveStatus() const;
  /// The text the share action hands on.
  [[nodiscard]] QString shareTextFor(const QString& code) const;

  void setMethod(WorkspaceInviteMethod method);
  void choosePreset(int index);
  void setSelectedPermissions(const WorkspacePermissionSet& permissions);
  void chooseValidity(int days);
  void chooseUses(int uses);
  void fineTune();
  void submit();
  void inviteAnother();
  void cancelGenerated();
  void copyCode();
  void shareInvite();

private:
  void onState();
  void requestDefaults();
  void rebuild();
  void refreshLive();
  QWidget* buildForm(QWidget* parent);
  QWidget* buildReady(QWidget* parent);

  WorkspaceTeamCubit& cubit_;
  std::function<void()> onDone_;
  std::unique_ptr<Subscription> listening_;
  WorkspaceInviteMethod method_;
  WorkspacePermissionSet grantable_;
  WorkspacePermissionSet selected_;
  // Starting values for a new page: seven days and a single use.
  int validityDays_ = 7;
  int maxUses_ = 1;
  // These flags start false with each new page, so what they record lasts as long as one page and
  // not as long as the shared cubit.
  bool permissionsEdited_ = false;
  bool validityEdited_ = false;
  bool defaultsRequested_ = false;
  QString mode_;
  // This and the widget pointers below are null until the content is built, so the matching
  // accessors can return null.
  QLineEdit* email_ = nullptr;
  QLineEdit* name_ = nullptr;
  QVBoxLayout* outer_ = nullptr;
  QWidget* content_ = nullptr;
  FormHeroCard* hero_ = nullptr;
  StyledText* status_ = nullptr;
  StyledText* emailError_ = nullptr;
  AppButton* create_ = nullptr;
};

}  // namespace quorvi
