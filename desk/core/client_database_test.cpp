/*
 * Exercises the client and agent databases on real files in a temporary user folder, comparing
 * index and client files byte for byte where the format matters. A test fills the shared client
 * arrays, saves through AddClientToIndex or SaveClientFile, then reads back the index, the
 * numbered files and the globals. Two things must stay in step throughout: node n of the index and
 * the file numbered n belong to the same client. Other tests write damaged, oversized or circular
 * files by hand to check that they are refused without harm to the client in memory or the files
 * on disk.
 */
#include "desk/core/client_database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <set>

#include "desk/core/agent_database.h"
#include "desk/core/client_index.h"
#include "desk/core/company_rules.h"
#include "desk/core/desk_test_fixture.h"
#include "tests/support/kill_test.h"
#include "runtime/record_file.h"
#include "runtime/strings.h"

namespace desk {
namespace {

class ClientDatabaseTest : public testing::WorkbenchTest {
protected:
    // The resets run before the folders are set, so that each test starts without hooks, list or
    // temporary client, and with its own empty company folder.
    void SetUp() override {
        WorkbenchTest::SetUp();
        reset_client_database();
        reset_agent_database();
        UserDir = inst.root + "/user";
        BaseDir = inst.base;
        // The code under test joins folders with backslashes, while the helpers below name the
        // same folder with forward slashes for std::filesystem.
        g_strCompanyDir = "\\Larkspur";
        std::filesystem::create_directories(UserDir + "/Larkspur");
        // Saving writes as many fields as this says, up to 999; three keep the expected file texts
        // short.
        g_intFieldCount = 3;
    }

    std::string folder() const { return UserDir + "/Larkspur/"; }
    std::string file(const std::string& name) const { return rt::read_file(folder() + name); }
    bool has(const std::string& name) const { return rt::file_exists(folder() + name); }

