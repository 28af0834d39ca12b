/*
 * Lays out the last step of the form: a read-only summary, the price with quick chips, homework,
 * notes and the save button. Everything is built once in the constructor and the inputs are not
 * stored, so handlers carry copies of the callbacks they need. The text fields come from the
 * caller and become children of the step; Qt deletes children with their parent, so a caller that
 * wants to reuse a field must reparent it before the step is destroyed. Changing the price and
 * saving are left to callbacks.
 */
#include "features/sessions/presentation/widgets/add_edit_session/session_details_step.h"

#include "core/input/digit_input_filter.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/currency_formatter.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/filters/filter_choice_chip.h"
#include "features/sessions/presentation/widgets/add_edit_session/add_edit_session_kit.h"
#include "l10n/app_localizations.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quorvi {

namespace {

inline constexpr MaterialIcon kDetailsPersonIcon{0xe7fd, MaterialIconStyle::rounded};
inline constexpr MaterialIcon kDetailsDateIcon{0xe935, MaterialIconStyle::rounded};
inline constexpr MaterialIcon kDetailsTimeIcon{0xe8b5, MaterialIconStyle::rounded};
inline constexpr MaterialIcon kDetailsDurationIcon{0xe425, MaterialIconStyle::rounded};
inline constexpr MaterialIcon kDetailsSaveIcon{0xe161, MaterialIconStyle::rounded};

// Icon and label at the start, the value in bold at the end.
QWidget* buildSummaryRow(const MaterialIcon& icon, const QString& label, const QString& value, QWidget* parent,
                         QList<QWidget*>& values) {
  auto* row = new QWidget(parent);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 10, 0, 10);
  line->setSpacing(10);
  line->addWidget(new SessionFormIcon(icon, 20, themetext::color(&AppColorScheme::primary), row));
  line->addWidget(sessionFormText(label, &AppTextTheme::bodyMedium, &AppColorScheme::onSurfaceVariant, 0, 1), 1);
  auto* shown = sessionFormText(value, &AppTextTheme::bodyMedium, &AppColorScheme::onSurface, 700, 1);
  shown->setObjectName(QStringLiteral("summaryValue"));
  shown->setHorizontalAlignment(Qt::AlignTrailing);
  line->addWidget(shown, 1);
  // The list grows in call order, and that order gives the row numbers summaryValue() takes.
  values << shown;
  return row;
}

// Tells the two field kinds apart with qobject_cast; another widget type or null is left
// unchanged. The minimum height goes to the one-line field alone, as the multi-line ones get a
// fixed height in the constructor.
void styleDetailsField(QWidget* field, const QString& hint) {
  if (auto* edit = qobject_cast<QLineEdit*>(field)) {
    edit->setPlaceholderText(hint);
    edit->setMinimumHeight(44);
  } else if (auto* text = qobject_cast<QPlainTextEdit*>(field)) {
    text->setPlaceholderText(hint);
  }
}

}  // namespace

QString SessionDetailsStep::beneficiaryName(const AppLocalizations& texts, bool isGroupSession,
                                            const std::optional<StudentGroup>& group,
                                            const std::optional<Student>& student,
                                            const std::optional<QString>& targetName) {
  // A given target name wins over both selections, even when its text is empty, since the test
  // asks whether the optional holds a value.
  if (targetName) return *targetName;
  // The flag decides which selection counts: a group lesson with just a student selected shows the
  // generic group word, not the student's name.
  if (isGroupSession) return group ? group->name : texts.pick(u"المجموعة", u"Group");
  return student ? student->name : texts.pick(u"طالب", u"Student");
}

