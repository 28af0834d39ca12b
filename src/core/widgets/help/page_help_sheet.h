#pragma once

#include "core/widgets/help/help_topic.h"

#include <QScrollArea>

class QVBoxLayout;

namespace quorvi {

class KitTextBlock;

/// The content of the help sheet: the header (bulb tile and title), the
/// summary and the numbered points, in a scroll view never taller than
/// 80 % of the window.
class PageHelpSheet final : public QScrollArea {
  Q_OBJECT
public:
  explicit PageHelpSheet(HelpTopic topic, QWidget* parent = nullptr);

  [[nodiscard]] HelpTopic topic() const { return topic_; }
  [[nodiscard]] QString titleText() const;
  [[nodiscard]] QString summaryText() const;
  /// The point texts in the order shown.
  [[nodiscard]] QStringList pointTexts() const;

  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;
  [[nodiscard]] QSize sizeHint() const override;

  static constexpr double kMaxHeightFactor = 0.8;
  static constexpr int kMaxWidth = 640;

protected:
  void changeEvent(QEvent* event) override;

private:
  void fill();
  [[nodiscard]] int maxHeight() const;

  HelpTopic topic_;
  QWidget* body_ = nullptr;
  KitTextBlock* title_ = nullptr;
  KitTextBlock* summary_ = nullptr;
  QVBoxLayout* points_ = nullptr;
};

}  // namespace quorvi
