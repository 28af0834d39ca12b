/*
 * Names the router's text ids, whose keys repeat those in kRouterTexts.
 */
#pragma once

#include "l10n/app_text_registry.h"

namespace quorvi::router_texts {

inline constexpr TextId notAvailableYet{u"routerScreenNotAvailableYet"};
inline constexpr TextId back{u"routerBack"};

}  // namespace quorvi::router_texts
