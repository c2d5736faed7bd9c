#include "engine/framework/core/bridge_records.h"

#include "engine/framework/core/record_fields.h"

namespace engine {

namespace {

template <class IO, class R>
void coverage_fields(IO& io, R& r) {
    io.number(r.IssueAge);
    io.number(r.SexCode);
    io.fixed(r.SexText, 9);
    io.fixed(r.Field3, 1);
    io.number(r.Amount);
    io.number(r.TableRating);
    io.fixed(r.TableCode, 2);
    io.number(r.MortalityMultiple);
    io.number(r.PermanentFlatExtra);
    io.number(r.FlatExtraYears);
    io.number(r.TemporaryFlatExtra);
    io.number(r.LastAge);
    io.number(r.RateClass);
    io.fixed(r.ClassText, 12);
    io.number(r.RatedFlag);
    io.number(r.Field20);
    io.number(r.Field22);
    io.fixed(r.Field21, 6);
    io.number(r.Field15);
    io.number(r.Field16);
    io.number(r.Field17);
    io.number(r.Field18);
}

template <class IO, class R>
void benefit_fields(IO& io, R& r) {
    io.fixed(r.Field0, 9);
    io.number(r.Amount);
    io.number(r.Unprinted1);
    io.number(r.Field2);
    io.fixed(r.Field3, 25);
    io.fixed(r.Field4, 3);
    io.number(r.Field5);
    io.fixed(r.Unprinted2, 200);
}

template <class IO, class R>
void rider_fields(IO& io, R& r) {
    io.fixed(r.RiderCode, 5);
    io.fixed(r.Field1, 132);
    io.number(r.ToAge);
    io.number(r.Field3);
    io.number(r.IssueRate);
    io.number(r.Field5);
    io.number(r.RateKey);
    io.number(r.Amount);
    io.number(r.Active);
    io.number(r.Field9);
    io.number(r.BenefitAmount);
    io.number(r.Field11);
    io.number(r.Field12);
    io.number(r.Field13);
    io.number(r.Field14);
    io.number(r.Field15);
    io.number(r.Field17);
    io.fixed(r.Field16, 49);
}

template <class IO, class R>
void coverage_report_fields(IO& io, R& r) {
    io.number(r.Field51);
    io.text(r.Field52);
    io.text(r.Field53);
    io.text(r.Field54);
    io.text(r.Field55);
    io.text(r.Field56);
    io.number(r.Field57);
    io.text(r.Field58);
    io.number(r.Field64);
    io.text(r.Field65);
    io.text(r.Field66);
    io.text(r.Field67);
    io.text(r.Field68);
    io.number(r.Field59);
    io.number(r.Field60);
    io.number(r.Field62);
    io.fixed(r.Unprinted, 180);
}

}  // namespace

void put_record(rt::ByteWriter& w, const CoverageRecord& r) {
    FieldsOut out(w);
    coverage_fields(out, r);
}

void get_record(rt::ByteReader& in, CoverageRecord& r) {
    FieldsIn from(in);
    coverage_fields(from, r);
}

void put_record(rt::ByteWriter& w, const BenefitRecord& r) {
    FieldsOut out(w);
    benefit_fields(out, r);
}

void get_record(rt::ByteReader& in, BenefitRecord& r) {
    FieldsIn from(in);
    benefit_fields(from, r);
}

void put_record(rt::ByteWriter& w, const RiderRecord& r) {
    FieldsOut out(w);
    rider_fields(out, r);
}

void get_record(rt::ByteReader& in, RiderRecord& r) {
    FieldsIn from(in);
    rider_fields(from, r);
}

void put_record(rt::ByteWriter& w, const CoverageReportRecord& r) {
    FieldsOut out(w);
    coverage_report_fields(out, r);
}

void get_record(rt::ByteReader& in, CoverageReportRecord& r) {
    FieldsIn from(in);
    coverage_report_fields(from, r);
}

}  // namespace engine
