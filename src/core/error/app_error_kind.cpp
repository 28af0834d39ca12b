/*
 * Sorts raw error text into a kind through an ordered table of patterns, and turns a kind into the
 * title, message and steps shown to the user in Arabic or English. The two halves meet only in the
 * kind: classify() yields one or nothing, and of() builds the copy for it. stepsWithoutRetry()
 * then filters finished steps by the quoted button label, so the wording in of() and the labels
 * tested there must change together.
 */
#include "core/error/app_error_kind.h"

#include <QRegularExpression>

#include <array>
#include <utility>

namespace quorvi {

namespace {

using Opt = QRegularExpression::PatternOption;

// One table row: a text in which the pattern is found gets this kind.
struct Rule {
  AppErrorKind kind;
  QRegularExpression pattern;
};

// Tested in this order: the database rule would also match most storage,
// corruption and busy texts, and the last rule most texts of the others.
const std::array<Rule, 6>& rules() {
  // Built on the first call and shared afterwards, so the patterns are constructed once. The array
  // size must follow the rows: one row too many does not compile, and a missing one leaves a
  // default entry whose empty pattern matches any text.
  static const std::array<Rule, 6> table{{
      {AppErrorKind::storageFull,
       QRegularExpression(
           QStringLiteral(R"(SQLITE_FULL|database or disk is full|No space left on device|\(code 13\)|ENOSPC)"),
           Opt::CaseInsensitiveOption)},
      {AppErrorKind::databaseCorrupt,
       QRegularExpression(
           QStringLiteral(R"(SQLITE_CORRUPT|SQLITE_NOTADB|malformed|file is not a database|file is encrypted|\(code (11|26)\))"),
           Opt::CaseInsensitiveOption)},
      {AppErrorKind::databaseBusy,
       QRegularExpression(
           QStringLiteral(R"(SQLITE_BUSY|SQLITE_LOCKED|database is locked|database table is locked|\(code (5|6|261|517)\))"),
           Opt::CaseInsensitiveOption)},
      // After the SQLite texts: the prefix our database layer gives the
      // errors it wraps, and its own refusals of a row (which dump the
      // row's fields) and of a result row.
      {AppErrorKind::database,
       QRegularExpression(
           QStringLiteral(R"(SqliteException|SQLITE_|constraint failed|no such (column|table)|Causing statement|DatabaseException|SQLite::Exception|cannot be used for that because|Companion\(|is missing or NULL in a result row)"),
           Opt::CaseInsensitiveOption)},
      {AppErrorKind::network,
       QRegularExpression(
           QStringLiteral(R"(SocketException|HttpTransportException|Failed host lookup|Network is unreachable|Connection (refused|reset|closed|timed out)|ClientException|HandshakeException|TimeoutException|XMLHttpRequest error|network[-_ ]request[-_ ]failed)"),
           Opt::CaseInsensitiveOption)},
      // Case respected. After the generic markers: the raw texts that the C++
      // runtime and standard library give their exceptions.
      {AppErrorKind::unknown,
       QRegularExpression(
           QStringLiteral(R"(Exception|Error:|Error\(|#[0-9]+\s+\S+\s+\(|std::[a-z_]+|bad_alloc|bad_optional_access|bad_variant_access|bad_function_call|bad_expected_access|bad_any_cast|_M_range_check|basic_string::)"))},
  }};
  return table;
}

}  // namespace

// The first hit wins, so row order decides between overlapping patterns. For example,
// "SqliteException: database is locked (code 5)" fits both the busy and the database rows, and
// gets databaseBusy because that row is tested earlier.
std::optional<AppErrorKind> AppErrorClassifier::classify(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  for (const auto& rule : rules()) {
    // The pattern may match anywhere in the text, so a marker buried in a long message is enough.
    if (rule.pattern.match(text).hasMatch()) return rule.kind;
  }
  // No result is different from AppErrorKind::unknown: "std::bad_alloc" is unknown, while a plain
  // sentence without any marker ends here.
  return std::nullopt;
}

// Drops a whole step, not just the words about the button, and keeps the order of the rest. The
// English databaseBusy copy, for example, loses "Wait a few seconds, then tap "Retry"." and keeps
// only the advice to close and reopen the app.
QStringList AppErrorCopy::stepsWithoutRetry() const {
  // The steps name the button by its label, «إعادة المحاولة» / "Retry".
  QStringList kept;
  for (const QString& step : steps) {
    // Both labels are tested because the copy does not record its language. The quotation marks
    // are part of the match, so a step that mentions retrying without them stays.
    if (!step.contains(QStringLiteral("«إعادة المحاولة»")) && !step.contains(QStringLiteral("\"Retry\"")))
      kept << step;
  }
  // For copies made by of() this is never empty, since each kind has at least one step without the
  // label.
  return kept;
}

AppErrorCopy AppErrorCopy::of(QStringView languageCode, AppErrorKind kind) {
  // An exact, case-sensitive comparison: "en-US" or "EN" gives the Arabic texts.
  const bool en = languageCode == u"en";
  // Takes the Arabic text first and the English second; a swapped pair would compile and show the
  // wrong language.
  const auto t = [en](const char* ar, const char* english) {
    return en ? QString::fromUtf8(english) : QString::fromUtf8(ar);
  };
  // There is no default label, so compilers that check enum switches can point out a kind added
  // without copy; such a kind would get the general text at the end.
  switch (kind) {
    case AppErrorKind::database:
      // The values follow the field order of AppErrorCopy: title, message, steps, then
      // showSupport.
      return {t("مش قادرين نقرا بياناتك دلوقتي", "We can't read your data right now"),
              t("حصلت مشكلة داخلية وإحنا بنجهّز البيانات على جهازك، وغالبًا ده بعد تحديث للتطبيق. بياناتك موجودة زي ما هي ومفيش حاجة اتمسحت.",
                "Something went wrong while preparing the data on your device, usually right after an app update. Your data is still there and nothing was deleted."),
              {t("حدّث التطبيق لآخر إصدار من المتجر، لأن التحديث الجديد ممكن يكون فيه حل المشكلة.",
                 "Update the app to the latest version from the store. The update may already fix this."),
               t("اضغط «إعادة المحاولة».", "Tap \"Retry\"."),
               t("لو المشكلة لسه موجودة، كلّمنا على واتساب وابعت تفاصيل المشكلة وهنحلها معاك.",
                 "If it keeps happening, message us on WhatsApp with the problem details and we'll sort it out with you.")},
              true};
    case AppErrorKind::storageFull:
      return {t("مساحة الجهاز خلصت", "Your device is out of storage"),
              t("مفيش مساحة فاضية كفاية على الجهاز عشان نحفظ بياناتك. بياناتك القديمة موجودة ومفيش حاجة اتمسحت.",
                "There isn't enough free space on the device to save your data. Your existing data is still there and nothing was deleted."),
              {t("امسح صور أو فيديوهات أو تطبيقات مش محتاجها لحد ما تفضّي مساحة.",
                 "Delete photos, videos or apps you don't need to free up space."),
               t("ارجع هنا واضغط «إعادة المحاولة».", "Come back here and tap \"Retry\".")},
              false};
    case AppErrorKind::databaseBusy:
      return {t("التطبيق مشغول ثواني", "The app is busy for a moment"),
              t("في بيانات بتتحفظ أو بتتزامن في الخلفية دلوقتي، ومحتاجين ثواني لحد ما تخلص.",
                "Data is being saved or synced in the background and needs a few seconds to finish."),
              {t("استنى ثواني واضغط «إعادة المحاولة».", "Wait a few seconds, then tap \"Retry\"."),
               t("لو الرسالة اتكررت، اقفل التطبيق خالص وافتحه تاني.",
                 "If this keeps showing up, fully close the app and open it again.")},
              false};
    case AppErrorKind::databaseCorrupt:
      // Neither step names the Retry button, so stepsWithoutRetry() returns both.
      return {t("ملف البيانات على الجهاز فيه مشكلة", "There's a problem with the data file on this device"),
              t("مش قادرين نفتح ملف بياناتك على الجهاز ده.", "We can't open your data file on this device."),
              {t("متمسحش التطبيق ومتعملش «مسح البيانات» من إعدادات الموبايل.",
                 "Don't uninstall the app or use \"Clear data\" in your phone settings."),
               t("كلّمنا على واتساب فورًا وهنساعدك ترجّع بياناتك من النسخة الاحتياطية.",
                 "Message us on WhatsApp right away and we'll help you restore your data from backup.")},
              true};
    case AppErrorKind::network:
      return {t("مفيش اتصال بالإنترنت", "No internet connection"),
              t("مش قادرين نوصل للسيرفر دلوقتي. البيانات اللي على جهازك موجودة ومش متأثرة.",
                "We can't reach the server right now. The data on your device is still there and isn't affected."),
              {t("اتأكد إن الواي فاي أو باقة الموبايل شغالة.", "Make sure Wi-Fi or mobile data is on."),
               t("اضغط «إعادة المحاولة».", "Tap \"Retry\".")},
              false};
    case AppErrorKind::unknown:
      // Leaves the switch for the general copy below, which also serves a value outside the enum.
      break;
  }
  return {t("حصل خطأ مش متوقع", "Something unexpected went wrong"),
          t("مقدرناش نكمّل العملية دي.", "We couldn't finish this action."),
          {t("اضغط «إعادة المحاولة».", "Tap \"Retry\"."),
           t("لو المشكلة اتكررت، اقفل التطبيق خالص وافتحه تاني.",
             "If it happens again, fully close the app and open it again."),
           t("لو لسه موجودة، كلّمنا على واتساب وابعت تفاصيل المشكلة.",
             "If it still happens, message us on WhatsApp with the problem details.")},
          true};
}

}  // namespace quorvi
