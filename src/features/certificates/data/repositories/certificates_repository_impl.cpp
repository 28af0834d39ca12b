/*
 * Issues certificates and serves their history and the remembered reasons, turning DAO exceptions
 * into logged failures with Arabic messages. Issuing copies the texts, marks and image ids of the
 * moment into one record per recipient, so that a certificate can be shown later without the draft
 * or the settings. The records are stored first, then the backup is marked dirty, and the use of
 * the reason is noted last. The static readers take the DAO as an argument and touch no member,
 * which lets them run on another connection.
 */
#include "features/certificates/data/repositories/certificates_repository_impl.h"

#include "core/database/daos/certificates_dao.h"
#include "core/di/account_maintenance_services.h"
#include "core/error/current_exception_text.h"
#include "features/certificates/data/models/certificate_mappers.h"
#include "features/certificates/domain/services/certificate_payload_builder.h"
#include "features/certificates/domain/services/certificate_text_fitter.h"

#include <QDebug>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace quorvi {

namespace {

Failure certificatesRepositoryFailure(const QString& message, const QString& error) {
  qDebug().noquote() << u"CertificatesRepository: "_s + message + u" ("_s + error + u')';
  return DatabaseFailure(message);
}

// The image ids and the second signer's name that every record of one issue shares. An empty field
// means that the certificate goes without that part.
struct CertificateIssuedAssets {
  std::optional<QString> logoId;
  std::optional<QString> signatureId;
  std::optional<QString> secondarySignatureId;
  std::optional<QString> secondarySignatureName;
};

// Resolves the draft's choices against the settings once, before the loop over recipients. The
// logo and the second signature depend on visibility, the main signature on its mode: the saved
// id, the draft's fresh id, or none.
CertificateIssuedAssets certificateAssetsFor(const CertificateDraft& draft, const CertificateSettings& settings) {
  CertificateIssuedAssets a;
  const CertificateVisibility& v = draft.config.visibility;
  if (v.isVisible(CertificateFieldKey::logo)) a.logoId = settings.logoAssetId;
  switch (draft.signatureMode) {
    case CertificateSignatureMode::saved: a.signatureId = settings.signatureAssetId; break;
    case CertificateSignatureMode::fresh: a.signatureId = draft.freshSignatureAssetId; break;
    case CertificateSignatureMode::none: break;
  }
  if (v.isVisible(CertificateFieldKey::secondarySignature)) {
    a.secondarySignatureId = settings.secondarySignatureAssetId;
    a.secondarySignatureName = settings.secondarySignatureName;
  }
  return a;
}

}  // namespace

CertificatesRepositoryImpl::CertificatesRepositoryImpl(Dependencies deps) : deps_(std::move(deps)) {
  // An empty std::function throws when called, so issue() relies on these defaults to call both
  // without a check.
  if (!deps_.uuid) deps_.uuid = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces); };
  if (!deps_.clock) deps_.clock = [] { return QDateTime::currentDateTime(); };
}

void CertificatesRepositoryImpl::markDirty() const {
  if (deps_.cloudBackup) deps_.cloudBackup->markDirty();
}

// A preset has its fixed label in the chosen language. A custom reason is labelled by its own
// trimmed text, or by a general label when that text is blank.
QString CertificatesRepositoryImpl::reasonLabel(const CertificateReasonSpec& reason, bool isArabic) {
  if (reason.preset != CertificateReasonPreset::custom) return certificateReasonPresetLabel(reason.preset, isArabic);
  const QString text = reason.text.trimmed();
  if (text.isEmpty()) return isArabic ? u"سبب مخصص"_s : u"Custom reason"_s;
  // The size counts UTF-16 units: a text of 40 is kept as it is, while one of 41 is shortened
  // through leftWhole() and gets an ellipsis.
  if (text.size() > 40) return CertificateFilename::leftWhole(text, 40) + u'…';
  return text;
}

