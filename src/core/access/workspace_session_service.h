#pragma once

#include "core/error/failures.h"
#include "core/access/workspace_context.h"

#include <QFuture>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace quorvi {

class WorkspaceContextStore;
class WorkspaceMembershipRepository;

/// Who creates an owner's workspace on first use.
struct WorkspaceBootstrapProfile {
  QString workspaceName;
  QString displayName;
  QString email;
};

using WorkspaceBootstrapProfileProvider = std::function<QFuture<std::optional<WorkspaceBootstrapProfile>>()>;

enum class WorkspaceSessionStatus {
  noInvitation,
  pending,
  disabled,
  activeOwner,
  activeAssistant,
  networkError,
  authError,
  workspaceError,
};

/// The outcome of one resolution; the context is present for the four
/// membership statuses only.
struct WorkspaceSessionResolution {
  WorkspaceSessionStatus status = WorkspaceSessionStatus::noInvitation;
  std::optional<WorkspaceContext> context;

  friend bool operator==(const WorkspaceSessionResolution&, const WorkspaceSessionResolution&) = default;
};

/// Which workspace membership the signed-in account has right now: resolved
/// from the backend (creating the owner's workspace on first use, or
/// claiming a waiting e-mail invitation), published, cached and announced
/// through the account-scope revision.
///
/// Until a resolution has answered, the service knows only the cached
/// membership of the last run. That one steers the routing but grants
/// nothing: writeRefusal() lets it through only for an owner, so a member
/// who was paused or removed meanwhile cannot write or push on stale rights.
class WorkspaceSessionService : public QObject {
  Q_OBJECT
public:
  struct Dependencies {
    /// The workspace repository, looked up when first needed (none: every
    /// resolution fails as a workspace error).
    std::function<WorkspaceMembershipRepository*()> repository;
    std::shared_ptr<WorkspaceContextStore> store;
    WorkspaceBootstrapProfileProvider bootstrapProfile;
    /// The cached membership of the last run, read when the service is made.
    std::optional<WorkspaceContext> lastKnown;
    /// Raises the account-scope revision.
    std::function<void()> onScopeChanged;
    std::chrono::milliseconds resolveLimit = std::chrono::seconds(30);
  };

  explicit WorkspaceSessionService(Dependencies dependencies, QObject* parent = nullptr);
  /// A service without a backend (for places that only need the holder).
  explicit WorkspaceSessionService(std::function<void()> onScopeChanged = {}, QObject* parent = nullptr);
  ~WorkspaceSessionService() override;

  /// Resolves the membership; calls made while one runs share it. Workspace
  /// errors become statuses; a programming error (std::logic_error) fails
  /// the future.
  [[nodiscard]] QFuture<WorkspaceSessionResolution> initialize();
  /// Starts one resolution when none has been asked for yet in this scope
  /// (the account's services starting); later calls do nothing.
  void resolveOnce();
  /// Sends a join request with an invite code; throws the repository's
  /// errors unchanged.
  [[nodiscard]] QFuture<WorkspaceContext> join(const QString& inviteCode, const QString& displayName,
                                               const QString& email);

  /// The published context: what the backend last said, none before.
  [[nodiscard]] const std::optional<WorkspaceContext>& context() const { return context_; }
  /// What routing and the shell follow: the published context once
  /// resolved, the cached membership until then.
  [[nodiscard]] std::optional<WorkspaceContext> currentContext() const;
  [[nodiscard]] bool isResolved() const { return resolved_; }

  /// The one check before every local write of a shared table and every
  /// push: none when allowed, else the permission failure. No context and
  /// no cached membership is a teacher working alone. A non-active
  /// membership is refused; so is an unresolved one last known as an
  /// assistant. With `needed`, a resolved active assistant must hold it.
  [[nodiscard]] std::optional<Failure> writeRefusal(std::optional<WorkspacePermission> needed = std::nullopt) const;

  /// Publishes a resolved context (a resolution or a join does this).
  void setCurrentContext(std::optional<WorkspaceContext> context);

Q_SIGNALS:
  /// The published context changed by value.
  void contextChanged();

private:
  struct Resolution;
  void runResolution(const std::shared_ptr<Resolution>& run);
  bool settle(const std::shared_ptr<Resolution>& run);
  void finishResolution(const std::shared_ptr<Resolution>& run, WorkspaceSessionResolution result);
  void failResolution(const std::shared_ptr<Resolution>& run, std::exception_ptr error);
  void publishResolved(const std::shared_ptr<Resolution>& run, const WorkspaceContext& context);
  [[nodiscard]] WorkspaceSessionResolution resolvedAs(const WorkspaceContext& context) const;
  void raiseRevision();

  Dependencies deps_;
  std::optional<WorkspaceContext> context_;
  bool resolved_ = false;
  bool resolveRequested_ = false;
  QFuture<WorkspaceSessionResolution> inFlight_;
  bool hasInFlight_ = false;
  quint64 generation_ = 0;
};

[[nodiscard]] QString toWire(WorkspaceSessionStatus status);

}  // namespace quorvi
