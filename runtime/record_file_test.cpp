#include "runtime/record_file.h"

#include <cstring>

#include "runtime/expect_error.h"
#include "runtime/paths.h"
#include "runtime/test_scratch.h"

using namespace rt;

namespace {
std::string hex(const std::string& b) {
    static const char* d = "0123456789abcdef";
    std::string out;
    for (unsigned char c : b) {
        out += d[c >> 4];
        out += d[c & 15];
    }
    return out;
}
}  // namespace

// Byte layouts as Basic's Put writes them (IEEE bits from Python struct.pack('<h', '<i', '<f', '<d', '<q')).
TEST(ByteWriter, LittleEndianLayouts) {
    struct Case { std::string bytes; const char* want; };
    auto enc = [](auto v) {
        ByteWriter w;
        w.put(v);
        return w.take();
    };
    const Case cases[] = {
        {enc(Integer{1}), "0100"},           {enc(Integer{-2}), "feff"},
        {enc(Long{0x12345678}), "78563412"}, {enc(Long{-1}), "ffffffff"},
        {enc(0.500001f), "1100003f"},        {enc(-2.5f), "000020c0"},
        {enc(0.1), "9a9999999999b93f"},      {enc(Byte{200}), "c8"},
        {enc(true), "ffff"},                 {enc(false), "0000"},
        {enc(Currency::from_double(1.5)), "983a000000000000"},
    };
    for (const Case& c : cases) EXPECT_EQ(hex(c.bytes), c.want);

    ByteWriter w;
    w.put_string("abc");
    w.put_fixed("xy", 4);
    w.put_fixed("toolong", 3);
    w.put_string("");
    EXPECT_EQ(w.bytes(), std::string("\x03\x00" "abc" "xy  " "too" "\x00\x00", 14));
    EXPECT_BASIC_ERROR(err::invalid_call, w.put_string(std::string(70000, 'a')));
}

TEST(ByteReader, RoundTripAndShortReads) {
    Array2<Single> m(-1, 0, 1, 2);
    float k = 0;
    for (float& v : m) v = k += 0.25f;
    ByteWriter w;
    w.put(Integer{-300});
    w.put(m);
    w.put_string("name");
    w.put(3.25);
    ByteReader r(w.bytes());
    EXPECT_EQ(r.read<Integer>(), -300);
    Array2<Single> back(-1, 0, 1, 2);
    r.get(back);
    EXPECT_EQ(back(0, 1), 0.5f);  // second element in Basic order
    EXPECT_EQ(back(-1, 2), 0.75f);
    EXPECT_EQ(r.get_string(), "name");
    EXPECT_EQ(r.read<Double>(), 3.25);
    EXPECT_TRUE(r.at_end());

    // Never read garbage: a short read raises 62 and leaves the value as it was.
    ByteReader short_read(std::string_view("\x01\x02\x03", 3));
    Long l = 7;
    EXPECT_BASIC_ERROR(err::input_past_end, short_read.get(l));
    EXPECT_EQ(l, 7);
    EXPECT_EQ(short_read.position(), 0u);
    ByteReader bad_len(std::string_view("\x05\x00" "ab", 4));
    EXPECT_BASIC_ERROR(err::input_past_end, bad_len.get_string());
    Array<Integer> arr(1, 3);
    ByteReader two(std::string_view("\x01\x00\x02\x00", 4));
    EXPECT_BASIC_ERROR(err::input_past_end, two.get(arr));
    EXPECT_EQ(arr(1), 0);
}

using RecordFileTest = ScratchFolder;

TEST_F(RecordFileTest, PutAndGetAtPositions) {
    {
        RecordFile f(at("Rates.DAT"), FileMode::write);
        f.put(Long{42});
        f.put(9, 1.5f);  // 1-based byte position
        f.put_string("Plan");
        EXPECT_EQ(f.loc(), 19);
        EXPECT_EQ(f.lof(), 18);
    }
    RecordFile f(at("rates.dat"), FileMode::read);  // found whatever the case
    EXPECT_EQ(f.lof(), 18);
    Single s;
    f.get(9, s);
    EXPECT_EQ(s, 1.5f);
    EXPECT_EQ(f.get_string(), "Plan");
    EXPECT_TRUE(f.eof());
    Long l;
    f.get(1, l);
    EXPECT_EQ(l, 42);
    EXPECT_EQ(hex(f.read_bytes(4)), "00000000");  // the gap is zero-filled
    f.seek(17);
    Long past = -1;
    EXPECT_BASIC_ERROR(err::input_past_end, f.get(past));
    EXPECT_EQ(past, -1);
    EXPECT_EQ(f.loc(), 17);
    EXPECT_BASIC_ERROR(err::bad_file_mode, f.put(Integer{1}));
    EXPECT_BASIC_ERROR(err::bad_record_number, f.seek(0));
}

TEST_F(RecordFileTest, RecordsAndReadWriteMode) {
    {
        RecordFile f(at("ledger.bin"), FileMode::read_write);  // created
        f.put_record(2, 8, "BBBBBBBB");
        f.put_record(1, 8, "AAAA");  // padded with zero bytes
        EXPECT_EQ(f.record_count(8), 2);
        EXPECT_EQ(f.get_record(1, 8), std::string("AAAA\0\0\0\0", 8));
        f.put_record(1, 8, "CCCCCCCC");  // read then write on the same handle
        EXPECT_EQ(f.get_record(2, 8), "BBBBBBBB");
        EXPECT_BASIC_ERROR(err::bad_record_length, f.put_record(1, 8, "123456789"));
        EXPECT_BASIC_ERROR(err::bad_record_number, f.get_record(0, 8));
        EXPECT_BASIC_ERROR(err::input_past_end, f.get_record(3, 8));
    }
    RecordFile f(at("ledger.bin"), FileMode::read_write);  // kept
    EXPECT_EQ(f.get_record(1, 8), "CCCCCCCC");
    EXPECT_EQ(file_len(at("ledger.bin")), 16);
}

TEST_F(RecordFileTest, ArraysInBasicOrder) {
    Array2<Integer> m(-2, -1, 0, 1);
    Integer n = 0;
    for (Integer& v : m) v = ++n;
    {
        RecordFile f(at("m.dat"), FileMode::write);
        f.put(m);
    }
    EXPECT_EQ(hex(read_file(at("m.dat"))), "0100020003000400");
    RecordFile f(at("m.dat"), FileMode::read);
    Array2<Integer> back(-2, -1, 0, 1);
    f.get(1, back);
    EXPECT_EQ(back(-1, 0), 2);
    EXPECT_EQ(back(-2, 1), 3);
}

TEST_F(RecordFileTest, OpenErrors) {
    EXPECT_BASIC_ERROR(err::file_not_found, RecordFile(at("missing.dat"), FileMode::read));
    EXPECT_BASIC_ERROR(err::path_not_found, RecordFile(at("nodir/x.dat"), FileMode::write));
    EXPECT_BASIC_ERROR(err::path_file_access, RecordFile(dir, FileMode::read));
    RecordFile f(at("x.dat"), FileMode::write);
    f.close();
    EXPECT_BASIC_ERROR(err::bad_file_name_or_number, f.lof());
}
