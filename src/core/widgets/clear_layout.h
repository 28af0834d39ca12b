#pragma once

class QLayout;

namespace quorvi {

/// Empties `layout`: nested layouts are emptied and deleted, widgets are
/// hidden at once and deleted later (the call may come from one of them).
void clearLayoutWidgets(QLayout* layout);

}  // namespace quorvi
