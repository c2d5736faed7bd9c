#include "engine/framework/core/bridge_records.h"

namespace engine {

void put_record(rt::ByteWriter& w, const CoverageRecord& r) {
    w.put(r.IssueAge);
    w.put(r.SexCode);
    w.put_fixed(r.SexText, 9);
    w.put_fixed(r.Field3, 1);
    w.put(r.Amount);
    w.put(r.TableRating);
    w.put_fixed(r.TableCode, 2);
    w.put(r.MortalityMultiple);
    w.put(r.PermanentFlatExtra);
    w.put(r.FlatExtraYears);
    w.put(r.TemporaryFlatExtra);
    w.put(r.LastAge);
    w.put(r.RateClass);
    w.put_fixed(r.ClassText, 12);
    w.put(r.RatedFlag);
    w.put(r.Field20);
    w.put(r.Field22);
    w.put_fixed(r.Field21, 6);
    for (Single v : {r.Field15, r.Field16, r.Field17, r.Field18}) w.put(v);
}

void get_record(rt::ByteReader& in, CoverageRecord& r) {
    in.get(r.IssueAge);
    in.get(r.SexCode);
    r.SexText = in.get_fixed(9);
    r.Field3 = in.get_fixed(1);
    in.get(r.Amount);
    in.get(r.TableRating);
    r.TableCode = in.get_fixed(2);
    in.get(r.MortalityMultiple);
    in.get(r.PermanentFlatExtra);
    in.get(r.FlatExtraYears);
    in.get(r.TemporaryFlatExtra);
    in.get(r.LastAge);
    in.get(r.RateClass);
    r.ClassText = in.get_fixed(12);
    in.get(r.RatedFlag);
    in.get(r.Field20);
    in.get(r.Field22);
    r.Field21 = in.get_fixed(6);
    for (Single* v : {&r.Field15, &r.Field16, &r.Field17, &r.Field18}) in.get(*v);
}

void put_record(rt::ByteWriter& w, const BenefitRecord& r) {
    w.put_fixed(r.Field0, 9);
    w.put(r.Amount);
    w.put(r.Unprinted1);
    w.put(r.Field2);
    w.put_fixed(r.Field3, 25);
    w.put_fixed(r.Field4, 3);
    w.put(r.Field5);
    w.put_fixed(r.Unprinted2, 200);
}

void get_record(rt::ByteReader& in, BenefitRecord& r) {
    r.Field0 = in.get_fixed(9);
    in.get(r.Amount);
    in.get(r.Unprinted1);
    in.get(r.Field2);
    r.Field3 = in.get_fixed(25);
    r.Field4 = in.get_fixed(3);
    in.get(r.Field5);
    r.Unprinted2 = in.get_fixed(200);
}

void put_record(rt::ByteWriter& w, const RiderRecord& r) {
    w.put_fixed(r.RiderCode, 5);
    w.put_fixed(r.Field1, 132);
    w.put(r.ToAge);
    w.put(r.Field3);
    w.put(r.IssueRate);
    w.put(r.Field5);
    w.put(r.RateKey);
    w.put(r.Amount);
    w.put(r.Active);
    w.put(r.Field9);
    w.put(r.BenefitAmount);
    for (Double v : {r.Field11, r.Field12, r.Field13, r.Field14, r.Field15}) w.put(v);
    w.put(r.Field17);
    w.put_fixed(r.Field16, 49);
}

void get_record(rt::ByteReader& in, RiderRecord& r) {
    r.RiderCode = in.get_fixed(5);
    r.Field1 = in.get_fixed(132);
    in.get(r.ToAge);
    in.get(r.Field3);
    in.get(r.IssueRate);
    in.get(r.Field5);
    in.get(r.RateKey);
    in.get(r.Amount);
    in.get(r.Active);
    in.get(r.Field9);
    in.get(r.BenefitAmount);
    for (Double* v : {&r.Field11, &r.Field12, &r.Field13, &r.Field14, &r.Field15}) in.get(*v);
    in.get(r.Field17);
    r.Field16 = in.get_fixed(49);
}

void put_record(rt::ByteWriter& w, const CoverageReportRecord& r) {
    w.put(r.Field51);
    for (const std::string* s : {&r.Field52, &r.Field53, &r.Field54, &r.Field55, &r.Field56}) w.put_string(*s);
    w.put(r.Field57);
    w.put_string(r.Field58);
    w.put(r.Field64);
    for (const std::string* s : {&r.Field65, &r.Field66, &r.Field67, &r.Field68}) w.put_string(*s);
    w.put(r.Field59);
    w.put(r.Field60);
    w.put(r.Field62);
    w.put_fixed(r.Unprinted, 180);
}

void get_record(rt::ByteReader& in, CoverageReportRecord& r) {
    in.get(r.Field51);
    for (std::string* s : {&r.Field52, &r.Field53, &r.Field54, &r.Field55, &r.Field56}) *s = in.get_string();
    in.get(r.Field57);
    r.Field58 = in.get_string();
    in.get(r.Field64);
    for (std::string* s : {&r.Field65, &r.Field66, &r.Field67, &r.Field68}) *s = in.get_string();
    in.get(r.Field59);
    in.get(r.Field60);
    in.get(r.Field62);
    r.Unprinted = in.get_fixed(180);
}

}  // namespace engine
