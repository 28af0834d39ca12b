/*
 * Words the timeout error with its limit, so 1500 ms reads "sync request timed out after 1500 ms".
 */
#include "core/workspace_sync/sync_request_limit.h"

#include <string>

namespace quorvi {

SyncRequestTimeoutException::SyncRequestTimeoutException(std::chrono::milliseconds limit)
    : std::runtime_error("sync request timed out after " + std::to_string(limit.count()) + " ms") {}

}  // namespace quorvi
