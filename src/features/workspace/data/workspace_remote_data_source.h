#pragma once

#include <QFuture>
#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>

namespace quorvi {

class HostedBackendClient;

/// The workspace procedures and the two workspace tables of the hosted
/// backend, each call behind one guard: it logs the call, limits it to
/// `timeLimit` and turns every failure into a workspace error kind
/// (WorkspaceTimeoutException, WorkspaceNetworkException,
/// WorkspaceAuthException, WorkspaceBackendException). Programming errors
/// (std::logic_error) pass unchanged.
class WorkspaceRemoteDataSource : public QObject {
  Q_OBJECT
public:
  static constexpr std::chrono::milliseconds kDefaultTimeLimit{15000};

  explicit WorkspaceRemoteDataSource(HostedBackendClient& client,
                                     std::chrono::milliseconds timeLimit = kDefaultTimeLimit,
                                     QObject* parent = nullptr);

  /// Runs a workspace procedure with named parameters; its decoded reply.
  [[nodiscard]] QFuture<nlohmann::ordered_json> rpc(const QString& name,
                                                    const nlohmann::ordered_json& parameters = nlohmann::ordered_json::object());
  /// The workspace's invitations, newest first (without their codes).
  [[nodiscard]] QFuture<nlohmann::ordered_json> invites(const QString& workspaceId);
  /// The workspace's memberships, newest first.
  [[nodiscard]] QFuture<nlohmann::ordered_json> members(const QString& workspaceId);

private:
  QFuture<nlohmann::ordered_json> guard(const QString& operation,
                                        const std::function<QFuture<nlohmann::ordered_json>()>& call);

  HostedBackendClient& client_;
  std::chrono::milliseconds timeLimit_;
};

}  // namespace quorvi
