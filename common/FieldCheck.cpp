/*
 * Decides whether typed texts may be stored, and words the message when they may not. Numbers and
 * dates go through checkField, which measures a text against its FieldRule and gives back the
 * value to keep; free texts go through checkText, which looks only at blankness and width.
 * ColumnWidths supplies widths from the table's own structure, and typedTextsFit runs a whole set
 * of texts against them. Each refusal fills a FieldFailure, which showFieldFailure puts in front
 * of the user.
 */
#include "common/FieldCheck.h"

#include "framework/DateHelpers.h"
#include "framework/TableStructure.h"
#include "framework/vokComponent.h"
#include "framework/vokDatabase.h"
#include "framework/vokLanguageDictionary.h"

namespace {

// The stored columns of these fields are 15 characters wide; a longer text cannot be kept
// whole, even with leading zeros that leave its value within the bounds.
constexpr int kMaximumLength = 15;

}

// Each entry gives the minimum, the maximum and the most decimals allowed. A quantity is the one
// kind that may be negative. A date has no numeric bounds and gets the empty value; checkField
// reads it by another way.
DecimalBounds fieldKindBounds(FieldKind kind)
{
    switch (kind) {
    case FieldKind::WholeNumber:
        return { 0, 999999999, 0 };
    case FieldKind::Money:
        return { 0, 999999999.99, 2 };
    case FieldKind::Rate:
        return { 0, 99999, 6 };
    case FieldKind::Quantity:
        return { -999999, 999999, 3 };
    case FieldKind::Gallons:
        return { 0, 9999999.999, 3 };
    case FieldKind::Hour:
        return { 0, 23, 0 };
    case FieldKind::Minute:
        return { 0, 59, 0 };
    case FieldKind::Percentage:
        return { 0, 100, 6 };
    case FieldKind::Date:
        break;
    }
    return {};
}

namespace {

const char16_t* kindNoun(FieldKind kind)
{
    switch (kind) {
    case FieldKind::WholeNumber:
        return u"a whole number";
    case FieldKind::Money:
        return u"an amount of money";
    case FieldKind::Rate:
        return u"a rate";
    case FieldKind::Quantity:
        return u"a quantity";
    case FieldKind::Gallons:
        return u"a number of gallons";
    case FieldKind::Hour:
        return u"an hour";
    case FieldKind::Minute:
        return u"a minute";
    case FieldKind::Percentage:
        return u"a percentage";
    case FieldKind::Date:
        break;
    }
    return u"a date";
}

const char16_t* decimalsText(int decimals)
{
    switch (decimals) {
    case 1:
        return u"one decimal";
    case 2:
        return u"two decimals";
    case 3:
        return u"three decimals";
    case 4:
        return u"four decimals";
    case 6:
        return u"six decimals";
    default:
        return u"the decimals allowed";
    }
}

// Money shows its cents; other bounds without decimals when they are whole.
vokString boundText(FieldKind kind, double bound, int decimals)
{
    // A rate's maximum shows as "99999" although six decimals are allowed, while gallons show
    // "9999999.999". The casts to long hold because the bounds set for the kinds stay below 2^31.
    if (decimals == 0 || (kind != FieldKind::Money && bound == static_cast<double>(static_cast<long>(bound))))
        return vokString(static_cast<long>(bound));
    return vokString(bound, decimals);
}

// A real day typed as the display pattern shows it ("mm/dd/yyyy" in the setup's order), or as
// a date field gives it: YYYYMMDD.
bool readDisplayDate(const vokString& text, vokString& stored)
{
    // Eight characters are taken as YYYYMMDD and nothing else: "1/2/2024" is also eight long and
    // fails at its first slash.
    if (text.length() == 8) {
        stored = text;
        for (int index = 0; index < text.length(); ++index) {
            if (!text.isDigitAt(index))
                return false;
        }
        return isValidDateText(stored);
    }
    vokString pattern = getDateFormatPattern();
    if (text.length() != pattern.length())
        return false;
    // Slashes must stand where the pattern has them and digits everywhere else, so with mm/dd/yyyy
    // a day or month needs its leading zero: "1/12/2024" is already too short.
    for (int index = 0; index < text.length(); ++index) {
        bool separator = pattern.charAt(index) == u'/';
        if (separator ? text.charAt(index) != u'/' : !text.isDigitAt(index))
            return false;
    }
    stored = parseDisplayDate(text);
    // The right shape is not yet a real day: "02/30/2024" gets through the loop and is refused
    // here.
    return stored.length() == 8 && isValidDateText(stored);
}

}

FieldRule::FieldRule(const vokString& fieldName, FieldKind fieldKind, FieldEntry fieldEntry)
    : field(fieldName)
    , kind(fieldKind)
    , entry(fieldEntry)
    , bounds(fieldKindBounds(fieldKind))
{
}

vokString FieldFailure::text() const
{
    // For a field named Hour with the hour kind this reads: The field "Hour" takes an hour from 0
    // to 23.
    vokString result = vokString(u"The field \"") + field + u"\"";
    result += empty ? u" must be filled in: it takes " : u" takes ";
    return result + takes + u".";
}

vokString captionFieldName(const vokString& caption)
{
    // Translated with its colon still on, as the caption is written, and stripped afterwards, so
    // that the message names the field without it.
    vokString name = translate(caption);
    while (name.length() > 0 && name.charAt(name.length() - 1) == u':')
        name.truncate(name.length() - 1);
    return name.trim();
}

