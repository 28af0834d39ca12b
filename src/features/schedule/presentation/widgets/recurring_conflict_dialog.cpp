/*
 * Turns the result of a recurring-lesson check into a yes-or-no question. show builds the dialog
 * and passes it to AppDialog, whose future carries the answer back. Free functions make the body
 * and the buttons before the dialog itself exists; the constructor then picks the parts it exposes
 * out again by object name or position, so those names and that order must stay in step.
 */
#include "features/schedule/presentation/widgets/recurring_conflict_dialog.h"

#include "core/theme/theme_applier.h"
#include "core/utils/app_date_formatter.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "l10n/app_localizations.h"

#include <QFrame>
#include <QVBoxLayout>


namespace quorvi {

namespace {

inline constexpr MaterialIcon kConflictWarningIcon{0xe002, MaterialIconStyle::rounded};

// The frame shows its palette colour only because automatic background filling is on. The callback
// reads the theme itself, so each run takes the scheme current at that moment.
QWidget* conflictDivider() {
  auto* line = new QFrame();
  line->setObjectName(QStringLiteral("conflictDivider"));
  line->setFixedHeight(1);
  line->setAutoFillBackground(true);
  ThemeApplier::restyleOnApply(line, [line] {
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, AppTheme::current().scheme.outlineVariant);
    line->setPalette(pal);
  });
  return line;
}

StyledText* conflictBodyText(const QString& text, const char* name) {
  auto* label = new StyledText(text, themetext::font(&AppTextTheme::bodyMedium),
                               themetext::color(&AppColorScheme::onSurfaceVariant));
  label->setObjectName(QLatin1String(name));
  label->setMaxLines(0);
  label->setHeightFactor(1.5);
  return label;
}

// The widgets start without a parent and get one as the layout takes them, so content owns them
// all. With no conflicts, the question follows the summary directly.
QWidget* conflictContent(const RecurringConflictCheckResult& result, const AppLocalizations& texts) {
  auto* content = new QWidget();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  column->addWidget(conflictBodyText(RecurringConflictDialog::summaryOf(result, texts), "summary"));
  bool first = true;
  for (const SessionConflict& conflict : result.conflicts) {
    // Dividers go only between entries: three conflicts get two, a single one none.
    if (!first) column->addWidget(conflictDivider());
    first = false;
    column->addWidget(new ConflictOccurrence(conflict, texts));
  }
  column->addWidget(conflictBodyText(texts.pick(u"هل تريد إنشاء جميع الحصص رغم هذه التعارضات؟",
                                                u"Do you want to create all sessions despite these conflicts?"),
                                     "question"));
  return content;
}

// The order matters: the constructor reads Cancel at position 0 and the create button at position
// 1.
QList<QWidget*> conflictActions(const AppLocalizations& texts) {
  auto* cancel = new AppButton(texts.pick(u"إلغاء", u"Cancel"), AppButtonVariant::text, AppButtonSize::md);
  cancel->setObjectName(QStringLiteral("cancelButton"));
  // The button stands in for the dialog, which does not exist yet when this handler is set.
  cancel->setOnPressed([cancel] { AppDialog::closeWith(cancel, false); });
  auto* create = new AppButton(texts.pick(u"إنشاء جميع الحصص رغم التعارض", u"Create All Anyway"),
                               AppButtonVariant::danger, AppButtonSize::md);
  create->setObjectName(QStringLiteral("createAnywayButton"));
  create->setOnPressed([create] { AppDialog::closeWith(create, true); });
  return {cancel, create};
}

}  // namespace

// ---------------------------------------------------------------- one entry

