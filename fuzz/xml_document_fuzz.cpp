// Documents mapped back into a client's arrays: any text read as a document under the
// client template; and a plain field taken from the text, written and read back, comes back
// the same (markup characters and letters beyond ASCII included) where XML can carry it: no
// control character and no carriage return, which every XML reader turns into a line feed,
// and not blanks alone, which the reader drops between elements.
#include <algorithm>

#include "fuzz/xml_mapper_case.h"

namespace {

std::string plain_field(std::string text) {
    const auto unfit = [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n'; };
    text.erase(std::remove_if(text.begin(), text.end(), unfit), text.end());
    if (text.size() > 2000) text.resize(2000);
    return text;
}

bool blank(const std::string& text) {
    return text.find_first_not_of(" \t\n") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::register_mapper_classes();
    fuzz::Input in(data, size);
    const std::string folder = fuzz::fresh_folder("xml_document");
    const std::string templ = folder + "/Template.xml", document = folder + "/Document.xml";
    fuzz::put_file(templ, fuzz::kClientTemplate);
    const std::string text(in.rest());
    fuzz::put_file(document, text);

    fuzz::MapperArrays read;
    KestBMSXML::clsXML reader;
    fuzz::runs([&] {
        reader.ProcessXML(KestBMSXML::pfReadXMLIntoArrays, templ, document, nullptr, &read.data, &read.agent,
                          &read.contn);
    });
    fuzz::runs([&] { reader.CountTheNodes(document, "Party"); });

    const std::string note = plain_field(text);
    if (blank(note)) return 0;
    fuzz::MapperArrays written, back;
    written.data.array().set({4}, note);
    written.agent.array().set({1}, note);
    KestBMSXML::clsXML writer;
    const std::string out = folder + "/Out.xml";
    fuzz::require(fuzz::runs([&] {
                      writer.ProcessXML(KestBMSXML::pfWriteXMLFromArrays, templ, out, nullptr, &written.data,
                                        &written.agent, &written.contn);
                      writer.ProcessXML(KestBMSXML::pfReadXMLIntoArrays, templ, out, nullptr, &back.data, &back.agent,
                                        &back.contn);
                  }),
                  "the mapper refused its own document");
    fuzz::require_same(note, back.data.array()(4).text(), "plain field");
    fuzz::require_same(note, back.agent.array()(1).text(), "agent field");
    return 0;
}
