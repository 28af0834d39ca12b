// The template text conversion (stored form to the editor's form and back)
// over any stored template, in both languages: the editor's form comes back
// to the stored text unless that text already held the editor's marks or a
// block named like a one-word label, and a text that went round once stays.
#include "features/parent_reports/domain/messages/parent_report_template_token.h"
#include "fuzz_support.h"
#include "l10n/app_localizations_ar.h"
#include "l10n/app_localizations_en.h"

namespace {

// Texts the conversion reads as the editor's marks or turns into a token.
bool holdsEditorForms(const QString& stored, const quorvi::AppLocalizations& l10n) {
  for (const QChar mark : {u'«', u'»', u'‹', u'›'}) {
    if (stored.contains(mark)) return true;
  }
  for (const quorvi::ParentReportTemplateToken token : quorvi::parentReportTemplateTokens()) {
    const QString label = quorvi::parentReportTemplateTokenLabel(token, l10n);
    if (stored.contains(QStringLiteral("{{#") + label + QStringLiteral("}}")) ||
        stored.contains(QStringLiteral("{{/") + label + QStringLiteral("}}"))) {
      return true;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quorvi;
  using fuzz::require;
  static const AppLocalizationsEn english;
  static const AppLocalizationsAr arabic;
  const QString stored = fuzz::text(data, size);
  for (const AppLocalizations* l10n : {static_cast<const AppLocalizations*>(&english),
                                       static_cast<const AppLocalizations*>(&arabic)}) {
    const QString edited = templateForEditing(stored, *l10n);
    const QString back = templateForStorage(edited, *l10n);
    if (!holdsEditorForms(stored, *l10n)) require(back == stored, "the editor's form stores as the text it came from");
    require(templateForStorage(templateForEditing(back, *l10n), *l10n) == back, "a converted text converts to itself");
    (void)templateForStorage(stored, *l10n);  // text typed straight into the editor
  }
  return 0;
}
