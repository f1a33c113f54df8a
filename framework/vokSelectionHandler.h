/*
 * Lets a class receive selection changes, without allowing deletion through this interface.
 */
#pragma once

class SelectionEvent;

class vokSelectionHandler {
public:
    virtual void selectionChanged(SelectionEvent& event) = 0;

protected:
    virtual ~vokSelectionHandler() = default;
};
