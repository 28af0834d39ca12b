/*
 * Plays the workspace backend for tests by registering tables, access rules and stored procedures
 * on a BackendPeer and keeping all rows in that peer's tables. The constructor does the
 * registering; afterwards a procedure call checks sign-in, then parameter names, then rights and
 * values, and only then changes rows. Rights are worked out from workspace_members on each call,
 * so a changed row counts from the next request. The procedures share a clock held in State, which
 * setNow can replace at any time. Tests seed rows through createWorkspace and addMember, which
 * skip the checks the procedures make.
 */
#include "workspace_backend_peer.h"

#include <QRandomGenerator>
#include <QTimeZone>
#include <QUuid>

#include <variant>

namespace quorvi::testing {

// Held by shared_ptr because the registered procedures keep a copy of the pointer: they can still
// read the clock after the WorkspaceBackendPeer itself is gone, and they see a clock that is set
// after registration.
struct WorkspaceBackendPeer::State {
  std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };
};

namespace {

std::string wsPeerStd(const QString& s) { return s.toStdString(); }
// Null and other non-string values become an empty QString, so a comparison with a nullable column
// does not throw. The price is that a null column equals an empty text, which callers must rule
// out themselves.
QString wsPeerQt(const PeerJson& v) { return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString(); }

// Converts to UTC first and then writes the offset by hand, always with milliseconds. For example
// 02:00 at +02:00 on 2030-01-01 becomes 2030-01-01T00:00:00.000+00:00.
QString wsPeerIso(const QDateTime& t) {
  return t.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QStringLiteral("+00:00");
}

QString wsPeerNewId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

/// The permission names an assistant can be granted.
const QStringList& wsPeerGrantable() {
  // Names are matched exactly, case included. A permission missing from this list makes every
  // invitation, review or permission change that carries it fail with 400.
  static const QStringList names = {
      "viewStudents",   "createStudents", "editStudents",      "deleteStudents",     "viewGroups",
      "manageGroups",   "viewSessions",   "manageSessions",    "manageAttendance",   "viewExams",
      "manageExams",    "viewPayments",   "addPayments",       "editPayments",       "viewFinance",
      "manageFinance",  "viewReports",    "exportReports",     "manageCertificates", "manageParentReports",
      "manageParentPortal"};
  return names;
}

PeerReply wsPeerError(int status, const char* code, const QString& message) {
  return PeerReply::restError(status, QString::fromLatin1(code), message);
}

/// The caller's membership row, or null.
PeerJson* wsPeerMembershipOf(BackendPeer& peer, const QString& uid) {
  // The first row with this uid wins, whatever its status: pending, disabled and rejected rows
  // count as a membership too. The pointer leads into the table itself, so it must not be used
  // after rows are added or removed.
  for (auto& m : peer.tableRows("workspace_members")) {
    if (wsPeerQt(m["user_id"]) == uid) return &m;
  }
  return nullptr;
}

// The row's workspace must be the one of the caller's single membership, and that membership must
// be active; a pending or disabled member is refused like a stranger. The key is looked for before
// it is read because the row is const and may lack it.
bool wsPeerIsActiveMemberOf(BackendPeer& peer, const PeerAccount* caller, const PeerJson& row) {
  if (!caller) return false;
  const PeerJson* m = wsPeerMembershipOf(peer, caller->uid);
  return m && (*m)["status"] == "active" && row.contains("workspace_id") && (*m)["workspace_id"] == row["workspace_id"];
}

// Ownership is read from the membership row, not from owner_user_id in workspaces. An owner row
// that is not active gives no rights, and a missing caller is simply no owner.
bool wsPeerIsOwnerOf(BackendPeer& peer, const PeerAccount* caller, const PeerJson& workspaceId) {
  if (!caller) return false;
  const PeerJson* m = wsPeerMembershipOf(peer, caller->uid);
  return m && (*m)["status"] == "active" && (*m)["role"] == "owner" && (*m)["workspace_id"] == workspaceId;
}

// Joins a membership with its workspace's name under the column names clients receive: the row's
// id becomes membership_id and its status member_status. A workspace that is not found leaves the
// name empty instead of failing.
PeerJson wsPeerContextRow(BackendPeer& peer, const PeerJson& m) {
  QString name;
  for (const auto& w : peer.tableRows("workspaces")) {
    if (w["id"] == m["workspace_id"]) name = wsPeerQt(w["name"]);
  }
  PeerJson row = PeerJson::object();
  row["workspace_id"] = m["workspace_id"];
  row["membership_id"] = m["id"];
  row["workspace_name"] = wsPeerStd(name);
  row["role"] = m["role"];
  row["member_status"] = m["status"];
  row["permissions"] = m["permissions"];
  return row;
}

/// Parses an ISO 8601 time; invalid when unreadable.
QDateTime wsPeerTime(const PeerJson& v) {
  if (!v.is_string()) return {};
  return QDateTime::fromString(wsPeerQt(v), Qt::ISODateWithMs);
}

/// A permission list of grantable names, or none when it holds another.
std::optional<PeerJson> wsPeerPermissions(const PeerJson& v) {
  if (!v.is_array()) return std::nullopt;
  PeerJson out = PeerJson::array();
  for (const auto& p : v) {
    // One unknown or non-string entry refuses the whole list, so nothing is granted in part. An
    // empty list passes and grants nothing; duplicates and order are kept as sent.
    if (!p.is_string() || !wsPeerGrantable().contains(wsPeerQt(p))) return std::nullopt;
    out.push_back(p);
  }
  return out;
}

// Draws 8 characters from an alphabet of 32 that leaves out I, O, 0 and 1, and draws again while
// the code is in use. Revoked and used-up invitations count as in use, so a code leads to one row
// at most.
QString wsPeerCode(BackendPeer& peer) {
  static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  while (true) {
    QString code;
    // bounded(32) gives 0 to 31, here A to 9, and so never reaches the terminating zero of the
    // array. A change to the alphabet's length must change this number too.
    for (int i = 0; i < 8; ++i) code += QChar::fromLatin1(alphabet[QRandomGenerator::global()->bounded(32)]);
    bool taken = false;
    for (const auto& inv : peer.tableRows("workspace_invites")) taken = taken || wsPeerQt(inv["invite_code"]) == code;
    if (!taken) return code;
  }
}

// Ids are compared as JSON values, so an id of another type matches no row. The pointer leads into
// rows and lasts only until rows are added or removed.
PeerJson* wsPeerFind(PeerJson& rows, const PeerJson& id) {
  for (auto& r : rows) {
    if (r["id"] == id) return &r;
  }
  return nullptr;
}

// Gives every column a value, null where the caller has none yet, so later lookups find the key.
// The row is only built here; the caller fills in the rest and pushes it into the table.
PeerJson wsPeerMemberRow(BackendPeer& peer, const QString& workspaceId, const QString& uid, const QString& role,
                         const QString& status, PeerJson permissions) {
  PeerJson m = PeerJson::object();
  m["id"] = wsPeerStd(wsPeerNewId());
  m["workspace_id"] = wsPeerStd(workspaceId);
  m["user_id"] = wsPeerStd(uid);
  m["role"] = wsPeerStd(role);
  m["status"] = wsPeerStd(status);
  m["permissions"] = std::move(permissions);
  m["display_name"] = nullptr;
  m["email"] = nullptr;
  m["invited_by"] = nullptr;
  m["approved_by"] = nullptr;
  m["approved_at"] = nullptr;
  // Rows are stamped by the server's clock, so each has its own moment.
  m["created_at"] = wsPeerStd(peer.nextStamp());
  m["updated_at"] = m["created_at"];
  return m;
}

}  // namespace

