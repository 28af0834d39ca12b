#pragma once

#include <QString>

#include <functional>

class QLabel;
class QWidget;

namespace quorvi {

/// The 56-pixel bar of a full-window finance page: the back button (or
/// room for it), `title` centred between it and as much room on the other
/// side. The bar takes `title` as its child.
[[nodiscard]] QWidget* makeFinancePageBar(QLabel* title, std::function<void()> onBack, QWidget* parent,
                                          const QString& backObjectName = {});

}  // namespace quorvi
