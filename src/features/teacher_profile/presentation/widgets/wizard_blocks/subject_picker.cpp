/*
 * Combines a search field, a wrapping set of subject chips and an error line over a list owned by
 * the caller. Typing goes through setQuery(), which filters the chips and may offer an Add button;
 * Enter and that button both lead to addCustom(). Tapping a chip leads to toggle(). Each of these
 * paths ends up in rebuildChips(), which derives everything from the owner's list and the current
 * query. Subjects are compared without regard to case, unlike an exact text match.
 */
#include "features/teacher_profile/presentation/widgets/wizard_blocks/subject_picker.h"

#include "core/theme/app_theme.h"
#include "core/utils/search_text.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/clear_layout.h"
#include "core/widgets/filters/app_search_field.h"
#include "core/widgets/filters/kit_text_block.h"
#include "core/widgets/forms/kit_flow_layout.h"
#include "features/teacher_profile/presentation/widgets/wizard_blocks/toggle_chip.h"
#include "features/teacher_profile/presentation/widgets/wizard_blocks/wizard_presets.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvi::wizard_blocks {

namespace {

// Compares whole entries, so "math" finds "Math" but not "Math 2".
bool subjectListHolds(const QStringList& list, const QString& text) {
  return list.contains(text, Qt::CaseInsensitive);
}

QString subjectSearchHint() {
  return AppLocalizations::current().pick(u"دوّر على مادة أو اكتب مادة جديدة", u"Search or type a new subject");
}

QString subjectAddLabel(const QString& query) {
  return AppLocalizations::current().pick(u"إضافة «", u"Add «") + query + QStringLiteral("»");
}

QString subjectErrorText() {
  return AppLocalizations::current().pick(u"اختار مادة واحدة على الأقل علشان تكمل",
                                          u"Pick at least one subject to continue");
}

}  // namespace

SubjectPicker::SubjectPicker(QStringList* selected, bool showError, std::function<void()> onChanged,
                             QWidget* parent)
    : QWidget(parent), selected_(selected), showError_(showError), onChanged_(std::move(onChanged)) {
  Q_ASSERT(selected_ != nullptr);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  search_ = new AppSearchField(subjectSearchHint(), [this](const QString& text) { setQuery(text); }, this);
  search_->setObjectName(QStringLiteral("subject-picker-search"));
  // Enter works even when no Add button is shown, for example when the typed text already names an
  // option.
  connect(search_->lineEdit(), &QLineEdit::returnPressed, this, [this] { addCustom(); });
  column->addWidget(search_);

  chipArea_ = new QWidget(this);
  flow_ = new KitFlowLayout(kChipGap, kChipGap, chipArea_);
  flow_->setContentsMargins(0, 0, 0, 0);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  chipArea_->setSizePolicy(policy);
  column->addWidget(chipArea_);

  error_ = new KitTextBlock(
      [](const AppTheme& theme) { return theme.textTheme.bodySmall.withSize(12.5).withColor(theme.scheme.error); },
      this);
  error_->setObjectName(QStringLiteral("subject-picker-error"));
  error_->setText(subjectErrorText());
  error_->setVisible(showError_);
  column->addWidget(error_);

  rebuildChips();
}

SubjectPicker::~SubjectPicker() = default;

void SubjectPicker::setShowError(bool showError) {
  if (showError_ == showError) return;
  showError_ = showError;
  // The label always exists and is only hidden, so its text stays translated while no error is
  // shown.
  error_->setVisible(showError);
}

KitTextBlock* SubjectPicker::errorLabel() const { return showError_ ? error_ : nullptr; }

void SubjectPicker::rebuild() { rebuildChips(); }

// Custom subjects come before the presets: with presets Math and Art, a selection of Math and
// Robotics gives Robotics, Math, Art. A selected preset keeps its place and is not listed twice.
QStringList SubjectPicker::optionsFor(const QStringList& selected) {
  const QStringList& presets = presetSubjects();
  QStringList options;
  for (const QString& subject : selected) {
    if (!subjectListHolds(presets, subject)) options.append(subject);
  }
  options.append(presets);
  return options;
}

