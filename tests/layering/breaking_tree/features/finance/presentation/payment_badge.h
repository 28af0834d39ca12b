#pragma once

// Offered for reuse by other features.
// Offered but missing from the README beside this tree.
