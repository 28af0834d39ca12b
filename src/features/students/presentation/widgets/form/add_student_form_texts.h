/*
 * Names the texts of the student form as compile-time keys, so widgets refer to them by a C++ name
 * instead of repeating strings. A constant holds no wording: the group section, payment section
 * and save button pass it to AppLocalizations::current().text(), which looks the text up for the
 * language in use at that moment. A widget that stores the result in a label therefore has to
 * fetch it again after a language change. Because the constants are inline, several source files
 * can include them without duplicate definitions. The array days is indexed by the stored day
 * number, so days[0] is Sunday and days[3] is Wednesday.
 */
#pragma once

#include "l10n/app_text_registry.h"

namespace quorvi::add_student_form_texts {

// Basic information.
inline constexpr TextId nameLabel{u"addStudentFormNameLabel"};
// The key is the prefix addStudentForm plus the constant's own name with a capital first letter,
// so nameRequired gives addStudentFormNameRequired. The single constants here all follow this;
// only the entries of days have no constant of their own. Renaming a constant without its key
// breaks the pattern but not the lookup, which uses the key alone.
inline constexpr TextId nameRequired{u"addStudentFormNameRequired"};
inline constexpr TextId gradeLabel{u"addStudentFormGradeLabel"};
inline constexpr TextId gradeHint{u"addStudentFormGradeHint"};

// Teaching mode.
inline constexpr TextId modePrivate{u"addStudentFormModePrivate"};
inline constexpr TextId modePrivateSubtitle{u"addStudentFormModePrivateSubtitle"};
inline constexpr TextId modeGroup{u"addStudentFormModeGroup"};
inline constexpr TextId modeGroupSubtitle{u"addStudentFormModeGroupSubtitle"};

// Groups.
inline constexpr TextId noGroups{u"addStudentFormNoGroups"};
// The start texts for a group enrollment have their own keys, apart from those for the start of
// private billing further down. Rewording fromToday leaves startToday as it is.
inline constexpr TextId enrollmentStart{u"addStudentFormEnrollmentStart"};
inline constexpr TextId fromToday{u"addStudentFormFromToday"};
inline constexpr TextId fromGroupStart{u"addStudentFormFromGroupStart"};
inline constexpr TextId chooseDate{u"addStudentFormChooseDate"};
inline constexpr TextId historicalQuestion{u"addStudentFormHistoricalQuestion"};
inline constexpr TextId historicalFromStart{u"addStudentFormHistoricalFromStart"};
inline constexpr TextId historicalReportsOnly{u"addStudentFormHistoricalReportsOnly"};

// Group billing summary.
inline constexpr TextId fromGroupSettings{u"addStudentFormFromGroupSettings"};
// Shown by the payment section under the box with the group's price, while fromGroupSettings is
// the small line inside that box. One method sets both, so they change language together.
inline constexpr TextId billedByGroup{u"addStudentFormBilledByGroup"};

// Private plan.
inline constexpr TextId planMonthly{u"addStudentFormPlanMonthly"};
inline constexpr TextId planPerSession{u"addStudentFormPlanPerSession"};
inline constexpr TextId planSpecific{u"addStudentFormPlanSpecific"};
inline constexpr TextId cycleSizeLabel{u"addStudentFormCycleSizeLabel"};
inline constexpr TextId cycleSizeInvalid{u"addStudentFormCycleSizeInvalid"};
inline constexpr TextId cycleSizeNote{u"addStudentFormCycleSizeNote"};
inline constexpr TextId sessionPrice{u"addStudentFormSessionPrice"};
inline constexpr TextId cycleAmount{u"addStudentFormCycleAmount"};
inline constexpr TextId monthlyFee{u"addStudentFormMonthlyFee"};
inline constexpr TextId priceInvalid{u"addStudentFormPriceInvalid"};
inline constexpr TextId currency{u"addStudentFormCurrency"};
inline constexpr TextId collectionTiming{u"addStudentFormCollectionTiming"};
inline constexpr TextId timingBefore{u"addStudentFormTimingBefore"};
inline constexpr TextId timingAfter{u"addStudentFormTimingAfter"};
inline constexpr TextId cycleStartsOnAttendance{u"addStudentFormCycleStartsOnAttendance"};
inline constexpr TextId nextCycleNotice{u"addStudentFormNextCycleNotice"};

// Private billing start and preview.
inline constexpr TextId subscriptionStart{u"addStudentFormSubscriptionStart"};
inline constexpr TextId startToday{u"addStudentFormStartToday"};
inline constexpr TextId startMonth{u"addStudentFormStartMonth"};
inline constexpr TextId startCustom{u"addStudentFormStartCustom"};
inline constexpr TextId firstMonth{u"addStudentFormFirstMonth"};
inline constexpr TextId from{u"addStudentFormFrom"};
inline constexpr TextId perMonth{u"addStudentFormPerMonth"};
inline constexpr TextId sessionsCountedFrom{u"addStudentFormSessionsCountedFrom"};

// Weekly schedule.
inline constexpr TextId noSchedule{u"addStudentFormNoSchedule"};
inline constexpr TextId addTime{u"addStudentFormAddTime"};
// One single text, not a weekday name. The seven weekday names are in days below, which is picked
// from by number.
inline constexpr TextId day{u"addStudentFormDay"};
inline constexpr TextId startTime{u"addStudentFormStartTime"};
inline constexpr TextId duration{u"addStudentFormDuration"};
inline constexpr TextId minutes{u"addStudentFormMinutes"};
inline constexpr TextId removeTime{u"addStudentFormRemoveTime"};
/// Sunday first: the stored day numbers 0 to 6.
inline constexpr TextId days[7] = {{u"addStudentFormSunday"},    {u"addStudentFormMonday"},
                                   {u"addStudentFormTuesday"},   {u"addStudentFormWednesday"},
                                   {u"addStudentFormThursday"},  {u"addStudentFormFriday"},
                                   {u"addStudentFormSaturday"}};

// Discount and exemption.
inline constexpr TextId feeMethod{u"addStudentFormFeeMethod"};
inline constexpr TextId standard{u"addStudentFormStandard"};
inline constexpr TextId discount{u"addStudentFormDiscount"};
inline constexpr TextId exempt{u"addStudentFormExempt"};
inline constexpr TextId percentage{u"addStudentFormPercentage"};
inline constexpr TextId fixedAmount{u"addStudentFormFixedAmount"};
inline constexpr TextId discountValue{u"addStudentFormDiscountValue"};
inline constexpr TextId exemptNote{u"addStudentFormExemptNote"};
inline constexpr TextId reasonLabel{u"addStudentFormReasonLabel"};
inline constexpr TextId reasonHint{u"addStudentFormReasonHint"};
inline constexpr TextId percentageInvalid{u"addStudentFormPercentageInvalid"};
inline constexpr TextId discountNotPositive{u"addStudentFormDiscountNotPositive"};
inline constexpr TextId discountAboveFee{u"addStudentFormDiscountAboveFee"};

// Contact, barcode and save (the same in both languages).
inline constexpr TextId studentPhone{u"addStudentFormStudentPhone"};
inline constexpr TextId parentName{u"addStudentFormParentName"};
inline constexpr TextId parentPhone{u"addStudentFormParentPhone"};
inline constexpr TextId studentCode{u"addStudentFormStudentCode"};
inline constexpr TextId saveChanges{u"addStudentFormSaveChanges"};
// AddStudentSaveButton::label() picks this one for a new student and saveChanges when editing. The
// chosen text is both painted and set as the button's accessible name.
inline constexpr TextId addStudent{u"addStudentFormAddStudent"};

// Workspace rights.
inline constexpr TextId schedulesNeedManageSessions{u"addStudentFormSchedulesNeedManageSessions"};
inline constexpr TextId permissionRefused{u"addStudentFormPermissionRefused"};

}  // namespace quorvi::add_student_form_texts