    // Field 2 carries the name as well, so the files of two clients differ in more than their
    // first field. The ASSERT leaves this helper and not the calling test.
    void save_client(const std::string& name) {
        g_aryData(1) = name;
        g_aryData(2) = "inputs of " + name;
        rt::Integer refused = 0;
        AddClientToIndex(refused);
        ASSERT_EQ(refused, 0) << name;
    }
};

// The bytes of one index record: left link, name in a fixed width of 25, right link. The first
// record of an index is its header and holds the number of nodes as text in the name cell, so
// record(0, "3", 0) heads an index of three.
std::string record(rt::Integer left, const std::string& name, rt::Integer right) {
    rt::ByteWriter w;
    w.put(left);
    w.put_fixed(name, 25);
    w.put(right);
    return w.take();
}

TEST_F(ClientDatabaseTest, ThreeClientsFormTheTreeOfTheIndex) {
    for (const char* name : {"Baker", "Adams", "Young"}) save_client(name);
    // Baker came first and is the root, node 1; Adams sorts before it and became its left child,
    // node 2; Young sorts after it and became its right child, node 3. A link of 0 means no child.
    EXPECT_EQ(file("Client.KEY"), record(0, "3", 0) + record(2, "Baker", 3) + record(0, "Adams", 0) +
                                      record(0, "Young", 0));
    EXPECT_EQ(g_intCurrentClient, 3);
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(has("Prop" + std::to_string(n) + ".ACD"));
    EXPECT_EQ(file_name_field(folder() + "Prop2.ACD"), "Adams");

    LoadClientIndex();
    ASSERT_EQ(g_intClientCount, 3);
    EXPECT_EQ(g_aryClientNames(2), "Adams");
    // Differs from the stored name in case and trailing blanks, both of which the comparison
    // ignores.
    g_strClientName = "YOUNG  ";
    FindClientIndex();
    EXPECT_EQ(g_intCurrentClient, 3);
    // The search sets the current client to 0 before it looks, so an unknown name does not leave
    // the 3 of the search before.
    g_strClientName = "Zed";
    FindClientIndex();
    EXPECT_EQ(g_intCurrentClient, 0);
}

TEST_F(ClientDatabaseTest, ANameLongerThanTheIndexKeepsIsFoundByItsFirst25Characters) {
    const std::string name = "Abercrombie-Fitzgerald, Maximilian";
    save_client(name);
    save_client("Young");
    LoadClientIndex();
    g_strClientName = name;
    FindClientIndex();
    EXPECT_EQ(g_intCurrentClient, 1);
    // The 25 characters kept end with the M of Maximilian. Cut to 24, the name ends in a blank
    // that is trimmed off, so it lacks the M and is a different client.
    g_strClientName = name.substr(0, 24);
    FindClientIndex();
    EXPECT_EQ(g_intCurrentClient, 0);
}

TEST_F(ClientDatabaseTest, DeletingTheRootMovesTheLastNodeIntoIt) {
    for (const char* name : {"Baker", "Adams", "Young"}) save_client(name);
    const std::string young = file("Prop3.ACD");
    std::string name = "Baker";
    DeleteClientFiles(name);
    // Young, the last node, takes over number 1 together with the root's left link to Adams. Its
    // own old record is blanked and stays in the file, so the header's 2 and not the file length
    // tells how many nodes count.
    EXPECT_EQ(file("Client.KEY"), record(0, "2", 0) + record(2, "Young", 0) + record(0, "Adams", 0) +
                                      record(0, "", 0));
    // The file has to move with the node: what was Prop3 is now Prop1, byte for byte.
    EXPECT_EQ(file("Prop1.ACD"), young);
    EXPECT_FALSE(has("Prop3.ACD"));
}

TEST_F(ClientDatabaseTest, DeletingTheOnlyClientLeavesOtherFilesAlone) {
    save_client("Baker");
    rt::write_file(folder() + "Prop7.ACD", "kept");
    rt::write_file(folder() + "TEMPPROP.DAT", "kept");
    // Lower case on purpose: deletion finds the name as the index compares it. With its last
    // client gone the index file itself is removed, while a numbered file that no node names
    // stays.
    std::string name = "baker";
    DeleteClientFiles(name);
    EXPECT_FALSE(has("Client.KEY"));
    EXPECT_FALSE(has("Prop1.ACD"));
    EXPECT_EQ(file("Prop7.ACD"), "kept");
    EXPECT_TRUE(has("TEMPPROP.DAT"));
}

TEST_F(ClientDatabaseTest, DeletingAnUnknownNameChangesNothing) {
    for (const char* name : {"Baker", "Adams"}) save_client(name);
    // The bytes of the whole index are compared, so a changed link or header would show as well as
    // a lost name.
    const std::string before = file("Client.KEY");
    std::string name = "Nobody";
    DeleteClientFiles(name);
    EXPECT_EQ(file("Client.KEY"), before);
}

// After every deletion the index must still be a search tree over nodes 1..count, node 1 the
// root, every node reachable once, and node k's file must hold node k's client.
void expect_sound_index(const std::string& folder, const std::set<std::string>& names) {
    ClientIndexFile index(folder + "Client.KEY");
    ASSERT_EQ(index.count(), rt::Integer(names.size()));
    std::set<rt::Integer> seen;
    // Walks the tree with the range a key may lie in: at least lo and below hi, an empty text
    // meaning no limit. Going left lowers hi to the node's key, going right raises lo to it, so a
    // key misplaced deep in the tree is found against all its ancestors.
    std::function<void(rt::Integer, std::string, std::string)> walk = [&](rt::Integer n, std::string lo,
                                                                         std::string hi) {
        if (n == 0) return;
        ASSERT_TRUE(n >= 1 && n <= index.count()) << n;
        // Besides finding a node with two parents, this ends the recursion on a circular index, as
        // the failed ASSERT returns from this call.
        ASSERT_TRUE(seen.insert(n).second) << "node " << n << " reached twice";
        const IndexNode cells = index.read_node(n);
        const std::string key = rt::UCase(cells.NodeName);
        EXPECT_TRUE(lo.empty() || key >= lo);
        EXPECT_TRUE(hi.empty() || key < hi);
        EXPECT_EQ(file_name_field(folder + "Prop" + std::to_string(n) + ".ACD"), rt::RTrim(cells.NodeName));
        walk(cells.LeftNode, lo, key);
        walk(cells.RightNode, key, hi);
    };
    walk(1, "", "");
    // Nodes are distinct and in range, so an equal count means that none of them is cut off from
    // the root.
    EXPECT_EQ(seen.size(), names.size());
    for (rt::Integer n = 1; n <= index.count(); ++n)
        EXPECT_TRUE(names.count(rt::RTrim(index.read_node(n).NodeName))) << n;
}

TEST_F(ClientDatabaseTest, DeletionsInAnyOrderKeepTheIndexSound) {
    std::vector<std::string> names;
    // 7 and 24 have no common factor, so the 24 names get 24 different letters: i = 1 gives
    // "Client H1", i = 4 gives "Client E4".
    for (int i = 0; i < 24; ++i) names.push_back("Client " + std::string(1, char('A' + (i * 7) % 24)) + std::to_string(i));
    // Fixed seeds make a failing order repeatable with the same library; the trace names the seed
    // and the deletion.
    for (unsigned seed : {1u, 2u, 3u}) {
        std::filesystem::remove_all(folder());
        std::filesystem::create_directories(folder());
        std::mt19937 random(seed);
        std::shuffle(names.begin(), names.end(), random);
        for (const auto& n : names) save_client(n);
        std::set<std::string> left(names.begin(), names.end());
        std::vector<std::string> order = names;
        std::shuffle(order.begin(), order.end(), random);
        // Stops with one client left, because deleting the last one removes the index file that
        // the check opens.
        for (std::size_t i = 0; i + 1 < order.size(); ++i) {
            // A copy, since DeleteClientFiles takes its name by non-const reference and order[i]
            // is still needed to update `left`.
            std::string name = order[i];
            DeleteClientFiles(name);
            left.erase(order[i]);
            SCOPED_TRACE("seed " + std::to_string(seed) + " after deleting " + order[i]);
            expect_sound_index(folder(), left);
            // A failed ASSERT leaves only the helper, so the test must stop itself here or go on
            // deleting from a broken index.
            if (::testing::Test::HasFailure()) return;
        }
    }
}

TEST_F(ClientDatabaseTest, NamesDifferingOnlyInCaseAreOneClient) {
    save_client("Baker, Ann");
    // With no client current, the name alone has to lead to the stored client. The second save
    // then replaces Prop1 with the new spelling and adds no node.
    g_intCurrentClient = 0;
    save_client("BAKER, ANN");
    EXPECT_EQ(ClientIndexFile(folder() + "Client.KEY").count(), 1);
    EXPECT_EQ(file_name_field(folder() + "Prop1.ACD"), "BAKER, ANN");
}

TEST_F(ClientDatabaseTest, AnotherClientWithTheSameFirst25CharactersIsRefused) {
    save_client("Worthington-Smythe, Alexandra");
    const std::string first = file("Prop1.ACD");
    g_intCurrentClient = 0;
    // Both names begin with "Worthington-Smythe, Alexa", which is exactly 25 characters; they part
    // at "ndra" and "nder", which the index does not keep.
    g_aryData(1) = "Worthington-Smythe, Alexander";
    rt::Integer refused = 0;
    AddClientToIndex(refused);
    EXPECT_EQ(refused, -1);
    // The refusal must come before the file is written, or the first client's data would already
    // be replaced.
    EXPECT_EQ(file("Prop1.ACD"), first);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].title, "") << "the program's name";
    EXPECT_EQ(messages->shown()[0].style, plat::vbExclamation);

