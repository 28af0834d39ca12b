/*
 * Names the text ids of the session cards and of today's sessions as compile-time constants, so
 * that a screen refers to a text by symbol instead of repeating its key. A constant holds just the
 * key; the Arabic and English wordings stand in the table of session_card_texts.cpp, whose rows
 * carry the same keys. A key therefore has to be changed in both places together.
 */
#pragma once

// Offered for reuse by other features.

#include "l10n/app_text_registry.h"

namespace quorvi::session_card_texts {

// Badges.
inline constexpr TextId typeRegular{u"sessionTypeRegular"};
inline constexpr TextId typeEmergency{u"sessionTypeEmergency"};
inline constexpr TextId typeMakeup{u"sessionTypeMakeup"};
inline constexpr TextId individual{u"sessionIndividualBadge"};

// Today's sessions page.
inline constexpr TextId todayTitle{u"todaySessionsTitle"};
inline constexpr TextId refresh{u"todaySessionsRefresh"};
inline constexpr TextId addSession{u"todaySessionsAddSession"};
inline constexpr TextId retry{u"todaySessionsRetry"};
inline constexpr TextId emptyTitle{u"todaySessionsEmptyTitle"};
inline constexpr TextId emptyMessage{u"todaySessionsEmptyMessage"};
// Today's sessions on the dashboard.
inline constexpr TextId sectionEmptyTitle{u"todaySessionsSectionEmptyTitle"};

// Session card.
inline constexpr TextId studySession{u"sessionCardStudySession"};
inline constexpr TextId groupSession{u"sessionCardGroupSession"};
inline constexpr TextId noDuration{u"sessionCardNoDuration"};
inline constexpr TextId viewGroup{u"sessionCardViewGroup"};
inline constexpr TextId viewStudent{u"sessionCardViewStudent"};
inline constexpr TextId ended{u"sessionCardEnded"};
inline constexpr TextId liveNow{u"sessionCardLiveNow"};
inline constexpr TextId startingNow{u"sessionCardStartingNow"};
// Both wordings end in a space, so the remaining time can be appended directly, as in "Starts in "
// followed by "5".
inline constexpr TextId startsIn{u"sessionCardStartsIn"};
inline constexpr TextId tooEarlyToRecord{u"sessionCardTooEarlyToRecord"};
inline constexpr TextId makeupPrompt{u"sessionCardMakeupPrompt"};
inline constexpr TextId makeupAction{u"sessionCardMakeupAction"};
inline constexpr TextId changeStatus{u"sessionCardChangeStatus"};
// Same wording as changeStatus but an id of its own, because the sheet's title stays Arabic while
// this name follows the app's language.
inline constexpr TextId changeStatusButton{u"sessionCardChangeStatusButton"};
inline constexpr TextId statusAttended{u"sessionCardStatusAttended"};
inline constexpr TextId statusAbsent{u"sessionCardStatusAbsent"};
inline constexpr TextId statusExcused{u"sessionCardStatusExcused"};
inline constexpr TextId statusPostponed{u"sessionCardStatusPostponed"};
inline constexpr TextId statusCancelled{u"sessionCardStatusCancelled"};
inline constexpr TextId statusScheduled{u"sessionCardStatusScheduled"};

// Billing-cycle progress.
inline constexpr TextId cyclePosition{u"sessionCycleProgressPosition"};
// Takes two numbers, the current one first: 3 and 8 give "Current progress: 3 of 8".
inline constexpr TextId cycleCurrent{u"sessionCycleProgressCurrent"};

}  // namespace quorvi::session_card_texts
