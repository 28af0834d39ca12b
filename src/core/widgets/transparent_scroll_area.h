#pragma once

class QScrollArea;
class QWidget;

namespace quorvi {

/// A vertical scroll area without frame or background of its own around
/// `content` (resized to its width), so it sits on any sheet or card.
[[nodiscard]] QScrollArea* transparentScrollArea(QWidget* content, QWidget* parent = nullptr);

}  // namespace quorvi
