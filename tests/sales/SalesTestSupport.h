#pragma once

// The fixture of the sales screens' tests: the inventory screens' fixture (a seeded database on
// either back end, scripted boxes, queued steps) with a customer, two products and a tax code,
// and the screen run with one step that leaves it open or closes it.

#include "common/Shared_InvoiceItemEntry.h"
#include "common/Shared_SearchDialog.h"
#include "customers/Shared_CustomerSetup.h"
#include "inventory/InventoryTestSupport.h"

class SalesTest : public InventoryTest {
protected:
    static constexpr const char16_t* kOilSku = u"012345678905";
    static constexpr const char16_t* kFluidSku = u"036000291452";

    void SetUp() override
    {
        InventoryTest::SetUp();
        if (!m_database->ok())
            return;
        ASSERT_TRUE(addRow(db(), u"taxcodes",
            { { u"identitysalestaxno", u"1" }, { u"taxname", u"State" }, { u"taxpercent", u"7" }, { u"isActive", u"Y" } }));
        addProduct(u"1", kOilSku, u"Motor oil",
            { { u"unitprice", u"4.99" }, { u"identitysalestaxno", u"1" }, { u"currentinventory", u"10" } });
        addProduct(u"2", kFluidSku, u"Wiper fluid", { { u"unitprice", u"3.49" }, { u"currentinventory", u"4" } });
        ASSERT_TRUE(addRow(db(), u"customers",
            { { u"identitycustomerno", u"5" }, { u"customername", u"Ann Lee" }, { u"isActive", u"Y" } }));
    }

    // Queues the choice of a customer in the next customer chooser that opens.
    void chooseCustomer(const char16_t* number)
    {
        then<Shared_CustomerSetup>([number](Shared_CustomerSetup& chooser) {
            ASSERT_EQ(chooser.getList().getGrid().findRow(u"identitycustomerno", number, 1), 1);
            chooser.getList().getButton(SetupListPanel::kSelectCommand).fireAction();
        });
    }
    // Queues a line for the next item entry dialog that opens.
    void pickLine(const char16_t* sku, const char16_t* quantity, const char16_t* price, const char16_t* discount = u"")
    {
        then<Shared_InvoiceItemEntry>([sku, quantity, price, discount](Shared_InvoiceItemEntry& picker) {
            picker.getSkuField().setText(sku);
            picker.getQuantityField().setText(quantity);
            picker.getPriceField().setText(price);
            picker.getDiscountField().setText(discount);
            picker.getAddToInvoiceButton().fireAction();
        });
    }
    // Queues the choice of the row whose key column holds the key in the next chooser; a null
    // key cancels it. The keys listed are kept in listed.
    void chooseRow(const char16_t* keyColumn, const char16_t* key, std::vector<std::string>* listed = nullptr)
    {
        then<Shared_SearchDialog>([keyColumn, key, listed](Shared_SearchDialog& chooser) {
            if (listed)
                *listed = listedColumn(chooser, keyColumn);
            if (!key) {
                chooser.getCancelButton().fireAction();
                return;
            }
            ASSERT_EQ(chooser.getGrid().findRow(keyColumn, key, 1), 1);
            chooser.getOkButton().fireAction();
        });
    }

    // Runs the screen with one step; the step leaves it open (it is then closed without
    // questions) or closes it. Whether the step closed it.
    template <class Screen>
    bool runScreen(std::function<void(Screen&)> step, std::function<void(Screen&)> forget = {})
    {
        Screen screen;
        bool closedByStep = false;
        then<Screen>([&](Screen& shown) {
            step(shown);
            closedByStep = shown.isClosed();
            if (!closedByStep) {
                if (forget)
                    forget(shown);
                (void)shown.closeWindow();
            }
        });
        (void)screen.showModal(nullptr);
        return closedByStep;
    }
};
