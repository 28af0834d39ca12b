/*
 * Turns stored recurring slots into rows ready for display, with owner names, colours and clock
 * texts worked out in one language. Lookup maps for groups and students are filled first; one pass
 * over the slots then reads owners from those maps and texts from small caches. The maps hold
 * pointers into the two states passed in, so they serve only inside the call, while the finished
 * rows carry copies.
 */
#include "features/schedule/presentation/views/weekly_slot_rows.h"

#include "core/theme/app_color_scheme.h"
#include "core/utils/app_date_formatter.h"
#include "features/groups/presentation/widgets/group_card.h"
#include "features/schedule/presentation/bloc/weekly_schedule_target.h"
#include "features/schedule/presentation/models/weekly_schedule_layout.h"
#include "features/schedule/presentation/widgets/slot_time_text.h"
#include "l10n/app_localizations.h"

#include <QHash>

#include <chrono>

namespace quorvi {

std::vector<WeeklySlotRow> weeklySlotRows(const std::vector<RecurringScheduleData>& slots, const GroupsState& groups,
                                          const StudentsState& students, const AppLocalizations& texts,
                                          const AppColorScheme& scheme) {
  const QString lang = texts.localeName();
  const GroupsLoaded* loadedGroups = loadedGroupsOf(groups);
  QHash<QString, const StudentGroup*> groupById;
  if (loadedGroups) {
    for (const StudentGroup& g : loadedGroups->groups) {
      if (!groupById.contains(g.id)) groupById.insert(g.id, &g);
    }
  }
  // The roster can hold the whole account while few slots belong to a
  // private student: only their names are looked up, in one pass.
  QHash<QString, const Student*> studentById;
  if (const StudentsLoaded* loadedStudents = loadedStudentsOf(students)) {
    for (const RecurringScheduleData& slot : slots) {
      // A null entry marks the id as wanted. The pass over the roster below fills it, and an id
      // that stays null is shown as a deleted student.
      if (!slot.groupId && slot.studentId) studentById.insert(*slot.studentId, nullptr);
    }
    if (!studentById.isEmpty()) {
      for (const Student& s : loadedStudents->students) {
        auto it = studentById.find(s.id);
        if (it != studentById.end() && *it == nullptr) *it = &s;
      }
    }
  }
  const QString deletedStudent = texts.pick(u"طالب محذوف", u"Deleted student");
  const QString deletedGroup = texts.pick(u"مجموعة محذوفة", u"Deleted group");
  const QString separator = QStringLiteral("  ·  ");
  // Slots share their times and lengths: each text is formatted once.
  QHash<int, QString> clockTexts;
  QHash<int, QString> hourMinuteTexts;
  QHash<int, QString> periodTexts;
  QHash<int, QString> durationTexts;
  // The reference points into the cache and holds until that same cache takes another entry.
  // durationText below relies on this: the calls made while it is in use add to the other caches.
  auto cached = [](QHash<int, QString>& cache, int key, const auto& make) -> const QString& {
    auto it = cache.constFind(key);
    if (it == cache.constEnd()) it = cache.insert(key, make());
    return *it;
  };
  auto clockText = [&](int minutes) {
    // Wraps a minute count into one day, so a lesson running past midnight still gets a clock
    // time: 23:30 plus 90 minutes is 1500, which becomes 60, or 01:00. Adding 1440 before the
    // second remainder keeps negative counts in range: -30 becomes 1410.
    const int m = ((minutes % 1440) + 1440) % 1440;
    return cached(clockTexts, m, [&] { return slotTimeText(lang, QTime(m / 60, m % 60)); });
  };
  std::vector<WeeklySlotRow> rows;
  rows.reserve(slots.size());
  for (const RecurringScheduleData& slot : slots) {
    WeeklySlotRow row;
    row.slot = slot;
    // As WeeklyScheduleTarget::resolve names the owner, through the maps.
    const StudentGroup* group = slot.groupId ? groupById.value(*slot.groupId) : nullptr;
    // A group slot keeps this name when its id is not in the map, which is also the case while the
    // groups are not loaded.
    WeeklyScheduleTarget target{deletedGroup, true};
    if (!slot.groupId) {
      const Student* student = slot.studentId ? studentById.value(*slot.studentId) : nullptr;
      target = {student ? student->name : deletedStudent, false};
    } else if (group) {
      target.displayName = group->name;
    }
    row.name = target.displayName;
    row.isGroup = target.isGroup;
    row.ownerKey = slot.groupId ? QStringLiteral("g:") + *slot.groupId
                                : QStringLiteral("s:") + slot.studentId.value_or(QString());
    if (!slot.groupId || !loadedGroups) {
      row.ownerColor = scheme.tertiary;
    } else {
      row.ownerColor = GroupCard::parseGroupColor(group ? group->color : std::nullopt, scheme.primary);
    }
    if (group) {
      // The invalid fallback tells an unreadable colour from a real one: dotColor then stays
      // empty, while ownerColor above falls back to the primary colour.
      QColor dot = GroupCard::parseGroupColor(group->color, QColor());
      if (dot.isValid()) {
        dot.setAlpha(255);
        row.dotColor = dot;
      }
    }
    row.startMinutes = weeklyStartMinutes(slot.startTime);
    row.startText = clockText(row.startMinutes);
    const int duration = int(slot.durationMinutes);
    const QString& durationText =
        cached(durationTexts, duration, [&] { return AppDateFormatter::durationLabel(lang, std::chrono::minutes(duration)); });
    QStringList subtitle;
    if (!target.isGroup) subtitle << target.typeLabel(texts);
    if (const std::optional<int> start = weeklyClockMinutes(slot.startTime)) {
      // The slot's own clock: a day on which the local clock jumps still
      // shows the stored hour, and the end is the start plus the length.
      const QDateTime at = weeklyClockTime(*start);
      row.hourMinuteText = cached(hourMinuteTexts, *start, [&] { return AppDateFormatter::timeHourMinute(lang, at); });
      row.periodText = cached(periodTexts, *start, [&] { return AppDateFormatter::timePeriod(lang, at); });
      subtitle << texts.pick(u"لحد", u"until") + u' ' + clockText(*start + duration);
    } else {
      // Without a readable start there is no period marker and no end time, so the subtitle is
      // just the duration, after the type label for a private student.
      row.hourMinuteText = slot.startTime;
    }
    subtitle << durationText;
    row.subtitle = subtitle.join(separator);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace quorvi
