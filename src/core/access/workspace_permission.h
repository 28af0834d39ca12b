#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <optional>

class QJsonArray;

namespace quorvi {

/// What a workspace member may be allowed to do. The first 21 values can be
/// granted to assistants; the last 8 belong to the owner by role. The wire
/// name of each value is its name, case included.
enum class WorkspacePermission {
  viewStudents,
  createStudents,
  editStudents,
  deleteStudents,
  viewGroups,
  manageGroups,
  viewSessions,
  manageSessions,
  manageAttendance,
  viewExams,
  manageExams,
  viewPayments,
  addPayments,
  editPayments,
  viewFinance,
  manageFinance,
  viewReports,
  exportReports,
  manageCertificates,
  manageParentReports,
  manageParentPortal,
  manageWorkspace,
  manageMembers,
  changeAssistantPermissions,
  deleteWorkspace,
  manageCloudBackup,
  restoreBackup,
  deleteAllData,
  securitySettings,
};

inline constexpr int kWorkspacePermissionCount = 29;

/// An insertion-ordered set of permissions: each permission once, in the
/// order it was first added. Two sets are equal when they hold the same
/// permissions, whatever their order.
class WorkspacePermissionSet {
public:
  WorkspacePermissionSet() = default;
  WorkspacePermissionSet(std::initializer_list<WorkspacePermission> permissions);

  [[nodiscard]] bool contains(WorkspacePermission permission) const { return (bits_ & bit(permission)) != 0; }
  [[nodiscard]] qsizetype size() const { return order_.size(); }
  [[nodiscard]] bool isEmpty() const { return order_.isEmpty(); }
  /// Appends the permission when it is not held yet.
  void insert(WorkspacePermission permission);
  void remove(WorkspacePermission permission);
  void clear() {
    order_.clear();
    bits_ = 0;
  }

  [[nodiscard]] const QList<WorkspacePermission>& values() const { return order_; }
  [[nodiscard]] auto begin() const { return order_.cbegin(); }
  [[nodiscard]] auto end() const { return order_.cend(); }

  friend bool operator==(const WorkspacePermissionSet& a, const WorkspacePermissionSet& b) {
    return a.bits_ == b.bits_;
  }
  friend size_t qHash(const WorkspacePermissionSet& set, size_t seed = 0) noexcept {
    return ::qHash(set.bits_, seed);
  }

private:
  static std::uint32_t bit(WorkspacePermission p) { return std::uint32_t{1} << static_cast<int>(p); }
  QList<WorkspacePermission> order_;
  std::uint32_t bits_ = 0;
};

/// The permission's wire name ("viewStudents").
[[nodiscard]] QString toWire(WorkspacePermission permission);
/// The permission whose wire name equals `name` exactly, or none.
[[nodiscard]] std::optional<WorkspacePermission> workspacePermissionFromWire(const QString& name);
/// Reads a list of wire names: unknown names are dropped, duplicates
/// collapse (the first occurrence keeps its place).
[[nodiscard]] WorkspacePermissionSet workspacePermissionsFromWire(const QStringList& names);
/// The same for a JSON list; each element is read as its text form.
[[nodiscard]] WorkspacePermissionSet workspacePermissionsFromWire(const QJsonArray& names);
/// The wire names of the set, in its order.
[[nodiscard]] QStringList toWire(const WorkspacePermissionSet& permissions);

/// All 29 permissions, in order.
[[nodiscard]] const WorkspacePermissionSet& allWorkspacePermissions();
/// The 21 permissions an owner can grant to an assistant, in order.
[[nodiscard]] const WorkspacePermissionSet& assistantGrantablePermissions();
/// The 8 permissions that belong to the owner by role and are never granted.
[[nodiscard]] const WorkspacePermissionSet& ownerOnlyPermissions();

}  // namespace quorvi
