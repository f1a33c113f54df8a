#pragma once

// What the e-mail campaign reads: the customers it lists (the active ones on the mailing list)
// and the mail server it sends through (the first row of the e-mail setup, table emailsetup).

#include "framework/Status.h"
#include "framework/vokString.h"

class vokDatabase;
class vokGridBase;

// Opens in the grid the active customers on the mailing list that the conditions already added
// to the grid (the customer filter's) take, in the table's order.
[[nodiscard]] Status openCampaignCustomers(vokGridBase& grid);

struct CampaignMailServer {
    vokString server;
    vokString port;
    vokString account;
};

// The first row's settings, with found true; found false when the setup holds no row.
[[nodiscard]] Status readCampaignMailServer(vokDatabase* database, CampaignMailServer& settings, bool& found);
