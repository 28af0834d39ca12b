#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace quorvi {

/// How the exam views write a score: "—" for none, a whole value without
/// decimals, anything else with one decimal; Western digits always.
[[nodiscard]] QString examScoreText(std::optional<double> score);

/// The colour of a percentage in the exam views: green from 75, the
/// theme's primary colour from 50, red below.
[[nodiscard]] QColor examBandColor(double percent, const QColor& primary);

}  // namespace quorvi
