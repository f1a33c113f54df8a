#pragma once

class vokPOSItemButton;

// The point-of-sale item chooser hands over each checked item, then says that one "add" action
// is finished.
class vokPOSItemChooserListener {
public:
    virtual void itemChosen(const vokPOSItemButton& item) = 0;
    virtual void choosingFinished() = 0;

protected:
    virtual ~vokPOSItemChooserListener() = default;
};
