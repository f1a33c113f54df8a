// The save paths on the SQL back end when the connection to the server breaks at the commit:
// before the server has it, or once the server has kept the unit and before its answer arrives.
// The program cannot tell the two apart, so every save path answers that whether it was saved is
// not known, never that it failed. A number draw or a look-up that a broken connection fails
// says that the connection broke.

#include "common/CUSTOMERINFO.h"
#include "common/CommonTestSupport.h"
#include "common/CustomerRecords.h"
#include "common/DatabaseErrorText.h"
#include "common/IdentityKeys.h"
#include "customers/CustomerPostings.h"
#include "framework/ScopedRecordset.h"
#include "framework/vokApplication.h"
#include "inventory/PurchaseDocuments.h"
#include "platform/MessageBox.h"
#include "sales/LayawayDocuments.h"
#include "sales/ReturnsDocument.h"
#include "sales/Shared_InvoiceManager.h"
#include "station/FuelSalesDay.h"
#include "support/BusinessDatabase.h"
#include "support/PostgresServer.h"
#include "support/ServerRelay.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

constexpr const char* kNotKnown = "whether the transaction was saved is not known. Look for it before entering it again.";
bool namesTheBreak(const std::string& text)
{
    return text.find("The connection to the database server was lost") != std::string::npos
        || text.find("The connection to the database server broke") != std::string::npos;
}

class LostConnectionSaveTest : public testing::Test {
protected:
    void SetUp() override
    {
        theApplication.setEmployeeNumber(u"7");
        m_database = std::make_unique<BusinessDatabase>(Engine::Postgres);
        VOKGAS_REQUIRE_DATABASE(*m_database);
        auto server = testing_support::postgresServer();
        ASSERT_TRUE(server);
        m_relay = std::make_unique<ServerRelay>(static_cast<std::uint16_t>(std::stoi(server->port)));
        ASSERT_NE(m_relay->port(), 0);
        ASSERT_TRUE(m_database->reopenThroughPort(std::to_string(m_relay->port())));
        for (const char16_t* number : { u"1", u"2" }) {
            ASSERT_TRUE(addRow(db(), u"inventory",
                { { u"identityitemno", number }, { u"itemnumber", number }, { u"scancode", std::u16string(u"sku") + number },
                    { u"itemdescription", u"item" }, { u"currentinventory", u"10" }, { u"isActive", u"Y" } }));
        }
        ASSERT_TRUE(addRow(db(), u"suppliers", { { u"identitysupplierno", u"5" }, { u"suppliername", u"Smith Oil" }, { u"isActive", u"Y" } }));
        for (const char16_t* number : { u"5", u"7" }) {
            ASSERT_TRUE(addRow(db(), u"customers",
                { { u"identitycustomerno", number }, { u"customername", u"Pat Lee" }, { u"initialbalance", u"100.00" },
                    { u"customerbalance", u"100.00" }, { u"isActive", u"Y" } }));
        }
    }
    void TearDown() override
    {
        m_database.reset();
        m_relay.reset();
        theApplication.setEmployeeNumber(vokString());
    }

    vokDatabase& db() { return m_database->database(); }
    int count(const std::string& sql)
    {
        std::vector<std::string> values = m_database->query(sql);
        return values.empty() ? -1 : std::stoi(values.front());
    }

    std::unique_ptr<ServerRelay> m_relay;
    std::unique_ptr<BusinessDatabase> m_database;
};

// One save path: its save, which answers a failure with the text its screen shows, and the rows
// it adds that tell whether the server kept it.
struct SavePath {
    const char* name;
    std::function<Status()> save;
    std::string kept; // a count of the rows the save adds
    int commitsBefore { 0 }; // the commits of its own that a save makes ahead of its unit's
};

// A number drawn by an earlier try of a document's save, so that the draw's own commit is not
// the one cut.
vokString earlierDraw()
{
    static int s_drawn = 900;
    return vokString::fromUtf8(std::to_string(++s_drawn));
}

