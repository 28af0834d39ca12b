#pragma once

#include "core/widgets/cards/app_card.h"

#include <QString>

#include <functional>
#include <optional>

namespace quorvi {

class StyledText;

/// The dates of the last cloud and the last local backup, as the two
/// services report them when the card last read them; "No backup yet" for
/// either that has none.
class BackupStatusCard final : public AppCard {
  Q_OBJECT
public:
  struct Sources {
    /// The last cloud upload as shown, or none; may be empty (no cloud service).
    std::function<std::optional<QString>()> lastCloudBackup;
    /// The last local backup as shown, or none; may be empty.
    std::function<std::optional<QString>()> lastLocalBackup;
  };

  explicit BackupStatusCard(Sources sources, QWidget* parent = nullptr);

  /// Reads both dates again.
  void refresh();

  [[nodiscard]] StyledText* cloudValue() const { return cloudValue_; }
  [[nodiscard]] StyledText* localValue() const { return localValue_; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void build();

  Sources sources_;
  StyledText* cloudValue_ = nullptr;
  StyledText* localValue_ = nullptr;
};

}  // namespace quorvi
