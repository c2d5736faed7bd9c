/*
 * Runs the three web requests of clsImport and clsExport against a scripted server and checks both
 * ends: what the caller gets back, and what the server's log says arrived. A script line gives
 * method, path, status, status text and body between tabs, with an optional extra such as delay,
 * size or truncate. A failure reaches the test as an rt::Error whose number is an argument check's
 * number, the HTTP status or a plat::http code. The last test calls plat::http::exchange directly,
 * without the import classes.
 */
#include "libs/importexport/importexport_test_support.h"
#include "platform/event_pump.h"

namespace {

using namespace importexport_test;
using KestUIMSImportExport::clsExport;
using KestUIMSImportExport::clsImport;

TEST_F(Exchange, TheListIsAGetWhoseParametersReachTheServiceAsGiven) {
    auto server = scripted("GET\t/list\t200\tOK\tC1|C2|\n");
    std::string response;
    // The company id holds an ampersand, which has to travel as %26. Sent bare, it would end the
    // parameter, and the service would read the company as "A".
    ASSERT_TRUE(clsImport().ListClientsOnWeb("A&B", "A7", server->url("/list"), response));
    EXPECT_EQ(response, "C1|C2|");
    const std::string log = server->log();
    EXPECT_NE(log.find("GET /list?company_id=A%26B&agent_id=A7\n"), std::string::npos) << log;
    EXPECT_NE(log.find("  company_id=A&B\n"), std::string::npos) << "the service reads back the id as it was";
}

TEST_F(Exchange, AnswersOfTheServiceDecideTheResult) {
    auto server = scripted("GET\t/refused\t200\tOK\tERROR - unknown agent\n"
                           "GET\t/mixed\t200\tOK\tError is only a word here\n"
                           "GET\t/broken\t500\tInternal Server Error\tstack trace\n");
    std::string response;
    // An answer that begins with "ERROR" gives False even with status 200, and its text stays in
    // the response for the caller to show. The mixed-case "Error" of the next answer is ordinary
    // text and gives True.
    EXPECT_FALSE(clsImport().ListClientsOnWeb("LARKSPUR", "A7", server->url("/refused"), response));
    EXPECT_EQ(response, "ERROR - unknown agent");
    EXPECT_TRUE(clsImport().ListClientsOnWeb("LARKSPUR", "A7", server->url("/mixed"), response));
    // Any status but 200 raises. The error carries the status text and the method's name as its
    // source, and the response becomes number, dash and description, so the body "stack trace"
    // does not reach the caller.
    const rt::Error e = error_of([&] { clsImport().ListClientsOnWeb("LARKSPUR", "A7", server->url("/broken"), response); });
    EXPECT_EQ(e.number, 500);
    EXPECT_EQ(e.description, "Internal Server Error");
    EXPECT_EQ(e.source, "KestUIMSImportExport.clsImport.ListClientsOnWeb()");
    EXPECT_EQ(response, "500-Internal Server Error");
    EXPECT_NE(read_all(plat::central_log_path()).find("Error#=500"), std::string::npos);
}

TEST_F(Exchange, TheDataRequestIsAPostWithItsParametersInTheAddress) {
    auto server = scripted("POST\t/find\t200\tOK\t<SendClientsToDesktop/>\n");
    std::string response;
    ASSERT_TRUE(clsImport().FindDataAndValuesOnWeb("LARKSPUR", "A7", "ALMA", "C1_A7|C2_A7|", server->url("/find"),
                                                   response));
    EXPECT_EQ(response, "<SendClientsToDesktop/>");
    const std::string log = server->log();
    // The parameters travel in the address although the method is POST, and each | of the client
    // list is written as %7C.
    EXPECT_NE(log.find("POST /find?company_id=LARKSPUR&agent_id=A7&application_id=ALMA&client_ids=C1_A7%7CC2_A7%7C\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("  client_ids=C1_A7|C2_A7|\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("body"), std::string::npos) << "the post carries no body";
}

// Where several arguments are missing, the first check in order decides the number. The "no
// company" case leaves all five texts empty and still gets 50002. Three blanks count as no address
// for the list, and one blank does for the client post.
TEST_F(Exchange, RequestsCheckTheirArgumentsInOrder) {
    std::string response;
    const struct {
        const char* name;
        std::function<void()> call;
        rt::Long number;
    } cases[] = {
        {"list without address", [&] { clsImport().ListClientsOnWeb("C", "A", "   ", response); }, 50087},
        {"no company", [&] { clsImport().FindDataAndValuesOnWeb("", "", "", "", "", response); }, 50002},
        {"no agent", [&] { clsImport().FindDataAndValuesOnWeb("C", "", "", "", "", response); }, 50003},
        {"no application", [&] { clsImport().FindDataAndValuesOnWeb("C", "A", "", "", "", response); }, 50015},
        {"no clients", [&] { clsImport().FindDataAndValuesOnWeb("C", "A", "ALMA", "", "", response); }, 50088},
        {"no address", [&] { clsImport().FindDataAndValuesOnWeb("C", "A", "ALMA", "X_A|", "", response); }, 50087},
        {"post without address", [&] { clsExport().SendClientsToWeb(" ", "<x/>", response); }, 50045},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(error_of(c.call).number, c.number) << c.name;
        // All cases share one response, so each failing call has to overwrite what the case before
        // it left there.
        EXPECT_TRUE(response.starts_with(std::to_string(c.number) + "-")) << c.name << ": " << response;
    }
}

TEST_F(Exchange, TheClientPostSendsTheDocumentAndLetsTheCallerRun) {
    // The answer is held back for 400 ms so that the asynchronous post has something to wait for.
    // At one turn every 50 ms that is about 8 turns, and the check below asks for only 4 to allow
    // for a slow machine.
    auto server = scripted("POST\t/import\t200\tOK\tOK added=1\tdelay=400\n"
                           "POST\t/refuse\t200\tOK\tERROR - no such agent\n");
    int turns = 0;
    plat::set_event_pump([&] { ++turns; });
    std::string response;
    const std::string request = "<ImportClientsToWeb><Client><ID>C1</ID><Data>\"Jos\xE9\",</Data></Client></ImportClientsToWeb>";
    EXPECT_TRUE(clsExport().SendClientsToWeb(server->url("/import"), request, response));
    // The pump refers to the local counter, so it is taken out before the counter goes out of
    // scope.
    plat::set_event_pump({});
    EXPECT_EQ(response, "OK added=1");
    EXPECT_GE(turns, 4) << "the caller's loop runs every 50 ms while the post waits";
    // The byte 0xE9 arrives as &#233;, which shows that the body is the document written out again
    // by the parser and not the request text as given.
    EXPECT_NE(server->log().find("  body=<ImportClientsToWeb><Client><ID>C1</ID><Data>\"Jos&#233;\",</Data>"),
              std::string::npos)
        << server->log();
    // The post reads no answer: a refusal with status 200 is the caller's to find in it.
    EXPECT_TRUE(clsExport().SendClientsToWeb(server->url("/refuse"), request, response));
    EXPECT_EQ(response, "ERROR - no such agent");
}

TEST_F(Exchange, AClientPostThatIsNoXmlGoesOutEmpty) {
    auto server = scripted("POST\t/import\t200\tOK\tnothing to import\n"
                           "POST\t/gone\t404\tNot Found\tno page\n");
    std::string response;
    // The three requests are a document cut short, plain text and nothing at all. None of them
    // parses, yet each is posted and reported as delivered.
    for (const char* request : {"<ImportClientsToWeb><Client>", "not xml at all", ""}) {
        SCOPED_TRACE(request);
        EXPECT_TRUE(clsExport().SendClientsToWeb(server->url("/import"), request, response));
        EXPECT_EQ(response, "nothing to import");
    }
    const std::string log = server->log();
    std::size_t posts = 0;
    // Stepping one past each match keeps the search from finding the same post again.
    for (std::size_t at = 0; (at = log.find("POST /import\n", at)) != std::string::npos; ++at) ++posts;
    EXPECT_EQ(posts, 3u) << log;
    EXPECT_EQ(log.find("body"), std::string::npos) << "each post carries an empty body\n" << log;
    // An empty post still meets the status check.
    const rt::Error e = error_of([&] { clsExport().SendClientsToWeb(server->url("/gone"), "<Client>", response); });
    EXPECT_EQ(e.number, 404);
    EXPECT_EQ(response, "404-Not Found");
}

TEST_F(Exchange, TheHttpLayerFollowsNoRedirectAndKeepsItsLimits) {
    auto server = scripted("GET\t/moved\t302\tFound\tgone\n"
                           "GET\t/slow\t200\tOK\tlate\tdelay=" +
                           std::to_string(3000 * kest::testing::kTimeScale) +  // past the time limit
                           "\n"
                           "GET\t/cut\t200\tOK\tpartial answer\ttruncate\n");
    std::string response;
    // The redirect is not followed: its status 302 is raised like any other status that is not
    // 200.
    EXPECT_EQ(error_of([&] { clsImport().ListClientsOnWeb("C", "A", server->url("/moved"), response); }).number, 302);
    EXPECT_EQ(error_of([&] { clsImport().ListClientsOnWeb("C", "A", server->url("/slow"), response); }).number,
              plat::http::kTimedOut);
    // The status of this answer is 200, but the body ends early, so the call raises instead of
    // handing over a partial client list.
    EXPECT_EQ(error_of([&] { clsImport().ListClientsOnWeb("C", "A", server->url("/cut"), response); }).number,
              plat::http::kBadAnswer);
    EXPECT_EQ(error_of([&] { clsImport().ListClientsOnWeb("C", "A", "ftp://127.0.0.1/list", response); }).number,
              plat::http::kBadProtocol);
    // The address still names the port of the stopped server, so this call fails at connecting and
    // not at waiting for an answer.
    server->stop();
    EXPECT_EQ(error_of([&] { clsImport().ListClientsOnWeb("C", "A", server->url("/list"), response); }).number,
              plat::http::kCannotConnect)
        << "a server that is gone";
}

TEST_F(Exchange, AnAnswerPastTheCapIsRefused) {
    const std::string cap = std::to_string(plat::http::kLargestAnswer);
    // The limit is inclusive: an answer of exactly kLargestAnswer bytes is delivered whole, and
    // one byte more is refused.
    auto server = scripted("GET\t/big\t200\tOK\tx\tsize=" + std::to_string(plat::http::kLargestAnswer + 1) +
                           "\nGET\t/fits\t200\tOK\tx\tsize=" + cap + "\n");
    plat::http::set_time_limits(kest::testing::test_time_limits(2000, 30000));
    plat::http::Request request;
    request.url = server->url("/big");
    EXPECT_EQ(error_of([&] { plat::http::exchange(request); }).number, plat::http::kAnswerTooLarge);
    request.url = server->url("/fits");
    EXPECT_EQ(plat::http::exchange(request).body.size(), plat::http::kLargestAnswer);
}

}  // namespace
