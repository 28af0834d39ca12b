#pragma once

#include <QWidget>

#include <functional>

namespace quorvi {

class AppEmptyState;

/// `child` centred in a new pane of `parent`.
[[nodiscard]] QWidget* dailyFollowUpCentredPane(QWidget* child, QWidget* parent);
/// The loading pane: the standard spinner, centred.
[[nodiscard]] QWidget* dailyFollowUpSpinnerPane(QWidget* parent);

/// The follow-up page without students to show: as an error, "Could not
/// load follow-up data." with Retry when a retry is given; otherwise "No
/// students in this session" without a button. Centred and scrollable.
class DailyFollowUpEmptyOrErrorState final : public QWidget {
  Q_OBJECT
public:
  DailyFollowUpEmptyOrErrorState(bool isError, std::function<void()> onRetry, QWidget* parent = nullptr);

  [[nodiscard]] bool isError() const { return isError_; }
  [[nodiscard]] AppEmptyState* emptyState() const { return empty_; }

  /// "Could not load follow-up data." in the language of `english`.
  [[nodiscard]] static QString errorText(bool english);

private:
  bool isError_;
  AppEmptyState* empty_ = nullptr;
};

}  // namespace quorvi
