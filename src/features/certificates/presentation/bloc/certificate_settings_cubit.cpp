/*
 * Holds the certificate settings in the state and writes each edit back through the repository. A
 * setter first asks canSave(), then gives commit() a function that derives new settings from the
 * current ones; commit() runs such functions one at a time through save(), which publishes what
 * the repository returned. Pictures take an extra step: they are imported first, the resulting id
 * is saved like any other field, and the bytes are shown only after that save succeeded. load()
 * has to succeed before an edit is accepted.
 */
#include "features/certificates/presentation/bloc/certificate_settings_cubit.h"

#include "features/certificates/certificate_screen_services.h"

#include <QDebug>

using namespace Qt::StringLiterals;

namespace quorvi {

CertificateSettingsCubit::CertificateSettingsCubit(std::shared_ptr<CertificateSettingsRepository> repository,
                                                   AssetReader readAsset)
    : SafeEmitMixin(CertificateSettingsState{}), repository_(std::move(repository)), readAsset_(std::move(readAsset)) {
  // Lets load() and storeImage() call the reader without a check; with this fallback no picture is
  // shown.
  if (!readAsset_) readAsset_ = [](const std::optional<QString>&) { return std::optional<QByteArray>(); };
}

// The lambda shares ownership of the store, so the store lives as long as the reader. A null store
// reads as no picture.
CertificateSettingsCubit::CertificateSettingsCubit(std::shared_ptr<CertificateSettingsRepository> repository,
                                                   std::shared_ptr<const CertificateAssetStore> assets)
    : CertificateSettingsCubit(std::move(repository), [assets](const std::optional<QString>& id) {
        return assets ? assets->readBytes(id) : std::optional<QByteArray>();
      }) {}

void CertificateSettingsCubit::publish(const std::function<void(CertificateSettingsState&)>& change) {
  CertificateSettingsState next = state();
  change(next);
  emit(std::move(next));
}

void CertificateSettingsCubit::load() {
  // Also blocks edits until the read is done, since canSave() refuses the loading status.
  publish([](auto& s) { s.status = CertificateSettingsStatus::loading; });
  auto settings = repository_->getSettings();
  if (!settings) {
    // The error status keeps canSave() false until a later load() succeeds.
    publish([&](auto& s) {
      s.status = CertificateSettingsStatus::error;
      s.errorMessage = settings.error().message();
    });
    return;
  }
  // Both pictures are read before publishing, so the settings and their images appear in the same
  // state.
  const std::optional<QByteArray> logo = readAsset_(settings->logoAssetId);
  const std::optional<QByteArray> signature = readAsset_(settings->signatureAssetId);
  publish([&](auto& s) {
    s.status = CertificateSettingsStatus::ready;
    s.settings = *settings;
    s.logoBytes = logo;
    s.signatureBytes = signature;
    s.errorMessage.reset();
  });
}

bool CertificateSettingsCubit::canSave() const {
  // Defaults that stand in for unread settings must never be saved over
  // the stored row.
  return !state().loadFailed() && state().status != CertificateSettingsStatus::loading;
}

// Takes a function and not finished settings, because the base may change while it waits: a name
// edit queued behind a template save is applied to settings that already hold the new template,
// and so does not undo it.
void CertificateSettingsCubit::commit(Change change, std::function<void(bool)> after) {
  pending_.push_back({std::move(change), std::move(after)});
  // A commit made while a save runs (a field losing focus as the page
  // redraws) waits its turn and builds on what that save stored.
  if (saving_) return;
  saving_ = true;
  // A listener or `after` may close the cubit during a save; the loop then stops and the remaining
  // changes are dropped below.
  while (!pending_.empty() && !isClosed()) {
    PendingSave next = std::move(pending_.front());
    pending_.pop_front();
    // state() is read here, at the change's turn, so it sees the result of the save before it.
    const bool saved = save(next.change(state().settings));
    if (next.after) next.after(saved);
  }
  pending_.clear();
  saving_ = false;
}

bool CertificateSettingsCubit::save(const CertificateSettings& settings) {
  publish([](auto& s) { s.status = CertificateSettingsStatus::saving; });
  auto saved = repository_->saveSettings(settings);
  if (!saved) {
    // Returns to ready and not to error: error means the settings were never read, and canSave()
    // would then refuse further edits. s.settings still holds the last stored values.
    publish([&](auto& s) {
      s.status = CertificateSettingsStatus::ready;
      s.errorMessage = saved.error().message();
    });
    return false;
  }
  publish([&](auto& s) {
    s.status = CertificateSettingsStatus::ready;
    // Takes the settings the repository returned, not the ones passed in, as the base for the next
    // change.
    s.settings = *saved;
    s.errorMessage.reset();
  });
  return true;
}

// Text that trims to nothing is still committed, as an empty name, and an unchanged name is saved
// again.
void CertificateSettingsCubit::setTeacherName(const QString& text) {
  if (!canSave()) return;
  const QString value = text.trimmed();
  // copyWith() goes by position: centre name, teacher name, logo id, logo removal flag, signature
  // id, signature label, signature removal flag, template id. Neighbouring text values share a
  // type, so a swapped pair would still compile.
  commit([value](const CertificateSettings& s) { return s.copyWith(std::nullopt, value); });
}

void CertificateSettingsCubit::setCenterName(const QString& text) {
  if (!canSave()) return;
  const QString value = text.trimmed();
  commit([value](const CertificateSettings& s) { return s.copyWith(value); });
}

void CertificateSettingsCubit::setSignatureLabel(const QString& text) {
  if (!canSave()) return;
  const QString value = text.trimmed();
  commit([value](const CertificateSettings& s) {
    return s.copyWith(std::nullopt, std::nullopt, std::nullopt, false, std::nullopt, value);
  });
}

void CertificateSettingsCubit::setPreferredTemplate(const QString& templateId) {
  if (!canSave()) return;
  commit([templateId](const CertificateSettings& s) {
    return s.copyWith(std::nullopt, std::nullopt, std::nullopt, false, std::nullopt, std::nullopt, false, templateId);
  });
}

bool CertificateSettingsCubit::setLogoFromFile(const QString& path) {
  if (!canSave()) return false;
  // Published before the import, which runs while the arguments of storeImage() are evaluated.
  publish([](auto& s) { s.status = CertificateSettingsStatus::saving; });
  return storeImage(
      repository_->importLogoFile(path),
      [](const CertificateSettings& s, const QString& id) { return s.copyWith(std::nullopt, std::nullopt, id); },
      &CertificateSettingsState::logoBytes);
}

bool CertificateSettingsCubit::setSignatureFromBytes(const QByteArray& png) {
  if (!canSave()) return false;
  publish([](auto& s) { s.status = CertificateSettingsStatus::saving; });
  return storeImage(repository_->importSignatureBytes(png),
                    [](const CertificateSettings& s, const QString& id) {
                      return s.copyWith(std::nullopt, std::nullopt, std::nullopt, false, id);
                    },
                    &CertificateSettingsState::signatureBytes);
}

bool CertificateSettingsCubit::storeImage(const Result<QString>& imported,
                                          const std::function<CertificateSettings(const CertificateSettings&,
                                                                                  const QString&)>& withImage,
                                          std::optional<QByteArray> CertificateSettingsState::*shown) {
  if (!imported) {
    // Ends the saving status set by the caller; the stored settings stay as they were.
    publish([&](auto& s) {
      s.status = CertificateSettingsStatus::ready;
      s.errorMessage = imported.error().message();
    });
    return false;
  }
  const QString id = *imported;
  // Set when the save has run; a queued one counts as accepted.
  auto stored = std::make_shared<bool>(true);
  // A queued change can run after storeImage() has returned, so both lambdas hold copies, and
  // `stored` is shared instead of being a local captured by reference.
  commit([id, withImage](const CertificateSettings& s) { return withImage(s, id); },
         [this, id, stored, shown](bool saved) {
           *stored = saved;
           if (!saved) return;
           // Reads the picture back by its new id, so the page shows what the asset store holds
           // and not the caller's input.
           const std::optional<QByteArray> bytes = readAsset_(id);
           publish([&](auto& s) { s.*shown = bytes; });
         });
  return *stored;
}

void CertificateSettingsCubit::removeLogo() {
  if (!canSave()) return;
  // The picture goes also when the save fails.
  commit([](const CertificateSettings& s) { return s.copyWith(std::nullopt, std::nullopt, std::nullopt, true); },
         [this](bool) { publish([](auto& s) { s.logoBytes.reset(); }); });
}

// As with the logo, a failed save still hides the picture, while s.settings keeps its id; a later
// load() reads the bytes again.
void CertificateSettingsCubit::removeSignature() {
  if (!canSave()) return;
  commit(
      [](const CertificateSettings& s) {
        return s.copyWith(std::nullopt, std::nullopt, std::nullopt, false, std::nullopt, std::nullopt, true);
      },
      [this](bool) { publish([](auto& s) { s.signatureBytes.reset(); }); });
}

// Leaves the status alone, so after a failed load() edits stay refused even with the message gone.
void CertificateSettingsCubit::clearError() {
  publish([](auto& s) { s.errorMessage.reset(); });
}

}  // namespace quorvi
