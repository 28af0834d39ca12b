#pragma once

// A screen's own parts, not offered to other features.
