/*
 * Asks whether a new session should be added over colliding ones and hands back the answer as a
 * future of bool. show() creates the dialog, whose constructor builds title, content column and
 * buttons through the helpers here and passes them ready-made to AppDialog. It then finds the
 * parts it exposes again, the buttons by position and the texts by object name, so helpers and
 * constructor must agree on both. The static text functions work from their arguments alone and
 * can be called without a dialog.
 */
#include "features/sessions/presentation/widgets/session_conflict_dialog.h"

#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "features/schedule/presentation/widgets/recurring_conflict_dialog.h"
#include "features/sessions/presentation/widgets/add_edit_session/add_edit_session_kit.h"
#include "l10n/app_localizations.h"

#include <QFrame>
#include <QVBoxLayout>


namespace quorvi {

namespace {

inline constexpr MaterialIcon kSessionConflictWarningIcon{0xe002, MaterialIconStyle::rounded};
constexpr int kSessionConflictMaxWidth = 520;

// The name is a lookup key, not decoration: the constructor searches for "summary" and
// "newSessionRange", and renaming either label in one place alone would leave its accessor
// returning null.
StyledText* sessionConflictText(const QString& text, AppTextStyle AppTextTheme::*role, QColor AppColorScheme::*color,
                                const char* name) {
  auto* label = new StyledText(text, themetext::font(role), themetext::color(color));
  label->setObjectName(QLatin1String(name));
  label->setMaxLines(0);
  return label;
}

QWidget* sessionConflictDivider() {
  // 16 units high with the line in its middle.
  auto* box = new QWidget();
  box->setFixedHeight(16);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(sessionFormDivider(box), 0, Qt::AlignVCenter);
  return box;
}

QWidget* sessionConflictContent(const std::vector<SessionConflict>& conflicts, const Session& session,
                                const AppLocalizations& texts) {
  auto* content = new QWidget();
  content->setMaximumWidth(kSessionConflictMaxWidth);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  // Zero spacing leaves the gaps to the addSpacing calls and the 16-unit dividers; a layout
  // default would be added on top of them.
  column->setSpacing(0);
  column->addWidget(sessionConflictText(SessionConflictDialog::summaryOf(conflicts.size(), texts),
                                        &AppTextTheme::bodyMedium, &AppColorScheme::onSurfaceVariant, "summary"));
  column->addSpacing(12);
  bool first = true;
  for (const SessionConflict& conflict : conflicts) {
    // The divider goes before each row except the first, so three conflicts get two dividers and a
    // single one gets none. An empty list adds no row but keeps the texts around it.
    if (!first) column->addWidget(sessionConflictDivider());
    first = false;
    column->addWidget(new ConflictOccurrence(conflict, texts));
  }
  column->addSpacing(16);
  column->addWidget(sessionConflictText(texts.pick(u"الحصة الجديدة", u"New session"), &AppTextTheme::labelLarge,
                                        &AppColorScheme::onSurface, "newSessionLabel"));
  column->addSpacing(4);
  column->addWidget(sessionConflictText(SessionConflictDialog::newSessionRangeOf(session, texts),
                                        &AppTextTheme::bodyMedium, &AppColorScheme::onSurface, "newSessionRange"));
  column->addSpacing(16);
  column->addWidget(sessionConflictText(
      texts.pick(u"هل تريد إضافة هذه الحصة رغم التعارض؟", u"Do you want to add this session anyway?"),
      &AppTextTheme::bodyMedium, &AppColorScheme::onSurface, "question"));
  return content;
}

// The order of the returned list is a contract: the constructor reads index 0 as Cancel and index
// 1 as Add Anyway.
QList<QWidget*> sessionConflictActions(const AppLocalizations& texts) {
  auto* cancel = new AppButton(texts.pick(u"إلغاء", u"Cancel"), AppButtonVariant::text, AppButtonSize::md);
  cancel->setObjectName(QStringLiteral("cancelButton"));
  // The button passes itself as the starting point for closing, because the dialog object does not
  // exist yet when its actions are built.
  cancel->setOnPressed([cancel] { AppDialog::closeWith(cancel, false); });
  auto* add = new AppButton(texts.pick(u"إضافة رغم التعارض", u"Add Anyway"), AppButtonVariant::danger,
                            AppButtonSize::md);
  add->setObjectName(QStringLiteral("addAnywayButton"));
  add->setOnPressed([add] { AppDialog::closeWith(add, true); });
  return {cancel, add};
}

}  // namespace

// Content and actions are arguments of the base constructor, so they are built before any member
// of this class. C++ leaves the order among these arguments open; the helpers must not rely on one
// another having run.
SessionConflictDialog::SessionConflictDialog(const std::vector<SessionConflict>& conflicts, const Session& session,
                                             const AppLocalizations& texts, QWidget* parent)
    : AppDialog(kSessionConflictWarningIcon, AppTheme::current().scheme.error, titleOf(conflicts.size(), texts),
                sessionConflictContent(conflicts, session, texts), sessionConflictActions(texts), parent) {
  setObjectName(QStringLiteral("SessionConflictDialog"));
  // value() gives a null pointer for an index past the end, so a shorter action list leaves the
  // member null instead of reading out of range.
  cancel_ = qobject_cast<AppButton*>(actions().value(0));
  addAnyway_ = qobject_cast<AppButton*>(actions().value(1));
  summary_ = content()->findChild<StyledText*>(QStringLiteral("summary"));
  range_ = content()->findChild<StyledText*>(QStringLiteral("newSessionRange"));
}

// Searches the content anew at each call, so there is no separate list to keep in step with the
// widgets.
QList<ConflictOccurrence*> SessionConflictDialog::rows() const {
  return content()->findChildren<ConflictOccurrence*>();
}

QString SessionConflictDialog::titleOf(size_t conflictCount, const AppLocalizations& texts) {
  return conflictCount > 1 ? texts.pick(u"يوجد أكثر من تعارض في الموعد", u"Multiple schedule conflicts")
                           : texts.pick(u"يوجد تعارض في الموعد", u"Schedule conflict");
}

QString SessionConflictDialog::summaryOf(size_t conflictCount, const AppLocalizations& texts) {
  // Zero is treated like one and gets the sentence without a number. A count of 3 gives "This
  // session conflicts with 3 existing sessions."
  if (conflictCount <= 1) {
    return texts.pick(u"توجد حصة أخرى في نفس توقيت هذه الحصة.",
                      u"Another session is already scheduled during this time.");
  }
  // QString::number ignores the locale, which keeps the digits the same in the Arabic sentence.
  const QString count = QString::number(conflictCount);
  return texts.isEnglish() ? QStringLiteral("This session conflicts with %1 existing sessions.").arg(count)
                           : QStringLiteral("هذه الحصة تتعارض مع %1 حصص موجودة بالفعل.").arg(count);
}

QString SessionConflictDialog::newSessionRangeOf(const Session& session, const AppLocalizations& texts) {
  // A missing, zero or negative duration falls back to 60. A start at 16:00 with 90 minutes ends
  // at 17:30, and without a duration at 17:00.
  const int minutes = session.durationMinutes && *session.durationMinutes > 0 ? *session.durationMinutes : 60;
  // A temporary conflict carries just the two times, so the new session's line is formatted by the
  // same function as conflict times.
  SessionConflict range;
  range.startsAt = session.scheduledAt;
  // Widening to 64 bits before multiplying keeps a very large minute count from overflowing int.
  range.endsAt = session.scheduledAt.addSecs(qint64(minutes) * 60);
  return ConflictOccurrence::timeLineOf(range, texts);
}

// The language is read from context once, at opening. The last argument, false, is the answer for
// a close that no button made.
QFuture<bool> SessionConflictDialog::show(QWidget* context, const std::vector<SessionConflict>& conflicts,
                                          const Session& session) {
  return AppDialog::showForAnswer(
      context, new SessionConflictDialog(conflicts, session, AppLocalizations::of(context)), false);
}

}  // namespace quorvi
