#pragma once

// Offered for reuse by other features.

#include "core/bloc/cubit.h"
#include "features/groups/domain/attendance/group_attendance_scan_result.h"
#include "features/groups/presentation/bloc/group_attendance_editor_state.h"

#include <memory>

namespace quorvi {

class DailyFollowUpDraftLoader;
class LoadGroupAttendance;
class SaveGroupAttendance;

/// The state holder of one lesson's attendance editor: loads the lesson into
/// a draft, edits it while the lifecycle allows, saves it and then the
/// lesson's follow-up drafts. Never left in loading, saving or updating: a
/// failed follow-up load ends in error, a failed follow-up save or reload
/// after a stored save ends in saved with that failure shown.
class GroupAttendanceEditorCubit final : public SafeEmitMixin<Cubit<GroupAttendanceEditorState>> {
public:
  GroupAttendanceEditorCubit(std::shared_ptr<LoadGroupAttendance> loadAttendance,
                             std::shared_ptr<SaveGroupAttendance> saveAttendance,
                             std::shared_ptr<DailyFollowUpDraftLoader> followUps);

  void load(const std::optional<QString>& groupId, const std::optional<QString>& sessionId);
  /// False when the change is not taken: the lesson is loading or saving,
  /// or the student is not in it.
  bool updateEntry(const GroupAttendanceEntry& entry);
  [[nodiscard]] GroupAttendanceScanResult scanStudent(const QString& scannedText);
  void setAll(GroupAttendanceStatus status);
  void search(const QString& text);
  void filterByStatus(std::optional<GroupAttendanceStatus> status);
  void updateSessionExam(std::optional<int> maxScore = std::nullopt, std::optional<QString> name = std::nullopt);
  void enableSessionExam();
  void disableSessionExam();
  void startEditing();
  void cancelEditing();
  void approveExit();
  void save();

private:
  [[nodiscard]] bool isEditable() const;
  void emitDraft(GroupAttendanceEntries draft);

  std::shared_ptr<LoadGroupAttendance> load_;
  std::shared_ptr<SaveGroupAttendance> save_;
  std::shared_ptr<DailyFollowUpDraftLoader> followUps_;
  std::optional<QString> groupId_;
  std::optional<QString> sessionId_;
};

}  // namespace quorvi
