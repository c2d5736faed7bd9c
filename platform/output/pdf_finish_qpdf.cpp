#include "platform/output/pdf_finish_qpdf.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <exception>

namespace plat {
namespace {

using QOH = QPDFObjectHandle;

// Links the children of `parent` (0 = the outline root) and returns the number
// of entries visible under it.
int link_children(QPDF& pdf, QOH& node, int parent, const std::vector<PdfOutlineEntry>& entries,
                  std::vector<QOH>& items, std::vector<QOH>& pages) {
    std::vector<int> kids;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].parent == parent) kids.push_back(static_cast<int>(i));
    if (kids.empty()) return 0;
    int visible = 0;
    for (std::size_t k = 0; k < kids.size(); ++k) {
        const PdfOutlineEntry& e = entries[kids[k]];
        QOH item = items[kids[k]];
        item.replaceKey("/Title", QOH::newUnicodeString(e.title));
        item.replaceKey("/Parent", node);
        if (e.page >= 0 && e.page < static_cast<int>(pages.size())) {
            QOH page = pages[e.page];
            QOH box = page.getKey("/MediaBox");
            QOH top = box.isArray() && box.getArrayNItems() == 4 ? box.getArrayItem(3) : QOH::newNull();
            item.replaceKey("/Dest", QOH::newArray({page, QOH::newName("/XYZ"), QOH::newInteger(0), top,
                                                    QOH::newInteger(0)}));
        }
        if (k > 0) item.replaceKey("/Prev", items[kids[k - 1]]);
        if (k + 1 < kids.size()) item.replaceKey("/Next", items[kids[k + 1]]);
        const int below = link_children(pdf, item, kids[k] + 1, entries, items, pages);
        if (below > 0) item.replaceKey("/Count", QOH::newInteger(e.open ? below : -below));
        visible += 1 + (e.open ? below : 0);
    }
    node.replaceKey("/First", items[kids.front()]);
    node.replaceKey("/Last", items[kids.back()]);
    return visible;
}

void add_outline(QPDF& pdf, const std::vector<PdfOutlineEntry>& entries) {
    if (entries.empty()) return;
    std::vector<QOH> pages;
    for (QPDFPageObjectHelper& p : QPDFPageDocumentHelper(pdf).getAllPages()) pages.push_back(p.getObjectHandle());
    std::vector<QOH> items;
    for (std::size_t i = 0; i < entries.size(); ++i) items.push_back(pdf.makeIndirectObject(QOH::newDictionary()));
    QOH root = pdf.makeIndirectObject(QOH::newDictionary());
    root.replaceKey("/Type", QOH::newName("/Outlines"));
    const int visible = link_children(pdf, root, 0, entries, items, pages);
    root.replaceKey("/Count", QOH::newInteger(visible));
    pdf.getRoot().replaceKey("/Outlines", root);
    pdf.getRoot().replaceKey("/PageMode", QOH::newName("/UseOutlines"));
}

void set_info(QPDF& pdf, const std::vector<std::pair<std::string, std::string>>& info) {
    QOH trailer = pdf.getTrailer();
    QOH dict = trailer.getKey("/Info");
    if (!dict.isDictionary()) {
        dict = pdf.makeIndirectObject(QOH::newDictionary());
        trailer.replaceKey("/Info", dict);
    }
    for (const auto& [key, value] : info) dict.replaceKey("/" + key, QOH::newUnicodeString(value));
}

}  // namespace

std::string write_finished_pdf(const std::string& in_path, const std::string& part_path,
                               const std::vector<std::pair<std::string, std::string>>& info,
                               const std::vector<PdfOutlineEntry>& outline) {
    try {
        QPDF pdf;
        pdf.processFile(in_path.c_str());
        add_outline(pdf, outline);
        set_info(pdf, info);
        QPDFWriter writer(pdf, part_path.c_str());
        writer.setStaticID(false);
        writer.write();
    } catch (const std::exception& e) {
        return e.what()[0] ? e.what() : "unknown qpdf failure";
    }
    return {};
}

}  // namespace plat
