/*
 * Builds render payloads along two paths. For a draft, each recipient's fields are resolved
 * against the shared fields, the marks are parsed, a lacking percentage is worked out, and the
 * reason text gets its tokens filled from those same values. For a stored record, the snapshots
 * are copied across and nothing is resolved or derived again. Images come from the caller's
 * branding on both paths, while the signature labels come from the branding for a draft and from
 * the record otherwise. No state is kept between calls.
 */
#include "features/certificates/domain/services/certificate_payload_builder.h"

using namespace Qt::StringLiterals;

namespace quorvi {

namespace {

using CertificateKey = CertificateFieldKey;

// Expects a set already resolved against the shared fields. A percentage that parses wins over a
// derived one: 45 out of 60 with no percentage gives 45 / 60 * 100 = 75, but an entered 80 stays
// 80 whatever the scores say.
CertificateResolvedMarks certificateMarksOf(const CertificateFieldSet& set) {
  CertificateResolvedMarks marks;
  marks.score = CertificateTokenResolver::parseNumber(set[CertificateKey::score].displayValue());
  marks.maxScore = CertificateTokenResolver::parseNumber(set[CertificateKey::maxScore].displayValue());
  marks.percentage = CertificateTokenResolver::parseNumber(set[CertificateKey::percentage].displayValue());
  // A maximum of zero or less leaves the percentage unset, which also keeps the division away from
  // zero.
  if (!marks.percentage && marks.score && marks.maxScore && *marks.maxScore > 0) {
    marks.percentage = *marks.score / *marks.maxScore * 100.0;
  }
  return marks;
}

// A name in the resolved fields wins over the recipient's own. The tokens and the payload both
// take the name from here, so the reason text and the name line cannot disagree.
QString certificateStudentNameOf(const CertificateFieldSet& set, const CertificateRecipient& recipient) {
  return set.valueOf(CertificateKey::studentName).value_or(recipient.studentName);
}

}  // namespace

// Applies the same resolving and percentage rule as the payload, so the numbers a caller gets here
// are the ones that end up formatted on the certificate.
CertificateResolvedMarks CertificatePayloadBuilder::marksFor(const CertificateDraft& draft,
                                                             const CertificateRecipient& recipient) {
  return certificateMarksOf(recipient.fields.resolvedAgainst(draft.sharedFields));
}

// Marks go in formatted, exactly as the payload shows them, and dateText goes in as given. The
// grade has no token here, although the payload carries it.
CertificateTokenValues CertificatePayloadBuilder::tokenValues(const QString& dateText, const CertificateDraft& draft,
                                                              const CertificateRecipient& recipient) {
  const CertificateFieldSet set = recipient.fields.resolvedAgainst(draft.sharedFields);
  const CertificateResolvedMarks marks = certificateMarksOf(set);
  return {
      {u"student_name"_s, certificateStudentNameOf(set, recipient)},
      {u"teacher_name"_s, set.valueOf(CertificateKey::teacherName)},
      {u"center_name"_s, set.valueOf(CertificateKey::centerName)},
      {u"group_name"_s, set.valueOf(CertificateKey::groupName)},
      {u"subject"_s, set.valueOf(CertificateKey::subject)},
      {u"exam_name"_s, set.valueOf(CertificateKey::examName)},
      {u"score"_s, CertificateTokenResolver::formatNumber(marks.score)},
      {u"max_score"_s, CertificateTokenResolver::formatNumber(marks.maxScore)},
      {u"percentage"_s, CertificateTokenResolver::formatPercentage(marks.percentage)},
      {u"rank"_s, set.valueOf(CertificateKey::rank)},
      {u"date"_s, dateText},
  };
}

CertificateRenderPayload CertificatePayloadBuilder::forRecipient(const QString& dateText,
                                                                 const CertificateDraft& draft, bool isArabic,
                                                                 const CertificateRecipient& recipient,
                                                                 const CertificateBranding& branding) {
  const CertificateFieldSet set = recipient.fields.resolvedAgainst(draft.sharedFields);
  const CertificateResolvedMarks marks = certificateMarksOf(set);
  CertificateRenderPayload p;
  p.descriptor = certificateDescriptorFor(draft.config.templateId);
  p.config = draft.config;
  p.title = draft.title(isArabic);
  p.studentName = certificateStudentNameOf(set, recipient);
  // tokenValues resolves the fields again from the same draft and recipient, so a score or name
  // inside the reason matches the separate payload field.
  p.reason = CertificateTokenResolver::resolve(draft.reason.text, tokenValues(dateText, draft, recipient));
  p.dateText = dateText;
  p.isArabic = isArabic;
  p.teacherName = set.valueOf(CertificateKey::teacherName);
  p.centerName = set.valueOf(CertificateKey::centerName);
  p.subject = set.valueOf(CertificateKey::subject);
  p.groupName = set.valueOf(CertificateKey::groupName);
  p.grade = set.valueOf(CertificateKey::grade);
  p.examName = set.valueOf(CertificateKey::examName);
  p.rank = set.valueOf(CertificateKey::rank);
  p.score = CertificateTokenResolver::formatNumber(marks.score);
  p.maxScore = CertificateTokenResolver::formatNumber(marks.maxScore);
  p.percentage = CertificateTokenResolver::formatPercentage(marks.percentage);
  p.logo = branding.logo;
  // With mode none the image is held back even when the branding has one; the label below is
  // copied in either case.
  if (draft.signatureMode != CertificateSignatureMode::none) p.signature = branding.signature;
  p.signatureLabel = branding.signatureLabel;
  p.secondarySignature = branding.secondarySignature;
  p.secondarySignatureLabel = branding.secondarySignatureLabel;
  p.secondarySignatureName = branding.secondarySignatureName;
  return p;
}

// One payload per recipient in draft order, all sharing the same branding and date; a draft
// without recipients gives an empty vector.
std::vector<CertificateRenderPayload> CertificatePayloadBuilder::fromDraft(const CertificateBranding& branding,
                                                                           const QString& dateText,
                                                                           const CertificateDraft& draft,
                                                                           bool isArabic) {
  std::vector<CertificateRenderPayload> out;
  out.reserve(draft.recipients.size());
  for (const CertificateRecipient& r : draft.recipients) out.push_back(forRecipient(dateText, draft, isArabic, r, branding));
  return out;
}

// The title and reason are taken as stored, with no token pass, so a reissued page keeps the
// wording of its snapshots.
CertificateRenderPayload CertificatePayloadBuilder::fromRecord(const CertificateBranding& branding,
                                                               const QString& dateText,
                                                               const CertificateTemplateDescriptor& descriptor,
                                                               bool isArabic, const CertificateRecord& record) {
  CertificateRenderPayload p;
  p.descriptor = descriptor;
  p.config = record.config;
  p.title = record.titleSnapshot;
  p.studentName = record.studentNameSnapshot;
  p.reason = record.reasonSnapshot;
  p.dateText = dateText;
  p.isArabic = isArabic;
  p.teacherName = record.teacherNameSnapshot;
  p.centerName = record.centerNameSnapshot;
  p.subject = record.subjectSnapshot;
  p.groupName = record.groupNameSnapshot;
  p.grade = record.gradeSnapshot;
  p.examName = record.examNameSnapshot;
  p.rank = record.rankSnapshot;
  p.score = CertificateTokenResolver::formatNumber(record.scoreSnapshot);
  p.maxScore = CertificateTokenResolver::formatNumber(record.maxScoreSnapshot);
  // Only formatted, not derived: a record without a percentage does not get one from its score and
  // maximum, unlike a draft.
  p.percentage = CertificateTokenResolver::formatPercentage(record.percentageSnapshot);
  p.logo = branding.logo;
  // There is no signature mode check on this path, so whoever fills the branding decides whether
  // an image appears.
  p.signature = branding.signature;
  p.secondarySignature = branding.secondarySignature;
  // Labels and the second name come from the record, so text changed in the branding since then
  // does not reach an old certificate.
  p.signatureLabel = record.signatureLabelSnapshot;
  p.secondarySignatureLabel = record.secondarySignatureLabelSnapshot;
  p.secondarySignatureName = record.secondarySignatureNameSnapshot;
  return p;
}

}  // namespace quorvi
