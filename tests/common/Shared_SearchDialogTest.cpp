/*
 * Checks the search dialogs for suppliers, products and invoices against a database. A search is a
 * column, an operator and a value: Find takes them from the search panel, while onFind is given
 * them directly, and the grid then lists the matches. OK, a double click or Enter on a row makes
 * the choice, which getSelection hands out as key and display text. Tests fire buttons where the
 * outcome can be read at once, and use m_driver where real keys and clicks matter; such input is
 * handled after the step that sends it, so its outcome is read in the next step.
 */
#include "common/Shared_SearchDialog.h"

#include "CommonTestSupport.h"
#include "common/Shared_InvoiceSearchDialog.h"
#include "common/Shared_ProductSearchDialog.h"
#include "common/Shared_SupplierSearchDialog.h"

#include <functional>
#include <span>

namespace {

class SearchDialogTest : public BusinessTest {
protected:
    vokDatabase& db() { return m_database->database(); }

    void addSuppliers()
    {
        // The names are picked for what a query could trip over: an apostrophe, a percent sign and
        // an underscore. FillXUp Co differs from Fill_Up Co in one character, so an underscore
        // working as a wildcard would find both.
        const std::pair<const char16_t*, const char16_t*> suppliers[] = {
            { u"1", u"Smith Oil" },
            { u"2", u"Blacksmith Fuel" },
            { u"3", u"Smithers" },
            { u"4", u"Jones Gas" },
            { u"5", u"O'Brien's Oil" },
            { u"6", u"100% Propane" },
            { u"7", u"Fill_Up Co" },
            { u"8", u"FillXUp Co" },
        };
        for (const auto& [number, name] : suppliers) {
            // Number 3, Smithers, is the inactive one. It matches searches such as smi, so its
            // absence from the results shows that inactive rows stay out.
            ASSERT_TRUE(addRow(db(), u"suppliers",
                { { u"identitysupplierno", number }, { u"suppliername", name }, { u"suppliercity", u"Tulsa" },
                    { u"isActive", std::u16string(number) == u"3" ? u"N" : u"Y" } }));
        }
    }

    // Runs the dialog modally; each step runs once the input of the step before is handled. The
    // last step is to close the dialog; a dialog left open ends its run when the input runs out.
    void run(Shared_SearchDialog& dialog, std::vector<std::function<void()>> steps)
    {
        // All steps are queued before showModal, which returns when the dialog's run is over.
        for (auto& step : steps)
            m_driver.whenIdle(std::move(step));
        (void)dialog.showModal(nullptr);
    }

