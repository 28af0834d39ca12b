#pragma once

#include "features/workspace/presentation/pages/workspace_page_frame.h"

#include <functional>
#include <memory>

class QLineEdit;
class QVBoxLayout;

namespace quorvi {

class Subscription;
class WorkspaceJoinCubit;

/// Where a signed-in assistant enters the code a teacher gave them.
class WorkspaceJoinPage final : public WorkspaceScreen {
  Q_OBJECT
public:
  struct Actions {
    std::function<void(const QString&)> go;
    /// Closes the account and signs out (the defaults: the container's and
    /// the identity service's).
    std::function<QFuture<void>()> changeAccount;
    /// The signed-in user's display name and e-mail, when known.
    std::function<std::pair<std::optional<QString>, std::optional<QString>>()> currentUser;
  };

  WorkspaceJoinPage(WorkspaceJoinCubit& cubit, bool noInvitation, Actions actions, QWidget* parent = nullptr);
  ~WorkspaceJoinPage() override;

  [[nodiscard]] static Actions defaultActions(std::function<void(const QString&)> go);
  /// "form" or "success".
  [[nodiscard]] const QString& mode() const { return mode_; }
  [[nodiscard]] QLineEdit* codeField() const { return code_; }
  void submit();
  void changeAccount();

private:
  void rebuild();

  WorkspaceJoinCubit& cubit_;
  bool noInvitation_;
  Actions actions_;
  std::unique_ptr<Subscription> listening_;
  QLineEdit* code_ = nullptr;
  QVBoxLayout* outer_ = nullptr;
  QWidget* content_ = nullptr;
  QString mode_;
};

}  // namespace quorvi
