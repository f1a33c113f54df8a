#pragma once

// Names of the framework's types, for headers that only pass pointers or references.

class vokObject;
class vokString;
class Status;
class vokColor;
class vokRect;
class vokPoint;
class CPairValue;
template <class T>
class vokVector;

class Event;
class MouseEvent;
class KeyEvent;
class FocusEvent;
class ActionEvent;
class WindowEvent;
class SelectionEvent;
class ChangeEvent;

class vokActionHandler;
class vokMouseHandler;
class vokSelectionHandler;
class vokDataChangeHandler;
class vokListHandler;
class vokPOSItemChooserListener;

class vokComponent;
class vokContainer;
class vokTablePanel;
class vokWindow;
class vokDialog;
class vokFrame;
class vokApplication;

class vokDrawable;
class vokGraphics;
class vokPrinter;
class vokFont;
class NativeGraphic;

class vokDatabase;
class ScopedRecordset;
class LocationRecord;
struct TableStructure;
struct ResultFilter;
class vokDirectoryEntry;
