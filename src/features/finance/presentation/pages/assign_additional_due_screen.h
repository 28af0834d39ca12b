#pragma once

#include <QFuture>

#include <optional>

class QWidget;

namespace quorvi {

struct AdditionalDueType;

/// Pushes the assign screen for `type` with a new state holder from the
/// container. Result: true after an issue, false from the first step's
/// back arrow, nothing when the page closed otherwise.
QFuture<std::optional<bool>> pushAssignAdditionalDueScreen(QWidget* context, const AdditionalDueType& type);

}  // namespace quorvi
