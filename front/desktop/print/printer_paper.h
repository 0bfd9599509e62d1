#pragma once
// The paper a CUPS printer will use, with the edges it cannot print.
#include <cups/cups.h>

#include <QPageLayout>

namespace zelmora {

// The paper the printer will use, with what it cannot print at the edges: the user's choice for
// this printer, else the printer's own default (its PPD's, say). libcups's ready-made default
// would fall back to US Letter instead of asking the printer. The local paper with no edges when
// the printer does not say. Only once CUPS is loaded (CupsCalls::load() is not null).
QPageLayout printerPage(http_t* http, cups_dest_t* dest);

}  // namespace zelmora
