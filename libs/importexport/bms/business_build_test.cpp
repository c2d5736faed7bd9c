/*
 * These tests drive the business import and export classes against a scripted web server, an
 * export file and a client database. Clients are exported one by one through the same clsExport,
 * which gathers a numbered form and writes blocks to a file; the form is then posted, or the file
 * read back by clsImport into an array or the database. The failure tests check that a client that
 * cannot be exported or stored leaves nothing of itself behind. The last group kills exports at
 * random moments and checks that the file still consists of whole blocks.
 */
#include "libs/importexport/importexport_test_support.h"

#include <functional>
#include <iostream>
#include <random>

#include "runtime/full_disk.h"
#include "tests/support/kill_test.h"

namespace {

using namespace importexport_test;
using KestBMSImportExport::clsExport;
using KestBMSImportExport::clsImport;

// A client data array of 70 fields: field 1 the name, 2 the age, 3 the sex, tail empty.
Variant client_data(const std::string& name, const std::string& age = "40") {
    // The length matters as well as the content: it is written as 0070 before the data and read
    // back as 70.
    std::vector<std::string> fields(70);
    fields[0] = name;
    fields[1] = age;
    fields[2] = "M";
    return text_list(fields);
}

// A flat list of 21 cells goes out as 21 columns and one row. In the database import below, the
// first cell arrives as INFLATION_RATE and the last as MONTHLY_SAVINGS.
Variant wayfarn_values() {
    std::vector<std::string> cells(21, "0");
    cells[0] = "3.5";
    cells[20] = "250";
    return text_list(cells);
}

TEST_F(Exchange, BusinessRequestsPostTheirParametersAsAForm) {
    // A script line holds the method, path, status, reason and answer text, parted by tabs.
    auto server = scripted("POST\t/find\t200\tOK\t<SendClientsToDesktop/>\n");
    std::string response;
    ASSERT_TRUE(clsImport().FindDataAndValuesOnWeb("A&B", "A7", "ALMA", "C1_A7|C2_A7|", server->url("/find"), response));
    EXPECT_EQ(response, "<SendClientsToDesktop/>");
    const std::string log = server->log();
    EXPECT_NE(log.find("POST /find\n"), std::string::npos) << log;
    // The ampersand in the company id must be sent as %26, or the receiver would take the id to
    // end at A and a new field to start at B. The log also lists the decoded fields, which the
    // next check reads.
    EXPECT_NE(log.find("  body=company_id=A%26B&agent_id=A7&application_id=ALMA&client_ids=C1_A7%7CC2_A7%7C\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("  client_ids=C1_A7|C2_A7|\n"), std::string::npos) << log;
    // A URL of one blank counts as none. The failure is raised and also left in the response as
    // number, dash and description.
    EXPECT_EQ(error_of([&] { clsImport().ListClientsOnWeb("LARKSPUR", "A7", " ", response); }).number, 50087);
    EXPECT_EQ(response, "50087-No input URL was found.");
}

// The form post reads the answer alone: its text decides, whatever status came with it.
TEST_F(Exchange, BusinessRequestsGoByTheAnswerTextAlone) {
    // Three good answers come with error statuses and one refusal comes with 200, so a call that
    // went by the status would fail here. The last line shows that the ERROR prefix is matched in
    // upper case.
    auto server = scripted("POST\t/list\t500\tInternal Server Error\tC1|C2|\n"
                           "POST\t/find\t404\tNot Found\t<SendClientsToDesktop/>\n"
                           "POST\t/export\t503\tService Unavailable\tqueued\n"
                           "POST\t/refused\t200\tOK\tERROR - unknown agent\n"
                           "POST\t/broken\t500\tInternal Server Error\tERROR - the store is down\n"
                           "POST\t/mixed\t200\tOK\tError is only a word here\n");
    clsExport exporter;
    std::string response;
    const struct {
        const char* name;
        std::function<bool()> call;
        bool result;
        const char* response;
    } cases[] = {
        {"list, status 500", [&] { return clsImport().ListClientsOnWeb("LARKSPUR", "A7", server->url("/list"), response); },
         true, "C1|C2|"},
        {"data, status 404",
         [&] { return clsImport().FindDataAndValuesOnWeb("LARKSPUR", "A7", "ALMA", "C1_A7|", server->url("/find"), response); },
         true, "<SendClientsToDesktop/>"},
        {"export, status 503", [&] { return exporter.SendClientsToWeb(server->url("/export"), response); }, true, "queued"},
        {"refusal, status 200",
         [&] { return clsImport().ListClientsOnWeb("LARKSPUR", "A7", server->url("/refused"), response); }, false,
         "ERROR - unknown agent"},
        {"refusal, status 500",
         [&] { return clsImport().ListClientsOnWeb("LARKSPUR", "A7", server->url("/broken"), response); }, false,
         "ERROR - the store is down"},
        {"mixed case", [&] { return clsImport().ListClientsOnWeb("LARKSPUR", "A7", server->url("/mixed"), response); },
         true, "Error is only a word here"},
    };
    for (const auto& c : cases) {
        // The calls share one response string; clearing it keeps a call that writes nothing from
        // passing with the answer of the case before.
        response.clear();
        EXPECT_EQ(c.call(), c.result) << c.name;
        EXPECT_EQ(response, c.response) << c.name;
    }
}

TEST_F(Exchange, ExportedClientsTravelAsOneNumberedForm) {
    auto server = scripted("POST\t/export\t200\tOK\tOK\n");
    // One object for both clients, because the count and the growing form are kept in it; a new
    // exporter would number the second client 1 again.
    clsExport exporter;
    Variant agent = text_list({"Agent One"});
    for (const char* name : {"Smith, John", "Doe & Co"}) {
        Variant data = client_data(name), values = wayfarn_values();
        ASSERT_TRUE(exporter.ExportClient("wayfarn", dir.file("export.txt"), data, values, agent, 1, 9, true, true,
                                          "LARKSPUR", "A7", "C1"));
    }
    std::string response;
    ASSERT_TRUE(exporter.SendClientsToWeb(server->url("/export"), response));
    const std::string form = exporter.form_data();
    // The application id goes out in upper case though it was passed in lower case, and the sizes
    // are padded to four digits. Quotes, commas and blanks inside the data are encoded, so the
    // name arrives as %22Smith%2C+John%22.
    EXPECT_TRUE(form.starts_with("client1=1&application_id1=WAYFARN&action1=1&company_id1=LARKSPUR&agent_id1=A7&"
                                 "client_id1=C1&data_rows1=0070&values_columns1=0021&values_rows1=0001&data1=%22Smith%2C+John%22%2C"))
        << form;
    EXPECT_NE(form.find("&client2=2&application_id2=WAYFARN&"), std::string::npos) << form;
    EXPECT_NE(form.find("%22Doe+%26+Co%22"), std::string::npos) << form;
    EXPECT_NE(form.find("&values2=3%2E5%2C0%2C"), std::string::npos) << form;
    // Read after the send, since the total is known only once the last client has been added.
    EXPECT_TRUE(form.ends_with("&total_clients=2")) << form;
    EXPECT_NE(server->log().find("  total_clients=2\n"), std::string::npos);
    EXPECT_NE(server->log().find("  data2=\"Doe & Co\","), std::string::npos) << server->log();
}

TEST_F(Exchange, TheExportFileHoldsOneBlockPerClientAndReadsBack) {
    clsExport exporter;
    Variant agent = text_list({"Agent One"});
    const std::string file = dir.file("export.txt");
    for (const char* name : {"One", "Two\r\nLines", "Three"}) {
        Variant data = client_data(name), values = wayfarn_values();
        // The append argument is false for the first client, which starts the file, and true for
        // the two after it. The action is 2, an update, and the web argument is false, so the file
        // is the result to look at.
        ASSERT_TRUE(exporter.ExportClient("WAYFARN", file, data, values, agent, 2, 9, std::string(name) != "One", false,
                                          "LARKSPUR", "A7", "C1"));
    }
    const std::string text = read_all(file);
    // The action stands between blanks, and the row count has four digits; a change to either
    // would alter the format that the importer reads.
    EXPECT_TRUE(text.starts_with("[CLIENT]\r\nWAYFARN\r\n 2 \r\n0070\r\n\"One\",\"40\",\"M\",")) << text;
    EXPECT_NE(text.find("\"Two/n/Lines\""), std::string::npos) << "a line break travels as /n/";
    EXPECT_NE(text.find("\r\n0021\r\n0001\r\n3.5,0,"), std::string::npos) << text;
    Variant clients, total;
    ASSERT_TRUE(clsImport().ImportClientsToDesktop(file, clients, total));
    EXPECT_EQ(total.number(), 3);
    ASSERT_EQ(clients.array().ubound(1), 3);
    // Clients are numbered from 1, so position 0 stays empty and an upper bound of 3 means three
    // clients.
    EXPECT_TRUE(clients.array()(0).is_empty());
    const rt::VarArray& second = clients.array()(2).array();
    EXPECT_EQ(second(1).text(), "WAYFARN");
    EXPECT_EQ(second(2).number(), 2);
    EXPECT_EQ(second(3).number(), 70);
    EXPECT_TRUE(second(4).text().starts_with("\"Two/n/Lines\",")) << "still as the file has it";
    EXPECT_EQ(second(5).number(), 21);
    EXPECT_EQ(second(6).number(), 1);
}

TEST_F(Exchange, AMainProductClientOffTheWebGoesToItsLinkFile) {
    clsExport exporter;
    Variant data = client_data("Smith, John"), agent = text_list({"Agent One"});
    // A table of 3 by 3 numbers with bounds 0 to 2, unlike the flat text list used for WAYFARN.
    Variant values = VarArray(VarType::Single, {{0, 2}, {0, 2}});
    std::filesystem::create_directory(dir.file("links"));
    // For ALMA with the web argument false, the export file name is used as the name of the link
    // file, and the form gets nothing.
    ASSERT_TRUE(exporter.ExportClient("ALMA", dir.file("links/Link.dat"), data, values, agent, 1, 9, true, false,
                                      "LARKSPUR", "A7", "C1"));
    const std::string link = read_all(dir.file("links/Link.dat"));
    EXPECT_NE(link.find("COMPANYID=LARKSPUR\r\nCOMPANYNUMBER=9\r\nACTION=MENU\r\n"), std::string::npos) << link;
    EXPECT_NE(link.find("FIELD1=Smith, John\r\n"), std::string::npos);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("links")), {}), 1) << "no export file beside it";
    EXPECT_EQ(exporter.form_data(), "");
    // The company number is 0 here, which is refused with 50030 before a file is made, even though
    // this call is meant for the web.
    const rt::Error zero = error_of([&] {
        exporter.ExportClient("ALMA", dir.file("other.txt"), data, values, agent, 1, 0, true, true);
    });
    EXPECT_EQ(zero.number, 50030);
    EXPECT_EQ(zero.source, "KestBMSImportExport.clsExport.ExportClient()");
    EXPECT_FALSE(plat::testing::exists(dir.file("other.txt")));
}

