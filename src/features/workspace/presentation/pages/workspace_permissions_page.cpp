/*
 * Edits one set of permissions in memory and hands the outcome to a callback or a future. The
 * starting set is split in two: selected_ holds what this screen can grant, held_ the rights it
 * cannot. Switches, presets and "clear all" compute a new selection and pass it to apply(), which
 * stores it and calls rebuild(). That method discards the content widget and draws a new one from
 * the fields, so a change to a field shows only after a rebuild. result() joins both sets for
 * saving, and openWorkspacePermissionsEditor() turns a save or a close into a single answer.
 */
#include "features/workspace/presentation/pages/workspace_permissions_page.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/forms/form_kit.h"
#include "features/workspace/domain/secretary_role_preset.h"
#include "features/workspace/presentation/pages/workspace_page_frame.h"
#include "features/workspace/presentation/widgets/secretary_kit.h"
#include "features/workspace/presentation/workspace_permission_labels.h"
#include "l10n/app_localizations.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPromise>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// Keeps the order of the list it is given. An empty list gives an empty string, so callers test
// for emptiness first, or a bare prefix such as "Needs: " would be shown.
QString editorLabels(const QList<WorkspacePermission>& permissions, const AppLocalizations& l10n) {
  QStringList labels;
  for (WorkspacePermission p : permissions) labels << WorkspacePermissionLabel::label(p, l10n);
  return labels.join(QStringLiteral("، "));
}

/// A row that flips its permission when tapped outside its switch.
class EditorPermissionRow final : public QWidget {
public:
  EditorPermissionRow(std::function<void()> flip, QWidget* parent) : QWidget(parent), flip_(std::move(flip)) {
    setCursor(Qt::PointingHandCursor);
  }

protected:
  // Acts on release, and only if the pointer is still inside the row, so pressing and then
  // dragging off cancels the tap. A click on the check box within the row is taken by the box
  // itself and does not flip twice.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) flip_();
  }

private:
  std::function<void()> flip_;
};

}  // namespace