    static std::vector<std::string> listed(Shared_SearchDialog& dialog, const char16_t* column)
    {
        return listedColumn(dialog, column);
    }
    // Writes an item as its text, followed by = and its value where the two differ:
    // City=suppliercity for a column, but a plain < for an operator.
    static std::vector<std::string> entries(vokComboBox& combo)
    {
        std::vector<std::string> texts;
        // getItem gives null past the last item, which ends the loop.
        for (int index = 0; const vokComboBox::vokComboBoxItem* item = combo.getItem(index); ++index)
            texts.push_back(item->text.toUtf8() + (item->value.equals(item->text) ? "" : "=" + item->value.toUtf8()));
        return texts;
    }
    // Fires the button directly, so the new list can be read in the same step. The values are set
    // and not typed; typeNameSearch is there for real keys.
    static void find(Shared_SearchDialog& dialog, const char16_t* caption, const char16_t* op, const char16_t* value)
    {
        Shared_SearchPanel& bar = dialog.getSearchPanel();
        EXPECT_EQ(bar.getColumnCombo().selectText(caption), 1);
        EXPECT_EQ(bar.getOperatorCombo().selectText(op), 1);
        bar.getValueField().setText(value);
        bar.getFindButton().fireAction();
    }
    // One typed search on the vendor name and the names it lists.
    struct NameSearch {
        const char16_t* op;
        const char16_t* value;
        std::vector<std::string> names;
    };
    // Runs the searches one after another in one vendor dialog; none shows a message.
    void expectNameSearches(std::span<const NameSearch> searches)
    {
        // One dialog serves all the searches, so each of them must also replace the list left by
        // the one before.
        Shared_SupplierSearchDialog dialog;
        run(dialog,
            { [&] {
                for (const NameSearch& search : searches) {
                    SCOPED_TRACE(vokString(search.op).toUtf8() + " " + vokString(search.value).toUtf8());
                    find(dialog, u"Supplier Name", search.op, search.value);
                    EXPECT_EQ(sorted(listed(dialog, u"suppliername")), search.names);
                }
                dialog.getCancelButton().fireAction();
            } });
        EXPECT_TRUE(m_boxes.asked().empty());
    }
    // Chooses the vendor name and the operator, and types the value into the value field.
    void typeNameSearch(Shared_SearchDialog& dialog, const char16_t* op, const char16_t* value)
    {
        // Does not press Find; the caller does that in a later step, when the keys have arrived.
        Shared_SearchPanel& bar = dialog.getSearchPanel();
        EXPECT_EQ(bar.getColumnCombo().selectText(u"Supplier Name"), 1);
        EXPECT_EQ(bar.getOperatorCombo().selectText(op), 1);
        // The click gives the value field the focus, without which the typed keys would go
        // elsewhere.
        clickCenter(dialog, boundsOf(bar.getValueField()), false);
        m_driver.typeText(value);
    }
    static vokRect boundsOf(const vokComponent& component)
    {
        return vokRect(component.getX(), component.getY(), component.getWidth(), component.getHeight());
    }
    void clickCenter(vokWindow& window, const vokRect& rect, bool twice)
    {
        // rect is relative to the window, while the mouse needs screen coordinates. Halves are cut
        // to whole pixels: x 10 with width 101 gives 60.
        plat::POINT point = m_driver.toScreen(window.getHandle(), rect.x + rect.width / 2, rect.y + rect.height / 2);
        if (twice)
            m_driver.doubleClick(point.x, point.y);
        else
            m_driver.click(point.x, point.y);
    }

