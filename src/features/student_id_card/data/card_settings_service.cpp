/*
 * Moves the card settings between a CardSettings value and the process's settings store. Loading
 * treats each key on its own, so a store that holds only some of them still gives a full value.
 * Saving makes its changes inside one writeSettings call and removes the keys of unset options,
 * which lets the next load tell unset from empty.
 */
#include "features/student_id_card/data/card_settings_service.h"

#include "core/platform/settings_store.h"

#include <QSettings>

namespace quorvi {

namespace {

// Keeps a missing key apart from an empty text: only the missing one gives nullopt.
std::optional<QString> storedCardText(const QSettings& store, const char* key) {
  const QVariant value = store.value(QLatin1String(key));
  if (!value.isValid()) return std::nullopt;
  return value.toString();
}

// A flag never stored counts as on. As text, "False" and "0" are off, while a word such as "no" is
// on.
bool storedCardFlag(const QSettings& store, const char* key) {
  const QVariant value = store.value(QLatin1String(key));
  if (!value.isValid()) return true;
  // INI files hold flags as text.
  if (value.typeId() == QMetaType::QString) return value.toString().compare(u"false", Qt::CaseInsensitive) != 0 && value.toString() != u"0";
  return value.toBool();
}

void writeOptionalCardText(QSettings& store, const char* key, const std::optional<QString>& value) {
  if (value) store.setValue(QLatin1String(key), *value);
  else store.remove(QLatin1String(key));
}

}  // namespace

CardSettings CardSettingsService::load() {
  const QSettings& store = settingsStore();
  CardSettings s;
  s.contactLink = storedCardText(store, kContactLinkKey);
  // Asks for the key, not for its text, so a contact link stored as empty still wins over the
  // older key.
  if (!store.contains(QLatin1String(kContactLinkKey))) s.contactLink = storedCardText(store, kWebsiteKey);
  s.design = CardDesign::fromKey(storedCardText(store, kTemplateKey));
  if (const QVariant accent = store.value(QLatin1String(kAccentColorKey)); accent.isValid()) {
    bool ok = false;
    // Read as 64 bits and then cut to 32, so a colour stored as signed or unsigned comes out the
    // same: 4280439239 and -14528057 both give 0xFF2251C7. Text that is not a number leaves the
    // colour as CardSettings starts it.
    const qlonglong value = accent.toLongLong(&ok);
    if (ok) s.accentColor = quint32(value);
  }
  s.font = CardFont::tryParse(storedCardText(store, kFontKey));
  // Only the exact text "en" selects English; a missing key, "EN" or any other value gives Arabic.
  s.language = storedCardText(store, kLanguageKey) == QStringLiteral("en") ? QStringLiteral("en") : QStringLiteral("ar");
  s.brandName = storedCardText(store, kBrandNameKey);
  s.subject = storedCardText(store, kSubjectKey);
  s.teacherPhone = storedCardText(store, kTeacherPhoneKey);
  s.secondaryPhone = storedCardText(store, kSecondaryPhoneKey);
  s.address = storedCardText(store, kAddressKey);
  s.note = storedCardText(store, kNoteKey);
  s.logoPath = storedCardText(store, kLogoPathKey);
  s.showPhoto = storedCardFlag(store, kShowPhotoKey);
  s.showCode = storedCardFlag(store, kShowCodeKey);
  s.showPhone = storedCardFlag(store, kShowPhoneKey);
  s.showGroup = storedCardFlag(store, kShowGroupKey);
  s.showBarcode = storedCardFlag(store, kShowBarcodeKey);
  s.showParentQr = storedCardFlag(store, kShowParentQrKey);
  s.showTeacherQr = storedCardFlag(store, kShowTeacherQrKey);
  return s;
}

void CardSettingsService::save(const CardSettings& s) {
  const bool written = writeSettings(settingsStore(), [&s](QSettings& store) {
    store.setValue(QLatin1String(kTemplateKey), s.design.key());
    // Unsigned, so that an opaque colour (alpha 0xFF) reads back the same.
    if (s.accentColor) store.setValue(QLatin1String(kAccentColorKey), qulonglong(*s.accentColor));
    else store.remove(QLatin1String(kAccentColorKey));
    // An unset font removes its key, so the next load passes nullopt to CardFont::tryParse.
    writeOptionalCardText(store, kFontKey, s.font ? std::optional<QString>(s.font->key()) : std::nullopt);
    store.setValue(QLatin1String(kLanguageKey), s.language);
    writeOptionalCardText(store, kBrandNameKey, s.brandName);
    writeOptionalCardText(store, kSubjectKey, s.subject);
    writeOptionalCardText(store, kTeacherPhoneKey, s.teacherPhone);
    writeOptionalCardText(store, kSecondaryPhoneKey, s.secondaryPhone);
    writeOptionalCardText(store, kAddressKey, s.address);
    writeOptionalCardText(store, kNoteKey, s.note);
    writeOptionalCardText(store, kContactLinkKey, s.contactLink);
    writeOptionalCardText(store, kLogoPathKey, s.logoPath);
    // The flags are written even when on. An off flag in particular must be present, since load
    // reads a missing one as on.
    store.setValue(QLatin1String(kShowPhotoKey), s.showPhoto);
    store.setValue(QLatin1String(kShowCodeKey), s.showCode);
    store.setValue(QLatin1String(kShowPhoneKey), s.showPhone);
    store.setValue(QLatin1String(kShowGroupKey), s.showGroup);
    store.setValue(QLatin1String(kShowBarcodeKey), s.showBarcode);
    store.setValue(QLatin1String(kShowParentQrKey), s.showParentQr);
    store.setValue(QLatin1String(kShowTeacherQrKey), s.showTeacherQr);
  });
  // writeSettings reports failure by its result; it becomes an exception here so that a caller
  // cannot miss it.
  if (!written) throw CardSettingsSaveError();
}

}  // namespace quorvi
