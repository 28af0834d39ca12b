/*
 * Gives each text of the bulk add page a compile-time id, so that widgets refer to a constant and
 * not to a raw key. The type tells how a text is looked up: a TextId names a fixed string, a
 * PluralTextId one whose form depends on a count. Each key must match a row of the table in
 * bulk_add_texts.cpp, in the block of the same kind.
 */
#pragma once

#include "l10n/app_text_registry.h"

namespace quorvi::bulk_add_texts {

inline constexpr TextId title{u"bulkAddTitle"};
inline constexpr PluralTextId studentsHeader{u"bulkAddStudentsHeader"};
inline constexpr TextId addRow{u"bulkAddRow"};
inline constexpr TextId billingNote{u"bulkAddBillingNote"};
inline constexpr TextId pasteTitle{u"bulkAddPasteTitle"};
// Tells the user the expected line format, name first and then an optional phone; pasteHint shows
// the same format by example.
inline constexpr TextId pasteHelp{u"bulkAddPasteHelp"};
inline constexpr TextId pasteHint{u"bulkAddPasteHint"};
inline constexpr TextId paste{u"bulkAddPaste"};
inline constexpr TextId importList{u"bulkAddImportList"};
inline constexpr TextId nameHint{u"bulkAddNameHint"};
inline constexpr TextId phoneHint{u"bulkAddPhoneHint"};
inline constexpr TextId remove{u"bulkAddRemoveRow"};
inline constexpr TextId issueMissingName{u"bulkIssueMissingName"};
inline constexpr TextId issueDuplicateInBatch{u"bulkIssueDuplicateInBatch"};
inline constexpr TextId issueExistingPhone{u"bulkIssueExistingPhone"};
inline constexpr TextId issuePhoneTooShort{u"bulkIssuePhoneTooShort"};
inline constexpr TextId issueSameName{u"bulkIssueSameName"};
inline constexpr PluralTextId readyCount{u"bulkReadyCount"};
inline constexpr PluralTextId duplicateCount{u"bulkDuplicateCount"};
inline constexpr PluralTextId needsReviewCount{u"bulkNeedsReviewCount"};
// The zero form carries no number, so with nothing ready the label is plain "Add students".
inline constexpr PluralTextId addCountButton{u"bulkAddCountButton"};
/// "<total> processed: <added> added, <skipped> skipped, <failed> failed";
/// %1 total, %2 added, %3 skipped, %4 failed.
inline constexpr TextId addResult{u"bulkAddResult"};
inline constexpr TextId joinTitle{u"bulkJoinDateTitle"};
inline constexpr TextId joinSubtitle{u"bulkJoinDateSubtitle"};
inline constexpr TextId fromToday{u"bulkJoinFromToday"};
inline constexpr TextId fromGroupStart{u"bulkJoinFromGroupStart"};
inline constexpr TextId chooseDate{u"bulkJoinChooseDate"};
inline constexpr TextId historicalQuestion{u"bulkJoinHistoricalQuestion"};
inline constexpr TextId reportsOnly{u"bulkJoinReportsOnly"};
inline constexpr TextId fromEnrollmentDate{u"bulkJoinFromEnrollmentDate"};

}  // namespace quorvi::bulk_add_texts
