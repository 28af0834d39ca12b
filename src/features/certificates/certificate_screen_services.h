#pragma once

// The engine's services the certificate screens drive: the composer's reads,
// rendering and export, the fonts, the template registry and the image
// store the settings page reads its pictures from, and the record read on
// the account's read worker. The screens
// reach the data layer only through this header.
#include "features/certificates/data/repositories/certificates_repository_impl.h"
#include "features/certificates/data/services/certificate_asset_store.h"
#include "features/certificates/data/services/certificate_autofill_service.h"
#include "features/certificates/data/services/certificate_export_service.h"
#include "features/certificates/data/services/certificate_fonts.h"
#include "features/certificates/data/templates/certificate_templates.h"
