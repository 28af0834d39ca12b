/*
 * Gives the keys of the groups screen texts compile-time names, grouped by the part of the screen
 * that uses them. The type tells how a text is looked up: TextId for one wording per language,
 * PluralTextId for a set of forms chosen by number. The weekday array is indexed from Sunday as 0,
 * unlike the Saturday-first array of the create form, so an index must not be carried from one to
 * the other.
 */
#pragma once

#include "l10n/app_text_registry.h"

namespace quorvi::groups_texts {

// Groups screen.
inline constexpr TextId screenTitle{u"groupsScreenTitle"};
inline constexpr TextId heroEyebrow{u"groupsHeroEyebrow"};
// Has to be a PluralTextId because its row is in the plural part of the table; the same holds for
// activeFilters.
inline constexpr PluralTextId heroTitle{u"groupsHeroTitle"};
inline constexpr TextId statStudents{u"groupsStatStudents"};
inline constexpr TextId statCenter{u"groupsStatCenter"};
inline constexpr TextId statOnline{u"groupsStatOnline"};
inline constexpr TextId statPrivate{u"groupsStatPrivate"};
inline constexpr TextId emptyTitle{u"groupsEmptyTitle"};
inline constexpr TextId emptyMessage{u"groupsEmptyMessage"};
inline constexpr TextId noMatchTitle{u"groupsNoMatchTitle"};
inline constexpr TextId addGroup{u"groupsAddGroup"};

// Group card.
inline constexpr TextId general{u"groupsGeneralGrade"};
// Not interchangeable with statStudents: the English here is "Students", there it is the
// lower-case "students".
inline constexpr TextId students{u"groupsCardStudents"};
inline constexpr TextId typeCenter{u"groupsTypeCenter"};
inline constexpr TextId typeOnline{u"groupsTypeOnline"};
inline constexpr TextId typePrivateGroup{u"groupsTypePrivateGroup"};
inline constexpr TextId typePrivateStudent{u"groupsTypePrivateStudent"};
inline constexpr TextId perMonth{u"groupsPerMonth"};
// Its wording contains {count}, which the caller must fill in: with 8 it reads "per 8 sessions".
// perSession has no placeholder.
inline constexpr TextId perSessions{u"groupsPerSessions"};
inline constexpr TextId perSession{u"groupsPerSession"};
inline constexpr TextId edit{u"groupsEdit"};
// The key says Delete, but `delete` is a C++ keyword and cannot name a constant.
inline constexpr TextId remove{u"groupsDelete"};
inline constexpr TextId cancel{u"groupsCancel"};
inline constexpr TextId deleteTitle{u"groupsDeleteTitle"};
inline constexpr TextId deleteWarning{u"groupsDeleteWarning"};

// Search and filters.
inline constexpr TextId searchHint{u"groupsSearchHint"};
inline constexpr TextId filters{u"groupsFilters"};
inline constexpr TextId clearAll{u"groupsClearAll"};
inline constexpr TextId removeFilter{u"groupsRemoveFilter"};
inline constexpr TextId payMonthly{u"groupsPayMonthly"};
inline constexpr TextId payPerSession{u"groupsPayPerSession"};
inline constexpr TextId paySpecific{u"groupsPaySpecificSessions"};
inline constexpr TextId filterTitle{u"groupsFilterTitle"};
inline constexpr PluralTextId activeFilters{u"groupsActiveFilters"};
// A plain TextId although it contains {count}, so one wording serves every number.
inline constexpr TextId showGroups{u"groupsShowGroups"};
inline constexpr TextId billingType{u"groupsBillingType"};
inline constexpr TextId sessionType{u"groupsSessionType"};
inline constexpr TextId grade{u"groupsGrade"};
inline constexpr TextId all{u"groupsAll"};
inline constexpr TextId allGrades{u"groupsAllGrades"};

}  // namespace quorvi::groups_texts

namespace quorvi::groups_texts {

// A group's schedule list.
inline constexpr TextId schedulesEmpty{u"groupsSchedulesEmpty"};
inline constexpr TextId scheduleDuration{u"groupsScheduleDuration"};
// The text starts with a space and is meant to follow the number directly; adding another space
// would double it.
inline constexpr TextId scheduleMinutes{u"groupsScheduleMinutes"};
inline constexpr TextId deleteScheduleTitle{u"groupsDeleteScheduleTitle"};
inline constexpr TextId deleteScheduleMessage{u"groupsDeleteScheduleMessage"};
inline constexpr TextId deleteScheduleFailed{u"groupsDeleteScheduleFailed"};
/// Sunday first, as stored in a weekly slot.
inline constexpr TextId weekdays[7] = {{u"groupsDaySunday"},   {u"groupsDayMonday"}, {u"groupsDayTuesday"},
                                       {u"groupsDayWednesday"}, {u"groupsDayThursday"}, {u"groupsDayFriday"},
                                       {u"groupsDaySaturday"}};

}  // namespace quorvi::groups_texts
