#pragma once

// A fixed local date and a recorder of the selection events of the calendars.

#include "framework/Event.h"
#include "framework/vokSelectionHandler.h"
#include "platform/Clock.h"

#include <string>
#include <vector>

inline plat::SYSTEMTIME localDate(int year, int month, int day)
{
    plat::SYSTEMTIME time;
    time.wYear = static_cast<plat::WORD>(year);
    time.wMonth = static_cast<plat::WORD>(month);
    time.wDay = static_cast<plat::WORD>(day);
    return time;
}

class SelectionLog : public vokSelectionHandler {
public:
    void selectionChanged(SelectionEvent& event) override
    {
        texts.push_back(event.oldText.toUtf8() + ">" + event.newText.toUtf8());
        sourceIds.push_back(event.sourceId);
        secondIds.push_back(event.secondId);
    }

    std::vector<std::string> texts;
    std::vector<int> sourceIds;
    std::vector<int> secondIds;
};
