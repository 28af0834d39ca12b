#pragma once

#include <QWidget>

namespace quorvi {

class StyledText;

/// The title above one card of a settings page: small title type in the
/// muted on-surface colour, 4 px in from the start edge, 10 px above the card.
class SettingsSectionHeader final : public QWidget {
  Q_OBJECT
public:
  explicit SettingsSectionHeader(const QString& title, QWidget* parent = nullptr);

  [[nodiscard]] QString title() const;
  void setTitle(const QString& title);

private:
  StyledText* title_;
};

}  // namespace quorvi