std::vector<SavePath> savePaths()
{
    static int s_run = 0;
    return {
        { "an invoice",
            [] {
                Shared_InvoiceManager invoice;
                if (invoice.newInvoice() != 1)
                    return Status::failure(u"No new invoice.");
                invoice.setHeader(u"20261227", u"7", u"5", u"1", u"2", u"3", u"20261231", 1, u"4", u"6");
                invoice.addLine(u"1", u"sku1", 0, u"", u"item", u"", u"", u"2", u"4.00", u"0", u"", u"", u"", u"1", u"5",
                    u"", u"20261227");
                // The invoice screen shows the manager's text as it is.
                return invoice.save() == 1 ? Status() : Status::failure(invoice.lastError());
            },
            "SELECT count(*) FROM invoice_header" },
        { "a return",
            [] {
                ReturnDocument document;
                document.customerNumber = u"5";
                document.lines = { { u"1", u"sku1", u"item", u"1", u"4.00", u"0", u"", u"0.00" } };
                vokString pending = earlierDraw();
                return saveReturnDocument(document, pending);
            },
            "SELECT count(*) FROM returns_header" },
        { "a layaway",
            [] {
                LayawayRecord layaway;
                layaway.customerNumber = u"7";
                layaway.lines = { { u"1", u"sku1", u"", u"item", u"20261201", u"2", u"4.00", u"0", u"0.00", u"8.00", u"7" } };
                vokString pending = earlierDraw();
                return saveNewLayaway(layaway, pending);
            },
            "SELECT count(*) FROM layaway_header" },
        { "a purchase order",
            [] {
                PurchaseOrderRecord order;
                order.supplierNumber = u"5";
                order.lines = { { u"2", u"sku2", u"item", u"3", u"2.50" } };
                vokString pending = earlierDraw();
                return savePurchaseOrder(order, pending);
            },
            "SELECT count(*) FROM purchase_order_header" },
        { "a customer's payment",
            [] {
                PaymentEntry entry;
                entry.customerNumber = u"7";
                entry.date = u"20260315";
                entry.amount = u"20";
                entry.methodNumber = u"CHECK";
                entry.paymentNumber = u"1001";
                entry.paymentType = u"CHECK";
                entry.balance = u"100.00";
                return postPayment(theApplication.getDatabase(), entry);
            },
            // The payment's number is drawn on a commit of its own first.
            "SELECT count(*) FROM payments", 1 },
        { "a day of fuel sales",
            [] {
                FuelSalesDay day;
                day.pumps = { { u"1", {} } };
                vokDatabase* database = theApplication.getDatabase();
                if (writeFuelSalesDay(database, vokString::fromUtf8(std::to_string(20260100 + ++s_run)), u"7", day))
                    return Status();
                // As the fuel sales screen tells a failed write.
                return Status::failure(failureText(u"Error saving the changes.", databaseError(database)));
            },
            "SELECT count(*) FROM fuel_sales" },
        { "a customer's record, written on its own",
            [] {
                CUSTOMERINFO customer;
                customer.identitycustomerno = u"5";
                customer.customername = vokString::fromUtf8("Renamed " + std::to_string(++s_run));
                customer.initialbalance = u"100.00";
                return writeCustomer(theApplication.getDatabase(), customer);
            },
            "SELECT count(*) FROM customers WHERE customername LIKE 'Renamed%'" },
    };
}

}

// The commit of each save path is cut before the server has it and once the server has kept the
// unit: the first leaves nothing stored, the second the whole save, and both answer "not known".
TEST_F(LostConnectionSaveTest, ASaveWhoseCommitAnswerIsLostIsNotKnownWhetherOrNotTheServerKeptIt)
{
    for (const SavePath& path : savePaths()) {
        for (ServerRelay::CutAt at : { ServerRelay::CutAt::Request, ServerRelay::CutAt::Answer }) {
            bool kept = at == ServerRelay::CutAt::Answer;
            SCOPED_TRACE(std::string(path.name) + (kept ? ", the server kept it" : ", the commit never reached the server"));
            plat::ScriptedMessageBoxes boxes;
            plat::ScopedMessageBoxDriver guard(boxes);
            m_relay->mend();
            int before = count(path.kept);
            int struck = m_relay->struck();
            m_relay->cutAt("COMMIT", at, path.commitsBefore + 1);
            Status saved = path.save();
            EXPECT_FALSE(saved);
            ASSERT_EQ(m_relay->struck(), struck + 1) << "the relay did not cut";
            std::string text = saved.text().toUtf8();
            EXPECT_NE(text.find(kNotKnown), std::string::npos) << text;
            for (const char* failed : { "could not be", "Error saving", "not been saved" })
                EXPECT_EQ(text.find(failed), std::string::npos) << text;
            EXPECT_EQ(count(path.kept), before + (kept ? 1 : 0));
            for (const auto& box : boxes.asked()) {
                std::string told = vokString(box.text.c_str()).toUtf8();
                EXPECT_EQ(told.find("not been saved"), std::string::npos) << told;
            }
        }
    }
}

