#pragma once

// Names of the reports' types, for headers that only pass pointers or references.

class vokBarcode;
class vokBarcodeStyle;
class vokBarcodeUPCA;
class vokCollapsableGrid;
class vokGenericReport;
class vokGridBase;
class vokLanguageSettings;
class vokMailMerge;
class vokMailingLabels;
class vokReportColumn;
class vokReportLine;
class vokMasterDetailReport;
class vokMasterDetailReportDialog;
class vokSerialPort;
class vokSmtpClient;
class vokTable;
class vokTwain;
