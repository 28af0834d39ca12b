#pragma once

#include <QString>

#include <optional>

namespace quorvi {

/// The fixed captions of one card language.
struct CardLabels {
  QString title;
  QString code;
  QString group;
  QString grade;
  QString phone;
  QString scanToContact;
  QString parentPortal;
  QString attendancePass;

  [[nodiscard]] static const CardLabels& english();
  [[nodiscard]] static const CardLabels& arabic();
  /// English for "en", Arabic for every other language.
  [[nodiscard]] static const CardLabels& forLanguage(const QString& language);

  friend bool operator==(const CardLabels&, const CardLabels&) = default;
};

/// The facts and captions printed on one card; built by CardContentFactory.
struct CardContent {
  bool rtl = true;
  CardLabels labels = CardLabels::arabic();
  QString name;
  QString initials;
  std::optional<QString> grade;
  std::optional<QString> groupLabel;
  std::optional<QString> code;
  std::optional<QString> barcodeData;
  std::optional<QString> phone;
  bool hasPhoto = false;
  std::optional<QString> parentPortalUrl;
  QString brandName;
  std::optional<QString> subject;
  std::optional<QString> teacherPhone;
  std::optional<QString> secondaryPhone;
  std::optional<QString> address;
  std::optional<QString> contactUrl;
  bool hasLogo = false;
  QString note;

  /// Grade and group joined by " · "; none when both are none.
  [[nodiscard]] std::optional<QString> gradeAndGroup() const;
  /// The two teacher phones joined by "   ·   "; none when both are none.
  [[nodiscard]] std::optional<QString> teacherPhones() const;

  friend bool operator==(const CardContent&, const CardContent&) = default;
};

}  // namespace quorvi
