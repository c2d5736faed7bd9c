#include "desk/core/field_lists.h"

#include "desk/core/desk_globals.h"
#include "engine/framework/core/client_fields.h"
#include "runtime/paths.h"
#include "runtime/record_file.h"
#include "runtime/seq_file.h"

namespace desk {

rt::Array<std::string> g_aryListTexts(0, 999);
rt::Array<rt::Integer> g_aryListFirst(1, 100);
rt::Array<rt::Integer> g_aryListLast(1, 100);
rt::Integer g_intListCount = 0;
rt::Integer g_intListBase = 0;
rt::Array<rt::Integer> g_aryFieldKind(0, cf::LastField);
rt::Array<rt::Integer> g_aryFieldList(0, cf::LastField);

namespace {

std::string company_file(const std::string& ext) {
    return ProgDir + g_strCompanyDir + "\\" + g_strCompanyFileName + ext;
}

// The list table: a count of 14-byte entries we skip, then the lists' first and last texts.
void read_num_file() {
    g_intListCount = 0;  // another company's lists must not survive a company without any
    const std::string path = company_file(".NUM");
    if (!rt::file_exists(path)) {
        // Opened for reading, a missing file is made empty: it holds no lists. A folder that
        // cannot take it (an installation for every user) keeps none, with the same lists.
        try {
            rt::write_file(path, "");
        } catch (const rt::Error&) {
        }
        return;
    }
    const std::string bytes = rt::read_file(path);
    rt::ByteReader in(bytes);
    if (in.remaining() < 2) return;
    const rt::Integer skipped = in.read<rt::Integer>();
    in.skip(static_cast<std::size_t>(skipped > 0 ? skipped : 0) * 14);
    const rt::Integer count = in.read<rt::Integer>();
    for (rt::Integer i = 1; i <= count; ++i) {
        const rt::Integer first = in.read<rt::Integer>();
        const rt::Integer last = in.read<rt::Integer>();
        g_aryListFirst(i) = first;  // list 101 raises subscript out of range
        g_aryListLast(i) = last;
    }
    g_intListCount = count < 0 ? 0 : count;
}

rt::Integer input_integer(rt::SeqInput& in) {
    rt::Integer v = 0;
    in.input(v);
    return v;
}

void read_str_file() {
    rt::SeqInput in(company_file(".STR"));
    const rt::Integer texts = input_integer(in);
    g_intListBase = input_integer(in);
    const rt::Integer skip = input_integer(in);
    const rt::Integer fields = input_integer(in);
    for (rt::Integer i = 1; i <= skip; ++i) {
        in.input_string();
        in.input_number();
        in.input_number();
    }
    for (rt::Integer i = 1; i <= fields; ++i) {
        in.input_string();
        g_aryFieldKind(i) = input_integer(in);
        g_aryFieldList(i) = input_integer(in);
    }
    for (rt::Integer i = 1; i <= texts; ++i) {
        g_aryListTexts(i) = in.input_string();
        in.input_number();
    }
}

}  // namespace

void ReadFieldLists() {
    read_num_file();
    read_str_file();
    for (rt::Integer f = 66; f <= 68; ++f) g_aryFieldKind(f) = 0;
}

std::vector<std::string> field_choices(rt::Integer field) {
    std::vector<std::string> out;
    if (field < 0 || field > cf::LastField) return out;
    const rt::Long list = static_cast<rt::Long>(g_intListBase) + g_aryFieldList(field);
    if (list < 1 || list > g_intListCount) return out;
    for (rt::Integer t = g_aryListFirst(list); t <= g_aryListLast(list); ++t) {
        if (t >= 0 && t <= 999) out.push_back(g_aryListTexts(t));
    }
    return out;
}

void reset_field_lists() {
    g_aryListTexts.clear();
    g_aryListFirst.clear();
    g_aryListLast.clear();
    g_intListCount = 0;
    g_intListBase = 0;
    g_aryFieldKind.clear();
    g_aryFieldList.clear();
}

}  // namespace desk
