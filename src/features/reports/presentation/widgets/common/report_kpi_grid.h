#pragma once

#include <QWidget>

#include <vector>

namespace quorvi {

/// Cards flowing in reading order into lines, wrapping when the next one
/// does not fit; 10 between cards and between lines.
class ReportKpiGrid final : public QWidget {
  Q_OBJECT
public:
  explicit ReportKpiGrid(std::vector<QWidget*> children, int spacing = 10, int runSpacing = 10,
                         QWidget* parent = nullptr);
};

}  // namespace quorvi
