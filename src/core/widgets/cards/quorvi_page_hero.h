#pragma once

#include "core/widgets/illustrations/quorvi_illustration_scenes.h"

#include <QWidget>

namespace quorvi {

class StyledText;

/// The hero of an information page: title and subtitle beside the scene's
/// illustration, on a box tinted with the primary colour.
class QuorviPageHero : public QWidget {
  Q_OBJECT
public:
  QuorviPageHero(QuorviScene scene, const QString& title, const QString& subtitle, QWidget* parent = nullptr);

  [[nodiscard]] StyledText* titleText() const { return title_; }
  [[nodiscard]] StyledText* subtitleText() const { return subtitle_; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  StyledText* title_;
  StyledText* subtitle_;
};

}  // namespace quorvi
