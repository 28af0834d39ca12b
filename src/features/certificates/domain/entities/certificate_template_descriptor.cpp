/*
 * Holds the fixed catalogue of certificate templates and looks them up by id. The catalogue is a
 * static array built on the first call, and both lookups hand out a pointer or reference into it,
 * so callers neither free the result nor need to copy it while the program runs. An unknown id
 * gives null from findCertificateTemplateDescriptor and the first entry from
 * certificateDescriptorFor. That is why the default template has to stay at the front of the
 * array.
 */
#include "features/certificates/domain/entities/certificate_template_descriptor.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace quorvi {

namespace {

// Needs at least one logo position, because the first becomes the default and front() on an empty
// vector is undefined. With {topCenter, topStart} the default is topCenter and both are offered.
CertificateTemplateDescriptor makeTemplateDescriptor(const char16_t* id, const char16_t* nameAr,
                                                     const char16_t* nameEn, const char16_t* descriptionAr,
                                                     const char16_t* descriptionEn,
                                                     std::vector<CertificateLogoPosition> positions,
                                                     bool bestForDigital = false, bool economicalToPrint = false) {
  CertificateTemplateDescriptor d;
  d.id = QString::fromUtf16(id);
  // The family key is the id without its three-character version suffix: "royal_gold_v1" gives
  // "royal_gold". An id with another ending, such as "_v2", stays whole.
  d.familyKey = d.id.endsWith(u"_v1"_s) ? d.id.chopped(3) : d.id;
  d.nameAr = QString::fromUtf16(nameAr);
  d.nameEn = QString::fromUtf16(nameEn);
  d.descriptionAr = QString::fromUtf16(descriptionAr);
  d.descriptionEn = QString::fromUtf16(descriptionEn);
  // Each descriptor built here lists the full set of field keys, so supports() is true for every
  // key on all catalogue templates.
  d.supportedFields.assign(certificateFieldKeys().begin(), certificateFieldKeys().end());
  // Must come before the next line, which moves the vector away and leaves nothing to read the
  // first position from.
  d.defaultLogoPosition = positions.front();
  d.logoPositions = std::move(positions);
  d.bestForDigital = bestForDigital;
  d.economicalToPrint = economicalToPrint;
  return d;
}

}  // namespace

bool CertificateTemplateDescriptor::supports(CertificateFieldKey key) const {
  return std::find(supportedFields.begin(), supportedFields.end(), key) != supportedFields.end();
}

// Has to equal the id of the first catalogue entry, since certificateDescriptorFor falls back by
// position and does not look this id up.
QString certificateDefaultTemplateId() { return u"quorvi_modern_v1"_s; }

const std::array<CertificateTemplateDescriptor, kCertificateTemplateCount>& certificateTemplateDescriptors() {
  using P = CertificateLogoPosition;
  // Initialised once, even when threads make the first call together. The array length is fixed by
  // kCertificateTemplateCount: too many entries do not compile, but too few would leave default
  // descriptors with empty ids at the end. The two trailing flags are bestForDigital and
  // economicalToPrint, so the last entry passes false first to reach the second.
  static const std::array<CertificateTemplateDescriptor, kCertificateTemplateCount> all = {
      makeTemplateDescriptor(u"quorvi_modern_v1", u"كورفي مودرن", u"Quorvi Modern",
                             u"تصميم عصري بهوية كورفي مع شريط جانبي أزرق ولمسة ذهبية.",
                             u"A modern Quorvi-branded layout with a blue side band and a restrained gold accent.",
                             {P::topCenter, P::topStart}),
      makeTemplateDescriptor(u"royal_gold_v1", u"الذهبي الملكي", u"Royal Gold",
                             u"إطار ذهبي مزدوج بزخارف أركان — تكريم رسمي وفاخر.",
                             u"A double gold frame with corner ornaments — formal and premium.", {P::topCenter}),
      makeTemplateDescriptor(u"arabic_classic_v1", u"الكلاسيكي العربي", u"Arabic Classic",
                             u"عاجي وأخضر وذهبي مع زخرفة هندسية إسلامية أنيقة.",
                             u"Ivory, deep green and gold with restrained Islamic geometric ornament.", {P::topCenter}),
      makeTemplateDescriptor(u"minimal_academic_v1", u"الأكاديمي البسيط", u"Minimal Academic",
                             u"تصميم نظيف بلا زخارف يعتمد على قوة الخط والمساحات.",
                             u"A clean, ornament-free layout carried entirely by type and whitespace.", {P::topStart}),
      makeTemplateDescriptor(u"kids_stars_v1", u"نجوم الصغار", u"Kids Stars",
                             u"تصميم مبهج للمرحلة الابتدائية بنجوم وشريط تكريم.",
                             u"A cheerful primary-school design with drawn stars and an award ribbon.", {P::topStart}),
      makeTemplateDescriptor(u"premium_dark_v1", u"الداكن الفاخر", u"Premium Dark",
                             u"خلفية داكنة ولمسات ذهبية — مثالي للمشاركة الرقمية.",
                             u"A dark ground with gold detailing — made for digital sharing.", {P::topCenter}, true),
      makeTemplateDescriptor(u"academic_medal_v1", u"الميدالية الأكاديمية", u"Academic Medal",
                             u"ميدالية مرسومة تحمل الدرجة أو الترتيب — للتفوق والامتحانات.",
                             u"A drawn medal carrying the score or rank — built for exams and rankings.", {P::topStart}),
      makeTemplateDescriptor(u"print_friendly_v1", u"اقتصادي للطباعة", u"Print Friendly",
                             u"أبيض وأسود بلا مساحات ملونة — واضح واقتصادي في الحبر.",
                             u"Black on white with no filled areas — crisp and very low on ink.", {P::topCenter},
                             false, true),
  };
  return all;
}

const CertificateTemplateDescriptor* findCertificateTemplateDescriptor(const QString& id) {
  for (const CertificateTemplateDescriptor& d : certificateTemplateDescriptors()) {
    // Ids are compared exactly, case and version suffix included, so "royal_gold" does not find
    // "royal_gold_v1".
    if (d.id == id) return &d;
  }
  return nullptr;
}

const CertificateTemplateDescriptor& certificateDescriptorFor(const QString& id) {
  if (const CertificateTemplateDescriptor* d = findCertificateTemplateDescriptor(id)) return *d;
  return certificateTemplateDescriptors().front();
}

}  // namespace quorvi
