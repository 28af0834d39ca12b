#pragma once

class QWidget;

namespace quorvi {

/// What a refused save does with the first field in error: every scroll
/// area holding `field` scrolls until it and `alsoShow` (its message, when
/// that sits apart; the message wins when both do not fit) are in view, and
/// the field takes the keyboard. Done now
/// and once more after pending layouts, as the message may only just have
/// appeared.
void revealFieldInError(QWidget* field, QWidget* alsoShow = nullptr);

}  // namespace quorvi
