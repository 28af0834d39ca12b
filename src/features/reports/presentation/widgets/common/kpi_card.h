#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

namespace quorvi {

struct HugeIcon;
class StyledText;

/// A figure card of the report pages: the icon on a tinted circle, an
/// optional progress ring with its whole percent, the figure and its caption
/// under it, on the card surface with an accent border. The border deepens
/// while the pointer is over the card.
class KpiCard final : public QWidget {
  Q_OBJECT
public:
  KpiCard(QString title, QString value, QColor color, const HugeIcon& icon,
          std::optional<double> progress = std::nullopt, QWidget* parent = nullptr);

  /// The ring's text: `progress` × 100 truncated toward zero, then "%", in
  /// Western digits (0.999 gives "99%").
  [[nodiscard]] static QString progressText(double progress);

  [[nodiscard]] bool hasRing() const { return progress_.has_value(); }
  /// The ring's text, empty without a ring.
  [[nodiscard]] QString ringText() const;
  [[nodiscard]] bool isHovered() const { return hovered_; }
  [[nodiscard]] QColor borderColor() const;
  [[nodiscard]] StyledText* valueText() const { return value_; }
  [[nodiscard]] StyledText* titleText() const { return title_; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  QColor color_;
  std::optional<double> progress_;
  bool hovered_ = false;
  StyledText* value_;
  StyledText* title_;
};

}  // namespace quorvi