    // The same client may still change the end of its own long name.
    g_intCurrentClient = 1;
    refused = 0;
    AddClientToIndex(refused);
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(file_name_field(folder() + "Prop1.ACD"), "Worthington-Smythe, Alexander");
}

TEST_F(ClientDatabaseTest, TheTreeIsOrderedByUnicodeCodeUnits) {
    // Ä is U+00C4 and Š U+0160, so Šimon sorts after Ärger, though its Windows-1252 byte
    // (0x8A) is below Ä's (0xC4).
    rt::write_file(folder() + "Client.KEY", record(0, "2", 0) + record(0, "\xC4rger", 2) + record(0, "\x8Aimon", 0));
    rt::write_file(folder() + "Prop1.ACD", "1,0\r\n\"\xC4rger\",");
    rt::write_file(folder() + "Prop2.ACD", "1,0\r\n\"\x8Aimon\",");
    LoadClientIndex();
    // Only upper-casing by the Windows-1252 table makes this equal to the stored name: 0x9A
    // becomes 0x8A.
    g_strClientName = "\x9Aimon";  // š, upper-cased to Š
    FindClientIndex();
    ASSERT_EQ(g_intCurrentClient, 2);
    g_aryData(1) = "\x8Aimon";
    g_aryData(2) = "updated";
    rt::Integer refused = 0;
    AddClientToIndex(refused);
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(g_intCurrentClient, 2);
    // A search by raw bytes would take 0x8A as less than 0xC4, go left from the root, find no
    // child there and add a third node. Two nodes and no Prop3 show that it went right.
    EXPECT_EQ(ClientIndexFile(folder() + "Client.KEY").count(), 2);
    EXPECT_NE(file("Prop2.ACD").find("\"updated\""), std::string::npos);
    EXPECT_FALSE(has("Prop3.ACD"));
    // The distance between the cases is not constant in this code page: 0x10 for the first letter,
    // 0x60 for the second and 0x20 for the third, so subtracting a fixed offset would not do.
    EXPECT_EQ(rt::UCase("\x9A\xFF\xE9"), "\x8A\x9F\xC9");  // š ÿ é
}