// Three blocks are imported: an add of C1, an update of C1 with age 41, and a client without an
// id. The result is two adds, one update and two stored clients.
TEST_F(Exchange, AnExportFileIsStoredClientByClient) {
    clsExport exporter;
    Variant agent = text_list({"Agent One"});
    const std::string file = dir.file("export.txt");
    {
        Variant data = client_data("john smith"), values = wayfarn_values();
        exporter.ExportClient("WAYFARN", file, data, values, agent, 1, 9, false, false, "LARKSPUR", "A7", "C1");
        Variant again = client_data("john smith", "41");
        exporter.ExportClient("WAYFARN", file, again, values, agent, 2, 9, true, false, "LARKSPUR", "A7", "C1");
        Variant fresh = client_data("new client");
        // The action says update, but without an id there is no client to update, so the import
        // gives it a new record.
        exporter.ExportClient("WAYFARN", file, fresh, values, agent, 2, 9, true, false, "LARKSPUR", "A7", "");
    }
    // Lines ahead of the first [CLIENT] marker must be skipped, not taken for part of a block.
    std::string text = "text before the first block\r\n" + read_all(file);
    dir.write("import.txt", text);
    Variant added, updated;
    ASSERT_TRUE(clsImport().ImportClientsToWeb(dir.file("import.txt"), added, updated, connection, "c:\\temp\\", "S1"));
    EXPECT_EQ(added.number(), 2) << "an empty client id is an add whatever the action";
    EXPECT_EQ(updated.number(), 1);
    const KestDBClient::Record c1 = client("C1");
    EXPECT_EQ(field(c1, "FIRST_NAME"), "John") << "the name is rewritten in proper case";
    EXPECT_EQ(field(c1, "INFLATION_RATE"), "3.5");
    EXPECT_EQ(field(c1, "MONTHLY_SAVINGS"), "250");
    EXPECT_EQ(field(c1, "AGE"), "41") << "the update of the second block";
    EXPECT_TRUE(stored("C1", "DATA", "A7", "WAYFARN").starts_with("\"Smith, John\",\"41\",")) << stored("C1", "DATA", "A7", "WAYFARN");
    EXPECT_EQ(KestDBClient::list_clients("LARKSPUR", "A7", connection).size(), 2u);
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("drive-c/temp"))) << "no read-back file stays";

    dir.write("empty.txt", "");
    // Error 62 is input past the end of the file. An empty file raises it at once, and the short
    // one below raises it after the action line, where the data size should follow.
    EXPECT_EQ(error_of([&] { clsImport().ImportClientsToWeb(dir.file("empty.txt"), added, updated, connection); }).number,
              62);
    dir.write("short.txt", "[CLIENT]\r\nWAYFARN\r\n 1 \r\n");
    EXPECT_EQ(error_of([&] { clsImport().ImportClientsToWeb(dir.file("short.txt"), added, updated, connection); }).number,
              62);
    Variant blank = client_data("x"), table = VarArray(VarType::Single, {{0, 1}, {0, 1}});
    // The export accepts the empty company id and writes the block; it is the import that refuses
    // it with 50002.
    exporter.ExportClient("WEFTWORK", dir.file("blank.txt"), blank, table, agent, 1, 9, false, false, "", "A7", "C9");
    const rt::Error company = error_of([&] { clsImport().ImportClientsToWeb(dir.file("blank.txt"), added, updated, connection); });
    EXPECT_EQ(company.number, 50002);
    EXPECT_EQ(company.description, "No input company id was found.");
}

