#pragma once

#include <QWidget>

namespace quorvi {

/// The application's root view, mounted by the entry point into the host
/// window. For now a page with the product name.
class RootView final : public QWidget {
  Q_OBJECT
public:
  explicit RootView(QWidget* parent = nullptr);
};

}  // namespace quorvi
