/*
 * Builds the step in which a session gets its group or student: two choice cards, a search field
 * and a list of tiles below them. rebuildList is the one place that fills the list; it runs at the
 * end of construction, when either state holder changes and when a new query arrives, and it
 * clears the old rows first. Taps and typed text go out through the callbacks and change nothing
 * here by themselves. The group or individual choice stays as constructed, and typed text filters
 * the list only once the owner hands it back through setSearchQuery.
 */
#include "features/sessions/presentation/widgets/add_edit_session/session_target_selection_step.h"

#include "core/utils/search_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/filters/app_search_field.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/sessions/presentation/widgets/add_edit_session/add_edit_session_kit.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace quorvi {

namespace {

inline constexpr MaterialIcon kTargetGroupIcon{0xf233, MaterialIconStyle::rounded};
inline constexpr MaterialIcon kTargetPersonIcon{0xe7fd, MaterialIconStyle::rounded};
inline constexpr MaterialIcon kTargetChevronIcon{0xe5cc, MaterialIconStyle::rounded, true};

// The selected look is fixed when the card is built: frame, icon and both texts take their colours
// from the flag here, and nothing switches them later.
QWidget* buildSelectionTypeCard(const MaterialIcon& icon, const QString& title, const QString& subtitle,
                                bool selected, std::function<void()> onTap, QWidget* parent) {
  auto* card = new SessionFormTile(sessionFormChoiceLook(selected, themetext::color(&AppColorScheme::primary)),
                                   std::move(onTap), parent);
  card->setAccessibleName(title);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(12, 16, 12, 16);
  column->setSpacing(6);
  // A pointer to a scheme member, not a colour yet, so the same choice can go to the text helper
  // as well as to themetext::color.
  const auto fore = &AppColorScheme::onPrimary;
  column->addWidget(new SessionFormIcon(icon, 30, themetext::color(selected ? fore : &AppColorScheme::primary), card),
                    0, Qt::AlignHCenter);
  auto* t = sessionFormText(title, &AppTextTheme::titleSmall, selected ? fore : &AppColorScheme::onSurface, 700, 1);
  t->setHorizontalAlignment(Qt::AlignHCenter);
  column->addWidget(t);
  auto* s = new StyledText(subtitle, themetext::font(&AppTextTheme::bodySmall),
                           selected ? themetext::color(fore, 0.7) : themetext::color(&AppColorScheme::onSurfaceVariant));
  s->setMaxLines(2);
  s->setHorizontalAlignment(Qt::AlignHCenter);
  column->addWidget(s);
  return card;
}

// Makes one row of the list for a group or a student alike; the caller supplies the caption, icon
// and accent that tell them apart. The whole row is the tap target.
QWidget* buildTargetTile(const QString& id, const QString& name, const QString& caption, const MaterialIcon& icon,
                         StyledText::ColorFn accent, std::function<void()> onTap, QWidget* parent) {
  auto* tile = new SessionFormTile({themetext::color(&AppColorScheme::surfaceContainerLowest),
                                    themetext::color(&AppColorScheme::outlineVariant, 0.5), 1, 14},
                                   std::move(onTap), parent);
  // tiles() recognises rows by this prefix, so the two must change together. An id of "7" gives
  // "session-target-7".
  tile->setObjectName(QStringLiteral("session-target-") + id);
  tile->setAccessibleName(name);
  auto* row = new QHBoxLayout(tile);
  row->setContentsMargins(12, 10, 12, 10);
  row->setSpacing(12);
  // The avatar reuses the tile widget with an empty tap callback. Its fill asks the accent for its
  // colour on each call and then sets the alpha to 0.10, so the tint follows an accent that
  // changes with the theme.
  auto* avatar = new SessionFormTile({[accent] {
                                        QColor c = accent();
                                        c.setAlphaF(0.10f);
                                        return c;
                                      },
                                      {}, 0, 20},
                                     {}, tile);
  avatar->setFixedSize(40, 40);
  auto* avatarLayout = new QHBoxLayout(avatar);
  avatarLayout->setContentsMargins(0, 0, 0, 0);
  avatarLayout->addWidget(new SessionFormIcon(icon, 22, accent, avatar), 0, Qt::AlignCenter);
  row->addWidget(avatar);
  // This layout has no widget yet, so the labels put into it stay without a parent until
  // row->addLayout hands them to the tile.
  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  texts->addWidget(sessionFormText(name, &AppTextTheme::titleSmall, &AppColorScheme::onSurface, 700, 1));
  texts->addWidget(sessionFormText(caption, &AppTextTheme::bodySmall, &AppColorScheme::onSurfaceVariant, 0, 1));
  row->addLayout(texts, 1);
  row->addWidget(new SessionFormIcon(kTargetChevronIcon, 20, themetext::color(&AppColorScheme::onSurfaceVariant), tile));
  return tile;
}

}  // namespace

