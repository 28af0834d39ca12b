#pragma once

#include "features/sessions/domain/session.h"

namespace quorvi {

struct SessionData;

/// The lesson a stored `sessions` row describes. Only the lesson's own fields
/// are read: teacher, recitation, update, deletion, round, sync and workspace
/// columns are left out.
[[nodiscard]] Session sessionFromRow(const SessionData& row);

}  // namespace quorvi
