#pragma once

// Records the selection events and list-handler calls that widgets send.

#include "framework/Event.h"
#include "framework/vokListHandler.h"
#include "framework/vokSelectionHandler.h"

#include <string>
#include <vector>

class SelectionLog : public vokSelectionHandler, public vokListHandler {
public:
    void selectionChanged(SelectionEvent& event) override { events.push_back(event); }
    void plusButtonPressed(vokComponent* source) override { plusSources.push_back(source); }
    void listNotification(vokComponent*) override { }
    void lookupButtonPressed(vokComponent* source) override { lookupSources.push_back(source); }

    // The events as "old>new" texts.
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const SelectionEvent& event : events)
            out.push_back(event.oldText.toUtf8() + ">" + event.newText.toUtf8());
        return out;
    }

    std::vector<SelectionEvent> events;
    std::vector<vokComponent*> plusSources;
    std::vector<vokComponent*> lookupSources;
};
