#include "engine/framework/core/premium_allocation_records.h"

#include <algorithm>

#include "engine/framework/core/record_fields.h"

namespace engine {

namespace {

template <class IO, class H>
void header_fields(IO& io, H& h) {
    io.number(h.FileId);
    io.number(h.Version);
    io.number(h.Length);
    io.number(h.FundCount);
    io.number(h.ModelCount);
    io.number(h.SortCount);
    io.texts(h.ModelNames);
    io.texts(h.Texts8);
    io.texts(h.SortTexts);
    io.texts(h.Texts10);
    io.number(h.Value11);
    io.number(h.Number12);
    io.number(h.Number13);
    io.number(h.Number14);
    io.fixed(h.Fixed15, 10);
    io.numbers(h.Numbers16);
    io.fixed(h.Fixed17, 380);
    io.texts(h.Texts18);
}

template <class IO, class F>
void fund_fields(IO& io, F& f) {
    io.number(f.FundNumber);
    io.fixed(f.Code, 1);
    io.text(f.Text3);
    io.text(f.FundName);
    io.text(f.Text5);
    io.number(f.Value6);
    io.numbers(f.Values7);
    io.numbers(f.Values14);
    io.number(f.Total15);
    io.number(f.Number16);
    io.text(f.Text17);
    io.numbers(f.Values18);
    io.text(f.DisplayName);
    io.texts(f.Texts22);
    io.numbers(f.Values26);
    io.numbers(f.Values27);
    io.texts(f.Texts32);
    io.number(f.Value33);
    io.numbers(f.Values34);
    io.numbers(f.Values35);
    io.numbers(f.Values36);
    io.number(f.Weight37);
    io.fixed(f.Fixed38, 8);
    io.texts(f.Texts39);
    io.number(f.Number40);
    io.numbers(f.Values41);
    io.fixed(f.Fixed42, 125);
    io.texts(f.Texts43);
    io.number(f.AllocationPercent);
    io.numbers(f.ModelPercents);
    io.fixed(f.Fixed46, 250);
    io.texts(f.Texts47);
}

template <class IO, class X>
void index_fields(IO& io, X& x) {
    io.raw(x.Field1, 4);
    io.numbers(x.Positions);
    io.fixed(x.Label, 50);
}

}  // namespace

void put_record(rt::ByteWriter& w, const FundFileHeader& h) {
    FieldsOut out(w);
    header_fields(out, h);
}

void get_record(rt::ByteReader& in, FundFileHeader& h) {
    FieldsIn from(in);
    header_fields(from, h);
}

void put_record(rt::ByteWriter& w, const FundRecord& f) {
    FieldsOut out(w);
    fund_fields(out, f);
}

void get_record(rt::ByteReader& in, FundRecord& f) {
    FieldsIn from(in);
    fund_fields(from, f);
}

void put_record(rt::ByteWriter& w, const FundIndexRecord& x) {
    FieldsOut out(w);
    index_fields(out, x);
}

void get_record(rt::ByteReader& in, FundIndexRecord& x) {
    FieldsIn from(in);
    index_fields(from, x);
}

PremAlContents read_premium_allocation(std::string_view bytes, bool with_index) {
    rt::ByteReader in(bytes);
    PremAlContents c;
    get_record(in, c.header);
    // A fund count below 0 reads no fund record.
    const std::int64_t records = std::max<std::int64_t>(static_cast<std::int64_t>(c.header.FundCount) + 1, 0);
    // Every count is held against the bytes there are before anything is kept.
    const std::int64_t least = records * std::int64_t(kFundRecordMinBytes + (with_index ? kFundIndexRecordBytes : 0));
    if (least > static_cast<std::int64_t>(in.remaining())) rt::raise(rt::err::input_past_end, "PremAl.Ali");
    c.funds.resize(static_cast<std::size_t>(records));
    for (FundRecord& f : c.funds) get_record(in, f);
    if (with_index) {
        c.index.resize(static_cast<std::size_t>(records));
        for (FundIndexRecord& x : c.index) get_record(in, x);
    }
    return c;
}

}  // namespace engine
