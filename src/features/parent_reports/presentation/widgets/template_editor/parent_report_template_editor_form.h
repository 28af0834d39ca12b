#pragma once

#include "features/parent_reports/domain/parent_daily_report.h"
#include "features/parent_reports/domain/parent_report_enums.h"

#include <QScrollArea>

#include <functional>
#include <set>
#include <vector>

class QLineEdit;
class QTextEdit;

namespace quorvi {

class AppIconButton;
class ParentReportTemplatePreview;
class ParentReportTemplateSectionsEditor;
class ParentReportTemplateSegments;
class ParentReportTemplateTokenPicker;
class StyledText;
enum class ParentReportTemplateToken;

/// The scrolling form of the template editor: the name, the kind, the bold
/// and revert buttons, the message body, the token picker, the sections
/// editor and the inline preview. It holds no editing data: it shows the
/// values the sheet gives it and calls the sheet's operations.
class ParentReportTemplateEditorForm final : public QScrollArea {
  Q_OBJECT
public:
  struct Operations {
    std::function<void(ParentReportKind)> setKind;
    std::function<void(ParentReportTemplateToken)> insertToken;
    std::function<void(int oldIndex, int newIndex)> reorder;
    std::function<void(ParentReportSection, bool)> setVisibility;
    std::function<void()> bold;
  };

  struct Values {
    ParentReportKind kind = ParentReportKind::daily;
    std::vector<ParentReportKind> kinds;
    std::vector<ParentReportSection> sectionOrder;
    std::set<ParentReportSection> visibleSections;
    ParentDailyReport previewReport;
    /// Absent while there is nothing to revert: the button is disabled.
    std::function<void()> revert;
  };

  explicit ParentReportTemplateEditorForm(Operations operations, QWidget* parent = nullptr);
  ~ParentReportTemplateEditorForm() override;

  void setValues(Values values);

  [[nodiscard]] QLineEdit* nameField() const { return name_; }
  [[nodiscard]] QTextEdit* bodyField() const { return body_; }
  [[nodiscard]] ParentReportTemplateSegments* kindSegments() const { return kinds_; }
  /// The kinds the segments stand for, in their order.
  [[nodiscard]] const std::vector<ParentReportKind>& shownKinds() const { return values_.kinds; }
  [[nodiscard]] AppIconButton* boldButton() const { return bold_; }
  [[nodiscard]] AppIconButton* revertButton() const { return revert_; }
  [[nodiscard]] ParentReportTemplateTokenPicker* tokenPicker() const { return picker_; }
  [[nodiscard]] ParentReportTemplateSectionsEditor* sectionsEditor() const { return sections_; }
  [[nodiscard]] ParentReportTemplatePreview* preview() const { return preview_; }

  static constexpr int kMinBodyLines = 7;
  static constexpr int kMaxBodyLines = 12;

protected:
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void retranslate();
  void fitBodyHeight();

  Operations ops_;
  Values values_;
  StyledText* nameLabel_ = nullptr;
  QLineEdit* name_ = nullptr;
  ParentReportTemplateSegments* kinds_ = nullptr;
  AppIconButton* bold_ = nullptr;
  AppIconButton* revert_ = nullptr;
  StyledText* bodyLabel_ = nullptr;
  QTextEdit* body_ = nullptr;
  ParentReportTemplateTokenPicker* picker_ = nullptr;
  ParentReportTemplateSectionsEditor* sections_ = nullptr;
  ParentReportTemplatePreview* preview_ = nullptr;
};

}  // namespace quorvi
