/*
 * Gives the onboarding texts compile-time ids, so code names a text through a checked constant
 * instead of a bare string. Each key repeats the first column of a row in onboarding_texts.cpp, so
 * renaming a key means changing both places.
 */
#pragma once

#include "l10n/app_text_registry.h"

namespace quorvi::onboarding_texts {

// Inline makes each id one object shared by the source files that include this header, rather than
// a copy per file.
inline constexpr TextId skip{u"onboardingSkip"};
inline constexpr TextId next{u"onboardingNext"};
inline constexpr TextId getStarted{u"onboardingGetStarted"};
inline constexpr TextId continueFailed{u"onboardingContinueFailed"};

// Per page: title, text, and the three points as one text with line breaks.
inline constexpr TextId scheduleTitle{u"onboardingScheduleTitle"};
inline constexpr TextId scheduleBody{u"onboardingScheduleBody"};
inline constexpr TextId scheduleBullets{u"onboardingScheduleBullets"};
inline constexpr TextId studentsTitle{u"onboardingStudentsTitle"};
inline constexpr TextId studentsBody{u"onboardingStudentsBody"};
inline constexpr TextId studentsBullets{u"onboardingStudentsBullets"};
inline constexpr TextId financeTitle{u"onboardingFinanceTitle"};
inline constexpr TextId financeBody{u"onboardingFinanceBody"};
inline constexpr TextId financeBullets{u"onboardingFinanceBullets"};
inline constexpr TextId reportsTitle{u"onboardingReportsTitle"};
inline constexpr TextId reportsBody{u"onboardingReportsBody"};
inline constexpr TextId reportsBullets{u"onboardingReportsBullets"};

}  // namespace quorvi::onboarding_texts
