/*
 * Writes the report sender's details to JSON and reads them back, as the object that the settings
 * store under "identity". Both image members are stored as paths, so the document does not carry
 * the pictures themselves.
 */
#include "features/parent_reports/domain/parent_report_teacher_identity.h"

namespace quorvi {

ParentReportJson ParentReportTeacherIdentity::toJson() const {
  using namespace report_json;
  ParentReportJson json = ParentReportJson::object();
  json["prefix"] = text(prefix);
  json["name"] = text(name);
  json["subject"] = text(subject);
  json["centerName"] = text(centerName);
  json["phone"] = text(phone);
  json["logoPath"] = text(logoPath);
  json["signaturePath"] = text(signaturePath);
  return json;
}

ParentReportTeacherIdentity ParentReportTeacherIdentity::fromJson(const ParentReportJson& json) {
  using namespace report_json;
  requireObject(json, "identity");
  ParentReportTeacherIdentity identity;
  identity.prefix = optionalText(json, "prefix");
  // Name is the one member that is not optional, so a missing one becomes empty text here, while
  // the others stay none.
  identity.name = optionalText(json, "name").value_or(QString());
  identity.subject = optionalText(json, "subject");
  identity.centerName = optionalText(json, "centerName");
  identity.phone = optionalText(json, "phone");
  identity.logoPath = optionalText(json, "logoPath");
  identity.signaturePath = optionalText(json, "signaturePath");
  return identity;
}

}  // namespace quorvi
