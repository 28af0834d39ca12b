#pragma once

#include "core/error/app_error_kind.h"
#include "core/theme/app_color_scheme.h"
#include "core/widgets/icons/material_icon.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace quorvi {

class AppButton;
class StyledText;

/// The technical details of an error state: a row that opens and closes
/// (closed at first) over the details as selectable left-to-right monospace
/// text and a "Copy details" button.
class AppErrorDetailsSection : public QWidget {
  Q_OBJECT
public:
  explicit AppErrorDetailsSection(const QString& details, QWidget* parent = nullptr);

  [[nodiscard]] bool isExpanded() const { return expanded_; }
  void setExpanded(bool expanded);
  [[nodiscard]] QWidget* header() const { return header_; }
  [[nodiscard]] QLabel* detailsLabel() const { return detailsLabel_; }
  [[nodiscard]] AppButton* copyButton() const { return copy_; }
  /// Puts the details on the clipboard and, while still on screen, says so.
  void copyDetails();

private:
  void restyleDetails();

  QString details_;
  bool expanded_ = false;
  QWidget* header_ = nullptr;
  QWidget* body_ = nullptr;
  QLabel* detailsLabel_ = nullptr;
  AppButton* copy_ = nullptr;
};

/// A page whose data failed to load or to save. A technical error (by the
/// given kind, or as classified from the message) is explained in plain words
/// with steps, a Retry button, a support button and the technical details; a
/// plain message is shown as it is. A compact view shows only the badge, the
/// texts and a small Retry button.
class AppErrorState : public QWidget {
  Q_OBJECT
public:
  struct Options {
    std::function<void()> onRetry;
    std::optional<AppErrorKind> kind;
    QString eyebrow;
    bool isRetrying = false;
    bool compact = false;
  };

  AppErrorState(const QString& message, const Options& options, QWidget* parent = nullptr);
  explicit AppErrorState(const QString& message, QWidget* parent = nullptr)
      : AppErrorState(message, Options{}, parent) {}

  /// Updates the busy state of the Retry button.
  void setRetrying(bool retrying);

  /// The kind shown: the given one, else the classified one (may be none).
  [[nodiscard]] std::optional<AppErrorKind> effectiveKind() const { return kind_; }
  [[nodiscard]] QColor accent() const;
  [[nodiscard]] MaterialIcon icon() const;
  [[nodiscard]] QString headline() const;

  [[nodiscard]] StyledText* headlineText() const { return headline_; }
  [[nodiscard]] StyledText* copyMessageText() const { return copyMessage_; }
  [[nodiscard]] QWidget* stepsCard() const { return steps_; }
  [[nodiscard]] AppButton* retryButton() const { return retry_; }
  [[nodiscard]] AppButton* supportButton() const { return support_; }
  [[nodiscard]] AppErrorDetailsSection* detailsSection() const { return details_; }

  /// Icon and accent of a kind (none: the unknown row).
  [[nodiscard]] static MaterialIcon iconFor(std::optional<AppErrorKind> kind);
  [[nodiscard]] static QColor accentFor(std::optional<AppErrorKind> kind, const AppColorScheme& scheme);
  /// The text sent to the support chat.
  [[nodiscard]] static QString supportMessage(bool english, const QString& details);

protected:
  void changeEvent(QEvent* event) override;

private:
  void build();
  [[nodiscard]] bool english() const;

  QString message_;
  Options options_;
  std::optional<AppErrorKind> kind_;
  QVBoxLayout* root_ = nullptr;
  QPointer<QWidget> content_;
  StyledText* headline_ = nullptr;
  StyledText* copyMessage_ = nullptr;
  QWidget* steps_ = nullptr;
  AppButton* retry_ = nullptr;
  AppButton* support_ = nullptr;
  AppErrorDetailsSection* details_ = nullptr;
};

}  // namespace quorvi
