/*
 * Holds the table of template tokens and converts templates between the stored form, with keys in
 * braces, and the form shown for editing, with labels in angle quotes. Both conversions walk the
 * same table, so a token added there is handled in both directions. The label language comes from
 * the localizations passed in, so a template must be converted back with the language it was
 * opened in.
 */
#include "features/parent_reports/domain/messages/parent_report_template_token.h"

#include "l10n/app_localizations.h"

#include <QRegularExpression>

#include <array>

namespace quorvi {

namespace template_token_detail {

struct TokenText {
  ParentReportTemplateToken token;
  // The bare key, without braces; the conversions add the markers around it.
  const char16_t* key;
  const char16_t* english;
  const char16_t* arabic;
};

using T = ParentReportTemplateToken;

// Rows must stand in the order of the enumerators, because textOf uses the enumerator's value as
// the index. Labels must be unique within each language: going back to storage finds the key by
// its label, and with a duplicate the earlier row would win. The size is written by hand here and
// in kOrder; too few rows would still compile and leave entries with null texts.
constexpr std::array<TokenText, 27> kTokens{{
    {T::teacherName, u"teacher_name", u"Teacher name", u"اسم المعلم"},
    {T::centerName, u"center_name", u"Center name", u"اسم السنتر"},
    {T::subjectName, u"subject_name", u"Subject", u"المادة"},
    {T::studentName, u"student_name", u"Student name", u"اسم الطالب"},
    {T::groupName, u"group_name", u"Group name", u"اسم المجموعة"},
    {T::reportDate, u"report_date", u"Report date", u"تاريخ التقرير"},
    {T::date, u"date", u"Date", u"التاريخ"},
    {T::periodStart, u"period_start", u"Period start", u"بداية الفترة"},
    {T::periodEnd, u"period_end", u"Period end", u"نهاية الفترة"},
    {T::attendance, u"attendance_label", u"Attendance", u"الحضور"},
    {T::homework, u"homework_label", u"Homework", u"الواجب"},
    {T::recitation, u"recitation_label", u"Recitation", u"التسميع"},
    {T::recitationScore, u"recitation_score", u"Recitation score", u"درجة التسميع"},
    {T::recitationMaxScore, u"recitation_max_score", u"Maximum recitation score", u"الدرجة النهائية للتسميع"},
    {T::performance, u"performance_label", u"Performance", u"الأداء"},
    {T::exams, u"exams_label", u"Exams", u"الامتحانات"},
    {T::customFields, u"custom_fields_label", u"Extra fields", u"الحقول الإضافية"},
    {T::notes, u"notes_label", u"Latest note", u"آخر ملاحظة"},
    {T::nextSession, u"next_session_label", u"Next session", u"الحصة القادمة"},
    {T::attendanceRate, u"attendance_rate", u"Attendance rate", u"نسبة الحضور"},
    {T::sessionsCount, u"sessions_count", u"Sessions count", u"عدد الحصص"},
    {T::teacherNote, u"teacher_note", u"Teacher note", u"ملاحظة المعلم"},
    {T::parentNote, u"parent_note", u"Note to parent", u"رسالة لولي الأمر"},
    {T::signature, u"signature_name", u"Signature name", u"اسم التوقيع"},
    {T::appName, u"app_name", u"App name", u"اسم التطبيق"},
    {T::monthlyDue, u"monthly_due", u"Monthly dues", u"المستحقات الشهرية"},
    {T::arrears, u"arrears_amount", u"Arrears", u"المتأخرات"},
}};

// Derived from the table at compile time, so the list offered to callers follows the table's order
// without a second list to maintain.
constexpr std::array<ParentReportTemplateToken, 27> kOrder = [] {
  std::array<ParentReportTemplateToken, 27> order{};
  for (std::size_t i = 0; i < kTokens.size(); ++i) order[i] = kTokens[i].token;
  return order;
}();

// There is no bounds check, so every enumerator needs a row.
const TokenText& textOf(ParentReportTemplateToken token) { return kTokens[std::size_t(token)]; }

QString labelOf(const TokenText& entry, const AppLocalizations& l10n) {
  return l10n.pick(entry.arabic, entry.english);
}

// Block markers of the stored form; ASCII word characters only.
const QRegularExpression& sectionOpenPattern() {
  static const QRegularExpression pattern(QStringLiteral("\\{\\{#([A-Za-z0-9_]+)\\}\\}"));
  return pattern;
}
const QRegularExpression& sectionClosePattern() {
  static const QRegularExpression pattern(QStringLiteral("\\{\\{/([A-Za-z0-9_]+)\\}\\}"));
  return pattern;
}
const QRegularExpression& editedOpenPattern() {
  // Finds block markers whose name is plain ASCII word characters. That covers raw keys, but also
  // one-word English labels such as "Homework", which is why templateForStorage replaces labels
  // first.
  static const QRegularExpression pattern(QStringLiteral("‹#([A-Za-z0-9_]+)›"));
  return pattern;
}
const QRegularExpression& editedClosePattern() {
  static const QRegularExpression pattern(QStringLiteral("‹/([A-Za-z0-9_]+)›"));
  return pattern;
}

// A name outside the table is returned unchanged, so a block with an unknown key stays visible in
// the editor and can be turned back into the same key.
QString friendlySectionLabel(QStringView name, const AppLocalizations& l10n) {
  for (const TokenText& entry : kTokens) {
    if (name == QStringView(entry.key)) return labelOf(entry, l10n);
  }
  return name.toString();
}

// Replaces every match, the replacement made from the captured name.
template <class Make>
QString replaceMatches(const QString& text, const QRegularExpression& pattern, Make make) {
  // Matches are found in the original text and the result is built separately, so a replacement is
  // never scanned again. Text between and after the matches is copied as it stands.
  QString out;
  qsizetype position = 0;
  QRegularExpressionMatchIterator it = pattern.globalMatch(text);
  while (it.hasNext()) {
    const QRegularExpressionMatch match = it.next();
    out += QStringView(text).mid(position, match.capturedStart() - position);
    out += make(match.capturedView(1));
    position = match.capturedEnd();
  }
  out += QStringView(text).mid(position);
  return out;
}

}  // namespace template_token_detail

// The span points at a constant with static storage, so callers may keep it.
std::span<const ParentReportTemplateToken> parentReportTemplateTokens() {
  return template_token_detail::kOrder;
}

QString parentReportTemplateTokenKey(ParentReportTemplateToken token) {
  return QString::fromUtf16(template_token_detail::textOf(token).key);
}

QString parentReportTemplateTokenLabel(ParentReportTemplateToken token, const AppLocalizations& localizations) {
  return template_token_detail::labelOf(template_token_detail::textOf(token), localizations);
}

// In English, "{{#homework_label}}{{homework_label}}{{/homework_label}}" becomes
// "‹#Homework›«Homework»‹/Homework›". The different quotes keep block markers and values apart,
// which the way back depends on.
QString templateForEditing(const QString& stored, const AppLocalizations& l10n) {
  using namespace template_token_detail;
  QString text = replaceMatches(stored, sectionOpenPattern(), [&](QStringView name) {
    return QStringLiteral("‹#") + friendlySectionLabel(name, l10n) + QStringLiteral("›");
  });
  text = replaceMatches(text, sectionClosePattern(), [&](QStringView name) {
    return QStringLiteral("‹/") + friendlySectionLabel(name, l10n) + QStringLiteral("›");
  });
  // Only keys in the table are replaced; a placeholder with an unknown key keeps its braces in the
  // editor and passes through storage unchanged.
  for (const TokenText& entry : kTokens) {
    text.replace(QStringLiteral("{{") + QString::fromUtf16(entry.key) + QStringLiteral("}}"),
                 QStringLiteral("«") + labelOf(entry, l10n) + QStringLiteral("»"));
  }
  return text;
}

QString templateForStorage(const QString& edited, const AppLocalizations& l10n) {
  using namespace template_token_detail;
  QString text = edited;
  // Matching includes the closing quote, so "«Recitation»" can't match the start of "«Recitation
  // score»", and the order of the rows does not matter. A label that was altered while editing
  // matches nothing here.
  for (const TokenText& entry : kTokens) {
    const QString key = QString::fromUtf16(entry.key);
    const QString label = labelOf(entry, l10n);
    text.replace(QStringLiteral("‹#") + label + QStringLiteral("›"), QStringLiteral("{{#") + key + QStringLiteral("}}"));
    text.replace(QStringLiteral("‹/") + label + QStringLiteral("›"), QStringLiteral("{{/") + key + QStringLiteral("}}"));
    text.replace(QStringLiteral("«") + label + QStringLiteral("»"), QStringLiteral("{{") + key + QStringLiteral("}}"));
  }
  // What is left after the loop are names that are not labels, such as "‹#foo›", which returns to
  // "{{#foo}}". Running this before the loop would turn "‹#Homework›" into "{{#Homework}}" instead
  // of "{{#homework_label}}".
  text = replaceMatches(text, editedOpenPattern(), [](QStringView name) {
    return QStringLiteral("{{#") + name.toString() + QStringLiteral("}}");
  });
  return replaceMatches(text, editedClosePattern(), [](QStringView name) {
    return QStringLiteral("{{/") + name.toString() + QStringLiteral("}}");
  });
}

}  // namespace quorvi
