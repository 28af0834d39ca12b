#pragma once

#include "features/student_id_card/domain/card_settings.h"

#include <QString>

#include <stdexcept>

namespace quorvi {

/// A save that did not reach the settings store.
class CardSettingsSaveError : public std::runtime_error {
public:
  CardSettingsSaveError() : std::runtime_error("Failed to save student card settings.") {}
};

/// The card settings in the process's settings store, under nineteen
/// "card_" keys shared by every account of the installation.
class CardSettingsService final {
public:
  CardSettingsService() = delete;

  static constexpr const char* kTemplateKey = "card_template";
  static constexpr const char* kAccentColorKey = "card_accent_color";
  static constexpr const char* kFontKey = "card_font_v2";
  static constexpr const char* kLanguageKey = "card_language";
  static constexpr const char* kBrandNameKey = "card_logo_text";
  static constexpr const char* kSubjectKey = "card_specialization";
  static constexpr const char* kTeacherPhoneKey = "card_teacher_phone";
  static constexpr const char* kSecondaryPhoneKey = "card_secondary_phone";
  static constexpr const char* kAddressKey = "card_address";
  static constexpr const char* kNoteKey = "card_footer_text";
  static constexpr const char* kContactLinkKey = "card_contact_link";
  /// The contact link of earlier versions: read as the fallback, never written.
  static constexpr const char* kWebsiteKey = "card_website";
  static constexpr const char* kLogoPathKey = "card_logo_path";
  static constexpr const char* kShowPhotoKey = "card_show_student_photo";
  static constexpr const char* kShowCodeKey = "card_show_student_code";
  static constexpr const char* kShowPhoneKey = "card_show_student_phone";
  static constexpr const char* kShowGroupKey = "card_show_student_group";
  static constexpr const char* kShowBarcodeKey = "card_show_student_barcode";
  static constexpr const char* kShowParentQrKey = "card_show_parent_qr";
  static constexpr const char* kShowTeacherQrKey = "card_show_teacher_qr";

  /// The stored settings; absent keys give the defaults.
  [[nodiscard]] static CardSettings load();
  /// Writes all nineteen keys in one change of the store; throws
  /// CardSettingsSaveError ("Failed to save student card settings.") when
  /// the write does not reach the file.
  static void save(const CardSettings& settings);
};

}  // namespace quorvi
