#pragma once

namespace quorvi {

/// Makes the app's pictures (brand glyphs, illustrations) known to
/// accessibility as graphics: announced by their accessible name, and left
/// out (invisible) when they have none. Safe to call more than once.
void installPictureAccessibility();

}  // namespace quorvi
