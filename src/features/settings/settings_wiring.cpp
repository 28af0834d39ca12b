// The card settings page's own collaborators: the card's storage and
// context from the ID card feature, the logo copy from this feature's data.

#include "features/settings/data/services/card_logo_storage.h"
#include "features/settings/presentation/card_settings/card_settings_screen.h"
#include "features/student_id_card/domain/card_settings_repository.h"
#include "features/student_id_card/domain/student_card_context_loader.h"
#include "features/student_id_card/student_id_card_wiring.h"

namespace quorvi {

void CardSettingsScreen::Dependencies::fillDefaults() {
  if (!loadSettings || !saveSettings) {
    std::shared_ptr<CardSettingsRepository> repository = makeCardSettingsRepository();
    if (!loadSettings) loadSettings = [repository] { return repository->load(); };
    if (!saveSettings) saveSettings = [repository](const CardSettings& settings) { repository->save(settings); };
  }
  if (!loadTeacher || !loadContext) {
    std::shared_ptr<StudentCardContextLoader> loader = makeStudentCardContextLoader();
    if (!loadTeacher) loadTeacher = [loader] { return loader->loadTeacher(); };
    if (!loadContext) loadContext = [loader](StudentCardContextArgs args) { return loader->load(std::move(args)); };
  }
  if (!persistLogo) persistLogo = CardLogoStorage::persist;
}

}  // namespace quorvi
