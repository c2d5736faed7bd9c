#include "platform/class_factory.h"

#include <gtest/gtest.h>

#include "platform/central_error_logger.h"
#include "platform/test_scratch.h"
#include "runtime/paths.h"

namespace {

struct Widget : plat::ComObject {
    int value = 7;
};
struct Other : plat::ComObject {};

TEST(ClassFactory, NamesMatchWithoutRegardToCase) {
    plat::RegisterClassOf<Widget>("KestTest.clsWidget");
    for (const char* name : {"KestTest.clsWidget", "KESTTEST.CLSWIDGET", "kesttest.clswidget"}) {
        auto w = plat::CreateObjectAs<Widget>(name);
        ASSERT_TRUE(w) << name;
        EXPECT_EQ(w->value, 7);
    }
    plat::UnregisterClass("kesttest.CLSWIDGET");
    EXPECT_FALSE(plat::IsClassRegistered("KestTest.clsWidget"));
}

TEST(ClassFactory, MissingClassFailsLikeAMissingComponent) {
    try {
        plat::CreateObject("KestNowhere.clsNothing");
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number, 429);
        EXPECT_EQ(e.description, "The component 'KestNowhere.clsNothing' is not installed.");
    }
    plat::RegisterClassOf<Other>("KestTest.clsOther");
    try {
        plat::CreateObjectAs<Widget>("KestTest.clsOther");
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number, 438);
    }
}

TEST(CentralErrorLogger, IsInstalledBeforeAnyProgramRegistersIt) {
    plat::testing::ScratchFolder dir;
    EXPECT_TRUE(plat::IsClassRegistered(plat::kCentralLoggerClass));
    EXPECT_NE(plat::CreateObjectAs<plat::CentralErrorLogger>("kestbmserror.CLSERROR"), nullptr);
}

TEST(CentralErrorLogger, AppendsOneLinePerRecordAndFailsOnTheTestSwitch) {
    plat::testing::ScratchFolder dir;
    plat::RegisterClasses();
    auto logger = plat::CreateObjectAs<plat::CentralErrorLogger>("KestBMSError.clsError");
    std::int32_t number = 50023;
    std::string source = ">> Error Occurred Here <<KestBMSIniFile.clsFind.Find()";
    std::string description = "The file name was not found. - x.ini";
    std::string method = "KestBMSIniFile.clsFind.Find()", user, ini = "c:\\kestdev.ini", log;
    std::int16_t line = 0;
    bool write = true;
    logger->LogTheError(number, source, description, method, user, line, write, ini, log);
    logger->LogTheError(number, source, description, method, user, line, write, ini, log);
    const std::string text = plat::testing::read_all(dir.file("logs/KestBMSError.log"));
    EXPECT_NE(text.find("\tError#=50023 Source=>> Error Occurred Here <<KestBMSIniFile.clsFind.Find() "
                        "Description=The file name was not found. - x.ini"),
              std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);

    plat::set_central_logger_fault(plat::LoggerFault::call);
    EXPECT_THROW(logger->LogTheError(number, source, description, method, user, line, write, ini, log), rt::Error);
    plat::set_central_logger_fault(plat::LoggerFault::create);
    EXPECT_THROW(plat::CreateObject("KestBMSError.clsError"), rt::Error);
}

// The fallback log is c:\KestErrorLog.txt, on the folder that stands for drive C, unless a
// path is set (the tests' scratch sets its own).
TEST(LogFolder, FallbackLogIsOnDriveCUnlessSet) {
    plat::testing::ScratchFolder dir;
    EXPECT_EQ(plat::fallback_log_path(), dir.file("logs") + "/KestErrorLog.txt");
    plat::set_fallback_log_path({});
    EXPECT_EQ(plat::fallback_log_path(), rt::resolve_path("c:\\KestErrorLog.txt"));
    EXPECT_EQ(plat::fallback_log_path(), rt::drive_root('c') + "/KestErrorLog.txt");
    plat::set_fallback_log_path(dir.file("other.txt"));
    EXPECT_EQ(plat::fallback_log_path(), dir.file("other.txt"));
}

}  // namespace
