#pragma once

#include "features/parent_reports/domain/parent_report_preset.h"

#include <QFuture>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace quorvi {

class FilterChoiceChip;

/// One preset of the presets panel: its label, badges, a menu (edit,
/// duplicate, and delete for custom presets), "Use" or the default mark,
/// and "Preview". A tap anywhere on it makes it the default.
class ParentReportPresetCard final : public QWidget {
  Q_OBJECT
public:
  enum class Action { editTemplate, duplicate, remove };

  struct Config {
    ParentReportPreset preset;
    bool isDefault = false;
    std::function<void()> onUse;
    std::function<void()> onPreview;
    std::function<void(Action)> onAction;
  };

  explicit ParentReportPresetCard(Config config, QWidget* parent = nullptr);

  [[nodiscard]] const ParentReportPreset& preset() const { return config_.preset; }
  [[nodiscard]] bool isDefault() const { return config_.isDefault; }
  [[nodiscard]] QString title() const;
  /// The badge texts in order ("Built-in", the kind, "n sections").
  [[nodiscard]] QStringList badges() const;
  [[nodiscard]] QMenu* menu() const { return menu_; }
  [[nodiscard]] QToolButton* menuButton() const { return menuButton_; }
  /// Null on the default card.
  [[nodiscard]] QPushButton* useButton() const { return use_; }
  [[nodiscard]] QPushButton* previewButton() const { return preview_; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  Config config_;
  QLabel* title_ = nullptr;
  QStringList badges_;
  QMenu* menu_ = nullptr;
  QToolButton* menuButton_ = nullptr;
  QPushButton* use_ = nullptr;
  QPushButton* preview_ = nullptr;
};

/// The saved presets grouped by cadence (daily, weekly, monthly) under a bar
/// of cadence filters and a "Create template" button. Presets of the other
/// kinds are not listed. It keeps only its filter; every change goes out
/// through the operations.
class ParentReportPresetsPanel final : public QWidget {
  Q_OBJECT
public:
  enum class CadenceFilter { all, daily, weekly, monthly };

  struct Operations {
    /// Whether a preset is the default of its cadence.
    std::function<bool(const ParentReportPreset&)> isDefault;
    std::function<void(const ParentReportPreset&)> onSetDefault;
    std::function<void(const QString& id)> onDelete;
    std::function<void(const ParentReportPreset&, const QString& name)> onDuplicate;
    std::function<void(const ParentReportPreset&)> onPreview;
    std::function<void(const ParentReportPreset&)> onEditTemplate;
    std::function<void(ParentReportKind)> onCreateTemplate;
  };

  struct Group {
    ParentReportKind cadence = ParentReportKind::daily;
    std::vector<ParentReportPreset> presets;
  };

  ParentReportPresetsPanel(std::vector<ParentReportPreset> presets, Operations operations,
                           QWidget* parent = nullptr);

  /// New presets (or new defaults); the filter stays.
  void setPresets(std::vector<ParentReportPreset> presets);
  [[nodiscard]] CadenceFilter filter() const { return filter_; }
  void setFilter(CadenceFilter filter);

  /// Opens the editor on a blank preset of the filter's cadence.
  void createTemplate();
  /// Asks for a name and duplicates `preset` under it when not blank.
  void requestDuplicate(const ParentReportPreset& preset);
  /// Asks before deleting; only an explicit yes deletes.
  void requestDelete(const ParentReportPreset& preset);

  [[nodiscard]] const QList<FilterChoiceChip*>& filterChips() const { return chips_; }
  [[nodiscard]] QAbstractButton* createButton() const { return create_; }
  [[nodiscard]] QList<ParentReportPresetCard*> cards() const;
  /// The list as shown: heading texts and preset titles in order.
  [[nodiscard]] QStringList rowTexts() const;

  /// Daily, weekly and monthly groups that have presets and pass the filter.
  [[nodiscard]] static std::vector<Group> groupPresets(const std::vector<ParentReportPreset>& presets,
                                                       CadenceFilter filter);
  /// The unsaved preset a new template starts from.
  [[nodiscard]] static ParentReportPreset blankPreset(ParentReportKind kind);

private:
  void rebuild();

  std::vector<ParentReportPreset> presets_;
  Operations ops_;
  CadenceFilter filter_ = CadenceFilter::all;
  QList<FilterChoiceChip*> chips_;
  QAbstractButton* create_ = nullptr;
  QWidget* list_ = nullptr;
  QVBoxLayout* rows_ = nullptr;
};

}  // namespace quorvi
