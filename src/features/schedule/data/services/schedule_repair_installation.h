#pragma once

namespace quorvi {

/// Gives the account database's upgrade the schedule engine's three repair
/// services (the boundary repair without workspace queueing, which files
/// that old cannot hold). Safe to call more than once.
void installScheduleRepairServices();

}  // namespace quorvi
