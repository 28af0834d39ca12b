#pragma once

#include "core/theme/app_color_scheme.h"

#include <QColor>

namespace quorvi {

/// Colours with a meaning, in one place. Screens name the meaning (paid,
/// overdue, credit, ...) and never write the colour. The money and attendance
/// colours are fixed across light and dark; the rest follow the scheme.
struct AppSemanticColors {
  QColor paid;            ///< paid and collected money, payment methods, discounts
  QColor overdue;         ///< overdue and remaining money, absence
  QColor due;             ///< a payment that is due (amber)
  QColor credit;          ///< a student's credit
  QColor absent;          ///< an absent student
  QColor secondaryLabel;  ///< secondary labels of money and report views
  QColor destructive;     ///< the questions before wiping data (fixed red)

  [[nodiscard]] static AppSemanticColors of(const AppColorScheme& scheme) {
    AppSemanticColors c;
    c.paid = QColor::fromRgb(0x1C9A66);
    c.overdue = QColor::fromRgb(0xD33A3A);
    c.due = QColor::fromRgb(0xE08E0B);
    c.credit = scheme.primary;
    c.absent = QColor::fromRgb(0xD33A3A);
    c.secondaryLabel = QColor::fromRgb(0x7D889D);
    c.destructive = QColor::fromRgb(0xD32F2F);
    return c;
  }
};

}  // namespace quorvi
