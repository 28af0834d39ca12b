/*
 * Shows the report defaults as three drop-downs and three switches, and sends each choice to the
 * host at once, without a save button. A user's action runs change(), which applies that single
 * field to a copy of settings_ and passes the copy to onSave_. The form does not keep the result:
 * the host hands the new values back through setSettings(), and refill() then shows them.
 * Refilling must not look like a user's choice, or showing settings would save them again.
 */
#include "features/parent_reports/presentation/widgets/settings/parent_report_defaults_form.h"

#include "core/theme/app_theme.h"
#include "core/widgets/forms/form_kit.h"
#include "features/parent_reports/presentation/widgets/parent_report_labels.h"
#include "features/parent_reports/presentation/widgets/settings/parent_report_settings_kit.h"
#include "l10n/app_localizations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvi {

namespace {

QString designLabel(const AppLocalizations& l, ParentReportTemplate design) {
  switch (design) {
    case ParentReportTemplate::cleanModern: return l.pick(u"عصري هادئ", u"Clean modern");
    case ParentReportTemplate::professional: return l.pick(u"احترافي", u"Professional");
    case ParentReportTemplate::compact: return l.pick(u"مختصر", u"Compact");
    case ParentReportTemplate::formalAcademic: return l.pick(u"أكاديمي رسمي", u"Formal academic");
    case ParentReportTemplate::minimal: return l.pick(u"بسيط", u"Minimal");
  }
  // Reached only by a value outside the enum; the switch has no default, so compilers can warn
  // about a design without a label.
  return {};
}

// Days count from 1 for Monday to 7 for Sunday, as in QDate::dayOfWeek(). Sunday is the default
// branch, so any number outside 1 to 6 reads as Sunday; the constructor passes 1 to 7.
QString weekdayLabel(const AppLocalizations& l, int day) {
  switch (day) {
    case 1: return l.pick(u"الاثنين", u"Monday");
    case 2: return l.pick(u"الثلاثاء", u"Tuesday");
    case 3: return l.pick(u"الأربعاء", u"Wednesday");
    case 4: return l.pick(u"الخميس", u"Thursday");
    case 5: return l.pick(u"الجمعة", u"Friday");
    case 6: return l.pick(u"السبت", u"Saturday");
    default: return l.pick(u"الأحد", u"Sunday");
  }
}

}  // namespace

// The one order of the designs: the constructor adds the entries in it, the handler turns an index
// into a design with it, and refill() does the reverse. The list is static, so the returned
// reference stays valid.
const std::vector<ParentReportTemplate>& ParentReportDefaultsForm::designs() {
  using T = ParentReportTemplate;
  static const std::vector<T> kDesigns{T::cleanModern, T::professional, T::compact, T::formalAcademic, T::minimal};
  return kDesigns;
}

ParentReportDefaultsForm::ParentReportDefaultsForm(const ParentReportSettings& settings,
                                                   const std::vector<ParentReportPreset>& presets, bool isSaving,
                                                   OnSave onSave, QWidget* parent)
    : QWidget(parent), settings_(settings), presets_(presets), onSave_(std::move(onSave)) {
  setObjectName(QStringLiteral("ParentReportDefaultsForm"));
  const AppLocalizations& l = AppLocalizations::current();
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(12);

  preset_ = dropDown(l.pick(u"القالب الجاهز الافتراضي", u"Default preset"), "DefaultPreset");
  // QComboBox emits activated for a choice by the user, not for setCurrentIndex(). It also fires
  // when the current entry is picked again, which sends the same value once more.
  connect(preset_, &QComboBox::activated, this, [this](int index) {
    // The id is copied out before change(), so a host that calls setSettings() from inside onSave_
    // can have the list cleared and refilled meanwhile.
    const QString id = preset_->itemData(index).toString();
    if (!id.isEmpty()) change({.defaultPresetId = id});
  });
  design_ = dropDown(l.pick(u"تصميم PDF الافتراضي", u"Default PDF design"), "DefaultDesign");
  for (ParentReportTemplate design : designs()) design_->addItem(designLabel(l, design));
  connect(design_, &QComboBox::activated, this, [this](int index) {
    if (index >= 0 && index < static_cast<int>(designs().size())) change({.defaultTemplate = designs()[index]});
  });
  weekday_ = dropDown(l.pick(u"معاد التقرير الأسبوعي", u"Weekly report deadline"), "WeeklyDay");
  // The day number is kept as the entry's data, since the index is one lower: Friday is day 5 at
  // index 4.
  for (int day = 1; day <= 7; ++day) weekday_->addItem(weekdayLabel(l, day), day);
  connect(weekday_, &QComboBox::activated, this, [this](int index) {
    if (index >= 0) change({.weeklyReportWeekday = weekday_->itemData(index).toInt()});
  });

  finance_ = toggle(l.pick(u"إظهار الماليات افتراضيًا", u"Show finance by default"), "FinanceByDefault",
                    [this](bool on) { change({.includeFinanceByDefault = on}); });
  phone_ = toggle(l.pick(u"إظهار هاتف المعلم", u"Show teacher phone"), "TeacherPhone",
                  [this](bool on) { change({.includeTeacherPhone = on}); });
  signature_ = toggle(l.pick(u"إظهار التوقيع", u"Show signature"), "Signature",
                      [this](bool on) { change({.includeSignature = on}); });

  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("SavingBar"));
  // An equal minimum and maximum turn the bar into a busy indicator without a percentage.
  progress_->setRange(0, 0);
  progress_->setTextVisible(false);
  progress_->setFixedHeight(4);
  column_->addWidget(progress_);

  // Needs the controls made above. It also fills the preset list, which can change with
  // setSettings(), unlike the designs and weekdays added once here.
  refill();
  setSaving(isSaving);
}

