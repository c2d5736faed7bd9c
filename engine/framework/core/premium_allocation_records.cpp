#include "engine/framework/core/premium_allocation_records.h"

namespace engine {

namespace {

template <std::size_t N>
void put_texts(rt::ByteWriter& w, const std::array<std::string, N>& a) {
    for (const auto& s : a) w.put_string(s);
}
template <std::size_t N>
void get_texts(rt::ByteReader& in, std::array<std::string, N>& a) {
    for (auto& s : a) s = in.get_string();
}
template <class T, std::size_t N>
void put_values(rt::ByteWriter& w, const std::array<T, N>& a) {
    for (T v : a) w.put(v);
}
template <class T, std::size_t N>
void get_values(rt::ByteReader& in, std::array<T, N>& a) {
    for (T& v : a) in.get(v);
}

}  // namespace

void put_record(rt::ByteWriter& w, const FundFileHeader& h) {
    for (Integer v : {h.FileId, h.Version, h.Length, h.FundCount, h.ModelCount, h.SortCount}) w.put(v);
    put_texts(w, h.ModelNames);
    put_texts(w, h.Texts8);
    put_texts(w, h.SortTexts);
    put_texts(w, h.Texts10);
    w.put(h.Value11);
    for (Integer v : {h.Number12, h.Number13, h.Number14}) w.put(v);
    w.put_fixed(h.Fixed15, 10);
    put_values(w, h.Numbers16);
    w.put_fixed(h.Fixed17, 380);
    put_texts(w, h.Texts18);
}

void get_record(rt::ByteReader& in, FundFileHeader& h) {
    for (Integer* v : {&h.FileId, &h.Version, &h.Length, &h.FundCount, &h.ModelCount, &h.SortCount}) in.get(*v);
    get_texts(in, h.ModelNames);
    get_texts(in, h.Texts8);
    get_texts(in, h.SortTexts);
    get_texts(in, h.Texts10);
    in.get(h.Value11);
    for (Integer* v : {&h.Number12, &h.Number13, &h.Number14}) in.get(*v);
    h.Fixed15 = in.get_fixed(10);
    get_values(in, h.Numbers16);
    h.Fixed17 = in.get_fixed(380);
    get_texts(in, h.Texts18);
}

void put_record(rt::ByteWriter& w, const FundRecord& f) {
    w.put(f.FundNumber);
    w.put_fixed(f.Code, 1);
    for (const std::string* s : {&f.Text3, &f.FundName, &f.Text5}) w.put_string(*s);
    w.put(f.Value6);
    put_values(w, f.Values7);
    put_values(w, f.Values14);
    w.put(f.Total15);
    w.put(f.Number16);
    w.put_string(f.Text17);
    put_values(w, f.Values18);
    w.put_string(f.DisplayName);
    put_texts(w, f.Texts22);
    put_values(w, f.Values26);
    put_values(w, f.Values27);
    put_texts(w, f.Texts32);
    w.put(f.Value33);
    put_values(w, f.Values34);
    put_values(w, f.Values35);
    put_values(w, f.Values36);
    w.put(f.Weight37);
    w.put_fixed(f.Fixed38, 8);
    put_texts(w, f.Texts39);
    w.put(f.Number40);
    put_values(w, f.Values41);
    w.put_fixed(f.Fixed42, 125);
    put_texts(w, f.Texts43);
    w.put(f.AllocationPercent);
    put_values(w, f.ModelPercents);
    w.put_fixed(f.Fixed46, 250);
    put_texts(w, f.Texts47);
}

void get_record(rt::ByteReader& in, FundRecord& f) {
    in.get(f.FundNumber);
    f.Code = in.get_fixed(1);
    for (std::string* s : {&f.Text3, &f.FundName, &f.Text5}) *s = in.get_string();
    in.get(f.Value6);
    get_values(in, f.Values7);
    get_values(in, f.Values14);
    in.get(f.Total15);
    in.get(f.Number16);
    f.Text17 = in.get_string();
    get_values(in, f.Values18);
    f.DisplayName = in.get_string();
    get_texts(in, f.Texts22);
    get_values(in, f.Values26);
    get_values(in, f.Values27);
    get_texts(in, f.Texts32);
    in.get(f.Value33);
    get_values(in, f.Values34);
    get_values(in, f.Values35);
    get_values(in, f.Values36);
    in.get(f.Weight37);
    f.Fixed38 = in.get_fixed(8);
    get_texts(in, f.Texts39);
    in.get(f.Number40);
    get_values(in, f.Values41);
    f.Fixed42 = in.get_fixed(125);
    get_texts(in, f.Texts43);
    in.get(f.AllocationPercent);
    get_values(in, f.ModelPercents);
    f.Fixed46 = in.get_fixed(250);
    get_texts(in, f.Texts47);
}

void put_record(rt::ByteWriter& w, const FundIndexRecord& x) {
    w.put_bytes(x.Field1.substr(0, 4) + std::string(4 - std::min<std::size_t>(4, x.Field1.size()), '\0'));
    put_values(w, x.Positions);
    w.put_fixed(x.Label, 50);
}

void get_record(rt::ByteReader& in, FundIndexRecord& x) {
    x.Field1 = in.get_bytes(4);
    get_values(in, x.Positions);
    x.Label = in.get_fixed(50);
}

}  // namespace engine
