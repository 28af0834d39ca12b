#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

class QPushButton;

namespace quorvi {

/// A row of equal segments of which exactly one is selected, without a
/// check mark. It shows the selection it is given; choosing a segment calls
/// `onSelected` with its index.
class ParentReportTemplateSegments final : public QWidget {
  Q_OBJECT
public:
  ParentReportTemplateSegments(int count, std::function<void(int)> onSelected, QWidget* parent = nullptr);

  void setLabels(const QStringList& labels);
  void setCurrentIndex(int index);
  [[nodiscard]] int currentIndex() const { return current_; }
  [[nodiscard]] const QList<QPushButton*>& segments() const { return buttons_; }

private:
  std::function<void(int)> onSelected_;
  QList<QPushButton*> buttons_;
  int current_ = -1;
};

}  // namespace quorvi