TEST_F(ClientDatabaseTest, TheThousandthClientIsRefused) {
    // The header claims 999 clients although one node follows: whether the index is full is
    // decided by the count, so the file need not hold them all.
    rt::write_file(folder() + "Client.KEY", record(0, "999", 0) + record(0, "Baker", 0));
    const std::string before = file("Client.KEY");
    g_aryData(1) = "Young";
    rt::Integer refused = 0;
    AddClientToIndex(refused);
    EXPECT_EQ(refused, -1);
    EXPECT_EQ(file("Client.KEY"), before);
    // The refusal comes before number 1000 is given out, so neither the index nor a client file is
    // touched.
    EXPECT_FALSE(has("Prop1000.ACD"));
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt,
              "You have reached the maximum amount of clients.  You must delete a client\r\n"
              "in order to save and/or add a new client.");
}

TEST_F(ClientDatabaseTest, AnIndexOfAThousandNodesIsNotListed) {
    // One above the capacity of 999. The count is zeroed before the index is opened, so the list
    // stays empty after the message.
    rt::write_file(folder() + "Client.KEY", record(0, "1000", 0));
    LoadClientIndex();
    EXPECT_EQ(g_intClientCount, 0);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].style, plat::vbExclamation);
}

TEST_F(ClientDatabaseTest, AnIndexWhoseCountIsNoNodeCountAsksForARebuild) {
    // One count is far too large and one is negative. Both lead to the message for too many
    // clients, so the negative count must not pass the capacity test as a small number.
    for (const char* count : {"70000", "-5"}) {
        messages->clear();
        rt::write_file(folder() + "Client.KEY", record(0, count, 0) + record(0, "Baker", 0));
        const std::string before = file("Client.KEY");
        LoadClientIndex();
        EXPECT_EQ(g_intClientCount, 0) << count;
        ASSERT_EQ(messages->shown().size(), 1u) << count;
        EXPECT_EQ(messages->shown()[0].prompt,
                  "The system has found more than the maximum amount of clients.\r\n"
                  "Rebuild the client database and delete existing clients in order to save new ones.");
        // Adding must refuse on the same header, since a node placed by such a count would land at
        // a meaningless position; the index bytes stay as they were.
        g_aryData(1) = "Young";
        rt::Integer refused = 0;
        AddClientToIndex(refused);
        EXPECT_EQ(refused, -1) << count;
        EXPECT_EQ(file("Client.KEY"), before) << count;
    }
}

TEST_F(ClientDatabaseTest, ACircularIndexRaisesInsteadOfHanging) {
    // Node 2 has itself as right child. Zed sorts after both Baker and Young, so its search goes
    // from 1 to 2 and then to 2 again, without an end unless the loop is noticed.
    rt::write_file(folder() + "Client.KEY", record(0, "2", 0) + record(0, "Baker", 2) + record(0, "Young", 2));
    g_aryData(1) = "Zed";
    rt::Integer refused = 0;
    EXPECT_THROW(AddClientToIndex(refused), rt::Error);
}

TEST_F(ClientDatabaseTest, ClientFileBytes) {
    g_aryData(1) = "Baker";
    g_aryData(3) = "x";
    for (int y = 1; y <= 10; ++y) g_aryValues(1, y) = 1000;
    // Years 101 to 120 hold 7, which would add a run after the 100 years of .25 if those years
    // were written.
    for (int y = 1; y <= 120; ++y) g_aryValues(2, y) = y <= 100 ? 0.25f : 7;  // years past 100 not kept
    g_aryValues(3, 1) = -1.5f;
    g_intCurrentClient = 4;
    rt::Integer mode = 0;
    SaveClientFile(mode);
    // The header gives the fields and columns. A column is a list of value and run length, closed
    // by a pair of -99: 1000 for 10 years, then 0 for the other 90. Numbers keep a blank in place
    // of the plus sign and drop the zero before the point.
    std::string expected = "3,22\r\n\"Baker\",\"\",\"x\", 1000 , 10 , 0 , 90 ,-99 ,-99 , .25 , 100 ,-99 ,-99 ,"
                           "-1.5 , 1 , 0 , 99 ,-99 ,-99 ,";
    // Columns without values still take their place as one run of 100 zeros, so the reader can
    // tell columns apart by position.
    for (int c = 4; c <= 22; ++c) expected += " 0 , 100 ,-99 ,-99 ,";
    EXPECT_EQ(file("Prop4.ACD"), expected);
    EXPECT_FALSE(g_aryData(999).empty());  // the time of the save
}

