// qpdf adds what QPdfWriter cannot write: the document's tiling patterns, and the page
// content that fills with them.
#include <qpdf/Pl_String.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <set>

#include "libs/pdf/merge/aside_output.h"
#include "libs/pdf/web/pdf_writer.h"
#include "runtime/paths.h"

namespace KestBSKWeb {
namespace {

using QOH = QPDFObjectHandle;
using Token = QPDFTokenizer::Token;

std::string pattern_name(std::size_t k) { return "/KstP" + std::to_string(k); }

QOH tiling_pattern(QPDF& pdf, const TilingPattern& p) {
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
    return stream;
}

// Numbers read and written the way PDF spells them, whatever the process's locale.
std::string number(double v) {
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 4).ptr;
    return std::string(buf, end);
}

// Qt selects a pattern brush as "/PCSp cs r g b /PatN scn": colour components in a pattern
// colour space over RGB, then its own pattern's name. Where the colour is the mark of one
// of our fills, the operands become that fill's colour and pattern. Everything else passes
// as it came.
class MarkedFills : public QOH::TokenFilter {
public:
    explicit MarkedFills(const std::vector<PatternFill>& fills) : fills_(fills) {}

    void handleToken(const Token& token) override {
        if (token.getType() != QPDFTokenizer::tt_word) return held_.push_back(token);
        if (token.getValue() == "scn" && rewrite()) {
            held_.clear();
            writeToken(token);
            return;
        }
        flush();
        writeToken(token);
    }
    void handleEOF() override { flush(); }

    // Qt's patterns that served as marks, and those that were named otherwise.
    std::set<std::string> marks, others;

private:
    static bool is_number(const Token& t) {
        return t.getType() == QPDFTokenizer::tt_integer || t.getType() == QPDFTokenizer::tt_real;
    }

    bool rewrite() {
        std::vector<Token> operands;
        for (const Token& t : held_)
            if (t.getType() != QPDFTokenizer::tt_space && t.getType() != QPDFTokenizer::tt_comment) operands.push_back(t);
        if (operands.empty() || operands.back().getType() != QPDFTokenizer::tt_name) return false;
        const std::string name = operands.back().getValue();
        if (name.rfind("/KstP", 0) == 0) return false;
        const std::size_t mark = operands.size() == 4 && is_number(operands[0]) && is_number(operands[1])
                                     ? decode(operands[0]) + (decode(operands[1]) << 16)
                                     : 0;
        if (mark == 0 || mark > fills_.size()) {
            others.insert(name);
            return false;
        }
        marks.insert(name);
        const PatternFill& fill = fills_[mark - 1];
        write(" " + number(fill.red) + " " + number(fill.green) + " " + number(fill.blue) + " " +
              pattern_name(std::size_t(fill.pattern)) + " ");
        return true;
    }

    static std::size_t decode(const Token& t) {
        const std::string text = t.getValue();
        double v = 0;
        std::from_chars(text.data(), text.data() + text.size(), v);
        return std::size_t(std::lround(v * kMarkUnit)) & 0xFFFF;
    }

    void flush() {
        for (const Token& t : held_) writeToken(t);
        held_.clear();
    }

    const std::vector<PatternFill>& fills_;
    std::vector<Token> held_;
};

// The page's content with its marked fills made pattern fills; returns the Qt patterns
// that no longer serve.
std::set<std::string> rewrite_marked_fills(QPDF& pdf, QPDFPageObjectHelper& page,
                                           const std::vector<PatternFill>& fills) {
    if (fills.empty()) return {};
    MarkedFills filter(fills);
    std::string content;
    Pl_String out("page content", nullptr, content);
    page.filterContents(&filter, &out);
    out.finish();
    if (filter.marks.empty()) return {};
    page.getObjectHandle().replaceKey("/Contents", QOH::newStream(&pdf, content));
    std::set<std::string> unused;
    for (const std::string& name : filter.marks)
        if (!filter.others.count(name)) unused.insert(name);
    return unused;
}

void add_patterns_to_page(QPDFPageObjectHelper& page, QOH named, const std::set<std::string>& unused) {
    QOH resources = page.getAttribute("/Resources", true);
    if (!resources.isDictionary()) {
        resources = QOH::newDictionary();
        page.getObjectHandle().replaceKey("/Resources", resources);
    }
    // Beside the patterns the page's own painting defined, less Qt's marks.
    QOH existing = resources.getKey("/Pattern");
    QOH merged = existing.isDictionary() ? existing.shallowCopy() : QOH::newDictionary();
    for (const std::string& key : unused) merged.removeKey(key);
    for (const std::string& key : named.getKeys()) merged.replaceKey(key, named.getKey(key));
    resources.replaceKey("/Pattern", merged);
}

}  // namespace

void add_tiling_patterns(const std::string& path, const std::string& file_name,
                         const std::vector<TilingPattern>& patterns, const std::vector<PatternFill>& fills) {
    try {
        QPDF pdf;
        pdf.processFile(path.c_str());
        QOH named = QOH::newDictionary();
        for (std::size_t k = 0; k < patterns.size(); ++k)
            named.replaceKey(pattern_name(k), tiling_pattern(pdf, patterns[k]));
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages())
            add_patterns_to_page(page, named, rewrite_marked_fills(pdf, page, fills));
        KestBMSMergePDF::write_pdf_aside(pdf, path);
    } catch (const std::exception& e) {
        rt::raise(rt::err::path_file_access, "PDFlib", "PDF file access error: '" + rt::shown_path(file_name) + "': " + e.what());
    }
}

}  // namespace KestBSKWeb
