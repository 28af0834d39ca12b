#pragma once

// A signed-in account of the workspace tests: its repository over the
// backend peer, its session service and a team holder over both.
#include "core/access/workspace_session_service.h"
#include "core/platform/http_hosted_backend_client.h"
#include "features/workspace/data/workspace_local_data_source.h"
#include "features/workspace/data/workspace_remote_data_source.h"
#include "features/workspace/data/workspace_repository_impl.h"
#include "features/workspace/presentation/bloc/workspace_team_cubit.h"

#include "backend_peer.h"

#include <QSettings>

#include <memory>

namespace quorvi::testing {

using namespace std::chrono_literals;

/// One signed-in account: its repository over the peer, its session
/// service and a team holder over both.
struct TeamAccount {
  TeamAccount(BackendPeer& peer, const QString& path, const QString& uid,
              std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); })
      : settings(path, QSettings::IniFormat),
        client(peer.url(), peer.anonKey(),
               peerTokenProvider(peer.addAccount({uid, uid + QStringLiteral("@x.test"), true}))),
        store(std::make_shared<WorkspaceLocalDataSource>(settings, [uid] { return uid; })),
        repository(std::make_shared<WorkspaceRepositoryImpl>(std::make_shared<WorkspaceRemoteDataSource>(client, 15s),
                                                             store)) {
    WorkspaceSessionService::Dependencies deps;
    deps.repository = [this] { return repository.get(); };
    deps.store = store;
    deps.bootstrapProfile = [] { return QtFuture::makeReadyFuture(std::optional<WorkspaceBootstrapProfile>()); };
    session = std::make_unique<WorkspaceSessionService>(std::move(deps));
    cubit = std::make_unique<WorkspaceTeamCubit>(
        repository, [this] { return session->initialize(); }, PermissionService(), std::move(now));
  }

  QSettings settings;
  HttpHostedBackendClient client;
  std::shared_ptr<WorkspaceLocalDataSource> store;
  std::shared_ptr<WorkspaceRepositoryImpl> repository;
  std::unique_ptr<WorkspaceSessionService> session;
  std::unique_ptr<WorkspaceTeamCubit> cubit;
};


}  // namespace quorvi::testing
