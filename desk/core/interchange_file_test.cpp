/*
 * Writes interchange files and automation rows, passes them through ReadWriteInterchange, and
 * checks what comes out. Most cases put literal bytes into KestApps.dat, call READ, then look at
 * the global request settings, the batch list and the log, and load the stored client files back
 * to see which values arrived. Save cases change the current client's arrays first and compare the
 * rewritten file byte for byte. Reader state lives in globals that outlast a call, so a case that
 * stands for a new start has to call reset_interchange_file before it reads again. The last test
 * gives plain line vectors to clients_runnable_as_added and needs no files.
 */
#include "desk/core/interchange_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>

#include "desk/core/batch_folder.h"
#include "desk/core/client_index.h"
#include "desk/core/interchange_test_fixture.h"
#include "runtime/full_disk.h"
#include "runtime/paths.h"
#include "runtime/strings.h"
#include "runtime/text_lines.h"

namespace desk {
namespace {

class InterchangeTest : public testing::InterchangeTestBase {
protected:
    // The base SetUp runs first, because the cases rely on the folder and state it prepares. The
    // defaults then set here serve as markers: a client whose age reads 35 (field 2) or whose face
    // reads 250000 (field 6) was given no value of its own, which is how later cases prove that a
    // value was refused or went to nobody.
    void SetUp() override {
        InterchangeTestBase::SetUp();
        g_aryDefaultData(2) = "35";
        g_aryDefaultData(6) = "250000";
        g_aryDefaultData(7) = "UL";
        g_aryDefaultData(421) = "1";
        g_aryDefaultData(422) = "100";
        // One plan with one product gives PRODUCTNAME something to match; KeysGoToTheirFields
        // writes the name with other case and extra blanks and expects this spelling back.
        PlanRecord ul;
        ul.Name = "UL";
        ul.Products = {{"Larkspur Flex UL", "VESTARO SERIES I"}};
        g_aryPlans = {ul};
        g_blnPlanFile = true;
    }

    // Takes the bytes as given, since many cases depend on exactly which line breaks stand where.
    // The overload without an argument reads the file back for comparison.
    void file(const std::string& text) { rt::write_file(inst.base + "/KestApps.dat", text); }
    std::string file() const { return rt::read_file(inst.base + "/KestApps.dat"); }

    // ReadWriteInterchange takes its mode as a non-const reference, so a literal cannot be passed;
    // the local copy gives it a string to bind to.
    void call(const std::string& how) {
        std::string mode = how;
        ReadWriteInterchange(mode);
    }

    // Each case starts with no client, no agent and an empty batch log.
    void start_empty(bool load_agents = false) {
        // Memory is cleared first, then the files on disk, and the index is loaded last. Loading
        // it before the deletions would bring back the clients of the case before.
        reset_interchange_file();
        reset_client_database();
        reset_agent_database();
        reset_batch_log();
        // Just the files of clients 1 and 2 are deleted, so a case that stores a third client
        // would leave its file behind for the next one. The existence check covers a case that
        // stored nothing.
        for (const std::string& path : {batch_log_path(), client_index_path(), client_file_path(1), client_file_path(2)})
            if (rt::file_exists(path)) rt::kill(path);
        // The agent folder is removed whole and made again, so no agent of an earlier case can
        // turn an expected "added" into "updated".
        std::filesystem::remove_all(inst.base + "/Agent");
        std::filesystem::create_directories(inst.base + "/Agent");
        LoadClientIndex();
        if (load_agents) LoadAgentIndex();
    }

