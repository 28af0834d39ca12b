#pragma once

#include <QRectF>

#include <vector>

namespace quorvi {

enum class CardPrintLayout {
  /// Every card side on a page of its own, the card's size.
  cardSized,
  /// A4 sheets with cut marks, each front page followed by its backs.
  a4Sheet,
};

/// The grid of cards on an A4 sheet, in millimetres.
struct CardSheetPlan {
  int columns = 1;
  int rows = 1;
  double marginX = 0;
  double marginY = 0;
  double cardWidth = 0;
  double cardHeight = 0;
  double gap = 3;

  [[nodiscard]] static CardSheetPlan forCard(double cardWidth, double cardHeight);
  [[nodiscard]] double xOf(int column) const { return marginX + column * (cardWidth + gap); }
  [[nodiscard]] double yOf(int row) const { return marginY + row * (cardHeight + gap); }
  /// The cut-mark bars of a sheet (4 per column and 4 per row), in millimetres.
  [[nodiscard]] std::vector<QRectF> cutMarks() const;
};

}  // namespace quorvi
