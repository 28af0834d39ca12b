/*
 * Names the text keys that the students list and its filter controls look up through
 * AppLocalizations, and has no behaviour of its own. The constants are inline constexpr, so many
 * sources can include them without duplicate definitions. Keys for the page, the card and the
 * status strip begin with studentsList, those for the filter button, sheet and pills with
 * studentsFilters.
 */
#pragma once

#include "l10n/app_text_registry.h"

namespace quorvi::students_list_texts {

// Page and header.
inline constexpr TextId title{u"studentsListTitle"};
// The string is the key of the text, while the constant's name matters only to C++ code. The two
// may differ, as they do for filters and studentsFiltersButton.
inline constexpr TextId exportPdf{u"studentsListExportPdf"};
inline constexpr TextId exportExcel{u"studentsListExportExcel"};
inline constexpr TextId exportingFile{u"studentsListExportingFile"};
inline constexpr TextId studentsFile{u"studentsListStudentsFile"};
inline constexpr TextId exportFailed{u"studentsListExportFailed"};
inline constexpr TextId preparingPdf{u"studentsListPreparingPdf"};
inline constexpr TextId studentsReport{u"studentsListStudentsReport"};
inline constexpr TextId pdfFailed{u"studentsListPdfFailed"};
inline constexpr TextId refresh{u"studentsListRefresh"};
inline constexpr TextId addStudent{u"studentsListAddStudent"};

// Search and lookup.
inline constexpr TextId searchHint{u"studentsListSearchHint"};
// The search bar uses this one text twice, as the tooltip and as the accessible name of its lookup
// button.
inline constexpr TextId barcodeLookup{u"studentsListBarcodeLookup"};
inline constexpr TextId studentNotFound{u"studentsListStudentNotFound"};

// Body.
inline constexpr TextId noStudents{u"studentsListNoStudents"};
inline constexpr TextId noFilterMatch{u"studentsListNoFilterMatch"};
inline constexpr TextId clear{u"studentsListClear"};

// Card.
inline constexpr TextId gradeUnknown{u"studentsListGradeUnknown"};
inline constexpr TextId badgePrivate{u"studentsListBadgePrivate"};
// Chosen for exactly one group, so it needs no number.
inline constexpr TextId badgePrivateGroup{u"studentsListBadgePrivateGroup"};
// StudentCard::badges puts the group count between this text and the suffix below. It adds no
// spaces, so any that are wanted must be part of the texts.
inline constexpr TextId badgePrivateGroupsPrefix{u"studentsListBadgePrivateGroupsPrefix"};
inline constexpr TextId badgePrivateGroupsSuffix{u"studentsListBadgePrivateGroupsSuffix"};
inline constexpr TextId badgeMonthly{u"studentsListBadgeMonthly"};
// Shared by three payment types: specific_sessions, prepaid_session_package and
// postpaid_session_cycle. The card shows it as it is, without inserting a number.
inline constexpr TextId badgeEveryNSessions{u"studentsListBadgeEveryNSessions"};
// Also the fallback for payment types that StudentCard::badges does not list.
inline constexpr TextId badgePerSession{u"studentsListBadgePerSession"};

// Status strip.
inline constexpr TextId readOnly{u"studentsListReadOnly"};
// The plural type marks this text and the next as ones whose wording depends on a number.
inline constexpr PluralTextId syncing{u"studentsListSyncing"};
inline constexpr PluralTextId pullFailed{u"studentsListPullFailed"};

// Filter button, sheet and pills.
inline constexpr TextId filters{u"studentsFiltersButton"};
inline constexpr TextId sheetTitle{u"studentsFiltersSheetTitle"};
inline constexpr PluralTextId activeFilters{u"studentsFiltersActive"};
inline constexpr TextId clearAll{u"studentsFiltersClearAll"};
inline constexpr TextId removeFilter{u"studentsFiltersRemove"};
inline constexpr TextId showPrefix{u"studentsFiltersShowPrefix"};
inline constexpr TextId showSuffix{u"studentsFiltersShowSuffix"};
inline constexpr TextId sectionType{u"studentsFiltersSectionType"};
inline constexpr TextId sectionGroup{u"studentsFiltersSectionGroup"};
inline constexpr TextId allGroups{u"studentsFiltersAllGroups"};
inline constexpr TextId sectionGrade{u"studentsFiltersSectionGrade"};
inline constexpr TextId sectionFinancial{u"studentsFiltersSectionFinancial"};
inline constexpr TextId financialInfo{u"studentsFiltersFinancialInfo"};
inline constexpr TextId sectionBilling{u"studentsFiltersSectionBilling"};
inline constexpr TextId sectionStatus{u"studentsFiltersSectionStatus"};
inline constexpr TextId sectionSort{u"studentsFiltersSectionSort"};
inline constexpr TextId sortPrefix{u"studentsFiltersSortPrefix"};
// Short names such as all and clear stay clear in use because they are reached through the
// namespace, or through an alias such as tx in the card's source.
inline constexpr TextId all{u"studentsFiltersAll"};
inline constexpr TextId groupPill{u"studentsFiltersGroupPill"};

// The option texts from here on follow the order of the sections above: type, finance, billing,
// status and sort. The group and grade sections have no option texts in this block.
inline constexpr TextId typeGroupOnly{u"studentsFiltersTypeGroupOnly"};
inline constexpr TextId typePrivateOnly{u"studentsFiltersTypePrivateOnly"};
inline constexpr TextId typeHybrid{u"studentsFiltersTypeHybrid"};
inline constexpr TextId financePaid{u"studentsFiltersFinancePaid"};
inline constexpr TextId financeDue{u"studentsFiltersFinanceDue"};
inline constexpr TextId financeExempt{u"studentsFiltersFinanceExempt"};
inline constexpr TextId financeDiscount{u"studentsFiltersFinanceDiscount"};
inline constexpr TextId payMonthly{u"studentsFiltersPayMonthly"};
inline constexpr TextId payPerSession{u"studentsFiltersPayPerSession"};
inline constexpr TextId statusActive{u"studentsFiltersStatusActive"};
inline constexpr TextId statusPaused{u"studentsFiltersStatusPaused"};
inline constexpr TextId statusStopped{u"studentsFiltersStatusStopped"};
inline constexpr TextId sortNameAsc{u"studentsFiltersSortNameAsc"};
inline constexpr TextId sortNameDesc{u"studentsFiltersSortNameDesc"};
inline constexpr TextId sortNewest{u"studentsFiltersSortNewest"};
inline constexpr TextId sortOldest{u"studentsFiltersSortOldest"};
inline constexpr TextId sortHighestDue{u"studentsFiltersSortHighestDue"};
inline constexpr TextId sortLowestDue{u"studentsFiltersSortLowestDue"};

}  // namespace quorvi::students_list_texts
