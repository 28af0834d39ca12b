#pragma once

#include "features/parent_reports/domain/parent_report_enums.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <map>
#include <set>
#include <vector>

class QCheckBox;

namespace quorvi {

class AppLocalizations;
class ParentReportTemplateExpansionTile;
class StyledText;
class TemplateEditorIcon;

/// The name of a report section in the editor, in the current language.
[[nodiscard]] QString parentReportTemplateSectionLabel(const AppLocalizations& localizations,
                                                       ParentReportSection section);

/// One section of the sections editor: the grip that drags it, its label
/// (in the disabled colour while off) and its switch.
class ParentReportTemplateSectionRow final : public QWidget {
  Q_OBJECT
public:
  ParentReportTemplateSectionRow(ParentReportSection section, std::function<void(bool)> setVisible,
                                 QWidget* parent = nullptr);

  [[nodiscard]] ParentReportSection section() const { return section_; }
  [[nodiscard]] int index() const { return index_; }
  void setIndex(int index) { index_ = index; }
  void setOn(bool on);
  [[nodiscard]] bool isOn() const;
  [[nodiscard]] QString label() const;
  [[nodiscard]] QColor labelColor() const;
  [[nodiscard]] QWidget* grip() const { return grip_; }
  [[nodiscard]] QCheckBox* toggle() const { return switch_; }

  [[nodiscard]] QSize sizeHint() const override;

  static constexpr int kHeight = 52;

protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void retranslate();

  ParentReportSection section_;
  int index_ = 0;
  std::function<void(bool)> setVisible_;
  QWidget* grip_ = nullptr;
  StyledText* label_ = nullptr;
  QCheckBox* switch_ = nullptr;
  bool lifted_ = false;
  friend class ParentReportTemplateSectionsEditor;
};

/// "Report content and order": which sections the report shows and in which
/// order. Rows are dragged by their grip; a drop reports the old index and
/// the index after the move. It shows the order and the visible set it is
/// given and keeps one row per section, so rows keep their identity.
class ParentReportTemplateSectionsEditor final : public QWidget {
  Q_OBJECT
public:
  ParentReportTemplateSectionsEditor(std::function<void(int oldIndex, int newIndex)> reorder,
                                     std::function<void(ParentReportSection, bool)> setVisibility,
                                     QWidget* parent = nullptr);

  void setSections(const std::vector<ParentReportSection>& order, const std::set<ParentReportSection>& visible);

  [[nodiscard]] ParentReportTemplateExpansionTile* tile() const { return tile_; }
  /// The rows in the order shown.
  [[nodiscard]] std::vector<ParentReportTemplateSectionRow*> rows() const;
  [[nodiscard]] ParentReportTemplateSectionRow* row(ParentReportSection section) const;
  /// The number of sections switched on, as the badge shows it.
  [[nodiscard]] QString badgeText() const;

protected:
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void retranslate();
  void placeRows(int draggedTo = -1);

  std::function<void(int, int)> reorder_;
  std::function<void(ParentReportSection, bool)> setVisibility_;
  ParentReportTemplateExpansionTile* tile_ = nullptr;
  QWidget* list_ = nullptr;
  QWidget* badge_ = nullptr;
  std::vector<ParentReportSection> order_;
  std::map<ParentReportSection, ParentReportTemplateSectionRow*> rows_;
  int visibleCount_ = 0;

  ParentReportTemplateSectionRow* dragged_ = nullptr;
  int dragStartY_ = 0;
  int dragTarget_ = -1;
};

}  // namespace quorvi
