#pragma once

#include "core/database/daos/chat_message.h"
#include "core/error/result.h"
#include "features/ai_assistant/domain/tools/tool_result.h"

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace quorvi {

class AddSession;
class AddStudent;
class AttendanceRepository;
class BillingRepository;
class ConflictDetector;
class DeleteStudent;
class FinanceReadRepository;
class FinanceRepository;
class GetAllStudents;
class GetSessionsByDate;
class GroupsRepository;
class RecordAllocatedPayment;
class RecordAttendanceUseCase;
class SessionsRepository;
class UpdateSessionUseCase;
class UpdateStudent;
class WorkspaceSessionService;
struct Session;

/// Runs the assistant's tools through the app's own use cases and
/// repositories, under the signed-in member's rights. Every outcome, an
/// unknown tool and a bad argument included, comes back as a result; the
/// registry keeps nothing between calls.
class ToolRegistry final {
public:
  struct Dependencies {
    std::shared_ptr<GetAllStudents> getAllStudents;
    std::shared_ptr<AddStudent> addStudent;
    std::shared_ptr<UpdateStudent> updateStudent;
    std::shared_ptr<DeleteStudent> deleteStudent;
    std::shared_ptr<GetSessionsByDate> getSessionsByDate;
    std::shared_ptr<AddSession> addSession;
    std::shared_ptr<UpdateSessionUseCase> updateSession;
    std::shared_ptr<SessionsRepository> sessions;
    std::shared_ptr<GroupsRepository> groups;
    std::shared_ptr<FinanceRepository> finance;
    std::shared_ptr<BillingRepository> billing;
    std::shared_ptr<FinanceReadRepository> financeReads;
    std::shared_ptr<RecordAllocatedPayment> recordPayment;
    std::shared_ptr<AttendanceRepository> attendance;
    std::shared_ptr<RecordAttendanceUseCase> recordAttendance;
    std::shared_ptr<ConflictDetector> conflicts;
    /// The gate every tool asks first; none refuses every tool.
    std::shared_ptr<WorkspaceSessionService> workspace;
    /// Whether a group lesson already has attendance rows.
    std::function<Result<bool>(const Session&)> hasAttendanceRows;
    std::function<QDateTime()> clock;
    std::function<QString()> newId;
  };

  explicit ToolRegistry(Dependencies deps);
  ~ToolRegistry();

  /// Always a result: the tool's map, a service's failure text, or the
  /// unexpected-error text.
  [[nodiscard]] ToolResult execute(const QString& toolName, const nlohmann::ordered_json& arguments,
                                   const QString& toolCallId);

  /// For the confirmation sheet: each id argument of the call with what it
  /// names (a student's or group's name; a lesson's day, time and owner; a
  /// due's description and what is left), "غير موجود" when it names nothing
  /// the member may see. Reads only.
  [[nodiscard]] std::vector<std::pair<QString, QString>> describeReferences(const nlohmann::ordered_json& arguments);

  /// 2026-01-05.
  [[nodiscard]] static QString formatDate(const QDate& date);
  /// Local ISO 8601 without zone: 2025-03-07T16:00:00.000.
  [[nodiscard]] static QString formatDateTime(const QDateTime& dateTime);

private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

/// Runs one tool call through the registry.
class ExecuteToolUseCase final {
public:
  using Runner = std::function<ToolResult(const ToolCall&)>;
  using Describer = std::function<std::vector<std::pair<QString, QString>>(const ToolCall&)>;
  explicit ExecuteToolUseCase(std::shared_ptr<ToolRegistry> registry);
  /// Over other runners (a test's scripted tools).
  explicit ExecuteToolUseCase(Runner runner, Describer describer = {})
      : run_(std::move(runner)), describe_(std::move(describer)) {}
  [[nodiscard]] ToolResult call(const ToolCall& toolCall) const { return run_(toolCall); }
  /// The call's id arguments with what they name (see ToolRegistry).
  [[nodiscard]] std::vector<std::pair<QString, QString>> describe(const ToolCall& toolCall) const {
    return describe_ ? describe_(toolCall) : std::vector<std::pair<QString, QString>>{};
  }

private:
  Runner run_;
  Describer describe_;
};

}  // namespace quorvi