// An export the disk has no room for keeps the file as it was, leaves nothing beside it and
// says which file and why.
TEST_F(Exchange, AnExportTheDiskRefusesKeepsTheFileAsItWas) {
    clsExport exporter;
    Variant agent = text_list({"Agent One"});
    const std::string file = dir.file("a.exp");
    dir.write("a.exp", "the earlier export\r\n");
    Variant data = client_data(std::string(6000, 'n')), values = wayfarn_values();
    const rt::Error full = error_of([&] {
        // The name alone has 6000 characters, so the block cannot fit in 4096 bytes. The limit is
        // local to the lambda and is lifted when the error leaves it, before the file is read
        // again.
        FileSizeLimit limit(4096);
        exporter.ExportClient("WAYFARN", file, data, values, agent, 1, 9, true, false, "LARKSPUR", "A7", "C1");
    });
    EXPECT_EQ(full.source, "KestBMSImportExport.clsExport.ExportClient()");
    EXPECT_NE(full.description.find(file), std::string::npos) << full.description;
    EXPECT_NE(full.description.find("File too large"), std::string::npos) << full.description;
    EXPECT_EQ(read_all(file), "the earlier export\r\n");
    // The new content is written to a file beside the target whose name starts with a dot and the
    // target's name, so a leftover would show up under this prefix.
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_FALSE(e.path().filename().string().starts_with(".a.exp.")) << e.path();
}

