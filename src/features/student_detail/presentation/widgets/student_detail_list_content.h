#pragma once

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace quorvi {

/// Replaces the shown content of a list that rebuilds from its holder's
/// state: the old content is hidden and deleted once idle (a card's own
/// handler may still be running), and a new empty column is added to
/// `column`. Returns the new column's layout.
QVBoxLayout* replaceStudentDetailListContent(QWidget* owner, QVBoxLayout* column, QPointer<QWidget>& content);

}  // namespace quorvi
