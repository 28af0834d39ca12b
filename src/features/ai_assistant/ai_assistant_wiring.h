#pragma once

namespace quorvi {

class ServiceLocator;

/// Run 11: AiAssistantRemoteDataSource, ChatLocalDataSource,
/// AiAssistantRepository, ToolRegistry, SendChatMessageUseCase,
/// ExecuteToolUseCase, ChatCubit (factory).
void registerAiAssistant(ServiceLocator& l);

}  // namespace quorvi
