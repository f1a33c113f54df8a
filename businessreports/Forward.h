#pragma once

// Names of this library's types, for headers that only pass pointers or references.

struct FixedReport;
struct FixedReportColumn;
struct FixedReportLine;
struct ITEMSALESINFO;
struct VENDORCOSTINFO;
