#pragma once

#include "features/groups/presentation/pages/bulk_add_students_screen_rows.h"

#include <QWidget>

#include <functional>

namespace quorvi {

class AppButton;
class AppLocalizations;
class CircularSpinner;
class KitFlowLayout;

namespace bulk_add {

class SummaryPill;

/// The bar under the list: the ready, duplicate and needs-review pills and
/// the save button, labelled with the ready count.
class ReviewSummaryBar final : public QWidget {
  Q_OBJECT
public:
  explicit ReviewSummaryBar(QWidget* parent = nullptr);

  /// `onSave` empty: the button is disabled.
  void setValues(const IssueCounts& counts, bool saving, std::function<void()> onSave);

  [[nodiscard]] AppButton* saveButton() const { return save_; }
  /// The pills shown, in order.
  [[nodiscard]] QList<SummaryPill*> pills() const;
  [[nodiscard]] bool showsSpinner() const;

  /// The save button's label for a ready count.
  [[nodiscard]] static QString saveLabel(int ready, const AppLocalizations& l10n);

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void refresh();
  void placeSpinner();

  IssueCounts counts_;
  bool saving_ = false;
  std::function<void()> onSave_;
  QWidget* pillRow_ = nullptr;
  SummaryPill* ready_ = nullptr;
  SummaryPill* duplicate_ = nullptr;
  SummaryPill* needsReview_ = nullptr;
  AppButton* save_ = nullptr;
  CircularSpinner* spinner_ = nullptr;
};

}  // namespace bulk_add
}  // namespace quorvi
