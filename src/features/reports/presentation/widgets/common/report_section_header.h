#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace quorvi {

class StyledText;

namespace report_ui {
class TapArea;
}

/// A section title with an optional action text at the line's end.
class ReportSectionHeader final : public QWidget {
  Q_OBJECT
public:
  ReportSectionHeader(QString title, std::optional<QString> actionLabel = std::nullopt,
                      std::function<void()> onAction = {}, QWidget* parent = nullptr);

  [[nodiscard]] StyledText* titleText() const { return title_; }
  /// Null without an action label.
  [[nodiscard]] StyledText* actionText() const { return action_; }
  /// Null without an action label.
  [[nodiscard]] report_ui::TapArea* actionArea() const { return actionArea_; }

private:
  StyledText* title_;
  StyledText* action_ = nullptr;
  report_ui::TapArea* actionArea_ = nullptr;
};

}  // namespace quorvi
