/*
 * Shows the results of one exam as a scrolling page of sections, from a coloured summary panel
 * down to the score bands. The constructor joins roster and score rows with entries(), has the
 * figures computed once into stats_, and then runs the build functions, which all read stats_ and
 * return a widget for the page to adopt. Nothing recomputes later, so changed scores need a new
 * tab. Colours tied to the theme are given as functions and read again when the theme changes,
 * while the layout direction is read once during building. The print buttons go through
 * printCertificates(), which hands the chosen students to the callback given at construction.
 */
#include "features/groups/presentation/widgets/exams/exam_statistics_tab.h"

#include "core/theme/app_theme.h"
#include "core/theme/fixed_color.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/quorvi_avatar.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/empty_states/app_empty_state.h"
#include "core/widgets/forms/kit_flow_layout.h"
#include "features/certificates/domain/certificate_composer_args.h"
#include "features/groups/domain/exams/exam_score_format.h"
#include "features/groups/presentation/widgets/exams/exam_kit.h"
#include "l10n/app_localizations.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace quorvi {

namespace {

constexpr QRgb kStatsGreen = 0xFF1C9A66;
constexpr QRgb kStatsTeal = 0xFF1FAE96;
constexpr QRgb kStatsRed = 0xFFD33A3A;
constexpr QRgb kStatsAmber = 0xFFE08E0B;

// `medal` is the strong colour, used for the badge and as the base of the pill's text. `light` is
// the pill's fill in the light theme.
struct StatsMedal {
  QRgb medal;
  QRgb light;
};
// Ordered by rank, first place at index 0.
constexpr StatsMedal kStatsMedals[3] = {{0xFFF5A524, 0xFFFFF1D6}, {0xFF8C9AB3, 0xFFEDF1F7}, {0xFFC0743A, 0xFFFBE6D6}};

// Clamping keeps the index inside the table for any rank: 0 reads the first entry, 4 reads the
// third. placeText() treats ranks above 3 the same way, so colour and wording agree.
const StatsMedal& statsMedalOf(int rank) { return kStatsMedals[std::clamp(rank, 1, 3) - 1]; }

// An empty `color` falls back to the scheme's on-surface colour, which lets callers pass {} for
// ordinary text. `size` and `weight` are optional overrides of the text role.
StyledText* statsText(const QString& text, AppTextStyle AppTextTheme::*role, std::optional<double> size,
                      std::optional<int> weight, StyledText::ColorFn color, QWidget* parent) {
  return new StyledText(text, themetext::font(role, size, weight),
                        color ? std::move(color) : themetext::color(&AppColorScheme::onSurface), parent);
}

// For colours that stay the same in both themes; the returned function ignores the current scheme.
StyledText::ColorFn statsFixedColor(QColor c) {
  return [c] { return c; };
}

QFrame* statsDivider(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFixedHeight(1);
  line->setAutoFillBackground(true);
  ThemeApplier::followStyleSheet(line, [](const AppTheme& t) { return QString(QStringLiteral("background:%1;").arg(t.scheme.outlineVariant.name())); });
  return line;
}

// The small round rank badge laid on the avatar's bottom-end corner.
class StatsRankBadge final : public QWidget {
public:
  StatsRankBadge(int rank, QWidget* parent) : QWidget(parent), rank_(rank) { setFixedSize(20, 20); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QuorviSurfaces::card(AppTheme::current().scheme), 2));
    p.setBrush(QColor::fromRgba(statsMedalOf(rank_).medal));
    // The pen is 2 wide and centred on the outline, so moving the circle in by 1 keeps the whole
    // stroke inside the 20 by 20 widget. Without it the ring would be cut at the edges. The ring
    // has the card's colour, which sets the badge apart from the avatar under it.
    p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    QFont f = themetext::roleFont(&AppTextTheme::labelSmall, 10, 800);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(rect(), Qt::AlignCenter, QString::number(rank_));
  }

private:
  int rank_;
};