// A number draw, a look-up and a document's draw that a broken connection fails say that the
// connection broke, not just that no number came.
TEST_F(LostConnectionSaveTest, ADrawOrALookUpOnABrokenConnectionSaysTheConnectionBroke)
{
    struct Case {
        const char* name;
        std::function<vokString()> fail; // the text shown after the failure
        // Where the connection breaks: at once, or at the draw's own commit (its answer lost).
        bool atTheCommit { false };
    };
    auto drawOnItsOwn = [this] {
        vokString number;
        EXPECT_EQ(getNextIdentityKey(&db(), u"IDENTITYORDERNO", number), 0);
        return failureText(u"No new order number could be drawn.", databaseError(&db()));
    };
    const Case cases[] = {
        { "a number drawn on its own", drawOnItsOwn },
        { "a number whose draw lost its commit's answer", drawOnItsOwn, true },
        { "a look-up",
            [this] {
                ScopedRecordset rows(&db());
                Status opened = rows.open(u"inventory");
                EXPECT_FALSE(opened.ok());
                return opened.text();
            } },
        { "a return's number",
            [] {
                ReturnDocument document;
                document.customerNumber = u"5";
                document.lines = { { u"1", u"sku1", u"item", u"1", u"4.00", u"0", u"", u"0.00" } };
                vokString pending;
                Status saved = saveReturnDocument(document, pending);
                EXPECT_FALSE(saved);
                return saved.text();
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::ScriptedMessageBoxes boxes;
        plat::ScopedMessageBoxDriver guard(boxes);
        m_relay->mend();
        // A look-up that works first, so that the connection is open when the server goes.
        ScopedRecordset warm(&db());
        ASSERT_TRUE(warm.open(u"identitykeys"));
        if (c.atTheCommit)
            m_relay->cutAt("COMMIT", ServerRelay::CutAt::Answer);
        else
            m_relay->cut();
        std::string text = c.fail().toUtf8();
        EXPECT_TRUE(namesTheBreak(text)) << text;
        EXPECT_EQ(text.find("is not known"), std::string::npos) << text;
    }
}

// Inside a unit that has begun, a number draw that the broken connection fails names the loss
// in the invoice's text.
TEST_F(LostConnectionSaveTest, AnInvoicesNumberDrawnOnABrokenConnectionNamesTheLoss)
{
    plat::ScriptedMessageBoxes boxes;
    plat::ScopedMessageBoxDriver guard(boxes);
    Shared_InvoiceManager invoice;
    ASSERT_EQ(invoice.newInvoice(), 1);
    invoice.setHeader(u"20261227", u"7", u"5", u"1", u"2", u"3", u"20261231", 1, u"4", u"6");
    invoice.addLine(u"1", u"sku1", 0, u"", u"item", u"", u"", u"2", u"4.00", u"0", u"", u"", u"", u"1", u"5", u"", u"20261227");
    // The unit begins, then the server goes before the number's row is read.
    m_relay->cutAt("identitykeys", ServerRelay::CutAt::Request);
    EXPECT_EQ(invoice.save(), 0);
    EXPECT_EQ(m_relay->struck(), 1);
    std::string text = invoice.lastError().toUtf8();
    EXPECT_NE(text.find("No new invoice number could be drawn."), std::string::npos) << text;
    EXPECT_TRUE(namesTheBreak(text)) << text;
    EXPECT_EQ(count("SELECT count(*) FROM invoice_header"), 0);
}
