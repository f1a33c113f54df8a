#pragma once

// Names of the common business services' types, for headers that only pass pointers or references.

class CUSTOMERINFO;
class DEPARTMENTINFO;
class EMPLOYEEINFO;
class INVENTORYINFO;
class STATEINFO;
class SUPPLIERINFO;
class Shared_ChoiceList;
class Shared_CustomerSearchDialog;
class Shared_EmployeeSearchDialog;
class Shared_InvoiceSearchDialog;
class Shared_ProductSearchDialog;
class Shared_SearchDialog;
class Shared_SearchPanel;
class Shared_SearchPanelListener;
class Shared_SupplierSearchDialog;
enum class PasswordCheck;
