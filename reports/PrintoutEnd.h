#pragma once

// The end of a printout. A printout that cannot be finished (the printer refused a page or the
// document, or the file or the queue did not take it) is aborted, and the user is told with a
// box: nothing else would show that the paper or the file never came. Dropping a printout
// aborts it; an abort's own answer says nothing more, the document being gone either way.

class vokPrinter;

// Ends the open page, then the document; 1 when the printout went out.
int finishPrintout(vokPrinter& printer);
// Ends the document whose pages are all ended; 1 when the printout went out.
int finishDocument(vokPrinter& printer);
// Gives the printout up, with the box of a printout that could not be finished.
void failPrintout(vokPrinter& printer);
// Gives the printout up without a word: there was nothing to print, or the caller said why.
void dropPrintout(vokPrinter& printer);
