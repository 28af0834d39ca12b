// The account scope's AI assistant entries, in their run's order.

#include "features/ai_assistant/ai_assistant_wiring.h"

#include "core/access/workspace_session_service.h"
#include "core/database/daos/chat_messages_dao.h"
#include "core/database/daos/group_session_attendance_dao.h"
#include "core/di/injection_container.h"
#include "core/di/service_locator.h"
#include "core/platform/hosted_backend.h"
#include "core/platform/http_client.h"
#include "core/platform/platform_services.h"
#include "features/ai_assistant/data/datasources/ai_assistant_remote_data_source.h"
#include "features/ai_assistant/data/datasources/chat_local_data_source.h"
#include "features/ai_assistant/data/repositories/ai_assistant_repository_impl.h"
#include "features/ai_assistant/domain/tools/tool_registry.h"
#include "features/ai_assistant/domain/usecases/send_chat_message_use_case.h"
#include "features/ai_assistant/presentation/bloc/chat_cubit.h"
#include "features/attendance/domain/attendance_repository.h"
#include "features/attendance/domain/attendance_use_cases.h"
#include "features/finance/domain/repositories/billing_repository.h"
#include "features/finance/domain/repositories/finance_read_repository.h"
#include "features/finance/domain/repositories/finance_repository.h"
#include "features/finance/domain/repositories/payment_repository.h"
#include "features/finance/domain/usecases/record_allocated_payment.h"
#include "features/groups/domain/groups_repository.h"
#include "features/schedule/domain/services/conflict_detector.h"
#include "features/sessions/domain/session.h"
#include "features/sessions/domain/session_use_cases.h"
#include "features/sessions/domain/sessions_repository.h"
#include "features/students/domain/students_repository.h"
#include "features/students/domain/usecases/add_student.h"
#include "features/students/domain/usecases/delete_student.h"
#include "features/students/domain/usecases/get_all_students.h"
#include "features/students/domain/usecases/update_student.h"

namespace quorvi {

namespace {

/// A use case made by its factory, kept together with what it forwards to.
template <class UseCase, class Keep>
std::shared_ptr<UseCase> assistantUseCase() {
  // Members are destroyed in reverse order, so the use case goes first and the service it forwards
  // to is still alive at that moment.
  struct Owned {
    std::shared_ptr<Keep> keep = sl().getShared<Keep>();
    std::unique_ptr<UseCase> useCase = sl().create<UseCase>();
  };
  // Building the struct runs its member initialisers in order: the kept service is resolved, then
  // the use case is created.
  auto owned = std::make_shared<Owned>();
  // The aliasing constructor points at the use case but counts references on the whole struct. The
  // last copy of the returned pointer therefore releases both together.
  return std::shared_ptr<UseCase>(owned, owned->useCase.get());
}

}  // namespace

// Resolves the services at the moment of the call, so they must be registered in the locator by
// then. The result holds shared pointers, which keep those services alive as long as the registry
// keeps its dependencies.
ToolRegistry::Dependencies accountToolRegistryDependencies() {
  ServiceLocator& l = sl();
  ToolRegistry::Dependencies deps;
  // The second template argument names the service to keep alive. The compiler does not check that
  // it is the one the use case works on, so the two must be changed together.
  deps.getAllStudents = assistantUseCase<GetAllStudents, StudentsRepository>();
  deps.addStudent = assistantUseCase<AddStudent, StudentsRepository>();
  deps.updateStudent = assistantUseCase<UpdateStudent, StudentsRepository>();
  deps.deleteStudent = assistantUseCase<DeleteStudent, StudentsRepository>();
  // These use cases come from the locator as shared objects already, so they need no wrapper.
  deps.getSessionsByDate = l.getShared<GetSessionsByDate>();
  deps.addSession = l.getShared<AddSession>();
  deps.updateSession = l.getShared<UpdateSessionUseCase>();
  deps.sessions = l.getShared<SessionsRepository>();
  deps.groups = l.getShared<GroupsRepository>();
  deps.finance = l.getShared<FinanceRepository>();
  deps.billing = l.getShared<BillingRepository>();
  deps.financeReads = l.getShared<FinanceReadRepository>();
  deps.recordPayment = assistantUseCase<RecordAllocatedPayment, PaymentRepository>();
  deps.attendance = l.getShared<AttendanceRepository>();
  deps.recordAttendance = l.getShared<RecordAttendanceUseCase>();
  deps.conflicts = l.getShared<ConflictDetector>();
  deps.workspace = l.getShared<WorkspaceSessionService>();
  // The lambda below captures this pointer by value, so the DAO lives as long as any copy of the
  // function.
  std::shared_ptr<GroupSessionAttendanceDao> rows = l.getShared<GroupSessionAttendanceDao>();
  // True as soon as the session has at least one attendance row. A read that throws becomes a
  // DatabaseFailure, so the caller can tell a failed read from a session without rows.
  deps.hasAttendanceRows = [rows](const Session& session) -> Result<bool> {
    try {
      return !rows->getAttendanceForSession(session.id).empty();
    } catch (const std::exception& e) {
      return std::unexpected(Failure(DatabaseFailure(QString::fromUtf8(e.what()))));
    }
  };
  return deps;
}

// Only stores recipes; the objects are built when they are first asked for. The cubit's send use
// case leads to the repository and from there to both data sources, while its tool use case leads
// to the tool registry. The lambdas call sl() instead of capturing the parameter, so they hold no
// reference to it.
void registerAiAssistant(ServiceLocator& l) {
  l.registerLazySingleton<AiAssistantRemoteDataSource>([] {
    AiAssistantRemoteDataSourceImpl::Dependencies deps;
    deps.http = std::make_shared<HttpClient>();
    // The address and the identity service are passed as functions, so each request asks for the
    // current ones instead of those known when the data source was built.
    deps.backendUrl = [] { return hostedBackend().url(); };
    deps.identity = [] { return &identityService(); };
    return std::make_shared<AiAssistantRemoteDataSourceImpl>(std::move(deps));
  });
  l.registerLazySingleton<ChatLocalDataSource>(
      [] { return std::make_shared<ChatLocalDataSourceImpl>(sl().getShared<ChatMessagesDao>()); });
  l.registerLazySingleton<AiAssistantRepository>([] {
    return std::make_shared<AiAssistantRepositoryImpl>(sl().getShared<AiAssistantRemoteDataSource>(),
                                                       sl().getShared<ChatLocalDataSource>());
  });
  // The account's services are gathered here, on the registry's creation, and not during
  // registration.
  l.registerLazySingleton<ToolRegistry>([] { return std::make_shared<ToolRegistry>(accountToolRegistryDependencies()); });
  l.registerLazySingleton<SendChatMessageUseCase>(
      [] { return std::make_shared<SendChatMessageUseCase>(sl().getShared<AiAssistantRepository>()); });
  l.registerLazySingleton<ExecuteToolUseCase>(
      [] { return std::make_shared<ExecuteToolUseCase>(sl().getShared<ToolRegistry>()); });
  // A factory hands out a new cubit with each creation, yet its use cases and repository are the
  // shared ones, so state kept in those is common to all cubits.
  l.registerFactory<ChatCubit>([] {
    ChatCubit::Dependencies deps;
    deps.sendMessage = sl().getShared<SendChatMessageUseCase>();
    deps.executeTool = sl().getShared<ExecuteToolUseCase>();
    deps.repository = sl().getShared<AiAssistantRepository>();
    return std::make_unique<ChatCubit>(std::move(deps));
  });
}

}  // namespace quorvi
