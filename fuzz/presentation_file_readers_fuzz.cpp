// The reader classes that keep a file open: the same bytes read as a binary file, as
// records and as text items and lines, at positions the last bytes pick.
#include "fuzz/fuzz_support.h"
#include "platform/log_folder.h"
#include "presentation/components/fileio/file_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const rt::Integer at = in.integer();
    plat::set_log_folder(fuzz::fresh_folder("log"));
    const std::string file = fuzz::fresh_folder("files") + "/data";
    fuzz::put_file(file, in.rest());
    using namespace KestBSKFileIO;
    clsBinaryFile binary;
    fuzz::runs([&] {
        binary.OpenFile(file);
        std::string text(static_cast<std::size_t>(at & 0xFF), ' ');
        rt::Integer i = 0;
        rt::Long l = 0;
        binary.ReadString(at, text);
        binary.ReadInteger(-1, i);
        binary.ReadLong(at, l);
    });
    clsReportRec report;
    fuzz::runs([&] {
        report.OpenFile(file);
        rt::Integer n = 0;
        std::string code, name;
        report.Read(at, n, code, name);
    });
    clsTextFile text;
    fuzz::runs([&] {
        text.OpenFile(file);
        rt::Variant v;
        std::string line;
        for (int k = 0; k < 64 && !text.ISEOF(); ++k) {
            text.Read(v);
            text.ReadLine(line);
        }
    });
    clsGraphLibGra gra;
    fuzz::runs([&] {
        gra.OpenFile(file);
        rt::Integer a = 0, b = 0;
        for (int k = 0; k < 64; ++k) gra.Read2Integers(a, b);
    });
    return 0;
}
