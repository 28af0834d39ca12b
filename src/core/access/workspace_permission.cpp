#include "core/access/workspace_permission.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <array>

namespace quorvi {

namespace {

constexpr std::array<const char16_t*, kWorkspacePermissionCount> kWorkspacePermissionWireNames = {
    u"viewStudents",     u"createStudents",   u"editStudents",        u"deleteStudents",
    u"viewGroups",       u"manageGroups",     u"viewSessions",        u"manageSessions",
    u"manageAttendance", u"viewExams",        u"manageExams",         u"viewPayments",
    u"addPayments",      u"editPayments",     u"viewFinance",         u"manageFinance",
    u"viewReports",      u"exportReports",    u"manageCertificates",  u"manageParentReports",
    u"manageParentPortal", u"manageWorkspace", u"manageMembers",      u"changeAssistantPermissions",
    u"deleteWorkspace",  u"manageCloudBackup", u"restoreBackup",      u"deleteAllData",
    u"securitySettings",
};

constexpr int kFirstOwnerOnlyPermission = static_cast<int>(WorkspacePermission::manageWorkspace);

WorkspacePermissionSet workspacePermissionRange(int from, int to) {
  WorkspacePermissionSet set;
  for (int i = from; i < to; ++i) set.insert(static_cast<WorkspacePermission>(i));
  return set;
}

QString permissionElementText(const QJsonValue& value) {
  if (value.isString()) return value.toString();
  if (value.isDouble()) return QString::number(value.toDouble());
  if (value.isBool()) return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
  if (value.isNull() || value.isUndefined()) return QStringLiteral("null");
  if (value.isArray()) return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
  return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
}

}  // namespace

WorkspacePermissionSet::WorkspacePermissionSet(std::initializer_list<WorkspacePermission> permissions) {
  for (WorkspacePermission p : permissions) insert(p);
}

void WorkspacePermissionSet::insert(WorkspacePermission permission) {
  if (contains(permission)) return;
  bits_ |= bit(permission);
  order_.append(permission);
}

void WorkspacePermissionSet::remove(WorkspacePermission permission) {
  if (!contains(permission)) return;
  bits_ &= ~bit(permission);
  order_.removeOne(permission);
}

QString toWire(WorkspacePermission permission) {
  return QString::fromUtf16(kWorkspacePermissionWireNames[static_cast<size_t>(permission)]);
}

std::optional<WorkspacePermission> workspacePermissionFromWire(const QString& name) {
  for (int i = 0; i < kWorkspacePermissionCount; ++i) {
    if (name == QStringView(kWorkspacePermissionWireNames[static_cast<size_t>(i)])) {
      return static_cast<WorkspacePermission>(i);
    }
  }
  return std::nullopt;
}

WorkspacePermissionSet workspacePermissionsFromWire(const QStringList& names) {
  WorkspacePermissionSet set;
  for (const QString& name : names) {
    if (auto p = workspacePermissionFromWire(name)) set.insert(*p);
  }
  return set;
}

WorkspacePermissionSet workspacePermissionsFromWire(const QJsonArray& names) {
  WorkspacePermissionSet set;
  for (const QJsonValue& value : names) {
    if (auto p = workspacePermissionFromWire(permissionElementText(value))) set.insert(*p);
  }
  return set;
}

QStringList toWire(const WorkspacePermissionSet& permissions) {
  QStringList names;
  names.reserve(permissions.size());
  for (WorkspacePermission p : permissions) names.append(toWire(p));
  return names;
}

const WorkspacePermissionSet& allWorkspacePermissions() {
  static const WorkspacePermissionSet all = workspacePermissionRange(0, kWorkspacePermissionCount);
  return all;
}

const WorkspacePermissionSet& assistantGrantablePermissions() {
  static const WorkspacePermissionSet grantable = workspacePermissionRange(0, kFirstOwnerOnlyPermission);
  return grantable;
}

const WorkspacePermissionSet& ownerOnlyPermissions() {
  static const WorkspacePermissionSet ownerOnly = workspacePermissionRange(kFirstOwnerOnlyPermission, kWorkspacePermissionCount);
  return ownerOnly;
}

}  // namespace quorvi
