/*
 * Sets up the parts that stock dialogs have in common and runs the dialogs modally. A dialog gives
 * its buttons ids and a handler through setUpOkCancel, lays out its pane with setUpPane, and
 * passes the action events it receives to dispatchOkCancel, which turns the ids into OK or close.
 * The ids 1 and 2 link those two functions and have to change together. theApplication supplies
 * the images folder and the row height.
 */
#include "widgets/StockDialogParts.h"

#include "framework/PathSeparator.h"
#include "framework/vokApplication.h"
#include "framework/vokDialog.h"
#include "framework/vokTablePanel.h"
#include "widgets/vokButton.h"
#include "widgets/vokLabel.h"
#include "widgets/vokTabbedPane.h"
#include "widgets/vokTextField.h"

void setUpOkCancel(vokButton& ok, vokButton& cancel, vokActionHandler* handler, ButtonImages images)
{
    ok.setText(u"LBL_OK");
    ok.setCommandId(1);
    ok.setActionHandler(handler);
    cancel.setText(u"LBL_Cancel");
    cancel.setCommandId(2);
    cancel.setActionHandler(handler);
    if (images == ButtonImages::Shown) {
        // The separator is added here; setUpButton adds none, so its picture name has to begin
        // with one.
        vokString folder = theApplication.getImagesDirectory() + getPathSeparator();
        ok.setImage(folder + u"button_ok.gif", 0);
        cancel.setImage(folder + u"button_cancel.gif", 0);
    }
}

void setUpButton(vokButton& button, vokActionHandler* handler, const vokString& label, int command,
    const char16_t* picture)
{
    button.setText(label);
    button.setCommandId(command);
    button.setActionHandler(handler);
    if (picture)
        button.setImage(theApplication.getImagesDirectory() + vokString(picture), 0);
}

void setUpPromptLabel(vokLabel& label, const vokString& prompt)
{
    label.setText(prompt);
    label.setAlignment(0);
}

void setUpPane(vokTablePanel& pane, int left, int top, int right, int bottom, std::initializer_list<int> columns,
    std::initializer_list<int> rows)
{
    pane.setInsets(left, top, right, bottom);
    addTracks(pane, columns, rows);
}

void addTracks(vokTablePanel& pane, std::initializer_list<int> columns, std::initializer_list<int> rows)
{
    // Tracks are appended, so calls add up: three rows from one call and two from the next make
    // five.
    for (int size : columns)
        pane.addColumn(size);
    for (int size : rows)
        pane.addRow(size);
}

void addRows(vokTablePanel& pane, int count)
{
    for (int row = 0; row < count; ++row)
        pane.addRow(theApplication.getRowHeight());
}

void addTwoGroupPages(vokTabbedPane& tabs, std::span<const TwoGroupPage> pages)
{
    int tabId = 1;
    for (const TwoGroupPage& page : pages) {
        tabs.addTab(page.title, tabId++, page.page, 0, vokString());
        // rows needs at least three entries, because the lower group goes into row 2; the single
        // column fills the page's width.
        addTracks(*page.page, { vokTablePanel::kFillSize }, page.rows);
        page.top->setTitle(page.topTitle);
        page.bottom->setTitle(page.bottomTitle);
        page.page->add(page.top, 0, 0, 1, 1, 0);
        page.page->add(page.bottom, 0, 2, 1, 1, 0);
    }
}

vokString maskedText(vokTextField& field)
{
    vokString text = field.getText();
    for (int i = 0; i < text.length(); ++i) {
        char16_t c = text.charAt(i);
        // One digit from 1 to 9 is enough to count as a value: "00/00/0000" gives an empty text,
        // while "01/00/0000" is returned whole, mask characters included.
        if (c >= u'1' && c <= u'9')
            return text;
    }
    return vokString();
}

void runDialog(vokDialog& dialog, vokWindow* parent)
{
    if (parent)
        dialog.showModal(parent);
    else
        dialog.runModal(nullptr);
}

void dispatchOkCancel(vokWindow& window, ActionEvent& event)
{
    // sourceId holds the command id that vokButton::fireAction puts there, not the component's id.
    // Other ids are ignored.
    if (event.sourceId == 1)
        window.onEnterKey();
    else if (event.sourceId == 2)
        window.closeWindow();
}