QComboBox* ParentReportDefaultsForm::dropDown(const QString& label, const char* name) {
  auto* group = new QVBoxLayout;
  group->setSpacing(6);
  group->addWidget(new FormFieldLabel(label, this));
  auto* box = new QComboBox(this);
  box->setObjectName(QString::fromLatin1(name));
  box->setAccessibleName(label);
  group->addWidget(box);
  column_->addLayout(group);
  return box;
}

QCheckBox* ParentReportDefaultsForm::toggle(const QString& title, const char* name, std::function<void(bool)> onChanged) {
  const AppTheme& theme = AppTheme::current();
  auto* row = new QHBoxLayout;
  row->setSpacing(12);
  QLabel* label = prsettings::text(title, theme.textTheme.bodyLarge, &AppColorScheme::onSurface, this);
  // Starts off; refill() sets the stored value at the end of the constructor.
  QCheckBox* toggle = prsettings::makeSwitch(false, this);
  toggle->setObjectName(QString::fromLatin1(name));
  toggle->setAccessibleName(title);
  // clicked, not toggled: showing new settings must not save them again.
  connect(toggle, &QCheckBox::clicked, this, [fn = std::move(onChanged)](bool on) { fn(on); });
  row->addWidget(label, 1);
  row->addWidget(toggle);
  column_->addLayout(row);
  return toggle;
}

void ParentReportDefaultsForm::setSettings(const ParentReportSettings& settings,
                                           const std::vector<ParentReportPreset>& presets) {
  settings_ = settings;
  presets_ = presets;
  refill();
}

void ParentReportDefaultsForm::refill() {
  const AppLocalizations& l = AppLocalizations::of(this);
  {
    const QSignalBlocker block(preset_);
    preset_->clear();
    int selected = -1;
    for (const ParentReportPreset& preset : presets_) {
      // Before addItem(), count() is the index the preset is about to get: for ids a, b, c and the
      // default b, it is 1 when b comes up. With duplicate ids the first one stays selected.
      if (preset.id == settings_.defaultPresetId && selected < 0) selected = preset_->count();
      preset_->addItem(parentReportPresetLabel(l, preset), preset.id);
    }
    // A stored id that names no listed preset selects nothing.
    preset_->setCurrentIndex(selected);
  }
  {
    // An index of -1 leaves the box without a selection when the stored design is not in
    // designs().
    const QSignalBlocker block(design_);
    const auto& all = designs();
    const auto found = std::find(all.begin(), all.end(), settings_.defaultTemplate);
    design_->setCurrentIndex(found == all.end() ? -1 : static_cast<int>(found - all.begin()));
  }
  {
    const QSignalBlocker block(weekday_);
    // Looks up the day number, not the index: a stored 5 selects index 4, and a number outside 1
    // to 7 gives -1 and selects nothing.
    weekday_->setCurrentIndex(weekday_->findData(settings_.weeklyReportWeekday));
  }
  for (auto [box, on] : {std::pair{finance_, settings_.includeFinanceByDefault},
                         std::pair{phone_, settings_.includeTeacherPhone},
                         std::pair{signature_, settings_.includeSignature}}) {
    // setChecked() does not emit clicked but does emit toggled; the blocker keeps that from any
    // listener too.
    const QSignalBlocker block(box);
    box->setChecked(on);
  }
}

// Only the bar reacts; the drop-downs and switches stay enabled.
void ParentReportDefaultsForm::setSaving(bool saving) { progress_->setVisible(saving); }

// settings_ stays as it was, so the host has to answer with setSettings() before the next change;
// until then a further copy starts from the older values.
void ParentReportDefaultsForm::change(const ParentReportSettings::Changes& changes) {
  if (onSave_) onSave_(settings_.copyWith(changes));
}

}  // namespace quorvi
