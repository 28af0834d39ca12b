/*
 * Reduces the groups and sessions states to one plain value for a single student, comparable with
 * ==. collect() is the entry that runs the other helpers, which are static and keep nothing
 * between calls, so equal inputs give equal results. A state without loaded data yields empty
 * lists, an empty hash or no window instead of an error.
 */
#include "features/student_detail/presentation/widgets/student_detail_data.h"

#include "l10n/app_localizations.h"

namespace quorvi {

std::optional<Student> StudentDetailData::findStudent(const StudentsLoaded& loaded, const QString& id) {
  if (id.isEmpty()) return std::nullopt;
  for (const Student& student : loaded.students) {
    if (student.id == id) return student;
  }
  return std::nullopt;
}

QList<StudentGroup> StudentDetailData::groupsOf(const Student& student, const GroupsState& groups) {
  QList<StudentGroup> mine;
  const GroupsLoaded* loaded = loadedGroupsOf(groups);
  if (!loaded || student.groupIds.isEmpty()) return mine;
  for (const StudentGroup& group : loaded->groups) {
    if (student.groupIds.contains(group.id)) mine << group;
  }
  return mine;
}

// The order of the checks decides the label. A student without group ids is individual whatever
// the groups state is, and loaded groups win over the loading text. A state that is neither loaded
// nor loading also falls back to the individual label.
QString StudentDetailData::groupLabelOf(const Student& student, const GroupsState& groups) {
  const AppLocalizations& l10n = AppLocalizations::current();
  const QString individual = l10n.pick(kIndividualLabel, u"Individual");
  if (student.groupIds.isEmpty()) return individual;
  if (loadedGroupsOf(groups)) {
    QStringList names;
    for (const StudentGroup& group : groupsOf(student, groups)) names << group.name;
    // Ids with no loaded group are dropped from the names, so the unknown label appears only when
    // none matches. Two matches named A and B read "A, B" in English.
    return names.isEmpty() ? l10n.pick(kUnknownLabel, u"Unknown")
                           : names.join(l10n.isEnglish() ? QStringLiteral(", ") : kLabelSeparator);
  }
  if (groupsLoadingFor(student, groups)) return l10n.pick(kLoadingLabel, u"Loading...");
  return individual;
}

// Repeats the conditions under which groupLabelOf() reaches its loading text; change both
// together.
bool StudentDetailData::groupsLoadingFor(const Student& student, const GroupsState& groups) {
  return !student.groupIds.isEmpty() && !loadedGroupsOf(groups) && std::holds_alternative<GroupsLoading>(groups);
}

QHash<QString, QString> StudentDetailData::groupNamesOf(const GroupsState& groups) {
  QHash<QString, QString> names;
  if (const GroupsLoaded* loaded = loadedGroupsOf(groups)) {
    // insert() overwrites, so of two groups with the same id the later name stays.
    for (const StudentGroup& group : loaded->groups) names.insert(group.id, group.name);
  }
  return names;
}

QList<Session> StudentDetailData::sessionsOf(const SessionsState& sessions) {
  QList<Session> list;
  if (const auto* loaded = std::get_if<SessionsLoaded>(&sessions)) {
    list.reserve(qsizetype(loaded->sessions.size()));
    for (const Session& session : loaded->sessions) list << session;
  }
  return list;
}

std::optional<LessonWindow> StudentDetailData::sessionsWindowOf(const SessionsState& sessions) {
  const auto* loaded = std::get_if<SessionsLoaded>(&sessions);
  // A window needs both bounds; with just one of them set there is none.
  if (!loaded || !loaded->from || !loaded->to) return std::nullopt;
  return LessonWindow{*loaded->from, *loaded->to};
}

StudentDetailData StudentDetailData::collect(const Student& student, const GroupsState& groups,
                                             const SessionsState& sessions) {
  // The values are matched to the struct's fields by position, so reordering the fields means
  // reordering this list.
  return {student,
          groupLabelOf(student, groups),
          groupsOf(student, groups),
          groupNamesOf(groups),
          sessionsOf(sessions),
          sessionsWindowOf(sessions),
          groupsLoadingFor(student, groups)};
}

}  // namespace quorvi