// A rounded pill whose colour pair depends on the theme's brightness, read
// again on every theme switch: {fill, ink} for dark, then for light.
QWidget* statsPill(const QString& text, std::pair<QColor, QColor> dark, std::pair<QColor, QColor> light,
                   QWidget* parent) {
  auto* pill = statsText(text, &AppTextTheme::labelSmall, 12, 700, [dark, light] {
    return AppTheme::current().scheme.isDark() ? dark.second : light.second;
  }, parent);
  // Has the style sheet's background painted; a QWidget subclass with its own painting does not
  // get one by default.
  pill->setAttribute(Qt::WA_StyledBackground);
  // The fill is written with its alpha (HexArgb), because the dark fill is translucent and a plain
  // name() would drop the alpha and paint it solid.
  ThemeApplier::followStyleSheet(pill, [dark, light](const AppTheme& t) {
    const QColor fill = t.scheme.isDark() ? dark.first : light.first;
    return QStringLiteral("background:%1;border-radius:11px;padding:3px 10px;").arg(fill.name(QColor::HexArgb));
  });
  // Keeps the pill from growing beyond the size its text asks for when the row has room to spare.
  pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  return pill;
}

// The roster tiles: four to a row from 640 px, else two with the first
// tile alone on the first row.
class StatsTileGrid final : public QWidget {
public:
  explicit StatsTileGrid(QWidget* parent) : QWidget(parent), grid_(new QGridLayout(this)) {
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(8);
  }
  // Lays out again even if the column count is unchanged, since the new tile has no cell yet.
  // Tiles appear in the order they are added.
  void addTile(QWidget* tile) {
    tiles_.push_back(tile);
    relayout(true);
  }
  [[nodiscard]] int columns() const { return columns_; }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    relayout(false);
  }

private:
  // Moves the tiles to new cells only when the column count changes or `force` is set, so ordinary
  // resizing within one width class costs nothing.
  void relayout(bool force) {
    const int columns = width() >= 640 ? 4 : 2;
    if (!force && columns == columns_) return;
    columns_ = columns;
    // Takes the tiles out of the grid before placing them again; otherwise a tile would hold two
    // cells. removeWidget() leaves the widget itself alive and parented.
    for (QWidget* t : tiles_) grid_->removeWidget(t);
    int index = 0;
    for (QWidget* t : tiles_) {
      // The first tile spans both columns of row 0. Setting index to 2 then sends the second tile
      // to 2 / 2 = row 1, 2 % 2 = column 0. Seven tiles thus fill row 0 and three full rows of
      // two, while in four columns they make rows of 4 and 3.
      if (columns == 2 && index == 0) {
        grid_->addWidget(t, 0, 0, 1, 2);
        index = 2;
        continue;
      }
      grid_->addWidget(t, index / columns, index % columns);
      ++index;
    }
    // Runs over all four columns, also in the narrow layout, so that columns 2 and 3 lose the
    // stretch they had when the grid was wide. Left alone they would keep taking half of the
    // width.
    for (int c = 0; c < 4; ++c) grid_->setColumnStretch(c, c < columns ? 1 : 0);
  }

  QGridLayout* grid_;
  std::vector<QWidget*> tiles_;
  int columns_ = 0;
};

}  // namespace

// Returns one entry per roster student, in roster order. A student without a score row stays in
// the list with no score, and rows of students outside the roster are dropped.
std::vector<ExamStudentScore> ExamStatisticsTab::entries(const std::vector<Student>& roster,
                                                         const std::vector<ExamScoreData>& scores) {
  // Holds pointers into `scores`, which is why the map stays local to this function and `scores`
  // must not change while it is in use.
  QHash<QString, const ExamScoreData*> byStudent;
  for (const ExamScoreData& row : scores) byStudent.insert(row.studentId, &row);  // later rows win
  std::vector<ExamStudentScore> out;
  out.reserve(roster.size());
  for (const Student& s : roster) {
    ExamStudentScore e;
    e.studentId = s.id;
    e.studentName = s.name;
    if (const ExamScoreData* row = byStudent.value(s.id, nullptr)) {
      e.isAbsent = row->isAbsent;
      // An absent student gets no score even if the row carries one, so an old number cannot slip
      // into the figures.
      if (!row->isAbsent) e.score = row->score;
    }
    out.push_back(std::move(e));
  }
  return out;
}

