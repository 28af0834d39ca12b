#pragma once

#include "core/widgets/help/help_topic.h"

#include <QAbstractButton>

#include <functional>

namespace quorvi {

class AppBottomSheet;

/// The small help button of a page header: a question mark in a circle that
/// opens the page's help sheet. Its object name is "page-help-<topic>".
class PageHelpButton final : public QAbstractButton {
  Q_OBJECT
public:
  explicit PageHelpButton(HelpTopic topic, QWidget* parent = nullptr);

  [[nodiscard]] HelpTopic topic() const { return topic_; }
  /// Pages with tabs switch the topic with their tab.
  void setTopic(HelpTopic topic);

  [[nodiscard]] QSize sizeHint() const override;

  static constexpr int kIconSize = 24;
  static constexpr int kButtonSize = 48;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  void retranslate();

  HelpTopic topic_;
  bool hovered_ = false;
};

/// Opens the help sheet of `topic` over the whole window of `context`: a
/// modal bottom sheet with a drag handle, at most 640 px wide, that scrolls
/// past 80 % of the window height. It has no buttons; dragging it down, a tap
/// outside it or Escape closes it, and then `onClosed` runs.
AppBottomSheet* showPageHelp(QWidget* context, HelpTopic topic, std::function<void()> onClosed = {});

}  // namespace quorvi
