#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QAbstractButton;

namespace quorvi {
class AppSearchField;
class KitFlowLayout;
class KitTextBlock;
}  // namespace quorvi

namespace quorvi::wizard_blocks {

class ToggleChip;

/// The subject chooser: a search field over a wrap of chips (the selected
/// subjects that are no preset, then the 31 presets), an "Add «…»" chip for
/// a typed subject that matches no option, and the "pick at least one"
/// message while the owner asks for it.
///
/// The picker does not own the selection: `selected` points at the owner's
/// list, which must outlive the picker. A tap or an added subject changes
/// that list in place and then calls `onChanged`; the owner rebuilds what
/// depends on it (and may call `rebuild` after changing the list itself).
class SubjectPicker final : public QWidget {
  Q_OBJECT
public:
  SubjectPicker(QStringList* selected, bool showError, std::function<void()> onChanged,
                QWidget* parent = nullptr);
  ~SubjectPicker() override;

  void setShowError(bool showError);
  [[nodiscard]] bool showsError() const { return showError_; }
  /// Shows the owner's list again.
  void rebuild();

  /// Adds the search text, as typed and trimmed, unless it is blank or
  /// already selected in any case; then empties the field and calls back.
  void addCustom();
  /// True when a selected subject equals `text`, ignoring case.
  [[nodiscard]] bool isSelected(const QString& text) const;
  /// Removes the first selected subject equal to `option` ignoring case, or
  /// appends `option` when there is none; then calls back.
  void toggle(const QString& option);

  /// The search text as last typed.
  [[nodiscard]] QString query() const { return query_; }
  [[nodiscard]] AppSearchField* searchField() const { return search_; }
  /// The options (before the search filter) and those shown.
  [[nodiscard]] QStringList options() const { return optionsFor(*selected_); }
  [[nodiscard]] QStringList visibleOptions() const;
  /// The chips shown, in order, without the add chip.
  [[nodiscard]] QList<ToggleChip*> chips() const { return chips_; }
  /// Null while no add chip is shown.
  [[nodiscard]] QAbstractButton* addChip() const { return addChip_; }
  /// Null while the message is hidden.
  [[nodiscard]] KitTextBlock* errorLabel() const;

  /// The selected subjects that equal no preset (ignoring case), in their
  /// order, then the presets in theirs.
  [[nodiscard]] static QStringList optionsFor(const QStringList& selected);
  /// The options whose lower-case form holds the trimmed lower-case query;
  /// all of them for a blank query.
  [[nodiscard]] static QStringList visibleOptionsFor(const QStringList& options, const QString& query);
  /// True when the add chip shows for `query`: not blank and equal to no
  /// option, ignoring case.
  [[nodiscard]] static bool offersAdd(const QStringList& options, const QString& query);

  static constexpr int kChipGap = 8;

protected:
  void changeEvent(QEvent* event) override;

private:
  void setQuery(const QString& text);
  void rebuildChips();
  void retranslate();

  QStringList* selected_;
  bool showError_;
  std::function<void()> onChanged_;
  QString query_;
  AppSearchField* search_ = nullptr;
  QWidget* chipArea_ = nullptr;
  KitFlowLayout* flow_ = nullptr;
  QList<ToggleChip*> chips_;
  QAbstractButton* addChip_ = nullptr;
  KitTextBlock* error_ = nullptr;
};

}  // namespace quorvi::wizard_blocks
