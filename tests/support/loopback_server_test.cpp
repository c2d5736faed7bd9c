// The loopback server's mail sink, fed by libcurl's SMTP client: every message lands in a
// file of its own, and a login is never written to the log.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/test_scratch.h"
#include "tests/support/test_server.h"

namespace {

// Sends two mails through libcurl to a sink running as a child process, then checks what the sink
// left in its folder and its log. send_mail sets up a new handle for each message and blocks until
// the exchange is over; libcurl meanwhile pulls the text out of an Upload by calling read_upload.
// Both mails go to one server, so the second file shows that numbering carries on from one session
// to the next.
struct Upload {
    std::string text;
    std::size_t at = 0;
};

std::size_t read_upload(char* buffer, std::size_t size, std::size_t count, void* user) {
    auto* u = static_cast<Upload*>(user);
    // At the end of the text this is 0, which libcurl takes as the end of the mail: a 25-byte
    // message gives 25 on the first call with a big enough buffer, then 0.
    const std::size_t n = std::min(size * count, u->text.size() - u->at);
    std::memcpy(buffer, u->text.data() + u->at, n);
    u->at += n;
    return n;
}

CURLcode send_mail(int port, const std::string& message) {
    CURL* curl = curl_easy_init();
    Upload upload{message};
    curl_slist* to = curl_slist_append(nullptr, "<agent@larkspur.example>");
    curl_easy_setopt(curl, CURLOPT_URL, ("smtp://127.0.0.1:" + std::to_string(port)).c_str());
    curl_easy_setopt(curl, CURLOPT_USERNAME, "agent");
    curl_easy_setopt(curl, CURLOPT_PASSWORD, "Secret-42");
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, "<desk@larkspur.example>");
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, to);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, read_upload);
    // libcurl keeps only this pointer and the one to the recipient list, so both must live until
    // curl_easy_perform returns.
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
    const CURLcode result = curl_easy_perform(curl);
    curl_slist_free_all(to);
    curl_easy_cleanup(curl);
    return result;
}

TEST(MailSink, EveryMessageIsAFileAndNoLoginIsLogged) {
    plat::testing::ScratchFolder dir;
    kest::testing::TestServer server({"--smtp", dir.path()}, dir.file("smtp.log"));
    ASSERT_EQ(send_mail(server.port(), "Subject: Illustration\r\n\r\nFirst\r\n.dotted line\r\n"), CURLE_OK);
    ASSERT_EQ(send_mail(server.port(), "Subject: Second\r\n\r\nBody\r\n"), CURLE_OK);
    const std::string first = plat::testing::read_all(dir.file("message-1.eml"));
    EXPECT_NE(first.find("X-Sink-From: <desk@larkspur.example>\r\nX-Sink-To: <agent@larkspur.example>\r\n"),
              std::string::npos)
        << first;
    // The dotted line must come back with its one dot: SMTP doubles a leading dot on the wire, and
    // the sink takes the extra one off.
    EXPECT_NE(first.find("Subject: Illustration\r\n\r\nFirst\r\n.dotted line\r\n"), std::string::npos) << first;
    EXPECT_NE(plat::testing::read_all(dir.file("message-2.eml")).find("Subject: Second"), std::string::npos);
    const std::string log = server.log();
    EXPECT_NE(log.find("AUTH ****"), std::string::npos) << log;
    EXPECT_EQ(log.find("Secret"), std::string::npos) << log;
    // The search for the plain word would miss an encoded login, so the encoded text is looked for
    // too.
    EXPECT_EQ(log.find("AGFnZW50AFNlY3JldC00Mg"), std::string::npos) << "nor its Base64 form";
}

}  // namespace
