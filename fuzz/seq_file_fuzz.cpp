// Sequential files read with Input # and Line Input # (the engines' error file, the
// workbench's default client, lists and start-up files go through them): items of the kinds
// the input's last byte picks, whose Write # line reads back the same; every line; and the
// error file's records.
#include <cmath>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "runtime/seq_file.h"

namespace {

constexpr int kItems = 8;

struct Item {
    bool text = false;
    std::string s;
    double v = 0;
};

// Items of the kinds the bits of `kinds` give (1 a text), as far as the input has them.
std::vector<Item> read_items(const std::string& text, unsigned kinds) {
    rt::SeqInput in = rt::SeqInput::from_text(text);
    std::vector<Item> items;
    for (int k = 0; k < kItems && !in.eof(); ++k) {
        Item item;
        item.text = (kinds >> k) & 1;
        const bool read = fuzz::runs([&] {
            if (item.text) item.s = in.input_string();
            else item.v = in.input_number();
        });
        if (!read) break;
        items.push_back(std::move(item));
    }
    return items;
}

// The Write # line of the items; empty when one cannot be written back as read (a text with
// a double quote, which Write # does not double, or a number past the Double range).
std::string write_line(const std::vector<Item>& items) {
    std::string out;
    for (const Item& item : items) {
        if (item.text ? item.s.find('"') != std::string::npos : !std::isfinite(item.v)) return {};
        out += (item.text ? rt::write_item(item.s) : rt::write_item(item.v)) + ",";
    }
    if (!out.empty()) out.back() = '\n';
    return out;
}

void items_round_trip(const std::string& text, unsigned kinds) {
    const std::string written = write_line(read_items(text, kinds));
    if (written.empty()) return;
    const std::vector<Item> back = read_items(written, kinds);
    fuzz::require_same(written, write_line(back), "Write # line");
}

void lines(const std::string& text) {
    rt::SeqInput in = rt::SeqInput::from_text(text);
    while (!in.eof()) in.line_input();
}

// The engines' error file: a header line, then an error number, four values and a text.
void error_records(const std::string& text) {
    rt::SeqInput in = rt::SeqInput::from_text(text);
    in.line_input();
    while (!in.eof()) {
        rt::Integer number = 0;
        float v1 = 0, v2 = 0, v3 = 0, v4 = 0;
        std::string message;
        in.input_items(number, v1, v2, v3, v4, message);
    }
}

void dates_and_flags(const std::string& text) {
    rt::SeqInput in = rt::SeqInput::from_text(text);
    while (!in.eof()) {
        in.input_date();
        if (!in.eof()) in.input_bool();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const unsigned kinds = in.byte();
    const std::string text(in.rest());
    items_round_trip(text, kinds);
    fuzz::runs([&] { lines(text); });
    fuzz::runs([&] { error_records(text); });
    fuzz::runs([&] { dates_and_flags(text); });
    return 0;
}
