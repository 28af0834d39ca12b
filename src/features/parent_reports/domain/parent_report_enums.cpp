/*
 * Maps the parent report enumerations to their stored names and back. A name function chooses the
 * text, and its reader passes the same function with a list of candidates to valueFromStoredName,
 * so a spelling is written down once. Adding an enumerator takes two edits that must stay in step:
 * its name and its place in the reader's list. Renaming a text makes documents already stored
 * under the old one unreadable.
 */
#include "features/parent_reports/domain/parent_report_enums.h"

#include "core/utils/stored_enum_name.h"

using namespace Qt::StringLiterals;

namespace quorvi {

QString parentReportSectionName(ParentReportSection value) {
  // There is no default label, which lets compiler warnings about unhandled enumerators catch a
  // section that has no name yet.
  switch (value) {
    case ParentReportSection::summary: return u"summary"_s;
    case ParentReportSection::attendance: return u"attendance"_s;
    case ParentReportSection::homework: return u"homework"_s;
    case ParentReportSection::recitation: return u"recitation"_s;
    case ParentReportSection::exams: return u"exams"_s;
    case ParentReportSection::grades: return u"grades"_s;
    case ParentReportSection::performance: return u"performance"_s;
    case ParentReportSection::finance: return u"finance"_s;
    case ParentReportSection::nextSession: return u"nextSession"_s;
    case ParentReportSection::teacherNote: return u"teacherNote"_s;
    case ParentReportSection::parentNote: return u"parentNote"_s;
  }
  // Only a value cast from outside the enumeration gets here; it is written as a valid name, so
  // the stored text can still be read.
  return u"summary"_s;
}

std::optional<ParentReportSection> parentReportSectionFromName(const std::optional<QString>& name) {
  using S = ParentReportSection;
  // Must list the same sections as the switch above. A section missing here would be saved
  // normally and then come back as none, which makes readSections reject the whole array it stands
  // in.
  return valueFromStoredName(name,
                             {S::summary, S::attendance, S::homework, S::recitation, S::exams, S::grades,
                              S::performance, S::finance, S::nextSession, S::teacherNote, S::parentNote},
                             parentReportSectionName);
}

QString parentReportKindName(ParentReportKind value) {
  switch (value) {
    case ParentReportKind::daily: return u"daily"_s;
    case ParentReportKind::weekly: return u"weekly"_s;
    case ParentReportKind::monthly: return u"monthly"_s;
    case ParentReportKind::full: return u"full"_s;
    case ParentReportKind::performanceOnly: return u"performanceOnly"_s;
    case ParentReportKind::financeAndPerformance: return u"financeAndPerformance"_s;
  }
  // For a value outside the enumeration; it reads back as daily, not as the value passed in.
  return u"daily"_s;
}

std::optional<ParentReportKind> parentReportKindFromName(const std::optional<QString>& name) {
  using K = ParentReportKind;
  // The candidates carry the type, and the name function supplies the text each is compared by:
  // "weekly" gives K::weekly, while "Weekly" gives none because case counts.
  return valueFromStoredName(
      name, {K::daily, K::weekly, K::monthly, K::full, K::performanceOnly, K::financeAndPerformance},
      parentReportKindName);
}

QString parentReportTemplateName(ParentReportTemplate value) {
  switch (value) {
    case ParentReportTemplate::cleanModern: return u"cleanModern"_s;
    case ParentReportTemplate::professional: return u"professional"_s;
    case ParentReportTemplate::compact: return u"compact"_s;
    case ParentReportTemplate::formalAcademic: return u"formalAcademic"_s;
    case ParentReportTemplate::minimal: return u"minimal"_s;
  }
  // The fallback for a value outside the enumeration is the first design, cleanModern.
  return u"cleanModern"_s;
}

std::optional<ParentReportTemplate> parentReportTemplateFromName(const std::optional<QString>& name) {
  using T = ParentReportTemplate;
  return valueFromStoredName(name, {T::cleanModern, T::professional, T::compact, T::formalAcademic, T::minimal},
                             parentReportTemplateName);
}

QString parentReportLayoutPreferenceName(ParentReportLayoutPreference value) {
  // Anything other than full is written as compact, so a third layout added to the enumeration
  // would be stored as compact until this becomes a wider choice.
  return value == ParentReportLayoutPreference::full ? u"full"_s : u"compact"_s;
}

std::optional<ParentReportLayoutPreference> parentReportLayoutPreferenceFromName(
    const std::optional<QString>& name) {
  return valueFromStoredName(name, {ParentReportLayoutPreference::compact, ParentReportLayoutPreference::full},
                             parentReportLayoutPreferenceName);
}

QString parentReportContextTypeName(ParentReportContextType value) {
  // The one pair here whose text differs from the enumerator: privateLesson is stored as
  // "private".
  return value == ParentReportContextType::group ? u"group"_s : u"private"_s;
}

std::optional<ParentReportContextType> parentReportContextTypeFromName(const std::optional<QString>& name) {
  // Matching goes through the name function, so "private" is found and the enumerator's own
  // spelling, "privateLesson", is not.
  return valueFromStoredName(name, {ParentReportContextType::privateLesson, ParentReportContextType::group},
                             parentReportContextTypeName);
}

QString parentDailyReportLifecycleName(ParentDailyReportLifecycle value) {
  switch (value) {
    case ParentDailyReportLifecycle::draft: return u"draft"_s;
    case ParentDailyReportLifecycle::reviewed: return u"reviewed"_s;
    case ParentDailyReportLifecycle::published: return u"published"_s;
  }
  // A value outside the enumeration is stored as the earliest stage, so it can't pass for a
  // reviewed or published report.
  return u"draft"_s;
}

std::optional<ParentDailyReportLifecycle> parentDailyReportLifecycleFromName(const std::optional<QString>& name) {
  using L = ParentDailyReportLifecycle;
  return valueFromStoredName(name, {L::draft, L::reviewed, L::published}, parentDailyReportLifecycleName);
}

QString reportAttendanceName(ReportAttendance value) {
  switch (value) {
    case ReportAttendance::attended: return u"attended"_s;
    case ReportAttendance::absent: return u"absent"_s;
    case ReportAttendance::excused: return u"excused"_s;
    case ReportAttendance::late: return u"late"_s;
    case ReportAttendance::notRecorded: return u"notRecorded"_s;
  }
  // A value outside the enumeration claims nothing about the student's presence, unlike the other
  // four names.
  return u"notRecorded"_s;
}

std::optional<ReportAttendance> reportAttendanceFromName(const std::optional<QString>& name) {
  using A = ReportAttendance;
  return valueFromStoredName(name, {A::attended, A::absent, A::excused, A::late, A::notRecorded},
                             reportAttendanceName);
}

}  // namespace quorvi