ConflictOccurrence::ConflictOccurrence(const SessionConflict& conflict, const AppLocalizations& texts,
                                       QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("conflictOccurrence"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  title_ = new StyledText(titleOf(conflict, texts), themetext::font(&AppTextTheme::titleSmall),
                          themetext::color(&AppColorScheme::onSurface));
  title_->setObjectName(QStringLiteral("title"));
  title_->setMaxLines(0);
  column->addWidget(title_);
  time_ = new StyledText(timeLineOf(conflict, texts), themetext::font(&AppTextTheme::bodySmall),
                         themetext::color(&AppColorScheme::onSurfaceVariant));
  time_->setObjectName(QStringLiteral("time"));
  time_->setMaxLines(0);
  column->addWidget(time_);
}

// A private session whose counterpart is Sara reads: Private session for "Sara". An empty name or
// any other source falls through to the generic text, so empty quotes never appear.
QString ConflictOccurrence::titleOf(const SessionConflict& conflict, const AppLocalizations& texts) {
  const QString quoted = QLatin1Char('"') + conflict.counterpartName + QLatin1Char('"');
  if (!conflict.counterpartName.isEmpty()) {
    if (conflict.source == SessionConflictSource::privateSession) {
      return texts.pick(u"حصة خاصة للطالب ", u"Private session for ") + quoted;
    }
    if (conflict.source == SessionConflictSource::groupSession) {
      return texts.pick(u"حصة للمجموعة ", u"Session for group ") + quoted;
    }
  }
  return texts.pick(u"حصة موجودة", u"Existing session");
}

// The weekday and date come from the start alone, so a session that ends after midnight shows no
// second date. Both languages use the Arabic comma.
QString ConflictOccurrence::timeLineOf(const SessionConflict& conflict, const AppLocalizations& texts) {
  const QString& lang = texts.localeName();
  return AppDateFormatter::weekdayDate(lang, conflict.startsAt) + QStringLiteral("، ") +
         AppDateFormatter::time(lang, conflict.startsAt) + QStringLiteral(" – ") +
         AppDateFormatter::time(lang, conflict.endsAt);
}

// ---------------------------------------------------------------- dialog

RecurringConflictDialog::RecurringConflictDialog(const RecurringConflictCheckResult& result,
                                                 const AppLocalizations& texts, QWidget* parent)
    : AppDialog(kConflictWarningIcon, AppTheme::current().scheme.error,
                texts.pick(u"يوجد أكثر من تعارض في الموعد", u"Multiple schedule conflicts"),
                conflictContent(result, texts), conflictActions(texts), parent) {
  setObjectName(QStringLiteral("RecurringConflictDialog"));
  // A missing position or a widget of another type gives null here, so callers of the button
  // getters depend on conflictActions keeping its order.
  cancel_ = qobject_cast<AppButton*>(actions().value(0));
  create_ = qobject_cast<AppButton*>(actions().value(1));
  // Must match the name given in conflictContent, or the member stays null.
  summary_ = content()->findChild<StyledText*>(QStringLiteral("summary"));
}

// Searches the widget tree on each call, so no separate list has to follow it.
QList<ConflictOccurrence*> RecurringConflictDialog::occurrences() const {
  return content()->findChildren<ConflictOccurrence*>();
}

// Filled in two steps: the plural helper picks the wording by the sessions checked, then arg
// replaces %1 with the sessions in conflict. For 3 of 12, English reads: Conflicts were found in 3
// of 12 sessions that will be created.
QString RecurringConflictDialog::summaryOf(const RecurringConflictCheckResult& result, const AppLocalizations& texts) {
  // Western digits, as the schedule's other counts; the noun agrees with
  // the number of sessions checked.
  return texts
      .pickPluralWestern(result.occurrencesChecked,
                         {.one = u"يوجد تعارض في %1 من أصل حصة واحدة سيتم إنشاؤها.",
                          .two = u"يوجد تعارض في %1 من أصل حصتين سيتم إنشاؤهما.",
                          .few = u"يوجد تعارض في %1 من أصل {count} حصص سيتم إنشاؤها.",
                          .other = u"يوجد تعارض في %1 من أصل {count} حصة سيتم إنشاؤها."},
                         {.one = u"Conflicts were found in %1 of 1 session that will be created.",
                          .other = u"Conflicts were found in %1 of {count} sessions that will be created."})
      .arg(result.occurrencesInConflict);
}

QFuture<bool> RecurringConflictDialog::show(QWidget* context, const RecurringConflictCheckResult& result) {
  return AppDialog::showForAnswer(context, new RecurringConflictDialog(result, AppLocalizations::of(context)),
                                  /*barrierDismissible=*/false);
}

}  // namespace quorvi
