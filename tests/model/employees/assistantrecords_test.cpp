#include "model/employees/assistantrecords.h"

#include "core/dataschema.h"
#include "core/globals.h"
#include "testsupport.h"

using namespace modProbDomainEmployees;

class AssistantRecords : public quorvtest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        const QString path = dataFolder() + "/Quorv.dat";
        modDataSchema::CreateDataFile(path);
        modMain::gdbMain = dao::Workspace::Default()->OpenDatabase(path);
        db().Execute("INSERT INTO [Master] ([name], [email]) VALUES (?, ?)", {"Pat O'Neil", "pat@example.org"});
        for (const auto& [name, email, active] : {std::tuple{"Anne", "anne@example.org", true},
                                                  std::tuple{"ann", "", true}, std::tuple{"Bob", "bob@x.org", false}})
            db().Execute("INSERT INTO [Assistants] ([name], [email], [active]) VALUES (?, ?, ?)",
                         {QString(name), QString(email), active});
    }
    void TearDown() override {
        modMain::gdbMain->Close();
        modMain::gdbMain.reset();
        Fixture::TearDown();
    }
    static dao::Database& db() { return *modMain::gdbMain; }
};

TEST_F(AssistantRecords, NamesByFilterInNameOrderIgnoringCase) {
    EXPECT_EQ(AssistantNames("active"), QStringList({"ann", "Anne"}));
    EXPECT_EQ(AssistantNames("Inactive"), QStringList({"Bob"}));
    EXPECT_EQ(AssistantNames("ALL"), QStringList({"ann", "Anne", "Bob"}));
    EXPECT_TRUE(AssistantNames("Some").isEmpty());
}

TEST_F(AssistantRecords, EmailOfTheMasterOrAnAssistantByWholeName) {
    EXPECT_EQ(GetEmailForName("pat o'neil"), "pat@example.org");
    EXPECT_EQ(GetEmailForName("ANNE"), "anne@example.org");
    EXPECT_EQ(GetEmailForName("Ann"), "");
    EXPECT_EQ(GetEmailForName("An"), "");
    EXPECT_EQ(GetEmailForName("Nobody"), "");
}