// A failed export leaves the file as it was and the form without any field of the client: the
// next client takes the number the failed one would have had.
TEST_F(Exchange, AFailedExportLeavesNoPartOfItsClient) {
    auto server = scripted("POST\t/export\t200\tOK\tOK\n");
    clsExport exporter;
    Variant agent = text_list({"Agent One"});
    const std::string file = dir.file("export.txt");
    dir.write("export.txt", "OLD\r\n");
    for (const bool web : {false, true}) {
        SCOPED_TRACE(web ? "to the web" : "to the file");
        // A text stands where the values array is expected, which raises error 13, a type
        // mismatch. The data array is valid, so the failure lies in the values.
        Variant data = client_data("Smith, John"), not_values = Variant(std::string("no array"));
        const rt::Error e = error_of([&] {
            // Append is false, so a successful call would have replaced OLD. Finding it afterwards
            // shows that the old file is not emptied before the new block is complete.
            exporter.ExportClient("WAYFARN", file, data, not_values, agent, 1, 9, false, web, "LARKSPUR", "A7", "C1");
        });
        EXPECT_EQ(e.number, 13) << e.description;
        EXPECT_EQ(read_all(file), "OLD\r\n") << "no line of the block, and the old file kept";
        EXPECT_EQ(exporter.form_data(), "");
    }
    Variant data = client_data("Doe, Jane"), values = wayfarn_values();
    // With append and web both true, a WAYFARN client goes into the form and the file, so one call
    // checks both after the failures.
    ASSERT_TRUE(exporter.ExportClient("WAYFARN", file, data, values, agent, 1, 9, true, true, "LARKSPUR", "A7", "C2"));
    // The number is 1 again: neither failed call used one up.
    EXPECT_TRUE(exporter.form_data().starts_with("client1=1&application_id1=WAYFARN&")) << exporter.form_data();
    EXPECT_TRUE(read_all(file).starts_with("OLD\r\n[CLIENT]\r\nWAYFARN\r\n 1 \r\n")) << read_all(file);
    std::string response;
    ASSERT_TRUE(exporter.SendClientsToWeb(server->url("/export"), response));
    EXPECT_TRUE(exporter.form_data().ends_with("&total_clients=1")) << exporter.form_data();
}

