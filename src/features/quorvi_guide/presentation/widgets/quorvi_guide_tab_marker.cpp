/*
 * Wraps one widget in a margin-free layout, which makes the marker its Qt parent, and keeps a
 * label beside it.
 */
#include "features/quorvi_guide/presentation/widgets/quorvi_guide_tab_marker.h"

#include <QVBoxLayout>

namespace quorvi {

QuorviGuideTabMarker::QuorviGuideTabMarker(QWidget* child, QString label, QWidget* parent)
    : QWidget(parent), child_(child), label_(std::move(label)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(child_);
}

}  // namespace quorvi
