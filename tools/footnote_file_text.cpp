#include "tools/footnote_file_text.h"

#include <sstream>
#include <vector>

#include "engine/framework/reports/footnote_file.h"
#include "runtime/cp1252.h"

namespace tools {

using engine::FootnoteEntry;
using engine::FootnoteFileData;
using engine::FootnoteItem;
using rt::Integer;

namespace {

struct KindName {
    Integer kind;
    const char* name;
};
constexpr KindName kKinds[] = {{engine::kTextItem, "text"},     {engine::kParagraphItem, "para"},
                               {engine::kArtworkItem, "picture"}, {engine::kGraphItem, "graph"},
                               {engine::kLineItem, "line"},      {engine::kShapeItem, "shape"},
                               {engine::kGroupItem, "group"}};
constexpr std::size_t kMaxFolderText = 500;

std::string kind_name(Integer kind) {
    for (const KindName& k : kKinds)
        if (k.kind == kind) return k.name;
    return "kind " + std::to_string(kind);
}

Integer integer(const std::string& text, int line, const char* what) {
    return Integer(source_number(text, line, -32768, 32767, what));
}

std::vector<Integer> numbers(const std::string& field, std::size_t count, int line, const char* what) {
    std::istringstream in(field);
    std::vector<Integer> out;
    std::string word;
    while (in >> word) out.push_back(integer(word, line, what));
    if (out.size() != count)
        throw FootnoteTextError(line, std::string(what) + " needs " + std::to_string(count) + " numbers");
    return out;
}

Integer kind_of(const std::string& key, int line) {
    for (const KindName& k : kKinds)
        if (key == k.name) return k.kind;
    if (key.rfind("kind ", 0) == 0) return integer(trim_field(key.substr(5)), line, "kind");
    throw FootnoteTextError(line, "unknown key " + key);
}

FootnoteItem item(Integer kind, const std::string& value, int line) {
    const std::size_t bar1 = value.find('|');
    const std::size_t bar2 = bar1 == std::string::npos ? bar1 : value.find('|', bar1 + 1);
    if (bar2 == std::string::npos) throw FootnoteTextError(line, "an item is: x1 y1 x2 y2 | six attributes | text");
    FootnoteItem it;
    it.Kind = kind;
    const std::vector<Integer> box = numbers(value.substr(0, bar1), 4, line, "the rectangle");
    it.X1 = box[0];
    it.Y1 = box[1];
    it.X2 = box[2];
    it.Y2 = box[3];
    const std::vector<Integer> attr = numbers(value.substr(bar1 + 1, bar2 - bar1 - 1), 6, line, "the attributes");
    for (Integer a = 1; a <= 6; ++a) it.Attr(a) = attr[std::size_t(a - 1)];
    it.Text = rt::utf8_to_cp1252(trim_field(value.substr(bar2 + 1)));
    return it;
}

struct Compiler {
    FootnoteFileData data;
    int line = 0;
    bool named = false;

    FootnoteEntry& current() {
        if (data.Entries.empty()) throw FootnoteTextError(line, "a [footnote n] section must come first");
        return data.Entries.back();
    }

    void section(const std::string& text) {
        const std::string inner = trim_field(text.substr(1, text.size() - 2));
        if (inner.rfind("footnote ", 0) != 0) throw FootnoteTextError(line, "unknown section " + text);
        const Integer number = integer(trim_field(inner.substr(9)), line, "footnote number");
        if (number < 0 || number > engine::kLastFootnoteNumber)
            throw FootnoteTextError(line, "footnote numbers run from 0 to 1000");
        FootnoteEntry e;
        e.NoteName = "F" + std::to_string(number);
        data.Entries.push_back(std::move(e));
        named = false;
    }

    void setting(const std::string& key, const std::string& value) {
        if (key == "folder") {
            if (!data.Entries.empty()) throw FootnoteTextError(line, "the folder comes before the footnotes");
            data.FolderText = rt::utf8_to_cp1252(value);
            if (data.FolderText.size() > kMaxFolderText) throw FootnoteTextError(line, "folder longer than 500");
        } else if (key == "name") {
            if (!current().Items.empty() || named) throw FootnoteTextError(line, "the name comes first, once");
            current().NoteName = rt::utf8_to_cp1252(value);
            named = true;
        } else if (key == "height") {
            current().HeightPages = integer(value, line, "height");
        } else {
            current().Items.push_back(item(kind_of(key, line), value, line));
        }
    }
};

void write_entry(std::ostream& out, const FootnoteEntry& e) {
    const Integer number = engine::footnote_number_of(e.NoteName);
    out << "\n[footnote " << number << "]\n";
    if (e.NoteName != "F" + std::to_string(number)) out << "name = " << rt::cp1252_to_utf8(e.NoteName) << '\n';
    out << "height = " << e.HeightPages << '\n';
    for (const FootnoteItem& it : e.Items) {
        out << kind_name(it.Kind) << " = " << it.X1 << ' ' << it.Y1 << ' ' << it.X2 << ' ' << it.Y2 << " |";
        for (Integer a = 1; a <= 6; ++a) out << ' ' << it.Attr(a);
        out << " | " << rt::cp1252_to_utf8(it.Text) << '\n';
    }
}

}  // namespace

std::string compile_footnote_text(std::string_view source) {
    Compiler compiler;
    read_section_source(
        source, compiler.line, [&](const std::string& text) { compiler.section(text); },
        [&](const std::string& key, const std::string& value) { compiler.setting(key, value); });
    return engine::footnote_file_bytes(compiler.data);
}

std::string footnote_file_to_text(std::string_view file) {
    FootnoteFileData data;
    try {
        data = engine::read_footnote_file(std::string(file));
    } catch (const engine::FootnoteFileFault& f) {
        throw std::runtime_error("error " + std::to_string(f.number) + ": " + f.detail);
    }
    std::ostringstream out;
    out << "folder = " << rt::cp1252_to_utf8(data.FolderText) << '\n';
    for (const FootnoteEntry& e : data.Entries) {
        for (const FootnoteItem& it : e.Items)
            if (it.Text != trim_field(it.Text) || it.Text.find('\n') != std::string::npos)
                throw std::runtime_error("footnote " + e.NoteName + ": the source form cannot hold the text \"" +
                                         it.Text + "\"");
        write_entry(out, e);
    }
    return out.str();
}

}  // namespace tools
