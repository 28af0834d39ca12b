#pragma once

// Offered for reuse by other features.

#include <QWidget>

namespace quorvi {

/// The centred ring shown while a parent report is built: a rounded
/// surface holding a spinner, for a dialog the teacher cannot dismiss.
class ParentReportBuildProgress final : public QWidget {
  Q_OBJECT
public:
  explicit ParentReportBuildProgress(QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace quorvi
