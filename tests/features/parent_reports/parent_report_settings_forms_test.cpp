// The branding and defaults forms, given settings and a recording save.
#include "features/parent_reports/presentation/widgets/settings/parent_report_branding_form.h"
#include "features/parent_reports/presentation/widgets/settings/parent_report_defaults_form.h"
#include "features/parent_reports/presentation/widgets/settings/parent_report_settings_panel.h"

#include "../../core/widgets/motion/ui_kit_test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

// Fills every identity field that the tests compare, so a form that loses one on saving fails the
// comparison of the whole struct.
ParentReportSettings storedSettings() {
  ParentReportSettings s;
  s.identity.prefix = u"Mr."_s;
  s.identity.name = u"Omar"_s;
  s.identity.subject = u"Physics"_s;
  s.identity.centerName = u"Nour"_s;
  s.identity.phone = u"01001234567"_s;
  s.identity.logoPath = u"/logo.png"_s;
  s.identity.signaturePath = u"/sign.png"_s;
  s.customFooter = u"See you next week"_s;
  // Names the custom preset that presets() adds, so the preset box has something to select.
  s.defaultPresetId = u"d2"_s;
  s.defaultTemplate = ParentReportTemplate::professional;
  s.weeklyReportWeekday = 6;
  s.includeSignature = true;
  return s;
}

// The custom presets come after the built-in ones, and the tests rely on their positions in the
// box: "Short" is selected by its id, and w1 sits at index 2.
std::vector<ParentReportPreset> presets() {
  std::vector<ParentReportPreset> all = ParentReportPreset::builtIns();
  all.push_back({.id = u"d2"_s, .name = u"Short"_s, .kind = ParentReportKind::daily});
  all.push_back({.id = u"w1"_s, .name = u"weekly"_s, .kind = ParentReportKind::weekly});
  return all;
}

class ParentReportSettingsFormsTest : public uikit::UiKitTest {
protected:
  // Light theme in English, because most expected labels are English; a test that needs Arabic
  // switches before it builds its form.
  void SetUp() override {
    UiKitTest::SetUp();
    uikit::useTheme(true, false);
  }
  std::vector<ParentReportSettings> saved;
  // Only records. The form is not told the outcome, so it keeps its old settings until a test
  // passes in new ones.
  ParentReportBrandingForm::OnSave record() {
    return [this](const ParentReportSettings& s) { saved.push_back(s); };
  }
};

TEST_F(ParentReportSettingsFormsTest, BrandingSavesTrimmedFieldsAndClearsTheFooter) {
  struct Case {
    const char* name;
    QString footer;
    QString blank;  // typed into prefix, subject, centre and phone
  };
  // An emptied footer and one of nothing but white space must give the same result: no footer at
  // all.
  const Case cases[] = {{"footer emptied", u""_s, u""_s}, {"footer of spaces", u"  \n "_s, u"   "_s}};
  for (const Case& c : cases) {
    saved.clear();
    auto* form = new ParentReportBrandingForm(storedSettings(), false, record(), window);
    layout->addWidget(form);
    form->footerField()->setPlainText(c.footer);
    for (QLineEdit* f : {form->prefixField(), form->subjectField(), form->centerField(), form->phoneField()}) {
      f->setText(c.blank);
    }
    form->nameField()->setText(u"  Omar Adel "_s);
    // Flips the switch from on to off. That alone must not save: exactly one save is expected
    // after the button is clicked.
    form->brandingSwitch()->click();
    form->saveButton()->click();
    ASSERT_EQ(saved.size(), 1u) << c.name;
    ParentReportSettings expected = storedSettings();
    // Prefix, subject, centre and phone become empty and the name is trimmed, while the logo and
    // signature paths, which the test never touches, must come through unchanged.
    expected.identity = {.prefix = {}, .name = u"Omar Adel"_s, .subject = {}, .centerName = {}, .phone = {},
                         .logoPath = u"/logo.png"_s, .signaturePath = u"/sign.png"_s};
    expected.customFooter.reset();
    expected.showQuorviBranding = false;
    EXPECT_EQ(saved[0], expected) << c.name;
    // Takes the form out of the window and the layout before the next round adds its own.
    delete form;
  }
}

TEST_F(ParentReportSettingsFormsTest, BlankNameIsRefusedAndNothingIsSaved) {
  for (const bool english : {true, false}) {
    // Set before the form is built, so that its texts are in the language of this round.
    uikit::useTheme(english, false);
    saved.clear();
    auto* form = new ParentReportBrandingForm(storedSettings(), false, record(), window);
    layout->addWidget(form);
    // Not empty as typed, but nothing is left after trimming, so it has to count as missing.
    form->nameField()->setText(u"   "_s);
    EXPECT_EQ(form->nameError(), QString());  // not checked while typing
    form->saveButton()->click();
    EXPECT_TRUE(saved.empty());
    EXPECT_EQ(form->nameError(), english ? u"Enter the teacher name"_s : u"أدخل اسم المعلم"_s);
    // A footer kept as typed is saved trimmed once the name is there.
    form->nameField()->setText(u"Omar"_s);
    form->footerField()->setPlainText(u" Thanks \n"_s);
    form->saveButton()->click();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].customFooter, u"Thanks"_s);
    // The successful save also clears the message left by the refused one.
    EXPECT_EQ(form->nameError(), QString());
    delete form;
  }
}

