#pragma once

#include "features/parent_reports/domain/parent_daily_report.h"

#include <QWidget>

class QLabel;

namespace quorvi {

/// A report's message exactly as it is sent, in a rounded box of selectable
/// text: the text counterpart of the report image in template previews.
class ParentReportMessageBubble final : public QWidget {
public:
  explicit ParentReportMessageBubble(ParentDailyReport report, QWidget* parent = nullptr);

  /// The message shown, in the widget's language.
  [[nodiscard]] const QString& message() const { return message_; }
  [[nodiscard]] QLabel* label() const { return label_; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void refresh();

  ParentDailyReport report_;
  QString message_;
  QLabel* label_;
  bool refreshing_ = false;
};

}  // namespace quorvi