// A file that cannot be opened fails where it is opened, and the export reports it again.
TEST_F(Exchange, AnExportFileThatCannotBeOpenedFailsAtItsOpening) {
    clsExport exporter;
    Variant agent = text_list({"Agent One"}), data = client_data("Smith, John"), values = wayfarn_values();
    // The folder does not exist, which gives error 76, path not found; the export must not create
    // it either.
    const std::string file = dir.file("no folder/export.txt");
    const rt::Error e = error_of([&] {
        exporter.ExportClient("WAYFARN", file, data, values, agent, 1, 9, true, false, "LARKSPUR", "A7", "C1");
    });
    EXPECT_EQ(e.number, 76) << e.description;
    EXPECT_EQ(e.source, "KestBMSImportExport.clsExport.ExportClient()");
    const std::string log = read_all(plat::central_log_path());
    const std::size_t opening = log.find("Method=KestBMSImportExport.clsExport.OpenExportFile()");
    EXPECT_NE(opening, std::string::npos) << log;
    // The search starts at the entry of OpenExportFile, so this also proves the order: the inner
    // method logs first, then the caller that passes the error on.
    EXPECT_NE(log.find("Method=KestBMSImportExport.clsExport.ExportClient()", opening), std::string::npos) << log;
    EXPECT_FALSE(plat::testing::exists(dir.file("no folder")));
}

// The object's count is a 16-bit number: the 32768th client overflows it.
TEST_F(Exchange, TheClientCountOverflowsPastItsRange) {
    clsExport exporter;
    Variant agent = text_list({"Agent One"}), values = wayfarn_values();
    // Eight short fields keep the form small, as it grows by one client in each of the 32767
    // rounds.
    Variant data = text_list(std::vector<std::string>(8, "x"));
    for (int n = 1; n <= 32767; ++n)
        ASSERT_TRUE(exporter.ExportClient("PAPERLYN", dir.file("unused.txt"), data, values, agent, 1, 9, true, true));
    EXPECT_NE(exporter.form_data().find("&client32767=32767&"), std::string::npos);
    // Taken before the failing call, so that equal sizes show that the client that overflowed
    // added no text to the form.
    const std::size_t before = exporter.form_data().size();
    const rt::Error e = error_of([&] {
        exporter.ExportClient("PAPERLYN", dir.file("unused.txt"), data, values, agent, 1, 9, true, true);
    });
    EXPECT_EQ(e.number, 6);
    EXPECT_EQ(e.description, "Overflow");
    EXPECT_EQ(exporter.form_data().size(), before);
}

