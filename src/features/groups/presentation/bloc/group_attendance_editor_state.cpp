/*
 * Derives new editor states and the figures shown from them, without changing the state it is
 * called on. The cubit makes its edits through copyWith, and the other methods compute from the
 * roster, draft and persisted copy on each call, so nothing derived can go stale.
 */
#include "features/groups/presentation/bloc/group_attendance_editor_state.h"

#include "core/utils/search_text.h"

#include <algorithm>

namespace quorvi {

GroupAttendanceEditorState GroupAttendanceEditorState::copyWith(const Changes& changes) const {
  GroupAttendanceEditorState next = *this;
  if (changes.lifecycle) next.lifecycle = *changes.lifecycle;
  if (changes.draft) next.draft = *changes.draft;
  if (changes.persisted) next.persisted = *changes.persisted;
  if (changes.query) next.query = *changes.query;
  // The clearable fields need three cases: leave, clear or replace. The plain optionals know only
  // leave and replace.
  next.statusFilter = changes.statusFilter.applyTo(statusFilter);
  next.failure = changes.failure.applyTo(failure);
  if (changes.failedWhileUpdating) next.failedWhileUpdating = *changes.failedWhileUpdating;
  if (changes.exitApproved) next.exitApproved = *changes.exitApproved;
  next.sessionExam = changes.sessionExam.applyTo(sessionExam);
  next.persistedSessionExam = changes.persistedSessionExam.applyTo(persistedSessionExam);
  if (changes.followUpFields) next.followUpFields = *changes.followUpFields;
  if (changes.followUpDrafts) next.followUpDrafts = *changes.followUpDrafts;
  return next;
}

std::vector<Student> GroupAttendanceEditorState::visibleStudents() const {
  const QString needle = SearchText::normalize(query.trimmed());
  // Without search and filter the whole roster is returned, including students who have no draft
  // entry; under a status filter those are left out.
  if (needle.isEmpty() && !statusFilter) return students;
  std::vector<Student> visible;
  for (const Student& student : students) {
    if (statusFilter) {
      const GroupAttendanceEntry* entry = findAttendanceEntry(draft, student.id);
      if (!entry || entry->status != *statusFilter) continue;
    }
    if (!SearchText::matchesNormalized(student.name, needle)) continue;
    visible.push_back(student);
  }
  return visible;
}

int GroupAttendanceEditorState::recitationRecordedCount() const {
  return static_cast<int>(std::ranges::count_if(draft, [](const auto& item) { return item.second.recitationScore.has_value(); }));
}

// Counts over the full roster, whatever the search or status filter hides.
GroupAttendanceSummary GroupAttendanceEditorState::summary() const {
  std::vector<GroupAttendanceEntry> entries;
  entries.reserve(draft.size());
  for (const auto& item : draft) entries.push_back(item.second);
  return GroupAttendanceSummary::fromRoster(entries, static_cast<int>(students.size()));
}

bool GroupAttendanceEditorState::isDirty() const {
  if (draft.size() != persisted.size()) return true;
  // The sizes are equal here, so with one entry per student, finding each draft entry unchanged in
  // the persisted ones proves both hold the same students. Lookup is by id, so order plays no
  // part.
  for (const auto& [studentId, entry] : draft) {
    const GroupAttendanceEntry* stored = findAttendanceEntry(persisted, studentId);
    if (!stored || *stored != entry) return true;
  }
  if (sessionExam != persistedSessionExam) return true;
  return std::ranges::any_of(followUpDrafts, [](const DailyFollowUpDraft& d) { return d.isChanged(); });
}

}  // namespace quorvi
