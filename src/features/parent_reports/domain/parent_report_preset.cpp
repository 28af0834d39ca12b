/*
 * Defines the built-in report preset with its message template, makes edited copies of presets,
 * and converts presets to and from JSON. The template and the built-in list are created on first
 * use and shared by reference for the rest of the run. An edited copy is always a custom preset,
 * so the built-in one stays unchanged. JSON keeps the flag as stored and reads it as false when it
 * is missing.
 */
#include "features/parent_reports/domain/parent_report_preset.h"

#include "features/parent_reports/domain/parent_report_settings.h"

namespace quorvi {

// Text between an opening # tag and its closing / tag belongs to an optional block. From
// attendance_label to parent_note, each block holds its own trailing blank line and the next one
// opens right after the closing tag, so leaving a block out leaves no gap behind. Moving those
// line breaks outside the tags would change the spacing of shorter messages.
const QString& ParentReportPreset::builtInMessageTemplate() {
  // Byte for byte: the rules are 14 heavy box-drawing characters, the dash
  // of the first line an en dash, and the last line has no line feed.
  static const QString kTemplate = QString::fromUtf8(R"tmpl(*تقرير متابعة الطالب{{#app_name}} – {{app_name}}{{/app_name}}*

*المعلم:* {{teacher_name}}
{{#center_name}}*السنتر:* {{center_name}}
{{/center_name}}{{#subject_name}}*المادة:* {{subject_name}}
{{/subject_name}}*الطالب:* {{student_name}}
{{#group_name}}*المجموعة:* {{group_name}}
{{/group_name}}*التاريخ:* {{report_date}}
{{#sessions_count}}عدد الحصص: {{sessions_count}}
{{/sessions_count}}

━━━━━━━━━━━━━━

{{#attendance_label}}*الحضور*
{{attendance_label}}
{{#attendance_rate}}نسبة الحضور: {{attendance_rate}}
{{/attendance_rate}}

{{/attendance_label}}{{#homework_label}}*الواجب*
{{homework_label}}

{{/homework_label}}{{#recitation_label}}*التسميع*
{{recitation_label}}
{{#recitation_score}}الدرجة: {{recitation_score}} / {{recitation_max_score}}
{{/recitation_score}}

{{/recitation_label}}{{#performance_label}}*الأداء العام*
{{performance_label}}

{{/performance_label}}{{#exams_label}}*الامتحانات*
{{exams_label}}

{{/exams_label}}{{#custom_fields_label}}*متابعة إضافية*
{{custom_fields_label}}

{{/custom_fields_label}}{{#notes_label}}*آخر ملاحظة*
{{notes_label}}

{{/notes_label}}{{#monthly_due}}*المستحقات*
المستحق: {{monthly_due}}
{{#arrears_amount}}متأخرات: {{arrears_amount}}
{{/arrears_amount}}

{{/monthly_due}}{{#next_session_label}}*الحصة القادمة*
{{next_session_label}}

{{/next_session_label}}{{#teacher_note}}*ملاحظة المعلم*
{{teacher_note}}

{{/teacher_note}}{{#parent_note}}*رسالة لولي الأمر*
{{parent_note}}

{{/parent_note}}━━━━━━━━━━━━━━

مع تحيات
*{{teacher_name}}*

{{#app_name}}{{app_name}}
إدارة الطلاب والدروس
{{/app_name}})tmpl");
  return kTemplate;
}

const std::vector<ParentReportPreset>& ParentReportPreset::builtIns() {
  using S = ParentReportSection;
  // Designated initializers must follow the order in which the struct declares its members.
  static const std::vector<ParentReportPreset> kBuiltIns = {ParentReportPreset{
      .id = kBuiltInDailyPresetId.toString(),
      .name = QStringLiteral("full"),
      .kind = ParentReportKind::daily,
      .sections = {S::summary, S::attendance, S::homework, S::recitation, S::exams, S::performance, S::nextSession,
                   S::teacherNote, S::parentNote},
      .reportTemplate = ParentReportTemplate::cleanModern,
      .isBuiltIn = true,
      .includeFinance = false,
      .messageTemplate = builtInMessageTemplate(),
  }};
  return kBuiltIns;
}

// An empty optional means keep, so a change can replace the message template but not remove it. An
// empty section list that is set does clear the sections. The id is kept too unless one is given,
// so a copy meant to stand beside its source needs a new id.
ParentReportPreset ParentReportPreset::copyWith(const Changes& c) const {
  ParentReportPreset copy = *this;
  if (c.id) copy.id = *c.id;
  if (c.name) copy.name = *c.name;
  if (c.kind) copy.kind = *c.kind;
  if (c.sections) copy.sections = *c.sections;
  if (c.includeFinance) copy.includeFinance = *c.includeFinance;
  if (c.messageTemplate) copy.messageTemplate = c.messageTemplate;
  // Set last and unconditionally; Changes has no field for it.
  copy.isBuiltIn = false;
  return copy;
}

ParentReportJson ParentReportPreset::toJson() const {
  using namespace report_json;
  ParentReportJson json = ParentReportJson::object();
  json["id"] = text(id);
  json["name"] = text(name);
  json["kind"] = text(parentReportKindName(kind));
  // The qualification is needed: inside this member function plain sections names the data member,
  // which hides the helper of the same name.
  json["sections"] = report_json::sections(sections);
  // The member is not named after its key because template is a reserved word in C++.
  json["template"] = text(parentReportTemplateName(reportTemplate));
  json["isBuiltIn"] = isBuiltIn;
  json["includeFinance"] = includeFinance;
  json["messageTemplate"] = text(messageTemplate);
  return json;
}

ParentReportPreset ParentReportPreset::fromJson(const ParentReportJson& json) {
  using namespace report_json;
  requireObject(json, "preset");
  ParentReportPreset preset;
  preset.id = requiredText(json, "id");
  preset.name = requiredText(json, "name");
  preset.kind = requiredName<ParentReportKind>(json, "kind", parentReportKindFromName);
  // The key must be present, though the array itself may be empty: a preset without sections is
  // valid, one without the key is not.
  preset.sections = readSections(requiredArray(json, "sections"));
  preset.reportTemplate = requiredName<ParentReportTemplate>(json, "template", parentReportTemplateFromName);
  // Both flags fall back to false, so a document without them yields a custom preset that leaves
  // finance out.
  preset.isBuiltIn = flag(json, "isBuiltIn", false);
  preset.includeFinance = flag(json, "includeFinance", false);
  preset.messageTemplate = optionalText(json, "messageTemplate");
  return preset;
}

}  // namespace quorvi
