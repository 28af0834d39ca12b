#pragma once

#include <QString>
#include <QWidget>

namespace quorvi {

class StyledText;

/// The empty case of a report section: the reports illustration over a
/// centred, muted message.
class ReportEmptyState final : public QWidget {
  Q_OBJECT
public:
  explicit ReportEmptyState(QString message, QWidget* parent = nullptr);

  [[nodiscard]] StyledText* messageText() const { return message_; }

private:
  StyledText* message_;
};

}  // namespace quorvi
