#pragma once

// The mail server that the e-mail campaign sends through: the first row of the e-mail setup
// (table emailsetup).

#include "common/RowLookup.h"
#include "framework/vokString.h"

class vokDatabase;

struct CampaignMailServer {
    vokString server;
    vokString port;
    vokString account;
};

// Found with the first row's settings; Missing when the setup holds no row; Failed, with the
// database's reason in error, when it cannot be read.
[[nodiscard]] RowLookup readCampaignMailServer(vokDatabase* database, CampaignMailServer& settings, vokString& error);
