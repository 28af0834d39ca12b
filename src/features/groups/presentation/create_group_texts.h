/*
 * Names the text keys of the group form and its add-schedule sheet as typed constants, so that
 * widgets refer to a constant and not to a string. A constant holds only the key; the wording is
 * found through it, so a key and its table entry have to be renamed together. Day names are an
 * array whose index is a position in the form, not a stored weekday: groups_texts::weekdays starts
 * with Sunday, so its index d is (d + 1) % 7 here. Wednesday is 3 there and 4 here, and Saturday
 * goes from 6 to 0.
 */
#pragma once

#include "l10n/app_text_registry.h"

namespace quorvi::create_group_texts {

// Page frame and hero card.
inline constexpr TextId titleCreate{u"createGroupTitleCreate"};
// Creating and editing have separate keys for title, subtitle and button, so either wording can
// change without touching the other.
inline constexpr TextId titleEdit{u"createGroupTitleEdit"};
inline constexpr TextId back{u"createGroupBack"};
inline constexpr TextId newGroup{u"createGroupNewGroup"};
inline constexpr TextId subtitleEdit{u"createGroupSubtitleEdit"};
inline constexpr TextId subtitleCreate{u"createGroupSubtitleCreate"};

// Step cards.
inline constexpr TextId step1Title{u"createGroupStep1Title"};
// The step number is part of the key. Reordering the steps means moving the wording between keys
// or changing which constant a card uses.
inline constexpr TextId step1Subtitle{u"createGroupStep1Subtitle"};
inline constexpr TextId step2Title{u"createGroupStep2Title"};
inline constexpr TextId step2Subtitle{u"createGroupStep2Subtitle"};
inline constexpr TextId step3Title{u"createGroupStep3Title"};
inline constexpr TextId step3Subtitle{u"createGroupStep3Subtitle"};
inline constexpr TextId step4Title{u"createGroupStep4Title"};
inline constexpr TextId step4Subtitle{u"createGroupStep4Subtitle"};
inline constexpr TextId optional{u"createGroupOptional"};

// Summaries.
inline constexpr TextId minutesSuffix{u"createGroupMinutesSuffix"};
// groups_texts has a perMonth and a perSession too, under the keys groupsPerMonth and
// groupsPerSession. Changing the wording of one pair does not change the other.
inline constexpr TextId perMonth{u"createGroupPerMonth"};
inline constexpr TextId perSession{u"createGroupPerSession"};

// Buttons.
inline constexpr TextId saving{u"createGroupSaving"};
inline constexpr TextId creating{u"createGroupCreating"};
inline constexpr TextId saveChanges{u"createGroupSaveChanges"};
// The one key in the createGroup family that is not the prefix followed by the constant's own
// name: it ends in Create, not CreateGroup.
inline constexpr TextId createGroup{u"createGroupCreate"};
inline constexpr TextId cancel{u"createGroupCancel"};

// Validation and outcome.
inline constexpr TextId nameMissing{u"createGroupNameMissing"};
inline constexpr TextId negativePrice{u"createGroupNegativePrice"};
// Kept apart from negativePrice, so a price below zero can have a message of its own.
inline constexpr TextId invalidPrice{u"createGroupInvalidPrice"};
inline constexpr TextId invalidCycleSize{u"createGroupInvalidCycleSize"};
inline constexpr TextId invalidLink{u"createGroupInvalidLink"};
inline constexpr TextId dayWithoutTime{u"createGroupDayWithoutTime"};
inline constexpr TextId backfilled{u"createGroupBackfilled"};

// Basic information.
inline constexpr TextId nameLabel{u"createGroupNameLabel"};
inline constexpr TextId nameHint{u"createGroupNameHint"};
inline constexpr TextId gradeLabel{u"createGroupGradeLabel"};
inline constexpr TextId selectGrade{u"createGroupSelectGrade"};
inline constexpr TextId groupType{u"createGroupGroupType"};
// These four type names also exist in groups_texts with other keys. Qualify them where both
// headers are included, since opening both namespaces with using directives makes the plain names
// ambiguous.
inline constexpr TextId typeCenter{u"createGroupTypeCenter"};
inline constexpr TextId typeOnline{u"createGroupTypeOnline"};
inline constexpr TextId typePrivateGroup{u"createGroupTypePrivateGroup"};
inline constexpr TextId typePrivateStudent{u"createGroupTypePrivateStudent"};
inline constexpr TextId close{u"createGroupClose"};

// Schedule.
inline constexpr TextId lessonDays{u"createGroupLessonDays"};
inline constexpr TextId selectTime{u"createGroupSelectTime"};
inline constexpr TextId removeDay{u"createGroupRemoveDay"};
inline constexpr TextId sessionDuration{u"createGroupSessionDuration"};
// Minutes have three keys in this header: this one, minutesSuffix and sheetMinutes. A new wording
// for minutes has to be made under each of them.
inline constexpr TextId min{u"createGroupMin"};
/// Saturday first, in the order the form offers them.
inline constexpr TextId offeredDays[7] = {{u"createGroupDaySaturday"}, {u"createGroupDaySunday"},
                                          {u"createGroupDayMonday"},   {u"createGroupDayTuesday"},
                                          {u"createGroupDayWednesday"}, {u"createGroupDayThursday"},
                                          {u"createGroupDayFriday"}};

// Start date.
inline constexpr TextId startDate{u"createGroupStartDate"};
inline constexpr TextId presetStartOfMonth{u"createGroupPresetStartOfMonth"};
inline constexpr TextId presetToday{u"createGroupPresetToday"};
inline constexpr TextId presetCustom{u"createGroupPresetCustom"};

// Billing.
inline constexpr TextId billingType{u"createGroupBillingType"};
// Each of the three billing choices is a pair, a name and a caption with the same stem; a further
// choice needs both keys.
inline constexpr TextId billMonthly{u"createGroupBillMonthly"};
inline constexpr TextId billMonthlyCaption{u"createGroupBillMonthlyCaption"};
inline constexpr TextId billPerSession{u"createGroupBillPerSession"};
inline constexpr TextId billPerSessionCaption{u"createGroupBillPerSessionCaption"};
inline constexpr TextId billSpecific{u"createGroupBillSpecific"};
inline constexpr TextId billSpecificCaption{u"createGroupBillSpecificCaption"};
inline constexpr TextId cycleSizeLabel{u"createGroupCycleSizeLabel"};
inline constexpr TextId cycleSizeNote{u"createGroupCycleSizeNote"};
inline constexpr TextId firstMonthBilling{u"createGroupFirstMonthBilling"};
// The four first-month choices share the "First" stem with firstAmount and firstMonthBilling,
// which are not choices themselves.
inline constexpr TextId firstProrated{u"createGroupFirstProrated"};
inline constexpr TextId firstRemaining{u"createGroupFirstRemaining"};
inline constexpr TextId firstFull{u"createGroupFirstFull"};
inline constexpr TextId firstCustom{u"createGroupFirstCustom"};
inline constexpr TextId firstAmount{u"createGroupFirstAmount"};
inline constexpr TextId monthlyFee{u"createGroupMonthlyFee"};
inline constexpr TextId cycleAmount{u"createGroupCycleAmount"};
inline constexpr TextId sessionPrice{u"createGroupSessionPrice"};
// Not the same entry as perSession or billPerSession, though the three names are close; check the
// key before reusing one.
inline constexpr TextId perSessionPreview{u"createGroupPerSessionPreview"};
inline constexpr TextId collectionTiming{u"createGroupCollectionTiming"};
inline constexpr TextId timingBefore{u"createGroupTimingBefore"};
inline constexpr TextId timingAfter{u"createGroupTimingAfter"};
inline constexpr TextId cycleStartsOnAttendance{u"createGroupCycleStartsOnAttendance"};
inline constexpr TextId nextCycleNotice{u"createGroupNextCycleNotice"};
inline constexpr TextId pricingApplied{u"createGroupPricingApplied"};

// WhatsApp link.
inline constexpr TextId whatsappLabel{u"createGroupWhatsappLabel"};
inline constexpr TextId whatsappHelper{u"createGroupWhatsappHelper"};

// The add-schedule sheet.
inline constexpr TextId sheetTitle{u"groupAddScheduleTitle"};
// The sheet's keys begin with groupAddSchedule where the constants begin with sheet, so a search
// for the createGroup prefix does not find them.
inline constexpr TextId sheetDay{u"groupAddScheduleDay"};
inline constexpr TextId sheetTime{u"groupAddScheduleTime"};
inline constexpr TextId sheetDuration{u"groupAddScheduleDuration"};
inline constexpr TextId sheetMinutes{u"groupAddScheduleMinutes"};
inline constexpr TextId sheetPriceLabel{u"groupAddSchedulePriceLabel"};
inline constexpr TextId sheetPriceHint{u"groupAddSchedulePriceHint"};
inline constexpr TextId sheetAdd{u"groupAddScheduleAdd"};

}  // namespace quorvi::create_group_texts
