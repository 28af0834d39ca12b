#pragma once

#include <QHash>
#include <QString>

#include <span>
#include <vector>

namespace quorvi {

struct Student;
class AppLocalizations;

namespace bulk_add {

/// One row of the bulk add page as typed: its id keys the row's card and its
/// issue. The cards write the field texts back on every edit.
struct DraftRow {
  QString id;
  QString nameText;
  QString phoneText;

  /// A row with a new random id and the given texts.
  [[nodiscard]] static DraftRow create(QString name = {}, QString phone = {});

  /// Inner white space collapsed, trimmed.
  [[nodiscard]] QString name() const;
  /// The normalised phone; empty when the field holds no digit.
  [[nodiscard]] QString phone() const;
  [[nodiscard]] bool isEmpty() const { return name().isEmpty() && phone().isEmpty(); }

  friend bool operator==(const DraftRow&, const DraftRow&) = default;
};

/// The outcome of the checks for one row.
enum class RowIssue {
  empty,
  none,
  missingName,
  duplicatePhoneInBatch,
  existingStudentPhone,
  phoneTooShort,
  nameOnlyWarning,
};

/// Rows with these issues are not saved and are reported as skipped.
[[nodiscard]] bool isBlocking(RowIssue issue);
/// Rows with these issues are saved: none and the two warnings.
[[nodiscard]] bool isReady(RowIssue issue);
/// The message under a row; empty for none and empty.
[[nodiscard]] QString rowIssueText(RowIssue issue, const AppLocalizations& l10n);

/// One issue per row id, checked against the other rows and the students
/// already stored. Linear in rows plus students; no side effects.
[[nodiscard]] QHash<QString, RowIssue> computeIssues(std::span<const DraftRow> rows,
                                                     std::span<const Student> existingStudents);

/// What the summary bar and the list header count.
struct IssueCounts {
  int ready = 0;
  int duplicate = 0;
  int needsReview = 0;
  /// Rows that are not empty.
  int students = 0;
  friend bool operator==(const IssueCounts&, const IssueCounts&) = default;
};

[[nodiscard]] IssueCounts countIssues(std::span<const DraftRow> rows, const QHash<QString, RowIssue>& issues);

}  // namespace bulk_add
}  // namespace quorvi
