#pragma once

class vokComponent;

// The notifications of combo boxes and lookup fields, which pass themselves as the source.
class vokListHandler {
public:
    virtual void plusButtonPressed(vokComponent* source) = 0;
    // No widget sends it; implementations are empty.
    virtual void listNotification(vokComponent* source) = 0;
    virtual void lookupButtonPressed(vokComponent* source) = 0;

protected:
    virtual ~vokListHandler() = default;
};
