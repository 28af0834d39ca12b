/*
 * Provides an in-memory due types repository and a builder for saved types, shared by the tests of
 * this feature. Tests seed and inspect the public fields directly, while the code under test goes
 * through the repository interface. Both list reads go through one sorted copy and count
 * themselves, so a test can tell which kind of read took place.
 */
#pragma once

#include "features/finance/domain/repositories/additional_dues_repository.h"

#include <algorithm>
#include <set>

namespace quorvi::testing {

// Saved types in memory; `used` names types an issue points at.
class InMemoryAdditionalDueTypes final : public AdditionalDuesRepository {
public:
  std::vector<AdditionalDueType> types;
  std::set<QString> used;
  // Checked by createType and updateType only; switching a type on or off and deleting still work
  // while it is set.
  bool failWrites = false;
  int allReads = 0;
  int activeReads = 0;

  Result<std::vector<AdditionalDueType>> getActiveTypes() override {
    ++activeReads;
    std::vector<AdditionalDueType> out;
    for (const auto& t : sorted()) {
      if (t.isActive) out.push_back(t);
    }
    return out;
  }
  Result<std::vector<AdditionalDueType>> getAllTypes() override {
    ++allReads;
    return sorted();
  }
  Result<QString> createType(const AdditionalDueType& type) override {
    if (failWrites) return std::unexpected(DatabaseFailure(QStringLiteral("disk full")));
    types.push_back(type);
    return type.id;
  }
  // An unknown id gives a successful result holding false, which is different from the failure
  // returned under failWrites.
  Result<bool> updateType(const AdditionalDueType& type) override {
    if (failWrites) return std::unexpected(DatabaseFailure(QStringLiteral("disk full")));
    for (auto& t : types) {
      if (t.id == type.id) {
        t = type;
        return true;
      }
    }
    return false;
  }
  Result<bool> setTypeActive(const QString& id, bool isActive) override {
    for (auto& t : types) {
      if (t.id == id) {
        t.isActive = isActive;
        return true;
      }
    }
    return false;
  }
  // False has two causes: the id is in `used`, or no stored type has it. Comparing the sizes
  // before and after detects the second.
  Result<bool> deleteTypeIfUnused(const QString& id) override {
    if (used.contains(id)) return false;
    const auto before = types.size();
    std::erase_if(types, [&](const AdditionalDueType& t) { return t.id == id; });
    return types.size() != before;
  }
  // The remaining overrides satisfy the interface with fixed empty answers and record nothing, so
  // they cannot serve tests about issuing or assignments.
  Result<QString> resolveOrCreateTypeByName(qint64, const QString&, const QString&) override { return QString(); }
  Result<AdditionalDuesIssueResult> issueDue(const AdditionalDueIssueRequest&) override {
    return AdditionalDuesIssueResult{};
  }
  Result<std::vector<AdditionalDueAssignment>> getAssignmentsForGroup(const QString&) override { return {}; }
  Result<std::vector<AdditionalDueAssignment>> getAssignmentsForStudent(const QString&) override { return {}; }
  Result<std::vector<AdditionalDueAssignment>> getAllAssignments() override { return {}; }

private:
  // Sorts a copy, leaving `types` in insertion order for tests that index it. QString's < compares
  // character codes, so upper case comes before lower case: "Zoo" sorts ahead of "apple".
  std::vector<AdditionalDueType> sorted() const {
    auto out = types;
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return out;
  }
};

// Creation and update times are equal and fixed, so a later change to either one can be detected
// by comparison.
inline AdditionalDueType savedDueType(const QString& id, const QString& name, qint64 amount,
                                      const QString& currency = QStringLiteral("EGP"), bool active = true) {
  AdditionalDueType t;
  t.id = id;
  t.name = name;
  t.defaultAmount = amount;
  t.currency = currency;
  t.isActive = active;
  t.createdAt = QDateTime(QDate(2026, 1, 5), QTime(9, 0));
  t.updatedAt = t.createdAt;
  return t;
}

}  // namespace quorvi::testing