bool SessionTargetSelectionStep::nameMatches(const QString& name, const QString& query) {
  return SearchText::matches(name, query);
}

// Missing, empty and non-hexadecimal text all give no colour, and rebuildList then falls back to
// the theme's primary. "FF3B82F0" gives red 3B, green 82, blue F0; "#3B82F0" fails to parse
// because of the "#".
std::optional<QColor> SessionTargetSelectionStep::groupColor(const std::optional<QString>& color) {
  if (!color || color->isEmpty()) return std::nullopt;
  bool ok = false;
  const qulonglong value = color->toULongLong(&ok, 16);
  if (!ok) return std::nullopt;
  // The mask keeps the low 32 bits, so further leading digits are dropped: "1FF3B82F0" reads like
  // "FF3B82F0".
  QColor c = QColor::fromRgba(QRgb(value & 0xFFFFFFFFu));
  // Six digits such as "3B82F0" leave the alpha byte at zero, which would be invisible; forcing
  // 255 makes them usable and also drops any alpha that was given.
  c.setAlpha(255);
  return c;
}

SessionTargetSelectionStep::SessionTargetSelectionStep(Cubit<GroupsState>& groups, Cubit<StudentsState>& students,
                                                       Inputs inputs, QWidget* parent)
    : QWidget(parent), groups_(groups), students_(students), in_(std::move(inputs)) {
  setObjectName(QStringLiteral("SessionTargetSelectionStep"));
  const AppLocalizations& t = AppLocalizations::of(parent != nullptr ? parent : this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  column->addWidget(sessionFormText(t.pick(u"من تكون الحصة له؟", u"Who is the session for?"),
                                    &AppTextTheme::titleMedium, &AppColorScheme::onSurface, 700, 1));
  auto* cards = new QHBoxLayout();
  cards->setSpacing(12);
  // The callback is copied into the lambdas, and each checks it before the call because an empty
  // std::function throws when called.
  auto changed = in_.onTypeChanged;
  groupCard_ = buildSelectionTypeCard(kTargetGroupIcon, t.pick(u"مجموعة دراسية", u"Study Group"),
                                      t.pick(u"لحصة جماعية لمجموعة", u"For a group session"), in_.isGroupSession,
                                      [changed] {
                                        if (changed) changed(true);
                                      },
                                      this);
  // This name shares the prefix of the list rows, but the card is a child of the step and not of
  // list_, so tiles() does not pick it up.
  groupCard_->setObjectName(QStringLiteral("session-target-group-card"));
  individualCard_ = buildSelectionTypeCard(kTargetPersonIcon, t.pick(u"فردي", u"Individual"),
                                           t.pick(u"لحصة خاصة فردية طارئة", u"For an emergency individual session"),
                                           !in_.isGroupSession,
                                           [changed] {
                                             if (changed) changed(false);
                                           },
                                           this);
  individualCard_->setObjectName(QStringLiteral("session-target-individual-card"));
  cards->addWidget(groupCard_, 1);
  cards->addWidget(individualCard_, 1);
  column->addLayout(cards);

  auto searchChanged = in_.onSearchChanged;
  search_ = new AppSearchField(in_.isGroupSession ? t.pick(u"ابحث عن مجموعة...", u"Search for a group...")
                                                  : t.pick(u"ابحث عن طالب...", u"Search for a student..."),
                               [searchChanged](const QString& text) {
                                 if (searchChanged) searchChanged(text);
                               },
                               this);
  {
    // Setting the text would emit textChanged; with the line edit's signals blocked, putting in
    // the starting query is not taken for typing. The braces end the block before the user can
    // type.
    const QSignalBlocker quiet(search_->lineEdit());
    search_->lineEdit()->setText(in_.searchQuery);
  }
  column->addWidget(search_);

  list_ = new QWidget(this);
  listColumn_ = new QVBoxLayout(list_);
  listColumn_->setContentsMargins(0, 0, 0, 0);
  listColumn_->setSpacing(10);
  column->addWidget(list_);
  column->addStretch(1);

  // Both holders are followed whatever the session type, so a change of the students also rebuilds
  // a list of groups. list_ and listColumn_ must exist before the first rebuild.
  groups_.listen(this, [this](const GroupsState&) { rebuildList(); });
  students_.listen(this, [this](const StudentsState&) { rebuildList(); });
  rebuildList();
}

void SessionTargetSelectionStep::setSearchQuery(const QString& query) {
  // An unchanged query keeps the present tiles instead of replacing them with equal ones. The
  // search field's own text is not touched here.
  if (in_.searchQuery == query) return;
  in_.searchQuery = query;
  rebuildList();
}

QList<QWidget*> SessionTargetSelectionStep::tiles() const {
  QList<QWidget*> out;
  // Rows replaced by a rebuild remain children of list_ until the event loop deletes them, so
  // hidden ones are skipped. isVisibleTo asks relative to list_, which makes the answer right even
  // while the step itself is not on screen.
  for (QWidget* w : list_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (w->isVisibleTo(list_) && w->objectName().startsWith(u"session-target-")) out << w;
  }
  return out;
}

QString SessionTargetSelectionStep::emptyText() const {
  auto* label = list_->findChild<StyledText*>(QStringLiteral("noMatches"));
  return label != nullptr && label->isVisibleTo(list_) ? label->text() : QString();
}

bool SessionTargetSelectionStep::isShowingLoading() const {
  auto* loading = list_->findChild<AppLoadingIndicator*>();
  return loading != nullptr && loading->isVisibleTo(list_);
}

void SessionTargetSelectionStep::rebuildList() {
  // takeAt gives up the layout item but not its widget, so the two are disposed of separately.
  while (QLayoutItem* item = listColumn_->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      // Deletion is deferred because a tile's own tap can lead to a state change and so to this
      // rebuild while the tile is still handling the click. Hiding it at once keeps it from
      // showing in the meantime.
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  const AppLocalizations& t = AppLocalizations::of(this);
  // Only the holder for the current type counts: students still loading do not hold up a list of
  // groups.
  const bool loading = in_.isGroupSession ? std::holds_alternative<GroupsLoading>(groups_.state())
                                          : std::holds_alternative<StudentsLoading>(students_.state());
  if (loading) {
    listColumn_->addWidget(new AppLoadingIndicator(list_));
    return;
  }
  int shown = 0;
  if (in_.isGroupSession) {
    const GroupsLoaded* loaded = loadedGroupsOf(groups_.state());
    // A state that is neither loading nor loaded leaves the list blank, without the "no matching"
    // text, since nothing was searched.
    if (loaded == nullptr) return;
    auto pick = in_.onGroupSelected;
    for (const StudentGroup& group : loaded->groups) {
      if (!nameMatches(group.name, in_.searchQuery)) continue;
      const std::optional<QColor> own = groupColor(group.color);
      // The group's own colour is captured by value because it must outlive this loop pass; the
      // fallback is a theme lookup instead of a fixed colour.
      StyledText::ColorFn accent = own ? StyledText::ColorFn([c = *own] { return c; })
                                       : themetext::color(&AppColorScheme::primary);
      const QString caption = group.grade && !group.grade->isEmpty() ? *group.grade
                                                                     : t.pick(u"المستوى العام", u"General level");
      // The tap handler keeps its own copy of the group, so it stays valid after the holder
      // replaces its state and the loaded list is gone.
      listColumn_->addWidget(buildTargetTile(group.id, group.name, caption, kTargetGroupIcon, accent,
                                             [pick, group] {
                                               if (pick) pick(group);
                                             },
                                             list_));
      ++shown;
    }
  } else {
    const StudentsLoaded* loaded = loadedStudentsOf(students_.state());
    if (loaded == nullptr) return;
    auto pick = in_.onStudentSelected;
    for (const Student& student : loaded->students) {
      if (!nameMatches(student.name, in_.searchQuery)) continue;
      const QString caption = student.phone && !student.phone->isEmpty() ? *student.phone
                                                                         : t.pick(u"بدون هاتف", u"No phone");
      listColumn_->addWidget(buildTargetTile(student.id, student.name, caption, kTargetPersonIcon,
                                             themetext::color(&AppColorScheme::secondary),
                                             [pick, student] {
                                               if (pick) pick(student);
                                             },
                                             list_));
      ++shown;
    }
  }
  // Reached only with loaded data, so zero means that no name passed the filter or that the loaded
  // list was empty; both get the same text.
  if (shown == 0) {
    auto* none = sessionFormText(in_.isGroupSession ? t.pick(u"لا توجد مجموعات مطابقة", u"No matching groups")
                                                    : t.pick(u"لا توجد طلاب مطابقين", u"No matching students"),
                                 &AppTextTheme::bodyMedium, &AppColorScheme::onSurfaceVariant, 0, 1);
    // emptyText() looks the label up by this name. The label is made without a parent and becomes
    // a child of list_ when the layout takes it.
    none->setObjectName(QStringLiteral("noMatches"));
    none->setHorizontalAlignment(Qt::AlignHCenter);
    listColumn_->addWidget(none);
  }
}

}  // namespace quorvi