// Any rank other than 1 or 2 reads as third place, so callers should pass 1 to 3.
QString ExamStatisticsTab::placeText(int rank, bool english) {
  if (rank == 1) return english ? QStringLiteral("1st place") : QStringLiteral("المركز الأول");
  if (rank == 2) return english ? QStringLiteral("2nd place") : QStringLiteral("المركز الثاني");
  return english ? QStringLiteral("3rd place") : QStringLiteral("المركز الثالث");
}

// Scales the three colour channels by 1 - amount and leaves alpha alone. An amount of 0.35 keeps
// 65 %, so a channel of 200 becomes 130. `amount` is expected between 0 and 1.
QColor ExamStatisticsTab::darken(const QColor& color, double amount) {
  const double keep = 1.0 - amount;
  return QColor::fromRgbF(float(color.redF() * keep), float(color.greenF() * keep), float(color.blueF() * keep),
                          color.alphaF());
}

// Builds the request for any number of students, so the button of one student and the button for
// all top scorers share the same reason and the same start at the preview.
CertificateComposerArgs ExamStatisticsTab::composerArgs(const QString& groupId, const QString& examId,
                                                        const QStringList& studentIds) {
  CertificateComposerArgs args;
  args.groupId = groupId;
  args.examId = examId;
  args.studentIds = studentIds;
  args.reasonPreset = CertificateReasonPreset::examExcellence;
  args.startAtPreview = true;
  return args;
}

// Does nothing when no callback was given; the buttons are still shown in that case.
void ExamStatisticsTab::printCertificates(const QStringList& studentIds) {
  if (openComposer_) openComposer_(composerArgs(group_.id, exam_.id, studentIds));
}

