// The update server page: each posted request document answered from the published folder
// by the update class's server side.
#include "libs/dataexchange/update/cls_update.h"
#include "platform/xml/dom_document.h"
#include "runtime/cp1252.h"
#include "tests/support/loopback_services.h"

namespace loopback {
namespace {

// Turns a posted body into an XML document, hands it to the update object and sends back the XML
// of its response. The base class reads and logs the request, then calls answer. A body that does
// not parse, or a request that gets no response object, ends as status 400, and an rt::Error as
// 500. One update object, given its folder in the constructor, serves all requests.
class UpdatePage : public HttpService {
public:
    UpdatePage(const std::string& root, Log& log) : HttpService(log) {
        plat::RegisterClasses();
        msxml::RegisterClasses();
        update_.BasePath(root);
    }

protected:
    HttpAnswer answer(const HttpRequest& r) override {
        msxml::DOMDocument request;
        if (!request.loadXML(rt::utf8_to_cp1252(r.body))) return {400, "Bad Request", "The request is no XML."};
        try {
            const auto response = update_.getResponse(request);
            if (!response) return {400, "Bad Request", "No such request type."};
            HttpAnswer a{200, "OK", response->xml()};
            a.content_type = "text/xml; charset=windows-1252";
            return a;
        } catch (const rt::Error& e) {
            // The body joins number and description with a hyphen: number 5 with "Bad" gives
            // "5-Bad".
            return {500, "Internal Server Error", std::to_string(e.number) + "-" + e.description};
        }
    }

private:
    KestUIMSUpdate::clsUpdate update_;
};

}  // namespace

std::unique_ptr<Service> update_server(const std::string& root, Log& log) {
    return std::make_unique<UpdatePage>(root, log);
}

}  // namespace loopback
