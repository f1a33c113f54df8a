#pragma once

// The one-call record chooser: a screen names a table, the columns to show, fixed conditions and
// the key column, runs the chooser over its window and gets the chosen row's key. The typed
// choosers show the configured search dialogs and load the chosen record.

#include "framework/vokString.h"

#include <vector>

class CUSTOMERINFO;
class EMPLOYEEINFO;
class INVENTORYINFO;
class SUPPLIERINFO;
class vokWindow;

class Shared_ChoiceList {
public:
    class ChooseGridColumn {
    public:
        virtual ~ChooseGridColumn();

        vokString columnName;
        vokString caption;
        int width { 100 };
        int kind { 1 }; // 1 text, 7 date, 2 choice list
        vokString lookupTable;
        vokString lookupKeyColumn;
        vokString lookupDisplayColumn;
        int lookupOption { 0 };
        int hasLookup { 0 };
    };

    class ChooseFilterColumn {
    public:
        virtual ~ChooseFilterColumn();

        vokString columnName;
        vokString comparisonOperator;
        vokString value;
        int compareAsNumber { 0 };
    };

    Shared_ChoiceList();
    virtual ~Shared_ChoiceList();

    void setTitle(vokString title) { m_title = title; }
    void setTableName(vokString table) { m_tableName = table; }
    void setKeyColumn(vokString column) { m_keyColumn = column; }
    void addGridColumn(vokString columnName, vokString caption, int width, int kind);
    // Gives the first result column of that name (any case) a lookup; nothing without one.
    void setGridColumnLookup(vokString columnName, vokString lookupTable, vokString lookupKeyColumn,
        vokString lookupDisplayColumn, int lookupOption);
    // A condition that every listing applies; the operator is one of the database's filter
    // operators and comes from the calling screen, never from the user.
    void addFilterColumn(vokString columnName, vokString comparisonOperator, vokString value, int compareAsNumber);

    // Shows the table's active rows over the parent; 1 when a row was chosen.
    int run(vokWindow* parent);
    // run, and the chosen key into the out text; 0 with the text untouched when nothing was chosen.
    int choose(vokWindow* parent, vokString& key);

    // 1 only when a row was chosen and, for a record, loaded into it; otherwise the record or text
    // is left as it was.
    int chooseCustomer(vokWindow* parent, CUSTOMERINFO& customer);
    int chooseEmployee(vokWindow* parent, EMPLOYEEINFO& employee);
    int chooseProduct(vokWindow* parent, INVENTORYINFO& product);
    int chooseSupplier(vokWindow* parent, SUPPLIERINFO& supplier);
    int chooseInvoice(vokWindow* parent, vokString& invoiceNumber);

    const std::vector<ChooseGridColumn>& getGridColumns() const { return m_gridColumns; }
    int isChosen() const { return m_chosen; }

private:
    std::vector<ChooseGridColumn> m_gridColumns;
    std::vector<ChooseFilterColumn> m_filterColumns;
    vokString m_tableName;
    vokString m_title;
    vokString m_chosenKey;
    vokString m_keyColumn;
    int m_chosen { 0 };
};
