#pragma once

class QScrollArea;
class QWidget;

namespace quorvi {

/// A vertical scroll area without frame or background of its own around
/// `content` (resized to its width), so it sits on any sheet or card.
[[nodiscard]] QScrollArea* transparentScrollArea(QWidget* content, QWidget* parent = nullptr);

/// A frameless vertical scroll area around `content`, which is centred and
/// at most `maxWidth` wide, with the page margins of the detail pages.
[[nodiscard]] QScrollArea* centredScrollPage(QWidget* content, int maxWidth, QWidget* parent = nullptr);

}  // namespace quorvi