// `scores` is needed only to compute stats_ and is not kept, while group, exam and roster are
// moved into members. The body therefore reads roster_ and exam_, as the parameters are empty or
// unspecified after the move.
ExamStatisticsTab::ExamStatisticsTab(StudentGroup group, ExamData exam, std::vector<Student> roster,
                                     std::vector<ExamScoreData> scores, OpenComposer openComposer, QWidget* parent)
    : QWidget(parent), group_(std::move(group)), exam_(std::move(exam)), roster_(std::move(roster)),
      openComposer_(std::move(openComposer)) {
  setObjectName(QStringLiteral("exam-statistics-tab"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  const AppLocalizations& l10n = AppLocalizations::of(parent ? parent : this);
  // Leaves before anything is computed or built: with no students the tab is just the empty state,
  // and stats_ keeps its defaults.
  if (roster_.empty()) {
    outer->addWidget(new AppEmptyState(EmptyIllustrationType::students,
                                       l10n.pick(u"لا يوجد طلاب في هذه المجموعة بعد", u"No students in this group yet"),
                                       this));
    return;
  }
  // Must run before the build functions below, which read stats_ and do not fill it.
  stats_ = ExamStatisticsCalculator::compute(int(exam_.maxScore), entries(roster_, scores));
  auto* scroll = new QScrollArea(this);
  // The page follows the width of the view, so with the horizontal bar switched off its contents
  // have to wrap or shrink instead of scrolling sideways.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* page = new QWidget;
  page->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(16, 16, 16, 24);
  column->setSpacing(16);
  // A braced list is evaluated from left to right, so the order written here is both the building
  // order and the order on the page. The sections come without a parent and are adopted by the
  // page when added.
  for (QWidget* section : {buildHero(), buildRoster(), buildTopScorers(), buildLowest(), buildAbsent(),
                           buildDistribution()})
    column->addWidget(section);
  column->addStretch(1);
  scroll->setWidget(page);
  scroll->viewport()->setAutoFillBackground(false);
  outer->addWidget(scroll);
}

QWidget* ExamStatisticsTab::note(const QString& text) {
  // The border is given as transparent because leaving it out would draw the default outline.
  auto* surface = new ExamSurface(QMargins(14, 12, 14, 12), &QuorviSurfaces::field, QColor(Qt::transparent));
  auto* t = statsText(text, &AppTextTheme::bodySmall, std::nullopt, std::nullopt,
                      themetext::color(&AppColorScheme::onSurfaceVariant), surface);
  t->setMaxLines(0);
  surface->body()->addWidget(t);
  return surface;
}

QWidget* ExamStatisticsTab::buildHero() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  auto onPanel = [] { return ExamBrandPanel::onPanelOf(AppTheme::current().scheme); };
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(statsText(l10n.pick(u"المتوسط", u"Average"), &AppTextTheme::titleMedium, std::nullopt, 600,
                              onPanel, content));
  auto* averageRow = new QWidget(content);
  averageRow->setObjectName(QStringLiteral("exam-stats-average"));
  // Fixes the order as value, then maximum, whatever the language. The row no longer mirrors by
  // itself, so the stretch is placed by hand: before the texts in a right-to-left layout, after
  // them otherwise.
  averageRow->setLayoutDirection(Qt::LeftToRight);
  auto* line = new QHBoxLayout(averageRow);
  line->setContentsMargins(0, 0, 0, 0);
  // No spacing, because the gap before the slash is part of the text of the second label.
  line->setSpacing(0);
  // Left to right in both languages, standing at the start side.
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  if (rtl) line->addStretch(1);
  auto* value = statsText(examScoreText(stats_.average), &AppTextTheme::displaySmall, 40, 800, onPanel, averageRow);
  value->setObjectName(QStringLiteral("exam-stats-average-value"));
  value->setForceLeftToRight(true);
  line->addWidget(value, 0, Qt::AlignBottom);
  // The maximum is shown only next to a real average, so that no "/ 20" stands behind a missing
  // value.
  if (stats_.average) {
    auto* of = statsText(QStringLiteral("  / ") + QString::number(exam_.maxScore), &AppTextTheme::titleMedium, 18,
                         600, onPanel, averageRow);
    of->setObjectName(QStringLiteral("exam-stats-average-max"));
    of->setForceLeftToRight(true);
    line->addWidget(of, 0, Qt::AlignBottom);
  }
  if (!rtl) line->addStretch(1);
  column->addWidget(averageRow);
  auto* pills = new KitFlowLayout(8, 8);
  const QString rate =
      stats_.passRate ? examPercentText(*stats_.passRate, l10n.localeName()) : QStringLiteral("—");
  auto* ratePill = new ExamPanelPill(l10n.pick(u"نسبة النجاح", u"Pass rate") + QStringLiteral(": ") + rate,
                                     QuorviGlyph::trophy, content);
  ratePill->setObjectName(QStringLiteral("exam-stats-pass-rate"));
  pills->addWidget(ratePill);
  // Without a pass rate the first pill shows a dash and the count of passed and failed is left
  // out.
  if (stats_.passRate) {
    const QString passed = QString::number(stats_.passCount);
    const QString failed = QString::number(stats_.failCount);
    auto* split = new ExamPanelPill(l10n.isEnglish() ? passed + QStringLiteral(" passed · ") + failed + QStringLiteral(" failed")
                                                     : passed + QStringLiteral(" ناجح · ") + failed + QStringLiteral(" راسب"),
                                    std::nullopt, content);
    split->setObjectName(QStringLiteral("exam-stats-pass-split"));
    pills->addWidget(split);
  }
  column->addLayout(pills);
  // With a share of 0.33, a window 400 wide gives an illustration of 132; at 300 the share of 99
  // is raised to 110, and at 600 the share of 198 is cut to 164.
  auto* hero = new ExamBrandPanel(content, QuorviScene::podium, 0.33, 110, 164);
  hero->setObjectName(QStringLiteral("exam-stats-hero"));
  return hero;
}

QWidget* ExamStatisticsTab::buildRoster() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  auto* grid = new StatsTileGrid(nullptr);
  grid->setObjectName(QStringLiteral("exam-stats-roster"));
  struct Tile {
    QuorviGlyph glyph;
    QString label;
    QString value;
    std::optional<QColor> accent;
  };
  const std::optional<QColor> none;
  // The order matters: the first tile is the one StatsTileGrid spreads over the full row in its
  // narrow layout. The absent and ungraded counts get a warning colour only above 0, so a zero
  // looks like the other tiles.
  const Tile tiles[] = {
      {QuorviGlyph::students, l10n.pick(u"إجمالي الطلاب", u"Total students"), QString::number(stats_.totalStudents), none},
      {QuorviGlyph::present, l10n.pick(u"الحاضرون", u"Present"), QString::number(stats_.presentCount), none},
      {QuorviGlyph::absent, l10n.pick(u"الغائبون", u"Absent"), QString::number(stats_.absentCount),
       stats_.absentCount > 0 ? std::optional<QColor>(QColor::fromRgba(kStatsRed)) : none},
      {QuorviGlyph::checklist, l10n.pick(u"درجات مسجلة", u"Graded"), QString::number(stats_.gradedCount), none},
      {QuorviGlyph::warning, l10n.pick(u"بدون درجة", u"No score yet"), QString::number(stats_.ungradedCount),
       stats_.ungradedCount > 0 ? std::optional<QColor>(QColor::fromRgba(kStatsAmber)) : none},
      {QuorviGlyph::trendUp, l10n.pick(u"أعلى درجة", u"Highest score"), examScoreText(stats_.highest), none},
      {QuorviGlyph::trendDown, l10n.pick(u"أقل درجة", u"Lowest score"), examScoreText(stats_.lowest), none},
  };
  for (const Tile& t : tiles) {
    auto* surface = new ExamSurface(QMargins(12, 12, 12, 12), {}, std::nullopt, grid);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(new QuorviIcon(t.glyph, 32, std::nullopt, {}, surface));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(statsText(t.label, &AppTextTheme::bodySmall, std::nullopt, std::nullopt,
                               themetext::color(&AppColorScheme::onSurfaceVariant), surface));
    // An empty colour function is passed for tiles without an accent, and statsText() then uses
    // the normal text colour.
    auto* value = statsText(t.value, &AppTextTheme::titleMedium, std::nullopt, 800,
                            t.accent ? statsFixedColor(*t.accent) : StyledText::ColorFn{}, surface);
    value->setObjectName(QStringLiteral("exam-stats-tile-value"));
    texts->addWidget(value);
    row->addLayout(texts, 1);
    surface->body()->addLayout(row);
    grid->addTile(surface);
  }
  return grid;
}

