/*
 * Configures a scrollable segmented bar with the five tabs of the student page and maps each tab
 * to a fixed string key. Labels and icons are handed to the base class as parallel lists.
 */
#include "features/student_detail/presentation/widgets/student_detail_primary_tab_bar.h"

#include "l10n/app_localizations.h"

namespace quorvi {

QStringList StudentDetailPrimaryTabBar::tabLabels(const AppLocalizations& l10n) {
  return {l10n.pick(u"الطالب", u"Student"), l10n.pick(u"الحصص", u"Sessions"), l10n.pick(u"ولي الأمر", u"Guardian"),
          l10n.pick(u"المالية", u"Finance"), l10n.pick(u"الأداء الأكاديمي", u"Academic Performance")};
}

namespace {

QuorviSegmentedTabBar::Options studentDetailTabOptions() {
  QuorviSegmentedTabBar::Options options;
  options.scrollable = true;
  // Icons pair with tabLabels() by position, so a tab added or moved there needs the same change
  // here.
  options.icons = {QuorviGlyph::student, QuorviGlyph::schedule, QuorviGlyph::parents, QuorviGlyph::wallet,
                   QuorviGlyph::reports};
  return options;
}

}  // namespace

// Keys are not translated, so they stay the same in both languages.
QString studentDetailTabKey(StudentDetailPrimaryTab tab) {
  switch (tab) {
    case StudentDetailPrimaryTab::student: return QStringLiteral("student-detail-tab-student");
    case StudentDetailPrimaryTab::lessons: return QStringLiteral("student-detail-tab-lessons");
    case StudentDetailPrimaryTab::guardian: return QStringLiteral("student-detail-tab-guardian");
    case StudentDetailPrimaryTab::finance: return QStringLiteral("student-detail-tab-finance");
    // The report sits in its tab directly, with no scroll page of its own.
    case StudentDetailPrimaryTab::report: return {};
  }
  return {};
}

// The base class is not yet constructed when these arguments are evaluated, so the language is
// taken from the parent instead of this bar.
StudentDetailPrimaryTabBar::StudentDetailPrimaryTabBar(QWidget* parent)
    : QuorviSegmentedTabBar(tabLabels(AppLocalizations::of(parent)), studentDetailTabOptions(), parent) {
  setObjectName(QStringLiteral("student-detail-primary-tabs"));
}

}  // namespace quorvi
