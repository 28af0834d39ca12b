#pragma once

#include "core/error/result.h"
#include "features/parent_reports/domain/parent_daily_report.h"
#include "features/parent_reports/domain/parent_report_enums.h"
#include "features/parent_reports/domain/parent_report_preset.h"
#include "features/parent_reports/domain/parent_report_settings.h"

#include <QDateTime>
#include <QFuture>
#include <QPointer>
#include <set>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QTextEdit;

namespace quorvi {

class AppButton;
class AppIconButton;
class CircularSpinner;
class ParentReportTemplateEditorForm;
class StyledText;
enum class ParentReportTemplateToken;

/// The title, the hint and the close button at the top of the editor.
class ParentReportTemplateEditorHeader final : public QWidget {
  Q_OBJECT
public:
  ParentReportTemplateEditorHeader(std::function<void()> onClose, QWidget* parent = nullptr);

  [[nodiscard]] AppIconButton* closeButton() const { return close_; }
  [[nodiscard]] QString title() const;

protected:
  void changeEvent(QEvent* event) override;

private:
  void retranslate();

  StyledText* title_ = nullptr;
  StyledText* hint_ = nullptr;
  AppIconButton* close_ = nullptr;
};

/// The full-width Save button at the foot of the editor; a small ring
/// replaces its label while saving.
class ParentReportTemplateSaveBar final : public QWidget {
  Q_OBJECT
public:
  ParentReportTemplateSaveBar(std::function<void()> onSave, QWidget* parent = nullptr);

  void setState(bool canSave, bool saving);
  [[nodiscard]] AppButton* saveButton() const { return save_; }
  [[nodiscard]] bool showsProgress() const;

protected:
  void changeEvent(QEvent* event) override;

private:
  void retranslate();

  std::function<void()> onSave_;
  AppButton* save_ = nullptr;
  CircularSpinner* spinner_ = nullptr;
  bool saving_ = false;
};

/// The editor of one preset's parent message, report kind and sections,
/// with a live preview on a sample report. It never stores anything itself:
/// Save hands the result to the opener's callback, and only when that
/// answers success does the sheet close with "Template saved". A failure
/// keeps the sheet open with its edits and shows the failure.
class ParentReportTemplateEditorSheet final : public QWidget {
  Q_OBJECT
public:
  /// Stores the edited preset from the trimmed name, the kind, the message
  /// template in stored form, the visible sections in their order and the
  /// finance flag. Answers a failure when nothing was stored.
  using SaveCallback =
      std::function<Result<Unit>(const QString& name, ParentReportKind kind, const QString& messageTemplate,
                                 const std::vector<ParentReportSection>& sections, bool includeFinance)>;

  /// `clock` gives local "now" for the sample report (the system clock when empty).
  ParentReportTemplateEditorSheet(ParentReportPreset preset, ParentReportSettings settings, SaveCallback onSave,
                                  std::function<QDateTime()> clock = {}, QWidget* parent = nullptr);
  ~ParentReportTemplateEditorSheet() override;

  /// Opens the editor as a tall modal bottom sheet over the window of
  /// `context`; completes when the sheet has closed.
  static QFuture<void> show(QWidget* context, SaveCallback onSave, const ParentReportSettings& settings,
                            const ParentReportPreset& preset);
  /// The sheet shown in the bottom sheet that `show` opened last (tests).
  [[nodiscard]] static ParentReportTemplateEditorSheet* lastShown();

  /// The sections that can be switched and ordered here, in their fixed
  /// order (`grades` is not one of them).
  [[nodiscard]] static const std::vector<ParentReportSection>& editableSections();
  /// daily, weekly, monthly.
  [[nodiscard]] static const std::vector<ParentReportKind>& editableKinds();

  // What the sheet holds now.
  [[nodiscard]] ParentReportKind kind() const { return kind_; }
  [[nodiscard]] const std::vector<ParentReportSection>& sectionOrder() const { return sectionOrder_; }
  [[nodiscard]] const std::set<ParentReportSection>& visibleSections() const { return visibleSections_; }
  [[nodiscard]] std::vector<ParentReportSection> orderedVisibleSections() const;
  [[nodiscard]] bool includeFinance() const;
  [[nodiscard]] bool canSave() const;
  [[nodiscard]] bool hasUnsavedChanges() const;
  [[nodiscard]] bool isSaving() const { return saving_; }
  /// The sample report the inline preview shows, with the body as its template.
  [[nodiscard]] ParentDailyReport previewReport() const;

  // The operations the form calls.
  void setKind(ParentReportKind kind);
  void insertToken(ParentReportTemplateToken token);
  void reorder(int oldIndex, int newIndex);
  void setVisibility(ParentReportSection section, bool visible);
  void wrapSelectionInBold();
  void revertBody();

  /// Presses Save (nothing while it is disabled).
  void save();
  /// A close asked for by the user (the close button, Escape, a tap outside,
  /// dragging down): closes at once without unsaved changes, else asks first.
  void requestClose();

  [[nodiscard]] QLineEdit* nameField() const;
  [[nodiscard]] QTextEdit* bodyField() const;
  [[nodiscard]] ParentReportTemplateEditorForm* form() const { return form_; }
  [[nodiscard]] ParentReportTemplateEditorHeader* header() const { return header_; }
  [[nodiscard]] ParentReportTemplateSaveBar* saveBar() const { return saveBar_; }

  /// Share of the window's height the sheet takes.
  static constexpr double kHeightFactor = 0.94;

private:
  void initializeBody();
  void refresh();
  void closeSheet();
  /// Replaces the body from code; the cursor waits at the end, so a token
  /// or a bold pair goes there until the teacher places it.
  void setBodyText(const QString& text);
  void replaceBodyRange(int start, int end, const QString& text, int cursor);

  ParentReportPreset preset_;
  ParentReportSettings settings_;
  SaveCallback onSave_;
  std::function<QDateTime()> clock_;

  ParentReportKind kind_ = ParentReportKind::daily;
  std::vector<ParentReportSection> sectionOrder_;
  std::set<ParentReportSection> visibleSections_;
  bool bodyInitialized_ = false;
  bool saving_ = false;
  bool closed_ = false;
  bool confirming_ = false;

  QString initialName_;
  ParentReportKind initialKind_ = ParentReportKind::daily;
  std::vector<ParentReportSection> initialSectionOrder_;
  std::set<ParentReportSection> initialVisibleSections_;
  std::optional<QString> initialBody_;

  ParentReportTemplateEditorHeader* header_ = nullptr;
  ParentReportTemplateEditorForm* form_ = nullptr;
  ParentReportTemplateSaveBar* saveBar_ = nullptr;
};

}  // namespace quorvi
