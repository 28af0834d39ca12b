/*
 * Turns the typed rows of the bulk add page into one verdict per row and into summary totals.
 * computeIssues normalises the phones, gathers the stored students' phones and names into sets,
 * then gives each row the first issue that applies. The result is keyed by row id, so countIssues
 * and the callers can look a verdict up without knowing row positions. The issues are a snapshot:
 * after an edit they must be computed again before they are counted.
 */
#include "features/groups/presentation/pages/bulk_add_students_screen_rows.h"

#include "core/utils/phone_number_normalizer.h"
#include "features/groups/presentation/widgets/bulk_add/bulk_add_texts.h"
#include "features/students/domain/student.h"
#include "l10n/app_localizations.h"

#include <QSet>
#include <QUuid>

namespace quorvi::bulk_add {

DraftRow DraftRow::create(QString name, QString phone) {
  return DraftRow{QUuid::createUuid().toString(QUuid::WithoutBraces), std::move(name), std::move(phone)};
}

QString DraftRow::name() const { return nameText.simplified(); }

QString DraftRow::phone() const { return PhoneNumberNormalizer::normalize(phoneText); }

// A blank row is in neither this group nor the ready one, so it is neither saved nor reported as
// skipped.
bool isBlocking(RowIssue issue) {
  return issue == RowIssue::missingName || issue == RowIssue::duplicatePhoneInBatch ||
         issue == RowIssue::existingStudentPhone;
}

bool isReady(RowIssue issue) {
  return issue == RowIssue::none || issue == RowIssue::nameOnlyWarning || issue == RowIssue::phoneTooShort;
}

QString rowIssueText(RowIssue issue, const AppLocalizations& l10n) {
  switch (issue) {
    case RowIssue::missingName:
      return l10n.text(bulk_add_texts::issueMissingName);
    case RowIssue::duplicatePhoneInBatch:
      return l10n.text(bulk_add_texts::issueDuplicateInBatch);
    case RowIssue::existingStudentPhone:
      return l10n.text(bulk_add_texts::issueExistingPhone);
    case RowIssue::phoneTooShort:
      return l10n.text(bulk_add_texts::issuePhoneTooShort);
    case RowIssue::nameOnlyWarning:
      return l10n.text(bulk_add_texts::issueSameName);
    case RowIssue::none:
    case RowIssue::empty:
      break;
  }
  return {};
}

QHash<QString, RowIssue> computeIssues(std::span<const DraftRow> rows, std::span<const Student> existingStudents) {
  // Each row's phone is normalised once and read by both passes.
  std::vector<QString> phones;
  phones.reserve(rows.size());
  QHash<QString, int> phoneCounts;
  phoneCounts.reserve(qsizetype(rows.size()));
  for (const DraftRow& row : rows) {
    phones.push_back(row.phone());
    // Rows without a name count here too. If "Ali" and a nameless row hold the same phone, Ali's
    // row gets duplicatePhoneInBatch and the other gets missingName.
    if (!phones.back().isEmpty()) ++phoneCounts[phones.back()];
  }
  QSet<QString> existingPhones;
  QSet<QString> existingNames;
  existingPhones.reserve(qsizetype(existingStudents.size()));
  existingNames.reserve(qsizetype(existingStudents.size()));
  for (const Student& student : existingStudents) {
    if (student.phone && !student.phone->trimmed().isEmpty())
      existingPhones.insert(PhoneNumberNormalizer::normalize(*student.phone));
    existingNames.insert(student.name.trimmed().toLower());
  }
  QHash<QString, RowIssue> issues;
  issues.reserve(qsizetype(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    const DraftRow& row = rows[i];
    const QString name = row.name();
    const QString& phone = phones[i];
    RowIssue issue = RowIssue::none;
    // The order of the tests is the priority: a row gets one issue, so the blocking ones must come
    // before the two warnings. With the name test first, a row that matches a stored student in
    // both name and phone would be reported as ready.
    if (name.isEmpty() && phone.isEmpty()) {
      issue = RowIssue::empty;
    } else if (name.isEmpty()) {
      issue = RowIssue::missingName;
    } else if (!phone.isEmpty() && phoneCounts.value(phone) > 1) {
      issue = RowIssue::duplicatePhoneInBatch;
    } else if (!phone.isEmpty() && existingPhones.contains(phone)) {
      issue = RowIssue::existingStudentPhone;
    } else if (!phone.isEmpty() && QString(phone).remove(u'+').size() < 8) {
      // The plus sign is not counted as a digit: "+1234567" leaves 7 characters and warns, while
      // "12345678" leaves 8 and goes on to the name check.
      issue = RowIssue::phoneTooShort;
    } else if (existingNames.contains(name.toLower())) {
      issue = RowIssue::nameOnlyWarning;
    }
    issues.insert(row.id, issue);
  }
  return issues;
}

IssueCounts countIssues(std::span<const DraftRow> rows, const QHash<QString, RowIssue>& issues) {
  IssueCounts counts;
  for (const DraftRow& row : rows) {
    // A row with no entry in the map counts as empty, so it adds nothing to ready, duplicate or
    // needsReview, yet still adds to students when it holds text.
    const RowIssue issue = issues.value(row.id, RowIssue::empty);
    if (isReady(issue)) ++counts.ready;
    if (issue == RowIssue::existingStudentPhone) ++counts.duplicate;
    if (issue == RowIssue::missingName || issue == RowIssue::duplicatePhoneInBatch) ++counts.needsReview;
    if (!row.isEmpty()) ++counts.students;
  }
  return counts;
}

}  // namespace quorvi::bulk_add
