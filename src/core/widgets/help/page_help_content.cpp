/*
 * Turns a help topic into the texts its sheet shows. The topic's name is the key: helpContent()
 * builds three text ids from it, looks them up in the given localization and splits the points
 * text into lines. The same name is used in the widgets' object names, so renaming one here
 * affects both the lookups and those names.
 */
#include "core/widgets/help/page_help_content.h"

#include "l10n/app_localizations.h"

namespace quorvi {

namespace {

// The text ids are "pageHelp" + the capitalised topic name + the part.
QString textIdOf(HelpTopic topic, QStringView part) {
  QString name = helpTopicName(topic);
  // Indexing needs a non-empty name, so each topic must have its case in helpTopicName(). For
  // example, studentDetail with the part Title becomes pageHelpStudentDetailTitle.
  name[0] = name[0].toUpper();
  return QStringLiteral("pageHelp") + name + part.toString();
}

}  // namespace

QString helpTopicName(HelpTopic topic) {
  // There is no default case, which lets compilers warn when a new topic has no name here.
  switch (topic) {
    case HelpTopic::home: return QStringLiteral("home");
    case HelpTopic::students: return QStringLiteral("students");
    case HelpTopic::studentDetail: return QStringLiteral("studentDetail");
    case HelpTopic::privateStudent: return QStringLiteral("privateStudent");
    case HelpTopic::groups: return QStringLiteral("groups");
    case HelpTopic::groupDetail: return QStringLiteral("groupDetail");
    case HelpTopic::schedule: return QStringLiteral("schedule");
    case HelpTopic::weeklySchedule: return QStringLiteral("weeklySchedule");
    case HelpTopic::addSession: return QStringLiteral("addSession");
    case HelpTopic::attendanceLog: return QStringLiteral("attendanceLog");
    case HelpTopic::payments: return QStringLiteral("payments");
    case HelpTopic::reports: return QStringLiteral("reports");
    case HelpTopic::parentReports: return QStringLiteral("parentReports");
    case HelpTopic::settings: return QStringLiteral("settings");
  }
  // Reached only with a value that is not one of the listed topics.
  return {};
}

QStringList helpPointsFromBody(QStringView body) {
  QStringList points;
  for (QStringView line : body.split(u'\n')) {
    // Trimming serves only the blank test, and the line is stored as it came: a body of "a", an
    // empty line and "  b" gives the two points "a" and "  b". An empty body gives an empty list.
    if (!line.trimmed().isEmpty()) points.append(line.toString());
  }
  return points;
}

PageHelpContent helpContent(const AppLocalizations& localizations, HelpTopic topic) {
  const QString title = textIdOf(topic, u"Title");
  const QString summary = textIdOf(topic, u"Summary");
  const QString points = textIdOf(topic, u"Points");
  // The points are copied out of the body text, so the result does not depend on the looked-up
  // string staying alive.
  return {localizations.text(TextId{title}), localizations.text(TextId{summary}),
          helpPointsFromBody(localizations.text(TextId{points}))};
}

}  // namespace quorvi
