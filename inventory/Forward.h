#pragma once

// Names of the inventory screens' types, for headers that only pass pointers or references.

class Shared_BarcodeLabelMaker;
class Shared_Categories;
class Shared_Category;
class Shared_DepartmentSetup;
class Shared_DepartmentSetupForm;
class Shared_DepartmentSetupList;
class Shared_InventorySetup;
class Shared_InventorySetupForm;
class Shared_InventorySetupList;
class Shared_LabelMaker;
class Shared_PackageItems;
class Shared_PurchaseOrder;
class Shared_ReceivedInventory;
class Shared_VendorSetup;
class Shared_VendorSetupForm;
class Shared_VendorSetupList;
struct PurchaseLine;
struct PurchaseOrderRecord;
struct PurchaseOrderPrintout;
struct ReceiptRecord;
