#pragma once

// What the invoice screen's item chooser offers: the rows of table categories and the inventory
// rows of a category, as the chooser's buttons.

#include "widgets/vokPOSItemChooser.h"

#include <vector>

class vokDatabase;

// Every category row, in the order the table gives, with its picture in the images folder; none
// when the table cannot be read.
void readSelectorCategories(vokDatabase* database, std::vector<vokPOSCategoryButton>& categories);

// Every inventory row of the category (active or not), with its tax code's rate; none when the
// table cannot be read.
void readSelectorItems(vokDatabase* database, const vokString& categoryNo, std::vector<vokPOSItemButton>& items);
