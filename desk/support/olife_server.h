#pragma once
// The OLifE client server of an installation, as the workbench calls it: the server object,
// its parties and error list, and its party selection dialog, each created by class name
// from the prefix the registry holds. The server is not part of the suite (it has no Linux
// counterpart); these are the members the workbench relies on.
#include <memory>
#include <string>
#include <vector>

#include "platform/class_factory.h"
#include "runtime/variant.h"

namespace desk {

class OLifeCallBack;

// Object type of a party.
inline constexpr rt::Long kOLifeParty = 6;
// Type code of a person.
inline constexpr rt::Long kOLifePerson = 1;

struct OLifeSecurity {
    std::string Userid, Password;
    rt::Long MachineID = 0;
};

struct OLifeErrorItem {
    rt::Long OliNumber = 0;
    std::string OliSource, OliDescription;
};

class OLifeParty {
public:
    virtual ~OLifeParty() = default;
    virtual rt::Long PartyID() = 0;
    virtual rt::Long TypeCode() = 0;
    virtual std::string LastName() = 0;
    virtual std::string FirstName() = 0;
    virtual rt::Variant Age() = 0;
    virtual rt::Long Gender() = 0;
    virtual void Gender(rt::Long code) = 0;
    virtual rt::Long ResidenceState() = 0;
    virtual void ResidenceState(rt::Long code) = 0;
    virtual void OLIReload() = 0;
    virtual void OLILock(rt::Long mode) = 0;
    virtual void OLIUpdate() = 0;
    virtual void OLIUnLock() = 0;
};

class OLifeServer : public plat::ComObject {
public:
    virtual std::shared_ptr<OLifeSecurity> OliRequestSecurity() = 0;
    virtual rt::Long OliRegister(const std::string& title) = 0;
    virtual void OliSetCallBack(std::shared_ptr<OLifeCallBack> callback) = 0;
    // OliErrors, and its OliClear.
    virtual std::vector<OLifeErrorItem> OliErrors() = 0;
    virtual void OliClearErrors() = 0;
    virtual void OliUnregister() = 0;
    virtual void OliRequestObject(rt::Long object_type, const rt::Variant& object_id) = 0;
    // Parties(key): none when the server holds no party under the key; PartyList enumerates.
    virtual std::shared_ptr<OLifeParty> Parties(const std::string& key) = 0;
    virtual std::vector<std::shared_ptr<OLifeParty>> PartyList() = 0;
    virtual rt::Long ActiveParty() = 0;
};

class OLifeField {
public:
    virtual ~OLifeField() = default;
    virtual rt::Variant FieldValue() = 0;
};

class OLifeRecordSet {
public:
    virtual ~OLifeRecordSet() = default;
    virtual rt::Long RecordCount() = 0;
    virtual std::vector<std::shared_ptr<OLifeField>> RSFields() = 0;
    virtual void OliMoveNext() = 0;
};

class OLifeSelectPartyDialog : public plat::ComObject {
public:
    // None when the user chose nobody.
    virtual std::shared_ptr<OLifeRecordSet> OliOpen(OLifeServer& server) = 0;
};

}  // namespace desk
