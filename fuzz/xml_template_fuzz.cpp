// The XML mapper's template: any text taken as the template that writes a client and that
// reads a small document back. A template is the carrier's own file, so a damaged one may
// fail in any of the mapper's errors, never in a crash or a hang.
#include "fuzz/xml_mapper_case.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::register_mapper_classes();
    fuzz::Input in(data, size);
    const std::string folder = fuzz::fresh_folder("xml_template");
    const std::string templ = folder + "/Template.xml", document = folder + "/Document.xml";
    fuzz::put_file(templ, in.rest());
    fuzz::put_file(document, "<TXLife><Party id='Party_1'><FirstName>John</FirstName><LastName>Smith</LastName>"
                             "<Gender tc='1'>Male</Gender><Note>A &amp; B</Note></Party></TXLife>");
    fuzz::MapperArrays arrays;
    arrays.data.array().set({1}, "Smith, John");
    arrays.data.array().set({3}, "M");
    KestBMSXML::clsXML xml;
    std::string text;
    fuzz::runs([&] {
        xml.ProcessXML(KestBMSXML::pfWriteXMLFromArrays, templ, "", &text, &arrays.data, &arrays.agent, &arrays.contn);
    });
    fuzz::runs([&] {
        xml.ProcessXML(KestBMSXML::pfReadXMLIntoArrays, templ, document, nullptr, &arrays.data, &arrays.agent,
                       &arrays.contn);
    });
    return 0;
}
