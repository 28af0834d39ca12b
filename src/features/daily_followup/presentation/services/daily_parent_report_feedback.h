#pragma once

#include <QPointer>
#include <QString>

class QWidget;

namespace quorvi {

class AppDialogOverlay;

/// What the teacher sees while the launcher builds parent reports.
class DailyParentReportFeedback final {
public:
  DailyParentReportFeedback() = delete;

  /// A dialog that cannot be dismissed, showing only a centred ring; the
  /// caller closes it. Null without a screen.
  static QPointer<AppDialogOverlay> showProgress(QWidget* context);
  /// The error snack bar of a report that could not be built.
  static void showBuildError(QWidget* context);
  [[nodiscard]] static QString buildErrorText(bool english);
};

}  // namespace quorvi
