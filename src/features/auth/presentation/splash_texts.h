/*
 * Names the splash's text keys as compile-time constants, each spelled exactly like its table row.
 */
#pragma once

#include "l10n/app_text_registry.h"

namespace quorvi::splash_texts {

inline constexpr TextId failure{u"splashStartupFailure"};
inline constexpr TextId retry{u"splashRetry"};
inline constexpr TextId longWait{u"splashLongWait"};
inline constexpr TextId brandLabel{u"splashBrandLabel"};

}  // namespace quorvi::splash_texts
