/*
 * Connects the certificate settings row and the stored logo and signature images to callers that
 * expect a Result instead of an exception. The Result methods catch whatever the DAO or the asset
 * store throws, log the technical text and return a failure with an Arabic message. Settings and
 * records hold only image ids and the store holds the bytes; the branding loaders join the two,
 * for a draft or for an issued record. A successful save or import marks the cloud backup dirty.
 * Pruning gathers ids from the other account databases as well before it deletes from the shared
 * folder.
 */
#include "features/certificates/data/repositories/certificate_settings_repository_impl.h"

#include "core/database/daos/certificate_asset_id.h"
#include "core/database/daos/certificates_dao.h"
#include "core/di/account_maintenance_services.h"
#include "core/error/current_exception_text.h"
#include "core/platform/app_directories.h"
#include "features/certificates/data/models/certificate_mappers.h"
#include "features/certificates/data/services/certificate_asset_store.h"

#include <QDebug>
#include <QDir>
#include <QRegularExpression>

#include <SQLiteCpp/SQLiteCpp.h>

using namespace Qt::StringLiterals;

namespace quorvi {

namespace {

// The exception text goes to the debug log only; the returned failure carries just the message
// meant for the user.
Failure certificateSettingsFailure(const QString& message, const QString& error) {
  qDebug().noquote() << u"CertificateSettingsRepository: "_s + message + u" ("_s + error + u')';
  return DatabaseFailure(message);
}

QString certificateAssetErrorMessage(CertificateAssetError error) {
  switch (error) {
    case CertificateAssetError::missing: return u"لم يعد الملف المحدد موجودًا."_s;
    case CertificateAssetError::empty: return u"الملف المحدد فارغ أو تالف."_s;
    case CertificateAssetError::unsupportedFormat: return u"الصيغة غير مدعومة. اختر صورة PNG أو JPEG."_s;
    // The 8 MB in this text is CertificateAssetStore::kMaxBytes (8 × 1024 × 1024 = 8'388'608), so
    // the two have to change together.
    case CertificateAssetError::tooLarge: return u"حجم الصورة كبير جدًا. اختر صورة أصغر من 8 ميجابايت."_s;
  }
  // Reached only by a value outside the enum. Without a default case, compilers can warn when a
  // new error has no message.
  return {};
}

// Runs an import and sorts its exceptions into two kinds. An image the store refused becomes a
// ValidationFailure that tells the user what to change; anything else, such as a failed write,
// becomes a DatabaseFailure with `otherMessage`.
template <class F>
Result<QString> certificateImport(const QString& otherMessage, F&& body) {
  try {
    return body();
  } catch (const CertificateAssetException& e) {
    return failed<QString>(ValidationFailure(certificateAssetErrorMessage(e.error())));
  } catch (...) {
    return failed<QString>(certificateSettingsFailure(otherMessage, currentExceptionText()));
  }
}

}  // namespace

CertificateSettingsRepositoryImpl::CertificateSettingsRepositoryImpl(Dependencies deps) : deps_(std::move(deps)) {
  // An empty std::function throws when called, so both functions get a default here and later code
  // calls them unchecked.
  if (!deps_.clock) deps_.clock = [] { return QDateTime::currentDateTime(); };
  if (!deps_.documentsFolder) deps_.documentsFolder = [] { return AppDirectories::documentsPath(); };
}

void CertificateSettingsRepositoryImpl::markDirty() const {
  if (deps_.cloudBackup) deps_.cloudBackup->markDirty();
}

Result<CertificateSettings> CertificateSettingsRepositoryImpl::getSettings() {
  try {
    return CertificateSettingsMapper::toEntity(deps_.dao->getSettings());
  } catch (...) {
    return failed<CertificateSettings>(
        certificateSettingsFailure(u"تعذّر تحميل إعدادات الشهادات."_s, currentExceptionText()));
  }
}

// Returns the settings it was given and does not read them back. The backup is marked dirty only
// after the write went through.
Result<CertificateSettings> CertificateSettingsRepositoryImpl::saveSettings(const CertificateSettings& settings) {
  try {
    (void)deps_.dao->saveSettings(CertificateSettingsMapper::toCompanion(settings, deps_.clock()));
  } catch (...) {
    return failed<CertificateSettings>(
        certificateSettingsFailure(u"تعذّر حفظ إعدادات الشهادات."_s, currentExceptionText()));
  }
  markDirty();
  return settings;
}

// Only stores the image and returns its id; the settings stay as they are. Until a saved row names
// that id, pruneUnusedAssets() counts the image as unused.
Result<QString> CertificateSettingsRepositoryImpl::importLogoFile(const QString& path) {
  Result<QString> id = certificateImport(u"تعذّر حفظ الشعار."_s, [&] { return deps_.assets->importFile(path); });
  if (id) markDirty();
  return id;
}

Result<QString> CertificateSettingsRepositoryImpl::importSignatureBytes(const QByteArray& bytes) {
  Result<QString> id = certificateImport(u"تعذّر حفظ التوقيع."_s, [&] { return deps_.assets->importBytes(bytes); });
  if (id) markDirty();
  return id;
}

Result<CertificateBranding> CertificateSettingsRepositoryImpl::loadBrandingForDraft(
    const std::optional<QString>& drawnSignatureId, bool includeLogo, bool includeSecondSignature,
    const CertificateSettings& settings, bool useSavedSignature) {
  try {
    // A signature drawn for this draft wins over the saved one, which is used only when
    // `useSavedSignature` is set. With neither, the id is empty and readBytes() gives no image.
    const std::optional<QString> signatureId =
        drawnSignatureId ? drawnSignatureId : (useSavedSignature ? settings.signatureAssetId : std::nullopt);
    CertificateBranding b;
    if (includeLogo) b.logo = deps_.assets->readBytes(settings.logoAssetId);
    // An image that cannot be found or read leaves its field empty and does not fail the whole
    // load.
    b.signature = deps_.assets->readBytes(signatureId);
    b.signatureLabel = settings.signatureLabel;
    if (includeSecondSignature) {
      b.secondarySignature = deps_.assets->readBytes(settings.secondarySignatureAssetId);
      b.secondarySignatureLabel = settings.secondarySignatureLabel;
      b.secondarySignatureName = settings.secondarySignatureName;
    }
    return b;
  } catch (...) {
    return failed<CertificateBranding>(
        certificateSettingsFailure(u"تعذّر تحميل الشعار أو التوقيع."_s, currentExceptionText()));
  }
}

// Takes ids, labels and name from the record and not from the current settings, so later changes
// to the settings do not alter an issued certificate.
Result<CertificateBranding> CertificateSettingsRepositoryImpl::loadBrandingForRecord(const CertificateRecord& record) {
  try {
    CertificateBranding b;
    b.logo = deps_.assets->readBytes(record.logoAssetId);
    b.signature = deps_.assets->readBytes(record.signatureAssetId);
    b.secondarySignature = deps_.assets->readBytes(record.secondarySignatureAssetId);
    b.signatureLabel = record.signatureLabelSnapshot;
    b.secondarySignatureLabel = record.secondarySignatureLabelSnapshot;
    b.secondarySignatureName = record.secondarySignatureNameSnapshot;
    return b;
  } catch (...) {
    return failed<CertificateBranding>(
        certificateSettingsFailure(u"تعذّر تحميل بيانات الشهادة."_s, currentExceptionText()));
  }
}

QSet<QString> CertificateSettingsRepositoryImpl::referencedAssetIdsIn(const QString& databaseFile) {
  // Without the create flag, SQLite fails to open a missing file, so a wrong path throws instead
  // of passing for an account with no images.
  SQLite::Database db(databaseFile.toStdString(), SQLite::OPEN_READONLY);
  QSet<QString> ids;
  const auto collect = [&](const char* sql) {
    SQLite::Statement query(db, sql);
    while (query.executeStep()) {
      for (int i = 0; i < query.getColumnCount(); ++i) {
        // A NULL column means that no image was chosen, and adds nothing to the set.
        if (!query.getColumn(i).isNull()) ids.insert(QString::fromStdString(query.getColumn(i).getString()));
      }
    }
  };
  collect("SELECT logo_asset_id, signature_asset_id, secondary_signature_asset_id FROM certificates");
  collect("SELECT default_logo_asset_id, default_signature_asset_id, secondary_signature_asset_id "
          "FROM certificate_settings");
  return ids;
}

// Collects the ids in use before the first deletion. An exception in that phase goes straight to
// the catch, with the folder untouched.
Result<int> CertificateSettingsRepositoryImpl::pruneUnusedAssets() {
  try {
    QSet<QString> referenced = deps_.dao->getReferencedAssetIds();
    referenced.unite(CertificateSettingsMapper::toEntity(deps_.dao->getSettings()).referencedAssetIds());
    // The image folder is shared by every account of this documents folder:
    // what another account refers to stays. One that cannot be read stops
    // the pruning before anything is deleted.
    static const QRegularExpression accountFile(u"\\Atavrin_[A-Za-z0-9_-]{1,128}\\.sqlite\\z"_s);
    const QDir documents(deps_.documentsFolder());
    for (const QString& name : documents.entryList({u"tavrin_*.sqlite"_s}, QDir::Files)) {
      // The wildcard also lets through names that the stricter pattern refuses:
      // "tavrin_a.b.sqlite" matches the first but not the second, because of its extra dot. This
      // account's own file is skipped since the DAO has already supplied its ids.
      if (name == deps_.ownDatabaseFileName || !accountFile.match(name).hasMatch()) continue;
      referenced.unite(referencedAssetIdsIn(documents.filePath(name)));
    }
    return deps_.assets->pruneUnreferenced(referenced);
  } catch (...) {
    return failed<int>(certificateSettingsFailure(u"تعذّر تنظيف الملفات غير المستخدمة."_s, currentExceptionText()));
  }
}

}  // namespace quorvi
