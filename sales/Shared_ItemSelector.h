#pragma once

// The invoice screen's point-of-sale item chooser: the categories and the items of a category as
// the database holds them.

#include "widgets/vokPOSItemChooser.h"

#include <vector>

class Shared_ItemSelector : public vokPOSItemChooser {
public:
    Shared_ItemSelector();
    ~Shared_ItemSelector() override;

    // Every category row, in the order the table gives, with its picture in the images folder.
    void loadCategories(std::vector<vokPOSCategoryButton>& categories) override;
    // Fills the chooser's item list with the category's items.
    void loadItems(vokString categoryNo) override;
    // Every inventory row of the category (active or not), with its tax code's rate.
    void loadItems(vokString categoryNo, std::vector<vokPOSItemButton>& items);
    int unusedOperation(int argument) override;

    const std::vector<vokPOSItemButton>& getItems() const { return m_items; }
};
