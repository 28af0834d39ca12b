/*
 * Works out how many cards fit on an A4 sheet, centres that grid, and places the cut marks around
 * it.
 */
#include "features/student_id_card/domain/card_print_layout.h"

#include <algorithm>
#include <cmath>

namespace quorvi {

namespace {

constexpr double kSheetWidthMm = 210;
constexpr double kSheetHeightMm = 297;

}  // namespace

CardSheetPlan CardSheetPlan::forCard(double w, double h) {
  CardSheetPlan plan;
  plan.cardWidth = w;
  plan.cardHeight = h;
  // n cards with 3 mm gaps fit in 198 mm when n * (w + 3) <= 201, leaving margins of at least 6
  // mm. A card of 85.6 x 54 mm gives 2 columns and 5 rows, with margins of 17.9 and 7.5 mm. An
  // oversized card still gets one cell.
  plan.columns = std::clamp(int(std::floor(201 / (w + 3))), 1, 99);
  plan.rows = std::clamp(int(std::floor(288 / (h + 3))), 1, 99);
  plan.marginX = (kSheetWidthMm - (plan.columns * w + (plan.columns - 1) * 3)) / 2;
  plan.marginY = (kSheetHeightMm - (plan.rows * h + (plan.rows - 1) * 3)) / 2;
  return plan;
}

std::vector<QRectF> CardSheetPlan::cutMarks() const {
  // Marks start 1.2 mm outside the grid and end 4.7 mm out, within the 6 mm margin.
  constexpr double thick = 0.25, reach = 3.5, away = 1.2;
  std::vector<QRectF> bars;
  const double gridBottom = yOf(rows - 1) + cardHeight;
  const double gridRight = xOf(columns - 1) + cardWidth;
  for (int c = 0; c < columns; ++c) {
    for (const double x : {xOf(c), xOf(c) + cardWidth}) {
      bars.emplace_back(x - thick / 2, marginY - away - reach, thick, reach);
      bars.emplace_back(x - thick / 2, gridBottom + away, thick, reach);
    }
  }
  for (int r = 0; r < rows; ++r) {
    for (const double y : {yOf(r), yOf(r) + cardHeight}) {
      bars.emplace_back(marginX - away - reach, y - thick / 2, reach, thick);
      bars.emplace_back(gridRight + away, y - thick / 2, reach, thick);
    }
  }
  return bars;
}

}  // namespace quorvi
