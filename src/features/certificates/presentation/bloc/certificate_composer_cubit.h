#pragma once

#include "core/bloc/cubit.h"
#include "core/error/result.h"
#include "features/certificates/certificate_screen_services.h"
#include "features/certificates/domain/certificate_composer_args.h"
#include "features/certificates/domain/entities/certificate_draft.h"
#include "features/certificates/domain/entities/certificate_payload.h"
#include "features/certificates/domain/entities/certificate_record.h"
#include "features/certificates/domain/repositories/certificate_settings_repository.h"
#include "features/certificates/domain/repositories/certificates_repository.h"

#include <QByteArray>
#include <QDateTime>
#include <QFuture>
#include <QSet>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace quorvi {

class CertificateAutofillService;

enum class CertificateComposerStatus { loading, ready, issuing, error };
enum class CertificateRecipientMode { students, group };

struct CertificateComposerState {
  CertificateComposerStatus status = CertificateComposerStatus::loading;
  CertificateDraft draft;
  CertificateSettings settings;
  CertificateRecipientMode recipientMode = CertificateRecipientMode::students;
  std::vector<CertificateStudentOption> students;
  std::vector<CertificateGroupOption> groups;
  std::vector<CertificateExamOption> exams;
  std::vector<CertificateSavedReason> savedReasons;
  std::map<QString, CertificateExamResult> examResults;
  std::optional<QString> selectedGroupId;
  std::optional<QString> selectedExamId;
  QString searchQuery;
  int previewIndex = 0;
  std::optional<QByteArray> previewImage;
  bool isPreviewLoading = false;
  std::optional<QString> previewError;
  std::optional<QString> errorMessage;
  std::optional<QString> validationMessage;
  std::vector<CertificateRecord> issuedRecords;

  [[nodiscard]] bool isBatch() const { return draft.isBatch(); }
  [[nodiscard]] bool hasIssued() const { return !issuedRecords.empty(); }
  [[nodiscard]] QSet<QString> selectedStudentIds() const;
  [[nodiscard]] std::vector<CertificateStudentOption> visibleStudents() const;

  friend bool operator==(const CertificateComposerState&, const CertificateComposerState&) = default;
};

/// What the composer reads from the account; each read reports a failure
/// instead of throwing. Tests wrap the real reads to inject failures.
struct CertificateComposerSources {
  std::function<Result<std::vector<CertificateStudentOption>>(const std::optional<QString>& groupId)> students;
  std::function<Result<std::vector<CertificateGroupOption>>()> groups;
  std::function<Result<std::vector<CertificateExamOption>>(const QString& groupId)> exams;
  std::function<Result<std::map<QString, CertificateExamResult>>(const QString& examId)> examResults;
  std::function<Result<std::optional<QString>>()> teacherName;
  /// The centre name of the teacher's profile; not given reads as none.
  std::function<Result<std::optional<QString>>()> centerName;

  [[nodiscard]] static CertificateComposerSources from(std::shared_ptr<const CertificateAutofillService> autofill);
};

/// Timers and deferred replies of the composer. The Qt one uses the event
/// loop; tests drive a manual one.
class CertificateComposerScheduler {
public:
  virtual ~CertificateComposerScheduler() = default;
  /// Starts the one pending preview timer, replacing an earlier one.
  virtual void startPreviewTimer(int milliseconds, std::function<void()> fire) = 0;
  virtual void cancelPreviewTimer() = 0;
  /// Runs `task` later on this thread (a read's reply, a render's result).
  virtual void post(std::function<void()> task) = 0;
  /// Hands a render's PNG (none when it failed) to `done` on this thread once
  /// the worker has finished it. By default a posted task that waits for it.
  virtual void whenRendered(QFuture<QByteArray> render, std::function<void(std::optional<QByteArray>)> done);
};

[[nodiscard]] std::shared_ptr<CertificateComposerScheduler> makeQtCertificateComposerScheduler();

