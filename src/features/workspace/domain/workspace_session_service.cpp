#include "features/workspace/domain/workspace_session_service.h"