const QStringList& WorkspaceBackendPeer::syncTables() {
  static const QStringList tables = {"workspace_students",       "workspace_groups",  "workspace_group_members",
                                     "workspace_recurring_schedules", "workspace_sessions", "workspace_session_roster",
                                     "workspace_attendance",     "workspace_daily_followups", "workspace_exams",
                                     "workspace_exam_scores"};
  return tables;
}

const QStringList& WorkspaceBackendPeer::syncBaseColumns() {
  static const QStringList columns = {"id", "workspace_id", "created_at", "updated_at", "updated_by"};
  return columns;
}

WorkspaceBackendPeer::WorkspaceBackendPeer(BackendPeer& peer) : peer_(peer), state_(std::make_shared<State>()) {
  BackendPeer* p = &peer;
  auto memberOnly = [p](const PeerAccount* caller, const PeerJson& row) { return wsPeerIsActiveMemberOf(*p, caller, row); };
  auto nobody = [](const PeerAccount*, const PeerJson&) { return false; };

  // Both rules refuse everybody, so a client learns a workspace's name only from the context row
  // that the procedures answer.
  peer.addTable({"workspaces", {"id", "name", "owner_user_id", "created_at", "updated_at"}, {}, nobody, nobody});
  peer.addTable({"workspace_members",
                 {"id", "workspace_id", "user_id", "role", "status", "permissions", "display_name", "email",
                  "invited_by", "approved_by", "approved_at", "created_at", "updated_at"},
                 {"user_id"},
                 [p](const PeerAccount* caller, const PeerJson& row) {
                   // The caller's own row is visible in any status, which lets a pending or
                   // disabled member follow their own state. The rows of other members need an
                   // active membership in the same workspace.
                   return (caller && row["user_id"] == wsPeerStd(caller->uid)) || wsPeerIsActiveMemberOf(*p, caller, row);
                 },
                 nobody});
  peer.addTable({"workspace_invites",
                 {"id", "workspace_id", "invitation_type", "invite_code", "invited_email_normalized",
                  "invited_display_name", "permissions", "status", "expires_at", "max_uses", "used_count", "revoked_at",
                  "created_by", "created_at", "updated_at"},
                 {"invite_code"},
                 [p](const PeerAccount* caller, const PeerJson& row) { return wsPeerIsOwnerOf(*p, caller, row["workspace_id"]); },
                 nobody});
  for (const QString& table : syncTables()) {
    // The stamp uses the caller without a null check and therefore depends on memberOnly having
    // turned away requests without an account. It overwrites any updated_by the client sent.
    peer.addTable({table, syncBaseColumns(), {}, memberOnly, memberOnly,
                   [](const PeerAccount* caller, PeerJson& row) { row["updated_by"] = wsPeerStd(caller->uid); }});
  }

  // The procedures below capture by value, so they copy this local pointer. Using state_ in them
  // instead would capture this and tie them to the lifetime of the WorkspaceBackendPeer.
  auto state = state_;
  // An empty result means go on. Each procedure asks this first, because the code after it reads
  // call.caller without checking for null.
  auto signedIn = [](PeerCall& call) -> std::optional<PeerReply> {
    if (!call.caller) return wsPeerError(401, "42501", "permission denied for function: not signed in");
    return std::nullopt;
  };
  // PostgREST finds a function by its argument names, so a wrong set of names is answered as an
  // unknown function. Calling revoke_workspace_invite with only id gives
  // "public.revoke_workspace_invite(id)" in the message.
  auto wrongParams = [](PeerCall& call, const QStringList& names) -> std::optional<PeerReply> {
    if (call.paramsAre(names)) return std::nullopt;
    QStringList got;
    for (auto it = call.params.begin(); it != call.params.end(); ++it) got.append(QString::fromStdString(it.key()));
    return PeerReply::restError(404, "PGRST202",
                                QStringLiteral("Could not find the function public.%1(%2) in the schema cache")
                                    .arg(call.request.path.section(u'/', -1), got.join(u", ")));
  };
  // The owner's check of a member-changing procedure: the target row or an
  // error reply.
  auto ownedMember = [](PeerCall& call) -> std::variant<PeerJson*, PeerReply> {
    // The checks run in a fixed order: 404 for an unknown row, 403 for a caller who does not own
    // its workspace, 400 for an owner's row. The returned pointer leads into workspace_members and
    // holds only while no row is added or removed.
    PeerJson* target = wsPeerFind(call.peer.tableRows("workspace_members"), call.params["membership_id"]);
    if (!target) return wsPeerError(404, "P0002", "membership not found");
    if (!wsPeerIsOwnerOf(call.peer, call.caller, (*target)["workspace_id"])) {
      return wsPeerError(403, "42501", "only the workspace owner can change its members");
    }
    if ((*target)["role"] == "owner") return wsPeerError(400, "P0001", "the owner's own membership cannot be changed");
    return target;
  };

  peer.addProcedure("resolve_workspace_context", [=](PeerCall& call) {
    if (auto r = signedIn(call)) return *r;
    if (auto r = wrongParams(call, {})) return *r;
    PeerJson out = PeerJson::array();
    // An account without a membership gets an empty array with status 200, not an error. Members
    // of every status get their row, so the client can tell pending from disabled.
    if (const PeerJson* m = wsPeerMembershipOf(call.peer, call.caller->uid)) out.push_back(wsPeerContextRow(call.peer, *m));
    return PeerReply::json(200, out);
  });

  peer.addProcedure("claim_workspace_email_invitation", [=](PeerCall& call) {
    if (auto r = signedIn(call)) return *r;
    if (auto r = wrongParams(call, {"member_display_name"})) return *r;
    // Having nothing to claim is a normal outcome: an unverified e-mail, an existing membership
    // and no matching invitation all answer 200 with an empty array.
    if (!call.caller->emailVerified || wsPeerMembershipOf(call.peer, call.caller->uid)) {
      return PeerReply::json(200, PeerJson::array());
    }
    // Trimmed and lower-cased in the same way as the address stored by
    // create_workspace_email_invitation; the two must stay alike or invitations stop matching.
    const QString email = call.caller->email.trimmed().toLower();
    const QDateTime now = state->now();
    for (auto& inv : call.peer.tableRows("workspace_invites")) {
      if (inv["invitation_type"] != "email" || wsPeerQt(inv["invited_email_normalized"]) != email) continue;
      // An unusable invitation is skipped and the search goes on, since a newer one for the same
      // address may follow a revoked or expired one. An invitation that expires exactly now is
      // already expired.
      if (inv["status"] != "pending" || !inv["revoked_at"].is_null() || wsPeerTime(inv["expires_at"]) <= now) continue;
      if (inv["used_count"].get<int>() >= inv["max_uses"].get<int>()) continue;
      // The member is active at once, without a review: the owner named this address, so the
      // inviter is also entered as approver and the invitation's permissions apply unchanged.
      PeerJson m = wsPeerMemberRow(call.peer, wsPeerQt(inv["workspace_id"]), call.caller->uid, "assistant", "active",
                                   inv["permissions"]);
      const auto name = call.text("member_display_name");
      // A name sent by the caller wins over the one the owner wrote on the invitation.
      m["display_name"] = name ? PeerJson(wsPeerStd(*name)) : inv["invited_display_name"];
      m["email"] = wsPeerStd(call.caller->email);
      m["invited_by"] = inv["created_by"];
      m["approved_by"] = inv["created_by"];
      m["approved_at"] = wsPeerStd(wsPeerIso(now));
      call.peer.tableRows("workspace_members").push_back(m);
      inv["used_count"] = inv["used_count"].get<int>() + 1;
      inv["status"] = "accepted";
      inv["updated_at"] = wsPeerStd(call.peer.nextStamp());
      return PeerReply::json(200, PeerJson::array({wsPeerContextRow(call.peer, m)}));
    }
    return PeerReply::json(200, PeerJson::array());
  });

  peer.addProcedure("bootstrap_workspace", [=](PeerCall& call) {
    if (auto r = signedIn(call)) return *r;
    if (auto r = wrongParams(call, {"p_workspace_name", "p_member_display_name", "p_member_email"})) return *r;
    if (const PeerJson* m = wsPeerMembershipOf(call.peer, call.caller->uid)) {
      // A repeated call by an owner answers the existing workspace and ignores the new name, so a
      // client can retry after a lost reply without creating a second workspace.
      if ((*m)["role"] == "owner") return PeerReply::json(200, PeerJson::array({wsPeerContextRow(call.peer, *m)}));
      return wsPeerError(409, "23505", "this account already belongs to a workspace");
    }
    const QString name = call.text("p_workspace_name").value_or(QString()).trimmed();
    if (name.isEmpty()) return wsPeerError(400, "22023", "a workspace name is required");
    const QDateTime now = state->now();
    const QString id = wsPeerNewId();
    call.peer.tableRows("workspaces").push_back(PeerJson{{"id", wsPeerStd(id)},
                                                         {"name", wsPeerStd(name)},
                                                         {"owner_user_id", wsPeerStd(call.caller->uid)},
                                                         {"created_at", wsPeerStd(wsPeerIso(now))},
                                                         {"updated_at", wsPeerStd(call.peer.nextStamp())}});
    // The owner's permission list stays empty; the owner checks here look at role and status,
    // never at permissions.
    PeerJson m = wsPeerMemberRow(call.peer, id, call.caller->uid, "owner", "active", PeerJson::array());
    m["display_name"] = call.params["p_member_display_name"];
    m["email"] = call.params["p_member_email"];
    call.peer.tableRows("workspace_members").push_back(m);
    return PeerReply::json(200, PeerJson::array({wsPeerContextRow(call.peer, m)}));
  });

  peer.addProcedure("submit_workspace_join_request", [=](PeerCall& call) {
    if (auto r = signedIn(call)) return *r;
    if (auto r = wrongParams(call, {"invite_code", "member_display_name", "member_email"})) return *r;
    if (wsPeerMembershipOf(call.peer, call.caller->uid)) {
      return wsPeerError(409, "23505", "this account already belongs to a workspace");
    }
    const QString code = call.text("invite_code").value_or(QString());
    const QDateTime now = state->now();
    for (auto& inv : call.peer.tableRows("workspace_invites")) {
      // The type is compared first because an e-mail invitation has a null code, which reads as
      // empty text and would otherwise match a request without a code. The code must match
      // exactly, as it is neither trimmed nor upper-cased.
      if (inv["invitation_type"] != "code" || wsPeerQt(inv["invite_code"]) != code) continue;
      if (inv["status"] != "pending" || !inv["revoked_at"].is_null() || wsPeerTime(inv["expires_at"]) <= now ||
          inv["used_count"].get<int>() >= inv["max_uses"].get<int>()) {
        // Codes are unique, so no later row can match. Leaving the loop gives the same reply as an
        // unknown code, and the caller cannot tell expired, revoked and used up apart.
        break;
      }
      // The permissions are only a proposal while the row is pending: it grants no access, and an
      // approval replaces them with the list the owner sends.
      PeerJson m = wsPeerMemberRow(call.peer, wsPeerQt(inv["workspace_id"]), call.caller->uid, "assistant", "pending",
                                   inv["permissions"]);
      m["display_name"] = call.params["member_display_name"];
      m["email"] = call.params["member_email"];
      m["invited_by"] = inv["created_by"];
      call.peer.tableRows("workspace_members").push_back(m);
      // A use is spent when the request is made, not when it is approved, and a rejection does not
      // give it back. With max_uses 2 the first request leaves 1 of 2 and pending, the second
      // reaches 2 and turns the status to accepted.
      inv["used_count"] = inv["used_count"].get<int>() + 1;
      if (inv["used_count"] == inv["max_uses"]) inv["status"] = "accepted";
      inv["updated_at"] = wsPeerStd(call.peer.nextStamp());
      return PeerReply::json(200, PeerJson::array({wsPeerContextRow(call.peer, m)}));
    }
    return wsPeerError(400, "P0001", "the invite code is not valid");
  });

  // Checks and builds what both kinds of invitation share, but does not store it, so the caller
  // can still refuse without leaving a row behind. The owner check comes first and also guarantees
  // the non-null caller that created_by needs.
  auto inviteRow = [=](PeerCall& call, const char* type) -> std::variant<PeerJson, PeerReply> {
    const PeerJson workspaceId = call.params["target_workspace_id"];
    if (!wsPeerIsOwnerOf(call.peer, call.caller, workspaceId)) {
      return wsPeerError(403, "42501", "only the workspace owner can invite members");
    }
    const auto permissions = wsPeerPermissions(call.params["assistant_permissions"]);
    if (!permissions) return wsPeerError(400, "22023", "assistant_permissions holds a permission that cannot be granted");
    const QDateTime expires = wsPeerTime(call.params["expires_at"]);
    if (!expires.isValid() || expires <= state->now()) return wsPeerError(400, "22023", "expires_at must lie ahead");
    PeerJson inv = PeerJson::object();
    inv["id"] = wsPeerStd(wsPeerNewId());
    inv["workspace_id"] = workspaceId;
    inv["invitation_type"] = type;
    inv["invite_code"] = nullptr;
    inv["invited_email_normalized"] = nullptr;
    inv["invited_display_name"] = nullptr;
    inv["permissions"] = *permissions;
    inv["status"] = "pending";
    inv["expires_at"] = wsPeerStd(wsPeerIso(expires));
    // E-mail invitations keep this single use; code invitations overwrite it with the requested
    // number.
    inv["max_uses"] = 1;
    inv["used_count"] = 0;
    inv["revoked_at"] = nullptr;
    inv["created_by"] = wsPeerStd(call.caller->uid);
    inv["created_at"] = wsPeerStd(call.peer.nextStamp());
    inv["updated_at"] = wsPeerStd(call.peer.nextStamp());
    return inv;
  };

  peer.addProcedure("create_workspace_code_invitation", [=](PeerCall& call) {
    if (auto r = signedIn(call)) return *r;
    if (auto r = wrongParams(call, {"target_workspace_id", "assistant_permissions", "expires_at", "max_uses"})) return *r;
    auto made = inviteRow(call, "code");
    if (auto* refusal = std::get_if<PeerReply>(&made)) return *refusal;
    PeerJson inv = std::get<PeerJson>(made);
    // The type is tested before the value is read as int, so 1.5 or a text gets this reply, as do
    // 0 and negative numbers.
    if (!call.params["max_uses"].is_number_integer() || call.params["max_uses"].get<int>() < 1) {
      return wsPeerError(400, "22023", "max_uses must be a whole number of at least 1");
    }
    inv["max_uses"] = call.params["max_uses"];
    inv["invite_code"] = wsPeerStd(wsPeerCode(call.peer));
    call.peer.tableRows("workspace_invites").push_back(inv);
    // The procedure answers its own short row, not the table's.
    return PeerReply::json(200, PeerJson::array({PeerJson{{"invite_id", inv["id"]},
                                                          {"invite_code", inv["invite_code"]},
                                                          {"invite_expires_at", inv["expires_at"]},
                                                          {"max_uses", inv["max_uses"]},
                                                          {"used_count", 0},
                                                          {"created_at", inv["created_at"]}}}));
  });

  peer.addProcedure("create_workspace_email_invitation", [=](PeerCall& call) {
    if (auto r = signedIn(call)) return *r;
    if (auto r = wrongParams(call, {"target_workspace_id", "invited_email", "invited_display_name",
                                    "assistant_permissions", "expires_at"})) {
      return *r;
    }
    auto made = inviteRow(call, "email");
    if (auto* refusal = std::get_if<PeerReply>(&made)) return *refusal;
    PeerJson inv = std::get<PeerJson>(made);
    const QString email = call.text("invited_email").value_or(QString()).trimmed().toLower();
    if (!email.contains(u'@')) return wsPeerError(400, "22023", "invited_email is not an e-mail address");
    for (const auto& other : call.peer.tableRows("workspace_invites")) {
      // Only a pending, unrevoked invitation of the same workspace blocks a new one. Accepted or
      // revoked ones do not, nor do those of other workspaces.
      if (other["workspace_id"] == inv["workspace_id"] && wsPeerQt(other["invited_email_normalized"]) == email &&
          other["status"] == "pending" && other["revoked_at"].is_null()) {
        return wsPeerError(409, "23505", "an invitation for this e-mail is already pending");
      }
    }
    inv["invited_email_normalized"] = wsPeerStd(email);
    inv["invited_display_name"] = call.params["invited_display_name"];
    call.peer.tableRows("workspace_invites").push_back(inv);
    // Works on a copy, so the stored row keeps both erased columns. The answer is a bare object,
    // while the code variant answers an array with one row.
    PeerJson reply = inv;
    reply.erase("created_by");
    reply.erase("updated_at");
    return PeerReply::json(200, reply);
  });

  peer.addProcedure("revoke_workspace_invite", [=](PeerCall& call) {
    if (auto r = signedIn(call)) return *r;
    if (auto r = wrongParams(call, {"invite_id"})) return *r;
    // The status is not looked at, so an accepted invitation can be revoked as well. Members who
    // joined through it keep their rows.
    PeerJson* inv = wsPeerFind(call.peer.tableRows("workspace_invites"), call.params["invite_id"]);
    if (!inv) return wsPeerError(404, "P0002", "invitation not found");
    if (!wsPeerIsOwnerOf(call.peer, call.caller, (*inv)["workspace_id"])) {
      return wsPeerError(403, "42501", "only the workspace owner can revoke invitations");
    }
    (*inv)["revoked_at"] = wsPeerStd(wsPeerIso(state->now()));
    (*inv)["status"] = "revoked";
    (*inv)["updated_at"] = wsPeerStd(call.peer.nextStamp());
    return PeerReply{204, {}, "application/json"};
  });

  peer.addProcedure("remove_workspace_member", [=](PeerCall& call) {
    if (auto r = signedIn(call)) return *r;
    if (auto r = wrongParams(call, {"membership_id"})) return *r;
    auto target = ownedMember(call);
    if (auto* refusal = std::get_if<PeerReply>(&target)) return *refusal;
    PeerJson& members = call.peer.tableRows("workspace_members");
    for (auto it = members.begin(); it != members.end(); ++it) {
      // The target is recognised by its address, which works because it was found in this same
      // array and nothing was added since. Erasing invalidates the iterator, hence the break.
      // Afterwards the account has no membership and may join or create a workspace again.
      if (&*it == std::get<PeerJson*>(target)) {
        members.erase(it);
        break;
      }
    }
    return PeerReply{204, {}, "application/json"};
  });

  peer.addProcedure("set_workspace_member_permissions", [=](PeerCall& call) {
    if (auto r = signedIn(call)) return *r;
    if (auto r = wrongParams(call, {"membership_id", "assistant_permissions"})) return *r;
    auto target = ownedMember(call);
    if (auto* refusal = std::get_if<PeerReply>(&target)) return *refusal;
    const auto permissions = wsPeerPermissions(call.params["assistant_permissions"]);
    if (!permissions) return wsPeerError(400, "22023", "assistant_permissions holds a permission that cannot be granted");
    PeerJson& m = *std::get<PeerJson*>(target);
    // The list replaces the old one as a whole; a permission left out of the request is withdrawn.
    m["permissions"] = *permissions;
    m["updated_at"] = wsPeerStd(call.peer.nextStamp());
    return PeerReply::json(200, PeerJson::array({m}));
  });

  peer.addProcedure("set_workspace_member_enabled", [=](PeerCall& call) {
    if (auto r = signedIn(call)) return *r;
    if (auto r = wrongParams(call, {"membership_id", "enabled"})) return *r;
    auto target = ownedMember(call);
    if (auto* refusal = std::get_if<PeerReply>(&target)) return *refusal;
    PeerJson& m = *std::get<PeerJson*>(target);
    // Keeps pending and rejected rows from becoming active without a review. Repeating the current
    // state is accepted and only renews updated_at.
    if (m["status"] != "active" && m["status"] != "disabled") {
      return wsPeerError(400, "P0001", "only an approved member can be paused or resumed");
    }
    if (!call.params["enabled"].is_boolean()) return wsPeerError(400, "22023", "enabled must be true or false");
    m["status"] = call.params["enabled"].get<bool>() ? "active" : "disabled";
    m["updated_at"] = wsPeerStd(call.peer.nextStamp());
    return PeerReply::json(200, PeerJson::array({m}));
  });

  peer.addProcedure("review_workspace_join_request", [=](PeerCall& call) {
    if (auto r = signedIn(call)) return *r;
    if (auto r = wrongParams(call, {"membership_id", "approve", "assistant_permissions"})) return *r;
    auto target = ownedMember(call);
    if (auto* refusal = std::get_if<PeerReply>(&target)) return *refusal;
    PeerJson& m = *std::get<PeerJson*>(target);
    // A request is decided once; a later change goes through the permission or pause procedures,
    // or through removal.
    if (m["status"] != "pending") return wsPeerError(400, "P0001", "this join request was already reviewed");
    // Both arguments are checked before the decision, so a rejection needs a valid permission list
    // too, although it is not stored.
    const auto permissions = wsPeerPermissions(call.params["assistant_permissions"]);
    if (!permissions) return wsPeerError(400, "22023", "assistant_permissions holds a permission that cannot be granted");
    if (!call.params["approve"].is_boolean()) return wsPeerError(400, "22023", "approve must be true or false");
    if (call.params["approve"].get<bool>()) {
      m["status"] = "active";
      m["permissions"] = *permissions;
      m["approved_by"] = wsPeerStd(call.caller->uid);
      m["approved_at"] = wsPeerStd(wsPeerIso(state->now()));
    } else {
      // The row stays in the table, so the account still counts as a member and a new join request
      // gets 409 until the owner removes it.
      m["status"] = "rejected";
    }
    m["updated_at"] = wsPeerStd(call.peer.nextStamp());
    return PeerReply::json(200, PeerJson::array({m}));
  });
}