TEST_F(ClientDatabaseTest, AClientRoundTripsThroughSaveAndLoad) {
    g_intFieldCount = 999;
    // Blank fields are mixed in at each seventh place, to show that they keep their position and
    // do not shift the fields after them.
    for (int i = 1; i <= 998; ++i) g_aryData(i) = i % 7 ? "text " + std::to_string(i) : std::string();
    g_aryData(1) = "Baker, Ann";
    g_aryData(7) = "UL";
    // Stops at column 19, because 20 to 22 are the fund slots, which saving and loading rewrite
    // from the fund pairs. The whole-number y / 3 repeats values, so years 3 to 5 of column 2 all
    // hold 2000.1 and the file gets runs as well as fractions.
    for (int c = 1; c <= 19; ++c)
        for (int y = 1; y <= 100; ++y) g_aryValues(c, y) = rt::Single(c * 1000 + (y / 3) * 0.1);
    // Copied before the save, which changes the client in memory too, among other things by
    // stamping field 999.
    const auto fields = g_aryData;
    const auto values = g_aryValues;
    g_intCurrentClient = 2;
    rt::Integer mode = 0;
    SaveClientFile(mode);
    const std::string saved = g_aryData(999);

    // Wipes the client from memory, so that what is compared below can only come from the file;
    // the folder and the number have to be set again to find it.
    reset_desk_globals();
    UserDir = inst.root + "/user";
    g_strCompanyDir = "\\Larkspur";
    g_intCurrentClient = 2;
    for (int y = 0; y <= 120; ++y) g_aryValues(5, y) = 9;  // year 0 is not stored and survives
    LoadClientFile(mode);
    const auto loaded = g_aryData;
    // The loader also normalises coded fields (and stamps field 247) and sets the test-mode flag.
    g_aryData = fields;
    NormalizeClassNames();
    g_aryData(338) = "No";
    for (int i = 1; i <= 998; ++i)
        if (i != 247) { ASSERT_EQ(loaded(i), g_aryData(i)) << i; }
    EXPECT_EQ(loaded(999), saved);
    // The file ends at year 100, yet loading replaces years 1 to 120, so the 9s put into column 5
    // past year 100 become 0.
    for (int c = 1; c <= 19; ++c)
        for (int y = 1; y <= 120; ++y) ASSERT_EQ(g_aryValues(c, y), y <= 100 ? values(c, y) : 0) << c << "," << y;
    EXPECT_EQ(g_aryValues(5, 0), 9);
}

TEST_F(ClientDatabaseTest, LoadingFillsWhatTheFileLacks) {
    g_intCurrentClient = 1;
    // Field 5 is in the file and gets replaced; field 12 lies beyond its five fields and must be
    // emptied, or it would keep the value of the client before.
    g_aryData(5) = "old";
    g_aryData(12) = "old";
    g_blnTestMode = true;
    // 5 fields, 2 columns; column 2 ends after 3 years through a negative length.
    rt::write_file(folder() + "Prop1.ACD",
                   "5,2\r\n\"Ann\",\"_\",\"\",\"4\",\"  UL  \", 5 , 2 ,-99 ,-99 , 8 , 3 , 1 ,-1 ,");
    rt::Integer mode = 0;
    LoadClientFile(mode);
    EXPECT_EQ(g_aryData(1), "Ann");
    // A lone underscore in the file stands for an empty field.
    EXPECT_EQ(g_aryData(2), "");
    EXPECT_EQ(g_aryData(5), "  UL  ");
    EXPECT_EQ(g_aryData(12), "");
    // Set from the test-mode flag after the read, so it is there although the file stops at field
    // 5.
    EXPECT_EQ(g_aryData(338), "Yes");
    // Column 1 is 5 for two years and then closed by -99, which leaves year 3 at 0. Column 2 is 8
    // for three years; the 1 that follows has the length -1 and is not stored, so year 4 is 0.
    EXPECT_EQ(g_aryValues(1, 2), 5);
    EXPECT_EQ(g_aryValues(1, 3), 0);
    EXPECT_EQ(g_aryValues(2, 3), 8);
    EXPECT_EQ(g_aryValues(2, 4), 0);
}

TEST_F(ClientDatabaseTest, AnEmptyNameBecomesOneBlankAndALongNameIsKept) {
    g_intCurrentClient = 1;
    for (const auto& [name, loaded] : {std::pair<const char*, const char*>{"", " "},
                                       {"A name of more than thirty characters", "A name of more than thirty characters"}}) {
        // The smallest client file: one field and no schedule columns.
        rt::write_file(folder() + "Prop1.ACD", std::string("1,0\r\n\"") + name + "\",");
        rt::Integer mode = 0;
        LoadClientFile(mode);
        EXPECT_EQ(g_aryData(1), loaded) << name;
    }
}

