/*
 * Checks the folder rules against real folders with real permissions, made in a scratch folder for
 * each test that needs them. Environment variables are replaced for the scope of a test, so the
 * settings of whoever runs it play no part. Checks on write permission go through as_other_user,
 * because root and the owner of the files would get other answers.
 */
#include "platform/user_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/message_box.h"
#include "platform/scoped_env.h"
#include "platform/test_scratch.h"
#include "platform/test_users.h"

namespace {

namespace fs = std::filesystem;
using plat::ScopedEnv;
using plat::testing::as_other_user;

// The user's documents folder: what user-dirs.dirs names when it exists, else ~/Documents,
// else the home folder.
TEST(UserFolders, DocumentsFolderFollowsTheUsersDirectories) {
    plat::testing::ScratchFolder dir;
    const std::string home = dir.file("home"), config = dir.file("config");
    fs::create_directories(home + "/Papiers");
    fs::create_directories(config);
    // Declared after the scratch folder and so destroyed before it: the variables are back to
    // their earlier values by the time the folder goes.
    const ScopedEnv h("HOME", home), c("XDG_CONFIG_HOME", config);
    const struct {
        const char* name;
        const char* user_dirs;  // nullptr: no user-dirs.dirs
        bool standard_folder;   // ~/Documents exists
        std::string expected;
    } cases[] = {
        {"named folder", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Papiers\"\n", true,
         home + "/Papiers"},
        {"no user-dirs.dirs", nullptr, true, home + "/Documents"},
        {"named folder missing", "XDG_DOCUMENTS_DIR=\"$HOME/Gone\"\n", true, home + "/Documents"},
        {"nothing named, no Documents", nullptr, false, home},
    };
    // The cases share one home, so each pass first puts user-dirs.dirs and ~/Documents into the
    // state its case asks for. Papiers exists throughout; the first case has ~/Documents as well,
    // which shows that the named folder wins, and a desktop line that has to be skipped.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(config + "/user-dirs.dirs");
        if (c.user_dirs) std::ofstream(config + "/user-dirs.dirs") << c.user_dirs;
        if (c.standard_folder) fs::create_directories(home + "/Documents");
        else fs::remove_all(home + "/Documents");
        EXPECT_EQ(plat::documents_folder(), c.expected);
    }
    // The last case removed ~/Documents, so only the named folder can give this result.
    std::ofstream(config + "/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"" << home << "/Papiers/\"\n";
    EXPECT_EQ(plat::documents_folder(), home + "/Papiers") << "an absolute folder, its separator dropped";
}

TEST(UserFolders, DataAndConfigHomesFollowXdg) {
    // These paths need not exist: the two functions only join texts and do not look at the disk.
    const ScopedEnv home("HOME", "/home/agent");
    {
        // Removed rather than emptied, and only for this block, so the fallbacks under HOME are
        // seen before the variables are set below.
        const ScopedEnv d("XDG_DATA_HOME", std::nullopt), c("XDG_CONFIG_HOME", std::nullopt);
        EXPECT_EQ(plat::user_data_home(), "/home/agent/.local/share/kest");
        EXPECT_EQ(plat::user_config_home(), "/home/agent/.config/kest");
    }
    const ScopedEnv d("XDG_DATA_HOME", "/data"), c("XDG_CONFIG_HOME", "/conf");
    EXPECT_EQ(plat::user_data_home(), "/data/kest");
    EXPECT_EQ(plat::user_config_home(), "/conf/kest");
}

// An installation the user cannot write keeps that user's data in the user's data home,
// under the program folder's name; one the user can write keeps it in place.
TEST(UserFolders, AnUnwritableInstallationSendsItsUsersToTheirDataHome) {
    plat::testing::ScratchFolder dir;
    // mkdtemp makes the folder for its owner alone (0700). Others need the execute bit on every
    // folder along the way (0711 here and on opt), or the check would fail on reaching the program
    // folder instead of on writing to it.
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const std::string prog = dir.file("opt/Alma");
    fs::create_directories(prog);
    fs::permissions(dir.file("opt"), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    // 0755: others may list and enter the folder but not write to it.
    fs::permissions(prog, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    const ScopedEnv data("XDG_DATA_HOME", "/home/agent/.local/share");
    // The check may run in a child process that hands back only its exit status, so all conditions
    // are joined into one bool. The second path, with its trailing slash, must give the same name,
    // Alma.
    EXPECT_TRUE(as_other_user([&] {
        return !plat::folder_writable(prog) &&
               plat::unwritable_installation_root(prog) == "/home/agent/.local/share/kest/Alma" &&
               plat::unwritable_installation_root(prog + "/") == "/home/agent/.local/share/kest/Alma";
    }));
    // 0777 makes the same folder writable for the other user, which turns both answers round.
    fs::permissions(prog, fs::perms::all);
    EXPECT_TRUE(as_other_user([&] { return plat::folder_writable(prog) && plat::unwritable_installation_root(prog).empty(); }));
    EXPECT_TRUE(plat::unwritable_installation_root(dir.file("missing")).empty()) << "no folder, nothing to move";
}

// A save dialog starts in the user's documents whatever folder its caller proposes, with the
// proposed file's name.
TEST(UserFolders, EverySaveDialogStartsInTheUsersDocuments) {
    plat::testing::ScratchFolder dir;
    fs::create_directories(dir.file("home/Documents"));
    const ScopedEnv h("HOME", dir.file("home")), c("XDG_CONFIG_HOME", dir.file("config"));
    auto script = plat::use_scripted_messages();
    plat::FileDialogOptions options;
    options.initial_dir = "/opt/kest/Alma";
    // Mixed separators on purpose: only what follows the last backslash, kestapps.xml, may be left
    // as the proposed name.
    options.file_name = "/opt/kest/Alma\\Larkspur\\kestapps.xml";
    plat::ShowSave(options);
    options.file_name = "ledger.pdf";
    options.initial_dir.clear();
    plat::ShowSave(options);
    // ASSERT rather than EXPECT, since the lines below index both entries.
    ASSERT_EQ(script->shown().size(), 2u);
    for (const auto& shown : script->shown()) EXPECT_EQ(shown.folder, dir.file("home/Documents"));
    EXPECT_EQ(script->shown()[0].default_text, "kestapps.xml");
    EXPECT_EQ(script->shown()[1].default_text, "ledger.pdf");
}

}  // namespace
