#pragma once

// The workspace side of the backend peer: the tables `workspaces`,
// `workspace_members` and `workspace_invites`, the eleven workspace
// procedures and the ten synced workspace tables, with the rules a real
// backend keeps:
// - one membership per account (a second one is refused with 23505);
// - bootstrap_workspace creates the caller's workspace once (called again
//   by its owner it answers the same membership);
// - code invitations have an upper-case code, an expiry, a number of uses
//   and may be revoked; a join request with a used-up, expired or revoked
//   code is refused;
// - only the active owner may invite, revoke, review, pause, remove or
//   change members (42501 otherwise), and never the owner's own row;
// - an e-mail invitation is claimed only by an account whose e-mail is
//   verified and matches it;
// - synced tables are read and written only by active members of the row's
//   workspace; writes stamp `updated_at` and `updated_by`.
//
//   BackendPeer peer;
//   WorkspaceBackendPeer workspace(peer);
//   const QString owner = peer.addAccount({"uid-owner", "owner@example.com", true});
//   const QString ws = workspace.createWorkspace("uid-owner", "Centre");
//   workspace.addMember(ws, "uid-assistant", "assistant", "active", {"viewStudents"});
//   peer.addColumns("workspace_students", {"full_name"});  // an adapter's columns

#include "backend_peer.h"

#include <QDateTime>
#include <QStringList>

#include <functional>
#include <memory>

namespace quorvi::testing {

class WorkspaceBackendPeer {
public:
  explicit WorkspaceBackendPeer(BackendPeer& peer);

  /// The ten synced tables.
  [[nodiscard]] static const QStringList& syncTables();
  /// Columns every synced table has.
  [[nodiscard]] static const QStringList& syncBaseColumns();

  /// A workspace owned by the account, with its active owner membership;
  /// answers the workspace id.
  QString createWorkspace(const QString& ownerUid, const QString& name);
  /// A membership row; answers its id.
  QString addMember(const QString& workspaceId, const QString& uid, const QString& role, const QString& status,
                    const QStringList& permissions = {});

  /// The time invitations expire against (the running clock by default).
  void setNow(std::function<QDateTime()> now);

  struct State;

private:
  BackendPeer& peer_;
  std::shared_ptr<State> state_;
};

}  // namespace quorvi::testing