    std::unique_ptr<BusinessDatabase> m_database;
};

// Creates the database for the engine of this run. It has to come first in a test, as db()
// dereferences m_database.
#define OPEN_DATABASE()                                          \
    m_database = std::make_unique<BusinessDatabase>(GetParam()); \
    VOKGAS_REQUIRE_DATABASE(*m_database)

// In byte order, as std::sort puts them.
const std::vector<std::string> kActiveSuppliers { "100% Propane", "Blacksmith Fuel", "FillXUp Co", "Fill_Up Co",
    "Jones Gas", "O'Brien's Oil", "Smith Oil" };

TEST_P(SearchDialogTest, OpensOnEveryActiveRowWithItsPromptAndSortedLists)
{
    OPEN_DATABASE();
    addSuppliers();
    Shared_SupplierSearchDialog dialog;
    run(dialog,
        { [&] {
            EXPECT_EQ(sorted(listed(dialog, u"suppliername")), kActiveSuppliers);
            EXPECT_EQ(windowText(dialog), "Please select a Vendor");
            EXPECT_EQ(dialog.getGrid().getTitle().toUtf8(), "Please select a Vendor");
            EXPECT_EQ(dialog.getHeading().getText().toUtf8(), "Please select a Vendor");
            Shared_SearchPanel& bar = dialog.getSearchPanel();
            // The captions are in alphabetical order, and each item carries the name of its
            // database column as its value. isActive is not offered, although the dialog filters
            // by it.
            EXPECT_EQ(entries(bar.getColumnCombo()),
                (std::vector<std::string> { "Address=supplieraddress", "City=suppliercity", "State=supplierstate",
                    "Supplier Name=suppliername", "Telephone=suppliertelephone", "Zipcode=supplierzipcode" }));
            EXPECT_EQ(entries(bar.getOperatorCombo()),
                (std::vector<std::string> { "<", "<=", "=", ">", ">=", "contains", "endsWith", "startsWith" }));
            // Nothing is chosen beforehand, which is why Find has to ask for a missing column or
            // operator.
            EXPECT_EQ(bar.getColumnCombo().getSelectedIndex(), -1);
            EXPECT_EQ(bar.getOperatorCombo().getSelectedIndex(), -1);
            dialog.getCancelButton().fireAction();
        } });
    EXPECT_TRUE(dialog.isClosed());
    // Filled beforehand to show that getSelection leaves its arguments alone when it returns
    // false.
    vokString key(u"kept");
    vokString display(u"kept");
    EXPECT_FALSE(dialog.getSelection(key, display));
    EXPECT_EQ(key.toUtf8(), "kept");
    EXPECT_EQ(display.toUtf8(), "kept");
    EXPECT_TRUE(m_boxes.asked().empty());
}

TEST_P(SearchDialogTest, FindAsksForColumnOperatorAndValueInThatOrder)
{
    OPEN_DATABASE();
    addSuppliers();
    Shared_SupplierSearchDialog withoutColumn;
    run(withoutColumn,
        { [&] {
            Shared_SearchPanel& bar = withoutColumn.getSearchPanel();
            EXPECT_EQ(bar.getOperatorCombo().selectText(u"="), 1);
            bar.getValueField().setText(u"Smith Oil");
            bar.getFindButton().fireAction();
            EXPECT_EQ(sorted(listed(withoutColumn, u"suppliername")), kActiveSuppliers) << "the list stays as it was";
            withoutColumn.getCancelButton().fireAction();
        } });
    Shared_SupplierSearchDialog withoutOperator;
    // Gives two messages: the first Find lacks the operator, and the second has it but finds the
    // value emptied.
    run(withoutOperator,
        { [&] {
            Shared_SearchPanel& bar = withoutOperator.getSearchPanel();
            EXPECT_EQ(bar.getColumnCombo().selectText(u"Supplier Name"), 1);
            bar.getValueField().setText(u"Smith Oil");
            bar.getFindButton().fireAction();
            EXPECT_EQ(bar.getOperatorCombo().selectText(u"="), 1);
            bar.getValueField().setText(u"");
            bar.getFindButton().fireAction();
            EXPECT_EQ(sorted(listed(withoutOperator, u"suppliername")), kActiveSuppliers);
            withoutOperator.getCancelButton().fireAction();
        } });
    // Three presses of Find, three boxes: each press lacks exactly one of the three entries and is
    // stopped there.
    EXPECT_EQ(boxes(),
        (std::vector<std::string> { "Missing Selection: Please select a filter by column",
            "Missing Selection: Please select a filter operator column", "Missing entry: Please enter a search value" }));
}

TEST_P(SearchDialogTest, ATypedSearchListsTheActiveMatchesAndShowAllListsEveryRowAgain)
{
    OPEN_DATABASE();
    addSuppliers();
    Shared_SupplierSearchDialog dialog;
    // Typing, clicking and checking are separate steps, because a check in the step that clicks
    // would still see the old list.
    run(dialog,
        {
            [&] { typeNameSearch(dialog, u"contains", u"smi"); },
            [&] { clickCenter(dialog, boundsOf(dialog.getSearchPanel().getFindButton()), false); },
            [&] {
                // smi is found inside a word and whatever the case of its letters. Smithers would
                // match too but is inactive.
                EXPECT_EQ(sorted(listed(dialog, u"suppliername")), (std::vector<std::string> { "Blacksmith Fuel", "Smith Oil" }));
                clickCenter(dialog, boundsOf(dialog.getSearchPanel().getShowAllButton()), false);
            },
            [&] {
                EXPECT_EQ(sorted(listed(dialog, u"suppliername")), kActiveSuppliers);
                dialog.getCancelButton().fireAction();
            },
        });
    EXPECT_TRUE(m_boxes.asked().empty());
}

TEST_P(SearchDialogTest, TypedValuesReachTheDatabaseOnlyAsValues)
{
    OPEN_DATABASE();
    addSuppliers();
    // Signs with a meaning in SQL have to be taken literally. As a wildcard, % would list all
    // seven active names, but contains finds the one name with a percent sign and endsWith finds
    // none. The texts with OR or -- match nothing, because no name contains them. The last search
    // lists 100% Propane, since 1 sorts below 2 and every other name starts with a letter.
    const NameSearch searches[] = {
        { u"contains", u"'", { "O'Brien's Oil" } },
        { u"startsWith", u"o'b", { "O'Brien's Oil" } },
        { u"=", u"O'Brien's Oil", { "O'Brien's Oil" } },
        { u"contains", u"%", { "100% Propane" } },
        { u"endsWith", u"%", {} },
        { u"contains", u"_", { "Fill_Up Co" } },
        { u"startsWith", u"fill_", { "Fill_Up Co" } },
        { u"=", u"x' OR '1'='1", {} },
        { u"contains", u"x' OR '1'='1", {} },
        { u"=", u"Jones Gas' --", {} },
        { u"contains", u"\\", {} },
        { u"<", u"2'", { "100% Propane" } },
    };
    expectNameSearches(searches);
    // Eight with the inactive supplier: this reads the table itself and not the dialog's list.
    EXPECT_EQ(columnOf(db(), u"suppliers", u"suppliername").size(), 8u) << "the table is as it was";
}

TEST_P(SearchDialogTest, ATypedValueCountsWithoutTheBlanksAroundIt)
{
    OPEN_DATABASE();
    addSuppliers();
    // With its blanks, " smith " would be found in neither name, as none has a blank before smith.
    // Three blanks become an empty text, which every name contains, so all active rows are listed
    // and no message asks for a value.
    const NameSearch searches[] = {
        { u"=", u" smith oil ", { "Smith Oil" } },
        { u"startsWith", u"  jones", { "Jones Gas" } },
        { u"endsWith", u"oil  ", { "O'Brien's Oil", "Smith Oil" } },
        { u"contains", u" smith ", { "Blacksmith Fuel", "Smith Oil" } },
        { u"<", u"  b", { "100% Propane" } },
        { u">=", u"s ", { "Smith Oil" } },
        { u"contains", u"   ", kActiveSuppliers },
    };
    expectNameSearches(searches);
}

TEST_P(SearchDialogTest, OnlyTheBarsOwnColumnsAndOperatorsGoIntoAQuery)
{
    OPEN_DATABASE();
    addSuppliers();
    Shared_SupplierSearchDialog dialog;
    run(dialog,
        { [&] {
            // Two operators that the panel does not offer, a real column that it does not offer, a
            // column with SQL around it, and an empty column.
            const std::pair<const char16_t*, const char16_t*> refused[] = {
                { u"suppliername", u"= 'x' OR 1=1 --" },
                { u"suppliername", u"<>" },
                { u"isActive", u"=" },
                { u"1=1 OR suppliername", u"=" },
                { u"", u"=" },
            };
            for (const auto& [column, op] : refused) {
                SCOPED_TRACE(vokString(column).toUtf8() + " " + vokString(op).toUtf8());
                // Brings the list to one known row before each refused search. A refused search
                // must leave that row, whereas one that ran would fill the list anew.
                dialog.onFind(u"suppliername", u"=", u"Smith Oil");
                ASSERT_EQ(listed(dialog, u"suppliername"), std::vector<std::string> { "Smith Oil" });
                dialog.onFind(column, op, u"N");
                EXPECT_EQ(listed(dialog, u"suppliername"), std::vector<std::string> { "Smith Oil" });
            }
            dialog.onFind(u"SUPPLIERNAME", u"STARTSWITH", u"jones");
            EXPECT_EQ(listed(dialog, u"suppliername"), std::vector<std::string> { "Jones Gas" }) << "names in any case";
            dialog.getCancelButton().fireAction();
        } });
}

// Texts are ordered with their letters folded to lower case, as vokString compares them, so
// that the signs between the two cases ("_", "[", "^") sort below the letters on both engines.
TEST_P(SearchDialogTest, TextsAreOrderedAlikeOnBothEngines)
{
    OPEN_DATABASE();
    addSuppliers();
    // In lower case, Fill_Up Co sorts below FillXUp Co, because _ comes before x; by plain bytes
    // it is the other way round, as X comes before _. So <= FILL_UP CO lists Fill_Up Co without
    // FillXUp Co. The search for fill[ tells the two foldings apart: in capitals, X would come
    // before [ and FillXUp Co would be listed.
    const NameSearch searches[] = {
        { u"<", u"fillz", { "100% Propane", "Blacksmith Fuel", "FillXUp Co", "Fill_Up Co" } },
        { u"<=", u"FILL_UP CO", { "100% Propane", "Blacksmith Fuel", "Fill_Up Co" } },
        { u">", u"Fill_", { "FillXUp Co", "Fill_Up Co", "Jones Gas", "O'Brien's Oil", "Smith Oil" } },
        { u">=", u"fill^", { "FillXUp Co", "Fill_Up Co", "Jones Gas", "O'Brien's Oil", "Smith Oil" } },
        { u"<", u"fill[", { "100% Propane", "Blacksmith Fuel" } },
    };
    expectNameSearches(searches);
}

TEST_P(SearchDialogTest, LessAndGreaterCompareTexts)
{
    OPEN_DATABASE();
    for (const auto& [number, price] : { std::pair { u"1", u"10.00" }, { u"2", u"6.00" }, { u"3", u"4.50" } })
        ASSERT_TRUE(addRow(db(), u"inventory", { { u"identityitemno", number }, { u"unitprice", price } }));
    Shared_ProductSearchDialog dialog;
    run(dialog,
        { [&] {
            // As texts, 10.00 is below 5, because 1 comes before 5. By number it would not be
            // listed.
            find(dialog, u"Unit Price", u"<", u"5");
            EXPECT_EQ(sorted(listed(dialog, u"unitprice")), (std::vector<std::string> { "10.00", "4.50" }));
            find(dialog, u"Unit Price", u">=", u"6");
            // 6.00 begins with 6 and is longer, so it counts as greater; 10.00 stays below.
            EXPECT_EQ(sorted(listed(dialog, u"unitprice")), (std::vector<std::string> { "6.00" }));
            dialog.getCancelButton().fireAction();
        } });
}

// A column that the schema defines as a number is ordered as numbers; the invoice date beside it
// is text, and its order is that of the texts.
TEST_P(SearchDialogTest, LessAndGreaterCompareNumbersOnNumberColumns)
{
    OPEN_DATABASE();
    // The numbers 9, 10 and 100 sort differently as texts, namely 10, 100, 9, so a comparison as
    // texts would show in the results.
    for (const auto& [number, date] : { std::pair { u"9", u"20240109" }, { u"10", u"20240110" }, { u"100", u"20240200" } })
        ASSERT_TRUE(addRow(db(), u"invoice_header",
            { { u"identityinvoiceno", number }, { u"sdate", date }, { u"identitycustomerno", u"5" }, { u"isActive", u"Y" } }));
    struct Case {
        const char16_t* caption;
        const char16_t* op;
        const char16_t* value;
        std::vector<std::string> listed;
    };
    // For < 10, numbers give 9, while texts would give nothing. The dates work the other way: as a
    // text, 2024011 lies between 20240109 and 20240110, but as a number it would be below all
    // three dates. The lists are in text order because sorted() compares strings, hence 10 before
    // 9.
    const Case cases[] = {
        { u"Invoice No", u"<", u"10", { "9" } },
        { u"Invoice No", u"<=", u"10", { "10", "9" } },
        { u"Invoice No", u">", u"9", { "10", "100" } },
        { u"Invoice No", u">=", u"100", { "100" } },
        { u"Invoice No", u"=", u"10", { "10" } },
        { u"Invoice Date", u"<", u"2024011", { "9" } },
        { u"Invoice Date", u">", u"202402", { "100" } },
    };
    Shared_InvoiceSearchDialog dialog;
    run(dialog,
        { [&] {
            for (const Case& c : cases) {
                SCOPED_TRACE(vokString(c.caption).toUtf8() + " " + vokString(c.op).toUtf8() + " " + vokString(c.value).toUtf8());
                find(dialog, c.caption, c.op, c.value);
                EXPECT_EQ(sorted(listed(dialog, u"identityinvoiceno")), c.listed);
            }
            dialog.getCancelButton().fireAction();
        } });
}

TEST_P(SearchDialogTest, OkOnAnEmptyListSaysNothingIsSelectedAndStaysOpen)
{
    OPEN_DATABASE();
    Shared_InvoiceSearchDialog dialog;
    bool openAfterOk = false;
    run(dialog,
        { [&] {
            // No invoice was added, so there is no row that OK could take.
            EXPECT_EQ(dialog.getGrid().getRowCount(), 0);
            dialog.getOkButton().fireAction();
            // Noted before Cancel closes the dialog.
            openAfterOk = !dialog.isClosed();
            dialog.getCancelButton().fireAction();
        } });
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(boxes(), std::vector<std::string> { "Nothing selected: Please select an item first!" });
    vokString key;
    vokString display;
    EXPECT_FALSE(dialog.getSelection(key, display));
}

TEST_P(SearchDialogTest, ADoubleClickChoosesTheRowAndASingleClickOnlySelectsIt)
{
    OPEN_DATABASE();
    addSuppliers();
    Shared_SupplierSearchDialog dialog;
    std::string selected;
    bool openAfterClick = false;
    std::string doubleClicked;
    run(dialog,
        {
            [&] {
                // Leaves O'Brien's Oil and Smith Oil. Their order is not assumed: the test reads
                // the names from the rows it clicks.
                dialog.onFind(u"suppliername", u"contains", u"oil");
                ASSERT_EQ(dialog.getGrid().getRowCount(), 2);
                // Fatal, because rectangles 0 and 1 are used for the clicks.
                ASSERT_GE(dialog.getGrid().getRowRectangles().size(), 2u);
                clickCenter(dialog, dialog.getGrid().getRowRectangles()[1], false);
            },
            [&] {
                int row = -1;
                // A result of 1 says that there is a current row, whose index is then in row.
                ASSERT_EQ(dialog.getGrid().getCurrentRow(row), 1);
                vokString name;
                (void)dialog.getGrid().getCellValue(row, u"suppliername", name);
                selected = name.toUtf8();
                openAfterClick = !dialog.isClosed();
                vokString other;
                (void)dialog.getGrid().getCellValue(0, u"suppliername", other);
                doubleClicked = other.toUtf8();
                // Double-clicks row 0, while the earlier click was on row 1. The choice must
                // therefore follow the double click and not the selection made before.
                clickCenter(dialog, dialog.getGrid().getRowRectangles()[0], true);
            },
        });
    EXPECT_TRUE(openAfterClick);
    EXPECT_TRUE(dialog.isClosed());
    vokString key;
    vokString display;
    ASSERT_TRUE(dialog.getSelection(key, display));
    EXPECT_EQ(display.toUtf8(), doubleClicked);
    EXPECT_NE(display.toUtf8(), selected);
    // Which key is right depends on the row that came first: 1 belongs to Smith Oil and 5 to
    // O'Brien's Oil.
    EXPECT_EQ(key.toUtf8(), doubleClicked == "Smith Oil" ? "1" : "5");
}

// Enter in the value field does not choose a row of the list the typed search has not narrowed;
// on a row of the grid it chooses that row.
TEST_P(SearchDialogTest, EnterInTheValueFieldChoosesNothingAndOnTheGridChoosesTheRow)
{
    OPEN_DATABASE();
    addSuppliers();
    Shared_SupplierSearchDialog dialog;
    bool openAfterEnter = false;
    run(dialog,
        {
            [&] { typeNameSearch(dialog, u"contains", u"jones"); },
            [&] { m_driver.pressKey(plat::VK_RETURN); },
            [&] {
                openAfterEnter = !dialog.isClosed();
                // Enter has not run the search either: the full list is still there, and Find has
                // to be clicked.
                EXPECT_EQ(sorted(listed(dialog, u"suppliername")), kActiveSuppliers);
                clickCenter(dialog, boundsOf(dialog.getSearchPanel().getFindButton()), false);
            },
            [&] {
                ASSERT_EQ(listed(dialog, u"suppliername"), std::vector<std::string> { "Jones Gas" });
                ASSERT_FALSE(dialog.getGrid().getRowRectangles().empty());
                // The click moves the focus from the panel to the grid, so that the next Enter
                // chooses the row.
                clickCenter(dialog, dialog.getGrid().getRowRectangles()[0], false);
            },
            [&] { m_driver.pressKey(plat::VK_RETURN); },
        });
    EXPECT_TRUE(openAfterEnter);
    EXPECT_TRUE(dialog.isClosed());
    vokString key;
    vokString display;
    ASSERT_TRUE(dialog.getSelection(key, display));
    EXPECT_EQ(key.toUtf8(), "4");
    EXPECT_EQ(display.toUtf8(), "Jones Gas");
    EXPECT_TRUE(m_boxes.asked().empty());
}

TEST_P(SearchDialogTest, AHeaderDoubleClickSortsAndOkChoosesTheFirstSortedRow)
{
    OPEN_DATABASE();
    addSuppliers();
    // headerClicks counts double clicks. One sorts the names upwards, with 100% Propane first; a
    // second turns the order round, with Smith Oil first.
    struct Case {
        int headerClicks;
        const char* firstName;
        const char* key;
    };
    for (const Case& c : { Case { 1, "100% Propane", "6" }, Case { 2, "Smith Oil", "1" } }) {
        SCOPED_TRACE(c.headerClicks);
        Shared_SupplierSearchDialog dialog;
        std::vector<std::function<void()>> steps;
        for (int click = 0; click < c.headerClicks; ++click) {
            // One step for each double click, so the first sort is done before the header is
            // looked up again for the second.
            steps.push_back([&] {
                int column = dialog.getGrid().findColumn(u"suppliername");
                ASSERT_GE(column, 0);
                clickCenter(dialog, dialog.getGrid().getColumn(column)->cellRect, true);
            });
        }
        steps.push_back([&] {
            std::vector<std::string> names = listed(dialog, u"suppliername");
            EXPECT_EQ(names.size(), kActiveSuppliers.size());
            EXPECT_EQ(names.front(), c.firstName);
            // No row has been clicked, so OK takes the one that is current after sorting, which
            // has to be the first.
            dialog.getOkButton().fireAction();
        });
        run(dialog, steps);
        vokString key;
        vokString display;
        ASSERT_TRUE(dialog.getSelection(key, display));
        EXPECT_EQ(key.toUtf8(), c.key);
        EXPECT_EQ(display.toUtf8(), c.firstName);
    }
}

TEST_P(SearchDialogTest, ASecondRunStartsFromNoChoice)
{
    OPEN_DATABASE();
    addSuppliers();
    Shared_SupplierSearchDialog dialog;
    // OK without a click chooses a row, which gives the first run a choice for the second run to
    // drop.
    run(dialog, { [&] { dialog.getOkButton().fireAction(); } });
    vokString key;
    vokString display;
    ASSERT_TRUE(dialog.getSelection(key, display));
    // Runs the same dialog object again. After this Cancel, the choice of the first run must be
    // gone.
    run(dialog, { [&] { dialog.getCancelButton().fireAction(); } });
    EXPECT_FALSE(dialog.getSelection(key, display));
}

TEST_P(SearchDialogTest, ASecondRunIsLaidOutAsTheFirst)
{
    OPEN_DATABASE();
    addSuppliers();
    Shared_SupplierSearchDialog dialog;
    std::vector<vokRect> first;
    std::vector<vokRect> second;
    // Makes a step that notes the bounds and closes the dialog. bounds refers to first or second,
    // so the step can still write to it after layoutOf has returned.
    auto layoutOf = [&](std::vector<vokRect>& bounds) {
        return [&] {
            // The fixed order of the components lets the two runs be compared index by index.
            for (const vokComponent* component : std::initializer_list<const vokComponent*> { &dialog.getGrid(),
                     &dialog.getSearchPanel(), &dialog.getHeading(), &dialog.getOkButton(), &dialog.getCancelButton() })
                bounds.push_back(boundsOf(*component));
            EXPECT_EQ(sorted(listed(dialog, u"suppliername")), kActiveSuppliers);
            dialog.getCancelButton().fireAction();
        };
    };
    run(dialog, { layoutOf(first) });
    run(dialog, { layoutOf(second) });
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t index = 0; index < first.size(); ++index) {
        SCOPED_TRACE(index);
        // Without this, two runs that were not laid out at all would pass as equal.
        EXPECT_GT(first[index].width, 0);
        EXPECT_EQ(second[index].x, first[index].x);
        EXPECT_EQ(second[index].y, first[index].y);
        EXPECT_EQ(second[index].width, first[index].width);
        EXPECT_EQ(second[index].height, first[index].height);
    }
    // The counts have to be those of a single layout; a second run that added its columns and rows
    // again would raise them.
    EXPECT_EQ(dialog.getContentPane()->getColumns().size(), 7u);
    EXPECT_EQ(dialog.getContentPane()->getRows().size(), 3u);
}

// Runs each test of the suite once per engine, so both engines have to give the same lists.
INSTANTIATE_TEST_SUITE_P(Engines, SearchDialogTest, testing::ValuesIn(allEngines()), engineName);

}
