#pragma once

#include <QString>
#include <QWidget>

namespace quorvi {

class StyledText;

/// The failure of the portal page: a warning icon in the error colour over
/// the message's text, centred. No retry: the guardian opens the link again.
class PortalErrorView final : public QWidget {
  Q_OBJECT
public:
  explicit PortalErrorView(const QString& message, QWidget* parent = nullptr);

  /// The text shown for an error code or text.
  [[nodiscard]] static QString textFor(const QString& message);
  [[nodiscard]] QString shownText() const;

private:
  StyledText* text_;
};

/// The page's loading view: the app's loading indicator, centred.
class PortalLoadingView final : public QWidget {
  Q_OBJECT
public:
  explicit PortalLoadingView(QWidget* parent = nullptr);
};

}  // namespace quorvi