SessionDetailsStep::SessionDetailsStep(Inputs in, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("SessionDetailsStep"));
  const AppLocalizations& t = AppLocalizations::of(parent != nullptr ? parent : this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(sessionFormText(t.pick(u"ملخص بيانات الحصة المجدولة", u"Scheduled Session Summary"),
                                    &AppTextTheme::titleMedium, &AppColorScheme::onSurface, 700, 1));
  column->addSpacing(12);

  auto* summary = new SessionFormTile({themetext::color(&AppColorScheme::surfaceContainerLowest),
                                       themetext::color(&AppColorScheme::outlineVariant, 0.6), 1, 14},
                                      {}, this);
  summary->setObjectName(QStringLiteral("sessionSummaryCard"));
  auto* rows = new QVBoxLayout(summary);
  rows->setContentsMargins(16, 4, 16, 4);
  rows->setSpacing(0);
  const QString lang = t.isEnglish() ? QStringLiteral("en") : QStringLiteral("ar");
  // The selected time replaces whatever time selectedDate carries: 10 March 09:00 with a selected
  // 17:30 shows 17:30. Without a selected time the row stays, with an empty value.
  const QString time =
      in.selectedTime ? AppDateFormatter::time(lang, QDateTime(in.selectedDate.date(), *in.selectedTime)) : QString();
  const QString duration = QString::number(in.durationMinutes) + t.pick(u" دقيقة", u" mins");
  // These four calls fix the row numbers 0 to 3; a row added in between shifts the later ones for
  // callers of summaryValue().
  rows->addWidget(buildSummaryRow(kDetailsPersonIcon, t.pick(u"المستفيد", u"Beneficiary"),
                                  beneficiaryName(t, in.isGroupSession, in.selectedGroup, in.selectedStudent,
                                                  in.targetName),
                                  summary, summaryValues_));
  rows->addWidget(sessionFormDivider(summary));
  rows->addWidget(buildSummaryRow(kDetailsDateIcon, t.pick(u"التاريخ", u"Date"),
                                  AppDateFormatter::date(lang, in.selectedDate), summary,
                                  summaryValues_));
  rows->addWidget(sessionFormDivider(summary));
  rows->addWidget(buildSummaryRow(kDetailsTimeIcon, t.pick(u"وقت الحصة", u"Session Time"), time, summary,
                                  summaryValues_));
  rows->addWidget(sessionFormDivider(summary));
  rows->addWidget(buildSummaryRow(kDetailsDurationIcon, t.pick(u"المدة الزمنية", u"Duration"), duration, summary,
                                  summaryValues_));
  column->addWidget(summary);

  // Becomes a child of the step here, so it is deleted with it.
  if (in.extraContent != nullptr) {
    column->addSpacing(12);
    in.extraContent->setParent(this);
    column->addWidget(in.extraContent);
  }

  column->addSpacing(18);
  // The price is in the currency the lesson is billed in.
  const QString currency = in.isGroupSession ? (in.selectedGroup ? in.selectedGroup->currency : QString())
                                             : (in.selectedStudent ? in.selectedStudent->currency : QString());
  // EGP stands in when the chosen side has no selection or an empty currency. In a group lesson
  // the student's currency is not consulted.
  const QString currencyLabel = CurrencyFormatter::label(currency.isEmpty() ? QStringLiteral("EGP") : currency, lang);
  priceLabel_ = sessionFormText(t.pick(u"سعر الحصة للمستفيد (%1)", u"Session price for beneficiary (%1)").arg(currencyLabel),
                                &AppTextTheme::labelLarge, &AppColorScheme::onSurface, 600, 1);
  column->addWidget(priceLabel_);
  column->addSpacing(6);
  // Each text field may be null, and then its title is shown without a field.
  if (in.priceController != nullptr) {
    styleDetailsField(in.priceController, t.pick(u"أدخل سعر الحصة...", u"Enter session price..."));
    in.priceController->setInputMethodHints(Qt::ImhDigitsOnly);
    // A validator already on the field is kept, which also stops a field reused by a later step
    // from gathering one filter per build. The new filter is parented to the field and lives as
    // long as it does.
    if (!in.priceController->validator()) in.priceController->setValidator(new DigitInputFilter(in.priceController));
    // setParent() hides a widget, so a field that was visible under another parent needs the
    // show() that follows.
    in.priceController->setParent(this);
    in.priceController->show();
    column->addWidget(in.priceController);
  }
  column->addSpacing(8);
  auto* chips = new QWidget(this);
  auto* chipRow = new QHBoxLayout(chips);
  chipRow->setContentsMargins(0, 0, 0, 0);
  chipRow->setSpacing(8);
  // The number is both the callback's argument and part of the chip's object name, so each must be
  // unique: the +20 chip reports 20 and is named price-chip-20, the -10 chip is named
  // price-chip--10. The value -999 is a marker the callback has to recognise, not an amount to
  // subtract.
  const std::pair<QString, int> chipDefs[] = {{t.pick(u"مجاني", u"Free"), -999},
                                              {t.pick(u"الافتراضي", u"Default"), 0},
                                              {QStringLiteral("+10"), 10},
                                              {QStringLiteral("+20"), 20},
                                              {QStringLiteral("-10"), -10}};
  for (const auto& [label, delta] : chipDefs) {
    // The inputs are gone once the constructor returns, so the lambda takes its own copy of the
    // callback.
    auto adjust = in.onAdjustPrice;
    // A structured binding cannot be captured by a lambda before C++20; this plain copy can.
    const int d = delta;
    // Selected is passed as false throughout: the chips act as buttons, and the step does not
    // track which was tapped.
    auto* chip = new FilterChoiceChip({label, false, [adjust, d] {
                                         if (adjust) adjust(d);
                                       }},
                                      chips);
    chip->setObjectName(QStringLiteral("price-chip-%1").arg(delta));
    chipRow->addWidget(chip);
  }
  chipRow->addStretch(1);
  column->addWidget(sessionFormChipStrip(chips, this));

  // The homework texts are Arabic in both languages.
  column->addSpacing(14);
  column->addWidget(sessionFormText(QStringLiteral("الواجب المنزلي"), &AppTextTheme::labelLarge,
                                    &AppColorScheme::onSurface, 600, 1));
  column->addSpacing(6);
  if (in.homeworkController != nullptr) {
    styleDetailsField(in.homeworkController, QStringLiteral("اكتب الواجب المطلوب من الطالب أو المجموعة..."));
    in.homeworkController->setFixedHeight(64);
    in.homeworkController->setParent(this);
    in.homeworkController->show();
    column->addWidget(in.homeworkController);
  }
  column->addSpacing(14);
  column->addWidget(sessionFormText(t.pick(u"ملاحظات إضافية", u"Additional Notes"), &AppTextTheme::labelLarge,
                                    &AppColorScheme::onSurface, 600, 1));
  column->addSpacing(6);
  if (in.notesController != nullptr) {
    styleDetailsField(in.notesController, t.pick(u"اكتب ملاحظات الحصة هنا...", u"Write session notes here..."));
    in.notesController->setFixedHeight(86);
    in.notesController->setParent(this);
    in.notesController->show();
    column->addWidget(in.notesController);
  }
  column->addSpacing(20);
  save_ = new AppButton(in.isEditing ? t.pick(u"حفظ وتعديل الحصة", u"Save and Edit Session")
                                     : t.pick(u"تأكيد وحفظ الحصة مجدولة", u"Confirm and Save Scheduled"),
                        AppButtonVariant::primary, AppButtonSize::lg, this);
  save_->setObjectName(QStringLiteral("saveSessionButton"));
  save_->setButtonIcon(kDetailsSaveIcon);
  save_->setFullWidth(true);
  // The action is set in both states; saveEnabled just switches the button's loading state, hence
  // the negation below.
  save_->setOnPressed(in.onSave);
  save_->setLoading(!in.saveEnabled);
  column->addWidget(save_);
  column->addStretch(1);
}

QString SessionDetailsStep::priceLabel() const { return priceLabel_ != nullptr ? priceLabel_->text() : QString(); }

// QList::value() gives null for a row out of range, so -1 or 4 returns an empty string. The cast
// holds because buildSummaryRow() puts nothing but StyledText labels into the list.
QString SessionDetailsStep::summaryValue(int row) const {
  auto* value = static_cast<StyledText*>(summaryValues_.value(row));
  return value != nullptr ? value->text() : QString();
}

// Found by object name among all descendants; a delta without a chip, such as 5, gives null.
QWidget* SessionDetailsStep::priceChip(int delta) const {
  return findChild<QWidget*>(QStringLiteral("price-chip-%1").arg(delta));
}

}  // namespace quorvi
