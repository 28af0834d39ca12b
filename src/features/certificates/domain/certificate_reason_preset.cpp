/*
 * Turns a reason preset into its stored name, its label and its reason sentence, with the last two
 * in Arabic or English. One constant table holds all the strings, and the three lookup functions
 * reach it through a shared helper that uses the preset's enumeration value as the row index. A
 * separate fixed list gives the presets offered as ready-made. Nothing here changes after
 * initialisation, so calls can come in any order.
 */
#include "features/certificates/domain/certificate_reason_preset.h"

using namespace Qt::StringLiterals;

namespace quorvi {

namespace {

// One table row. The pointers refer to null-terminated UTF-16 literals, which live for the whole
// program, so a row owns nothing and needs no cleanup.
struct ReasonPresetTexts {
  // Language-independent, and filled even for custom, whose other four strings are empty.
  const char16_t* name;
  const char16_t* labelAr;
  const char16_t* labelEn;
  // May hold {{...}} tokens such as {{exam_name}} or {{rank}}; keep the same tokens in both
  // languages so that either text takes the same values.
  const char16_t* textAr;
  const char16_t* textEn;
};

// Indexed by the enumeration's order.
constexpr ReasonPresetTexts kReasonPresetTexts[] = {
    {u"academicExcellence", u"للتفوق الدراسي", u"Academic excellence",
     u"تقديرًا للتفوق الدراسي والمستوى المتميز طوال الفترة الدراسية.",
     u"In recognition of outstanding academic excellence throughout the term."},
    {u"performanceDistinction", u"للتميز في الأداء", u"Distinguished performance",
     u"تقديرًا للتميز في الأداء والمحافظة على مستوى رفيع.",
     u"In recognition of distinguished performance and consistently high standards."},
    {u"attendanceCommitment", u"للالتزام بالحضور", u"Attendance commitment",
     u"تقديرًا للالتزام بالحضور والانتظام طوال الفترة الدراسية.",
     u"In recognition of committed and regular attendance throughout the term."},
    {u"homeworkCommitment", u"للالتزام بأداء الواجبات", u"Homework commitment",
     u"تقديرًا للالتزام بأداء الواجبات في مواعيدها وبإتقان.",
     u"In recognition of consistently completing assignments on time and with care."},
    {u"notableImprovement", u"للتحسن الملحوظ", u"Notable improvement",
     u"تقديرًا للتحسن الملحوظ في المستوى والاجتهاد المستمر.",
     u"In recognition of notable improvement and sustained effort."},
    {u"fullMarks", u"للحصول على الدرجة النهائية", u"Full marks",
     u"تقديرًا للحصول على الدرجة النهائية وتحقيق نتيجة مثالية.",
     u"In recognition of achieving full marks and a flawless result."},
    {u"examExcellence", u"للتفوق في امتحان", u"Excellence in an exam",
     u"تقديرًا للتفوق في {{exam_name}} والحصول على {{score}} من {{max_score}}.",
     u"In recognition of excellence in {{exam_name}}, scoring {{score}} out of {{max_score}}."},
    {u"testDistinction", u"للتفوق في اختبار", u"Excellence in a test",
     u"تقديرًا للتميز في {{exam_name}} وتحقيق {{rank}}.",
     u"In recognition of distinction in {{exam_name}}, achieving {{rank}}."},
    {u"subjectExcellence", u"للتفوق في مادة", u"Excellence in a subject",
     u"تقديرًا للتفوق في مادة {{subject}} والمستوى المتميز فيها.",
     u"In recognition of excellence in {{subject}} and a distinguished level of mastery."},
    {u"outstandingParticipation", u"للمشاركة المتميزة", u"Outstanding participation",
     u"تقديرًا للمشاركة المتميزة والحضور الفاعل داخل الحصص.",
     u"In recognition of outstanding participation and active engagement in class."},
    {u"goodConduct", u"لحسن الانضباط", u"Good conduct", u"تقديرًا لحسن الانضباط والسلوك المثالي داخل المجموعة.",
     u"In recognition of excellent conduct and exemplary behaviour."},
    {u"levelCompletion", u"لإتمام المستوى بنجاح", u"Level completion",
     u"تقديرًا لإتمام المستوى بنجاح واجتياز متطلباته كاملة.",
     u"In recognition of successfully completing the level and all its requirements."},
    {u"diligence", u"للمواظبة والاجتهاد", u"Diligence and perseverance",
     u"تقديرًا للمواظبة والاجتهاد والمثابرة طوال الفترة الدراسية.",
     u"In recognition of diligence and perseverance throughout the term."},
    {u"custom", u"", u"", u"", u""},
};

const ReasonPresetTexts& reasonPresetTexts(CertificateReasonPreset preset) {
  // There is no range check, so preset must be a declared enumerator. For example, examExcellence
  // has value 6 and reads the seventh row. A row inserted or moved without the same change in the
  // enumeration would give the presets after it the wrong texts.
  return kReasonPresetTexts[static_cast<int>(preset)];
}

}  // namespace

const std::array<CertificateReasonPreset, 13>& certificateReadyReasons() {
  using P = CertificateReasonPreset;
  // Built on the first call and then shared, so the returned reference stays valid. If the size
  // grows without a new entry here, the spare slot becomes value 0, a second academicExcellence.
  static const std::array<P, 13> presets = {
      P::academicExcellence, P::performanceDistinction, P::attendanceCommitment,     P::homeworkCommitment,
      P::notableImprovement, P::fullMarks,              P::examExcellence,           P::testDistinction,
      P::subjectExcellence,  P::outstandingParticipation, P::goodConduct,            P::levelCompletion,
      P::diligence};
  return presets;
}

QString certificateReasonPresetName(CertificateReasonPreset preset) {
  return QString::fromUtf16(reasonPresetTexts(preset).name);
}

QString certificateReasonPresetLabel(CertificateReasonPreset preset, bool isArabic) {
  const ReasonPresetTexts& t = reasonPresetTexts(preset);
  // No length is passed, so fromUtf16 reads up to the terminating null and copies the characters
  // into the returned string.
  return QString::fromUtf16(isArabic ? t.labelAr : t.labelEn);
}

QString certificateReasonPresetText(CertificateReasonPreset preset, bool isArabic) {
  const ReasonPresetTexts& t = reasonPresetTexts(preset);
  // Tokens come back unreplaced: fullMarks gives a finished sentence, while subjectExcellence
  // still contains {{subject}} for the caller to deal with.
  return QString::fromUtf16(isArabic ? t.textAr : t.textEn);
}

}  // namespace quorvi
