#pragma once

#include "features/finance/domain/repositories/additional_dues_repository.h"

#include <optional>

namespace quorvi {

class DatabaseConnection;
class Failure;
class FinanceRevisionService;
class MaintenanceCloudBackup;
class WorkspaceSessionService;

/// Additional dues over AdditionalDuesDao. Every storage error becomes a
/// DatabaseFailure with its text. The writes (types and issuing) need the
/// manage-finance permission; a refusal writes nothing. An issuing that
/// created a due marks the cloud backup and publishes one finance change,
/// after the commit; type edits do neither.
class AdditionalDuesRepositoryImpl final : public AdditionalDuesRepository, public GroupAdditionalDuesRepository {
public:
  struct Dependencies {
    DatabaseConnection* database = nullptr;
    /// The permission gate; none refuses every write.
    const WorkspaceSessionService* session = nullptr;
    /// Optional: an absent one is skipped with a debug line.
    MaintenanceCloudBackup* cloudBackup = nullptr;
    FinanceRevisionService* revisions = nullptr;
  };

  explicit AdditionalDuesRepositoryImpl(Dependencies dependencies);

  [[nodiscard]] Result<std::vector<AdditionalDueType>> getActiveTypes() override;
  [[nodiscard]] Result<std::vector<AdditionalDueType>> getAllTypes() override;
  [[nodiscard]] Result<QString> createType(const AdditionalDueType& type) override;
  [[nodiscard]] Result<bool> updateType(const AdditionalDueType& type) override;
  [[nodiscard]] Result<bool> setTypeActive(const QString& id, bool isActive) override;
  [[nodiscard]] Result<bool> deleteTypeIfUnused(const QString& id) override;
  [[nodiscard]] Result<QString> resolveOrCreateTypeByName(qint64 amount, const QString& currency,
                                                          const QString& name) override;
  [[nodiscard]] Result<AdditionalDuesIssueResult> issueDue(const AdditionalDueIssueRequest& request) override;
  [[nodiscard]] Result<std::vector<AdditionalDueAssignment>> getAssignmentsForGroup(const QString& groupId) override;
  [[nodiscard]] Result<std::vector<AdditionalDueAssignment>> getAssignmentsForStudent(const QString& studentId) override;
  [[nodiscard]] Result<std::vector<AdditionalDueAssignment>> getAllAssignments() override;

private:
  [[nodiscard]] std::optional<Failure> financeRefusal() const;

  Dependencies deps_;
};

}  // namespace quorvi
