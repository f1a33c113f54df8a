#pragma once

// The numbers and dates a user types into a screen's fields, checked before a save writes
// anything: each kind of field takes a plain form within bounds, and a text it cannot hold
// fills a failure record that names the field and says what it takes.

#include "framework/PlainDecimal.h"
#include "framework/vokString.h"

#include <memory>
#include <span>

class vokComponent;
class vokDatabase;
struct TableStructure;

enum class FieldKind {
    WholeNumber, // digits only: 0 to 999999999
    Money, // at most two decimals: 0 to 999999999.99
    Rate, // a tax or percentage rate, at most six decimals: 0 to 99999
    Quantity, // a count of units, at most three decimals: -999999 to 999999
    Gallons, // at most three decimals: 0 to 9999999.999
    Date, // a real day, typed in the general setup's date order or given as YYYYMMDD by a date field
    Hour, // an hour of the clock: 0 to 23
    Minute, // a minute of the hour: 0 to 59
    Percentage, // a share of a whole, at most six decimals: 0 to 100
};

enum class FieldEntry {
    Optional, // an empty text is taken as empty
    Required,
};

struct FieldRule {
    FieldRule(const vokString& fieldName, FieldKind fieldKind, FieldEntry fieldEntry = FieldEntry::Optional);

    vokString field; // the field as the screen captions it
    FieldKind kind;
    FieldEntry entry;
    DecimalBounds bounds; // the kind's bounds; a screen may narrow them (not used for dates)
    const char16_t* noun { nullptr }; // what a value of the field is, as "a depth"; null: the kind's word
    int width { 0 }; // the characters of the column the text is written to (ColumnWidths::of); 0: not known
};

// The bounds of a kind of field (none for dates).
DecimalBounds fieldKindBounds(FieldKind kind);

// What a field's text holds once it passed.
struct FieldValue {
    bool empty { true };
    double number { 0 }; // 0 for an empty text and for dates
    vokString text; // the text without blanks at its ends; a date as YYYYMMDD
};

struct FieldFailure {
    vokString field;
    vokString takes; // what the field takes, as "an amount of money from 0.00 to 999999999.99 ..."
    bool empty { false }; // a required field was left empty

    // "The field "Pay Rate" takes ..." or, for an empty required one, "... must be filled in: it takes ...".
    vokString text() const;
};

// The caption of the box that shows a failure.
inline constexpr char16_t kFieldFailureCaption[] = u"Invalid entry";

// True when the text holds what the rule takes and, as it is, fits the rule's width; else the
// failure names the field and what it takes, and value is left empty.
[[nodiscard]] bool checkField(const FieldRule& rule, const vokString& text, FieldValue& value, FieldFailure& failure);

// The same without the value.
[[nodiscard]] bool checkField(const FieldRule& rule, const vokString& text, FieldFailure& failure);

// True when a column of width characters holds the free text whole; else the failure names the
// field and says how long a text it takes (a back end would cut the text to its column).
[[nodiscard]] bool checkTextFits(const vokString& field, const vokString& text, int width, FieldFailure& failure);

// The same, and a required text (a name a row is known by) must hold more than blanks. A width
// of 0 is not known and holds any text.
[[nodiscard]] bool checkText(const vokString& field, const vokString& text, int width, FieldEntry entry,
    FieldFailure& failure);

// The widths of a table's columns in characters, as the database describes the table: a back end
// cuts a longer text to its column. A width the database cannot tell is 0.
class ColumnWidths {
public:
    ColumnWidths(vokDatabase* database, const vokString& table);
    ~ColumnWidths();

    int of(const vokString& column) const;
    // False, with the failure naming the field, when the text is longer than its column.
    bool fits(const vokString& column, const vokString& text, const vokString& field, FieldFailure& failure) const;
    // The same, and a required text must hold more than blanks.
    bool fits(const vokString& column, const vokString& text, const vokString& field, FieldEntry entry,
        FieldFailure& failure) const;

private:
    vokDatabase* m_database;
    std::unique_ptr<TableStructure> m_structure;
};

// A text a user typed into a field, the column of the table it is written to, and the label
// captioning the field (as "LBL_Location:").
struct TypedText {
    const char16_t* column;
    vokString text;
    const char16_t* caption;
    FieldEntry entry { FieldEntry::Optional };
};

// False, with the failure naming the field by its caption, for the first text longer than its
// column in the table as the database describes it, or a required one left blank.
[[nodiscard]] bool typedTextsFit(vokDatabase* database, const vokString& table, std::span<const TypedText> texts,
    FieldFailure& failure);

// The name of a field captioned by a dictionary label ("LBL_Hourly_Pay_Rate:"): its
// translation without the colon ("Hourly Pay Rate").
vokString captionFieldName(const vokString& caption);

// What the rule's field takes.
vokString describeFieldRule(const FieldRule& rule);

// Shows the failure in an error box over the owner.
void showFieldFailure(vokComponent& owner, const FieldFailure& failure);