    // Loads client n from its file into the client data array.
    void load(rt::Integer n) {
        // LoadClientFile works on g_intCurrentClient, so the number is set first. The load
        // replaces g_aryData and g_aryValues, which lets the checks see what was stored on disk
        // rather than what the read left in memory.
        g_intCurrentClient = n;
        rt::Integer mode = 0;
        LoadClientFile(mode);
    }
};

TEST_F(InterchangeTest, TwoClientsWithAnActionAreStoredListedLoggedAndTheFileMarked) {
    // Only Alice gives a face and only Brian gives Field(29), so either value turning up with the
    // other client would show that one section leaks into the next. The keys and the words "pdf"
    // and "yes" are in mixed case, which the reader must accept.
    file("[SYSTEM]\r\nFileCreatedBy=Partner\r\nAction=pdf\r\nCreateBridge=yes\r\nOutputFile=out.pdf\r\n"
         "Margins=0.25\r\nPrintCopies=2\r\nCalculationTimeout=90\r\nInternet=NO\r\n"
         "[CLIENT]\r\nClientFirstName=Alice\r\nClientLastName=Demo\r\nFaceAmount=300000\r\n"
         "[CLIENT]\r\nClientFirstName=Brian\r\nClientLastName=Demo\r\nField(29)=5\r\n");
    call("READ");

    EXPECT_EQ(g_intInterchangeAction, kBatchPdf);
    EXPECT_TRUE(g_blnActionSeen);
    EXPECT_TRUE(g_blnCreateBridge);
    EXPECT_EQ(g_udtInterchangeRun.output_file, "out.pdf");
    EXPECT_EQ(g_udtInterchangeRun.margins, 0.25);
    EXPECT_EQ(g_udtInterchangeRun.print_copies, 2);
    EXPECT_EQ(g_intCalculationTimeout, 90);
    EXPECT_FALSE(g_udtInterchangeRun.internet);
    ASSERT_EQ(g_intBatchCount, 2);
    EXPECT_EQ(g_aryBatchClients(1), 1);
    EXPECT_EQ(g_aryBatchClients(2), 2);
    EXPECT_EQ(log(), (std::vector<std::string>{"'Demo, Alice' - client added.", "'Demo, Brian' - client added."}));
    const std::string text = rt::read_file(batch_log_path());
    // rfind with position 0 can match only at the very start, so this tests the heading as a
    // prefix and leaves the rest of that line, which differs from run to run, unchecked.
    EXPECT_EQ(text.rfind("***** Batch processed on ", 0), 0u) << text;

    load(1);
    EXPECT_EQ(g_aryData(1), "Demo, Alice");
    EXPECT_EQ(g_aryData(6), "300000");
    // Field 29 belongs to Brian's section, and Brian's face below must be the default 250000, not
    // Alice's 300000.
    EXPECT_EQ(g_aryData(29), "");
    load(2);
    EXPECT_EQ(g_aryData(6), "250000");
    EXPECT_EQ(g_aryData(29), "5");

    // Marked as the program's own, first in [SYSTEM], so that no later start runs it again.
    EXPECT_NE(file().find("[SYSTEM]\r\nFileCreatedBy=Kest\r\nAction=pdf"), std::string::npos) << file();
    // Stands for a new start of the program: with the state cleared, just the mark in the file can
    // stop the batch from running again. The log staying at two lines proves that neither client
    // was read a second time.
    reset_interchange_file();
    call("READ");
    EXPECT_EQ(g_intInterchangeAction, 0);
    EXPECT_EQ(g_intBatchCount, 0);
    EXPECT_EQ(log().size(), 2u);
}

TEST_F(InterchangeTest, AFileWithoutASystemSectionGetsItsMarkOnTop) {
    // The keys stand under no section line at all, and the client is still read. NONE is an action
    // of its own, -1 and not 0, so the client is listed for a batch and the file is marked; the
    // mark brings its own [SYSTEM] line, placed before the first line.
    file("Action=NONE\r\nClientLastName=Solo\r\n");
    call("READ");
    EXPECT_EQ(g_intInterchangeAction, kBatchNone);
    EXPECT_EQ(g_intBatchCount, 1);
    EXPECT_EQ(file(), "[SYSTEM]\r\nFileCreatedBy=Kest\r\nAction=NONE\r\nClientLastName=Solo\r\n");
}

TEST_F(InterchangeTest, ActionWordsGiveTheBatchAction) {
    const std::pair<const char*, rt::Integer> cases[] = {
        {"NONE", -1}, {"view", 1}, {"Print", 2}, {"FILE", 3}, {"EDIT", 4},
        {"GUIDELINES", 5}, {"XML", 6}, {"PDF", 7}, {"RUN", 0},
    };
    // The cases run without a reset, so they also show that each read starts its list afresh: the
    // count is 1 every time instead of growing, and RUN, a word that names no action, brings the
    // action back from 7 to 0 and leaves the list empty.
    for (const auto& [word, action] : cases) {
        file(std::string("[SYSTEM]\r\nAction=") + word + "\r\n[CLIENT]\r\nClientLastName=Case\r\n");
        call("READ");
        EXPECT_EQ(g_intInterchangeAction, action) << word;
        EXPECT_EQ(g_intBatchCount, action == 0 ? 0 : 1) << word;
    }
}

TEST_F(InterchangeTest, WithoutAnActionTheFirstClientBecomesCurrentAndTheFileStaysUnmarked) {
    file("[CLIENT]\r\nClientLastName=Zed\r\n[CLIENT]\r\nClientLastName=Adams\r\n");
    // Both clients are stored, but without an action there is no batch to list them for, so the
    // count stays 0 and a current client is set instead.
    call("READ");
    EXPECT_EQ(g_intInterchangeAction, 0);
    EXPECT_EQ(g_intBatchCount, 0);
    EXPECT_EQ(g_intCurrentClient, 1);
    EXPECT_EQ(g_strInterchangeClient, "Adams");
    // The mark is what keeps a file from being read again, so a file handed over without an action
    // must not carry it.
    EXPECT_EQ(file().find("Kest"), std::string::npos);
}

TEST_F(InterchangeTest, KeysGoToTheirFields) {
    // Several lines are traps. "Field (3)=x" has a blank before the bracket and must not replace
    // the sex already in field 3. "Field(31=5)" is split at its "=", which leaves field 31 with
    // the value "5)". FIELD(0) and FIELD(1000) lie outside the fields, while 998 is still
    // accepted. The product name is padded and in the wrong case, and is stored as the plan table
    // spells it.
    file("[CLIENT]\r\nClientLastName=Keys\r\nClientSex=Female\r\nClientSmoker=Preferred\r\n"
         "HomeState=OH\r\nPlanName=UL\r\nProductName=  LARKSPUR flex ul \r\nPaymentType=Specified\r\n"
         "PaymentMode=Monthly\r\nPayPremiumUntil=A65\r\nFaceOption=Level\r\nSpouseFirstName=Pat\r\n"
         "SpouseAge=50\r\nSpouseSex=Male\r\nSpouseSmoker=Tobacco\r\nFIELD(998)=last\r\nField (3)=x\r\nField(31=5)\r\n"
         "FIELD(1000)=no\r\nFIELD(0)=no\r\nAddressStreet=1 Main\r\nUnknown=1\r\nClientAge=45\r\n");
    call("READ");
    load(1);
    const std::pair<rt::Integer, const char*> fields[] = {
        {1, "Keys"}, {2, "45"}, {3, "Female"}, {4, "Preferred"}, {5, "OH"}, {7, "UL"},
        {8, "Larkspur Flex UL"}, {9, "Specified"}, {10, "Monthly"}, {38, "A65"}, {43, "Level"},
        {50, "Pat"}, {51, "50"}, {52, "Male"}, {53, "Tobacco"}, {998, "last"}, {31, "5)"},
    };
    for (const auto& [field, value] : fields) EXPECT_EQ(g_aryData(field), value) << "field " << field;
}

// Every line without "=", a blank line too, completes the client (or agent) before it when its
// name was read; the keys after it are a new client's, or, in a section that names nobody,
// nobody's: refused by their lines and logged, never given to the next named client.
TEST_F(InterchangeTest, SectionLinesCompleteTheClientBeforeThem) {
    // A section that starts at a blank line has no text to be known by, so its refusals are logged
    // under the file's name; a section with a line of its own is logged under that line.
    const std::string file_name = rt::shown_path(inst.base + "/KestApps.dat");
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> logged;
        // The length of this list is also the expected number of clients, so an empty list says
        // that the case stores none.
        std::vector<std::pair<rt::Integer, const char*>> faces;  // client number, field 6
    } cases[] = {
        {"a blank line between two named clients",
         "ClientFirstName=Ann\r\nClientLastName=One\r\nFaceAmount=111111\r\n\r\nClientFirstName=Bob\r\n"
         "ClientLastName=Two\r\nFaceAmount=222222\r\n",
         {"'One, Ann' - client added.", "'Two, Bob' - client added."},
         {{1, "111111"}, {2, "222222"}}},
        {"a blank line after a name, keys after it without one",
         "[CLIENT]\r\nClientLastName=Ann\r\n\r\nFaceAmount=333333\r\n[CLIENT]\r\nClientLastName=Solo\r\n",
         {"'Ann' - client added.",
          "'" + file_name + "' - **ERROR** - Line 4 holds a value of a client without a name (no CLIENTFIRSTNAME or "
          "CLIENTLASTNAME in the section of lines 3 to 4); it is ignored.",
          "'Solo' - client added."},
         {{1, "250000"}, {2, "250000"}}},
        {"a section without a name before a named one",
         "[CLIENT]\r\nFaceAmount=111\r\nField(29)=7\r\nField(30)=\r\n[CLIENT]\r\nClientLastName=Named\r\n",
         {"'[CLIENT]' - **ERROR** - Lines 2 to 3 hold values of a client without a name (no CLIENTFIRSTNAME or "
          "CLIENTLASTNAME in the section of lines 1 to 4); they are ignored.",
          "'Named' - client added."},
         {{1, "250000"}}},
        {"a name at the end of its section", "[CLIENT]\r\nFaceAmount=444444\r\nClientLastName=Late\r\n",
         {"'Late' - client added."}, {{1, "444444"}}},
        {"a file ending on a section without a name",
         "[CLIENT]\r\nClientLastName=First\r\n[CLIENT]\r\nField(30)=9\r\nPremiumDetail=100,5\r\nField(31)=8\r\n",
         {"'First' - client added.",
          "'[CLIENT]' - **ERROR** - Lines 4 to 6 hold values of a client without a name (no CLIENTFIRSTNAME or "
          "CLIENTLASTNAME in the section of lines 3 to 6); they are ignored."},
         {{1, "250000"}}},
        {"a line of text after the file's own line break",
         "[CLIENT]\r\nClientLastName=Smith\r\nJones\r\nField(29)=7\r\nField(31)=8\r\nPartner=1\r\nField(33)=9\r\n"
         "[CLIENT]\r\nClientLastName=Roe\r\n",
         {"'Smith' - client added.",
          "'Jones' - **ERROR** - Lines 4 to 5 and 7 hold values of a client without a name (no CLIENTFIRSTNAME or "
          "CLIENTLASTNAME in the section of lines 3 to 7); they are ignored.",
          "'Roe' - client added."},
         {{1, "250000"}, {2, "250000"}}},
        {"a blank line in an agent section",
         "[AGENT]\r\nAgentName=Ag Two\r\n\r\nField(6)=999999\r\n",
         {"'Ag Two' - agent added.",
          "'" + file_name + "' - **ERROR** - Line 4 holds a value of a client without a name (no CLIENTFIRSTNAME or "
          "CLIENTLASTNAME in the section of lines 3 to 4); it is ignored."},
         {}},
        {"an agent section without a name", "[AGENT]\r\nAgentPhone=555\r\n[AGENT]\r\nAgentName=Sam\r\n",
         {"'[AGENT]' - **ERROR** - Line 2 holds a value of an agent without a name (no AGENTNAME in the section of "
          "lines 1 to 2); it is ignored.",
          "'Sam' - agent added."},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The agent index is loaded as well, because some of these cases store agents and expect
        // "added" from an empty index.
        start_empty(true);
        file(c.text);
        call("READ");
        EXPECT_EQ(log(), c.logged);
        EXPECT_EQ(g_intClientCount, static_cast<rt::Integer>(c.faces.size()));
        for (const auto& [number, face] : c.faces) {
            load(number);
            EXPECT_EQ(g_aryData(6), face) << "client " << number;
            // These are the fields the nameless sections try to set, and schedule 3 is where
            // PREMIUMDETAIL goes. A value found here would have slipped from a refused section
            // into a named client.
            for (rt::Integer f : {29, 30, 31, 33}) EXPECT_EQ(g_aryData(f), "") << "client " << number << " field " << f;
            EXPECT_EQ(g_aryValues(3, 1), 0.0f) << "client " << number;
        }
    }
    // The agents keep none of the values of a section that named nobody.
    g_aryData(65) = "Sam";
    // The agent record is looked up by the name in g_aryData(65). The last case of the loop stored
    // Sam right after a nameless agent section with AgentPhone=555, and the phone is agent field
    // 6, so an empty field 6 shows that the 555 was dropped.
    OpenAgentRecord();
    ReadAgentFile();
    EXPECT_EQ(g_aryAgentData(6), "");
}

TEST_F(InterchangeTest, AKnownClientIsUpdatedFromItsFile) {
    file("[CLIENT]\r\nClientLastName=Known\r\nField(29)=1\r\nField(30)=2\r\n");
    call("READ");
    // The name comes back in capitals and with one field only. The client is found without regard
    // to case, keeps the spelling it was stored with, and keeps field 29, which the second file
    // does not mention.
    file("[CLIENT]\r\nClientLastName=KNOWN\r\nField(30)=3\r\n");
    call("READ");
    EXPECT_EQ(log().back(), "'Known' - client updated.");
    EXPECT_EQ(g_intClientCount, 1);
    load(1);
    EXPECT_EQ(g_aryData(29), "1");
    EXPECT_EQ(g_aryData(30), "3");
}

TEST_F(InterchangeTest, NamesAgreeingInTheirFirst25CharactersNeverShareAFile) {
    // The last name alone is 25 characters long, so ", Z" and ", Q" differ only after the 25th. Q
    // is therefore refused instead of sharing Z's file.
    file("[CLIENT]\r\nClientLastName=Abcdefghijklmnopqrstuvwxy\r\nClientFirstName=Z\r\nFaceAmount=111111\r\n"
         "[CLIENT]\r\nClientLastName=Abcdefghijklmnopqrstuvwxy\r\nClientFirstName=Q\r\nFaceAmount=222222\r\n");
    call("READ");
    // The whole name matches apart from case, so this is an update of Z and not a clash, even
    // though the first 25 characters agree just as they did for Q.
    file("[CLIENT]\r\nClientLastName=ABCDEFGHIJKLMNOPQRSTUVWXY\r\nClientFirstName=z\r\nField(29)=7\r\n");
    call("READ");
    EXPECT_EQ(log(), (std::vector<std::string>{
                         "'Abcdefghijklmnopqrstuvwxy, Z' - client added.",
                         "'Abcdefghijklmnopqrstuvwxy, Q' - **ERROR** - client NOT added: another client's name "
                         "begins with the same 25 characters.",
                         "'Abcdefghijklmnopqrstuvwxy, Z' - client updated."}));
    EXPECT_EQ(g_intClientCount, 1);
    load(1);
    EXPECT_EQ(g_aryData(1), "Abcdefghijklmnopqrstuvwxy, Z");
    // Still Z's own face. Had the refused Q been written to the file that both names lead to, this
    // would be 222222.
    EXPECT_EQ(g_aryData(6), "111111");
    EXPECT_EQ(g_aryData(29), "7");
}

// A known client whose file is damaged, holds more fields than a client has, or is empty,
// keeps its file byte for byte; the batch goes on with the next client.
TEST_F(InterchangeTest, AKnownClientWhoseFileCannotBeReadOrIsRefusedIsLeftAsItIs) {
    file("[CLIENT]\r\nClientLastName=Known\r\n[CLIENT]\r\nClientLastName=Other\r\n");
    call("READ");
    // The heading announces 1000 fields and the loop supplies all of them, so the file is refused
    // for its size and not because it ends early, which is the case before it.
    std::string too_many = "1000,0\r\n";
    for (int i = 1; i <= 1000; ++i) too_many += i == 1 ? "\"Known\"," : "\"x\",";
    const struct {
        const char* what;
        std::string bytes, error;
    } cases[] = {
        {"ends early", "999,22\r\n\"Known\",",
         "Run-time error '62': " + rt::resolve_path(client_file_path(1)) + ": the client file is damaged."},
        {"1000 fields", too_many,
         "Run-time error '9': The current client file '" + rt::resolve_path(client_file_path(1)) +
             "' is larger than what is supported by this version of Alma. This client cannot be run."},
        {"empty", "", "The client file '" + rt::resolve_path(client_file_path(1)) + "' (0 bytes) names no client; it is left as it is."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The damage is written straight to the client's file while the index still lists the
        // client, so the read takes the path of an update and fails on the old contents.
        rt::write_file(client_file_path(1), c.bytes);
        file("[SYSTEM]\r\nAction=PRINT\r\n[CLIENT]\r\nClientLastName=Known\r\nField(30)=3\r\n"
             "[CLIENT]\r\nClientLastName=Other\r\nField(30)=4\r\n");
        call("READ");
        EXPECT_EQ(rt::read_file(client_file_path(1)), c.bytes);
        const std::vector<std::string> lines = log();
        ASSERT_GE(lines.size(), 3u);
        // The log is not reset between the cases, so only its last three lines belong to this one.
        // The size check above has to come first, since stepping back three from the end of a
        // shorter vector is undefined.
        EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
                  (std::vector<std::string>{"'Known' - **ERROR** - " + c.error, "'Known' - **ERROR** - client NOT updated.",
                                            "'Other' - client updated."}));
        // A client that could not be updated is left out of the batch too, so the list holds one
        // entry and that entry is client number 2.
        ASSERT_EQ(g_intBatchCount, 1);
        EXPECT_EQ(g_aryBatchClients(1), 2);
        load(2);
        EXPECT_EQ(g_aryData(30), "4");
    }
}

TEST_F(InterchangeTest, ANameLongerThanThirtyCharactersUpdatesItsOneClient) {
    // This name is 37 characters long. Were it compared with a shortened copy of itself, the
    // second file would not find its client, and the read would end in a second client or in a
    // refusal for the shared 25 characters.
    const std::string name = "Johnson-Whitfield-Smithers, Alexander";
    for (const char* face : {"333333", "444444"}) {
        file("[CLIENT]\r\nClientLastName=Johnson-Whitfield-Smithers\r\nClientFirstName=Alexander\r\nFaceAmount=" +
             std::string(face) + "\r\n");
        call("READ");
    }
    EXPECT_EQ(log(), (std::vector<std::string>{"'" + name + "' - client added.", "'" + name + "' - client updated."}));
    EXPECT_EQ(g_intClientCount, 1);
    // The client file has to keep the whole name, since it is the full name that the second read
    // must match.
    EXPECT_EQ(file_name_field(client_file_path(1)), name);
    load(1);
    EXPECT_EQ(g_aryData(6), "444444");
}

TEST_F(InterchangeTest, FundListsFillEveryOtherFieldAndEmptyTheRest) {
    // Fund numbers go to the odd fields from 421 and allocations to the even ones from 422. The
    // empty item in "40,,60" still takes its place, so field 424 is emptied and 60 goes to 426
    // instead of moving up.
    file("[CLIENT]\r\nClientLastName=Funds\r\nFundNumbers=1,2\r\nFundAllocations=40,,60\r\n");
    call("READ");
    load(1);
    EXPECT_EQ(g_aryData(421), "1");
    EXPECT_EQ(g_aryData(423), "2");
    // Two numbers were given, so the slots from the third to the twentieth must be empty. Field
    // 422 below also had a default, 100, which the list replaces.
    for (rt::Integer f = 425; f <= 459; f += 2) EXPECT_EQ(g_aryData(f), "") << f;
    EXPECT_EQ(g_aryData(422), "40");
    EXPECT_EQ(g_aryData(424), "");
    EXPECT_EQ(g_aryData(426), "60");
}

// The 20 fund slots take the list's first 20 items; the field after the last slot keeps its own.
TEST_F(InterchangeTest, AListOfMoreFundsThanSlotsFillsTheSlots) {
    std::string many = "1";
    // Makes 21 items for 20 slots. Slot n takes field 421 + 2 * (n - 1), so the twentieth is 459
    // and an unchecked item 21 would land in 461. That field is set earlier in the same section,
    // so an overrun would overwrite it.
    for (int i = 2; i <= 21; ++i) many += "," + std::to_string(i);
    file("[CLIENT]\r\nClientLastName=Many\r\nField(461)=own\r\nFundNumbers=" + many + "\r\n");
    call("READ");
    EXPECT_EQ(log(), (std::vector<std::string>{"'Many' - client added."}));
    load(1);
    EXPECT_EQ(g_aryData(421), "1");
    EXPECT_EQ(g_aryData(423), "2");
    EXPECT_EQ(g_aryData(459), "20");
    EXPECT_EQ(g_aryData(461), "own");
}

TEST_F(InterchangeTest, ScheduleDetailsFillYearsFromYearOne) {
    // A detail is a list of pairs, an amount and the number of years it holds. "1000,5,0,95" gives
    // 1000 for years 1 to 5 and 0 for the 95 after them. The loan asks for 200 years and is cut at
    // the end of the table. The third list has quotes around its amount and a blank instead of a
    // comma, and still gives 7 for two years.
    file("[CLIENT]\r\nClientLastName=One\r\nPremiumDetail=1000,5,0,95\r\nLoanDetail=500,200\r\n"
         "Column15Detail=\"7\" 2\r\n[CLIENT]\r\nClientLastName=Two\r\n");
    call("READ");
    load(1);
    // The client file keeps the product's 100 years.
    for (rt::Integer y = 1; y <= 100; ++y) {
        EXPECT_EQ(g_aryValues(3, y), y <= 5 ? 1000.0f : 0.0f) << y;
        EXPECT_EQ(g_aryValues(4, y), 500.0f) << y;
        EXPECT_EQ(g_aryValues(15, y), y <= 2 ? 7.0f : 0.0f) << y;
    }
    // The second client names no schedule, so its premium and loan must be empty rather than left
    // over from the client before, while schedule 1 is filled from the default face.
    load(2);
    EXPECT_EQ(g_aryValues(3, 1), 0.0f);
    EXPECT_EQ(g_aryValues(4, 1), 0.0f);
    EXPECT_EQ(g_aryValues(1, 1), 250000.0f);
}

// A face given without its yearly faces: the years that held the face before, from year 1
// on, take it, so a face that varies by year starts at the face given. Yearly faces given
// are the file's own.
TEST_F(InterchangeTest, AFaceGivenAloneIsTheFaceOfTheYearsThatHeldTheOneBefore) {
    // Three starting points: a face alone, yearly faces alone, and both together, where the yearly
    // faces win over the face for schedule 1.
    file("[CLIENT]\r\nClientLastName=New\r\nFaceAmount=300000\r\n"
         "[CLIENT]\r\nClientLastName=Stepped\r\nFaceAmountDetail=400000,5,500000,95\r\n"
         "[CLIENT]\r\nClientLastName=Given\r\nFaceAmount=300000\r\nFaceAmountDetail=200000,100\r\n");
    call("READ");
    load(1);
    for (rt::Integer y : {1, 50, 100}) EXPECT_EQ(g_aryValues(1, y), 300000.0f) << y;
    load(3);
    EXPECT_EQ(g_aryValues(1, 1), 200000.0f) << "the file's own yearly faces";
    // Client 2 is loaded last on purpose: it is changed in memory and saved below, and
    // SaveClientFile stores what the arrays hold for the current client.
    load(2);
    // Stepped was given yearly faces only, so field 6 still held the default. It must equal the
    // face of year 1, because the rule replaces the years that hold the old face.
    g_aryData(6) = "400000";
    rt::Integer mode = 0;
    SaveClientFile(mode);
    file("[CLIENT]\r\nClientLastName=Stepped\r\nFaceAmount=450000\r\n");
    call("READ");
    load(2);
    EXPECT_EQ(g_aryData(6), "450000");
    // The old face 400000 held years 1 to 5, so those take 450000. Year 6 holds 500000, which is
    // not the old face, so the replacement stops there.
    for (rt::Integer y = 1; y <= 100; ++y) EXPECT_EQ(g_aryValues(1, y), y <= 5 ? 450000.0f : 500000.0f) << y;
}

TEST_F(InterchangeTest, ScheduleDetailsLongerThanTheItemTableAreRefused) {
    std::string pairs_75, pairs_76;
    for (int year = 1; year <= 76; ++year) {
        // Each pair is one year long and has its own amount, 1000 plus the year, so a shifted or
        // lost pair would show. The comma goes before every pair but the first, and 75 pairs make
        // exactly 150 items while 76 make 152.
        const std::string pair = (year > 1 ? "," : "") + std::to_string(1000 + year) + ",1";
        if (year <= 75) pairs_75 += pair;
        pairs_76 += pair;
    }
    file("[CLIENT]\r\nClientLastName=Long\r\nPremiumDetail=" + pairs_75 + "\r\nLoanDetail=" + pairs_76 + "\r\n");
    call("READ");
    // A refused line is quoted with its key and the first 60 characters of its value. The refusal
    // comes before "client added" because the lines are checked as they are read, while the client
    // is stored when its section ends.
    EXPECT_EQ(log(), (std::vector<std::string>{
                         "'Long' - **ERROR** - LoanDetail=" + pairs_76.substr(0, 60) + "... holds more than 150 items; the line is ignored.",
                         "'Long' - client added."}));
    load(1);
    // The list of 150 items is stored whole, up to its last pair in year 75. The longer list is
    // dropped entirely instead of being cut to what would fit, so not even year 1 of the loan is
    // set.
    EXPECT_EQ(g_aryValues(3, 75), 1075.0f);
    EXPECT_EQ(g_aryValues(3, 76), 0.0f);
    EXPECT_EQ(g_aryValues(4, 1), 0.0f);
}

TEST_F(InterchangeTest, ScheduleAmountsBeyondSinglePrecisionAreRefused) {
    // Stored, such an amount would be infinite and its client file unreadable.
    file("[CLIENT]\r\nClientLastName=Huge\r\nPremiumDetail=1000,5\r\nPremiumDetail=1e39,5\r\n"
         "LoanDetail=500,2,-4e38,3\r\n");
    // Single precision ends near 3.4e38, so 1e39 and -4e38 both lie outside it, one on each side
    // of zero.
    call("READ");
    EXPECT_EQ(log(), (std::vector<std::string>{
                         "'Huge' - **ERROR** - PremiumDetail=1e39,5 holds an amount too large for a schedule; the line is ignored.",
                         "'Huge' - **ERROR** - LoanDetail=500,2,-4e38,3 holds an amount too large for a schedule; the line is ignored.",
                         "'Huge' - client added."}));
    load(1);
    // The first premium line stays in force, because the refused second one changes nothing. The
    // loan line is refused as a whole, so its valid first pair, 500 for two years, is not stored
    // either.
    EXPECT_EQ(g_aryValues(3, 5), 1000.0f);
    EXPECT_EQ(g_aryValues(3, 6), 0.0f);
    EXPECT_EQ(g_aryValues(4, 1), 0.0f);
}

TEST_F(InterchangeTest, TheProgramsOwnFileIsNotRead) {
    // The mark is recognised in other case and with more letters behind it. Nothing after it is
    // read, so neither the action nor the client has any effect and the log stays empty.
    file("[SYSTEM]\r\nFILECREATEDBY=kestrel\r\nAction=PDF\r\n[CLIENT]\r\nClientLastName=Never\r\n");
    call("READ");
    EXPECT_EQ(g_intInterchangeAction, 0);
    EXPECT_EQ(g_intBatchCount, 0);
    EXPECT_EQ(g_intClientCount, 0);
    EXPECT_TRUE(log().empty());
}

TEST_F(InterchangeTest, MoreThan250ClientsAreRefusedByName) {
    std::string text = "[SYSTEM]\r\nAction=PDF\r\n";
    // Two clients more than the table holds, so the test also sees that the reader goes on after
    // the first refusal and names each client it turns away.
    for (int i = 1; i <= 252; ++i) text += "[CLIENT]\r\nClientLastName=C" + std::to_string(i) + "\r\n";
    file(text);
    call("READ");
    EXPECT_EQ(g_intBatchCount, 250);
    EXPECT_EQ(g_aryBatchClients(250), 250);
    EXPECT_EQ(g_intClientCount, 250);
    const std::vector<std::string> lines = log();
    ASSERT_EQ(lines.size(), 252u);
    // The log index counts from 0, so entry 250 is the 251st line: 250 clients added, then one
    // refusal each for C251 and C252.
    EXPECT_EQ(lines[250], "'C251' - **ERROR** - client not added: an interchange file holds at most 250 clients.");
    EXPECT_EQ(lines[251], "'C252' - **ERROR** - client not added: an interchange file holds at most 250 clients.");
}

TEST_F(InterchangeTest, OutsideSettingsAreCheckedBeforeUse) {
    // Good and bad values of the same key are mixed so that the result shows which line counted.
    // Company 30 and 3 are refused and 9 is taken. Copies 99999 does not fit in 16 bits, 101 is
    // taken, and -1 then replaces it.
    file("[SYSTEM]\r\nCompanyNumber=30\r\nCompanyNumber=3\r\nCompanyNumber=9\r\nPrintCopies=99999\r\n"
         "PrintCopies=101\r\nPrintCopies=-1\r\nCalculationTimeout=40000\r\n[CLIENT]\r\nClientLastName=Checked\r\nClientAge=13/45/1960\r\n");
    call("READ");
    EXPECT_EQ(g_intCompanyNumber, 9);
    EXPECT_EQ(g_udtInterchangeRun.print_copies, -1) << "any 16-bit number of copies, the print engine judges it";
    // A refused time-out leaves the setting at 0; 40000 is not cut down to the nearest value that
    // fits.
    EXPECT_EQ(g_intCalculationTimeout, 0);
    EXPECT_EQ(log(), (std::vector<std::string>{
                         "'[SYSTEM]' - **ERROR** - CompanyNumber=30 names no company set up here; the line is ignored.",
                         "'[SYSTEM]' - **ERROR** - CompanyNumber=3 names no company set up here; the line is ignored.",
                         "'[SYSTEM]' - **ERROR** - PrintCopies=99999 is not a number from -32768 to 32767; the line is ignored.",
                         "'[SYSTEM]' - **ERROR** - CalculationTimeout=40000 is not a number from -32768 to 32767; the line is ignored.",
                         "'Checked' - **ERROR** - The date that you have entered for Age/DOB (13/45/1960) is invalid.  "
                         "The age was not changed.",
                         "'Checked' - client added."}));
    load(1);
    // An invalid birth date is logged and the default age stays, but the client itself is still
    // added.
    EXPECT_EQ(g_aryData(2), "35");
}

TEST_F(InterchangeTest, LinesEndingInCarriageReturnsAloneAreReadOneByOne) {
    // The three kinds of line break stand in one file. Key lines and [CLIENT] lines are taken as
    // lines of their own after each kind, so three clients come out of it.
    file("[SYSTEM]\rAction=PRINT\r[CLIENT]\rClientLastName=Mac\rFaceAmount=123456\r"
         "[CLIENT]\nClientLastName=Unix\n[CLIENT]\r\nClientLastName=Dos\r\n");
    call("READ");
    EXPECT_EQ(log(), (std::vector<std::string>{"'Mac' - client added.", "'Unix' - client added.", "'Dos' - client added."}));
    EXPECT_EQ(g_intInterchangeAction, kBatchPrint);
    load(1);
    EXPECT_EQ(g_aryData(6), "123456");
    // Marked as the program's own, so the next start does not run it again.
    reset_interchange_file();
    // Finding the mark again in a file whose first lines end in bare CRs shows that it was written
    // as a line the reader can split off.
    call("READ");
    EXPECT_EQ(g_intBatchCount, 0);
    EXPECT_EQ(log().size(), 3u);
}

TEST_F(InterchangeTest, ARefusedLineIsQuotedShortAndNamesItsClientOrSection) {
    const std::string huge(100000, '7');
    // The same kind of error appears at three points, to show whom the log names: the section when
    // it is no client's, the client once its name has been read, and "[CLIENT]" when the bad line
    // stands before the name.
    file("[SYSTEM]\r\nPrintCopies=" + huge + "\r\n[CLIENT]\r\nClientLastName=Named\r\nCompanyNumber=30\r\n"
         "[CLIENT]\r\nCompanyNumber=31\r\nClientLastName=Later\r\n");
    call("READ");
    EXPECT_EQ(log(), (std::vector<std::string>{
                         "'[SYSTEM]' - **ERROR** - PrintCopies=" + huge.substr(0, 60) +
                             "... is not a number from -32768 to 32767; the line is ignored.",
                         "'Named' - **ERROR** - CompanyNumber=30 names no company set up here; the line is ignored.",
                         "'Named' - client added.",
                         "'[CLIENT]' - **ERROR** - CompanyNumber=31 names no company set up here; the line is ignored.",
                         "'Later' - client added."}));
}

// A value holding a line break other than the file's own (a bare CR or LF in a file of CR LF
// lines) goes on on the next line: the client stays one client with every value whole.
TEST_F(InterchangeTest, AValueGoingOnPastALineBreakStaysWithItsClient) {
    const char* const breaks[] = {"\r", "\n"};
    for (int i = 0; i < 2; ++i) {
        const char* brk = breaks[i];
        // Spells the break out as CR or LF, since the raw character would be invisible in a
        // failure message.
        SCOPED_TRACE(rt::Replace(rt::Replace(brk, "\r", "CR"), "\n", "LF"));
        // The log is cleared but the client database is kept, so the first round adds the client
        // and the second updates it. The expected wording further down depends on the round for
        // that reason.
        reset_batch_log();
        if (rt::file_exists(batch_log_path())) rt::kill(batch_log_path());
        const std::string b = brk;
        file("[SYSTEM]\r\nAction=FILE\r\n[CLIENT]\r\nClientFirstName=Ann\r\nClientLastName=Smith" + b +
             "Jones\r\nField(29)=7\r\nField(99)=one" + b + "two" + b + "three\r\nFaceAmount=120000\r\nField(66)=note" + b +
             "more\r\n");
        call("READ");
        EXPECT_EQ(log(), std::vector<std::string>{std::string("'Smith Jones, Ann' - client ") +
                                                  (i == 0 ? "added." : "updated.")});
        ASSERT_EQ(g_intBatchCount, 1);
        load(g_aryBatchClients(1));
        // A continued value is joined with one blank, as in "Smith Jones". Field 66 is the
        // exception: it keeps the break as "/n/".
        EXPECT_EQ(g_aryData(1), "Smith Jones, Ann");
        EXPECT_EQ(g_aryData(29), "7");
        EXPECT_EQ(g_aryData(99), "one two three");
        EXPECT_EQ(g_aryData(6), "120000");
        EXPECT_EQ(g_aryData(66), "note/n/more") << "the notes keep their line break as the window does";
        // By now the file also carries the program's mark. It stands in [SYSTEM], before the first
        // client, and the continued lines are not taken for settings or further clients, so the
        // one client still counts as runnable.
        EXPECT_EQ(clients_runnable_as_added(rt::split_lines(file())), 1);
        // Clears the note that an action was seen, so the next round is read like the first file
        // of a new start.
        reset_interchange_file();
    }
}

// Saving writes a field's continued value back as one line; another key's stays as written.
TEST_F(InterchangeTest, SavingWritesAContinuedFieldBackOnOneLine) {
    file("[CLIENT]\r\nClientLastName=Saved\r\nField(29)=old\rvalue\r\nOther=keep\rthis\r\n");
    call("READ");
    load(1);
    EXPECT_EQ(g_aryData(29), "old value");
    // Changed in memory only. The client is the current one, so saving takes the value from the
    // arrays and not from its client file.
    g_aryData(29) = "new";
    call("SAVE");
    EXPECT_EQ(file(), "[CLIENT]\r\nClientLastName=Saved\r\nField(29)=new\r\nOther=keep\rthis\r\n");
}

// What a value holds after a line break other than the file's own (blank lines, text in
// brackets, a client section spelled short) is part of it: the client keeps every value that
// follows. After the file's own break such a line is a section line: it completes her, and the
// values after it are refused by their lines, never given to Bob after her. The file's own
// lines end in CR LF.
TEST_F(InterchangeTest, AClientIsWholeWhateverHerValuesHold) {
    const std::string file_name = rt::shown_path(inst.base + "/KestApps.dat");
    // The refused lines are two in every case, the FaceAmount and ClientAge that follow the value,
    // so the last line is first + 1 and also ends the section.
    const auto refused = [](const std::string& name, int first, int section) {
        return "'" + name + "' - **ERROR** - Lines " + std::to_string(first) + " to " + std::to_string(first + 1) +
               " hold values of a client without a name (no CLIENTFIRSTNAME or CLIENTLASTNAME in the section of "
               "lines " + std::to_string(section) + " to " + std::to_string(first + 1) + "); they are ignored.";
    };
    const struct {
        const char* name;
        std::string value;  // Field(66)= on line 6
        std::string notes;  // as stored
        bool whole;         // FaceAmount and ClientAge after the value are hers
        std::string refusal;
    } cases[] = {
        {"blank lines of bare LFs inside", "first\n\n\nsecond", "first/n//n//n/second", true, ""},
        {"bracketed words after LF", "1 Main St\n[Suite 5]", "1 Main St/n/[Suite 5]", true, ""},
        {"bracketed word after CR, then text", "call\r[notes]\rlater", "call/n/[notes]/n/later", true, ""},
        {"a client section's name in words after LF", "x\n[Client notes]", "x/n/[Client notes]", true, ""},
        {"blank line, then brackets after LF", "x\n\n[EDIT]", "x/n//n/[EDIT]", true, ""},
        {"[CLIENT without its bracket after LF", "see\n[CLIENT notes", "see/n/[CLIENT notes", true, ""},
        {"[CLIENT without its bracket after CR", "see\r[CLIENT", "see/n/[CLIENT", true, ""},
        {"an agent's name in words after LF", "x\n[AGENT notes]", "x/n/[AGENT notes]", true, ""},
        {"a blank line after LF, at the end", "last\n", "last", true, ""},
        {"blank line inside (CR LF)", "first\r\n\r\nsecond", "first", false, refused("second", 9, 8)},
        {"blank line before the next key", "first\r\n  ", "first", false, refused(file_name, 8, 7)},
        {"text after CR LF", "first\r\nsecond", "first", false, refused("second", 8, 7)},
        {"a lone [ after CR LF", "a\r\n[", "a", false, refused("[", 8, 7)},
        {"text after a value's bracketed line", "a\n[notes]\r\nlater", "a/n/[notes]", false, refused("later", 9, 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case stores the same two names, so the clients, the index and the log all have to
        // go. Otherwise the second case would log "updated" where "added" is expected.
        reset_interchange_file();
        reset_client_database();
        reset_batch_log();
        for (const std::string& path : {batch_log_path(), client_index_path(), client_file_path(1), client_file_path(2)})
            if (rt::file_exists(path)) rt::kill(path);
        LoadClientIndex();
        file("[SYSTEM]\r\nAction=PRINT\r\n[CLIENT]\r\nClientFirstName=Mary\r\nClientLastName=Doe\r\nField(66)=" +
             c.value + "\r\nFaceAmount=123456\r\nClientAge=33\r\n[CLIENT]\r\nClientFirstName=Bob\r\nClientLastName=Roe\r\n");
        call("READ");
        std::vector<std::string> expected{"'Doe, Mary' - client added."};
        // The refusal stands between the two clients because the nameless section is ended by
        // Bob's [CLIENT] line, before Bob himself is stored.
        if (!c.refusal.empty()) expected.push_back(c.refusal);
        expected.push_back("'Roe, Bob' - client added.");
        EXPECT_EQ(log(), expected);
        ASSERT_EQ(g_intBatchCount, 2);
        load(g_aryBatchClients(1));
        EXPECT_EQ(g_aryData(1), "Doe, Mary");
        EXPECT_EQ(g_aryData(66), c.notes);
        // The same two lines tell the outcomes apart: either they reach Mary as 123456 and 33, or
        // she keeps the defaults 250000 and 35.
        EXPECT_EQ(g_aryData(6), c.whole ? "123456" : "250000");
        EXPECT_EQ(g_aryData(2), c.whole ? "33" : "35");
        load(g_aryBatchClients(2));
        EXPECT_EQ(g_aryData(1), "Roe, Bob");
        // Bob gives nothing but his name, so the defaults here prove that Mary's orphaned values
        // were not handed on to him.
        EXPECT_EQ(g_aryData(6), "250000");
        EXPECT_EQ(g_aryData(2), "35");
        EXPECT_EQ(g_aryData(66), "");
    }
}

// A line in brackets of another name on a line of its own (after the file's own line break)
// starts a section nobody reads, the web session's [EDIT] of empty keys among them: it
// completes the client before it, none of its values reaches a client, and a value it held is
// noted by its lines.
TEST_F(InterchangeTest, ASectionOfAnotherNameIsReadByNobody) {
    // Only keys with a value are counted. "[Suite 5]" is followed by three keys, but FIELD(29)= is
    // empty, so the log speaks of 2 lines. The [EDIT] section holds nothing but empty keys and is
    // passed over without a word.
    const struct {
        const char* name;
        std::string file;
        std::vector<std::string> logged;
        const char* face;  // of the first client
    } cases[] = {
        {"the web session's [EDIT] after the agent",
         "[SYSTEM]\r\nAction=PDF\r\n[CLIENT]\r\nClientLastName=Web\r\nFaceAmount=123456\r\n[AGENT]\r\nAgentName=Sam\r\n"
         "AgentPhone=555\r\n[EDIT]\r\nFaceAmount=\r\nAgentPhone=\r\n",
         {"'Web' - client added.", "'Sam' - agent added."},
         "123456"},
        {"a section with values between two clients",
         "[CLIENT]\r\nClientLastName=Mary\r\n[Suite 5]\r\nFaceAmount=999999\r\nClientAge=33\r\nFIELD(29)=\r\n"
         "[CLIENT]\r\nClientLastName=Bob\r\n",
         {"'Mary' - client added.",
          "'[Suite 5]' - **ERROR** - Line 3 (\"[Suite 5]\") starts a section this program does not read ([SYSTEM], "
          "[CLIENT] and [AGENT] are read); its 2 lines with a value (lines 4 to 5) are ignored.",
          "'Bob' - client added."},
         "250000"},
        {"a client spelled in words, at the end, with a name in it",
         "[CLIENT]\r\nClientLastName=Mary\r\nFaceAmount=200000\r\n[Client notes]\r\nClientLastName=Sam\r\n",
         {"'Mary' - client added.",
          "'[Client notes]' - **ERROR** - Line 4 (\"[Client notes]\") starts a section this program does not read "
          "([SYSTEM], [CLIENT] and [AGENT] are read); its 1 line with a value (line 5) is ignored."},
         "200000"},
        {"in a file of LF lines", "[CLIENT]\nClientLastName=Mary\n[notes]\nFaceAmount=5\n[CLIENT]\nClientLastName=Bob\n",
         {"'Mary' - client added.",
          "'[notes]' - **ERROR** - Line 3 (\"[notes]\") starts a section this program does not read ([SYSTEM], "
          "[CLIENT] and [AGENT] are read); its 1 line with a value (line 4) is ignored.",
          "'Bob' - client added."},
         "250000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start_empty();
        file(c.file);
        call("READ");
        EXPECT_EQ(log(), c.logged);
        load(1);
        EXPECT_EQ(g_aryData(6), c.face);
        EXPECT_EQ(g_aryData(2), "35");
        // Two of the cases store one client only, and there is no second file to load for them.
        if (g_intClientCount > 1) {
            load(2);
            EXPECT_EQ(g_aryData(6), "250000");
        }
    }
    // Saving back writes the current client's values into such a section's keys too, as into
    // any other section's but the agent's.
    reset_interchange_file();
    // Reading ignores [EDIT], but saving goes line by line and fills its empty FaceAmount with the
    // current client's face, here the default 250000.
    file("[CLIENT]\r\nClientLastName=Mary\r\n[EDIT]\r\nFaceAmount=\r\n");
    call("READ");
    call("SAVE");
    EXPECT_EQ(file(), "[CLIENT]\r\nClientLastName=Mary\r\n[EDIT]\r\nFaceAmount=250000\r\n");
}

// The sections of the file as its writers spell them, the partners' numbered ones too, and any
// other line without "=", a blank one too, each end the client before it; one that begins
// "[AGENT" starts an agent section.
TEST_F(InterchangeTest, TheSectionLinesAreThoseOfTheFilesWriters) {
    const struct {
        const char* line;
        std::vector<std::string> logged;
    } cases[] = {
        {"[CLIENT]", {"'First' - client added.", "'Second' - client added."}},
        {"[client]", {"'First' - client added.", "'Second' - client added."}},
        {"  [Client1]  ", {"'First' - client added.", "'Second' - client added."}},
        {"[ SYSTEM ]", {"'First' - client added.", "'Second' - client added."}},
        {"[AGENT]", {"'First' - client added.", "'Agent Second' - agent added."}},
        {"[Agent_2]", {"'First' - client added.", "'Agent Second' - agent added."}},
        {"[AGENT INFO]", {"'First' - client added.", "'Agent Second' - agent added."}},
        {"[Agent", {"'First' - client added.", "'Agent Second' - agent added."}},
        {"", {"'First' - client added.", "'Second' - client added."}},
        {"   ", {"'First' - client added.", "'Second' - client added."}},
        {"a line of text", {"'First' - client added.", "'Second' - client added."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        start_empty();
        // The line under test stands between two client names, and an agent's name follows. If it
        // starts an agent section, "Second" is not taken as a client and the agent is stored; with
        // any other line "Second" becomes a client and AgentName is passed over. The log therefore
        // tells which kind of section was started.
        file(std::string("ClientLastName=First\r\n") + c.line + "\r\nClientLastName=Second\r\nAgentName=Agent Second\r\n");
        call("READ");
        EXPECT_EQ(log(), c.logged);
    }
}

// A file written back reads as it was read, so that a second save changes nothing: whatever
// line breaks its values hold, and whichever break its own lines end in.
TEST_F(InterchangeTest, AFileWrittenBackIsReadAsBefore) {
    const std::pair<const char*, std::string> cases[] = {
        {"CR LF lines, a first line broken inside",
         "[SYSTEM]\r\nPartner=Cr\rn St\r\n[CLIENT]\r\nClientLastName=Mary\r\nField(66)=call\r[notes]\rlater\r\n\r\n"
         "[EDIT]\r\nFaceAmount=\r\nOther=a\n[x]\r\n"},
        {"LF lines", "[CLIENT]\nClientLastName=Mary\nField(66)=call\r[notes]\nOther=a\r\n[x]\n[EDIT]\nFaceAmount=\n"},
        {"CR lines", "Partner=a\n[x]\r[CLIENT]\rClientLastName=Mary\rOther=b\r\n\r\n[y]\r[EDIT]\rFaceAmount=\r"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        reset_interchange_file();
        file(text);
        call("READ");
        // Names the client whose values the save is to write, which does not depend on what the
        // read before it left there.
        g_strInterchangeClient = "Mary";
        call("SAVE");
        // The first save may change the file, since it fills in the fields. What must hold is that
        // reading and saving that result gives the same bytes again; a value split or joined
        // differently on the way back would show up here.
        const std::string once = file();
        call("READ");
        call("SAVE");
        EXPECT_EQ(file(), once);
    }
}

// A line of text without "=" is a section line, which completes nothing when nothing is
// pending: the keys after it are the next client's. (A first section line after an editor's
// UTF-8 mark is still a section line.)
TEST_F(InterchangeTest, ALineOfTextStartsASection) {
    // The first three bytes are the UTF-8 mark, which must not keep [CLIENT] from being seen as a
    // section line. "stray words" follows before a name has been read, so there is no client to
    // complete and the keys below it are still Whole's. The line of 100 letters does the same for
    // Next.
    file("\xEF\xBB\xBF[CLIENT]\r\nstray words\r\nClientLastName=Whole\r\nField(29)=9\r\n[CLIENT]\r\n" +
         std::string(100, 'x') + "\r\nClientLastName=Next\r\n");
    call("READ");
    EXPECT_EQ(log(), (std::vector<std::string>{"'Whole' - client added.", "'Next' - client added."}));
    load(1);
    EXPECT_EQ(g_aryData(29), "9");
}

// A file of no key the reader knows (random bytes, UTF-16 text, a letter) is read line by line
// like any other: nothing is stored, nothing logged, the file stays as it is.
TEST_F(InterchangeTest, AFileOfNoKeyTheReaderKnowsStoresNothing) {
    // The text holds a zero byte after each character, so it is handed on with its length; as a
    // plain C string it would end at the first zero. The length leaves out the terminator that the
    // compiler adds.
    static constexpr char kUtf16[] = "\xFF\xFE[\0S\0Y\0S\0]\0\r\0\n\0A\0c\0t\0i\0o\0n\0=\0P\0D\0F\0\r\0\n\0";
    std::string random;
    std::uint32_t state = 12345;
    for (int i = 0; i < 4096; ++i) {
        // A fixed seed and unsigned arithmetic, which wraps around by definition, give the same
        // bytes on every run, so a failure can be repeated. The top eight bits of the state are
        // used for each byte.
        state = state * 1664525u + 1013904223u;
        random += static_cast<char>(state >> 24);
    }
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {"random bytes", random},
        {"UTF-16", std::string(kUtf16, sizeof kUtf16 - 1)},
        {"a letter", "Dear partner,\r\nthe clients follow = soon.\r\n"},
        {"sections alone", "[SYSTEM]\r\n[CLIENT]\r\n[AGENT]\r\n"},
        {"blank lines", "\r\n  \r\n"},
        {"nothing", ""},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        reset_batch_log();
        if (rt::file_exists(batch_log_path())) rt::kill(batch_log_path());
        file(f.bytes);
        call("READ");
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty log.
        EXPECT_TRUE(log().empty()) << log().front();
        EXPECT_EQ(g_intClientCount, 0);
        EXPECT_EQ(g_intBatchCount, 0);
        EXPECT_EQ(g_intInterchangeAction, 0);
        EXPECT_EQ(file(), f.bytes);
    }
}

// Quotes are stored as the window stores them, apostrophes, and control characters as blanks
// (the log shows the name as stored); commas stay, and every field stays in its place.
// What the disk refuses (here a file larger than the process may write, a device I/O error)
// while a batch file is read is logged with the error and ends nothing: a client or an agent
// that cannot be stored is not listed and the file's next one is read; a file that cannot be
// marked as read says so, and its clients are listed all the same.
TEST_F(InterchangeTest, WhatTheDiskRefusesWhileAFileIsReadIsLoggedAndTheReadGoesOn) {
    // Stores a plain client just to measure how large its file is, because the limit below has to
    // let such a file through and stop a bigger one.
    file("[CLIENT]\r\nClientLastName=Measure\r\n");
    call("READ");
    const auto client_file = std::filesystem::file_size(rt::resolve_path(client_file_path(1)));
    // As long as a whole client file, so a client carrying it comes to about twice the usual size,
    // over the limit of one and a half. The agent and the notes case use it twice, which makes the
    // interchange file itself too large to be written back, so there the mark fails as well.
    const std::string big(client_file, 'n');
    const struct {
        const char* name;
        std::string file;
        std::vector<std::string> logged;  // each line as it begins
        bool marked;
    } cases[] = {
        {"a client's file",
         "[SYSTEM]\r\nAction=PRINT\r\n[CLIENT]\r\nClientLastName=Large\r\nField(66)=" + big +
             "\r\n[CLIENT]\r\nClientLastName=Small\r\n",
         {"'Large' - **ERROR** - Run-time error '57': Device I/O error: ", "'Large' - **ERROR** - client NOT added.",
          "'Small' - client added."},
         true},
        {"an agent's file",
         "[SYSTEM]\r\nAction=PRINT\r\n[AGENT]\r\nAgentName=Large Agent\r\nField(20)=" + big + big +
             "\r\n[CLIENT]\r\nClientLastName=Small\r\n",
         {"'Large Agent' - **ERROR** - Run-time error '57': Device I/O error: ",
          "'Large Agent' - **ERROR** - agent NOT saved.", "'Small' - client added.",
          "'" + rt::shown_path(interchange_path()) + "' - **ERROR** - the file is NOT marked as read"},
         false},  // the file holds the agent's value: it is too large for the limit too
        {"the mark",
         "[SYSTEM]\r\nAction=PRINT\r\nPartnerNotes=" + big + big + "\r\n[CLIENT]\r\nClientLastName=Small\r\n",
         {"'Small' - client added.", "'" + rt::shown_path(interchange_path()) +
                                         "' - **ERROR** - the file is NOT marked as read, so a later start runs it again."},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start_empty();
        file(c.file);
        {
            // The limit lasts only for this inner block. It has to be gone before the log is read
            // and the next case writes its large input file.
            FileSizeLimit limit(client_file + client_file / 2);
            call("READ");
        }
        const std::vector<std::string> lines = log();
        ASSERT_EQ(lines.size(), c.logged.size()) << rt::Join(lines, "\n");
        // Compared as a prefix, because the text after "Device I/O error: " depends on the system
        // and the path.
        for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind(c.logged[i], 0), 0u) << lines[i];
        EXPECT_EQ(g_intClientCount, 1);
        // The client that could not be stored takes no number: Small is number 1 in every case,
        // and the empty field 66 shows that nothing of the large value went into its file.
        EXPECT_EQ(g_aryClientNames(1), "Small");
        ASSERT_EQ(g_intBatchCount, 1);
        load(g_aryBatchClients(1));
        EXPECT_EQ(g_aryData(1), "Small");
        EXPECT_EQ(g_aryData(66), "");
        EXPECT_EQ(file().find("FileCreatedBy=Kest") != std::string::npos, c.marked);
    }
}

// A batch file read while another batch holds the folder stores nothing: each client and
// agent is logged as not added with the reason, nothing is listed, and the file stays as it
// was for a later start, which reads it once the folder is free.
TEST_F(InterchangeTest, WhileAnotherBatchHoldsTheFolderNothingIsStoredAndEachClientSaysWhy) {
    const std::string text = "[SYSTEM]\r\nAction=PDF\r\n[CLIENT]\r\nClientFirstName=Alice\r\nClientLastName=Demo\r\n"
                             "[CLIENT]\r\nClientFirstName=Brian\r\nClientLastName=Demo\r\n[AGENT]\r\nAgentName=Sam Agent\r\n";
    file(text);
    const std::string lock = rt::resolve_path(inst.base + "/KestApps.lck");
    // An flock lock belongs to the open file and not to the process, so a second open of the same
    // path conflicts with the program's own lock even inside this one test process.
    const int other = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);  // another batch's hold
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    // Shortens the wait for the folder so that the refused reads below end soon, yet long enough
    // for the elapsed time to show that the reader did wait.
    g_batchFolderWait = std::chrono::milliseconds(200);
    const auto started = std::chrono::steady_clock::now();
    call("READ");
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(200)) << "it waits first";
    const std::string why = "another batch holds the folder '" + rt::shown_path(inst.base) + "'.";
    EXPECT_EQ(log(), (std::vector<std::string>{"'Demo, Alice' - **ERROR** - client NOT added: " + why,
                                               "'Demo, Brian' - **ERROR** - client NOT added: " + why,
                                               "'Sam Agent' - **ERROR** - agent NOT added: " + why}));
    EXPECT_EQ(g_intClientCount, 0);
    EXPECT_EQ(g_intBatchCount, 0);
    // The two clients count as failures of the batch; the agent is logged as well but is not
    // counted.
    EXPECT_EQ(g_intBatchFailures, 2);
    // Unmarked, so the same file can be read once the folder is free, which the end of this test
    // does.
    EXPECT_EQ(file(), text);
    EXPECT_FALSE(batch_folder_held());
    // Without a name to refuse the file itself is named.
    reset_batch_log();
    rt::kill(batch_log_path());
    // The one client section has no name and so offers nobody to log the refusal under; the log
    // then names the file itself.
    file("[SYSTEM]\r\nAction=PDF\r\n[CLIENT]\r\nField(6)=100000\r\n");
    call("READ");
    EXPECT_EQ(log(), std::vector<std::string>{"'" + rt::shown_path(interchange_path()) +
                                              "' - **ERROR** - the file was NOT read: " + why});
    // A client handed over to a window start: the user is told too.
    file("[CLIENT]\r\nClientLastName=Handed\r\n");
    // Without an action there is no batch whose log somebody would look at, so the refusal is also
    // shown as a message.
    call("READ");
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, "The clients of the interchange file '" + rt::shown_path(interchange_path()) +
                                               "' were not read: " + why.substr(0, why.size() - 1) +
                                               ". The file is read again at the next start.");
    EXPECT_EQ(g_intClientCount, 0);
    // The program's own file stores nothing and waits for nobody; nor does a save at quit.
    g_batchFolderWait = std::chrono::minutes(10);
    file("[SYSTEM]\r\nFileCreatedBy=Kest\r\nAction=PDF\r\n[CLIENT]\r\nClientLastName=Handed\r\n");
    // With the wait now at ten minutes, a read or save that waited for the folder would hang the
    // test here. The own file is recognised before the folder is asked for, and the save gives up
    // at once with a message.
    call("READ");
    EXPECT_EQ(g_intBatchCount, 0);
    g_strInterchangeClient = "Handed";
    call("SAVE");
    ASSERT_EQ(messages->shown().size(), 2u);
    EXPECT_EQ(messages->shown()[1].prompt.rfind("The client's values were not written back into the interchange file '", 0), 0u);
    g_strInterchangeClient.clear();
    g_batchFolderWait = std::chrono::milliseconds(200);

    // Once the other batch has ended, the same file is read, and the folder kept for its batch.
    ::close(other);
    // The other descriptor has just been closed, which releases its lock. The same text as in the
    // first read now goes through, so the refusal before left nothing behind that would get in the
    // way.
    file(text);
    reset_interchange_file();
    reset_batch_log();
    rt::kill(batch_log_path());
    call("READ");
    EXPECT_EQ(log(), (std::vector<std::string>{"'Demo, Alice' - client added.", "'Demo, Brian' - client added.",
                                               "'Sam Agent' - agent added."}));
    EXPECT_EQ(g_intBatchCount, 2);
    EXPECT_TRUE(batch_folder_held());
    const int later = ::open(lock.c_str(), O_RDWR | O_CLOEXEC);
    // The test opens the lock file anew and asks without waiting. A failure is the wanted result:
    // the read keeps its hold after it returns, because its batch has yet to run.
    EXPECT_NE(::flock(later, LOCK_EX | LOCK_NB), 0) << "a batch started now waits for this one";
    ::close(later);
    // A file without an action lists no batch and lets the folder go.
    file("[CLIENT]\r\nClientLastName=Window\r\n");
    reset_interchange_file();
    // Gives up the hold left from the read above, so that the check at the end speaks of the hold
    // taken by the next read alone.
    release_batch_folder();
    call("READ");
    EXPECT_FALSE(batch_folder_held());
}

// A file that asks for a batch and lists no client says so in the log and counts as a failure,
// unless the clients it named were each refused with their own reason.
TEST_F(InterchangeTest, ABatchFileThatListsNoClientSaysWhy) {
    // Expected only when no client was named. In the third case the client was named and refused
    // with a reason of its own, so this line would say something false and must not appear.
    const std::string no_client =
        "'" + rt::shown_path(inst.base + "/KestApps.dat") +
        "' - **ERROR** - the file asks for a batch but names no client to run (a section's CLIENTFIRSTNAME or "
        "CLIENTLASTNAME); nothing was run.";
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> logged;
        int failures;
    } cases[] = {
        {"no section at all", "[SYSTEM]\r\nAction=PDF\r\n", {no_client}, 1},
        {"a section without a name", "[SYSTEM]\r\nAction=NONE\r\nCreateBridge=YES\r\n[CLIENT]\r\nFaceAmount=5\r\n",
         {"'[CLIENT]' - **ERROR** - Line 5 holds a value of a client without a name (no CLIENTFIRSTNAME or "
          "CLIENTLASTNAME in the section of lines 4 to 5); it is ignored.",
          no_client},
         1},
        {"the one client refused", "[SYSTEM]\r\nAction=PDF\r\n[CLIENT]\r\nClientLastName=" + std::string(26, 'a') + "\r\n",
         {"'" + std::string(26, 'a') +
          "' - **ERROR** - client NOT added: another client's name begins with the same 25 characters."},
         1},
        {"no action", "[SYSTEM]\r\nAction=RUN\r\n", {}, 0},
    };
    // Stores a client of 25 letters "a" and a "b". The third case brings 26 letters "a", which
    // agrees with it in the first 25 and is refused.
    file("[CLIENT]\r\nClientLastName=" + std::string(25, 'a') + "b\r\n");
    call("READ");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_interchange_file();
        reset_batch_log();
        rt::kill(batch_log_path());
        g_intBatchFailures = 0;
        file(c.text);
        call("READ");
        EXPECT_EQ(log(), c.logged);
        // Each batch that ran nothing counts once. The nameless section of the second case logs
        // two lines but is one failure, and RUN asks for no batch, so nothing is logged or
        // counted.
        EXPECT_EQ(g_intBatchFailures, c.failures);
        EXPECT_EQ(g_intBatchCount, 0);
    }
}

// Whether a start is a batch's is known from the file before it is read: an action that runs
// something, in a file that is not the program's own.
TEST_F(InterchangeTest, AFileAsksForABatchWhenItNamesAnActionAndIsNotTheProgramsOwn) {
    // Where the action stands matters: inside a client section it counts, in an agent section it
    // does not. In the last case a blank line ends [SYSTEM] before the action, and it still
    // counts.
    const std::pair<const char*, bool> cases[] = {
        {"[SYSTEM]\r\nAction=PDF\r\n", true},
        {"[SYSTEM]\r\nFileCreatedBy=Partner\r\naction=none\r\n[CLIENT]\r\nClientLastName=A\r\n", true},
        {"[CLIENT]\r\nClientLastName=A\r\nAction=View\r\n", true},
        {"[SYSTEM]\r\nAction=RUN\r\n", false},
        {"[SYSTEM]\r\nFileCreatedBy=Kest\r\nAction=PDF\r\n", false},
        {"[CLIENT]\r\nClientLastName=A\r\n", false},
        {"[AGENT]\r\nAction=PDF\r\n", false},
        {"[SYSTEM]\r\nNotes=see\r\n\r\nAction=PDF\r\n", true},
    };
    for (const auto& [text, batch] : cases) {
        file(text);
        EXPECT_EQ(interchange_asks_for_batch(), batch) << text;
    }
    // A missing file is the ordinary start without an interchange request, so the answer has to be
    // no rather than an error.
    rt::kill(interchange_path());
    EXPECT_FALSE(interchange_asks_for_batch());
}

TEST_F(InterchangeTest, QuotesAndCommasInValuesKeepEveryFieldInPlace) {
    // The quotes are single, doubled around a word and alone, each of which could shift the quoted
    // fields of the client file. The string is split after \x07 because the "a" that follows would
    // otherwise be read as another hexadecimal digit.
    file("[CLIENT]\r\nClientLastName=O\"Neil, \"Jr\"\r\nField(7)=a,\"b\",c\r\nField(8)=\"\r\nField(9)=after\r\n"
         "Field(11)=bell\x07" "and\x1b[0mescape\r\n");
    call("READ");
    EXPECT_EQ(log(), std::vector<std::string>{"'O'Neil, 'Jr'' - client added."});
    load(1);
    EXPECT_EQ(g_aryData(1), "O'Neil, 'Jr'");
    EXPECT_EQ(g_aryData(7), "a,'b',c");
    EXPECT_EQ(g_aryData(8), "'");
    EXPECT_EQ(g_aryData(9), "after");
    // Field 10 was not given. Empty here, with "after" in field 9 and the next value in field 11,
    // it shows that no quote or comma pushed a field out of its place.
    EXPECT_EQ(g_aryData(10), "");
    EXPECT_EQ(g_aryData(11), "bell and [0mescape");
}

TEST_F(InterchangeTest, AgentsAreAddedThenUpdated) {
    const std::string agent = "[AGENT]\r\nAgentName=Sample Agent\r\nAgentBusinessName=Smith, \"Best\" & Co\r\n"
                              "AgentPhone=555-0100\r\nAgentNumber=A1\r\nField(51)=ignored\r\n";
    file(agent);
    call("READ");
    file(agent);
    call("READ");
    EXPECT_EQ(log(), (std::vector<std::string>{"'Sample Agent' - agent added.", "'Sample Agent' - agent updated."}));
    EXPECT_EQ(g_intAgentCount, 1);
    // Reading an agent stores it but does not make it the agent of the current client, so the
    // client's agent name in field 65 stays empty until the test sets it for the lookup below.
    EXPECT_EQ(g_aryData(65), "");

    g_aryData(65) = "Sample Agent";
    OpenAgentRecord();
    ReadAgentFile();
    EXPECT_EQ(g_aryAgentData(1), "Sample Agent");
    EXPECT_EQ(g_aryAgentData(3), "Smith, 'Best' & Co");
    EXPECT_EQ(g_aryAgentData(6), "555-0100");
    EXPECT_EQ(g_aryAgentData(28), "A1");
}

TEST_F(InterchangeTest, SavingRewritesTheFieldLinesFromTheCurrentClient) {
    file("[SYSTEM]\r\nFileCreatedBy=Partner\r\n[CLIENT]\r\nClientLastName=Saved\r\n");
    call("READ");
    const rt::Integer clients = g_intClientCount;
    // These values exist in memory only and differ from the stored client, so the saved file shows
    // which of the two was used. The line break in field 29 would split the line if it were
    // written as it is; each of its two characters becomes a blank.
    g_aryData(6) = "400000";
    g_aryData(29) = "line\r\nbreak";
    g_aryData(421) = "3";
    g_aryData(423) = "4";
    g_aryAgentData(6) = "555-0199";
    file("[SYSTEM]\r\nFileCreatedBy=Partner\r\n  [CLIENT]\r\nClientLastName=Saved\r\nFACEAMOUNT=1\r\n"
         "FIELD(29)=\r\nFundNumbers=1\r\nSomething=else\r\n[AGENT]\r\nAGENTPHONE=\r\nAgentName=x\r\n");
    // The current client's name now equals the interchange client's, so the save uses the values
    // in memory; with another name it would load the client from its file first, as the next test
    // shows.
    g_strClientName = "Saved";
    call("SAVE");
    // Lines with a known key take the current values and keep their key as written. The fund list
    // is put together from fields 421 and 423 as "3,4". The indented section line and the unknown
    // key pass through unchanged, and FileCreatedBy now names the program.
    EXPECT_EQ(file(), "[SYSTEM]\r\nFileCreatedBy=KEST\r\n  [CLIENT]\r\nClientLastName=Saved\r\n"
                      "FACEAMOUNT=400000\r\nFIELD(29)=line  break\r\nFundNumbers=3,4\r\nSomething=else\r\n"
                      "[AGENT]\r\nAGENTPHONE=555-0199\r\nAgentName=x\r\n");
    EXPECT_EQ(g_intClientCount, clients);
}

TEST_F(InterchangeTest, SavingLoadsTheInterchangeClientWhenAnotherIsCurrent) {
    file("[CLIENT]\r\nClientLastName=First\r\nField(29)=from file\r\n");
    call("READ");
    // Another client is current, so its field 29 must not reach the file. The save loads First
    // from its client file and writes "from file", and First is the current client afterwards.
    g_strClientName = "Someone else";
    g_aryData(29) = "not this";
    call("SAVE");
    EXPECT_EQ(file(), "[CLIENT]\r\nClientLastName=First\r\nField(29)=from file\r\n");
    EXPECT_EQ(g_strClientName, "First");
}

TEST_F(InterchangeTest, NothingIsSavedAfterAnActionFileOrIntoAnOverlongFile) {
    file("[SYSTEM]\r\nAction=NONE\r\n[CLIENT]\r\nClientLastName=Act\r\n");
    call("READ");
    const std::string marked = file();
    g_aryData(6) = "999";
    // The added FaceAmount line is one that a save would fill with 999, so the unchanged file
    // proves that the save did nothing at all after an action.
    file(marked + "FaceAmount=1\r\n");
    call("SAVE");
    EXPECT_EQ(file(), marked + "FaceAmount=1\r\n");

    reset_interchange_file();
    std::string text = "[CLIENT]\r\nClientLastName=Act\r\nFaceAmount=1\r\n";
    // The three client lines and these 2000 make 2003, more than kMaxInterchangeLines. The file is
    // then left alone as a whole; writing back only the lines that fit would lose the rest.
    for (int i = 0; i < 2000; ++i) text += "X=" + std::to_string(i) + "\r\n";
    file(text);
    // Both names are set alike so that the save has its client and goes ahead; the number of lines
    // is then what stops it, and not the action seen earlier, which the reset has cleared.
    g_strInterchangeClient = g_strClientName = "Act";
    call("SAVE");
    EXPECT_EQ(file(), text);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_NE(messages->shown()[0].prompt.find("more than 2000 lines"), std::string::npos);
}

// Once the process has read an action, every call marks the interchange file as the
// program's own, an automation caller's rows too.
TEST_F(InterchangeTest, AfterAnActionEveryCallMarksTheFile) {
    file("[SYSTEM]\r\nAction=NONE\r\n[CLIENT]\r\nClientLastName=Act\r\n");
    call("READ");
    // Put in place of the marked file, so the mark found at the end must come from the call with
    // rows, which reads nothing from this file.
    file("[CLIENT]\r\nClientLastName=Later\r\n");
    rt::Array2<std::string> rows(1, 1, 1, 2);
    rows(1, 1) = "CLIENTLASTNAME", rows(1, 2) = "Rows";
    std::string mode = "READOLE";
    ReadWriteInterchange(mode, &rows);
    EXPECT_EQ(file(), "[SYSTEM]\r\nFileCreatedBy=Kest\r\n[CLIENT]\r\nClientLastName=Later\r\n");
}

TEST_F(InterchangeTest, AutomationRowsAreReadAndAnsweredLikeLines) {
    rt::Array2<std::string> rows(1, 5, 1, 2);
    const char* keys[][2] = {{"CLIENTLASTNAME", "Auto"}, {"FACEAMOUNT", "100000"}, {"FIELD(7)", "UL"},
                             {"FILECREATEDBY", "Partner"}, {"", "unused"}};
    // Column 1 is the key and column 2 the value. The last row has an empty key, which names no
    // field: it is passed over when reading and keeps its value when saving.
    for (rt::Long r = 1; r <= 5; ++r) rows(r, 1) = keys[r - 1][0], rows(r, 2) = keys[r - 1][1];
    std::string mode = "READOLE";
    ReadWriteInterchange(mode, &rows);
    EXPECT_EQ(log(), (std::vector<std::string>{"'Auto' - client added."}));
    EXPECT_EQ(g_intCurrentClient, 1);
    // A call with rows must not create an interchange file when there was none.
    EXPECT_FALSE(rt::file_exists(inst.base + "/KestApps.dat"));

    load(1);
    // Changed after the load, so row 2 has to come from the current values and not from what the
    // caller passed in. FILECREATEDBY is answered with the program's own name, as it is in a file.
    g_aryData(6) = "123456";
    mode = "SAVEOLE";
    ReadWriteInterchange(mode, &rows);
    EXPECT_EQ(rows(1, 2), "Auto");
    EXPECT_EQ(rows(2, 2), "123456");
    EXPECT_EQ(rows(3, 2), "UL");
    EXPECT_EQ(rows(4, 2), "KEST");
    EXPECT_EQ(rows(5, 2), "unused");
}

}  // namespace
}  // namespace desk

