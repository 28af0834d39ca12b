/*
 * Builds a row with a search field, a lookup button and a filter button, and a bar of active
 * filters under it. Typed text goes to StudentsCubit::search, and the cubit's states come back
 * through a listener to refresh, which updates the filter button and hides the toolbar while no
 * students are loaded. The widgets keep the cubit by pointer or reference, so it must outlive
 * them.
 */
#include "features/students/presentation/widgets/list/students_toolbar.h"

#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/filters/app_search_field.h"
#include "core/widgets/filters/filter_trigger_button.h"
#include "core/widgets/icons/huge_icon.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "features/students/presentation/widgets/filters/students_filter_options.h"
#include "features/students/presentation/widgets/filters/students_filter_sheet.h"
#include "features/students/presentation/widgets/list/students_list_texts.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace quorvi {

StudentsSearchBar::StudentsSearchBar(StudentsCubit& cubit, std::function<void()> onLookup, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("StudentsSearchBar"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  StudentsCubit* c = &cubit;
  field_ = new AppSearchField(QString(), [c](const QString& text) { c->search(text); }, this);
  field_->setObjectName(QStringLiteral("students-search-field"));
  row->addWidget(field_, 1);
  lookup_ = new AppIconButton(MaterialIcon{0xf206}, 24, QString(), std::move(onLookup), this);  // qr_code_scanner
  lookup_->setObjectName(QStringLiteral("students-barcode-lookup"));
  row->addWidget(lookup_);
  // Both widgets were created with empty texts, so this has to run after they exist.
  retranslate();
}

void StudentsSearchBar::retranslate() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  field_->setHintText(l10n.text(students_list_texts::searchHint));
  lookup_->setToolTip(l10n.text(students_list_texts::barcodeLookup));
  lookup_->setAccessibleName(l10n.text(students_list_texts::barcodeLookup));
}

void StudentsSearchBar::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

// groups is only handed on to the filter sheet and the active filters bar; nothing here reads it.
StudentsToolbar::StudentsToolbar(StudentsCubit& cubit, GroupsCubit* groups, std::function<void()> onLookup,
                                 QWidget* parent)
    : QWidget(parent), cubit_(cubit), groups_(groups) {
  setObjectName(QStringLiteral("StudentsToolbar"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* row = new QHBoxLayout;
  row->setSpacing(10);
  search_ = new StudentsSearchBar(cubit_, std::move(onLookup), this);
  row->addWidget(search_, 1);
  // The label starts empty and is filled by the refresh at the end of the constructor. The
  // callback captures this, and the button is a child of the toolbar, so it does not outlive it.
  trigger_ = new FilterTriggerButton({HugeIcons::filterHorizontal, QString(), 0, [this] {
                                        showStudentsFilterSheet(this, cubit_, groups_);
                                      }},
                                     this);
  trigger_->setObjectName(QStringLiteral("students-filter-trigger"));
  row->addWidget(trigger_);
  column->addLayout(row);
  bar_ = new StudentsActiveFiltersBar(cubit_, groups_, this);
  column->addWidget(bar_);
  cubit_.listen(this, [this](const StudentsState&) { refresh(); });
  // Applies the current state at once instead of waiting for the next one. It uses trigger_, so it
  // comes after the button is made.
  refresh();
}

void StudentsToolbar::refresh() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  // Refresh runs for each reported state, so the setters are called only when a value differs. The
  // label is set before the early return, which keeps it translated while the toolbar is hidden.
  if (const QString label = l10n.text(students_list_texts::filters); trigger_->label() != label) trigger_->setLabel(label);
  const StudentsLoaded* loaded = loadedStudentsOf(cubit_.state());
  setVisible(loaded != nullptr);
  // Without loaded students the button keeps its last count until a loaded state arrives.
  if (!loaded) return;
  if (const int count = studentsActiveCount(*loaded); trigger_->activeCount() != count) trigger_->setActiveCount(count);
}

void StudentsToolbar::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) refresh();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
