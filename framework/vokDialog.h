#pragma once

// The modal window: runModal creates the native window, builds and places the dialog, disables
// the owner and runs a message loop of its own until close() ends it.

#include "framework/vokGraphics.h"
#include "framework/vokWindow.h"

class vokDialog : public vokWindow {
public:
    vokDialog();
    ~vokDialog() override;

    vokGraphics* getGraphics(vokComponent* component) override;
    void repaintComponent(vokComponent* component) override;
    vokWindow* getWindow() override;
    void paint() override;
    // The close box: a window holding unsaved typed work (holdsUnsavedWork) asks first whether
    // to save it; Yes saves it (a failed save keeps the window), No drops it.
    void close() override;
    // Presses the cancel button, or with none to press does what the close box does; while the
    // window holds unsaved typed work, nothing.
    void onCancelKey() override;
    vokWindow* getHostWindow() override;
    // The close of the screen's own commands (Save, Cancel, Done), which asks nothing.
    int closeWindow() override;
    // The close that the Done and Cancel commands run: closeWindow, which ends the modal run.
    int requestClose();

    // The answer is the command that closed the dialog; a dialog that does its own work (a picker,
    // a form that saves itself, a viewer) may be shown without reading it.
    int showModal(vokWindow* owner);
    int runModal(plat::HWND owner);

    int isClosed() const { return m_closed; }
    // The close box's question before it drops typed work ("Do you wish to save the changes?"),
    // for a command that drops it too: true when the answer is Yes.
    bool askToSaveChanges(const vokString& caption = vokString());

    // The window surface and the two buffers that components paint through.
    vokGraphics& getWindowSurface() { return m_windowSurface; }
    vokGraphics& getFirstBuffer() { return m_firstBuffer; }
    vokGraphics& getSecondBuffer() { return m_secondBuffer; }

private:
    // Closes when canClose allows it.
    void closeDialog();
    void releaseWindowSurface();

    vokGraphics m_windowSurface;
    vokGraphics m_firstBuffer;
    vokGraphics m_secondBuffer;
    int m_bufferWidth { -1 };
    int m_bufferHeight { -1 };
    int m_closed { 0 };
    // The guard of the running modal loop, through which close() gives the owner back early.
    plat::ScopedOwnerDisable* m_disabledOwner { nullptr }; // not owned
};