TEST_F(ClientDatabaseTest, AClientWithoutANameIsNeverStored) {
    for (const char* name : {"", "   "}) {
        g_aryData(1) = name;
        rt::Integer refused = 0;
        AddClientToIndex(refused);
        EXPECT_EQ(refused, -1) << "'" << name << "'";
    }
    // The name is tested before the index is opened for storing, so a refusal creates neither
    // file; the two refusals give one message each.
    EXPECT_FALSE(has("Client.KEY"));
    EXPECT_FALSE(has("Prop1.ACD"));
    ASSERT_EQ(messages->shown().size(), 2u);
    EXPECT_EQ(messages->shown()[0].title, "") << "the program's name";
    EXPECT_EQ(messages->shown()[0].style, plat::vbExclamation);
}

TEST_F(ClientDatabaseTest, RefusedOrMissingFilesLeaveTheClientAlone) {
    g_intCurrentClient = 1;
    g_aryData(1) = "Kept";
    rt::Integer mode = 0;
    // Prop1 does not exist yet: loading returns quietly here, whereas the files written below make
    // it raise.
    LoadClientFile(mode);
    EXPECT_EQ(g_aryData(1), "Kept");

    std::string big = "1000,0\r\n";
    for (int i = 1; i <= 1000; ++i) big += "\"x\",";
    rt::write_file(folder() + "Prop1.ACD", big);
    // These two would show a load that went on after the refusal: trimming and the test-mode flag
    // are applied to the arrays once the file has been taken.
    g_aryData(7) = " UL ";
    g_aryData(338) = "Kept";
    try {
        LoadClientFile(mode);
        ADD_FAILURE() << "a client file of 1000 fields was taken";
    } catch (const rt::Error& e) {
        EXPECT_NE(e.description.find("is larger than what is supported by this version of Alma."), std::string::npos);
    }
    EXPECT_EQ(g_aryData(1), "Kept");
    EXPECT_EQ(g_aryData(7), " UL ");
    EXPECT_EQ(g_aryData(338), "Kept");

    // Three fields promised and one present. The reader works on copies, so the name it did read
    // does not reach the client in memory.
    rt::write_file(folder() + "Prop1.ACD", "3,0\r\n\"only one\",");
    EXPECT_THROW(LoadClientFile(mode), rt::Error);
    EXPECT_EQ(g_aryData(1), "Kept");
}

TEST_F(ClientDatabaseTest, FundPairsFillTheFundSlots) {
    g_intCurrentClient = 1;
    std::string text = "760,0\r\n";
    // Pairs of fund and percentage. Fund 12 comes twice, with 60 and later 10; the pair at 423
    // names fund 0 and is skipped, so its 99 must not appear.
    std::map<int, std::string> f = {{1, "Ann"}, {421, "12"}, {422, "60"}, {423, "0"}, {424, "99"},
                                    {425, "7"}, {426, "40"}, {601, "12"}, {602, "10"}};
    for (int i = 1; i <= 760; ++i) text += "\"" + (f.count(i) ? f[i] : std::string()) + "\",";
    rt::write_file(folder() + "Prop1.ACD", text);
    g_aryValues(22, 1) = 3;  // kept with fund 12 once its slot is found again
    g_aryValues(20, 1) = 12;
    rt::Integer mode = 0;
    LoadClientFile(mode);
    // Fund 12 finds its old row 1 and gets 60; fund 7 takes the free row 2 with 40; the second
    // pair of fund 12 then returns to row 1 and overwrites 60 with 10.
    EXPECT_EQ(g_aryValues(20, 1), 12);
    EXPECT_EQ(g_aryValues(21, 1), 10);  // the later pair of the same fund wins
    EXPECT_EQ(g_aryValues(22, 1), 3);
    EXPECT_EQ(g_aryValues(20, 2), 7);
    EXPECT_EQ(g_aryValues(21, 2), 40);
    // The empty pairs from 603 on land in the first free slot, without the fund number test.
    EXPECT_EQ(g_aryValues(20, 3), 0);
    EXPECT_EQ(g_aryValues(21, 3), 0);
}

