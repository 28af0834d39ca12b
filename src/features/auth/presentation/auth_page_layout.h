#pragma once

class QVBoxLayout;
class QWidget;

namespace quorvi {

/// Adds to `outer` a scrolling area holding one form column, centred and
/// at most 420 wide with 24 of horizontal padding, and gives the column.
[[nodiscard]] QWidget* addAuthFormColumn(QWidget* owner, QVBoxLayout* outer, int verticalPadding);

}  // namespace quorvi
