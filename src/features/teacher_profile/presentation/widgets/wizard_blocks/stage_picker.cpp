/*
 * Keeps a grid of tiles in step with a list of stages owned by someone else. A tap reaches
 * toggle(), which edits that list, refreshes the tiles and then notifies the owner. The refresh
 * reuses the tiles when the options are the same and recreates them otherwise. An owner that edits
 * the list itself has to call rebuild().
 */
#include "features/teacher_profile/presentation/widgets/wizard_blocks/stage_picker.h"

#include "core/widgets/clear_layout.h"
#include "core/widgets/forms/kit_flow_layout.h"
#include "features/teacher_profile/presentation/widgets/wizard_blocks/stage_tile.h"
#include "features/teacher_profile/presentation/widgets/wizard_blocks/wizard_presets.h"

#include <algorithm>
#include <cmath>

namespace quorvi::wizard_blocks {

namespace {

bool stageIsPreset(const QString& text) {
  const QList<PresetStage>& presets = presetStages();
  return std::any_of(presets.begin(), presets.end(), [&text](const PresetStage& p) { return p.text == text; });
}

// Relies on optionsFor() placing the presets first: an index past them belongs to a custom stage,
// which gets the generic icon.
MaterialIcon stageIconAt(qsizetype index) {
  const QList<PresetStage>& presets = presetStages();
  return index < presets.size() ? presets[index].icon : kGenericStageIcon;
}

}  // namespace

StagePicker::StagePicker(QStringList* selected, std::function<void()> onChanged, QWidget* parent)
    : QWidget(parent), selected_(selected), onChanged_(std::move(onChanged)) {
  Q_ASSERT(selected_ != nullptr);
  flow_ = new KitFlowLayout(kGap, kGap, this);
  flow_->setContentsMargins(0, 0, 0, 0);
  // Rounding down keeps a line from overflowing: at 375 px two columns get 182.5 each, so 182 + 10
  // + 182 = 374 fits, while 183 would need 376.
  flow_->itemWidthFor = [](int width) { return int(std::floor(tileWidthFor(width))); };
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  rebuildTiles();
}

StagePicker::~StagePicker() = default;

QStringList StagePicker::optionsFor(const QStringList& selected) {
  QStringList options;
  for (const PresetStage& preset : presetStages()) options.append(preset.text);
  for (const QString& stage : selected) {
    if (!stageIsPreset(stage)) options.append(stage);
  }
  return options;
}

// The limit itself still gives two columns: 520 yields 2, 521 yields 3.
int StagePicker::columnsFor(double width) { return width > kWideThreshold ? 3 : 2; }

double StagePicker::tileWidthFor(double width) {
  const int columns = columnsFor(width);
  // A width smaller than the gaps would go negative, as (5 - 10) / 2 does, hence the floor at
  // zero.
  return qMax(0.0, (width - (columns - 1) * kGap) / columns);
}

int StagePicker::heightForWidth(int width) const { return flow_->heightForWidth(width); }

void StagePicker::rebuild() { rebuildTiles(); }

void StagePicker::toggle(const QString& text) {
  const qsizetype at = selected_->indexOf(text);
  if (at >= 0) selected_->removeAt(at);
  else selected_->append(text);
  // Runs before the callback, so the owner is notified when list and tiles already agree.
  rebuildTiles();
  if (onChanged_) onChanged_();
}

void StagePicker::rebuildTiles() {
  // Tapping a preset leaves the options unchanged; deselecting a custom stage drops it from them,
  // so its tile disappears.
  const QStringList options = optionsFor(*selected_);
  QStringList shown;
  for (const StageTile* tile : tiles_) shown.append(tile->label());
  if (shown == options) {
    // Same tiles: only their marks change, so they animate.
    for (StageTile* tile : tiles_) tile->setSelected(selected_->contains(tile->label()));
    return;
  }
  // A tile may be the sender of the tap that led here.
  clearLayoutWidgets(flow_);
  // The old pointers must go with their widgets, or the next comparison would read removed tiles.
  tiles_.clear();
  for (qsizetype i = 0; i < options.size(); ++i) {
    const QString text = options[i];
    auto* tile = new StageTile(text, stageIconAt(i), selected_->contains(text), [this, text] { toggle(text); }, this);
    flow_->addWidget(tile);
    tiles_.append(tile);
  }
  updateGeometry();
}

}  // namespace quorvi::wizard_blocks
