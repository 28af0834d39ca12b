/*
 * Holds ready-made forms that callers hand to pickPlural or pickPluralWestern directly; they have
 * no id and do not pass the registry's checks, so `one` and `other` must be kept filled by hand.
 * No set has a zero form: 0 takes `other`.
 */
#pragma once

#include "l10n/app_text_registry.h"

// Count texts several screens show alike, for AppLocalizations::pickPlural.
namespace quorvi::common_plural_forms {

/// "{count} طالب" in Arabic's six forms.
inline constexpr PluralForms kStudentsArabic{.one = u"{count} طالب",
                                             .two = u"{count} طالبان",
                                             .few = u"{count} طلاب",
                                             .many = u"{count} طالبًا",
                                             .other = u"{count} طالب"};

/// "n students selected".
inline constexpr PluralForms kStudentsSelectedArabic{.one = u"تم اختيار طالب واحد",
                                                     .two = u"تم اختيار طالبين",
                                                     .few = u"تم اختيار {count} طلاب",
                                                     .many = u"تم اختيار {count} طالبًا",
                                                     .other = u"تم اختيار {count} طالب"};
// The partner of kStudentsSelectedArabic, passed after it. 0 reads "0 students selected" and 5
// reads "5 students selected".
inline constexpr PluralForms kStudentsSelectedEnglish{.one = u"1 student selected",
                                                      .other = u"{count} students selected"};

}  // namespace quorvi::common_plural_forms
