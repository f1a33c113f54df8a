#pragma once

// The touch-style item picker of the point-of-sale screen. It shows either a grid of category
// buttons or the items of the chosen category in a table (check box, Barcode, Quantity, Price,
// Discount%, Description) with a barcode and a description search. "Add To Invoice" hands every
// checked item to the listener. A subclass supplies the categories and the items.

#include "framework/vokColor.h"
#include "framework/vokComponent.h"
#include "framework/vokRect.h"
#include "framework/vokString.h"
#include "widgets/vokScrollable.h"

#include <vector>

class vokDrawable;

class vokPOSCategoryButton : public vokRect {
public:
    vokPOSCategoryButton();
    vokPOSCategoryButton(const vokPOSCategoryButton&) = default;
    vokPOSCategoryButton& operator=(const vokPOSCategoryButton&) = default;
    ~vokPOSCategoryButton();

    vokString categoryNo;
    vokString name;
    vokString pictureFile;
    vokColor backColor { 0, 0, 200 };
    vokColor textColor { 255, 255, 255 };
};

class vokPOSItemButton : public vokRect {
public:
    vokPOSItemButton();
    vokPOSItemButton(const vokPOSItemButton&) = default;
    vokPOSItemButton& operator=(const vokPOSItemButton&) = default;
    ~vokPOSItemButton();

    // The discount cell takes input only when one of the two flags is set.
    bool discountEditable() const { return firstDiscountFlag != 0 || secondDiscountFlag != 0; }

    int checked { 0 };
    vokString itemNo;
    vokString description;
    vokString scanCode;
    vokString quantity;
    vokString discountPercent;
    vokString price;
    int firstDiscountFlag { 0 };
    double firstNumber { 0.0 };
    int secondDiscountFlag { 0 };
    double secondNumber { 0.0 };
    int thirdFlag { 0 };
    double taxRate { 0.0 };
    int fourthFlag { 0 };
};

class vokPOSItemChooser : public vokComponent, public vokScrollable {
public:
    vokPOSItemChooser();
    ~vokPOSItemChooser() override;

    void mousePressed(MouseEvent& event) override;
    void charTyped(KeyEvent& event) override;
    void upKeyPressed(KeyEvent& event) override;
    void downKeyPressed(KeyEvent& event) override;
    void pageUpKeyPressed(KeyEvent& event) override;
    void pageDownKeyPressed(KeyEvent& event) override;
    void homeKeyPressed(KeyEvent& event) override;
    void endKeyPressed(KeyEvent& event) override;
    void deleteKeyPressed(KeyEvent& event) override;
    void backspaceKeyPressed(KeyEvent& event) override;
    void enterKeyPressed(KeyEvent& event) override;
    int tabKeyPressed(KeyEvent& event) override;
    void focusGained(FocusEvent& event) override;
    void focusLost(FocusEvent& event) override;
    void paint() override;

    // The subclass makes the list hold exactly the categories to show, in display order.
    virtual void loadCategories(std::vector<vokPOSCategoryButton>& categories) = 0;
    // The subclass replaces the item list with the category's items.
    virtual void loadItems(vokString categoryNo) = 0;
    virtual int unusedOperation(int argument) = 0;

    // No scroll bar drives the chooser.
    int getItemCount() override { return 0; }
    int getFirstVisibleItem() override { return 0; }
    int getVisibleItemCount() override { return 0; }
    void scrollToItem(int) override { }

    void setListener(vokPOSItemChooserListener* listener) { m_listener = listener; }
    void draw(vokDrawable* graphics, vokRect* rect);
    void repaint();

    int getPage() const { return m_page; }
    int getCategoriesLoaded() const { return m_categoriesLoaded; }
    const std::vector<vokPOSCategoryButton>& getCategories() const { return m_categories; }
    int getFirstCategory() const { return m_firstCategory; }
    int getLastCategory() const { return m_lastCategory; }
    int getGridColumns() const { return m_gridColumns; }
    int getGridRows() const { return m_gridRows; }
    int getGridLeftMargin() const { return m_gridLeft; }
    int getGridTopMargin() const { return m_gridTop; }
    const vokRect& getCategoryCancelRect() const { return m_categoryCancel; }
    int getFirstVisibleRow() const { return m_firstRow; }
    int getLastVisibleRow() const { return m_lastRow; }
    int getVisibleRows() const { return m_visibleRows; }
    int getCurrentRow() const { return m_currentRow; }
    int isBarcodeSearchActive() const { return m_barcodeSearch; }
    int isDescriptionSearchActive() const { return m_descriptionSearch; }
    const vokString& getBarcodeSearchText() const { return m_barcodeText; }
    const vokString& getDescriptionSearchText() const { return m_descriptionText; }
    const vokString& getActiveCell() const { return m_activeCell; }
    const vokRect& getHeaderRect() const { return m_header; }
    const vokRect& getSearchRect() const { return m_search; }
    const vokRect& getListRect() const { return m_list; }
    const vokRect& getAddRect() const { return m_add; }
    const vokRect& getCancelRect() const { return m_cancel; }
    const vokRect& getBarcodeBox() const { return m_barcodeBox; }
    const vokRect& getDescriptionBox() const { return m_descriptionBox; }
    // Check, Barcode, Quantity, Price, Discount, Description.
    const vokRect& getColumn(int index) const { return m_columns[index]; }

protected:
    std::vector<vokPOSItemButton> m_items;

private:
    void drawCategoryPage(vokDrawable* graphics, vokRect* rect, vokRect* inner);
    void drawCategoryGrid(vokDrawable* graphics, vokRect* grid);
    void drawItemPage(vokDrawable* graphics, vokRect* area);
    void drawSearchBox(vokDrawable* graphics, vokRect* box, const vokString& text, int active, int inactiveBlack);
    void drawItemRow(vokDrawable* graphics, int index, int y, int rowHeight);
    void markCell(vokDrawable* graphics, vokRect* cell);

    void categoryPress(int x, int y);
    void itemPagePress(int x, int y);
    void handOver();
    void moveCategories(int key);
    void moveRows(int key);
    bool currentRowValid() const;
    bool inView(int row) const { return row >= m_firstRow && row <= m_lastRow; }
    // Makes the row current and scrolls it into view from below.
    void followDown(int row);
    vokString* activeText(vokPOSItemButton& item);
    vokString* searchText();

    int m_page { 1 };
    int m_categoriesLoaded { 0 };
    vokPOSItemChooserListener* m_listener { nullptr }; // not owned
    std::vector<vokPOSCategoryButton> m_categories;
    vokColor m_highlight { 200, 200, 110 };
    int m_firstCategory { 0 };
    int m_lastCategory { -1 };
    int m_gridColumns { 0 };
    int m_gridRows { 0 };
    int m_gridLeft { 0 };
    int m_gridTop { 0 };
    vokRect m_categoryCancel;
    int m_firstRow { 0 };
    int m_lastRow { -1 };
    int m_visibleRows { 0 };
    int m_currentRow { -1 };
    int m_barcodeSearch { 0 };
    int m_descriptionSearch { 0 };
    vokString m_descriptionText;
    vokString m_barcodeText;
    vokString m_activeCell;
    vokRect m_header;
    vokRect m_search;
    vokRect m_list;
    vokRect m_add;
    vokRect m_cancel;
    vokRect m_barcodeBox;
    vokRect m_descriptionBox;
    vokRect m_columns[6];
};
