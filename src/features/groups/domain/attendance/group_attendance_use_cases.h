#pragma once

// The attendance editor's two use cases over GroupAttendanceRepository.
#include "features/groups/domain/attendance/group_attendance_repository.h"

namespace quorvi {

/// Loads one lesson; only forwards to the repository.
class LoadGroupAttendance {
public:
  explicit LoadGroupAttendance(GroupAttendanceRepository& repository) : repository_(repository) {}
  virtual ~LoadGroupAttendance() = default;
  [[nodiscard]] virtual Result<GroupAttendanceWorkspace> call(const std::optional<QString>& groupId,
                                                              const std::optional<QString>& sessionId = std::nullopt) {
    return repository_.load(groupId, sessionId);
  }

private:
  GroupAttendanceRepository& repository_;
};

/// Saves one lesson: checks the input first (roster not empty, recitations,
/// the exam, the exam scores), then hands it to the repository.
class SaveGroupAttendance {
public:
  struct Params {
    QString sessionId;
    std::optional<QString> groupId;
    std::vector<GroupAttendanceEntry> entries;
    std::optional<SessionExam> sessionExam;
  };

  explicit SaveGroupAttendance(GroupAttendanceRepository& repository) : repository_(repository) {}
  virtual ~SaveGroupAttendance() = default;
  [[nodiscard]] virtual Result<Unit> call(const Params& params);

  /// The first input check that fails, or none.
  [[nodiscard]] static std::optional<Failure> inputRefusal(const std::vector<GroupAttendanceEntry>& entries,
                                                           const std::optional<SessionExam>& sessionExam);

private:
  GroupAttendanceRepository& repository_;
};

}  // namespace quorvi