QWidget* ExamStatisticsTab::buildTopScorers() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const bool english = l10n.isEnglish();
  auto* section = new QWidget;
  section->setObjectName(QStringLiteral("exam-stats-top"));
  auto* column = new QVBoxLayout(section);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new ExamSectionTitle(l10n.pick(u"أوائل الامتحان", u"Top scorers"), QuorviGlyph::trophy));
  // Returns with just a note, so the button that prints for all top scorers never appears with an
  // empty list.
  if (stats_.topStudents.empty()) {
    column->addWidget(note(l10n.pick(u"لا توجد نتائج كافية لعرض الأوائل بعد", u"Not enough graded results yet")));
    return section;
  }
  auto* surface = new ExamSurface(QMargins(14, 8, 14, 12));
  // Collected while the rows are built, in the order shown, and copied into the handler of the
  // button at the end.
  QStringList allIds;
  bool first = true;
  for (const RankedExamStudent& r : stats_.topStudents) {
    allIds << r.student.studentId;
    if (!first) surface->body()->addWidget(statsDivider(surface));
    first = false;
    auto* row = new QWidget(surface);
    row->setObjectName(QStringLiteral("exam-stats-ranked-") + r.student.studentId);
    row->setProperty("rank", r.rank);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 6, 0, 6);
    line->setSpacing(10);
    auto* avatarBox = new QWidget(row);
    avatarBox->setFixedSize(46, 46);
    auto* avatar = new QuorviAvatar(r.student.studentName, 40, avatarBox);
    // The two children are placed by hand, and Qt mirrors only layouts, so both sides are worked
    // out here. In the 46 wide box the 40 wide avatar covers 0 to 40 and the 20 wide badge 26 to
    // 46; right to left, the avatar covers 6 to 46 and the badge 0 to 20.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    avatar->move(rtl ? 6 : 0, 0);
    // Created after the avatar, since later siblings are drawn on top; the other way round the
    // avatar would cover the badge.
    auto* badge = new StatsRankBadge(r.rank, avatarBox);
    badge->move(rtl ? 0 : 26, 26);
    line->addWidget(avatarBox);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(statsText(r.student.studentName, &AppTextTheme::titleMedium, std::nullopt, 700, {}, row));
    const StatsMedal& medal = statsMedalOf(r.rank);
    const QColor medalColor = QColor::fromRgba(medal.medal);
    // On dark, the medal colour is used for the text over its own tint at 20 %. On light, the pale
    // partner is the fill and the text is the medal colour darkened by 35 %, which stands out
    // better on a pale ground.
    QWidget* place = statsPill(placeText(r.rank, english), {AppColorScheme::withOpacity(medalColor, 0.2), medalColor},
                               {QColor::fromRgba(medal.light), darken(medalColor, 0.35)}, row);
    place->setObjectName(QStringLiteral("exam-stats-place"));
    auto* placeRow = new QHBoxLayout;
    placeRow->addWidget(place);
    // Takes up the rest of the row, so the pill stays at the start side at its own width.
    placeRow->addStretch(1);
    texts->addLayout(placeRow);
    line->addLayout(texts, 1);
    auto* score = statsText(examScoreText(r.student.score) + QStringLiteral(" / ") + QString::number(exam_.maxScore),
                            &AppTextTheme::titleMedium, std::nullopt, 700, {}, row);
    score->setForceLeftToRight(true);
    line->addWidget(score);
    line->addWidget(new ExamPercentBadge(r.percent, row));
    auto* print = new ExamGlyphButton(QuorviGlyph::certificate, 22, l10n.pick(u"طباعة شهادة تقدير", u"Print certificate"), row);
    print->setObjectName(QStringLiteral("exam-stats-print-one"));
    // A copy for the handler, which runs long after this loop has ended. Having the tab as the
    // connection's context also drops the connection when the tab is destroyed.
    const QString id = r.student.studentId;
    connect(print, &QAbstractButton::clicked, this, [this, id] { printCertificates({id}); });
    line->addWidget(print);
    surface->body()->addWidget(row);
  }
  surface->body()->addWidget(statsDivider(surface));
  auto* printAll = new AppButton(l10n.pick(u"طباعة شهادات الأوائل", u"Print certificates for top scorers"),
                                 AppButtonVariant::primary, AppButtonSize::md, surface);
  printAll->setObjectName(QStringLiteral("exam-stats-print-top"));
  printAll->setButtonIcon(MaterialIcons::workspacePremiumRounded);
  printAll->setFullWidth(true);
  printAll->setOnPressed([this, allIds] { printCertificates(allIds); });
  surface->body()->addWidget(printAll);
  column->addWidget(surface);
  return section;
}

