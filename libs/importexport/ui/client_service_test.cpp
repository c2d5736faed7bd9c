// One client's road through the demo carrier's client web service: posted from the desktop,
// listed, and fetched back as the exchange document, with the service's own settings.
#include "libs/dataexchange/dbarray/cls_data.h"
#include "libs/dataexchange/dbarray/cls_values.h"
#include "libs/importexport/importexport_test_support.h"

namespace {

using namespace importexport_test;

// Runs the test server as the client service on its own copy of the demo settings, kept outside
// drive-c so that the desktop's kestdev.ini stays separate.
struct DemoService : Exchange {
    // Being a member of the derived fixture, it is destroyed before the scratch folder that holds
    // its settings and log.
    std::unique_ptr<kest::testing::TestServer> server;
    DemoService() {
        std::filesystem::create_directory(dir.file("service"));
        std::filesystem::copy_file(KEST_SOURCE_DIR "/data/demo/service/kestdev.ini", dir.file("service/kestdev.ini"));
        server = std::make_unique<kest::testing::TestServer>(
            std::vector<std::string>{"--client-service", dir.file("service/kestdev.ini")}, dir.file("server.log"));
    }
};

TEST_F(DemoService, AClientPostedFromTheDesktopComesBackAsItWent) {
    // This vector counts from 0 and the data array from 1, so fields[995] is read back below as
    // field 996.
    std::vector<std::string> fields(999);
    fields[0] = "Smith & Co <Trust>";
    fields[1] = "45";
    // A single byte past ASCII, to show that it survives the XML and the request in both
    // directions.
    fields[2] = "Jos\xE9";
    fields[995] = "LARKSPUR";
    fields[996] = "LARK-A001";
    fields[997] = "C1";
    const std::string data = KestDBArray::clsData().ConvertArrayToString(text_list(fields));
    Variant values;
    const std::string values_text = KestDBArray::clsValues().InitializeAlmaArray(22, 100, values);
    KestUIMSImportExport::clsImport import;
    // The data text passes through FormatXML because the name holds "&", "<" and ">"; the values
    // text goes in as it is.
    const std::string request =
        "<ImportClientsToWeb><Fields>999</Fields><Cols>22</Cols><Rows>100</Rows><ApplicationID>ALMA</ApplicationID>"
        "<CompanyID>LARKSPUR</CompanyID><AgentID>LARK-A001</AgentID><Clients><Client><ID>C1</ID><Data>" +
        import.FormatXML(data) + "</Data><Values>" + values_text + "</Values><AgentId>LARK-A001</AgentId></Client>"
        "</Clients></ImportClientsToWeb>";
    std::string response;
    ASSERT_TRUE(KestUIMSImportExport::clsExport().SendClientsToWeb(server->url("/import"), request, response));
    EXPECT_EQ(response, "OK added=1 updated=0");

    ASSERT_TRUE(import.ListClientsOnWeb("LARKSPUR", "LARK-A001", server->url("/list"), response));
    EXPECT_EQ(response,
              "<SendClientsToDesktop><Clients><Client><ID>C1</ID><FullName>Smith &amp; Co &lt;Trust&gt;</FullName></Client>"
              "</Clients><ErrorNumber>0</ErrorNumber><ErrorRoutine /><ErrorDescription /></SendClientsToDesktop>");
    // An agent without clients is no failed request: the call still returns true, and the error
    // number stands in the answer.
    ASSERT_TRUE(import.ListClientsOnWeb("LARKSPUR", "LARK-A999", server->url("/list"), response));
    EXPECT_NE(response.find("<ErrorNumber>50002</ErrorNumber>"), std::string::npos) << response;

    // Each entry is client_agent and ends with "|". The agent id is written with "-", so "_" parts
    // the two without doubt.
    ASSERT_TRUE(import.FindDataAndValuesOnWeb("LARKSPUR", "LARK-A001", "ALMA", "C1_LARK-A001|", server->url("/find"),
                                              response));
    msxml::DOMDocument answer;
    ASSERT_TRUE(answer.loadXML(response)) << response;
    const msxml::Node root = answer.documentElement();
    EXPECT_EQ(root.selectSingleNode("//Fields").text(), "999");
    EXPECT_EQ(root.selectSingleNode("//Rows").text(), "100");
    Variant back;
    // Reading the node's text has already undone the XML encoding, so this takes apart the plain
    // data string.
    ASSERT_TRUE(KestDBArray::clsData().ConvertStringToArray(root.selectSingleNode("//Client/Data").text(), 999, back,
                                                           dir.file("drive-c/temp")));
    EXPECT_EQ(back.array()(1).text(), "Smith & Co <Trust>");
    EXPECT_EQ(back.array()(3).text(), "Jos\xE9");
    // Field 65 was posted empty, so this value was filled in on the service's side.
    EXPECT_EQ(back.array()(65).text(), "LARK-A001") << "the writing agent the service knows";
    EXPECT_EQ(back.array()(996).text(), "LARKSPUR");
    EXPECT_EQ(root.selectSingleNode("//Client/Values").text(), values_text);
}

}  // namespace