// Gives the stored records in the order of the draft's recipients. A failure before or during the
// insert returns no records and leaves the backup mark alone.
Result<std::vector<CertificateRecord>> CertificatesRepositoryImpl::issue(const QString& dateText,
                                                                         const CertificateDraft& draft, bool isArabic,
                                                                         const CertificateSettings& settings) {
  // Checked before any id is made or row written, so an incomplete draft gives a ValidationFailure
  // and changes nothing.
  if (!draft.isIssuable()) {
    return failed<std::vector<CertificateRecord>>(
        ValidationFailure(u"اختر طالبًا واحدًا على الأقل واكتب سبب الشهادة."_s));
  }
  std::vector<CertificateRecord> records;
  try {
    // Read once, so all records of one issue carry the same creation and update time.
    const QDateTime now = deps_.clock();
    // One id shared by the whole batch; a draft that is not a batch leaves it empty. With three
    // recipients in a batch, the uuid function is called four times: once here and once per
    // record.
    const std::optional<QString> batchId = draft.isBatch() ? std::optional<QString>(deps_.uuid()) : std::nullopt;
    const CertificateIssuedAssets assets = certificateAssetsFor(draft, settings);
    std::vector<CertificatesCompanion> rows;
    for (const CertificateRecipient& recipient : draft.recipients) {
      const CertificateRenderPayload p = CertificatePayloadBuilder::forRecipient(dateText, draft, isArabic, recipient);
      const CertificateResolvedMarks marks = CertificatePayloadBuilder::marksFor(draft, recipient);
      CertificateRecord r;
      r.id = deps_.uuid();
      r.studentId = recipient.studentId;
      // The recipient's own group comes first; the group the draft was started from only fills the
      // gap.
      r.groupId = recipient.groupId ? recipient.groupId : draft.sourceGroupId;
      r.batchId = batchId;
      r.type = draft.type;
      r.config = draft.config;
      r.titleSnapshot = p.title;
      r.studentNameSnapshot = p.studentName;
      r.reasonSnapshot = p.reason;
      r.teacherNameSnapshot = p.teacherName;
      r.centerNameSnapshot = p.centerName;
      r.subjectSnapshot = p.subject;
      r.groupNameSnapshot = p.groupName;
      r.gradeSnapshot = p.grade;
      r.examNameSnapshot = p.examName;
      r.rankSnapshot = p.rank;
      // Marks come from marksFor() and not from the payload, whose fields fill the text snapshots
      // above.
      r.scoreSnapshot = marks.score;
      r.maxScoreSnapshot = marks.maxScore;
      r.percentageSnapshot = marks.percentage;
      r.issueDate = draft.issueDate;
      r.logoAssetId = assets.logoId;
      r.signatureAssetId = assets.signatureId;
      r.secondarySignatureAssetId = assets.secondarySignatureId;
      r.secondarySignatureNameSnapshot = assets.secondarySignatureName;
      // Both labels are copied whatever the visibility and signature mode, unlike the ids and the
      // second signer's name, which certificateAssetsFor() filters.
      r.signatureLabelSnapshot = settings.signatureLabel;
      r.secondarySignatureLabelSnapshot = settings.secondarySignatureLabel;
      r.createdAt = now;
      r.updatedAt = now;
      // The companion must be built before the next line moves the record away.
      rows.push_back(CertificateRecordMapper::toCompanion(r));
      records.push_back(std::move(r));
    }
    // All rows go to the DAO in one call after the loop, so an exception while building any record
    // happens before anything is written.
    deps_.dao->insertCertificates(rows);
  } catch (...) {
    return failed<std::vector<CertificateRecord>>(
        certificatesRepositoryFailure(u"تعذّر إنشاء الشهادات."_s, currentExceptionText()));
  }
  markDirty();
  try {
    // The certificates are already stored here. A failure to remember the reason is therefore only
    // logged; returning it would invite the user to issue the same certificates again.
    deps_.dao->recordReasonUse(reasonLabel(draft.reason, isArabic), draft.reason.text);
  } catch (...) {
    qDebug().noquote() << u"Recording certificate reason use failed: "_s + currentExceptionText();
  }
  return records;
}

