#pragma once

#include "core/widgets/icons/material_icon.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace quorvi::wizard_blocks {

/// The 31 subjects the subject picker offers, in their fixed order. A chosen
/// one is stored with exactly this text.
[[nodiscard]] const QStringList& presetSubjects();

/// One of the education stages the stage picker offers, with its own icon.
struct PresetStage {
  QString text;
  MaterialIcon icon;
};

/// The 8 stages, in their fixed order.
[[nodiscard]] const QList<PresetStage>& presetStages();

/// The icon of the stages card, also shown by a stored stage that is no
/// preset.
inline constexpr MaterialIcon kGenericStageIcon{0xe53b, MaterialIconStyle::rounded};  // layers

}  // namespace quorvi::wizard_blocks