// Unlike bootstrap_workspace this does not look for an existing membership. Lookups take an
// account's first row, so a second workspace for the same owner would stay without effect on their
// rights.
QString WorkspaceBackendPeer::createWorkspace(const QString& ownerUid, const QString& name) {
  const QString id = wsPeerNewId();
  const QDateTime now = state_->now();
  peer_.tableRows("workspaces")
      .push_back(PeerJson{{"id", wsPeerStd(id)},
                          {"name", wsPeerStd(name)},
                          {"owner_user_id", wsPeerStd(ownerUid)},
                          {"created_at", wsPeerStd(wsPeerIso(now))},
                          {"updated_at", wsPeerStd(peer_.nextStamp())}});
  addMember(id, ownerUid, "owner", "active");
  return id;
}

// Takes role, status and permission names unchecked, so a test can set up any state, and does not
// look for an earlier row of the same account.
QString WorkspaceBackendPeer::addMember(const QString& workspaceId, const QString& uid, const QString& role,
                                        const QString& status, const QStringList& permissions) {
  PeerJson names = PeerJson::array();
  for (const QString& p : permissions) names.push_back(wsPeerStd(p));
  PeerJson m = wsPeerMemberRow(peer_, workspaceId, uid, role, status, names);
  peer_.tableRows("workspace_members").push_back(m);
  return wsPeerQt(m["id"]);
}

// Replaces the function inside the shared State, so procedures registered earlier use it from
// their next call. It must not be empty, since calling an empty std::function throws. Stamps from
// nextStamp do not read this clock.
void WorkspaceBackendPeer::setNow(std::function<QDateTime()> now) { state_->now = std::move(now); }

}  // namespace quorvi::testing
