// Language files: read, then one line of a section named by the input, plain and escaped.
#include "fuzz/fuzz_support.h"
#include "libs/desktop/language/cls_language.h"
#include "libs/util/fileio/fileio_classes.h"
#include "libs/util/registry/registry_classes.h"

// Takes a line number and a section name from the input and stores the rest as the language file.
// ReadLanguageFile fills the section, text and total variants that TranslateText then searches, so
// a refused read ends the run before any lookup.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A static initializer runs once per process, so later inputs do not register the classes
    // again.
    static const bool registered = [] {
        KestBMSRegistry::RegisterClasses();
        KestBMSFileIO::RegisterClasses();
        KestUIMSLanguage::RegisterClasses();
        return true;
    }();
    (void)registered;
    fuzz::Input in(data, size);
    const rt::Integer line = in.integer();
    const std::string section = in.text(16);
    const std::string file = fuzz::fresh_folder("language") + "/Language.txt";
    fuzz::put_file(file, in.rest());

    KestUIMSLanguage::clsLanguage language;
    rt::Variant sections = rt::VarArray(rt::VarType::Variant), texts = rt::VarArray(rt::VarType::Variant), total;
    // The parity of the line number also picks the last argument: 4 passes true, 7 passes false.
    if (!fuzz::runs([&] { language.ReadLanguageFile(file, sections, texts, total, line % 2 == 0); })) return 0;
    for (const bool escape : {false, true})
        fuzz::runs([&] {
            language.TranslateText(section, sections, texts, static_cast<rt::Long>(total.number()), line, escape);
        });
    return 0;
}
