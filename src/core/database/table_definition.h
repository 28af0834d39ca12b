#pragma once

// For the source file of a table declaration: what QUORVI_DEFINE_TABLE needs.
#include "core/database/table.h"

#include <nlohmann/json.hpp>
