// The printer's paper, asked of CUPS: the user's choice, the printer's default, or the standard
// paper of that name.
#include "front/desktop/print/printer_paper.h"

#include <QMarginsF>
#include <QPageSize>
#include <QSizeF>
#include <QString>

#include "front/desktop/print/cups_library.h"
#include "front/desktop/print/printing.h"

namespace zelmora {

QPageLayout printerPage(http_t* http, cups_dest_t* dest) {
  const CupsCalls& c = *CupsCalls::load();
  cups_size_t size{};
  bool known = false;
  if (cups_dinfo_t* info = c.cupsCopyDestInfo(http, dest)) {
    const char* media = c.cupsGetOption("media", dest->num_options, dest->options);
    if (media == nullptr) {
      if (ipp_attribute_t* fallback = c.cupsFindDestDefault(http, dest, info, "media")) {
        media = c.ippGetString(fallback, 0, nullptr);
      }
    }
    const auto lookUp = [&](const char* name) {
      return name != nullptr &&
             c.cupsGetDestMediaByName(http, dest, info, name, CUPS_MEDIA_FLAGS_DEFAULT, &size) != 0 && size.width > 0 &&
             size.length > 0;
    };
    known = lookUp(media);
    if (!known && media != nullptr) {
      // A user's "Letter" or "A4" is a PPD's name for a paper; the printer knows it by its
      // standard name. A paper the printer does not list still has its size, without edges.
      const pwg_media_t* paper = c.pwgMediaForPWG(media);
      if (paper == nullptr) paper = c.pwgMediaForPPD(media);
      if (paper == nullptr) paper = c.pwgMediaForLegacy(media);
      if (paper != nullptr) known = lookUp(paper->pwg);
      if (paper != nullptr && !known && paper->width > 0 && paper->length > 0) {
        size = cups_size_t{};
        size.width = paper->width;
        size.length = paper->length;
        known = true;
      }
    }
    c.cupsFreeDestInfo(info);
  }
  if (!known) return QPageLayout(localPaper(), QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter);
  // CUPS measures paper and edges in hundredths of a millimetre.
  const QPageSize paper(QSizeF(size.width / 100.0, size.length / 100.0), QPageSize::Millimeter, QString(),
                        QPageSize::FuzzyMatch);
  const QMarginsF edges(size.left / 100.0, size.top / 100.0, size.right / 100.0, size.bottom / 100.0);
  return QPageLayout(paper, QPageLayout::Portrait, edges, QPageLayout::Millimeter);
}

}  // namespace zelmora