QWidget* ExamStatisticsTab::buildLowest() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  auto* section = new QWidget;
  section->setObjectName(QStringLiteral("exam-stats-lowest"));
  auto* column = new QVBoxLayout(section);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new ExamSectionTitle(l10n.pick(u"أقل الدرجات", u"Lowest scores"), QuorviGlyph::trendDown));
  if (stats_.lowestStudents.empty()) {
    column->addWidget(note(l10n.pick(u"لا توجد بيانات كافية", u"Not enough data yet")));
    return section;
  }
  auto* surface = new ExamSurface(QMargins(14, 8, 14, 8));
  bool first = true;
  for (const ExamStudentScore& s : stats_.lowestStudents) {
    if (!first) surface->body()->addWidget(statsDivider(surface));
    first = false;
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(new QuorviAvatar(s.studentName, 32, surface));
    row->addWidget(statsText(s.studentName, &AppTextTheme::bodyMedium, std::nullopt, 600, {}, surface), 1);
    auto* score = statsText(examScoreText(s.score) + QStringLiteral(" / ") + QString::number(exam_.maxScore),
                            &AppTextTheme::bodyMedium, std::nullopt, 700, {}, surface);
    score->setForceLeftToRight(true);
    row->addWidget(score);
    // Worked out here from score and maximum: 15 of 20 gives 75. A maximum below 1 gives 0 instead
    // of dividing by zero, and a missing score counts as 0.
    const double percent = exam_.maxScore < 1 ? 0.0 : s.score.value_or(0) / double(exam_.maxScore) * 100.0;
    row->addWidget(new ExamPercentBadge(percent, surface));
    surface->body()->addLayout(row);
  }
  column->addWidget(surface);
  return section;
}