// The records go into the caller's array as the blocks are read.
TEST_F(Exchange, TheDesktopImportGrowsTheCallersArray) {
    // One marker and the seven lines of a client. The data line holds a single field although the
    // size says 70; this import keeps the line as text and does not count its fields.
    const std::string block = "[CLIENT]\r\nWAYFARN\r\n 1 \r\n0070\r\n\"One\",\r\n0021\r\n0001\r\n3.5,\r\n";
    dir.write("none.txt", "no block here\r\n");
    dir.write("two.txt", block + block);
    dir.write("cut.txt", block + "[CLIENT]\r\nWAYFARN\r\n");
    // Bounds 0 to 5 with marks at 0 and 4: the first shows that old content is kept, the second
    // lies beyond the two records and is cut off when the array is resized.
    const auto callers_array = [] {
        VarArray a(VarType::Variant, {{0, 5}});
        a.set({0}, std::string("caller's 0"));
        a.set({4}, std::string("caller's 4"));
        return Variant(a);
    };
    // Without a block the argument stays as it was, be it text or array. With blocks the array
    // ends at the last complete client: two blocks turn the bounds 0 to 5 into 0 to 2 and keep
    // position 0. In the cut file the first record is already in place when the second raises 62,
    // so the bound is 1.
    const struct {
        const char* name;
        const char* file;
        Variant clients;
        rt::Long error;      // 0: none
        rt::Long ubound;     // -1: no array
        const char* first;   // the text at position 0, or nullptr
    } cases[] = {
        {"no block, a text passed", "none.txt", Variant(std::string("caller's")), 0, -1, nullptr},
        {"no block, an array passed", "none.txt", callers_array(), 0, 5, "caller's 0"},
        {"two blocks, nothing passed", "two.txt", Variant(), 0, 2, ""},
        {"two blocks, an array passed", "two.txt", callers_array(), 0, 2, "caller's 0"},
        {"a cut second block", "cut.txt", Variant(std::string("caller's")), 62, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The row is const and the import writes to its argument, so it works on a copy.
        Variant clients = c.clients, total = std::string("untouched");
        try {
            EXPECT_TRUE(clsImport().ImportClientsToDesktop(dir.file(c.file), clients, total));
            EXPECT_EQ(c.error, 0);
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number, c.error) << e.description;
        }
        if (c.ubound < 0) {
            ASSERT_FALSE(clients.is_array());
            EXPECT_EQ(clients.text(), "caller's");
        } else {
            ASSERT_TRUE(clients.is_array());
            EXPECT_EQ(clients.array().ubound(1), c.ubound);
            EXPECT_EQ(clients.array()(0).text(), c.first);
            // Position 1 holds a record, itself an array, once a block was read; in the caller's
            // own array that position was never set.
            EXPECT_EQ(clients.array()(1).is_array(), std::string(c.file) != "none.txt");
        }
        // The total is written at the end of a successful import, so after an error the caller
        // still has the old value, though the array has already grown.
        if (c.error == 0) EXPECT_EQ(total.text(), std::string(c.file) == "two.txt" ? "2" : "0");
        else EXPECT_EQ(total.text(), "untouched");
    }
}

// A client whose storing fails halfway is taken back whole; the clients before it stay, and
// the counts hold them.
TEST_F(Exchange, AClientThatFailsHalfwayIsNotStoredInPart) {
    clsExport exporter;
    Variant agent = text_list({"Agent One"});
    const std::string file = dir.file("export.txt");
    for (const char* id : {"C1", "C2", "C3"}) {
        Variant data = client_data(std::string("client ") + id), values = wayfarn_values();
        ASSERT_TRUE(exporter.ExportClient("WAYFARN", file, data, values, agent, 1, 9, true, false, "LARKSPUR", "A7", id));
    }
    // Makes the database refuse the array rows of C2 for inserts and updates alike, so its storing
    // fails partway.
    refuse_array_writes("C2", {"INSERT", "UPDATE"});
    Variant added, updated;
    const rt::Error e = error_of([&] { clsImport().ImportClientsToWeb(file, added, updated, connection); });
    EXPECT_NE(e.number, 0);
    EXPECT_NE(e.description.find("the disk refused"), std::string::npos) << e.description;
    // C1 was finished before the failure and stays. C3 is missing too, because the error ends the
    // import before its block is stored.
    EXPECT_EQ(KestDBClient::list_clients("LARKSPUR", "A7", connection), std::vector<std::string>{"C1"})
        << "no record of C2 without its arrays";
    // Set although the call raised an error, so the caller can tell how many clients were stored.
    EXPECT_EQ(added.number(), 1);
    EXPECT_EQ(updated.number(), 0);
}

}  // namespace

