#pragma once

// Offered for reuse by other features.

#include <QString>
#include <QWidget>

namespace quorvi {

/// Marks a part of a page as its open tab for the in-app guide: the guide's
/// page detection reads the label of the marker it finds. Lays its one child
/// out edge to edge and draws nothing itself.
class QuorviGuideTabMarker final : public QWidget {
  Q_OBJECT
public:
  QuorviGuideTabMarker(QWidget* child, QString label, QWidget* parent = nullptr);

  [[nodiscard]] const QString& label() const { return label_; }
  void setLabel(const QString& label) { label_ = label; }
  [[nodiscard]] QWidget* child() const { return child_; }

private:
  QWidget* child_;
  QString label_;
};

}  // namespace quorvi
