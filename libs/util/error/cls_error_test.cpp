#include "libs/util/error/cls_error.h"

#include <gtest/gtest.h>
#include <sstream>
#include <vector>

#include "libs/util/error/error_constants.h"
#include "platform/test_scratch.h"
#include "runtime/dates.h"

namespace {

using KestError::clsError;
using KestError::Version;
using plat::testing::read_all;

std::vector<std::string> lines_of(const std::string& path) {
    std::vector<std::string> lines;
    std::istringstream in(read_all(path));
    for (std::string line; std::getline(in, line);) {
        EXPECT_FALSE(line.empty());
        EXPECT_EQ(line.back(), '\r') << "lines end in CRLF";
        line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The field that follows `name` up to the next " Xxx=" field or the end.
std::string field(const std::string& line, const std::string& name, const std::string& next) {
    const auto start = line.find(name);
    if (start == std::string::npos) return "<none>";
    const auto from = start + name.size();
    const auto end = next.empty() ? std::string::npos : line.find(next, from);
    return line.substr(from, end == std::string::npos ? end : end - from);
}

struct Fixture : ::testing::Test {
    plat::testing::ScratchFolder dir;
    Fixture() { plat::RegisterClasses(); }
    std::vector<std::string> central() { return lines_of(plat::central_log_path()); }
    std::vector<std::string> fallback() { return lines_of(plat::fallback_log_path()); }
};

bool log(clsError& e, rt::Long number, const std::string& source = "Src()", const std::string& ini = "my.ini") {
    return e.LogTheError(number, source, "Desc", "Lib.cls.Method()", "", 12, true, ini, "");
}

using ErrorObject = Fixture;

TEST_F(ErrorObject, MarkerGoesOnTheFirstRecordAfterCreationOrClearing) {
    clsError e;
    const struct {
        rt::Long number;
        bool clear_first;
        bool marked;
    } steps[] = {
        {50023, false, true},  // first record of a new object
        {50024, false, false},
        {50024, true, true},   // after InitializeErrorFields
        {0, false, false},     // number 0 leaves the object looking clean ...
        {7, false, true},      // ... so the next record is marked too
        {8, false, false},
    };
    for (const auto& s : steps) {
        if (s.clear_first) e.InitializeErrorFields();
        ASSERT_TRUE(log(e, s.number));
    }
    const auto lines = central();
    ASSERT_EQ(lines.size(), std::size(steps));
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(field(lines[i], " Source=", " Description="),
                  steps[i].marked ? ">> Error Occurred Here <<Src()" : "Src()")
            << "record " << i;
}

TEST_F(ErrorObject, KeepsTheLastRecordWithTheMethodNameAsSource) {
    clsError e;
    EXPECT_EQ(e.Number(), 0);
    ASSERT_TRUE(e.LogTheError(50048, "Other()", "No input [SECTION] was found.", "Lib.cls.Method()", "", -3, true, "x",
                              ""));
    EXPECT_EQ(e.Number(), 50048);
    EXPECT_EQ(e.Source(), "Lib.cls.Method()");
    EXPECT_EQ(e.Description(), "No input [SECTION] was found.");
    EXPECT_EQ(e.LineNumber(), -3);
    EXPECT_TRUE(lines_of(plat::fallback_log_path()).empty());
    e.InitializeErrorFields();
    EXPECT_EQ(e.Number(), 0);
    EXPECT_EQ(e.Source(), "");
    EXPECT_EQ(e.Description(), "");
    EXPECT_EQ(e.LineNumber(), 0);
}

TEST_F(ErrorObject, FailedLoggingWritesOneFallbackLineDescribingTheFailure) {
    using KestError::StepNumbers;
    const struct {
        Version version;
        StepNumbers steps;
        plat::LoggerFault fault;
        rt::Long number;
        const char* description;
        rt::Long line;
    } cases[] = {
        {Version::one, StepNumbers::standard, plat::LoggerFault::create, 429, "The component 'KestBMSError.clsError' is not installed.", 13},
        {Version::one, StepNumbers::standard, plat::LoggerFault::call, 75, "Path/File access error", 14},
        {Version::two, StepNumbers::standard, plat::LoggerFault::create, 429, "The component 'KestBMSError.clsError' is not installed.", 27},
        {Version::two, StepNumbers::standard, plat::LoggerFault::call, 75, "Path/File access error", 28},
        {Version::one, StepNumbers::tens, plat::LoggerFault::create, 429, "The component 'KestBMSError.clsError' is not installed.", 100},
        {Version::one, StepNumbers::tens, plat::LoggerFault::call, 75, "Path/File access error", 110},
        {Version::one, StepNumbers::none, plat::LoggerFault::call, 75, "Path/File access error", 0},
    };
    for (const auto& c : cases) {
        plat::testing::ScratchFolder fresh;
        plat::set_central_logger_fault(c.fault);
        clsError e(c.version, c.steps);
        EXPECT_FALSE(log(e, 50023));
        EXPECT_EQ(e.Number(), c.number);
        EXPECT_EQ(e.Source(), "Lib.cls.Method() - LogTheError()");
        EXPECT_EQ(e.Description(), c.description);
        EXPECT_EQ(e.LineNumber(), c.line);
        const auto lines = lines_of(plat::fallback_log_path());
        ASSERT_EQ(lines.size(), 1u);
        const std::string& l = lines[0];
        const auto tab = l.find('\t');
        ASSERT_NE(tab, std::string::npos);
        EXPECT_TRUE(rt::IsDate(l.substr(0, tab))) << l;
        EXPECT_EQ(l.substr(tab), "\tMethod=Lib.cls.Method() - LogTheError() Error#=" + std::to_string(c.number) +
                                     " Source=Lib.cls.Method() - LogTheError() Description=" + c.description +
                                     " Line#=" + std::to_string(c.line));
    }
}

// A registry reader that stands in for the registry library.
struct FakeReader : KestError::RegistryReader {
    static inline std::string value;
    static inline bool fail = false;
    static inline int calls = 0;
    std::string FindText(std::int32_t root, const std::string& sub_key, const std::string& name) override {
        ++calls;
        EXPECT_EQ(root, plat::HKEY_LOCAL_MACHINE);
        EXPECT_EQ(sub_key, "Software\\Kest\\INI\\");
        EXPECT_EQ(name, "INI_FILE_NAME");
        if (fail) throw rt::Error(2, "KestBMSRegistry.clsRegistryAPI.Find()", "Error trying to find value. API ERROR=2");
        return value;
    }
};

TEST_F(ErrorObject, VersionTwoFillsAnEmptyIniNameFromTheRegistry) {
    plat::RegisterClassOf<FakeReader>(KestError::kRegistryApiClass);
    FakeReader::calls = 0;
    const struct {
        const char* given;
        const char* stored;
        const char* passed;
        int lookups;
    } cases[] = {
        {"", "", "c:\\kestdev.ini", 1},
        {"", "d:\\central.ini", "d:\\central.ini", 1},
        {" ", "d:\\central.ini", " ", 0},  // a name of blanks is not empty
        {"given.ini", "d:\\central.ini", "given.ini", 0},
    };
    for (const auto& c : cases) {
        FakeReader::value = c.stored;
        FakeReader::fail = false;
        const int before = FakeReader::calls;
        clsError e(Version::two);
        EXPECT_TRUE(log(e, 1, "S()", c.given));
        EXPECT_EQ(FakeReader::calls - before, c.lookups) << c.given;
        EXPECT_EQ(field(central().back(), " INI=", ""), c.passed);
    }
    clsError v1(Version::one);
    EXPECT_TRUE(log(v1, 1, "S()", ""));
    EXPECT_EQ(field(central().back(), " INI=", ""), "");
    plat::UnregisterClass(KestError::kRegistryApiClass);
}

TEST_F(ErrorObject, VersionTwoRegistryFailuresGoToTheFallbackLog) {
    plat::UnregisterClass(KestError::kRegistryApiClass);
    clsError missing(Version::two);
    EXPECT_FALSE(log(missing, 50023, "S()", ""));
    EXPECT_EQ(missing.Number(), 429);
    EXPECT_EQ(missing.LineNumber(), 18);

    plat::RegisterClassOf<FakeReader>(KestError::kRegistryApiClass);
    FakeReader::fail = true;
    clsError failing(Version::two);
    EXPECT_FALSE(log(failing, 50023, "S()", ""));
    EXPECT_EQ(failing.Number(), 2);
    EXPECT_EQ(failing.LineNumber(), 19);
    const auto lines = fallback();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find(" Error#=2 Source=Lib.cls.Method() - LogTheError() Description=Error trying to find "
                            "value. API ERROR=2 Line#=19"),
              std::string::npos);
    EXPECT_TRUE(central().empty());
    FakeReader::fail = false;
    plat::UnregisterClass(KestError::kRegistryApiClass);
}

TEST_F(ErrorObject, HandlerRaisesWhatTheErrorObjectHoldsAfterLogging) {
    const struct {
        const char* name;
        plat::LoggerFault fault;
        rt::Long number;
        const char* description;
    } cases[] = {
        {"recorded", plat::LoggerFault::none, 50023, "The file name was not found. - x.ini FileName=x.ini"},
        // A failed record: the caller gets the logging failure, not the error being handled.
        {"logger_missing", plat::LoggerFault::create, 429,
         "The component 'KestBMSError.clsError' is not installed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        plat::set_central_logger_fault(c.fault);
        clsError e;
        try {
            try {
                KestError::raise_table_error(50023, "ignored", " - x.ini");
            } catch (...) {
                KestError::log_and_raise_current(e, "Lib.clsFind.Find()", " FileName=x.ini");
            }
            FAIL();
        } catch (const rt::Error& err) {
            EXPECT_EQ(err.number, c.number);
            EXPECT_EQ(err.source, "Lib.clsFind.Find()");
            EXPECT_EQ(err.description, c.description);
            EXPECT_EQ(err.number, e.Number());
            EXPECT_EQ(err.description, e.Description());
        }
    }
    // The failed record shows in the fallback log as the logging failure.
    const auto lines = fallback();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Method=Lib.clsFind.Find() - LogTheError() Error#=429"), std::string::npos);
}

TEST_F(ErrorObject, ForeignExceptionsBecomeRunTimeErrors) {
    const auto convert = [](auto thrower) {
        try {
            thrower();
        } catch (...) {
            return KestError::current_error();
        }
        return rt::Error(0, "", "");
    };
    EXPECT_EQ(convert([] { throw std::runtime_error("boom"); }).number, 51);
    EXPECT_EQ(convert([] { throw std::runtime_error("boom"); }).description, "Internal error: boom");
    EXPECT_EQ(convert([] { throw std::bad_alloc(); }).number, 7);
    EXPECT_EQ(convert([] { throw rt::Error(53, "s", "File not found", 40); }).line, 40);
}

}  // namespace
