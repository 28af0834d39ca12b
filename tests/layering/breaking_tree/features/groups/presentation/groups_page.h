#pragma once

// A feature reaching up into the composition.
#include "app/routes/app_route_table.h"
// Another feature's domain is allowed.
#include "features/students/domain/student.h"
