/*
 * Caches one workspace context per uid as JSON text in QSettings. write() and clear() do their
 * work before they return, and hand back a future that is already finished; an exception from the
 * uid callback, the encoding or the flush becomes a failed future. readLastKnown() instead turns
 * every problem into an empty result. The uid callback is asked again on each call, so the entry
 * used is that of the uid it returns at that moment.
 */
#include "features/workspace/data/workspace_local_data_source.h"

#include "core/platform/future_support.h"

#include <QSettings>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace quorvi {

namespace {

// QSettings reports errors through status() and does not throw, so this turns a failed write into
// an exception for the catch blocks of write() and clear(). sync() has to run first, because
// changes may still be only in memory.
void flushWorkspaceContextStore(QSettings& settings) {
  settings.sync();
  if (settings.status() != QSettings::NoError) {
    throw std::runtime_error("the settings store could not be written");
  }
}

}  // namespace

WorkspaceLocalDataSource::WorkspaceLocalDataSource(QSettings& settings, std::function<QString()> uid)
    : settings_(settings), uid_(std::move(uid)) {}

QString WorkspaceLocalDataSource::keyFor(const QString& uid) { return QStringLiteral("workspace_context_") + uid; }

QString WorkspaceLocalDataSource::encode(const WorkspaceContext& context) {
  // ordered_json keeps keys in the order they are inserted, so the order of the assignments below
  // is the order in the stored text.
  nlohmann::ordered_json entry = nlohmann::ordered_json::object();
  entry["workspaceId"] = context.workspaceId.toStdString();
  entry["membershipId"] = context.membershipId.toStdString();
  entry["workspaceName"] = context.workspaceName.toStdString();
  entry["role"] = toWire(context.role).toStdString();
  entry["status"] = toWire(context.status).toStdString();
  auto permissions = nlohmann::ordered_json::array();
  for (const QString& name : toWire(context.permissions)) permissions.push_back(name.toStdString());
  entry["permissions"] = std::move(permissions);
  // An indent of -1 gives compact text on one line. The `replace` handler swaps invalid UTF-8 for
  // the replacement character, where the default handler would throw.
  return QString::fromStdString(entry.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

std::optional<WorkspaceContext> WorkspaceLocalDataSource::decode(const QString& text) {
  // With exceptions switched off, broken or empty text gives a discarded value, which the next
  // line turns into none.
  const auto entry = nlohmann::ordered_json::parse(text.toStdString(), nullptr, false);
  if (entry.is_discarded() || !entry.is_object()) return std::nullopt;
  // A missing key and a value of the wrong type both read as none, so `"role": 3` is handled just
  // like no role at all.
  const auto textOf = [&](const char* key) -> std::optional<QString> {
    const auto it = entry.find(key);
    if (it == entry.end() || !it->is_string()) return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
  };
  const auto workspaceId = textOf("workspaceId");
  // Only workspaceId decides whether the entry is usable; the other fields fall back to an empty
  // text or an empty set of permissions.
  if (!workspaceId) return std::nullopt;
  WorkspaceContext context;
  context.workspaceId = *workspaceId;
  context.membershipId = textOf("membershipId").value_or(QString());
  context.workspaceName = textOf("workspaceName").value_or(QString());
  context.role = workspaceRoleFromWire(textOf("role").value_or(QString()));
  context.status = workspaceMemberStatusFromWire(textOf("status").value_or(QString()));
  if (const auto it = entry.find("permissions"); it != entry.end() && it->is_array()) {
    QStringList names;
    for (const auto& name : *it) {
      // Items that are not strings are skipped and the rest kept: `["a", 5]` yields the single
      // name "a".
      if (name.is_string()) names.append(QString::fromStdString(name.get<std::string>()));
    }
    context.permissions = workspacePermissionsFromWire(names);
  }
  return context;
}

QFuture<void> WorkspaceLocalDataSource::write(const WorkspaceContext& context) {
  try {
    settings_.setValue(keyFor(uid_()), encode(context));
    flushWorkspaceContextStore(settings_);
    return QtFuture::makeReadyFuture();
  } catch (...) {
    return exceptionalFuture<void>(std::current_exception());
  }
}

QFuture<void> WorkspaceLocalDataSource::clear() {
  try {
    // Removing a key that does not exist is no error for QSettings, so clearing an absent entry
    // succeeds too.
    settings_.remove(keyFor(uid_()));
    flushWorkspaceContextStore(settings_);
    return QtFuture::makeReadyFuture();
  } catch (...) {
    return exceptionalFuture<void>(std::current_exception());
  }
}

std::optional<WorkspaceContext> WorkspaceLocalDataSource::readLastKnown() const {
  try {
    const QVariant stored = settings_.value(keyFor(uid_()));
    if (!stored.isValid()) return std::nullopt;
    return decode(stored.toString());
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace quorvi
