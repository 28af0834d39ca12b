#pragma once

#include <QString>

class QVBoxLayout;
class QWidget;

namespace quorvi {

class AppButton;
class StyledText;

/// The body both prompt dialogs share: a centred message, then a full-width
/// primary button and a full-width "Maybe later" button below it.
struct PromptDialogContent {
  QWidget* content = nullptr;
  QVBoxLayout* column = nullptr;
  StyledText* message = nullptr;
  AppButton* primary = nullptr;
  AppButton* later = nullptr;
};

[[nodiscard]] PromptDialogContent makePromptDialogContent(const QString& message, const QString& primaryLabel,
                                                          const QString& primaryObjectName);

}  // namespace quorvi
