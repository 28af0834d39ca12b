#pragma once

#include "core/widgets/dialogs/app_dialog.h"

#include <QAbstractButton>
#include <QColor>

class QEvent;

namespace quorvi {

class AppButton;
class AppRatingService;
class StyledText;

/// The rating question: rate, later or never. Each answer is recorded by the
/// service and closes the dialog with its result text.
class AppRatingDialog : public AppDialog {
  Q_OBJECT
public:
  static constexpr const char16_t* kRateResult = u"rate";
  static constexpr const char16_t* kLaterResult = u"later";
  static constexpr const char16_t* kNeverResult = u"never";
  /// The star's amber; not a role of the theme.
  static constexpr QRgb kStarAmber = 0xFFC107;

  explicit AppRatingDialog(AppRatingService& service, QWidget* parent = nullptr);

  [[nodiscard]] AppButton* rateButton() const { return rate_; }
  [[nodiscard]] AppButton* laterButton() const { return later_; }
  [[nodiscard]] QAbstractButton* neverButton() const { return never_; }
  [[nodiscard]] StyledText* message() const { return message_; }

protected:
  void changeEvent(QEvent* event) override;

private:
  struct Parts;
  AppRatingDialog(AppRatingService& service, const Parts& parts, QWidget* parent);

  AppButton* rate_ = nullptr;
  AppButton* later_ = nullptr;
  QAbstractButton* never_ = nullptr;
  StyledText* message_ = nullptr;
};

/// A small text button in the secondary text colour at 60 %: the quiet
/// answer of a prompt.
class QuietTextButton : public QAbstractButton {
  Q_OBJECT
public:
  explicit QuietTextButton(const QString& text, QWidget* parent = nullptr);
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
};

}  // namespace quorvi
