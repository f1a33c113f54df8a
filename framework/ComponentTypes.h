#pragma once

// The type code of every kind of component, as getType answers it.

constexpr int kTypeWindow = 0;
constexpr int kTypeCheckBox = 3;
constexpr int kTypeComboBox = 4;
constexpr int kTypeComponent = 5;
constexpr int kTypeDialog = 6;
constexpr int kTypeFrame = 8;
constexpr int kTypeLabel = 10;
constexpr int kTypeListBox = 11;
constexpr int kTypeTablePanel = 13;
constexpr int kTypeButton = 15;
constexpr int kTypeRadioButton = 16;
constexpr int kTypeSchedule = 17;
constexpr int kTypeSeparator = 18;
constexpr int kTypeTable = 20;
constexpr int kTypeTextField = 22;
constexpr int kTypeToolBar = 23;
constexpr int kTypeSeries = 28;
constexpr int kTypeHorizontalCalendar = 29;
constexpr int kTypeVerticalCalendar = 30;
constexpr int kTypePicture = 33;
constexpr int kTypeTextArea = 36;
constexpr int kTypeMailingLabels = 39;
constexpr int kTypeMailMerge = 45;
constexpr int kTypeGenericReport = 49;
constexpr int kTypeCardPanel = 57;
constexpr int kTypeYearMonthCalendar = 67;
constexpr int kTypeEditableComponent = 68;
constexpr int kTypeCollapsableGrid = 72;
constexpr int kTypeLookupField = 73;
constexpr int kTypeTabBar = 76;
constexpr int kTypeFileBrowser = 77;
constexpr int kTypeContainer = 80;
constexpr int kTypeChooser = 81;
constexpr int kTypeGroupItem = 82;
constexpr int kTypeGridBase = 88;
constexpr int kTypeMasterDetailReport = 89;
