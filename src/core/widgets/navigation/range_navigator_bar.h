#pragma once

#include <QWidget>

#include <functional>

namespace quorvi {

class AppIconButton;
class StyledText;

/// A previous / next bar around the label of a day, week, month or other
/// range. An absent action disables its button. Both chevrons point outwards
/// in the reading direction.
class RangeNavigatorBar : public QWidget {
  Q_OBJECT
public:
  RangeNavigatorBar(const QString& label, std::function<void()> onPrevious, std::function<void()> onNext,
                    const QString& previousTooltip, const QString& nextTooltip, QWidget* trailing = nullptr,
                    QWidget* parent = nullptr);

  void setLabel(const QString& label);
  void setOnPrevious(std::function<void()> onPrevious);
  void setOnNext(std::function<void()> onNext);

  [[nodiscard]] AppIconButton* previousButton() const { return previous_; }
  [[nodiscard]] AppIconButton* nextButton() const { return next_; }
  [[nodiscard]] StyledText* labelText() const { return label_; }

  [[nodiscard]] QSize sizeHint() const override;

  static constexpr int kHeight = 44;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  AppIconButton* previous_;
  AppIconButton* next_;
  StyledText* label_;
};

}  // namespace quorvi