TEST_F(ClientDatabaseTest, FileOfEachMode) {
    g_intCurrentClient = 4;
    g_intCalcLine = 2;
    g_intSaveAsLine = 3;
    struct Case {
        rt::Integer mode, temp;
        const char* load;
        const char* save;
    };
    // Mode -2 picks the save-as line for loading alone; saving in that mode goes on to the
    // temporary or own file. Mode 5 is tested before the temporary client, so it gives Temp2.ACD
    // even while that is set.
    for (const Case& c : {Case{-1, 0, "TempBkup.ACD", "TempBkup.ACD"}, Case{-2, 0, "Temp3.ACD", "Prop4.ACD"},
                          Case{-2, 1, "Temp3.ACD", "TEMPPROP.DAT"}, Case{5, 1, "Temp2.ACD", "Temp2.ACD"},
                          Case{0, 0, "Prop4.ACD", "Prop4.ACD"}, Case{0, 1000, "TEMPPROP.DAT", "TEMPPROP.DAT"}}) {
        g_intTempClient = c.temp;
        EXPECT_EQ(client_file_for_load(c.mode), UserDir + "\\Larkspur\\" + c.load) << c.mode;
        EXPECT_EQ(client_file_for_save(c.mode), UserDir + "\\Larkspur\\" + c.save) << c.mode;
    }
    // The last case left 1000 here, which would choose TEMPPROP.DAT before the client's own number
    // is considered.
    g_intTempClient = 0;
    g_strClientFileBase = "00012";  // a web session's names: mode 5 is no calculation line then
    // The name is the base "00012" followed by the client number 4.
    EXPECT_EQ(client_file_for_save(5), UserDir + "\\Larkspur\\000124.ACD");
}

TEST_F(ClientDatabaseTest, RebuildRenumbersTheFilesAndKeepsRepeatedNames) {
    auto client = [&](int n, const std::string& name) {
        rt::write_file(folder() + "Prop" + std::to_string(n) + ".Acd", "1,0\r\n\"" + name + "\",");
    };
    client(1, "Baker");
    client(2, "BAKER");  // already seen: stays unindexed
    client(3, "Adams");
    client(7, "Young");
    // Not a usable index at all: a rebuild takes the names from the client files and does not need
    // the old index.
    rt::write_file(folder() + "Client.KEY", "stale");
    std::vector<std::string> waits;
    g_clientDatabaseHooks.wait_window = [&](const std::string& text) { waits.push_back(text); };
    std::string which = "CLIENT";
    RebuildClientIndex(which);
    // Adams moves from 3 to 2 and Young from 7 to 3, closing the gaps. Exchanging files pair by
    // pair takes the repeated BAKER from 2 to 3 and then to 7.
    EXPECT_EQ(file("Client.KEY"), record(0, "3", 0) + record(2, "Baker", 3) + record(0, "Adams", 0) +
                                      record(0, "Young", 0));
    EXPECT_EQ(file_name_field(folder() + "Prop2.ACD"), "Adams");
    EXPECT_EQ(file_name_field(folder() + "Prop3.ACD"), "Young");
    // The repeated name is not lost under the renumbered files.
    EXPECT_EQ(file_name_field(folder() + "Prop7.ACD"), "BAKER");
    EXPECT_EQ(g_intClientCount, 3);
    EXPECT_EQ(waits, (std::vector<std::string>{"Rebuilding Client Database.", ""}));
}

TEST_F(ClientDatabaseTest, AFailedRebuildClosesItsWaitWindow) {
    // A folder with something in it stands where the index file belongs, so it can be neither
    // deleted nor replaced as a file.
    std::filesystem::create_directories(folder() + "Client.KEY/inside");  // an index that cannot go
    std::vector<std::string> waits;
    g_clientDatabaseHooks.wait_window = [&](const std::string& text) { waits.push_back(text); };
    std::string which = "CLIENT";
    EXPECT_THROW(RebuildClientIndex(which), rt::Error);
    // The empty text is sent by a destructor in RebuildClientIndex, so it arrives while the error
    // is on its way to the caller.
    EXPECT_EQ(waits, (std::vector<std::string>{"Rebuilding Client Database.", ""}));
}

