#pragma once

// The station setup screens that the main frame's Setup and Products menus open, by command
// id: each is built as a local dialog, run modally over the frame and destroyed.
//
//   10050  App_FuelTaxes       Fuel Tax Setup
//   1006   App_FuelType        Fuel Type Setup
//   1009   App_PumpsSetup      Fuel Pumps Setup
//   1007   App_TanksSetup      Fuel Tank Setup
//   1008   App_AssetTypes      Asset Types Setup
//   10051  App_PrinterSetup    Printer Setup
//   1015   App_ItemInventory   Departments and Item setup

class vokWindow;

constexpr int kFuelTaxSetupCommand = 10050;
constexpr int kFuelTypeSetupCommand = 1006;
constexpr int kFuelPumpsSetupCommand = 1009;
constexpr int kFuelTankSetupCommand = 1007;
constexpr int kAssetTypesSetupCommand = 1008;
constexpr int kPrinterSetupCommand = 10051;
constexpr int kDepartmentsAndItemsSetupCommand = 1015;

// Opens the screen of the command over the frame and returns 1 once it has closed; 0 for an
// id that is none of them.
int openStationSetupScreen(vokWindow* frame, int commandId);
