#pragma once

#include "core/bloc/cubit.h"
#include "features/certificates/domain/entities/certificate_record.h"
#include "features/certificates/domain/repositories/certificate_settings_repository.h"

#include <QByteArray>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace quorvi {

class CertificateAssetStore;

enum class CertificateSettingsStatus { loading, ready, saving, error };

struct CertificateSettingsState {
  CertificateSettingsStatus status = CertificateSettingsStatus::loading;
  /// As last loaded or last saved successfully.
  CertificateSettings settings;
  std::optional<QByteArray> logoBytes;
  std::optional<QByteArray> signatureBytes;
  std::optional<QString> errorMessage;

  /// The settings could not be read: nothing may be saved over them.
  [[nodiscard]] bool loadFailed() const { return status == CertificateSettingsStatus::error; }

  friend bool operator==(const CertificateSettingsState&, const CertificateSettingsState&) = default;
};

/// The single certificate settings row, saved field by field as each
/// change is committed.
class CertificateSettingsCubit final : public SafeEmitMixin<Cubit<CertificateSettingsState>> {
public:
  /// Reads an asset's bytes; none for no id or no file.
  using AssetReader = std::function<std::optional<QByteArray>(const std::optional<QString>& assetId)>;

  CertificateSettingsCubit(std::shared_ptr<CertificateSettingsRepository> repository, AssetReader readAsset);
  CertificateSettingsCubit(std::shared_ptr<CertificateSettingsRepository> repository,
                           std::shared_ptr<const CertificateAssetStore> assets);

  void load();
  void setTeacherName(const QString& text);
  void setCenterName(const QString& text);
  void setSignatureLabel(const QString& text);
  void setPreferredTemplate(const QString& templateId);
  /// False when the file was refused (its message is then the error).
  bool setLogoFromFile(const QString& path);
  bool setSignatureFromBytes(const QByteArray& png);
  void removeLogo();
  void removeSignature();
  void clearError();

private:
  using Change = std::function<CertificateSettings(const CertificateSettings&)>;
  struct PendingSave {
    Change change;
    std::function<void(bool saved)> after;
  };

  /// Whether a change may be saved: only over settings that loaded.
  [[nodiscard]] bool canSave() const;
  /// Saves `change` applied to the last saved settings, after any save
  /// already running; `after` learns whether it was stored.
  void commit(Change change, std::function<void(bool saved)> after = {});
  bool save(const CertificateSettings& settings);
  /// Saves the imported picture's id through `withImage` and shows its bytes
  /// in `shown` once stored.
  bool storeImage(const Result<QString>& imported,
                  const std::function<CertificateSettings(const CertificateSettings&, const QString&)>& withImage,
                  std::optional<QByteArray> CertificateSettingsState::*shown);
  void publish(const std::function<void(CertificateSettingsState&)>& change);

  std::shared_ptr<CertificateSettingsRepository> repository_;
  AssetReader readAsset_;
  std::deque<PendingSave> pending_;
  bool saving_ = false;
};

}  // namespace quorvi
