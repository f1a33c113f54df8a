/*
 * Checks the rules that turn typed text into a field's value, or into a sentence telling the user
 * what the field takes. A FieldRule holds the field's name, kind and entry, and a test may then
 * narrow its bounds, width or noun. checkField reads the text by that rule and fills a value when
 * it accepts or a failure when it refuses. Free texts go through checkTextFits and checkText,
 * which look at length and blanks instead of a number. The failure sentences are compared word for
 * word, so a change of wording has to be made here too.
 */
#include "common/FieldCheck.h"

#include "support/DateOrderSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// For a refused text the number and the stored text are not compared, so those rows just hold 0
// and "".
struct Case {
    const char* name;
    FieldKind kind;
    FieldEntry entry;
    const char16_t* text;
    bool accepted;
    // A date leaves this at 0, as its result is in the text alone.
    double number; // when accepted
    // Blanks around the entry are dropped, so " 42 " is kept as "42", but the digits stay as
    // typed: ".5" and "0.184000" are not rewritten.
    const char* stored; // when accepted: the text kept (a date as YYYYMMDD)
};

// A number is refused for its form as well as its size: "4.0" is no whole number, "1e5" and "1,50"
// are no money, and "1.005" has a decimal too many. Dates must exist in the calendar, so
// 02/29/2024 is taken and 02/29/2023 is not, and the eight-digit form gets the same check.
TEST(FieldCheckTest, EachKindTakesItsPlainFormWithinItsBoundsAndNothingElse)
{
    // A text can be refused although its value is in range: the rate "0000000000000001" is worth 1
    // but has sixteen characters. An empty optional field is accepted with the number 0, so a
    // caller has to look at the value's empty flag to tell it from a typed 0.
    const Case cases[] = {
        { "whole number", FieldKind::WholeNumber, FieldEntry::Optional, u" 42 ", true, 42, "42" },
        { "whole number with a point", FieldKind::WholeNumber, FieldEntry::Optional, u"4.0", false, 0, "" },
        { "whole number with a trailing point", FieldKind::WholeNumber, FieldEntry::Optional, u"4.", false, 0, "" },
        { "whole number too large", FieldKind::WholeNumber, FieldEntry::Optional, u"1000000000", false, 0, "" },
        { "empty optional", FieldKind::WholeNumber, FieldEntry::Optional, u"  ", true, 0, "" },
        { "empty required", FieldKind::Rate, FieldEntry::Required, u"", false, 0, "" },
        { "money", FieldKind::Money, FieldEntry::Optional, u"12.50", true, 12.5, "12.50" },
        { "money letters first", FieldKind::Money, FieldEntry::Optional, u"ABC12.50", false, 0, "" },
        { "money letters after", FieldKind::Money, FieldEntry::Optional, u"12abc", false, 0, "" },
        { "money three decimals", FieldKind::Money, FieldEntry::Optional, u"1.005", false, 0, "" },
        { "money negative", FieldKind::Money, FieldEntry::Optional, u"-20", false, 0, "" },
        { "money exponent", FieldKind::Money, FieldEntry::Optional, u"1e5", false, 0, "" },
        { "money comma", FieldKind::Money, FieldEntry::Optional, u"1,50", false, 0, "" },
        { "money leading point", FieldKind::Money, FieldEntry::Optional, u".5", true, 0.5, ".5" },
        { "rate of six decimals", FieldKind::Rate, FieldEntry::Required, u"0.184000", true, 0.184, "0.184000" },
        { "rate of twenty-one digits", FieldKind::Rate, FieldEntry::Optional, u"123456789012345678901", false, 0, "" },
        { "leading zeros past the column", FieldKind::Rate, FieldEntry::Optional, u"0000000000000001", false, 0, "" },
        { "quantity negative", FieldKind::Quantity, FieldEntry::Optional, u"-3", true, -3, "-3" },
        { "quantity of fourteen digits", FieldKind::Quantity, FieldEntry::Optional, u"99999999999999", false, 0, "" },
        { "gallons", FieldKind::Gallons, FieldEntry::Optional, u"1000.125", true, 1000.125, "1000.125" },
        { "gallons of twenty digits", FieldKind::Gallons, FieldEntry::Optional, u"99999999999999999999", false, 0, "" },
        { "gallons nan", FieldKind::Gallons, FieldEntry::Optional, u"nan", false, 0, "" },
        { "date typed", FieldKind::Date, FieldEntry::Optional, u"02/29/2024", true, 0, "20240229" },
        { "date from a date field", FieldKind::Date, FieldEntry::Optional, u"20240229", true, 0, "20240229" },
        { "month 13, day 45", FieldKind::Date, FieldEntry::Optional, u"13/45/2020", false, 0, "" },
        { "stored month 13", FieldKind::Date, FieldEntry::Optional, u"20201345", false, 0, "" },
        { "February 29th of a common year", FieldKind::Date, FieldEntry::Optional, u"02/29/2023", false, 0, "" },
        { "dashes", FieldKind::Date, FieldEntry::Optional, u"02-28-2023", false, 0, "" },
        { "a blank in a date field", FieldKind::Date, FieldEntry::Optional, u"2024 1 3", false, 0, "" },
        { "hour 23", FieldKind::Hour, FieldEntry::Optional, u"23", true, 23, "23" },
        { "hour 25", FieldKind::Hour, FieldEntry::Optional, u"25", false, 0, "" },
        { "minute 59", FieldKind::Minute, FieldEntry::Optional, u"59", true, 59, "59" },
        { "minute 99", FieldKind::Minute, FieldEntry::Optional, u"99", false, 0, "" },
        { "percentage of six decimals", FieldKind::Percentage, FieldEntry::Optional, u"8.875", true, 8.875, "8.875" },
        { "percentage over a whole", FieldKind::Percentage, FieldEntry::Optional, u"100.5", false, 0, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both are made anew for each case, so nothing from the case before can satisfy the
        // checks.
        FieldValue value;
        FieldFailure failure;
        bool accepted = checkField(FieldRule(u"Field", c.kind, c.entry), c.text, value, failure);
        EXPECT_EQ(accepted, c.accepted);
        if (accepted) {
            EXPECT_DOUBLE_EQ(value.number, c.number);
            EXPECT_EQ(value.text.toUtf8(), c.stored);
        } else {
            EXPECT_EQ(failure.field.toUtf8(), "Field");
            // A refused text must leave the value marked empty, so it cannot be taken for a typed
            // 0.
            EXPECT_TRUE(value.empty);
        }
    }
}

// The sentence is put together from the rule: name, noun, bounds and number of decimals. It does
// not say which part of the text was wrong, so "1e9" and a quantity out of range get the same
// words. An empty required field is told "must be filled in" ahead of the same description.
TEST(FieldCheckTest, AFailureNamesTheFieldAndWhatItTakes)
{
    struct Message {
        const char* name;
        FieldRule rule;
        const char16_t* text;
        const char* shown;
    };
    FieldRule percent(u"Tax Code Rate", FieldKind::Rate, FieldEntry::Required);
    // Only the upper bound changes; the lower bound of 0 and the six decimals still come from the
    // kind, which gives "a rate from 0 to 100, with at most six decimals".
    percent.bounds.maximum = 100;
    FieldRule depth(u"Tank Depth", FieldKind::Gallons);
    // The noun replaces "a number of gallons" in the sentence, while the bounds and decimals of
    // the kind stay. It must be set before the table below, which copies the rule.
    depth.noun = u"a depth";
    const Message messages[] = {
        { "money", FieldRule(u"Hourly Pay Rate", FieldKind::Money), u"ABC12.50",
            "The field \"Hourly Pay Rate\" takes an amount of money from 0.00 to 999999999.99, with at most two "
            "decimals." },
        { "whole number", FieldRule(u"Sold Units", FieldKind::WholeNumber), u"x",
            "The field \"Sold Units\" takes a whole number from 0 to 999999999." },
        { "an empty required rate", percent, u"",
            "The field \"Tax Code Rate\" must be filled in: it takes a rate from 0 to 100, with at most six decimals." },
        { "quantity", FieldRule(u"Quantity of Soda", FieldKind::Quantity), u"1e9",
            "The field \"Quantity of Soda\" takes a quantity from -999999 to 999999, with at most three decimals." },
        { "gallons", FieldRule(u"Diesel Stick Reading", FieldKind::Gallons), u"abc",
            "The field \"Diesel Stick Reading\" takes a number of gallons from 0 to 9999999.999, with at most three "
            "decimals." },
        { "date", FieldRule(u"Date Of Birth", FieldKind::Date), u"13/45/2020",
            "The field \"Date Of Birth\" takes a real day, typed as MM/DD/YYYY." },
        { "hour", FieldRule(u"End Hour", FieldKind::Hour), u"25", "The field \"End Hour\" takes an hour from 0 to 23." },
        { "minute", FieldRule(u"End Minute", FieldKind::Minute), u"99",
            "The field \"End Minute\" takes a minute from 0 to 59." },
        { "a noun of the field's own", depth, u"ABC",
            "The field \"Tank Depth\" takes a depth from 0 to 9999999.999, with at most three decimals." },
    };
    for (const Message& m : messages) {
        SCOPED_TRACE(m.name);
        FieldFailure failure;
        // This overload gives no value back, for callers that only need to know whether the text
        // is valid.
        ASSERT_FALSE(checkField(m.rule, m.text, failure));
        EXPECT_EQ(failure.text().toUtf8(), m.shown);
    }
}

// The width is measured on the text as typed, before blanks are dropped. " 000000001 " holds nine
// digits, but its two blanks make it 11 characters, one more than the 10 allowed.
TEST(FieldCheckTest, ANumberFitsItsColumnAsItIsWritten)
{
    FieldRule hours(u"Earned Hours", FieldKind::Quantity);
    // Setting a width also adds "in at most 10 characters" to the end of the failure's sentence.
    hours.width = 10;
    FieldValue value;
    FieldFailure failure;
    EXPECT_TRUE(checkField(hours, u"0000000001", value, failure));
    // A text of blanks alone is an empty entry and is accepted, although it is longer than the
    // width.
    EXPECT_TRUE(checkField(hours, u"            ", value, failure));
    for (const char16_t* text : { u"00000000001", u" 000000001 " }) {
        SCOPED_TRACE(vokString(text).toUtf8());
        ASSERT_FALSE(checkField(hours, text, value, failure));
        EXPECT_TRUE(value.empty);
        EXPECT_EQ(failure.text().toUtf8(),
            "The field \"Earned Hours\" takes a quantity from -999999 to 999999, with at most three decimals, in at "
            "most 10 characters.");
    }
}

// A text that is too long is refused, not cut: 10 characters fill the width exactly, and the
// eleventh makes it fail. An empty text fits, as this check does not ask for an entry.
TEST(FieldCheckTest, AFreeTextFitsItsColumnWholeOrIsNamed)
{
    FieldFailure failure;
    EXPECT_TRUE(checkTextFits(u"Login Username", vokString(std::u16string(10, u'A').c_str()), 10, failure));
    EXPECT_TRUE(checkTextFits(u"Login Username", u"", 10, failure));
    ASSERT_FALSE(checkTextFits(u"Login Username", vokString(std::u16string(11, u'A').c_str()), 10, failure));
    EXPECT_EQ(failure.text().toUtf8(), "The field \"Login Username\" takes a text of at most 10 characters.");
}

TEST(FieldCheckTest, ARequiredNameHoldsMoreThanBlanks)
{
    // Hides the Case of the same name above for the length of this test.
    struct Case {
        const char* name;
        const char16_t* text;
        FieldEntry entry;
        // A width of 0 stands for a width not known; the sentence then leaves out the number of
        // characters.
        int width;
        const char* shown; // empty: taken
    } cases[] = {
        { "a name", u"Cash", FieldEntry::Required, 40, "" },
        { "empty", u"", FieldEntry::Required, 40,
            "The field \"Asset Type\" must be filled in: it takes a text of at most 40 characters." },
        { "blanks", u"   ", FieldEntry::Required, 40,
            "The field \"Asset Type\" must be filled in: it takes a text of at most 40 characters." },
        { "blanks of an optional text", u"   ", FieldEntry::Optional, 40, "" },
        { "too long", u"ABCDE", FieldEntry::Required, 4, "The field \"Asset Type\" takes a text of at most 4 characters." },
        { "a width not known", u"", FieldEntry::Required, 0, "The field \"Asset Type\" must be filled in: it takes a text." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FieldFailure failure;
        bool taken = checkText(u"Asset Type", c.text, c.width, c.entry, failure);
        // An empty expected sentence doubles as the expected verdict, so a row cannot ask for a
        // text to be taken and for a message at once.
        EXPECT_EQ(taken, std::string(c.shown).empty());
        if (!taken) {
            EXPECT_EQ(failure.text().toUtf8(), c.shown);
        }
    }
}

TEST(FieldCheckTest, DatesAreTypedInTheGeneralSetupsOrder)
{
    // The object needs a name so that the order holds until the test ends; a temporary would be
    // destroyed at the end of this statement, before the checks.
    ScopedDateOrder dayFirst(u"DAY", u"MONTH", u"YEAR");
    FieldRule rule(u"Hire Date", FieldKind::Date);
    FieldValue value;
    FieldFailure failure;
    ASSERT_TRUE(checkField(rule, u"31/01/2024", value, failure));
    // The stored form does not follow the typing order: day 31, month 01 and year 2024 become
    // 20240131, year first.
    EXPECT_EQ(value.text.toUtf8(), "20240131");
    EXPECT_FALSE(checkField(rule, u"01/31/2024", value, failure)) << "month 31 in this order";
    // The pattern in the sentence follows the order in force, where the earlier tests expect
    // MM/DD/YYYY.
    EXPECT_EQ(failure.text().toUtf8(), "The field \"Hire Date\" takes a real day, typed as DD/MM/YYYY.");
}

// The prefix "LBL_" and the closing colon are dropped and underscores become blanks, so that a
// screen's caption can be used as the name in a failure's sentence.
TEST(FieldCheckTest, ADictionaryCaptionGivesTheFieldsName)
{
    EXPECT_EQ(captionFieldName(u"LBL_Hourly_Pay_Rate:").toUtf8(), "Hourly Pay Rate");
    EXPECT_EQ(captionFieldName(u"LBL_Tax_Rate:").toUtf8(), "Tax Rate");
}

}