QWidget* ExamStatisticsTab::buildAbsent() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  auto* section = new QWidget;
  section->setObjectName(QStringLiteral("exam-stats-absent"));
  auto* column = new QVBoxLayout(section);
  column->setContentsMargins(0, 0, 0, 0);
  // An empty list passes no count at all, so the title has no pill instead of one showing 0.
  const auto count = stats_.absentStudents.empty() ? std::nullopt : std::optional<int>(int(stats_.absentStudents.size()));
  column->addWidget(new ExamSectionTitle(l10n.pick(u"الطلاب الغائبون", u"Absent students"), QuorviGlyph::absent, count));
  if (stats_.absentStudents.empty()) {
    column->addWidget(note(l10n.pick(u"لا يوجد طلاب غائبون", u"No absent students")));
    return section;
  }
  auto* chips = new QWidget;
  auto* flow = new KitFlowLayout(8, 8, chips);
  const QColor red = QColor::fromRgba(kStatsRed);
  for (const ExamStudentScore& s : stats_.absentStudents) {
    auto* chip = new QWidget(chips);
    chip->setObjectName(QStringLiteral("exam-stats-absent-chip"));
    chip->setAttribute(Qt::WA_StyledBackground);
    // The rule is tied to the object name set above, so both must change together. Without the
    // selector, the border and background would also apply to the avatar and the text inside the
    // chip. The red is the same in both themes, so the sheet is set once and does not follow the
    // theme.
    chip->setStyleSheet(QStringLiteral("#exam-stats-absent-chip{background:%1;border:1px solid %2;border-radius:16px;}")
                            .arg(fixedColorCss(AppColorScheme::withOpacity(red, 0.08), QColor::HexArgb),
                                 fixedColorCss(AppColorScheme::withOpacity(red, 0.25), QColor::HexArgb)));
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(4, 4, 12, 4);
    row->setSpacing(6);
    row->addWidget(new QuorviAvatar(s.studentName, 24, chip));
    row->addWidget(statsText(s.studentName, &AppTextTheme::bodySmall, std::nullopt, 600, {}, chip));
    flow->addWidget(chip);
  }
  column->addWidget(chips);
  return section;
}

