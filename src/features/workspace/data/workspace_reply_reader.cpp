/*
 * Turns JSON rows from the backend into workspace contexts, invitations and members. Each reader
 * first checks that the row is an object, then fetches its fields through helpers of differing
 * strictness. Required fields throw when absent or of the wrong type, optional ones throw only for
 * a wrong type, and permissions and lenient times fall back to an empty value. All of them look
 * keys up through replyMember(), so a JSON null counts as absent everywhere.
 */
#include "features/workspace/data/workspace_reply_reader.h"

#include <QRegularExpression>
#include <QStringList>

namespace quorvi {

namespace {

using ReplyJson = nlohmann::ordered_json;

// [[noreturn]] tells the compiler that control does not come back, so callers can use the value
// right after their check. The message names the key, as in "workspace reply: 'id' must be a
// text".
[[noreturn]] void replyTypeError(const char* key, const char* expected) {
  throw WorkspaceReplyTypeError(std::string("workspace reply: '") + key + "' must be " + expected);
}

// find() on a JSON value that is not an object just returns end(). Without this check, a list or a
// number would look like a row with all its keys missing.
void replyRequireObject(const ReplyJson& row) {
  if (!row.is_object()) throw WorkspaceReplyTypeError("workspace reply: a row must be an object");
}

// The pointer refers into `row` and is valid only while that row lives unchanged.
const ReplyJson* replyMember(const ReplyJson& row, const char* key) {
  const auto it = row.find(key);
  return it == row.end() || it->is_null() ? nullptr : &*it;
}

QString replyRequiredText(const ReplyJson& row, const char* key) {
  const ReplyJson* v = replyMember(row, key);
  // Only presence and type are checked, so an empty text passes.
  if (!v || !v->is_string()) replyTypeError(key, "a text");
  return QString::fromStdString(v->get<std::string>());
}

std::optional<QString> replyOptionalText(const ReplyJson& row, const char* key) {
  const ReplyJson* v = replyMember(row, key);
  if (!v) return std::nullopt;
  if (!v->is_string()) replyTypeError(key, "a text");
  return QString::fromStdString(v->get<std::string>());
}

/// The first present key's text.
std::optional<QString> replyFirstText(const ReplyJson& row, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    // Keys are tried in order. With the keys invite_id and id, the row `{"invite_id": null, "id":
    // "a"}` gives "a"; a number under invite_id throws instead of moving on to id.
    if (auto text = replyOptionalText(row, key)) return text;
  }
  return std::nullopt;
}

std::optional<int> replyOptionalInt(const ReplyJson& row, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    const ReplyJson* v = replyMember(row, key);
    if (!v) continue;
    // JSON numbers written with a fraction are rejected even when whole: 5 passes, 5.0 throws.
    if (!v->is_number_integer()) replyTypeError(key, "a whole number");
    return v->get<int>();
  }
  return std::nullopt;
}

WorkspacePermissionSet replyPermissions(const ReplyJson& row) {
  const ReplyJson* v = replyMember(row, "permissions");
  if (!v || !v->is_array()) return {};
  QStringList names;
  for (const auto& item : *v) {
    // An item that is not a string is passed on as its JSON text, so 5 becomes "5". The row is not
    // rejected for it, and workspacePermissionsFromWire() receives every item.
    names.append(item.is_string() ? QString::fromStdString(item.get<std::string>()) : QString::fromStdString(item.dump()));
  }
  return workspacePermissionsFromWire(names);
}

QDateTime replyRequiredTime(const ReplyJson& row, std::initializer_list<const char*> keys) {
  const std::optional<QString> text = replyFirstText(row, keys);
  // Errors name the first key of the list, whichever key held the text, so `keys` must not be
  // empty.
  if (!text) replyTypeError(*keys.begin(), "an ISO 8601 time");
  const QDateTime t = WorkspaceReplyReader::parseTime(*text);
  if (!t.isValid()) replyTypeError(*keys.begin(), "an ISO 8601 time");
  return t;
}

/// Empty or unreadable reads as none.
std::optional<QDateTime> replyLenientTime(const ReplyJson& row, const char* key) {
  const ReplyJson* v = replyMember(row, key);
  if (!v || !v->is_string()) return std::nullopt;
  const QDateTime t = WorkspaceReplyReader::parseTime(QString::fromStdString(v->get<std::string>()));
  if (!t.isValid()) return std::nullopt;
  return t;
}

}  // namespace