namespace {

// Killed at any moment, an export leaves its file as it was or with the whole new block:
// started anew it holds one whole block, appended to it holds the old blocks and whole new ones.
struct KilledExport : Exchange {
    std::string file = dir.file("export.txt");
    // Handed to each export: false starts the file anew, true adds a block to it.
    bool append = false;
    std::string block_of(const char* name) {
        clsExport exporter;
        Variant agent = text_list({"Agent One"});
        std::vector<std::string> fields(70);
        fields[0] = name;
        fields[1] = "40";
        // The tests below compare whole files, so each export of a name must give the same bytes;
        // the last field therefore gets a set time.
        fields[69] = "01-15-2025 09:30:00";
        Variant data = text_list(fields), values = wayfarn_values();
        exporter.ExportClient("WAYFARN", file, data, values, agent, 1, 9, append, false, "LARKSPUR", "A7", "C1");
        return read_all(file);
    }
    // Exports the named clients in turn until killed; the file is checked after each kill.
    void kill_while_exporting(const std::vector<const char*>& names, const std::function<void(const std::string&)>& check) {
        // The fixed seed gives the same series of delays, 0.2 to 20 milliseconds, in each run;
        // where in the export a kill lands still depends on the machine.
        std::mt19937 random(85);
        std::uniform_int_distribution<int> moment(200, 20000);
        const int rounds = kest::testing::kill_rounds(100);
        for (int k = 1; k <= rounds; ++k) {
            SCOPED_TRACE("kill " + std::to_string(k));
            // The loop has no end of its own, so exports are still running when the kill comes.
            // With two names they alternate, and each export changes the content of the file.
            ASSERT_TRUE(kest::testing::kill_after(std::chrono::microseconds(moment(random)), [&] {
                for (std::size_t n = 0;; ++n) block_of(names[n % names.size()]);
            }));
            check(read_all(file));
            // A fatal assertion inside check leaves only the lambda, so the loop has to look for
            // the failure itself and stop.
            if (HasFatalFailure()) return;
        }
    }
};

TEST_F(KilledExport, ANewFileIsTheOldOrTheNewWholeBlock) {
    // These two exports supply the texts to compare with and also leave a whole block in the file,
    // so even a kill before the first export ends finds valid content.
    const std::string one = block_of("One"), two = block_of("Two");
    // With equal blocks the test could not tell which export the file came from.
    ASSERT_NE(one, two);
    int ones = 0, twos = 0;
    kill_while_exporting({"One", "Two"}, [&](const std::string& now) {
        ASSERT_TRUE(now == one || now == two) << now;
        ++(now == one ? ones : twos);
    });
    // What the killed exports left beside the file goes with the next export.
    EXPECT_EQ(block_of("One"), one);
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_FALSE(e.path().filename().string().starts_with(".export.txt.")) << e.path();
    if (!HasFailure())
        std::cout << "[ kills    ] new file: " << ones + twos << " kills, " << ones << " left the first client's block, "
                  << twos << " the second's, none cut\n";
}

TEST_F(KilledExport, AnAppendedFileHoldsOnlyWholeBlocks) {
    // Made while append is still false, so the file holds exactly one block when the appending
    // starts.
    const std::string block = block_of("Two");
    append = true;
    int kills = 0, appended = 0;
    kill_while_exporting({"Two"}, [&](const std::string& now) {
        // An empty file would pass the next check, since 0 leaves no remainder, so it is ruled out
        // first.
        ASSERT_FALSE(now.empty());
        ASSERT_EQ(now.size() % block.size(), 0u) << "a cut block";
        // The size alone does not prove whole blocks, so each stretch is compared as well.
        for (std::size_t at = 0; at < now.size(); at += block.size()) ASSERT_EQ(now.substr(at, block.size()), block);
        ++kills;
        // The block that was there at the start is not counted: a file of three blocks adds 2.
        appended += static_cast<int>(now.size() / block.size()) - 1;
        // The next kill starts from one block again.
        rt::write_file(file, block);
    });
    if (!HasFailure())
        std::cout << "[ kills    ] appended file: " << kills << " kills, " << appended
                  << " whole blocks appended before them, none cut\n";
}

}  // namespace
