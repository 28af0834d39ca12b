#pragma once

#include "features/ai_assistant/domain/tools/tool_registry.h"

namespace quorvi {

class ServiceLocator;

/// The tool registry's services from the open account scope (no clock or
/// id maker: the registry's defaults).
[[nodiscard]] ToolRegistry::Dependencies accountToolRegistryDependencies();

/// Run 11: AiAssistantRemoteDataSource, ChatLocalDataSource,
/// AiAssistantRepository, ToolRegistry, SendChatMessageUseCase,
/// ExecuteToolUseCase, ChatCubit (factory).
void registerAiAssistant(ServiceLocator& l);

}  // namespace quorvi
