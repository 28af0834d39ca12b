#pragma once

// The ground floor reaching up into a feature.
#include "features/groups/domain/student_group.h"
