#pragma once

// Offered for reuse by other features.

#include <QWidget>

namespace quorvi {

/// The fixed vertical gap between the sections of a detail page.
class StudentDetailSectionGap final : public QWidget {
  Q_OBJECT
public:
  static constexpr int kHeight = 16;

  explicit StudentDetailSectionGap(QWidget* parent = nullptr);
};

}  // namespace quorvi