TEST_F(ParentReportSettingsFormsTest, EachDefaultsChangeSavesOneSetting) {
  const ParentReportSettings base = storedSettings();
  auto* form = new ParentReportDefaultsForm(base, presets(), false, record(), window);
  layout->addWidget(form);
  EXPECT_EQ(form->presetBox()->currentText(), u"Short"_s);
  EXPECT_EQ(form->presetBox()->itemText(0), u"Full report"_s);
  // This is the custom preset w1: its stored name "weekly" is shown as a translated label, whereas
  // "Short" is shown as it is.
  EXPECT_EQ(form->presetBox()->itemText(2), u"Weekly (formal)"_s);
  EXPECT_EQ(form->designBox()->currentText(), u"Professional"_s);
  EXPECT_EQ(form->weekdayBox()->currentText(), u"Saturday"_s);

  struct Case {
    const char* name;
    std::function<void()> act;
    // Applied to the base settings to get the expected result, so each case names just the one
    // setting that may differ.
    ParentReportSettings::Changes change;
  };
  // The boxes are driven by emitting activated(), the signal for a choice made by the user;
  // setting the index from code does not send it. The index is a position: weekday 0 is saved as
  // 1, and preset 2 is saved by its id, w1.
  const Case cases[] = {
      {"preset", [&] { Q_EMIT form->presetBox()->activated(2); }, {.defaultPresetId = u"w1"_s}},
      {"design", [&] { Q_EMIT form->designBox()->activated(4); }, {.defaultTemplate = ParentReportTemplate::minimal}},
      {"weekday", [&] { Q_EMIT form->weekdayBox()->activated(0); }, {.weeklyReportWeekday = 1}},
      {"finance", [&] { form->financeSwitch()->click(); }, {.includeFinanceByDefault = true}},
      {"phone", [&] { form->phoneSwitch()->click(); }, {.includeTeacherPhone = false}},
      {"signature", [&] { form->signatureSwitch()->click(); }, {.includeSignature = false}},
  };
  for (const Case& c : cases) {
    saved.clear();
    // Undoes the previous case. It runs after `saved` is cleared, so if redrawing the controls
    // caused a save, the count below would be 2.
    form->setSettings(base, presets());
    c.act();
    ASSERT_EQ(saved.size(), 1u) << c.name;
    EXPECT_EQ(saved[0], base.copyWith(c.change)) << c.name;
  }
  // Switching the signature off keeps the identity, design and weekly day.
  EXPECT_EQ(saved[0].identity, base.identity);
  // `saved` still holds the last case, the signature one, at this point.
  EXPECT_EQ(saved[0].defaultTemplate, ParentReportTemplate::professional);
  EXPECT_EQ(saved[0].weeklyReportWeekday, 6);

  // New settings from the host redraw the controls without saving again.
  saved.clear();
  form->setSettings(base.copyWith({.includeSignature = false, .weeklyReportWeekday = 2}), presets());
  EXPECT_FALSE(form->signatureSwitch()->isChecked());
  EXPECT_EQ(form->weekdayBox()->currentText(), u"Tuesday"_s);
  // A default that names a deleted preset selects nothing.
  form->setSettings(base.copyWith({.defaultPresetId = u"gone"_s}), presets());
  // Index -1 is an empty selection in a combo box; the form must not fall back to the first
  // preset.
  EXPECT_EQ(form->presetBox()->currentIndex(), -1);
  // Covers both calls to setSettings since the list was cleared.
  EXPECT_TRUE(saved.empty());
}

TEST_F(ParentReportSettingsFormsTest, WhileSavingBothFormsSaySo) {
  auto* panel = new ParentReportSettingsPanel(storedSettings(), presets(), false, record(), window);
  layout->addWidget(panel);
  // Gives the panel its size and lets pending events run before visibility is checked, since
  // isVisible() is true only when all the parents are shown too.
  window->resize(700, 1200);
  testing::processEvents();
  ParentReportBrandingForm* branding = panel->brandingForm();
  ParentReportDefaultsForm* defaults = panel->defaultsForm();
  EXPECT_TRUE(branding->saveButton()->isEnabled());
  EXPECT_FALSE(defaults->savingBar()->isVisible());

  branding->nameField()->setText(u"Typed"_s);
  // Brings new settings and the saving flag in one call, as when a save of the other form is under
  // way while a name is being typed.
  panel->update(storedSettings().copyWith({.includeTeacherPhone = false}), presets(), true);
  EXPECT_TRUE(branding->isSaving());
  EXPECT_FALSE(branding->saveButton()->isEnabled());
  EXPECT_TRUE(branding->saveButton()->text().isEmpty());  // the spinner stands in for the label
  EXPECT_FALSE(branding->brandingSwitch()->isEnabled());
  EXPECT_TRUE(defaults->savingBar()->isVisible());
  EXPECT_TRUE(defaults->phoneSwitch()->isEnabled());  // the defaults stay usable
  EXPECT_FALSE(defaults->phoneSwitch()->isChecked());
  // The branding fields keep what was typed; a save starts from the new settings.
  EXPECT_EQ(branding->nameField()->text(), u"Typed"_s);
  // Ends the saving state with the same settings, which makes the save button usable again.
  panel->update(storedSettings().copyWith({.includeTeacherPhone = false}), presets(), false);
  branding->saveButton()->click();
  ASSERT_EQ(saved.size(), 1u);
  // The phone setting came with the update and the name from the field: a save lays the typed
  // fields over the newest settings, not over those the form was built with. Otherwise it would
  // undo the change made meanwhile.
  EXPECT_FALSE(saved[0].includeTeacherPhone);
  EXPECT_EQ(saved[0].identity.name, u"Typed"_s);
}

}  // namespace
}  // namespace quorvi
