/*
 * Reads the point-of-sale categories and items from the application's database into the caller's
 * vectors. The one-argument loadItems passes m_items to the two-argument one, so getItems
 * afterwards gives the category loaded last through it.
 */
#include "sales/Shared_ItemSelector.h"

#include "framework/vokApplication.h"
#include "sales/SelectorItems.h"

Shared_ItemSelector::Shared_ItemSelector() = default;

Shared_ItemSelector::~Shared_ItemSelector() = default;

void Shared_ItemSelector::loadCategories(std::vector<vokPOSCategoryButton>& categories)
{
    readSelectorCategories(theApplication.getDatabase(), categories);
}

void Shared_ItemSelector::loadItems(vokString categoryNo)
{
    loadItems(categoryNo, m_items);
}

void Shared_ItemSelector::loadItems(vokString categoryNo, std::vector<vokPOSItemButton>& items)
{
    readSelectorItems(theApplication.getDatabase(), categoryNo, items);
}

int Shared_ItemSelector::unusedOperation(int)
{
    // The argument is ignored and nothing is touched, so a call has no effect.
    return 0;
}