// Killed while it renumbers, a rebuild loses no client and mixes none: the next rebuild
// finishes a pair of files that changed places, and every file is one client's whole file.
TEST_F(ClientDatabaseTest, AKilledRebuildLosesNoClient) {
    // The repeated name and the gaps at 4 and 6 make several files change number, which gives the
    // kill something to interrupt.
    const std::map<int, std::string> clients = {{1, "Baker"}, {2, "BAKER"}, {3, "Adams"}, {5, "Cole"}, {7, "Young"}};
    // The long tail makes a half-written file differ from a whole one, even where its name is
    // intact.
    const auto content = [](const std::string& name) { return "1,0\r\n\"" + name + "\"," + std::string(4000, 'x'); };
    std::mt19937 random(85);
    std::uniform_int_distribution<int> moment(0, 3000);
    std::string which = "CLIENT";
    for (int k = 1; k <= kest::testing::kill_rounds(30); ++k) {
        SCOPED_TRACE("kill " + std::to_string(k));
        for (int n = 1; n <= 9; ++n) std::filesystem::remove(folder() + "Prop" + std::to_string(n) + ".Acd");
        for (const auto& [n, name] : clients) rt::write_file(folder() + "Prop" + std::to_string(n) + ".Acd", content(name));
        // The moment is drawn from 0 to 3000 microseconds, so over the rounds the kill can fall at
        // different steps of the renumbering.
        ASSERT_TRUE(kest::testing::kill_after(std::chrono::microseconds(moment(random)), [&] { RebuildClientIndex(which); }));
        RebuildClientIndex(which);
        std::multiset<std::string> found;
        for (int n = 1; n <= 9; ++n)
            if (has("Prop" + std::to_string(n) + ".ACD")) found.insert(file("Prop" + std::to_string(n) + ".ACD"));
        // More than one copy of a client passes, since an interrupted exchange may leave one; what
        // must not happen is that none is left.
        for (const auto& [n, name] : clients) ASSERT_GT(found.count(content(name)), 0u) << name << " is lost";
        for (const std::string& f : found) {
            bool one_of = false;
            for (const auto& c : clients) one_of = one_of || f == content(c.second);
            ASSERT_TRUE(one_of) << "a file that is no client's whole file";
        }
        // Five files but four clients in the index, because BAKER repeats Baker and stays
        // unindexed.
        ASSERT_EQ(g_intClientCount, 4);
    }
}

TEST_F(ClientDatabaseTest, AgentsAreKeptInTheSharedAgentFolder) {
    g_aryData(65) = "  Carter, Dana";
    g_aryAgentData(1) = "Carter, Dana";
    g_aryAgentData(35) = "last";
    SaveAgent();
    g_aryData(65) = "Abbot, Lee";
    g_aryAgentData(1) = "Abbot, Lee";
    SaveAgent();
    const std::string agents = BaseDir + "/Agent/";
    // Agents use the same record format as clients: Carter is the root and Abbot, sorting before
    // it, its left child, node 2.
    EXPECT_EQ(rt::read_file(agents + "Agent.KEY"), record(0, "2", 0) + record(2, "Carter, Dana", 0) +
                                                        record(0, "Abbot, Lee", 0));
    // An agent file has 35 fields and no schedule columns; the unused fields 2 to 34 are written
    // as empty texts.
    std::string expected = "35,0\r\n\"Carter, Dana\",";
    for (int i = 2; i <= 34; ++i) expected += "\"\",";
    EXPECT_EQ(rt::read_file(agents + "Agent1.Acd"), expected + "\"last\",");

    // The agents are found among those loaded: the saves' callers load the list after them.
    g_aryData(65) = "CARTER, DANA";
    // The agent is already on disk, but the list in memory has not been read since the saves, so
    // no file is found until LoadAgentIndex has run.
    OpenAgentRecord();
    EXPECT_EQ(g_strAgentFile, "");
    LoadAgentIndex();
    OpenAgentRecord();
    EXPECT_EQ(g_strAgentFile, agent_file_path(1));
    // Dropped from memory, so that the "last" expected below must come from the agent file.
    g_aryAgentData.redim(0, 50);
    ReadAgentFile();
    EXPECT_EQ(g_aryAgentData(35), "last");
    for (const char* none : {"Nobody", "_", ""}) {
        g_aryData(65) = none;
        OpenAgentRecord();
        EXPECT_EQ(g_strAgentFile, "") << none;
    }

    std::vector<std::string> list;
    int selected = 0;
    g_aryData(65) = "Abbot, Lee";
    FillAgentList(list, selected);
    // The list is in node order and not alphabetical, and the selected position counts from 0, so
    // Abbot is 1.
    EXPECT_EQ(list, (std::vector<std::string>{"Carter, Dana", "Abbot, Lee"}));
    EXPECT_EQ(selected, 1);

    // The same call now works on the agent index, because DeleteClientFiles chooses its files by
    // this flag.
    g_blnAgentMode = true;
    std::string name = "Carter, Dana";
    DeleteClientFiles(name);
    // As with clients, the last node moves into the deleted root: Abbot becomes node 1 without
    // children, and its old record is blanked.
    EXPECT_EQ(rt::read_file(agents + "Agent.KEY"), record(0, "1", 0) + record(0, "Abbot, Lee", 0) +
                                                        record(0, "", 0));
    EXPECT_TRUE(has("../../base/Agent/Agent1.Acd") || rt::file_exists(agents + "Agent1.Acd"));
    EXPECT_FALSE(rt::file_exists(agents + "Agent2.Acd"));
}

}  // namespace
}  // namespace desk
