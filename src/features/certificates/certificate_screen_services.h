#pragma once

// The engine's services the certificate screens drive: the composer's reads,
// rendering and export, the fonts and the template registry. The screens
// reach the data layer only through this header.
#include "features/certificates/data/services/certificate_autofill_service.h"
#include "features/certificates/data/services/certificate_export_service.h"
#include "features/certificates/data/services/certificate_fonts.h"
#include "features/certificates/data/templates/certificate_templates.h"
