#pragma once

// The top floor may include anything.
#include "app/routes/app_route_table.h"
#include "features/students/data/student_model.h"