// Members initialise in the order the class declares them, whatever the order here: selected_
// reads initial_ and available_, so both must stay declared before it. The body reads initial_
// too, since the parameter has been moved from.
WorkspacePermissionsPage::WorkspacePermissionsPage(WorkspacePermissionSet initial, QString memberName,
                                                   QString saveLabel, QWidget* parent)
    : QWidget(parent),
      initial_(std::move(initial)),
      available_(grantableAssistantPermissions()),
      selected_(WorkspacePermissionCatalog::normalize(initial_, available_)),
      memberName_(std::move(memberName)),
      saveLabel_(std::move(saveLabel)) {
  setObjectName(QStringLiteral("WorkspacePermissionsPage"));
  // Rights outside the offered set are kept aside instead of being lost. With A offered and X not,
  // an initial set of {A, X} puts X in held_, and X comes back through result() unless it is
  // removed.
  for (WorkspacePermission p : initial_) {
    if (!available_.contains(p)) held_.insert(p);
  }
  // A module starts unfolded when at least one of its permissions is selected; the break keeps it
  // from being listed twice. After this only toggleExpanded() changes the list, so picking a
  // preset does not unfold anything.
  for (WorkspacePermissionModule module : WorkspacePermissionCatalog::modules()) {
    for (WorkspacePermission p : WorkspacePermissionModuleLabel::grantable(module, available_)) {
      if (selected_.contains(p)) {
        expanded_.append(module);
        break;
      }
    }
  }
  const AppLocalizations& l10n = AppLocalizations::of(this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* top = new QHBoxLayout();
  top->setContentsMargins(16, 0, 16, 0);
  top->addStretch(1);
  clearButton_ = new AppButton(l10n.pick(u"مسح الكل", u"Clear all"), AppButtonVariant::text, AppButtonSize::sm, this);
  clearButton_->setObjectName(QStringLiteral("PermissionsClearAll"));
  clearButton_->setOnPressed([this] { clearAll(); });
  top->addWidget(clearButton_);
  outer->addLayout(top);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->viewport()->setAutoFillBackground(false);
  auto* holder = new QWidget(scroll);
  auto* row = new QHBoxLayout(holder);
  row->setContentsMargins(16, 8, 16, 24);
  body_ = new QWidget(holder);
  body_->setMaximumWidth(760);
  column_ = new QVBoxLayout(body_);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(12);
  row->addWidget(body_, 1, Qt::AlignTop);
  scroll->setWidget(holder);
  outer->addWidget(scroll, 1);
  auto* saveBox = new QWidget(this);
  auto* saveColumn = new QVBoxLayout(saveBox);
  saveColumn->setContentsMargins(0, 0, 0, 0);
  // The count and the save button sit outside body_, so rebuild() updates the count text in place
  // instead of creating the label again.
  count_ = new StyledText(countText(), themetext::font(&AppTextTheme::bodySmall, 13, QFont::DemiBold),
                          themetext::color(&AppColorScheme::onSurfaceVariant), saveBox);
  count_->setObjectName(QStringLiteral("PermissionsCount"));
  count_->setHorizontalAlignment(Qt::AlignHCenter);
  saveColumn->addWidget(count_);
  saveButton_ = new AppButton(saveLabel_.isEmpty() ? l10n.pick(u"حفظ الصلاحيات", u"Save permissions") : saveLabel_,
                              AppButtonVariant::primary, AppButtonSize::lg, saveBox);
  saveButton_->setObjectName(QStringLiteral("PermissionsSave"));
  saveButton_->setButtonIcon(MaterialIcons::checkCircleRounded);
  saveButton_->setFullWidth(true);
  saveButton_->setOnPressed([this] { save(); });
  saveColumn->addWidget(saveButton_);
  outer->addWidget(new FormSaveBar(saveBox, {}, this));
  // Must come last: rebuild() uses body_, column_, clearButton_ and count_, which are null until
  // the lines above have run.
  rebuild();
}

// This union is what gets saved. With {A, B} selected and {X} held it returns {A, B, X}, while
// countText() still counts two.
WorkspacePermissionSet WorkspacePermissionsPage::result() const {
  WorkspacePermissionSet out = selected_;
  for (WorkspacePermission p : held_) out.insert(p);
  return out;
}

// Touches held_ alone, so the selection, the count and the chosen preset stay as they are. A right
// that is not held returns early and costs no rebuild.
void WorkspacePermissionsPage::removeHeld(WorkspacePermission permission) {
  if (!held_.contains(permission)) return;
  held_.remove(permission);
  rebuild();
}

// Counts offered permissions on both sides and leaves held rights out. With 3 selected, 10 offered
// and 1 held it reads "3 of 10", although result() has 4 entries.
QString WorkspacePermissionsPage::countText() const {
  const int n = int(selected_.size());
  const int total = int(available_.size());
  return AppLocalizations::of(this).isEnglish() ? QStringLiteral("%1 of %2 permissions").arg(n).arg(total)
                                                : QStringLiteral("%1 من %2 صلاحية").arg(n).arg(total);
}

QString WorkspacePermissionsPage::title() const {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  if (memberName_.isEmpty()) return l10n.pick(u"صلاحيات المساعد", u"Assistant permissions");
  return l10n.isEnglish() ? QStringLiteral("%1's permissions").arg(memberName_)
                          : QStringLiteral("صلاحيات %1").arg(memberName_);
}

// Checks result() and not just the selection, so a sensitive right that is merely held keeps the
// notice up even when every switch is off.
bool WorkspacePermissionsPage::sensitiveNoticeShown() const {
  for (WorkspacePermission p : result()) {
    if (sensitivePermissions().contains(p)) return true;
  }
  return false;
}

bool WorkspacePermissionsPage::isExpanded(WorkspacePermissionModule module) const {
  return expanded_.contains(module);
}

// Empty when the permission is already selected or has no direct requirement. Otherwise it names
// the direct requirements, including those already selected, but not what they need in turn: if C
// needs B and B needs A, the line for C names B.
QString WorkspacePermissionsPage::needsLine(WorkspacePermission permission) const {
  if (selected_.contains(permission)) return {};
  const WorkspacePermissionSet& direct = WorkspacePermissionCatalog::directRequirementsOf(permission);
  if (direct.isEmpty()) return {};
  const AppLocalizations& l10n = AppLocalizations::of(this);
  return l10n.pick(u"يحتاج: ", u"Needs: ") + editorLabels(direct.values(), l10n);
}

// Returns the preset's enum value, which rebuild() compares with a tile's position, while
// choosePreset() finds the preset through the tile table. The enum values and the table order must
// therefore agree, or tapping one tile would mark another. Held rights play no part in the match.
std::optional<int> WorkspacePermissionsPage::chosenPresetIndex() const {
  const std::optional<SecretaryRolePreset> match = secretary_role_preset::match(selected_, available_);
  if (!match) return std::nullopt;
  return int(*match);
}

// Passes the permission on as the cause, so that apply() reports just the other permissions that
// changed with it.
void WorkspacePermissionsPage::toggle(WorkspacePermission permission, bool on) {
  apply(on ? WorkspacePermissionCatalog::grant(selected_, permission, available_)
           : WorkspacePermissionCatalog::revoke(selected_, permission),
        permission);
}

// Each step works on the result of the one before, and apply() runs once at the end, giving one
// rebuild for the whole module. With no cause given, no message appears, even if the change
// reaches permissions of other modules.
void WorkspacePermissionsPage::toggleModule(WorkspacePermissionModule module, bool on) {
  WorkspacePermissionSet next = selected_;
  for (WorkspacePermission p : WorkspacePermissionModuleLabel::grantable(module, available_)) {
    next = on ? WorkspacePermissionCatalog::grant(next, p, available_) : WorkspacePermissionCatalog::revoke(next, p);
  }
  apply(next, std::nullopt);
}

// Replaces the selection instead of adding to it, and leaves held rights alone. The index must be
// a valid position in the tile table; the tiles pass 0 to 3.
void WorkspacePermissionsPage::choosePreset(int index) {
  apply(secretary_role_preset::permissions(secretaryPresetTiles()[index].preset, available_), std::nullopt);
}

// Held rights go first because apply() redraws from held_. In the opposite order the page would go
// on listing them until some later rebuild.
void WorkspacePermissionsPage::clearAll() {
  held_.clear();
  apply({}, std::nullopt);
}

// Changes only what is unfolded, not the selection, so it calls rebuild() directly and skips
// apply().
void WorkspacePermissionsPage::toggleExpanded(WorkspacePermissionModule module) {
  if (expanded_.contains(module)) {
    expanded_.removeAll(module);
  } else {
    expanded_.append(module);
  }
  rebuild();
}

// Does nothing when no callback is set. The page does not close itself here; that is left to the
// callback.
void WorkspacePermissionsPage::save() {
  if (onSave) onSave(result());
}

// Stores the new selection, redraws, and tells the user what changed besides the permission they
// touched. If B needs A and B is switched on from an empty set, next is {A, B}, added is [A], and
// the message reads "Also added: A".
void WorkspacePermissionsPage::apply(const WorkspacePermissionSet& next, std::optional<WorkspacePermission> cause) {
  QList<WorkspacePermission> added;
  QList<WorkspacePermission> removed;
  // Both differences must be taken before selected_ is overwritten, or they would come out empty.
  // An empty cause equals no permission, so it filters nothing out.
  for (WorkspacePermission p : next) {
    if (!selected_.contains(p) && p != cause) added.append(p);
  }
  for (WorkspacePermission p : selected_) {
    if (!next.contains(p) && p != cause) removed.append(p);
  }
  selected_ = next;
  rebuild();
  // Presets, module switches and "clear all" stop here: they change many permissions on purpose,
  // so a list of side effects would say little.
  if (!cause) return;
  const AppLocalizations& l10n = AppLocalizations::of(this);
  // At most one message is shown, and additions win over removals.
  if (!added.isEmpty()) {
    showSecretarySnack(this, l10n.pick(u"أُضيفت أيضًا: ", u"Also added: ") + editorLabels(added, l10n));
  } else if (!removed.isEmpty()) {
    showSecretarySnack(this, l10n.pick(u"أُزيلت أيضًا: ", u"Also removed: ") + editorLabels(removed, l10n));
  }
}

// Draws the whole content again from the fields. It is cheap to reason about but replaces every
// widget under content_, so no pointer to one of them may be kept across a call.
void WorkspacePermissionsPage::rebuild() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const AppColorScheme& scheme = AppTheme::current().scheme;
  if (content_) {
    // Gone at once, so the old and the new content never show together.
    content_->hide();
    // Deletion has to be deferred: this often runs inside a click handler of a widget in content_,
    // and deleting at once would destroy the row or button, and the function it is running, before
    // the handler returns.
    content_->deleteLater();
  }
  content_ = new QWidget(body_);
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  column_->addWidget(content_);
  // Null when the page is not inside a full page, as in the constructor's call made by the opener
  // below, which passes the title to push() itself.
  if (auto* page = WorkspaceFullPage::enclosing(this)) page->bar()->setTitle(title());
  // Stays visible when only held rights remain, because clearAll() drops those as well.
  clearButton_->setVisible(!selected_.isEmpty() || !held_.isEmpty());
  count_->setText(countText());

  FormHeroCard::Config hero;
  hero.glyph = QuorviGlyph::shield;
  hero.title = memberName_.isEmpty() ? l10n.pick(u"صلاحيات المساعد", u"Assistant permissions") : memberName_;
  hero.subtitle = roleSummary(l10n, selected_);
  hero.pills = {countText()};
  auto* heroCard = new FormHeroCard(hero, content_);
  heroCard->setObjectName(QStringLiteral("PermissionsHero"));
  column->addWidget(heroCard);

  column->addWidget(new SecretarySectionHeader(
      l10n.pick(u"ابدأ من دور جاهز", u"Start from a role"), std::nullopt, nullptr,
      l10n.pick(u"اختر الأقرب لعمله ثم عدّل ما تريد بالأسفل.", u"Pick the closest match, then fine-tune below."),
      content_));
  const std::optional<int> chosen = chosenPresetIndex();
  QList<QWidget*> tiles;
  // The bound is fixed, so the tile table must have at least four entries, and a fifth would not
  // show until this number grows.
  for (int i = 0; i < 4; ++i) {
    FormChoiceTile::Config c;
    c.glyph = secretaryPresetTiles()[i].glyph;
    c.title = SecretaryRolePresetLabel::label(secretaryPresetTiles()[i].preset, l10n);
    c.subtitle = l10n.pick(secretaryPresetTiles()[i].subtitleAr, secretaryPresetTiles()[i].subtitleEn);
    // An empty optional never equals an index, so no tile is marked when the selection matches no
    // preset.
    c.selected = chosen == i;
    c.onTap = [this, i] { choosePreset(i); };
    auto* tile = new FormChoiceTile(c);
    tile->setObjectName(QStringLiteral("PermissionsPreset%1").arg(i));
    tiles << tile;
  }
  column->addWidget(new FormChoiceGrid(tiles, 2, 150, content_));

  if (sensitiveNoticeShown()) {
    auto* notice = new SecretaryCard(content_);
    notice->setObjectName(QStringLiteral("PermissionsSensitiveNotice"));
    QColor amber = QColor::fromRgba(kSecretaryAmber);
    notice->setBorderColor(QColor(Qt::transparent));
    QColor tint = amber;
    tint.setAlphaF(0.10f);
    notice->setBackgroundColor(themetext::flatten(tint, QuorviSurfaces::card(scheme)));
    auto* line = new QHBoxLayout();
    line->addWidget(new QuorviIcon(QuorviGlyph::warning, 22, std::nullopt, {}, notice), 0, Qt::AlignTop);
    auto* text = new StyledText(l10n.pick(u"الصلاحيات الكاملة تشمل حذف الطلاب، تعديل الدفعات المسجلة، ورؤية حسابات السنتر.",
                                          u"Full access includes deleting students, editing recorded payments and "
                                          u"seeing the centre's accounts."),
                                themetext::font(&AppTextTheme::bodySmall, 13), themetext::color(&AppColorScheme::onSurface),
                                notice);
    text->setMaxLines(0);
    line->addWidget(text, 1);
    notice->column()->addLayout(line);
    column->addWidget(notice);
  }

  column->addWidget(new SecretarySectionHeader(l10n.pick(u"حدد بالتفصيل", u"Fine-tune"), std::nullopt, nullptr, {},
                                               content_));
  for (WorkspacePermissionModule module : WorkspacePermissionCatalog::modules()) {
    const QList<WorkspacePermission> list = WorkspacePermissionModuleLabel::grantable(module, available_);
    // Without this skip, a module with nothing to grant would show "0/0" and a switch that is on,
    // since 0 of 0 counts as full below.
    if (list.isEmpty()) continue;
    int k = 0;
    for (WorkspacePermission p : list) k += selected_.contains(p) ? 1 : 0;
    auto* card = new SecretaryCard(content_);
    card->setObjectName(QStringLiteral("PermissionsModule_%1").arg(int(module)));
    // The tinted border shows that a module has something selected even while it is folded.
    if (k > 0) {
      QColor edge = scheme.primary;
      edge.setAlphaF(0.35f);
      card->setBorderColor(edge);
    }
    auto* header = new EditorPermissionRow([this, module] { toggleExpanded(module); }, card);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->addWidget(new QuorviIcon(WorkspacePermissionModuleLabel::glyph(module), 26, std::nullopt, {}, header));
    auto* names = new QVBoxLayout();
    names->setSpacing(0);
    auto* moduleName = new StyledText(WorkspacePermissionModuleLabel::label(module, l10n),
                                      themetext::font(&AppTextTheme::titleSmall, 15, QFont::Bold),
                                      themetext::color(&AppColorScheme::onSurface), header);
    names->addWidget(moduleName);
    auto* ratio = new StyledText(QStringLiteral("%1/%2").arg(k).arg(list.size()),
                                 themetext::font(&AppTextTheme::bodySmall, 12.5),
                                 themetext::color(&AppColorScheme::onSurfaceVariant), header);
    ratio->setObjectName(QStringLiteral("PermissionsModuleCount"));
    ratio->setForceLeftToRight(true);
    alignLeftToRightDetail(ratio, l10n.layoutDirection());
    names->addWidget(ratio);
    headerRow->addLayout(names, 1);
    auto* moduleSwitch = new QCheckBox(header);
    moduleSwitch->setObjectName(QStringLiteral("PermissionsModuleSwitch"));
    // On only when the module is full. With 2 of 5 selected the box is unchecked and "partial" is
    // true, so a click sends true and grants the rest; with 5 of 5 a click sends false and revokes
    // them all.
    moduleSwitch->setChecked(k == int(list.size()));
    moduleSwitch->setProperty("partial", k > 0 && k < int(list.size()));
    // The clicked signal comes from user action and not from setChecked(), so drawing the state
    // does not trigger another change.
    connect(moduleSwitch, &QCheckBox::clicked, this, [this, module](bool on) { toggleModule(module, on); });
    headerRow->addWidget(moduleSwitch);
    auto* chevron = new StyledText(isExpanded(module) ? QStringLiteral("▴") : QStringLiteral("▾"),
                                   themetext::font(&AppTextTheme::titleMedium, 16),
                                   themetext::color(&AppColorScheme::onSurfaceVariant), header);
    headerRow->addWidget(chevron);
    card->column()->addWidget(header);
    // Rows of a folded module are not built at all, so its permission widgets cannot be found
    // until it is unfolded.
    if (isExpanded(module)) {
      card->column()->addWidget(new SecretaryDivider(card));
      for (WorkspacePermission p : list) {
        const bool on = selected_.contains(p);
        // The row captures the state at drawing time and asks for its opposite. That stays correct
        // because each change to the selection rebuilds the rows.
        auto* row = new EditorPermissionRow([this, p, on] { toggle(p, !on); }, card);
        row->setObjectName(QStringLiteral("PermissionRow_%1").arg(toWire(p)));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 4, 0, 4);
        auto* texts = new QVBoxLayout();
        texts->setSpacing(2);
        auto* labelLine = new QHBoxLayout();
        labelLine->addWidget(new StyledText(WorkspacePermissionLabel::label(p, l10n),
                                            themetext::font(&AppTextTheme::bodyMedium, 14.5, QFont::DemiBold),
                                            themetext::color(&AppColorScheme::onSurface), row));
        if (sensitivePermissions().contains(p)) {
          labelLine->addWidget(new SecretaryPill(l10n.pick(u"حساس", u"Sensitive"), QColor::fromRgba(kSecretaryAmber),
                                                 false, row));
        }
        labelLine->addStretch(1);
        texts->addLayout(labelLine);
        auto* description = new StyledText(WorkspacePermissionLabel::description(p, l10n),
                                           themetext::font(&AppTextTheme::bodySmall, 12.5),
                                           themetext::color(&AppColorScheme::onSurfaceVariant), row);
        description->setMaxLines(0);
        texts->addWidget(description);
        const QString needs = needsLine(p);
        if (!needs.isEmpty()) {
          auto* needsText = new StyledText(needs, themetext::font(&AppTextTheme::bodySmall, 12),
                                           themetext::color(&AppColorScheme::primary), row);
          needsText->setObjectName(QStringLiteral("PermissionNeeds"));
          needsText->setMaxLines(0);
          texts->addWidget(needsText);
        }
        line->addLayout(texts, 1);
        auto* rowSwitch = new QCheckBox(row);
        rowSwitch->setObjectName(QStringLiteral("PermissionSwitch"));
        rowSwitch->setChecked(on);
        // The box has already flipped when this runs, so its value is the wanted state and is
        // passed on as it is, unlike the row's negated copy.
        connect(rowSwitch, &QCheckBox::clicked, this, [this, p](bool value) { toggle(p, value); });
        line->addWidget(rowSwitch);
        card->column()->addWidget(row);
      }
    }
    column->addWidget(card);
  }
  // Held rights get a remove button and no switch. Removal is one way, since only the constructor
  // fills held_; leaving without saving is what keeps the member's original set.
  if (!held_.isEmpty()) {
    column->addWidget(new SecretarySectionHeader(
        l10n.pick(u"صلاحيات ممنوحة من قبل", u"Granted before"), std::nullopt, nullptr,
        l10n.pick(u"لا تُمنح من هذه الشاشة، وتبقى له ما لم تُزلها.",
                  u"This screen doesn't grant these; they stay unless you remove them."),
        content_));
    auto* heldCard = new SecretaryCard(content_);
    heldCard->setObjectName(QStringLiteral("PermissionsHeld"));
    bool first = true;
    for (WorkspacePermission p : held_) {
      if (!first) heldCard->column()->addWidget(new SecretaryDivider(heldCard));
      first = false;
      auto* row = new QWidget(heldCard);
      row->setObjectName(QStringLiteral("PermissionHeld_%1").arg(toWire(p)));
      auto* line = new QHBoxLayout(row);
      line->setContentsMargins(0, 4, 0, 4);
      auto* texts = new QVBoxLayout();
      texts->setSpacing(2);
      texts->addWidget(new StyledText(WorkspacePermissionLabel::label(p, l10n),
                                      themetext::font(&AppTextTheme::bodyMedium, 14.5, QFont::DemiBold),
                                      themetext::color(&AppColorScheme::onSurface), row));
      const QString description = WorkspacePermissionLabel::description(p, l10n);
      if (!description.isEmpty()) {
        auto* text = new StyledText(description, themetext::font(&AppTextTheme::bodySmall, 12.5),
                                    themetext::color(&AppColorScheme::onSurfaceVariant), row);
        text->setMaxLines(0);
        texts->addWidget(text);
      }
      line->addLayout(texts, 1);
      auto* remove = new AppButton(l10n.pick(u"إزالة", u"Remove"), AppButtonVariant::text, AppButtonSize::sm, row);
      remove->setObjectName(QStringLiteral("PermissionHeldRemove"));
      remove->setOnPressed([this, p] { removeHeld(p); });
      line->addWidget(remove, 0, Qt::AlignVCenter);
      heldCard->column()->addWidget(row);
    }
    column->addWidget(heldCard);
  }
  column->addWidget(new SecretaryOwnerOnlyCard(content_));
}

