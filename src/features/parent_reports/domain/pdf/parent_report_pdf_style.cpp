/*
 * Maps each report design to its PDF text colours and page margin.
 */
#include "features/parent_reports/domain/pdf/parent_report_pdf_style.h"

namespace quorvi {

ParentReportPdfStyle ParentReportPdfStyle::resolve(ParentReportTemplate design) {
  switch (design) {
    case ParentReportTemplate::cleanModern: return {0x14213D, 0x64748B, 34};
    case ParentReportTemplate::professional: return {0x111827, 0x4B5563, 38};
    case ParentReportTemplate::compact: return {0x172033, 0x667085, 26};
    case ParentReportTemplate::formalAcademic: return {0x111827, 0x4B5563, 42};
    case ParentReportTemplate::minimal: return {0x0F172A, 0x64748B, 40};
  }
  // Reached only by a value outside the listed designs; the member defaults then apply, which
  // equal cleanModern.
  return {};
}

}  // namespace quorvi