namespace desk {
namespace {

// A batch may run its clients as they are added only when nothing read after the first client
// could change how a run goes: no setting and no agent after it.
TEST(ClientsRunnableAsAdded, OnlyWhenEverySettingComesFirstAndNoAgentIsAdded) {
    // Settings at the head may well include a mark from another program; what matters is that they
    // stand before the first client.
    const std::vector<std::string> head = {"[SYSTEM]", "FileCreatedBy=Census", "Action=PDF", "OutputFile=/tmp/b.pdf"};
    // The first client has two name lines and the second has one, so counting names instead of
    // clients would give 3.
    const std::vector<std::string> two = {"[CLIENT]", "ClientFirstName=Ann", "ClientLastName=One", "Field(6)=100000",
                                          "[CLIENT]", "ClientLastName=Two"};
    const struct {
        const char* name;
        std::vector<std::string> tail;
        rt::Integer expected;
    } cases[] = {
        {"settings first", {}, 2},
        {"an action after a client", {"Action=NONE"}, 0},
        {"a company after a client", {"[SYSTEM]", "CompanyNumber=4"}, 0},
        {"a time-out after a client", {"CalculationTimeout=5"}, 0},
        {"the program's own mark after a client", {"FileCreatedBy=Kest"}, 0},
        {"an agent", {"[AGENT]", "AgentName=Sample Agent"}, 0},
        {"a third client with schedules", {"[CLIENT]", "ClientFirstName=Cy", "PremiumDetail=1000,10"}, 3},
        {"a third client after a blank line", {"", "ClientLastName=Three"}, 3},
        {"an agent spelled in words", {"[Agent info]", "AgentName=Sam"}, 0},
    };
    for (const auto& c : cases) {
        // The tail always follows the two clients, so a setting or agent in it arrives after a run
        // could have started, which is why those cases give 0. The same action in the head does no
        // harm.
        std::vector<std::string> lines = head;
        lines.insert(lines.end(), two.begin(), two.end());
        lines.insert(lines.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(clients_runnable_as_added(lines), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace desk
