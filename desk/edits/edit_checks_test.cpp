// The shared checks on their own: limits are inclusive, the messages are worded the same
// for every edit, and ratings are read as numbers or, for companies 5 to 7, as letters.
#include <gtest/gtest.h>

#include "desk/core/desk_globals.h"
#include "desk/edits/edit_checks.h"

namespace desk {
namespace {

class SharedChecks : public ::testing::Test {
protected:
    // The arrays get their bounds before a context is used, because a context keeps references to
    // them. GoogleTest builds a new fixture for each test, so no field carries over from another
    // test.
    void SetUp() override {
        data.redim(0, 999);
        values.redim(0, 22, 0, 120);
    }
    // Company 9 is outside 5 to 7, so ratings are read as numbers unless a test passes another
    // company.
    EditContext context(rt::Integer company = 9) { return EditContext(data, values, company); }

    rt::Array<std::string> data;
    rt::Array2<rt::Single> values;
};

TEST_F(SharedChecks, AgeLimitsAreInclusive) {
    struct Row {
        rt::Integer age;
        std::string subject, tail;
        rt::Integer level;
        std::string message;
    };
    // 85 and 18 are the limits themselves and pass; 86 and 17 are the first ages to fail. The
    // "Rider" subject ends in a line feed, which takes the place of the space before "not".
    for (const Row& r : {Row{85, "UL", "", kLevelNone, ""}, Row{18, "UL", "", kLevelNone, ""},
                         Row{86, "UL", "", kLevelError, "UL not available over age 85"},
                         Row{17, "UL", " in CA", kLevelError, "UL not available under age 18 in CA"},
                         Row{86, "Rider\n", "", kLevelError, "Rider\nnot available over age 85"}}) {
        EditContext c = context();
        c.subject = r.subject, c.tail = r.tail;
        c.tested_age = r.age, c.minimum_age = 18, c.maximum_age = 85;
        CheckAgeLimits(c);
        EXPECT_EQ(c.level, r.level) << r.age;
        EXPECT_EQ(c.message, r.message) << r.age;
    }
}

TEST_F(SharedChecks, TermAgeLimitsNameTheTermPeriod) {
    // Field 54 holds the term period that the message puts after the subject.
    data(54) = "20";
    EditContext c = context();
    c.subject = "TALMOR", c.tested_age = 17, c.minimum_age = 18, c.maximum_age = 65;
    CheckTermAgeLimits(c);
    EXPECT_EQ(c.message, "TALMOR 20 not available under age 18");
    c.tested_age = 66;
    CheckTermAgeLimits(c);
    EXPECT_EQ(c.message, "TALMOR 20 not available over age 65");
}

TEST_F(SharedChecks, AmountsPrintWithoutCents) {
    EditContext c = context();
    c.subject = "Rider amount", c.minimum_amount = 10000, c.maximum_amount = 250000;
    c.tested_amount = 250000;
    CheckAmountLimits(c);
    EXPECT_EQ(c.level, kLevelNone);
    // Half a dollar over the limit fails although the message prints the limit without cents: the
    // amount is not rounded before it is compared.
    c.tested_amount = 250000.50;
    CheckAmountLimits(c);
    EXPECT_EQ(c.message, "Rider amount cannot exceed $250,000");
    // The tail follows the amount directly, so the text brings its own comma and space.
    c.tested_amount = 9999, c.tail = ", which first happens in year 2";
    CheckAmountLimits(c);
    EXPECT_EQ(c.message, "Rider amount cannot be less than $10,000, which first happens in year 2");

    EditContext r = context();
    r.subject = "The amount is out of range", r.minimum_amount = 1, r.maximum_amount = 2, r.tested_amount = 3;
    CheckAmountRange(r);
    EXPECT_EQ(r.message, "The amount is out of range");
}

TEST_F(SharedChecks, TableRatingsByCompanyAndClass) {
    struct Row {
        rt::Integer company;
        const char* plan;
        const char* rate_class;
        const char* rating;
        bool over;
        const char* message;
    };
    // At a limit of 4 the rating 4 passes and 5 fails. Preferred alone is not read, but Rated
    // Preferred is. Five characters count as over without being converted. On UL a typed "d" is
    // upper-cased to the limit "D" and passes.
    for (const Row& r : {Row{9, "UL", "Non-Tobacco", "4", false, ""},
                         Row{9, "UL", "Non-Tobacco", "5", true, "WP not available when\rclient is over Table 4"},
                         Row{9, "UL", "Preferred", "9", false, ""},
                         Row{9, "UL", "Rated Preferred", "9", true, "WP not available when\rclient is over Table 4"},
                         Row{9, "TERM", "Standard", "12345", true, "WP not available when\rclient is over Table 4"},
                         Row{9, "TERM", "Preferred", "12345", false, ""},
                         Row{5, "UL", "Tobacco", "d", false, ""},
                         Row{5, "UL", "Tobacco", "e", true, "WP not available when\rclient is over Table D"},
                         Row{5, "TERM", "Standard", "12345", true, "WP not available when\rclient is over Table D"}}) {
        data(7) = r.plan, data(4) = r.rate_class, data(29) = r.rating;
        // A new context per row starts the rating at zero, so no row sees the rating of the row
        // before.
        EditContext c = context(r.company);
        c.subject = "WP", c.class_field = 4, c.rating_limit = 4;
        CheckTableRatingLimit(c);
        EXPECT_EQ(c.level == kLevelError, r.over) << r.company << r.plan << r.rate_class << r.rating;
        EXPECT_EQ(c.message, r.message) << r.company << r.plan << r.rate_class << r.rating;
    }
}

TEST_F(SharedChecks, AnAdditionalInsuredsRatingIsThreeFieldsOn) {
    // 131 plus 3 is 134, and 6 is over 4; a class field above 130 also changes "client" to
    // "additional insured" in the message.
    data(7) = "UL", data(131) = "Tobacco", data(134) = "6";
    EditContext c = context();
    c.subject = "AIR", c.class_field = 131, c.rating_limit = 4;
    CheckTableRatingLimit(c);
    EXPECT_EQ(c.rating_field, 134);
    EXPECT_EQ(c.message, "AIR not available when\radditional insured is over Table 4");
}

TEST_F(SharedChecks, InActuaryModeRatingsAreNotChecked) {
    data(7) = "UL", data(4) = "Tobacco", data(29) = "12";
    EditContext c = context();
    // A rating of 12 would fail against 4, but the check returns before it reads the rating.
    c.actuary = true, c.subject = "WP", c.class_field = 4, c.rating_limit = 4;
    CheckTableRatingLimit(c);
    EXPECT_EQ(c.level, kLevelNone);
}

}  // namespace
}  // namespace desk
