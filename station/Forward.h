#pragma once

// Names of the station's types, for headers that only pass pointers or references.

class App_AssetTypes;
class App_AssetsDialog;
class App_FuelPurchases;
class App_FuelSalesDialog;
class App_FuelTax;
class App_FuelTaxes;
class App_FuelType;
class App_GasStationMain;
class App_Pump;
class App_PumpsSetup;
class App_Tank;
class App_TanksSetup;

struct AssetAmount;
struct AssetType;
struct DaySummary;
struct DaySummaryLine;
struct FuelGradeSettings;
struct FuelGradeTotals;
struct FuelPurchaseAmounts;
struct FuelPurchaseGrade;
struct FuelPurchaseInvoice;
struct FuelSalesDay;
struct FuelTaxLine;
struct InvoiceTax;
struct PumpSales;
