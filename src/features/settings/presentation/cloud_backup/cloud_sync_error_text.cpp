/*
 * Maps cloud sync errors and the state without a configured backend to sentences for the user, in
 * Arabic or English. The functions keep no state: the caller passes the localizations, and each
 * call picks from a fixed pair of texts.
 */
#include "features/settings/presentation/cloud_backup/cloud_sync_error_text.h"

#include "l10n/app_localizations.h"

namespace quorvi {

QString cloudSyncErrorText(const AppLocalizations& l10n, std::optional<CloudSyncError> error) {
  // No error and unknown are handled alike: nullopt becomes unknown, breaks out of the switch and
  // reaches the generic text at the end. With no default label, compilers can warn when a new
  // enumerator lacks a case; until it gets one, it also ends in that text.
  switch (error.value_or(CloudSyncError::unknown)) {
    case CloudSyncError::network:
      return l10n.pick(u"تعذر الاتصال بالسحابة، تحقق من الإنترنت وحاول مرة أخرى",
                       u"Couldn't reach the cloud. Check your internet connection and try again.");
    case CloudSyncError::accessDenied:
      return l10n.pick(u"تعذر الوصول إلى النسخة السحابية، سجّل الخروج ثم سجّل الدخول مرة أخرى",
                       u"Couldn't access the cloud backup. Sign out and sign in again.");
    case CloudSyncError::noBackup:
      return l10n.pick(u"لا توجد نسخة سحابية لهذا الحساب بعد", u"This account has no cloud backup yet.");
    case CloudSyncError::newerSchema:
      return l10n.pick(u"هذه النسخة من إصدار أحدث من التطبيق، حدّث التطبيق أولًا ثم أعد المحاولة",
                       u"This backup was made by a newer version of the app. Update the app first, then try again.");
    case CloudSyncError::changedDuringDownload:
      return l10n.pick(u"تغيرت النسخة السحابية أثناء التنزيل، حاول مرة أخرى",
                       u"The cloud backup changed while downloading. Try again.");
    case CloudSyncError::invalidBackup:
      return l10n.pick(u"النسخة السحابية تالفة أو غير صالحة للاستعادة", u"The cloud backup is damaged or can't be restored.");
    case CloudSyncError::localDatabase:
      return l10n.pick(u"تعذر تجهيز بيانات هذا الجهاز، حاول مرة أخرى", u"Couldn't prepare this device's data. Try again.");
    case CloudSyncError::notConfigured:
      // Delegates so that a failed sync and a direct caller of cloudNotSetUpText show the same
      // sentence.
      return cloudNotSetUpText(l10n);
    case CloudSyncError::unknown:
      break;
  }
  return l10n.pick(u"فشل المزامنة", u"Sync Failed");
}

QString cloudNotSetUpText(const AppLocalizations& l10n) {
  return l10n.pick(u"النسخ السحابي غير مُعَدّ على هذا الكمبيوتر.", u"Cloud backup is not set up on this computer.");
}

// The longer text also says what stops working and names the local alternative. Its opening
// repeats cloudNotSetUpText as a separate literal, so a change of wording has to be made in both.
QString cloudNotSetUpNotice(const AppLocalizations& l10n) {
  return l10n.pick(u"النسخ السحابي غير مُعَدّ على هذا الكمبيوتر، لذلك النسخ التلقائي إلى السحابة متوقف. احفظ نسخك على هذا الجهاز من النسخ المحلي.",
                   u"Cloud backup is not set up on this computer, so automatic cloud backup is off. Keep your backups on this device with Local Backup.");
}

}  // namespace quorvi
