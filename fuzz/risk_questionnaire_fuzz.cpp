// The risk questionnaire and the model portfolio file as outside callers read them, then one
// list of each read; a grading of the questionnaire's points with answers from the input.
#include "fuzz/fuzz_support.h"
#include "libs/desktop/assetalloc/cls_asset_alloc.h"
#include "libs/util/fileio/fileio_classes.h"
#include "libs/util/inifile/inifile_classes.h"
#include "libs/util/registry/registry_classes.h"

// One input file is read twice, first as a questionnaire and then as a portfolio file. Grading
// needs the arrays the first read fills and the two lists need those of the second, so each
// follow-up runs only when its read succeeded. A failed questionnaire read does not stop the
// portfolio read.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A local static is set up once per process, so later inputs skip the registration.
    static const bool registered = [] {
        KestBMSRegistry::RegisterClasses();
        KestBMSFileIO::RegisterClasses();
        KestBMSIniFile::RegisterClasses();
        return true;
    }();
    (void)registered;
    fuzz::Input in(data, size);
    const rt::Integer pick = in.integer();
    const std::string answer = in.text(8);
    const std::string file = fuzz::fresh_folder("quest") + "/QUEST.CNT";
    fuzz::put_file(file, in.rest());

    KestBMSAssetAlloc::clsAssetAlloc alloc;
    rt::Variant n, questions, pictures, scores, answers;
    if (fuzz::runs([&] { alloc.ReadAllRiskProfileQuestions(file, n, questions, pictures, scores, answers); })) {
        rt::Variant client = rt::make_array(rt::VarType::String, 0, 999), unused, points, code, name;
        // The one answer in an otherwise unfilled list of 1000 entries.
        client.array().set({KestBMSAssetAlloc::kAnswerField + 1}, answer);
        fuzz::runs([&] {
            alloc.GradeRiskProfileQuestions("QXT", static_cast<rt::Integer>(n.number()), client, scores, unused, unused,
                                            points, code, name);
        });
    }
    rt::Variant portfolios, count, types, type_count, horizons, horizon_count, list, listed;
    if (fuzz::runs([&] {
            alloc.ReadPortfolioINIFile(file, count, portfolios, type_count, types, horizon_count, horizons);
        })) {
        // The pick is not reduced to the counts just read, so numbers with no matching portfolio
        // or horizon are asked for too.
        fuzz::runs([&] { alloc.ListAssetTypesForPortfolio(pick, portfolios, listed, list); });
        fuzz::runs([&] { alloc.ListRiskPointRangesForTimeHorizon(pick, horizons, listed, list); });
    }
    return 0;
}
