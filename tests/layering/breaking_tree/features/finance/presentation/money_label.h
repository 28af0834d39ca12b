#pragma once

// Offered for reuse by other features.
// Named in the README beside this tree.
