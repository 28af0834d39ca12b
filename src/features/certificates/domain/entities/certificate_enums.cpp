/*
 * Translates the certificate enumerations to names and titles and back, through constant tables
 * indexed by an enumerator's integer value. The functions that give a name index a table directly,
 * and those that take a name look for an exact, case-sensitive match and turn its index back into
 * the enumerator. Both directions therefore rely on the tables keeping the declaration order of
 * the enumerations in the header. A name without a match ends in one of two ways: types and logo
 * sizes fall back to a default, while field keys and logo positions give none, so the caller
 * decides.
 */
#include "features/certificates/domain/entities/certificate_enums.h"

using namespace Qt::StringLiterals;

namespace quorvi {

namespace {

struct CertificateTypeTexts {
  const char16_t* name;
  const char16_t* ar;
  const char16_t* en;
};

// Row order must equal the order of CertificateType: studentOfMonth has the value 8 and finds its
// texts in row 8. A misplaced row would still compile and give one type the name and titles of
// another.
constexpr CertificateTypeTexts kCertificateTypeTexts[] = {
    {u"appreciation", u"شهادة تقدير", u"Certificate of Appreciation"},
    {u"excellence", u"شهادة تفوق", u"Certificate of Excellence"},
    {u"distinction", u"شهادة تميز", u"Certificate of Distinction"},
    {u"commitment", u"شهادة التزام", u"Certificate of Commitment"},
    {u"improvement", u"شهادة تحسن ملحوظ", u"Certificate of Improvement"},
    {u"attendance", u"شهادة حضور", u"Certificate of Attendance"},
    {u"participation", u"شهادة مشاركة", u"Certificate of Participation"},
    {u"completion", u"شهادة إتمام", u"Certificate of Completion"},
    {u"studentOfMonth", u"طالب الشهر", u"Student of the Month"},
    {u"custom", u"شهادة مخصصة", u"Custom Certificate"},
};

// The array takes its length from its entries, but the lookup runs to kCertificateFieldKeyCount,
// so a new key needs its enumerator, its name here and the count changed together. With fewer
// names than the count the loop would read past the end.
constexpr const char16_t* kFieldKeyNames[] = {
    u"certificateTitle", u"studentName", u"reason",   u"teacherName", u"centerName", u"subject",
    u"groupName",        u"grade",       u"examName", u"score",       u"maxScore",   u"percentage",
    u"rank",             u"issueDate",   u"logo",     u"signature",   u"secondarySignature",
};

constexpr const char16_t* kLogoPositionNames[] = {u"topCenter", u"topStart", u"bottomCenter"};
constexpr const char16_t* kLogoSizeNames[] = {u"small", u"medium", u"large"};

}  // namespace

const std::array<CertificateType, 10>& certificateTypes() {
  using T = CertificateType;
  static const std::array<T, 10> all = {T::appreciation,  T::excellence, T::distinction,   T::commitment,
                                        T::improvement,   T::attendance, T::participation, T::completion,
                                        T::studentOfMonth, T::custom};
  return all;
}

QString certificateTypeName(CertificateType type) {
  return QString::fromUtf16(kCertificateTypeTexts[static_cast<int>(type)].name);
}

CertificateType certificateTypeFromName(const std::optional<QString>& name) {
  if (name) {
    for (CertificateType t : certificateTypes()) {
      if (certificateTypeName(t) == *name) return t;
    }
  }
  return CertificateType::appreciation;
}

QString certificateTypeTitle(CertificateType type, bool isArabic) {
  const CertificateTypeTexts& t = kCertificateTypeTexts[static_cast<int>(type)];
  return QString::fromUtf16(isArabic ? t.ar : t.en);
}

const std::array<CertificateFieldKey, kCertificateFieldKeyCount>& certificateFieldKeys() {
  static const std::array<CertificateFieldKey, kCertificateFieldKeyCount> all = [] {
    std::array<CertificateFieldKey, kCertificateFieldKeyCount> keys{};
    // The cast relies on the enumerators running from 0 to 16 without gaps or explicit values.
    for (int i = 0; i < kCertificateFieldKeyCount; ++i) keys[i] = static_cast<CertificateFieldKey>(i);
    return keys;
  }();
  return all;
}

QString certificateFieldKeyName(CertificateFieldKey key) {
  return QString::fromUtf16(kFieldKeyNames[static_cast<int>(key)]);
}

std::optional<CertificateFieldKey> certificateFieldKeyFromName(const QString& name) {
  for (int i = 0; i < kCertificateFieldKeyCount; ++i) {
    if (name == QStringView(kFieldKeyNames[i])) return static_cast<CertificateFieldKey>(i);
  }
  return std::nullopt;
}

QString certificateLogoPositionName(CertificateLogoPosition position) {
  return QString::fromUtf16(kLogoPositionNames[static_cast<int>(position)]);
}

std::optional<CertificateLogoPosition> certificateLogoPositionFromName(const QString& name) {
  // The bound 3 is the length of kLogoPositionNames and has to grow with it, or a new position
  // could be written but not read back.
  for (int i = 0; i < 3; ++i) {
    if (name == QStringView(kLogoPositionNames[i])) return static_cast<CertificateLogoPosition>(i);
  }
  return std::nullopt;
}

QString certificateLogoSizeName(CertificateLogoSize size) {
  return QString::fromUtf16(kLogoSizeNames[static_cast<int>(size)]);
}

CertificateLogoSize certificateLogoSizeFromName(const std::optional<QString>& name) {
  if (name) {
    for (int i = 0; i < 3; ++i) {
      if (*name == QStringView(kLogoSizeNames[i])) return static_cast<CertificateLogoSize>(i);
    }
  }
  return CertificateLogoSize::medium;
}

double certificateLogoHeightMm(CertificateLogoSize size) {
  switch (size) {
    case CertificateLogoSize::small: return 12.0;
    case CertificateLogoSize::medium: return 16.0;
    case CertificateLogoSize::large: return 21.0;
  }
  // Reached just for a value outside the enumerators; it gets the medium height.
  return 16.0;
}

}  // namespace quorvi
