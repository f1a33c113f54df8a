/*
 * Draws and drives a two-page chooser: a grid of category buttons, then the picked category's
 * items, where rows are ticked and given a quantity, price and discount. Drawing also does the
 * layout: it stores the rectangles, the visible row count and the first and last indexes that the
 * mouse and key methods read, so input works on what was last painted. An open search box takes
 * typing ahead of the active cell. handOver checks the ticked items, passes them to the listener
 * and goes back to the category page.
 */
#include "widgets/vokPOSItemChooser.h"

#include "framework/Clipboard.h"
#include "framework/ComponentTypes.h"
#include "framework/Event.h"
#include "framework/vokApplication.h"
#include "framework/vokDrawable.h"
#include "framework/vokPOSItemChooserListener.h"
#include "widgets/WidgetRepaint.h"

#include <algorithm>
#include <cwctype>

namespace {

constexpr int kCategoryPage = 1;
constexpr int kItemPage = 2;
constexpr int kGap = 5;
constexpr int kMaxButton = 200;

constexpr int kCheck = 0;
constexpr int kBarcode = 1;
constexpr int kQuantity = 2;
constexpr int kPrice = 3;
constexpr int kDiscount = 4;
constexpr int kDescription = 5;

// Indexed by the column constants kCheck to kDescription, so the two must keep the same order.
// m_activeCell holds one of these names, or an empty string when no cell is active.
const char16_t* const kCellNames[6] = { u"itemCheck", u"itemSku", u"itemQuantity", u"itemPrice", u"itemDiscount",
    u"itemName" };

// The last pixel column inside the rectangle, not the one after it: x 10 and width 5 give 14. A
// negative edge, as from an empty rectangle at 0, gives x instead.
int right(const vokRect& r)
{
    int edge = r.x + r.width - 1;
    return edge < 0 ? r.x : edge;
}

int bottom(const vokRect& r)
{
    int edge = r.y + r.height - 1;
    return edge < 0 ? r.y : edge;
}

// Two pixels less on every side, so 50 by 20 becomes 46 by 16. Filling the whole box with the
// highlight and then this part with white leaves a two-pixel frame.
vokRect inset(const vokRect& r)
{
    return vokRect(r.x + 2, r.y + 2, r.width - 4, r.height - 4);
}

void button(vokDrawable* graphics, vokRect* rect, const vokString& text, const vokString& picture, int above)
{
    graphics->drawButton(rect, text, 1, 0, 0, 1, picture, above, vokColor::black(), vokColor::white());
}

void applicationFont(vokDrawable* graphics, int bold)
{
    graphics->setFont(getApplicationFontName(), getApplicationFontSize(), bold, 0, 0);
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool cellIs(const vokString& cell, int column)
{
    return cell.equals(vokString(kCellNames[column]));
}

}

vokPOSCategoryButton::vokPOSCategoryButton() = default;
vokPOSCategoryButton::~vokPOSCategoryButton() = default;
vokPOSItemButton::vokPOSItemButton() = default;
vokPOSItemButton::~vokPOSItemButton() = default;

vokPOSItemChooser::vokPOSItemChooser()
{
    m_type = kTypeChooser;
}

vokPOSItemChooser::~vokPOSItemChooser() = default;

void vokPOSItemChooser::repaint()
{
    repaintWidget(*this);
}

void vokPOSItemChooser::paint()
{
    if (isShowing())
        repaint();
}

void vokPOSItemChooser::draw(vokDrawable* graphics, vokRect* rect)
{
    if (!isShowing() || !graphics || !rect)
        return;
    graphics->setBackgroundColor(vokColor::white());
    graphics->fillRect(rect);
    vokRect inner(rect->x + 8, rect->y + 8, rect->width - 16, rect->height - 16);
    if (m_page == kCategoryPage)
        drawCategoryPage(graphics, rect, &inner);
    else
        drawItemPage(graphics, &inner);
    graphics->setForegroundColor(vokColor::black());
    graphics->drawSunkenBorder(rect);
    graphics->setForegroundColor(vokColor(92, 92, 92));
    graphics->drawRect(rect);
}

void vokPOSItemChooser::drawCategoryPage(vokDrawable* graphics, vokRect* rect, vokRect* inner)
{
    graphics->fillButtonGradient(rect, 1);
    // Loading waits for the first drawing of the page. handOver clears the flag, so the categories
    // are loaded anew after items were passed on.
    if (!m_categoriesLoaded) {
        loadCategories(m_categories);
        m_categoriesLoaded = 1;
    }
    int b = bottom(*inner);
    vokRect title(inner->x, inner->y, inner->width, 40);
    m_categoryCancel = vokRect(inner->x + (inner->width - 100) / 2, b - 30, 100, 23);
    // The height keeps the grid clear of the Cancel button: the grid ends at b - 35, and the
    // button starts at b - 30.
    vokRect grid(inner->x, inner->y + 41, inner->width, b - (inner->y + 41) - 34);
    graphics->setForegroundColor(vokColor::black());
    graphics->setFont(u"Arial", 24, 1, 0, 0);
    graphics->drawText(u"Choose a Category", &title, 1, 1, 1);
    drawCategoryGrid(graphics, &grid);
    applicationFont(graphics, 1);
    button(graphics, &m_categoryCancel, u"Cancel", vokString(), 0);
}

// Finds the button size by trial. From at most 112 by 80 the buttons grow while the grid has more
// cells than categories, and the last size for which that held is used. In a grid of 612 by 400
// with 10 categories, 145 by 102 gives 4 columns and 3 rows, 12 cells; 148 by 104 gives only 9 and
// is dropped. If even the first size leaves no spare cell it is kept, and the keys scroll when
// categories are left over.
void vokPOSItemChooser::drawCategoryGrid(vokDrawable* graphics, vokRect* grid)
{
    // Nothing drawn leaves no category to hit.
    m_lastCategory = -1;
    if (grid->width == 0 || grid->height == 0)
        return;
    applicationFont(graphics, 0);
    int bw = std::min(112, grid->width - 10);
    int bh = std::min(80, grid->height - 10);
    int n = static_cast<int>(m_categories.size());
    // Grids of 10 pixels or less leave no room for a button.
    if (n == 0 || bw <= 0 || bh <= 0)
        return;
    int previousWidth = bw;
    int previousHeight = bh;
    bool growing = true;
    for (;;) {
        m_gridColumns = (grid->width - kGap) / (bw + kGap);
        if (m_gridColumns == 0) {
            m_gridColumns = 1;
            m_gridLeft = kGap;
        } else {
            m_gridLeft = (grid->width - m_gridColumns * (bw + kGap) + kGap) / 2;
        }
        m_gridRows = (grid->height - kGap) / (bh + kGap);
        if (m_gridRows == 0) {
            m_gridRows = 1;
            m_gridTop = kGap;
        } else {
            m_gridTop = (grid->height - m_gridRows * (bh + kGap) + kGap) / 2;
        }
        if (!growing)
            break;
        // A size that no longer leaves a spare cell is undone. The loop then runs once more with
        // growing off, because the column, row and margin values still belong to the rejected
        // size.
        if (m_gridRows * m_gridColumns <= n) {
            bw = previousWidth;
            bh = previousHeight;
            growing = false;
            continue;
        }
        previousWidth = bw;
        previousHeight = bh;
        // Width gains 3 and height 2 until the width reaches the limit, then the height goes on
        // alone. From 112 by 80 that comes to 202 by 140, after which the height climbs to 200 if
        // spare cells remain.
        if (bw < kMaxButton) {
            bw += 3;
            if (bh < kMaxButton)
                bh += 2;
        } else if (bh >= kMaxButton) {
            break;
        } else {
            bh += 2;
        }
    }
    // With too few cells the shown range starts at m_firstCategory, as the keys left it; otherwise
    // everything fits, and an old scroll position must go back to 0.
    int cells = m_gridRows * m_gridColumns;
    if (cells < n) {
        m_lastCategory = std::min(m_firstCategory + cells - 1, n - 1);
    } else {
        m_firstCategory = 0;
        m_lastCategory = n - 1;
    }
    int index = m_firstCategory;
    int y = grid->y + m_gridTop - 1;
    for (int row = 0; row < m_gridRows; ++row) {
        int x = grid->x + m_gridLeft - 1;
        for (int column = 0; column < m_gridColumns; ++column, ++index) {
            vokRect cell(x, y, bw, bh);
            if (index <= m_lastCategory) {
                vokPOSCategoryButton& category = m_categories[static_cast<std::size_t>(index)];
                static_cast<vokRect&>(category) = cell;
                graphics->setBackgroundColor(category.backColor);
                graphics->fillRect(&cell);
                graphics->setForegroundColor(category.textColor);
                applicationFont(graphics, 1);
                button(graphics, &cell, category.name, category.pictureFile, 1);
                applicationFont(graphics, 0);
            } else {
                button(graphics, &cell, vokString(), vokString(), 0);
            }
            graphics->draw3DFrame(&cell, 1);
            x += bw + kGap;
        }
        y += bh + kGap;
    }
}

// Paints an open search box with a highlighted frame and a closed one as plain text. Without
// inactiveBlack a closed box keeps the current text colour, so the caller's last
// setForegroundColor decides it.
void vokPOSItemChooser::drawSearchBox(
    vokDrawable* graphics, vokRect* box, const vokString& text, int active, int inactiveBlack)
{
    if (active) {
        graphics->setBackgroundColor(m_highlight);
        graphics->fillRect(box);
        vokRect inside = inset(*box);
        graphics->setBackgroundColor(vokColor::white());
        graphics->fillRect(&inside);
        graphics->setForegroundColor(vokColor::black());
        graphics->drawText(text, &inside, 2, 1, 1);
        graphics->drawRect(box);
    } else {
        if (inactiveBlack)
            graphics->setForegroundColor(vokColor::black());
        graphics->drawText(text, box, 0, 1, 1);
    }
}

void vokPOSItemChooser::drawItemPage(vokDrawable* graphics, vokRect* area)
{
    if (area->width == 0 || area->height == 0)
        return;
    const vokRect& r = *area;
    m_header = vokRect(r.x + 2, r.y + 2, r.width - 4, 25);
    m_search = vokRect(m_header.x, bottom(m_header) + 2, m_header.width, 22);
    int listY = bottom(m_search) + 2;
    m_list = vokRect(m_header.x, listY, m_header.width, bottom(r) - listY - 34);
    m_add = vokRect(right(m_header) - 140, bottom(r) - 30, 140, 25);
    m_cancel = vokRect(m_add.x - 92, bottom(r) - 30, 90, 25);
    // Integer division drops fractions, so the description column takes what the others leave. A
    // header 610 wide gives 30, four times 91 and then 216.
    int w5 = m_header.width * 5 / 100;
    int w15 = m_header.width * 15 / 100;
    m_columns[kCheck] = vokRect(m_header.x, m_header.y, w5, 25);
    for (int c = kBarcode; c <= kDiscount; ++c)
        m_columns[c] = vokRect(right(m_columns[c - 1]) + 1, m_header.y, w15, 25);
    m_columns[kDescription]
        = vokRect(right(m_columns[kDiscount]) + 1, m_header.y, m_header.width - 4 * w15 - w5, 25);
    m_barcodeBox = vokRect(m_columns[kBarcode].x, m_search.y, m_columns[kBarcode].width, m_search.height);
    m_descriptionBox
        = vokRect(m_columns[kDescription].x, m_search.y, m_columns[kDescription].width, m_search.height);
    vokRect labels(m_columns[kQuantity].x + 5, m_search.y, right(m_columns[kDiscount]) - m_columns[kQuantity].x - 10,
        m_search.height);

    applicationFont(graphics, 1);
    graphics->setForegroundColor(vokColor::black());
    graphics->drawShadedTitle(&m_header, vokString(), 0, 0);
    graphics->setForegroundColor(vokColor(128, 128, 128));
    graphics->drawRect(&m_header);
    graphics->drawCheckMarkBox(&m_columns[kCheck], 0, 0, 0, 1);
    graphics->setForegroundColor(vokColor::black());
    const char16_t* const titles[] = { u"Barcode", u"Quantity", u"Price", u"Discount%", u"Description" };
    for (int c = kBarcode; c <= kDescription; ++c)
        graphics->drawText(titles[c - 1], &m_columns[c], 1, 1, 1);

    applicationFont(graphics, 0);
    graphics->setBackgroundColor(vokColor::white());
    graphics->fillRect(&m_search);
    graphics->fillRect(&m_barcodeBox);
    graphics->draw3DFrame(&m_barcodeBox, 0);
    graphics->fillRect(&m_descriptionBox);
    graphics->draw3DFrame(&m_descriptionBox, 0);
    graphics->setForegroundColor(vokColor(0, 0, 128));
    graphics->drawText(u"< Find Barcode", &labels, 0, 1, 1);
    graphics->drawText(u"Find Description >", &labels, 2, 1, 1);
    drawSearchBox(graphics, &m_barcodeBox, m_barcodeText, m_barcodeSearch, 0);
    graphics->setForegroundColor(vokColor::black());
    drawSearchBox(graphics, &m_descriptionBox, m_descriptionText, m_descriptionSearch, 1);
    graphics->setForegroundColor(vokColor(128, 128, 128));
    graphics->drawRect(&m_search);
    graphics->setForegroundColor(vokColor::black());
    applicationFont(graphics, 1);
    button(graphics, &m_cancel, u"Cancel", vokString(), 0);
    button(graphics, &m_add, u"Add To Invoice", vokString(), 0);

    applicationFont(graphics, 0);
    graphics->setBackgroundColor(vokColor::white());
    graphics->fillRect(&m_list);
    int rowHeight = graphics->getTextHeight(u"AA") + 1;
    int n = static_cast<int>(m_items.size());
    // Only whole rows count: 300 pixels at 17 a row give 17. A list area squeezed below zero
    // height counts as 0, so no row is drawn.
    m_visibleRows = rowHeight > 0 ? std::max(m_list.height, 0) / rowHeight : 0;
    if (m_firstRow < 0 || m_firstRow >= n)
        m_firstRow = 0;
    // The keys may leave m_lastRow out of step, so it is worked out again from m_firstRow. An
    // empty list gives -1, and then no row is drawn or hit.
    m_lastRow = std::min(m_firstRow + m_visibleRows - 1, n - 1);
    for (int slot = 0; slot < m_visibleRows; ++slot) {
        int y = m_list.y + slot * rowHeight;
        int index = m_firstRow + slot;
        if (index <= m_lastRow)
            drawItemRow(graphics, index, y, rowHeight);
        // Lines between slots only; a single slot gets none.
        if (m_visibleRows > 1 && (slot > 0 || slot < m_visibleRows - 1)) {
            graphics->setForegroundColor(vokColor(128, 128, 128));
            graphics->drawLine(m_list.x, y, right(m_list), y);
        }
    }
    graphics->setForegroundColor(vokColor(128, 128, 128));
    for (int c = kCheck; c <= kDiscount; ++c)
        graphics->drawLine(right(m_columns[c]), m_header.y, right(m_columns[c]), bottom(m_list));
    graphics->drawRect(&m_list);
}

// Gives the active cell a highlighted frame and a white inside. Black is set at the end, since the
// selected row's white text would vanish on that white.
void vokPOSItemChooser::markCell(vokDrawable* graphics, vokRect* cell)
{
    graphics->setBackgroundColor(m_highlight);
    graphics->fillRect(cell);
    vokRect inside = inset(*cell);
    graphics->setBackgroundColor(vokColor::white());
    graphics->fillRect(&inside);
    graphics->setForegroundColor(vokColor::black());
}

void vokPOSItemChooser::drawItemRow(vokDrawable* graphics, int index, int y, int rowHeight)
{
    vokPOSItemButton& item = m_items[static_cast<std::size_t>(index)];
    // itemPagePress finds the pressed row through this rectangle. Rows outside the window keep the
    // one from an earlier drawing, which is why only m_firstRow to m_lastRow may be searched.
    static_cast<vokRect&>(item) = vokRect(m_list.x, y, m_list.width, rowHeight);
    bool current = index == m_currentRow;
    if (current) {
        graphics->fillSelectionColor(&item);
        graphics->setForegroundColor(vokColor::white());
    } else {
        graphics->setForegroundColor(vokColor::black());
    }
    for (int c = kCheck; c <= kDescription; ++c) {
        vokRect cell(m_columns[c].x, y, m_columns[c].width, rowHeight);
        // The warning matches the test in handOver, which refuses a ticked item with a quantity
        // below 1.
        if (c == kQuantity && item.checked && item.quantity.toInt() <= 0) {
            graphics->setBackgroundColor(vokColor(255, 255, 200));
            graphics->fillRect(&cell);
            graphics->setForegroundColor(vokColor::black());
            graphics->drawText(u"Missing Qty", &cell, 2, 1, 1);
        }
        bool marked = current && cellIs(m_activeCell, c);
        if (marked)
            markCell(graphics, &cell);
        switch (c) {
        case kCheck:
            graphics->drawCheckMarkBox(&cell, 0, item.checked, 0, 1);
            break;
        case kBarcode:
            graphics->drawText(item.scanCode, &cell, 0, 1, 1);
            break;
        case kQuantity:
            // While the cell is active a zero or empty value is left blank, so a quantity of 0
            // shows as an empty box to type in; the stored text stays as it is. Price and discount
            // do the same.
            if (!marked || (item.quantity.length() > 0 && item.quantity.toInt() != 0))
                graphics->drawText(item.quantity, &cell, 2, 1, 1);
            break;
        case kPrice:
            if (!marked || (item.price.length() > 0 && item.price.toDouble() != 0.0))
                graphics->drawText(item.price, &cell, 2, 1, 1);
            break;
        case kDiscount:
            if (!marked || (item.discountPercent.length() > 0 && item.discountPercent.toInt() != 0))
                graphics->drawText(item.discountPercent, &cell, 2, 1, 1);
            break;
        default:
            graphics->drawText(item.description, &cell, 0, 1, 1);
            break;
        }
    }
}

// Input

void vokPOSItemChooser::mousePressed(MouseEvent& event)
{
    requestFocus();
    if (m_page == kCategoryPage)
        categoryPress(event.x, event.y);
    else
        itemPagePress(event.x, event.y);
}

void vokPOSItemChooser::categoryPress(int x, int y)
{
    if (m_categoryCancel.contains(x, y)) {
        if (m_listener)
            m_listener->choosingFinished();
        return;
    }
    int n = static_cast<int>(m_categories.size());
    for (int i = std::max(m_firstCategory, 0); i <= m_lastCategory && i < n; ++i) {
        if (!m_categories[static_cast<std::size_t>(i)].contains(x, y))
            continue;
        vokString categoryNo = m_categories[static_cast<std::size_t>(i)].categoryNo;
        loadItems(categoryNo);
        // A category without items must not open the item page; the error is shown and the
        // category page stays.
        if (m_items.empty()) {
            showError(u"There are no items setup for this category", u"Category does not have any items", 0);
            return;
        }
        m_page = kItemPage;
        repaint();
        return;
    }
}

void vokPOSItemChooser::itemPagePress(int x, int y)
{
    if (m_add.contains(x, y)) {
        handOver();
        return;
    }
    // Unlike Cancel on the category page, this one goes back a step and does not tell the listener
    // that choosing is finished.
    if (m_cancel.contains(x, y)) {
        m_barcodeSearch = 0;
        m_descriptionSearch = 0;
        m_page = kCategoryPage;
        repaint();
        return;
    }
    // Opening one search closes the other, and a press on a row closes both, so that typing goes
    // to the row's cell again. An empty list has nothing to search, so the box stays closed.
    if (m_barcodeBox.contains(x, y)) {
        if (!m_items.empty()) {
            m_barcodeSearch = 1;
            m_descriptionSearch = 0;
            repaint();
        }
        return;
    }
    if (m_descriptionBox.contains(x, y)) {
        if (!m_items.empty()) {
            m_descriptionSearch = 1;
            m_barcodeSearch = 0;
            repaint();
        }
        return;
    }
    int n = static_cast<int>(m_items.size());
    for (int i = std::max(m_firstRow, 0); i <= m_lastRow && i < n; ++i) {
        vokPOSItemButton& item = m_items[static_cast<std::size_t>(i)];
        if (!item.contains(x, y))
            continue;
        m_barcodeSearch = 0;
        m_descriptionSearch = 0;
        m_currentRow = i;
        // The column rectangles lie in the header, so only x is compared; the row is already known
        // from item.contains.
        auto inColumn = [&](int c) { return m_columns[c].x < x && x <= right(m_columns[c]); };
        // A press on the barcode or description column, or on a discount that is not editable,
        // selects the row but leaves no active cell, so typing has no effect there.
        m_activeCell = vokString();
        if (inColumn(kCheck)) {
            m_activeCell = kCellNames[kCheck];
            item.checked = item.checked ? 0 : 1;
        } else if (inColumn(kQuantity)) {
            m_activeCell = kCellNames[kQuantity];
        } else if (inColumn(kPrice)) {
            m_activeCell = kCellNames[kPrice];
        } else if (inColumn(kDiscount) && item.discountEditable()) {
            m_activeCell = kCellNames[kDiscount];
        }
        repaint();
        return;
    }
}

void vokPOSItemChooser::handOver()
{
    if (m_items.empty())
        return;
    m_barcodeSearch = 0;
    m_descriptionSearch = 0;
    if (!m_listener)
        return;
    // Every ticked item is checked before the first is passed on, so a bad one stops the whole
    // selection. With three ticked and the last lacking a quantity, itemChosen is not called at
    // all.
    int checked = 0;
    for (const vokPOSItemButton& item : m_items) {
        if (!item.checked)
            continue;
        ++checked;
        if (item.quantity.toInt() < 1) {
            showError(vokString(u"You did not specify a quantity for item ") + item.description,
                u"Invalid quantity for selected item(s)", 0);
            return;
        }
    }
    if (checked == 0) {
        showError(u"You did not select any items", u"Nothing selected", 0);
        return;
    }
    for (const vokPOSItemButton& item : m_items)
        if (item.checked)
            m_listener->itemChosen(item);
    m_listener->choosingFinished();
    m_page = kCategoryPage;
    m_categoriesLoaded = 0;
}

// Typing, erasing and Tab ask this first: a row that inView rejects stays the current one but
// cannot be edited.
bool vokPOSItemChooser::currentRowValid() const
{
    return m_currentRow >= 0 && m_currentRow < static_cast<int>(m_items.size()) && inView(m_currentRow);
}

// Makes a lower row current and scrolls just enough to show it as the last one. With 10 visible
// rows and 0 to 9 shown, row 10 moves the window to 1 to 10. A row above the window would not be
// scrolled to, so callers use this for downward moves only.
void vokPOSItemChooser::followDown(int row)
{
    m_currentRow = row;
    if (m_currentRow > m_lastRow) {
        m_lastRow = m_currentRow;
        m_firstRow = std::max(0, m_lastRow - m_visibleRows + 1);
    }
}

// Scrolls by one row of buttons for the arrows and by a full grid for the paging keys. The grid
// size is that of the last drawing, and the next one sets m_lastCategory again from
// m_firstCategory.
void vokPOSItemChooser::moveCategories(int key)
{
    int n = static_cast<int>(m_categories.size());
    int cells = m_gridRows * m_gridColumns;
    bool changed = false;
    if (key == plat::VK_UP && m_firstCategory > 0) {
        m_firstCategory = std::max(0, m_firstCategory - m_gridColumns);
        changed = true;
    } else if (key == plat::VK_DOWN && m_lastCategory < n - 1) {
        // With 12 cells in 4 columns and 30 categories, 0 to 11 shown, this gives a last of 15 and
        // a first of 4.
        m_lastCategory = std::min(m_lastCategory + m_gridColumns, n - 1);
        m_firstCategory = std::max(0, m_lastCategory - cells + 1);
        changed = true;
    } else if (key == plat::VK_PRIOR && m_firstCategory > 0) {
        m_firstCategory = std::max(0, m_firstCategory - cells);
        changed = true;
    } else if (key == plat::VK_NEXT && m_lastCategory < n - 1) {
        m_firstCategory = m_lastCategory + 1;
        changed = true;
    }
    if (changed)
        repaint();
}

// Moves the current row when it is in view and pulls the window after it; otherwise the keys
// scroll the window and leave the current row alone. The active cell is not touched, so the same
// column stays active from row to row. A key that would change nothing skips the repaint.
void vokPOSItemChooser::moveRows(int key)
{
    int n = static_cast<int>(m_items.size());
    int visible = m_visibleRows;
    bool inside = m_currentRow >= 0 && m_currentRow < n && inView(m_currentRow);
    bool changed = true;
    switch (key) {
    case plat::VK_UP:
        if (inside && m_currentRow > 0) {
            m_currentRow -= 1;
            m_firstRow = std::min(m_firstRow, m_currentRow);
        } else if (m_firstRow > 0) {
            m_firstRow -= 1;
        } else {
            changed = false;
        }
        break;
    case plat::VK_DOWN:
        if (inside && m_currentRow < n - 1)
            followDown(m_currentRow + 1);
        else if (m_lastRow < n - 1)
            m_firstRow += 1;
        else
            changed = false;
        break;
    case plat::VK_PRIOR:
        if (inside && m_currentRow > 0) {
            m_currentRow = std::max(0, m_currentRow - visible);
            m_firstRow = std::min(m_firstRow, m_currentRow);
        } else if (m_firstRow > 0) {
            m_firstRow = std::max(0, m_firstRow - visible);
        } else {
            changed = false;
        }
        break;
    case plat::VK_NEXT:
        if (inside && m_currentRow < n - 1) {
            followDown(std::min(m_currentRow + visible, n - 1));
        } else if (m_lastRow < n - 1) {
            // Of 25 rows with 0 to 9 shown, the first press gives 10 to 19 and the next 15 to 24,
            // so the last page stays full.
            m_lastRow = std::min(m_lastRow + visible, n - 1);
            m_firstRow = std::max(0, m_lastRow - visible + 1);
        } else {
            changed = false;
        }
        break;
    case plat::VK_HOME:
        if ((inside && m_currentRow > 0) || m_firstRow > 0) {
            if (inside && m_currentRow > 0)
                m_currentRow = 0;
            m_firstRow = 0;
        } else {
            changed = false;
        }
        break;
    // The End key is handled here; endKeyPressed is the one caller whose key has no case above.
    default:
        if (inside && m_currentRow < n - 1) {
            followDown(n - 1);
        } else if (m_lastRow < n - 1) {
            m_lastRow = n - 1;
            m_firstRow = std::max(0, m_lastRow - visible + 1);
        } else {
            changed = false;
        }
        break;
    }
    if (changed)
        repaint();
}

void vokPOSItemChooser::upKeyPressed(KeyEvent&)
{
    m_page == kCategoryPage ? moveCategories(plat::VK_UP) : moveRows(plat::VK_UP);
}

void vokPOSItemChooser::downKeyPressed(KeyEvent&)
{
    m_page == kCategoryPage ? moveCategories(plat::VK_DOWN) : moveRows(plat::VK_DOWN);
}

void vokPOSItemChooser::pageUpKeyPressed(KeyEvent&)
{
    m_page == kCategoryPage ? moveCategories(plat::VK_PRIOR) : moveRows(plat::VK_PRIOR);
}

void vokPOSItemChooser::pageDownKeyPressed(KeyEvent&)
{
    m_page == kCategoryPage ? moveCategories(plat::VK_NEXT) : moveRows(plat::VK_NEXT);
}

void vokPOSItemChooser::homeKeyPressed(KeyEvent&)
{
    if (m_page == kItemPage)
        moveRows(plat::VK_HOME);
}

void vokPOSItemChooser::endKeyPressed(KeyEvent&)
{
    if (m_page == kItemPage)
        moveRows(plat::VK_END);
}

// The text of the open search box, or null when none is open, which callers take as the sign to
// edit the current row instead.
vokString* vokPOSItemChooser::searchText()
{
    if (m_barcodeSearch)
        return &m_barcodeText;
    if (m_descriptionSearch)
        return &m_descriptionText;
    return nullptr;
}

// The item text behind the active cell, or null for a cell without editable text, such as the tick
// box. The discount is tested again because the arrow keys can carry an active discount cell to an
// item whose discount is not editable.
vokString* vokPOSItemChooser::activeText(vokPOSItemButton& item)
{
    if (cellIs(m_activeCell, kQuantity))
        return &item.quantity;
    if (cellIs(m_activeCell, kPrice))
        return &item.price;
    if (cellIs(m_activeCell, kDiscount) && item.discountEditable())
        return &item.discountPercent;
    return nullptr;
}

void vokPOSItemChooser::charTyped(KeyEvent& event)
{
    char16_t c = static_cast<char16_t>(std::towupper(static_cast<wint_t>(event.key & 0xFFFF)));
    if (!isPrintableChar(c) || m_page != kItemPage)
        return;
    if (vokString* search = searchText()) {
        *search += c;
        repaint();
        return;
    }
    if (!currentRowValid())
        return;
    vokPOSItemButton& item = m_items[static_cast<std::size_t>(m_currentRow)];
    bool changed = false;
    if (cellIs(m_activeCell, kCheck)) {
        if (c == u' ') {
            item.checked = item.checked ? 0 : 1;
            changed = true;
        }
    } else if (cellIs(m_activeCell, kQuantity)) {
        if (isDigit(c)) {
            item.quantity += c;
            changed = true;
        }
    } else if (cellIs(m_activeCell, kPrice)) {
        if (isDigit(c) || (c == u'.' && !item.price.contains(u".", true))) {
            item.price += c;
            changed = true;
        }
    } else if (cellIs(m_activeCell, kDiscount) && item.discountEditable() && isDigit(c)) {
        // The limit is tested on the longer text before it is stored: "10" and 0 make 100 and are
        // kept, while "10" and 5 would make 105, so that key is ignored.
        vokString longer = item.discountPercent + c;
        if (longer.toInt() <= 100) {
            item.discountPercent = longer;
            changed = true;
        }
    }
    if (changed)
        repaint();
}

// Drops the last character of the open search box, else of the active cell, where the delete key
// empties the whole text. With neither, nothing is changed or repainted.
void vokPOSItemChooser::backspaceKeyPressed(KeyEvent&)
{
    if (m_page != kItemPage)
        return;
    vokString* text = searchText();
    if (!text && currentRowValid())
        text = activeText(m_items[static_cast<std::size_t>(m_currentRow)]);
    if (text && text->length() > 0) {
        *text = text->left(text->length() - 1);
        repaint();
    }
}

void vokPOSItemChooser::deleteKeyPressed(KeyEvent&)
{
    if (m_page != kItemPage)
        return;
    vokString* text = searchText();
    if (!text && currentRowValid())
        text = activeText(m_items[static_cast<std::size_t>(m_currentRow)]);
    if (text) {
        *text = vokString();
        repaint();
    }
}

// Looks for the open search text from the top of the list each time, so pressing Enter again finds
// the same first row. The search box stays open afterwards, and an empty search text does nothing.
void vokPOSItemChooser::enterKeyPressed(KeyEvent&)
{
    if (m_page != kItemPage || m_items.empty())
        return;
    int n = static_cast<int>(m_items.size());
    int found = -1;
    if (m_barcodeSearch && m_barcodeText.length() > 0) {
        for (int i = 0; i < n && found < 0; ++i)
            if (m_items[static_cast<std::size_t>(i)].scanCode.contains(m_barcodeText.getBuffer(), false))
                found = i;
    } else if (m_descriptionSearch && m_descriptionText.length() > 0) {
        for (int i = 0; i < n && found < 0; ++i)
            if (m_items[static_cast<std::size_t>(i)].description.contains(m_descriptionText.getBuffer(), false))
                found = i;
    } else {
        return;
    }
    if (found < 0) {
        showError(u"No match found.", u"Not found", 0);
        return;
    }
    m_currentRow = found;
    m_activeCell = vokString();
    // The found row goes to the top if a full window fits from there on. With 30 items and 10
    // visible rows, row 5 starts the window at 5, while row 25 shows the last page, 20 to 29.
    if (found + m_visibleRows - 1 < n) {
        m_firstRow = found;
    } else {
        m_lastRow = n - 1;
        m_firstRow = std::max(0, n - m_visibleRows);
    }
    repaint();
}

// Steps the active cell through tick box, quantity, price and, if editable, discount, then on to
// the tick box of the next row; Shift goes the other way. The answer is 1 when a cell was set and
// 0 when the key was not used, as on the category page, during a search or with no active cell.
int vokPOSItemChooser::tabKeyPressed(KeyEvent& event)
{
    if (m_page != kItemPage || m_barcodeSearch || m_descriptionSearch || !currentRowValid())
        return 0;
    int n = static_cast<int>(m_items.size());
    const vokPOSItemButton& item = m_items[static_cast<std::size_t>(m_currentRow)];
    bool lastRow = m_currentRow == n - 1;
    int next = -1;
    if (!event.shift) {
        if (cellIs(m_activeCell, kCheck)) {
            next = kQuantity;
        } else if (cellIs(m_activeCell, kQuantity)) {
            next = kPrice;
        } else if (cellIs(m_activeCell, kPrice)) {
            if (item.discountEditable()) {
                next = kDiscount;
            } else if (lastRow) {
                next = kPrice;
            } else {
                followDown(m_currentRow + 1);
                next = kCheck;
            }
        } else if (cellIs(m_activeCell, kDiscount)) {
            if (lastRow)
                return 0;
            followDown(m_currentRow + 1);
            next = kCheck;
        }
    } else {
        if (cellIs(m_activeCell, kCheck)) {
            if (m_currentRow == 0)
                return 0;
            m_currentRow -= 1;
            m_firstRow = std::min(m_firstRow, m_currentRow);
            // item still refers to the row just left, so the new current row is looked up again:
            // its own discount decides which cell is its last.
            next = m_items[static_cast<std::size_t>(m_currentRow)].discountEditable() ? kDiscount : kPrice;
        } else if (cellIs(m_activeCell, kQuantity)) {
            next = kCheck;
        } else if (cellIs(m_activeCell, kPrice)) {
            next = kQuantity;
        } else if (cellIs(m_activeCell, kDiscount)) {
            next = kPrice;
        }
    }
    if (next < 0)
        return 0;
    m_activeCell = kCellNames[next];
    repaint();
    return 1;
}

void vokPOSItemChooser::focusGained(FocusEvent&)
{
    repaint();
}

void vokPOSItemChooser::focusLost(FocusEvent&)
{
    repaint();
}
