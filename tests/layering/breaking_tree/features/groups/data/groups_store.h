#pragma once

// The feature's own data is allowed; another feature's data is not.
#include "features/groups/data/groups_repository_impl.h"
#include "features/students/data/student_model.h"
