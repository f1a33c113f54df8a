// Reading a department, and creating one from its name alone.

#include "station/DepartmentLookup.h"

#include "common/CommonTestSupport.h"
#include "common/DEPARTMENTINFO.h"

#include <gtest/gtest.h>

namespace {

class DepartmentLookupTest : public BusinessTest {
protected:
    void SetUp() override
    {
        m_database = std::make_unique<BusinessDatabase>(GetParam());
        VOKGAS_REQUIRE_DATABASE(*m_database);
    }
    vokDatabase& db() { return m_database->database(); }
    std::unique_ptr<BusinessDatabase> m_database;
};

// The department's fields, each as "name=value".
std::vector<std::string> fieldsOf(const DEPARTMENTINFO& d)
{
    std::vector<std::string> fields;
    for (const auto& [name, value] : { std::pair { "departmentNumber", d.departmentNumber }, std::pair { "name", d.name },
             std::pair { "manager", d.manager }, std::pair { "location", d.location }, std::pair { "remark", d.remark } })
        fields.push_back(std::string(name) + "=" + value.toUtf8());
    fields.push_back("reportedSeparately=" + std::to_string(d.reportedSeparately));
    return fields;
}

TEST_P(DepartmentLookupTest, DepartmentsLoadByNumber)
{
    ASSERT_TRUE(addRow(db(), u"department",
        { { u"identitydeptno", u"1" }, { u"deptdescription", u"Snacks" }, { u"reportedseparately", u"y" },
            { u"manager", u"Ann" }, { u"location", u"Front" }, { u"description", u"Chips and nuts" },
            { u"amount", u"12" } }));
    ASSERT_TRUE(addRow(db(), u"department", { { u"identitydeptno", u"2" }, { u"deptdescription", u"Old" }, { u"isActive", u"N" } }));
    ASSERT_TRUE(addRow(db(), u"department", { { u"identitydeptno", u"3" }, { u"deptdescription", u"Drinks" }, { u"reportedseparately", u"N" } }));

    DEPARTMENTINFO snacks;
    ASSERT_EQ(loadDepartment(u"1", snacks), 1);
    EXPECT_EQ(fieldsOf(snacks), (std::vector<std::string> { "departmentNumber=1", "name=Snacks", "manager=Ann", "location=Front", "remark=Chips and nuts", "reportedSeparately=1" }));
    DEPARTMENTINFO drinks;
    drinks.reportedSeparately = 1;
    ASSERT_EQ(loadDepartment(u"3", drinks), 1);
    EXPECT_EQ(drinks.reportedSeparately, 0);
    expectAbsentKeysLeave(
        drinks, [](const vokString& number, DEPARTMENTINFO& record) { return loadDepartment(number, record); },
        fieldsOf);
}

TEST_P(DepartmentLookupTest, ADepartmentIsAddedByNameUnlessAnActiveOneHasIt)
{
    ASSERT_TRUE(setColumn(db(), u"identitykeys", u"keyname", u"IDENTITYDEPTNO", u"keyvalue", u"40"));
    ASSERT_TRUE(addRow(db(), u"department", { { u"identitydeptno", u"7" }, { u"deptdescription", u"Tobacco" } }));
    ASSERT_TRUE(addRow(db(), u"department", { { u"identitydeptno", u"8" }, { u"deptdescription", u"Video" }, { u"isActive", u"N" } }));
    struct Case {
        const char* name;
        const char16_t* department;
        int answer;
        const char* number;
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        { "a new name", u"Car wash", 1, "41", {} },
        { "an empty name", u"", 0, "unchanged", {} },
        { "a blank name", u"   ", 0, "unchanged", {} },
        { "an active department's name", u"Tobacco", 0, "unchanged", { "Duplicate department name: Department name already exists" } },
        { "the same name in other letters", u"TOBACCO", 0, "unchanged", { "Duplicate department name: Department name already exists" } },
        { "an inactive department's name", u"Video", 1, "42", {} },
        { "a name with a quote", u"Joe's", 1, "43", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.clear();
        vokString number(u"unchanged");
        EXPECT_EQ(addDepartmentByName(nullptr, c.department, number), c.answer);
        EXPECT_EQ(number.toUtf8(), c.number);
        EXPECT_EQ(boxes(), c.boxes);
        if (c.answer == 1) {
            EXPECT_EQ(valueOf(db(), u"department", u"identitydeptno", number.getBuffer(), u"deptdescription"),
                vokString(c.department).toUtf8());
            EXPECT_EQ(valueOf(db(), u"department", u"identitydeptno", number.getBuffer(), u"reportedseparately"), "");
        }
    }
    EXPECT_EQ(valueOf(db(), u"identitykeys", u"keyname", u"IDENTITYDEPTNO", u"keyvalue"), "43");
    EXPECT_EQ(columnOf(db(), u"department", u"identitydeptno").size(), 5u);
}

TEST_P(DepartmentLookupTest, ADepartmentIsNotAddedWhenItsNumberCannotBeDrawn)
{
    RowHolder counter(*m_database, u"identitykeys", u"keyname", u"IDENTITYDEPTNO");
    ASSERT_TRUE(counter.held());
    vokString number(u"unchanged");
    EXPECT_EQ(addDepartmentByName(nullptr, u"Car wash", number), 0);
    EXPECT_EQ(number.toUtf8(), "unchanged");
    EXPECT_EQ(boxes(), (std::vector<std::string> { "Database Error: Error adding the new department" }));
    counter.release();
    EXPECT_TRUE(columnOf(db(), u"department", u"identitydeptno").empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, DepartmentLookupTest, testing::ValuesIn(allEngines()), engineName);

}
