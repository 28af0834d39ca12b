#pragma once

#include "core/error/result.h"
#include "features/finance/domain/entities/additional_due_entities.h"

#include <QString>

#include <vector>

namespace quorvi {

/// Saved due types and the issuing of additional dues. Writes need the
/// manage-finance permission; a refusal writes nothing.
class AdditionalDuesRepository {
public:
  virtual ~AdditionalDuesRepository() = default;

  /// Active, not deleted, by name.
  [[nodiscard]] virtual Result<std::vector<AdditionalDueType>> getActiveTypes() = 0;
  /// Not deleted, active or not, by name.
  [[nodiscard]] virtual Result<std::vector<AdditionalDueType>> getAllTypes() = 0;
  /// Stores the type (an empty id takes a new one); answers the stored id.
  [[nodiscard]] virtual Result<QString> createType(const AdditionalDueType& type) = 0;
  /// Writes every field over the type with its id; false when none has it.
  [[nodiscard]] virtual Result<bool> updateType(const AdditionalDueType& type) = 0;
  [[nodiscard]] virtual Result<bool> setTypeActive(const QString& id, bool isActive) = 0;
  /// Removes a type no issue names; false for a used or unknown one.
  [[nodiscard]] virtual Result<bool> deleteTypeIfUnused(const QString& id) = 0;
  /// The first type whose trimmed name matches ignoring case, or a new one.
  [[nodiscard]] virtual Result<QString> resolveOrCreateTypeByName(qint64 amount, const QString& currency,
                                                                  const QString& name) = 0;
  /// Issues the due to each student, once per student and issue id.
  [[nodiscard]] virtual Result<AdditionalDuesIssueResult> issueDue(const AdditionalDueIssueRequest& request) = 0;

  // Live students only, and no issue of a deleted group; no order.
  [[nodiscard]] virtual Result<std::vector<AdditionalDueAssignment>> getAssignmentsForGroup(const QString& groupId) = 0;
  [[nodiscard]] virtual Result<std::vector<AdditionalDueAssignment>> getAssignmentsForStudent(
      const QString& studentId) = 0;
  [[nodiscard]] virtual Result<std::vector<AdditionalDueAssignment>> getAllAssignments() = 0;
};

/// The group read of additional dues, for the group screens; registered as
/// an object of its own.
class GroupAdditionalDuesRepository {
public:
  virtual ~GroupAdditionalDuesRepository() = default;
  [[nodiscard]] virtual Result<std::vector<AdditionalDueAssignment>> getAssignmentsForGroup(const QString& groupId) = 0;
};

}  // namespace quorvi
