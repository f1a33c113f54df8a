#pragma once

// What a paging bar needs of the widget it scrolls: the rows, the window onto them, and a way to
// move that window.
class vokScrollable {
public:
    virtual ~vokScrollable() = default;

    virtual int getItemCount() = 0;
    virtual int getFirstVisibleItem() = 0;
    virtual int getVisibleItemCount() = 0;
    // Makes the row the first one shown and repaints.
    virtual void scrollToItem(int index) = 0;
    // The bar's "+" and "-" buttons; no widget acts on them.
    virtual void onPlusButton() { }
    virtual void onMinusButton() { }
};
