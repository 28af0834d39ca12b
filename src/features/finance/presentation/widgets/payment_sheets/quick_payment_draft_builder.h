#pragma once

// Offered for reuse by other features.

#include <QString>

#include <optional>

namespace quorvi {

struct GroupFinanceSnapshot;
struct GroupStudentFinance;
struct QuickPaymentDraft;
struct Student;

/// Drafts a quick payment for one student line of a group's month.
class QuickPaymentDraftBuilder final {
public:
  QuickPaymentDraftBuilder() = delete;

  /// The month's one due (what remains of the month), else the one earlier
  /// unpaid due (the arrears); none when neither fits, nothing is owed, the
  /// due is a manual charge, not in the snapshot or of another currency.
  [[nodiscard]] static std::optional<QuickPaymentDraft> buildForGroupStudent(const GroupStudentFinance& line,
                                                                             const QString& groupName,
                                                                             const GroupFinanceSnapshot& snapshot,
                                                                             const Student& student);
};

}  // namespace quorvi