// The mapping runs on each list the stream delivers, so listeners see entities and not database
// rows.
QueryStream<std::vector<CertificateRecord>> CertificatesRepositoryImpl::watchCertificates(
    const CertificateHistoryFilter& filter) {
  return deps_.dao->watchCertificates(filter).map(
      [](const std::vector<CertificateRecordData>& rows) { return CertificateRecordMapper::toEntities(rows); });
}

Result<std::vector<CertificateHistoryRow>> CertificatesRepositoryImpl::readCertificates(
    CertificatesDao& dao, const CertificateHistoryFilter& filter) {
  try {
    return CertificateRecordMapper::toHistoryRows(dao.getCertificateHistory(filter));
  } catch (...) {
    return failed<std::vector<CertificateHistoryRow>>(
        certificatesRepositoryFailure(u"تعذّر تحميل سجل الشهادات."_s, currentExceptionText()));
  }
}

// Shares the static reader, so both ways of opening a certificate give the same result and the
// same messages.
Result<CertificateRecord> CertificatesRepositoryImpl::getCertificateById(const QString& id) {
  return readCertificateById(*deps_.dao, id);
}

Result<CertificateRecord> CertificatesRepositoryImpl::readCertificateById(CertificatesDao& dao, const QString& id) {
  std::optional<CertificateRecordData> row;
  try {
    row = dao.getCertificateById(id);
  } catch (...) {
    return failed<CertificateRecord>(certificatesRepositoryFailure(u"تعذّر فتح الشهادة."_s, currentExceptionText()));
  }
  // A missing row is an ordinary outcome and no exception, so it gets its own message and is not
  // logged.
  if (!row) return failed<CertificateRecord>(DatabaseFailure(u"لم يتم العثور على الشهادة."_s));
  return CertificateRecordMapper::toEntity(*row);
}

// The DAO's result is discarded: only an exception becomes a failure, and any other outcome marks
// the backup dirty.
Result<Unit> CertificatesRepositoryImpl::deleteCertificate(const QString& id) {
  try {
    (void)deps_.dao->deleteCertificateById(id);
  } catch (...) {
    return failed<Unit>(certificatesRepositoryFailure(u"تعذّر حذف الشهادة."_s, currentExceptionText()));
  }
  markDirty();
  return Unit{};
}

Result<std::vector<CertificateSavedReason>> CertificatesRepositoryImpl::getReasonPresets() {
  try {
    std::vector<CertificateSavedReason> out;
    for (const CertificateReasonPresetData& row : deps_.dao->getReasonPresets()) {
      out.push_back({row.id, row.label, row.templateText, row.isSaved, row.useCount});
    }
    return out;
  } catch (...) {
    return failed<std::vector<CertificateSavedReason>>(
        certificatesRepositoryFailure(u"تعذّر تحميل الأسباب المحفوظة."_s, currentExceptionText()));
  }
}

Result<Unit> CertificatesRepositoryImpl::recordReasonUse(const QString& label, const QString& templateText) {
  try {
    // Passes true as the third argument, which issue() leaves at its default. Here the error also
    // reaches the caller, because recording the reason is the whole request.
    deps_.dao->recordReasonUse(label, templateText, true);
  } catch (...) {
    return failed<Unit>(certificatesRepositoryFailure(u"تعذّر حفظ السبب."_s, currentExceptionText()));
  }
  markDirty();
  return Unit{};
}

// As with deleteCertificate(), only an exception counts as a failure.
Result<Unit> CertificatesRepositoryImpl::deleteReasonPreset(const QString& id) {
  try {
    (void)deps_.dao->deleteReasonPreset(id);
  } catch (...) {
    return failed<Unit>(certificatesRepositoryFailure(u"تعذّر حذف السبب."_s, currentExceptionText()));
  }
  markDirty();
  return Unit{};
}

}  // namespace quorvi
