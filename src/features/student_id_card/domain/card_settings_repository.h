#pragma once

#include "features/student_id_card/domain/card_settings.h"

namespace quorvi {

/// Where the card settings of the installation are kept: the settings page
/// edits them, every card is drawn from them.
class CardSettingsRepository {
public:
  virtual ~CardSettingsRepository() = default;

  /// The stored settings; absent values give the defaults.
  [[nodiscard]] virtual CardSettings load() = 0;
  /// Stores every value in one change; throws std::runtime_error "Failed to
  /// save student card settings." when the write does not reach the store.
  virtual void save(const CardSettings& settings) = 0;
};

}  // namespace quorvi
