#pragma once

// The states and provinces of table states in the address forms' combo boxes.

class vokComboBox;

// Empties the combo box and adds every row of states (inactive ones too), its name as text and its
// code as value, in alphabetical order of the names; an unreadable table leaves it empty.
void fillStatesComboBox(vokComboBox& comboBox);