QStringList SubjectPicker::visibleOptionsFor(const QStringList& options, const QString& query) {
  const QString needle = SearchText::normalize(query.trimmed());
  // A query of nothing but spaces filters nothing.
  if (needle.isEmpty()) return options;
  QStringList visible;
  for (const QString& option : options) {
    if (SearchText::matchesNormalized(option, needle)) visible.append(option);
  }
  return visible;
}

// Checked against all options by whole text: with "Math" among them, " math " offers no Add
// button, but "mat" does, even though the Math chip may still match the search.
bool SubjectPicker::offersAdd(const QStringList& options, const QString& query) {
  const QString needle = query.trimmed();
  return !needle.isEmpty() && !subjectListHolds(options, needle);
}

QStringList SubjectPicker::visibleOptions() const { return visibleOptionsFor(options(), query_); }

bool SubjectPicker::isSelected(const QString& text) const { return subjectListHolds(*selected_, text); }

void SubjectPicker::addCustom() {
  const QString text = query_.trimmed();
  if (text.isEmpty()) return;
  // The text is stored as typed. If it differs from a preset only in case, no new chip appears;
  // the preset's chip is marked instead. Text that is already selected is not added twice, but the
  // search is still cleared and the owner still called.
  if (!isSelected(text)) selected_->append(text);
  // Cleared before the field, so if the field reports its own clearing, setQuery() finds an equal
  // text and does not rebuild a second time.
  query_.clear();
  search_->lineEdit()->clear();
  rebuildChips();
  if (onChanged_) onChanged_();
}

void SubjectPicker::toggle(const QString& option) {
  const auto at = std::find_if(selected_->begin(), selected_->end(), [&option](const QString& subject) {
    return subject.compare(option, Qt::CaseInsensitive) == 0;
  });
  // Only the first match is removed, so an entry held twice in different case stays selected after
  // one tap.
  if (at != selected_->end()) selected_->erase(at);
  else selected_->append(option);
  if (onChanged_) onChanged_();
  // Comes after the callback, so the chips also reflect changes the owner makes to the list in it.
  rebuildChips();
}

void SubjectPicker::setQuery(const QString& text) {
  if (query_ == text) return;
  query_ = text;
  rebuildChips();
}

void SubjectPicker::rebuildChips() {
  const QStringList all = options();
  const QStringList visible = visibleOptionsFor(all, query_);
  const bool wantsAdd = offersAdd(all, query_);
  QStringList shown;
  for (const ToggleChip* chip : chips_) shown.append(chip->label());
  // Chips are reused only when no Add button is shown or wanted. Its label carries the query, so
  // while it is offered each new query rebuilds the whole row.
  if (shown == visible && wantsAdd == (addChip_ != nullptr) && !wantsAdd) {
    // Same chips: only their marks change, so they animate.
    for (ToggleChip* chip : chips_) chip->setSelected(isSelected(chip->label()));
    return;
  }

  // A chip may be the sender of the tap that led here.
  clearLayoutWidgets(flow_);
  chips_.clear();
  // Reset along with the chips, since a pointer left behind would make the next comparison believe
  // an Add button is still there.
  addChip_ = nullptr;

  if (wantsAdd) {
    auto* add = new AppButton(subjectAddLabel(query_.trimmed()), AppButtonVariant::outlined, AppButtonSize::sm,
                              chipArea_);
    add->setObjectName(QStringLiteral("subject-picker-add"));
    add->setButtonIcon(MaterialIcons::add);
    add->setOnPressed([this] { addCustom(); });
    flow_->addWidget(add);
    addChip_ = add;
  }
  for (const QString& option : visible) {
    // The option is captured by value because the list it comes from ends with this call.
    auto* chip = new ToggleChip(option, isSelected(option), [this, option] { toggle(option); }, chipArea_);
    flow_->addWidget(chip);
    chips_.append(chip);
  }
  // A different number of chips can change the wrapped height, so both the chip area and the
  // picker ask for a new layout.
  chipArea_->updateGeometry();
  updateGeometry();
}

void SubjectPicker::retranslate() {
  search_->setHintText(subjectSearchHint());
  error_->setText(subjectErrorText());
  // The cast holds because rebuildChips() stores nothing but an AppButton here. Chip labels are
  // the subjects themselves and stay as they are.
  if (addChip_ != nullptr) static_cast<AppButton*>(addChip_)->setLabel(subjectAddLabel(query_.trimmed()));
}

void SubjectPicker::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

}  // namespace quorvi::wizard_blocks