QWidget* ExamStatisticsTab::buildDistribution() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  auto* section = new QWidget;
  section->setObjectName(QStringLiteral("exam-stats-distribution"));
  auto* column = new QVBoxLayout(section);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new ExamSectionTitle(l10n.pick(u"توزيع الدرجات", u"Score distribution"), QuorviGlyph::chartLine));
  auto* surface = new ExamSurface(QMargins(14, 12, 14, 12));
  // The third band is the theme's primary: read again on every theme switch.
  const auto colourOf = [](std::size_t band, const AppColorScheme& scheme) {
    const QColor fixed[4] = {QColor::fromRgba(kStatsGreen), QColor::fromRgba(kStatsTeal), scheme.primary,
                             QColor::fromRgba(kStatsRed)};
    return fixed[band];
  };
  // Marked left to right, so the ranges keep their order inside an Arabic line.
  auto isolated = [](const QString& t) { return QChar(0x200E) + t + QChar(0x200E); };
  // Matched to the bands by position, like the colours, so stats_.distribution has to run from the
  // highest band to the lowest.
  const QString labels[4] = {isolated(QStringLiteral("90-100%")), isolated(QStringLiteral("75-89%")),
                             isolated(QStringLiteral("50-74%")),
                             l10n.isEnglish() ? QStringLiteral("Below 50%")
                                              : QStringLiteral("أقل من ") + isolated(QStringLiteral("50%"))};
  // The extra limit of 4 protects the label and colour arrays, should the statistics ever hold
  // more bands.
  for (std::size_t i = 0; i < stats_.distribution.size() && i < 4; ++i) {
    const int count = stats_.distribution[i].count;
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    auto* square = new QWidget(surface);
    square->setFixedSize(12, 12);
    square->setAttribute(Qt::WA_StyledBackground);
    ThemeApplier::followStyleSheet(square, [colourOf, i](const AppTheme& t) {
      return QStringLiteral("background:%1;border-radius:3px;").arg(colourOf(i, t.scheme).name());
    });
    head->addWidget(square);
    head->addWidget(statsText(labels[i], &AppTextTheme::bodyMedium, std::nullopt, 600, {}, surface), 1);
    auto* countText = statsText(l10n.pickPluralWestern(count,
                                                       {.one = u"{count} طالب",
                                                        .two = u"{count} طالبان",
                                                        .few = u"{count} طلاب",
                                                        .many = u"{count} طالبًا",
                                                        .other = u"{count} طالب"},
                                                       {.one = u"{count} student", .other = u"{count} students"}),
                                &AppTextTheme::bodySmall,
                                std::nullopt, 600, themetext::color(&AppColorScheme::onSurfaceVariant), surface);
    countText->setObjectName(QStringLiteral("exam-stats-band-count"));
    head->addWidget(countText);
    surface->body()->addLayout(head);
    auto* bar = new QWidget(surface);
    bar->setObjectName(QStringLiteral("exam-stats-band-bar"));
    // The share is taken of the graded students, not of the whole roster: 3 in a band out of 12
    // graded gives 0.25, even if 5 more were absent. With nobody graded it is 0, which avoids a
    // division by zero.
    const double fill = stats_.gradedCount > 0 ? double(count) / stats_.gradedCount : 0.0;
    bar->setProperty("fill", fill);
    bar->setFixedHeight(9);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    bar->setAttribute(Qt::WA_StyledBackground);
    // The bar is one widget whose gradient paints both parts. A fill of 0.25 gives the band colour
    // from 0 to 0.25 and the field colour from 0.2501 to 1. Right to left swaps x1 and x2, so the
    // filled part starts at the right. An empty or full bar uses a plain colour, as there is no
    // edge to draw, and the cap at 1.0 keeps the last stops in range for a fill just under 1.
    ThemeApplier::followStyleSheet(bar, [colourOf, i, fill, rtl](const AppTheme& t) {
      const QString field = QuorviSurfaces::field(t.scheme).name();
      const QString ink = colourOf(i, t.scheme).name();
      // A stop exactly at the fill share gives a hard edge.
      const QString gradient =
          fill <= 0 ? field
          : fill >= 1
              ? ink
              : QStringLiteral("qlineargradient(x1:%1,y1:0,x2:%2,y2:0,stop:0 %3,stop:%4 %3,stop:%5 %6,stop:1 %6)")
                    .arg(rtl ? 1 : 0)
                    .arg(rtl ? 0 : 1)
                    .arg(ink)
                    .arg(fill)
                    .arg(std::min(1.0, fill + 0.0001))
                    .arg(field);
      return QStringLiteral("background:%1;border-radius:4px;").arg(gradient);
    });
    surface->body()->addWidget(bar);
  }
  column->addWidget(surface);
  return section;
}

}  // namespace quorvi