vokString describeFieldRule(const FieldRule& rule)
{
    // Answered before the bounds are touched, since they mean nothing for a date.
    if (rule.kind == FieldKind::Date) {
        vokString pattern = getDateFormatPattern();
        return vokString(u"a real day, typed as ") + pattern.toUpper();
    }
    const DecimalBounds& bounds = rule.bounds;
    vokString result = rule.noun ? rule.noun : kindNoun(rule.kind);
    // Money gives "an amount of money from 0.00 to 999999999.99, with at most two decimals".
    result += vokString(u" from ") + boundText(rule.kind, bounds.minimum, bounds.maximumDecimals) + u" to "
        + boundText(rule.kind, bounds.maximum, bounds.maximumDecimals);
    if (bounds.maximumDecimals > 0)
        result += vokString(u", with at most ") + decimalsText(bounds.maximumDecimals);
    return result;
}

bool checkField(const FieldRule& rule, const vokString& text, FieldValue& value, FieldFailure& failure)
{
    // Cleared first, so a blank optional field gives an empty value and not what the caller's
    // variable held before.
    value = FieldValue();
    vokString trimmed = text;
    trimmed.trim();
    bool passed = false;
    if (trimmed.length() == 0) {
        // A blank text passes only for an optional field and is never handed to the number or date
        // reader.
        passed = rule.entry == FieldEntry::Optional;
    } else if (trimmed.length() <= kMaximumLength) {
        if (rule.kind == FieldKind::Date) {
            passed = readDisplayDate(trimmed, value.text);
        } else if (readPlainDecimal(trimmed, rule.bounds, value.number)) {
            passed = true;
            value.text = trimmed;
        }
    }
    // A text within the bounds can still be wider than its column ("0000000001"), which would
    // cut it; blanks alone are no value to keep.
    bool fits = trimmed.length() == 0 || rule.width <= 0 || text.length() <= rule.width;
    // The width is measured on the text as typed, blanks included: with a width of 5, "  12  " is
    // refused although its trimmed value has two characters.
    if (!passed || !fits) {
        // The reader may already have filled in a number or text before the refusal, and the
        // caller must not find it.
        value = FieldValue();
        failure.field = rule.field;
        failure.takes = describeFieldRule(rule);
        // The width is mentioned only when the value itself was fine; otherwise it would hide the
        // real reason.
        if (passed)
            failure.takes += vokString(u", in at most ") + vokString(static_cast<long>(rule.width)) + u" characters";
        failure.empty = trimmed.length() == 0;
        return false;
    }
    value.empty = trimmed.length() == 0;
    return true;
}

bool checkField(const FieldRule& rule, const vokString& text, FieldFailure& failure)
{
    FieldValue value;
    return checkField(rule, text, value, failure);
}

bool checkTextFits(const vokString& field, const vokString& text, int width, FieldFailure& failure)
{
    // Optional lets a blank text through, which leaves the width as the only ground for refusal.
    return checkText(field, text, width, FieldEntry::Optional, failure);
}

bool checkText(const vokString& field, const vokString& text, int width, FieldEntry entry, FieldFailure& failure)
{
    vokString trimmed = text;
    bool blank = trimmed.trim().length() == 0;
    // A width of 0 or less means no limit. Blanks count, since the text is measured untrimmed.
    bool fits = width <= 0 || text.length() <= width;
    if (fits && !(blank && entry == FieldEntry::Required))
        return true;
    failure = FieldFailure();
    failure.field = field;
    // Only two cases get this far, too wide or blank though required, so a text that fits must be
    // the blank one. A blank text that is also too wide is reported as too wide.
    failure.empty = fits;
    failure.takes = width > 0 ? vokString(u"a text of at most ") + vokString(static_cast<long>(width)) + u" characters"
                              : vokString(u"a text");
    return false;
}

void showFieldFailure(vokComponent& owner, const FieldFailure& failure)
{
    owner.showError(failure.text(), kFieldFailureCaption, 0);
}

ColumnWidths::ColumnWidths(vokDatabase* database, const vokString& table)
    : m_database(database)
    , m_structure(std::make_unique<TableStructure>())
{
    // Without a database or a readable table the structure is dropped, and its absence is what
    // tells of() that no width is known.
    if (!m_database || m_database->GetTableInformation(m_structure.get(), table) != 1)
        m_structure.reset();
}

// Defined here, where TableStructure is a complete type, as deleting it through the smart pointer
// requires.
ColumnWidths::~ColumnWidths() = default;

int ColumnWidths::of(const vokString& column) const
{
    int width = 0;
    int offset = 0;
    // Gives 0 when the structure or the column cannot be read. checkText takes 0 as no limit, so
    // an unknown column lets a text of any length pass.
    if (!m_structure || m_database->GetColumnSizeAndOffset(m_structure.get(), column, &width, &offset) != 1)
        return 0;
    return width > 0 ? width : 0;
}

bool ColumnWidths::fits(const vokString& column, const vokString& text, const vokString& field, FieldFailure& failure) const
{
    return fits(column, text, field, FieldEntry::Optional, failure);
}

bool ColumnWidths::fits(const vokString& column, const vokString& text, const vokString& field, FieldEntry entry,
    FieldFailure& failure) const
{
    return checkText(field, text, of(column), entry, failure);
}

bool typedTextsFit(vokDatabase* database, const vokString& table, std::span<const TypedText> texts, FieldFailure& failure)
{
    // Built once for the whole set, so the table's structure is read a single time however many
    // texts follow.
    const ColumnWidths widths(database, table);
    for (const TypedText& typed : texts) {
        // The first text that does not fit ends the check, so failure describes that one and the
        // order of texts decides which is reported. An empty set passes.
        if (!widths.fits(typed.column, typed.text, captionFieldName(typed.caption), typed.entry, failure))
            return false;
    }
    return true;
}
