// qpdf adds what QPdfWriter cannot write: the document's tiling patterns.
#include "libs/pdf/web/pdf_writer.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cstdio>
#include <exception>

#include "runtime/paths.h"

namespace KestBSKWeb {

void add_tiling_patterns(const std::string& file_name, const std::vector<TilingPattern>& patterns) {
    using QOH = QPDFObjectHandle;
    const std::string path = rt::resolve_path(file_name);
    const std::string work = path + ".part~";
    try {
        QPDF pdf;
        pdf.processFile(path.c_str());
        QOH named = QOH::newDictionary();
        for (std::size_t k = 0; k < patterns.size(); ++k) {
            const TilingPattern& p = patterns[k];
            QOH stream = QOH::newStream(&pdf, p.content);
            QOH dict = stream.getDict();
            dict.replaceKey("/Type", QOH::newName("/Pattern"));
            dict.replaceKey("/PatternType", QOH::newInteger(1));
            dict.replaceKey("/PaintType", QOH::newInteger(p.paint_type));
            dict.replaceKey("/TilingType", QOH::newInteger(1));
            dict.replaceKey("/BBox", QOH::newArray(std::vector<QOH>{QOH::newInteger(0), QOH::newInteger(0),
                                                                    QOH::newReal(p.width, 2), QOH::newReal(p.height, 2)}));
            dict.replaceKey("/XStep", QOH::newReal(p.xstep, 2));
            dict.replaceKey("/YStep", QOH::newReal(p.ystep, 2));
            dict.replaceKey("/Resources", QOH::newDictionary());
            named.replaceKey("/KstP" + std::to_string(k), stream);
        }
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
            QOH resources = page.getAttribute("/Resources", true);
            if (!resources.isDictionary()) {
                resources = QOH::newDictionary();
                page.getObjectHandle().replaceKey("/Resources", resources);
            }
            // Beside the patterns the page's own painting defined.
            QOH existing = resources.getKey("/Pattern");
            QOH merged = existing.isDictionary() ? existing.shallowCopy() : QOH::newDictionary();
            for (const std::string& key : named.getKeys()) merged.replaceKey(key, named.getKey(key));
            resources.replaceKey("/Pattern", merged);
        }
        QPDFWriter writer(pdf, work.c_str());
        writer.write();
    } catch (const std::exception& e) {
        std::remove(work.c_str());
        rt::raise(rt::err::path_file_access, "PDFlib", "PDF file access error: '" + file_name + "': " + e.what());
    }
    if (std::rename(work.c_str(), path.c_str()) != 0) {
        std::remove(work.c_str());
        rt::raise(rt::err::path_file_access, "PDFlib", "PDF file access error: '" + file_name + "'");
    }
}

}  // namespace KestBSKWeb
