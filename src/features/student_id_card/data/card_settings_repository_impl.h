#pragma once

#include "features/student_id_card/data/card_settings_service.h"
#include "features/student_id_card/domain/card_settings_repository.h"

namespace quorvi {

/// The card settings in the process's settings store.
class CardSettingsRepositoryImpl final : public CardSettingsRepository {
public:
  [[nodiscard]] CardSettings load() override { return CardSettingsService::load(); }
  void save(const CardSettings& settings) override { CardSettingsService::save(settings); }
};

}  // namespace quorvi
