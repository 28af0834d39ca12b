#pragma once

#include "core/widgets/illustrations/quorvi_icon.h"

#include <QWidget>

namespace quorvi {

class StyledText;

/// A small statistic tile: a brand glyph beside a label and a value.
class QuorviStatTile : public QWidget {
  Q_OBJECT
public:
  QuorviStatTile(const QString& label, const QString& value, QuorviGlyph glyph, QWidget* parent = nullptr);

  [[nodiscard]] StyledText* labelText() const { return label_; }
  [[nodiscard]] StyledText* valueText() const { return value_; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  StyledText* label_;
  StyledText* value_;
};

}  // namespace quorvi
