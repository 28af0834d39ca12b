/*
 * Puts the additional dues storage behind Result values for the domain. Each write first asks the
 * session whether finance may be managed and returns the refusal without touching the database;
 * reads skip that question. The work then runs inside one guard that turns storage errors into
 * failures, with the mappers converting rows to entities and back. Issuing dues is the one
 * operation here that also queues follow-up work: it marks the cloud backup and publishes a
 * finance revision after the commit.
 */
#include "features/finance/data/repositories/additional_dues_repository_impl.h"

#include "core/database/daos/additional_dues_dao.h"
#include "core/database/database_connection.h"
#include "core/di/account_maintenance_services.h"
#include "core/database/services/finance_revision_service.h"
#include "core/error/repository_guard.h"
#include "features/finance/data/mappers/additional_due_mappers.h"
#include "core/access/workspace_session_service.h"

#include <QDebug>
#include <QSet>

namespace quorvi {

namespace {

// The storage's answers are caught into DatabaseFailure with their text.
template <class T, class Body>
Result<T> guardAdditionalDues(Body&& body) {
  return guardRepository<T>(FailureKind::Database, QString(), std::forward<Body>(body));
}

// Keeps the storage's order; no rows give an empty vector, which is a success and not a failure.
std::vector<AdditionalDueType> additionalDueTypesOf(const std::vector<AdditionalDueTypeRow>& rows) {
  std::vector<AdditionalDueType> out;
  out.reserve(rows.size());
  for (const auto& row : rows) out.push_back(AdditionalDueTypeRowMapper::toDomain(row));
  return out;
}

std::vector<AdditionalDueAssignment> additionalDueAssignmentsOf(
    const std::vector<AdditionalDueAssignmentDetails>& details) {
  std::vector<AdditionalDueAssignment> out;
  out.reserve(details.size());
  for (const auto& d : details) out.push_back(AdditionalDueAssignmentDetailsMapper::toDomain(d));
  return out;
}

}  // namespace

AdditionalDuesRepositoryImpl::AdditionalDuesRepositoryImpl(Dependencies dependencies)
    : deps_(std::move(dependencies)) {}

// An empty optional means the write may go on. Without a session there is nobody to ask, so the
// write is refused instead of let through.
std::optional<Failure> AdditionalDuesRepositoryImpl::financeRefusal() const {
  if (!deps_.session) return WorkspacePermissionFailure::instance();
  return deps_.session->writeRefusal(WorkspacePermission::manageFinance);
}

Result<std::vector<AdditionalDueType>> AdditionalDuesRepositoryImpl::getActiveTypes() {
  return guardAdditionalDues<std::vector<AdditionalDueType>>(
      [&] { return additionalDueTypesOf(deps_.database->dao<AdditionalDuesDao>().getActiveTypes()); });
}

Result<std::vector<AdditionalDueType>> AdditionalDuesRepositoryImpl::getAllTypes() {
  return guardAdditionalDues<std::vector<AdditionalDueType>>(
      [&] { return additionalDueTypesOf(deps_.database->dao<AdditionalDuesDao>().getAllTypes()); });
}

Result<QString> AdditionalDuesRepositoryImpl::createType(const AdditionalDueType& type) {
  // Checked outside the guard, so a refusal keeps its own failure kind and does not turn into a
  // database failure.
  if (auto refusal = financeRefusal()) return failed<QString>(*refusal);
  return guardAdditionalDues<QString>([&] {
    AdditionalDueTypesCompanion row = AdditionalDueTypeDomainMapper::toCompanion(type);
    // A type without an id takes the table's new one.
    if (type.id.isEmpty()) row.id = decltype(row.id)::absent();
    return deps_.database->dao<AdditionalDuesDao>().createType(row);
  });
}

// The companion carries every column, not just the edited ones. Pass a complete entity, since a
// field left at its default is handed to the storage as a value to write.
Result<bool> AdditionalDuesRepositoryImpl::updateType(const AdditionalDueType& type) {
  if (auto refusal = financeRefusal()) return failed<bool>(*refusal);
  return guardAdditionalDues<bool>([&] {
    return deps_.database->dao<AdditionalDuesDao>().updateType(type.id, AdditionalDueTypeDomainMapper::toCompanion(type));
  });
}

Result<bool> AdditionalDuesRepositoryImpl::setTypeActive(const QString& id, bool isActive) {
  if (auto refusal = financeRefusal()) return failed<bool>(*refusal);
  return guardAdditionalDues<bool>([&] { return deps_.database->dao<AdditionalDuesDao>().setTypeActive(id, isActive); });
}

// Two different answers come back: the bool is the storage's own reply, while a failure means a
// refused permission or a storage error.
Result<bool> AdditionalDuesRepositoryImpl::deleteTypeIfUnused(const QString& id) {
  if (auto refusal = financeRefusal()) return failed<bool>(*refusal);
  return guardAdditionalDues<bool>([&] { return deps_.database->dao<AdditionalDuesDao>().deleteTypeIfUnused(id); });
}

Result<QString> AdditionalDuesRepositoryImpl::resolveOrCreateTypeByName(qint64 amount, const QString& currency,
                                                                        const QString& name) {
  // The storage files a new type under the teacher's own currency; the
  // issue and its dues keep the currency they are issued in.
  Q_UNUSED(currency);
  if (auto refusal = financeRefusal()) return failed<QString>(*refusal);
  return guardAdditionalDues<QString>(
      [&] { return deps_.database->dao<AdditionalDuesDao>().resolveOrCreateTypeByName(amount, name); });
}

// The steps depend on each other: the result gives the issue id, the stored issue gives the group,
// and the request gives the student. All of it is worked out before the callback is queued, so the
// callback only delivers finished values.
Result<AdditionalDuesIssueResult> AdditionalDuesRepositoryImpl::issueDue(const AdditionalDueIssueRequest& request) {
  if (auto refusal = financeRefusal()) return failed<AdditionalDuesIssueResult>(*refusal);
  return guardAdditionalDues<AdditionalDuesIssueResult>([&] {
    AdditionalDuesDao& dues = deps_.database->dao<AdditionalDuesDao>();
    const AdditionalDuesIssueResult result = dues.issueDue(request);
    // If no due was created, no balance has changed, so neither the backup nor the revision
    // listeners are told.
    if (result.createdCount == 0) return result;

    // New dues change balances: one notice for the whole issuing. It names
    // the student when there is one, the group when the issue is a group's.
    const auto issue = dues.getIssueById(result.issueId);
    // The group is named only if the issue is found and its mode is "group". With any other mode,
    // or no issue, it stays empty even if the row has a group id.
    const std::optional<QString> groupId =
        issue && issue->targetMode == u"group" ? issue->groupId : std::optional<QString>();
    // The set drops repeated ids before counting: "a", "a" is one student and is named, while "a",
    // "b" are two and leave the student empty. An empty list names nobody as well.
    QSet<QString> students(request.studentIds.begin(), request.studentIds.end());
    const std::optional<QString> studentId =
        students.size() == 1 ? std::optional<QString>(*students.begin()) : std::nullopt;
    // Waits for the commit so that listeners who read again find the new dues. The lambda holds
    // copies of the services and ids and not this repository, so it does not depend on how long
    // the repository lives.
    deps_.database->runAfterCommit([backup = deps_.cloudBackup, revisions = deps_.revisions, studentId, groupId] {
      // Both services are optional and independent: a missing backup is only logged, and the
      // revision is still published.
      if (backup)
        backup->markDirty();
      else
        qDebug() << "[AdditionalDues] no cloud backup registered; not marking it";
      if (revisions) revisions->publish(studentId, groupId);
    });
    return result;
  });
}

Result<std::vector<AdditionalDueAssignment>> AdditionalDuesRepositoryImpl::getAssignmentsForGroup(
    const QString& groupId) {
  return guardAdditionalDues<std::vector<AdditionalDueAssignment>>(
      [&] { return additionalDueAssignmentsOf(deps_.database->dao<AdditionalDuesDao>().getAssignmentsForGroup(groupId)); });
}

Result<std::vector<AdditionalDueAssignment>> AdditionalDuesRepositoryImpl::getAssignmentsForStudent(
    const QString& studentId) {
  return guardAdditionalDues<std::vector<AdditionalDueAssignment>>([&] {
    return additionalDueAssignmentsOf(deps_.database->dao<AdditionalDuesDao>().getAssignmentsForStudent(studentId));
  });
}

// Like the other reads it needs no finance permission here; only storage errors can make it fail.
Result<std::vector<AdditionalDueAssignment>> AdditionalDuesRepositoryImpl::getAllAssignments() {
  return guardAdditionalDues<std::vector<AdditionalDueAssignment>>(
      [&] { return additionalDueAssignmentsOf(deps_.database->dao<AdditionalDuesDao>().getAllAssignments()); });
}

}  // namespace quorvi
