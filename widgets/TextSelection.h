#pragma once

class vokComponent;
class vokString;

// Sends the selection of an entry of a list widget to its selection handler: source and second
// id are the widget's id, the texts the new text and value, the added texts the old and new text.
void fireTextSelection(vokComponent& source, const vokString& text, const vokString& value, const vokString& oldText);
