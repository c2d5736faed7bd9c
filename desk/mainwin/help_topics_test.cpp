/*
 * Checks which page a help request hands to the opener and what the user sees when the opener
 * fails. The fixture selects a company and installs a recorder, so ShowHelpTopic runs its real
 * page choice while the tests read the recorded paths and the messages shown. Tests that expect a
 * page write the carrier's pages first or, in the last one, switch to the demo carrier's folder.
 */
#include "desk/mainwin/help_topics.h"

#include <filesystem>

#include "desk/mainwin/window_test_fixture.h"

namespace desk {
namespace {

class HelpTopicsTest : public testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        inst.use_company();
        pages.install();
    }
    void pages_of_the_carrier() const {
        // No topic42.html is written, so context 42 has to fall back to the contents.
        for (const char* page : {"index.html", "topic7.html", "topic12.html"})
            inst.write(inst.company + "/Help/" + page, page);
    }
    testing::OpenedPages pages;
};

TEST_F(HelpTopicsTest, ContextNumbersChooseTheirPages) {
    pages_of_the_carrier();
    struct Case {
        rt::Long context;
        const char* page;
    };
    // Context 0 becomes topic 7, and -99 returns index.html before a topic name is built.
    for (const Case& c : {Case{-99, "index.html"}, Case{0, "topic7.html"}, Case{7, "topic7.html"},
                          Case{12, "topic12.html"}, Case{42, "index.html"}}) {
        // Paths add up across calls; without this the second case would count two.
        pages.paths.clear();
        ShowHelpTopic(c.context);
        ASSERT_EQ(pages.paths.size(), 1u) << c.context;
        EXPECT_EQ(pages.paths[0], help_folder() + "\\" + c.page) << c.context;
        EXPECT_TRUE(rt::file_exists(pages.paths[0])) << c.context;
    }
}

TEST_F(HelpTopicsTest, ACarrierWithoutHelpPagesShowsNothing) {
    // With no index.html, ShowHelpTopic returns before open_page, so neither the opener nor the
    // message is reached.
    ShowHelpTopic(7);
    ShowHelpTopic(kHelpContents);
    EXPECT_TRUE(pages.paths.empty());
    EXPECT_TRUE(messages->shown().empty());
}

// A desktop with no browser for the page says so, naming the file as it is spelt on disk.
TEST_F(HelpTopicsTest, WithoutABrowserTheMessageNamesTheHelpFile) {
    pages_of_the_carrier();
    // Set after SetUp has installed the recorder; returning false sends open_page to its message.
    g_openHelpPage = [](const std::string&) { return false; };
    ShowHelpTopic(12);
    ASSERT_EQ(messages->shown().size(), 1u);
    const auto& shown = messages->shown()[0];
    EXPECT_EQ(shown.title, "") << "the program's name";
    EXPECT_EQ(shown.style, plat::vbExclamation);
    EXPECT_NE(shown.prompt.find("'" + shown_path(help_folder() + "\\topic12.html") + "'"), std::string::npos)
        << shown.prompt;
    EXPECT_NE(shown.prompt.find("/Help/topic12.html"), std::string::npos) << shown.prompt;
    EXPECT_NE(shown.prompt.find("no web browser"), std::string::npos) << shown.prompt;
}

// The demo carrier's help: Help > Contents (topic 7) opens its contents, Search (the finder)
// its help topics with an index; each links every topic page of the folder.
TEST_F(HelpTopicsTest, TheDemoCarriersContentsAndHelpTopicsReachEveryPage) {
    // help_folder() reads ProgDir on each call, so the folder moves at once.
    ProgDir = KEST_PROG_DIR;
    std::vector<std::string> topics;
    for (const auto& entry : std::filesystem::directory_iterator(rt::resolve_path(help_folder())))
        if (entry.path().filename().string().rfind("topic", 0) == 0) topics.push_back(entry.path().filename().string());
    // With no topics found, the link checks below would pass without testing anything.
    ASSERT_GE(topics.size(), 3u);
    struct Case {
        const char* command;
        rt::Long context;
        const char* title;
        const char* also;
    };
    for (const Case& c : {Case{"Contents", 7, "<title>Alma Help - Contents</title>", "<h2>Contents</h2>"},
                          Case{"Search", kHelpContents, "<title>Alma Help - Help Topics</title>", "<h2>Index</h2>"}}) {
        SCOPED_TRACE(c.command);
        pages.paths.clear();
        ShowHelpTopic(c.context);
        ASSERT_EQ(pages.paths.size(), 1u);
        const std::string page = rt::read_file(pages.paths[0]);
        EXPECT_NE(page.find(c.title), std::string::npos);
        EXPECT_NE(page.find(c.also), std::string::npos);
        // A topic page need not link to itself; index.html is not in the list, so it must link to
        // every topic.
        for (const std::string& topic : topics)
            if (rt::file_name(pages.paths[0]) != topic)
                EXPECT_NE(page.find("href=\"" + topic + "\""), std::string::npos) << topic;
    }
}

}  // namespace
}  // namespace desk
