#pragma once
// What the two mapper harnesses share: the classes the mapper creates by name, a template of
// a client party and an agent with a type-code table, and the three arrays a caller passes.
#include <string>

#include "fuzz/fuzz_support.h"
#include "libs/dataexchange/xmlmapper/cls_xml.h"
#include "libs/util/fileio/fileio_classes.h"
#include "libs/util/guid/cls_guid.h"
#include "libs/util/string/string_classes.h"
#include "platform/xml/dom_document.h"
#include "runtime/variant.h"

namespace fuzz {

inline void register_mapper_classes() {
    static const bool registered = [] {
        plat::RegisterClasses();
        KestBMSString::RegisterClasses();
        KestBMSGuid::RegisterClasses();
        KestBMSFileIO::RegisterClasses();
        msxml::RegisterClasses();
        return true;
    }();
    (void)registered;
}

inline constexpr const char* kClientTemplate = R"(<?xml version="1.0"?>
<MapTemplate ROOT_ELEMENT="TXLife">
  <STEPS><Step>CLIENT</Step><Step>AGENT</Step></STEPS>
  <CLIENT ID="Party">
    <Party SHOW_ID="PARTY_ID" CLOSE_ELEMENT="NO"/>
    <FirstName INDEX="1" ARRAY="DATA"/>
    <LastName INDEX="1" ARRAY="DATA"/>
    <City INDEX="2" ARRAY="DATA"/>
    <Gender TC="GENDER" INDEX="3" ARRAY="DATA"/>
    <Note INDEX="4" ARRAY="DATA"/>
    <ControlNumber INDEX="1" ARRAY="CONTN"/>
    <WRITENODE VALUE="/Party"/>
  </CLIENT>
  <AGENT ID="Producer">
    <Producer CLOSE_ELEMENT="NO"/>
    <AgentName INDEX="1" ARRAY="AGENT"/>
    <WRITENODE VALUE="/Producer"/>
  </AGENT>
  <GENDER>
    <Item KEST="M" FOREIGN="1" TEXT="Male"/>
    <Item KEST="F" FOREIGN="2" TEXT="Female"/>
  </GENDER>
</MapTemplate>
)";

struct MapperArrays {
    rt::Variant data = rt::VarArray(rt::VarType::String, {{0, 4}});
    rt::Variant agent = rt::VarArray(rt::VarType::String, {{0, 1}});
    rt::Variant contn = rt::VarArray(rt::VarType::Single, {{0, 1}});
};

}  // namespace fuzz
