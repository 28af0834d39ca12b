#pragma once

#include "core/widgets/dialogs/app_dialog.h"

#include <QColor>
#include <QFuture>

namespace quorvi {

class AppButton;
class NuvarisPromoService;
class StyledText;

/// The invitation to try Nuvaris: try the app, or later. A tap outside
/// closes it like the later answer.
class NuvarisPromoDialog : public AppDialog {
  Q_OBJECT
public:
  static constexpr const char16_t* kTryResult = u"try";
  static constexpr const char16_t* kLaterResult = u"later";
  /// The heart's red; not a role of the theme.
  static constexpr QRgb kHeartRed = 0xD33A3A;

  explicit NuvarisPromoDialog(NuvarisPromoService& service, QWidget* parent = nullptr);

  /// Marks the invitation as on screen and shows it over `context`'s window.
  /// However it closes, the later answer runs once more afterwards, so the
  /// last-shown date is the moment of closing. The future finishes then.
  static QFuture<void> showFor(QWidget* context, NuvarisPromoService& service);

  [[nodiscard]] AppButton* tryButton() const { return try_; }
  [[nodiscard]] AppButton* laterButton() const { return later_; }
  [[nodiscard]] StyledText* message() const { return message_; }

private:
  struct Parts;
  NuvarisPromoDialog(NuvarisPromoService& service, const Parts& parts, QWidget* parent);

  AppButton* try_ = nullptr;
  AppButton* later_ = nullptr;
  StyledText* message_ = nullptr;
};

}  // namespace quorvi
