#include "engine/framework/core/company_options.h"

#include "engine/framework/core/control_file.h"
#include "engine/framework/core/data_file_checks.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "runtime/paths.h"
#include "runtime/record_file.h"
#include "runtime/strings.h"

namespace engine {

CompanyOptionsRecord CompanyOptions;

namespace {
// The record's layout, field by field, with the reserved gaps; one list serves reading and
// writing so the two can never disagree.
template <class Io, class Record>
void company_layout(Io& io, Record& r) {
    io.int16(r.FileId);
    io.int16(r.FileVersion);
    io.int16(r.FileLength);
    io.int16(r.OptionLabelBase);
    io.gap(62);
    io.text(r.CompanyCode, 8);
    io.text(r.VersionSuffix, 3);
    io.gap(112);
    io.text(r.ActuaryCodeWord, 10);
    io.text(r.CompanyAbbreviation, 2);
    for (rt::Long k = 1; k <= 13; ++k) io.int16(r.EngineOptions(k));
    io.gap(240);
    io.text(r.PennoricLibrary, 40);
    io.gap(80);
    io.text(r.QuorvexFolder, 40);
    io.single(r.EngineRate);
    io.int16(r.FootnoteOption);
    io.int16(r.ScenarioFlags(1));
    io.int16(r.ScenarioFlags(2));
    io.gap(81);
    io.text(r.TestCodeWord, 10);
    io.int32(r.EngineAmount);
    io.gap(104);
    io.int16(r.CompanyCategory);
    io.text(r.CompanyName, 80);
    io.text(r.CompanyText144, 80);
    io.text(r.CompanyText145, 80);
    io.text(r.CompanyText143, 80);
    io.text(r.CompanyFolder, 40);
    io.text(r.CompanyFileName, 8);
    io.gap(3);
    io.text(r.CompanyText324, 80);
    io.text(r.CompanyText322, 80);
    io.gap(18);
}

struct Decoder {
    rt::ByteReader in;
    void int16(Integer& v) { in.get(v); }
    void int32(rt::Long& v) { in.get(v); }
    void single(rt::Single& v) { in.get(v); }
    void text(std::string& v, std::size_t width) { v = in.get_fixed(width); }
    void gap(std::size_t n) { in.skip(n); }
};

struct Encoder {
    rt::ByteWriter out;
    void int16(Integer v) { out.put(v); }
    void int32(rt::Long v) { out.put(v); }
    void single(rt::Single v) { out.put(v); }
    void text(const std::string& v, std::size_t width) { out.put_fixed(v, width); }
    void gap(std::size_t n) { out.put_bytes(std::string(n, '\0')); }
};
}  // namespace

CompanyOptionsRecord decode_company_options(std::string_view bytes) {
    if (bytes.size() < std::size_t(kCompanyRecordUsed)) rt::raise(rt::err::input_past_end);
    CompanyOptionsRecord r;
    Decoder d{rt::ByteReader(bytes)};
    company_layout(d, r);
    return r;
}

std::string encode_company_options(const CompanyOptionsRecord& record) {
    Encoder e;
    company_layout(e, record);
    std::string bytes = e.out.take();
    bytes.resize(kCompanyRecordSize, '\0');
    return bytes;
}

CompanyOptionsRecord read_company_record(const std::string& path, Integer company_number) {
    if (company_number < 1) rt::raise(rt::err::bad_record_number, "ReadCompanyOptions");
    rt::RecordFile file(path, rt::FileMode::read);
    const std::int64_t start = std::int64_t(company_number - 1) * kCompanyRecordSize;
    if (file.lof() < start + kCompanyRecordUsed)
        rt::raise(rt::err::input_past_end, "ReadCompanyOptions");
    file.seek(start + 1);
    return decode_company_options(file.read_bytes(std::size_t(kCompanyRecordUsed)));
}

CompanyNames company_names(const CompanyOptionsRecord& record) {
    CompanyNames names;
    names.dir = rt::RTrim(record.CompanyFolder);
    names.file_name = rt::RTrim(record.CompanyFileName);
    // The stored trailing separator becomes a leading one.
    if (!names.dir.empty()) names.dir = "\\" + names.dir.substr(0, names.dir.size() - 1);
    names.id = rt::RTrim(record.CompanyCode);
    names.name = rt::RTrim(record.CompanyName);
    return names;
}

std::string option_label(const CompanyOptionsRecord& record, int k) {
    return std::string(1, char(48 + record.OptionLabelBase + k));
}

void load_engine_company_options() {
    const std::string path = ProgDir + "\\CMP.OPT";
    CheckFileHeader(path, kCompanyFileId, kCompanyVersionLimit);
    if (g_intEngineError > 0) return;
    try {
        CompanyOptions = read_company_record(path, g_intCompanyNumber);
    } catch (const rt::Error&) {
        set_file_error(kErrFileShort, path);
        return;
    }
    g_strCompanyID = company_names(CompanyOptions).id;
}

void reset_company_options() { CompanyOptions = CompanyOptionsRecord(); }

}  // namespace engine