QFuture<std::optional<WorkspacePermissionSet>> openWorkspacePermissionsEditor(QWidget* context,
                                                                              const WorkspacePermissionSet& initial,
                                                                              const QString& memberName,
                                                                              const QString& saveLabel) {
  // The promise and the flag are shared because QPromise cannot be copied, while the closure using
  // them is copied into both the save callback and the close handler.
  auto promise = std::make_shared<QPromise<std::optional<WorkspacePermissionSet>>>();
  promise->start();
  auto settled = std::make_shared<bool>(false);
  // The first call decides the answer and later ones are ignored, so the promise gets exactly one
  // result even when a save is followed by the page closing.
  auto settle = [promise, settled](std::optional<WorkspacePermissionSet> value) {
    if (*settled) return;
    *settled = true;
    promise->addResult(std::move(value));
    promise->finish();
  };
  auto* editor = new WorkspacePermissionsPage(initial, memberName, saveLabel);
  WorkspaceFullPage* page = WorkspaceFullPage::push(context, editor->title(), editor);
  // Settling must come before pop(). Closing the page also settles, with no value, and would
  // otherwise be able to win over the chosen set.
  editor->onSave = [page, settle](const WorkspacePermissionSet& chosen) {
    settle(chosen);
    page->pop();
  };
  // Covers each way of leaving that reports closed: the caller gets an empty optional, which
  // differs from a saved set that is empty.
  QObject::connect(page, &WorkspaceFullPage::closed, page, [settle] { settle(std::nullopt); });
  return promise->future();
}

}  // namespace quorvi
