#pragma once

#include <QColor>

#include <optional>

class QWidget;

namespace quorvi {

/// Paints the rounded card of the finance pages over the whole of `widget`,
/// with a 1-pixel border when one is given.
void paintFinancePanel(QWidget& widget, qreal radius, const QColor& fill, std::optional<QColor> border = std::nullopt);

}  // namespace quorvi
