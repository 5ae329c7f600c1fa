#include "memos/memofixture.h"

#include "core/sessionuser.h"

void MemoFixture::SetUp() {
    EmployeesDb::SetUp();
    modMain::gstrCurrentUser = "Master";
    db().Execute("INSERT INTO [Master] ([name]) VALUES ('Pat')");
    Requery();
    // As the data store makes them when it opens.
    QDir().mkpath(dataFolder() + "/Employee Documents");
    QDir().mkpath(dataFolder() + "/My Inbox");
}