// Brings the text into the form Qt parses and returns the time in UTC. A time part of
// "10:20:30.123456+02:00" is cut to "10:20:30.123+02:00" and comes back as 08:20:30.123.
// Unreadable text gives an invalid QDateTime, not an exception, so each caller decides whether
// that is an error.
QDateTime WorkspaceReplyReader::parseTime(const QString& text) {
  // PostgreSQL writes microseconds; Qt reads at most milliseconds.
  static const QRegularExpression fraction(QStringLiteral("(\\.[0-9]{3})[0-9]+"));
  QString normalized = text.trimmed();
  normalized.replace(u' ', u'T');
  // Matches only four or more fraction digits and drops the surplus without rounding: ".1239"
  // becomes ".123", while ".12" stays as it is.
  normalized.replace(fraction, QStringLiteral("\\1"));
  QDateTime t = QDateTime::fromString(normalized, Qt::ISODateWithMs);
  return t.isValid() ? t.toUTC() : t;
}

WorkspaceContext WorkspaceReplyReader::context(const ReplyJson& row) {
  replyRequireObject(row);
  WorkspaceContext c;
  c.workspaceId = replyRequiredText(row, "workspace_id");
  c.membershipId = replyRequiredText(row, "membership_id");
  c.workspaceName = replyRequiredText(row, "workspace_name");
  // A missing role reaches workspaceRoleFromWire() as an empty text, so that function picks the
  // role; the status works the same way.
  c.role = workspaceRoleFromWire(replyOptionalText(row, "role").value_or(QString()));
  c.status = workspaceMemberStatusFromWire(replyOptionalText(row, "member_status").value_or(QString()));
  c.permissions = replyPermissions(row);
  return c;
}

WorkspaceInvite WorkspaceReplyReader::invite(const ReplyJson& row, const QDateTime& now) {
  replyRequireObject(row);
  WorkspaceInvite i;
  // Rows may use either of two names for the id, the expiry time and the use count. The first name
  // listed wins when both are present.
  const std::optional<QString> id = replyFirstText(row, {"invite_id", "id"});
  if (!id) replyTypeError("invite_id", "a text");
  i.id = *id;
  i.workspaceId = replyOptionalText(row, "workspace_id").value_or(QString());
  i.inviteCode = replyOptionalText(row, "invite_code");
  i.invitationType = workspaceInvitationTypeFromWire(replyOptionalText(row, "invitation_type").value_or(QString()));
  i.status = workspaceInvitationStatusFromWire(replyOptionalText(row, "status").value_or(QString()));
  i.permissions = replyPermissions(row);
  i.invitedEmailNormalized = replyOptionalText(row, "invited_email_normalized");
  i.invitedDisplayName = replyOptionalText(row, "invited_display_name");
  i.expiresAt = replyRequiredTime(row, {"invite_expires_at", "expires_at"});
  // Without max_uses an invitation counts as single-use, and without a use count as not used yet.
  i.maxUses = replyOptionalInt(row, {"max_uses"}).value_or(1);
  i.usedCount = replyOptionalInt(row, {"used_count", "use_count"}).value_or(0);
  i.revokedAt = replyLenientTime(row, "revoked_at");
  i.createdAt = replyLenientTime(row, "created_at").value_or(now);
  return i;
}

WorkspaceMember WorkspaceReplyReader::member(const ReplyJson& row) {
  replyRequireObject(row);
  WorkspaceMember m;
  m.id = replyRequiredText(row, "id");
  m.workspaceId = replyRequiredText(row, "workspace_id");
  m.userId = replyRequiredText(row, "user_id");
  m.role = workspaceRoleFromWire(replyOptionalText(row, "role").value_or(QString()));
  m.status = workspaceMemberStatusFromWire(replyOptionalText(row, "status").value_or(QString()));
  m.permissions = replyPermissions(row);
  m.displayName = replyOptionalText(row, "display_name");
  m.email = replyOptionalText(row, "email");
  m.invitedBy = replyOptionalText(row, "invited_by");
  m.approvedBy = replyOptionalText(row, "approved_by");
  // approved_at may be missing or unreadable and then stays empty, whereas a bad created_at or
  // updated_at below rejects the whole row.
  m.approvedAt = replyLenientTime(row, "approved_at");
  m.createdAt = replyRequiredTime(row, {"created_at"});
  m.updatedAt = replyRequiredTime(row, {"updated_at"});
  return m;
}

}  // namespace quorvi