/// The certificate composer's one draft, its automatic values, validation,
/// live preview and issue.
class CertificateComposerCubit final : public SafeEmitMixin<Cubit<CertificateComposerState>> {
public:
  static constexpr int kPreviewDelayMs = 350;

  struct Dependencies {
    std::shared_ptr<CertificatesRepository> certificates;
    std::shared_ptr<CertificateSettingsRepository> settings;
    CertificateComposerSources autofill;
    std::shared_ptr<const CertificateExportService> exports;
    std::function<QString(const QDateTime&)> formatDate;
    bool isArabic = true;
    CertificateComposerArgs args;
    std::shared_ptr<CertificateComposerScheduler> scheduler;
    /// The issue date of a new draft; now by default.
    std::function<QDateTime()> clock;
  };

  explicit CertificateComposerCubit(Dependencies deps);
  ~CertificateComposerCubit() override;

  void load();
  void setRecipientMode(CertificateRecipientMode mode);
  void selectGroup(const QString& groupId);
  void toggleStudent(const CertificateStudentOption& option);
  void selectAllVisible();
  void clearRecipients();
  void search(const QString& text);
  void setType(CertificateType type);
  void setCustomTitle(const QString& text);
  void setReasonText(const QString& text);
  void setReasonPreset(CertificateReasonPreset preset);
  void setSavedReason(const CertificateSavedReason& reason);
  void saveReasonAsPreset();
  void deleteReasonPreset(const QString& id);
  void selectExam(const std::optional<QString>& examId);
  void overrideSharedField(CertificateFieldKey key, const QString& text);
  void resetSharedField(CertificateFieldKey key);
  void overrideRecipientField(const QString& studentId, CertificateFieldKey key, const QString& text);
  void resetRecipientField(const QString& studentId, CertificateFieldKey key);
  void setTemplate(const QString& templateId);
  void toggleField(CertificateFieldKey key, bool visible);
  void setLogoSize(CertificateLogoSize size);
  void setLogoPosition(CertificateLogoPosition position);
  void setSignatureMode(CertificateSignatureMode mode);
  void applyDrawnSignature(const QByteArray& png, bool saveAsDefault);
  void setIssueDate(const QDateTime& date);
  [[nodiscard]] std::optional<QString> validate() const;

  void refreshPreview();
  void showRecipient(int index);
  [[nodiscard]] std::vector<CertificateRenderPayload> buildAllPayloads() const;
  /// After an issue: one payload per issued record, built from the stored
  /// record and its own branding, so every exported file matches a record.
  [[nodiscard]] std::vector<CertificateRenderPayload> buildIssuedPayloads() const;
  [[nodiscard]] std::optional<std::vector<CertificateRecord>> issue();
  void clearError();
  void close() override;

  /// The label a saved reason is recorded with.
  [[nodiscard]] static QString reasonLabel(const CertificateReasonSpec& reason, bool isArabic);
  /// The missing-token label shown in the validation message.
  [[nodiscard]] static QString missingTokenLabel(const QString& token);

  [[nodiscard]] QString dateText() const;
  [[nodiscard]] bool isArabic() const { return deps_.isArabic; }
  [[nodiscard]] const CertificateComposerArgs& args() const { return deps_.args; }

private:
  struct Update;
  void publish(const std::function<void(CertificateComposerState&)>& change);
  void applyRecipients(std::vector<CertificateRecipient> recipients);
  void refreshExamMarks();
  void schedulePreview(bool immediate);
  void renderPreview();
  void showRendered(int generation, std::optional<QByteArray> png);
  void selectGroupThen(const QString& groupId, std::function<void()> then);
  void selectExamThen(const std::optional<QString>& examId, std::function<void()> then);
  [[nodiscard]] CertificateBranding brandingForDraft(const CertificateComposerState& s) const;
  [[nodiscard]] static CertificateRecipient recipientFrom(const CertificateStudentOption& option);

  Dependencies deps_;
  std::optional<CertificateFontSet> fonts_;
  int previewGeneration_ = 0;
  int groupGeneration_ = 0;
  int examGeneration_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quorvi
