/*
 * Turns a weekly slot's owner ids into the name and type label shown for it, by searching the
 * loaded group or student list. The group id decides first: a slot that has one is not looked up
 * among the students.
 */
#include "features/schedule/presentation/bloc/weekly_schedule_target.h"

#include "l10n/app_localizations.h"

namespace quorvi {

WeeklyScheduleTarget WeeklyScheduleTarget::resolve(const GroupsState& groups, const AppLocalizations& texts,
                                                   const RecurringScheduleData& schedule,
                                                   const StudentsState& students) {
  if (!schedule.groupId) {
    if (const StudentsLoaded* loaded = loadedStudentsOf(students)) {
      for (const Student& s : loaded->students) {
        if (schedule.studentId && s.id == *schedule.studentId) return {s.name, false};
      }
    }
    return {texts.pick(u"طالب محذوف", u"Deleted student"), false};
  }
  // Lists that are not loaded give null here and end in the same text as an owner absent from
  // them.
  if (const GroupsLoaded* loaded = loadedGroupsOf(groups)) {
    for (const StudentGroup& g : loaded->groups) {
      if (g.id == *schedule.groupId) return {g.name, true};
    }
  }
  return {texts.pick(u"مجموعة محذوفة", u"Deleted group"), true};
}

QString WeeklyScheduleTarget::typeLabel(const AppLocalizations& texts) const {
  return isGroup ? texts.pick(u"المجموعة", u"Group") : texts.pick(u"طالب", u"Student");
}

}  // namespace quorvi
