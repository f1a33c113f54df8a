#pragma once

class vokObject;

// The order of a sort: negative, 0 or positive as a sorts before, with or after b.
class vokSortable {
public:
    virtual ~vokSortable() = default;

    virtual int compare(vokObject* a, vokObject* b) = 0;
};
