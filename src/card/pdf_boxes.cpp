#include "card/pdf_boxes.h"

#include <exception>
#include <memory>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace card {

namespace {

// box as a PDF rectangle: lower left and upper right, the y axis upwards.
QPDFObjectHandle rectangle(const document::Line& box, double pageHeight) {
    return QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{
        QPDFObjectHandle::newReal(box.from.x, 3), QPDFObjectHandle::newReal(pageHeight - box.to.y, 3),
        QPDFObjectHandle::newReal(box.to.x, 3), QPDFObjectHandle::newReal(pageHeight - box.from.y, 3)});
}

}  // namespace

std::expected<std::string, std::string> withPrintBoxes(const std::string& pdf, const document::Line& trim,
                                                       const document::Line& bleed, double pageHeight) {
    // libqpdf reports failures by exception; none leaves this function.
    try {
        QPDF document;
        document.setSuppressWarnings(true);
        document.processMemoryFile("card.pdf", pdf.data(), pdf.size());
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(document).getAllPages()) {
            QPDFObjectHandle object = page.getObjectHandle();
            object.replaceKey("/TrimBox", rectangle(trim, pageHeight));
            object.replaceKey("/BleedBox", rectangle(bleed, pageHeight));
        }
        QPDFWriter writer(document);
        writer.setOutputMemory();
        // The streams as cairo compressed them, and the same document each run.
        writer.setStreamDataMode(qpdf_s_preserve);
        writer.setDeterministicID(true);
        writer.write();
        const std::unique_ptr<Buffer> written(writer.getBuffer());
        return std::string(reinterpret_cast<const char*>(written->getBuffer()), written->getSize());
    } catch (const std::exception& failure) {
        return std::unexpected("cannot set the PDF's trim and bleed boxes: " + std::string(failure.what()));
    }
}

}  // namespace card
