#include "core/dataschema.h"
#include "core/paymentrepair.h"
#include "platform/variant.h"

#include <QCryptographicHash>
#include <QSet>
#include <algorithm>
#include <vector>

namespace modDataSchema {

using dao::FieldDef;
using namespace dao;

namespace {

// Short helpers for the column lists below. Texts are 255 wide (the widest a
// short text may be); lists, notes and sheet strings are long texts.
FieldDef text(const QString& name) {
    return FieldDef(name, dbText, 255);
}
FieldDef nameText(const QString& name) {
    return FieldDef(name, dbText, 255).NoCase();
}
FieldDef memo(const QString& name) {
    return FieldDef(name, dbMemo);
}
FieldDef yesNo(const QString& name) {
    return FieldDef(name, dbBoolean).Default(false);
}
FieldDef integer(const QString& name) {
    return FieldDef(name, dbInteger);
}
FieldDef longInt(const QString& name) {
    return FieldDef(name, dbLong);
}
FieldDef money(const QString& name) {
    return FieldDef(name, dbCurrency);
}
FieldDef date(const QString& name) {
    return FieldDef(name, dbDate);
}
FieldDef key(const QString& name) {
    return FieldDef(name).AutoNumber();
}
FieldDef country() {
    return FieldDef("country", dbText, 255).AllowZeroLength(true).Default("United States");
}
FieldDef messageCount() {
    return FieldDef("message_count", dbInteger).Default(int16_t(0));
}

QList<FieldDef> phones(const QString& prefix) {
    return {text(prefix + "_a"), text(prefix + "_b"), text(prefix + "_c")};
}

QList<TableSchema> build() {
    QList<TableSchema> t;

    QList<FieldDef> master = {nameText("name"), text("first_name"), text("mi"),       text("last_name"),
                              text("title"),    text("email"),      text("address1"), text("address2"),
                              text("city"),     text("state"),      text("zip"),      country()};
    master = master + phones("day_phone") + phones("night_phone") +
             QList<FieldDef>{text("federal_employer_id"), text("state_employer_id"), memo("other_eins_used")};
    for (int i = 1; i <= 6; ++i)
        master.append(text(QString("contact_%1").arg(i)));
    master.append(memo("medical_condition"));
    // The login is compared exactly (with case) by the login window.
    master.append(text("Login"));
    master.append(text("Password"));
    master.append(text("remote_path"));
    master.append(date("last_synchronized"));
    for (int i = 1; i <= 10; ++i)
        master.append(yesNo(QString("option_%1").arg(i)));
    master.append(memo("additional_options").AllowZeroLength(true).Default(""));
    master.append(messageCount());
    t.append({"Master", master, {}});

    QList<FieldDef> assistants = {nameText("name"),
                                  text("login"),
                                  text("password"),
                                  text("email"),
                                  FieldDef("active", dbBoolean).Default(true),
                                  date("release_date"),
                                  text("title"),
                                  text("first_name"),
                                  text("mi"),
                                  text("last_name"),
                                  country(),
                                  money("regular_hourly_rate"),
                                  money("overtime_hourly_rate"),
                                  text("emergency_first_name"),
                                  text("emergency_last_name")};
    assistants = assistants + phones("emergency_phone") + phones("day_phone") + phones("night_phone") +
                 QList<FieldDef>{text("address1"),    text("address2"),    text("city"),
                                 text("state"),       text("zip"),         text("social_security_number"),
                                 text("official_id"), date("dob"),         date("hire_date"),
                                 date("last_raise"),  memo("annotations"), memo("Withholdings"),
                                 messageCount()};
    t.append({"Assistants", assistants, {}});

    t.append({"Payment Journal",
              {key("id"),
               date("Date"),
               nameText("Payee"),
               memo("employer_info"),
               memo("employee_info"),
               longInt("check_number"),
               date("start_period"),
               date("end_period"),
               memo("Earnings"),
               memo("Deductions"),
               money("gross_overtime"),
               money("gross_regular"),
               money("gross_pay"),
               money("gross_pay_ytd"),
               money("net_pay"),
               money("net_pay_ytd"),
               memo("withholding_liability_data"),
               memo("supplemental_pay_data"),
               money("eic_pay"),
               yesNo("Paid"),
               yesNo("Void")},
              {{"Payee", "end_period"}, {"Date"}}});

    t.append({"Work Journal",
              {key("ID"),           nameText("name"),    date("Date"),        money("Hours"),     money("RegHours"),
               money("OTHours"),    yesNo("PaidFor"),    date("PaymentDate"), money("regrate"),   money("otrate"),
               money("Amount"),     date("TimeInDate"),  date("TimeInTime"),  date("loginTime"),  date("loginDate"),
               date("TimeOutDate"), date("TimeOutTime"), date("LogoutTime"),  date("LogoutDate"), memo("Routines"),
               // The Payment Journal id of the check that paid the entry; Null while unpaid.
               longInt("PaymentId"),
               // The visit's own identity, the same in every copy of the file and kept through
               // an edit; given by kVisitKeyTrigger when a row is inserted without one.
               text("VisitKey")},
              {{"Date"}, {"name", "TimeInDate"}}});

    // The visits deleted here once a remote workstation was set: the key, and for a
    // visit taken from the remote copy without a key what it was known by there,
    // so that no pull brings it back; kept, with the day of the deletion.
    t.append({"Deleted Visits",
              {text("VisitKey"), nameText("name"), date("Date"), date("TimeInDate"), date("TimeInTime"),
               date("TimeOutDate"), date("TimeOutTime"), date("DeletedOn")},
              {}});
    // The assistants and day plans as the last push sent them to the remote
    // workstation (a row of each table with no RowKey says that a push recorded
    // it), so that a pull takes a remote row only where that side changed it and
    // this one did not.
    t.append({"Pushed Rows", {text("TableName"), nameText("RowKey"), memo("Sent")}, {}});
    t.append({"Routine Schedule", {date("Date"), memo("Routines")}, {{"Date"}}});
    t.append({"Routines", {nameText("name"), memo("Description"), FieldDef("category", dbMemo).NoCase()}, {{"name"}}});
    t.append({"Routine Categories", {nameText("name")}, {}});
    t.append({"Default Categories", {nameText("name"), memo("Routines")}, {}});
    t.append({"Default Routines", {nameText("Name"), memo("Routines")}, {}});
    t.append({"Worksheets",
              {nameText("Name"), yesNo("Valid"), memo("Sunday"), memo("Monday"), memo("Tuesday"), memo("Wednesday"),
               memo("Thursday"), memo("Friday"), memo("Saturday")},
              {}});

    // Amounts and rates of the tax settings are texts as typed.
    t.append({"Tax Settings",
              {integer("PayrollPeriod"),
               integer("PayrollWeeklyDay"),
               integer("PayrollBiweeklyDay"),
               integer("PayrollSemimonthlyOrdinal1"),
               integer("PayrollSemimonthlyOrdinal2"),
               integer("PayrollSemimonthlyOrdinalDay"),
               integer("PayrollMonthlyOrdinal"),
               integer("PayrollMonthlyDay"),
               date("PayrollSemiannualDate1"),
               date("PayrollSemiannualDate2"),
               date("PayrollAnnuallyDate"),
               memo("PayDates"),
               text("SITRate"),
               text("SITSingle"),
               text("SITMarried"),
               text("SITHousehold"),
               text("SUIBase"),
               text("SUIWithholding"),
               text("SUIEmployerRate"),
               text("SUIEmployeeRate"),
               yesNo("SUIUseExemptions"),
               text("SUISingle"),
               text("SUIMarried"),
               text("SUIHousehold"),
               text("SUIState"),
               text("SUIReportingNumber"),
               nameText("SUIWithholdingName"),
               text("SDIBase"),
               text("SDIWithholding"),
               text("SDIEmployerRate"),
               text("SDIEmployeeRate"),
               yesNo("SDIUseExemptions"),
               text("SDISingle"),
               text("SDIMarried"),
               text("SDIHousehold"),
               memo("OtherWithholdings"),
               yesNo("EICReduce"),
               yesNo("EICPayInFull")},
              {}});

    // Sheets: a row inserted with its name alone reads as an empty sheet.
    const QList<FieldDef> interview = {nameText("name"), memo("Interview").Default("")};
    t.append({"Interviews", interview, {}});
    t.append({"Interview Sheets", interview, {}});
    t.append({"Default Interview", interview, {}});
    const QList<FieldDef> preferences = {nameText("name"), memo("Preferences").Default("")};
    t.append({"Preferences", preferences, {}});
    t.append({"Sample Preferences", preferences, {}});
    t.append({"Sample Forms", {longInt("ID"), memo("html")}, {}});

    // Seed tables have the columns of their table in the same order.
    const QList<FieldDef> training = {key("id"),    nameText("F1"),   memo("f2"),
                                      text("Type"), text("ItemData"), integer("Index")};
    t.append({"Training", training, {}});
    t.append({"Default Training", training, {}});
    const QList<FieldDef> evaluations = {nameText("F1"), memo("f2"), integer("Index")};
    t.append({"Evaluations", evaluations, {}});
    t.append({"Default Evaluations", evaluations, {}});

    QList<FieldDef> contacts = {
        key("ID"),        text("title"),    text("first_name"), text("mi"),    nameText("last_name"),
        text("address1"), text("address2"), text("city"),       text("state"), text("zip"),
        country(),        text("email")};
    contacts = contacts + phones("day_phone") + phones("night_phone") + QList<FieldDef>{memo("notes")};
    t.append({"Contacts", contacts, {}});

    const QList<FieldDef> jobDescription = {nameText("Heading"), memo("Text"), integer("Index"), text("Type")};
    t.append({"Job Description", jobDescription, {}});
    t.append({"Default Job Description", jobDescription, {}});
    const QList<FieldDef> jobApplication = {nameText("Item"), memo("Text"), text("Type"), integer("Index"),
                                            text("Option")};
    t.append({"Job Application", jobApplication, {}});
    t.append({"Default Job Application", jobApplication, {}});

    // The paid Work Journal entries the open looked at and found no check for
    // (see modPaymentRepair::kUnrecordedPayments).
    t.append({modPaymentRepair::kUnrecordedPayments, {longInt("ID"), date("PaymentDate")}, {}});
    return t;
}

} // namespace

const QList<TableSchema>& Tables() {
    static const QList<TableSchema> tables = build();
    return tables;
}

const TableSchema* FindTable(const QString& name) {
    for (const auto& t : Tables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QStringList UpgradeColumns() {
    return {"Master.additional_options", "Master.country",           "Master.message_count",
            "Assistants.country",        "Assistants.message_count", "Contacts.country",
            "Work Journal.PaymentId", "Work Journal.VisitKey", "Deleted Visits.VisitKey",
            "Deleted Visits.name",       "Deleted Visits.Date",      "Deleted Visits.TimeInDate",
            "Deleted Visits.TimeInTime", "Deleted Visits.TimeOutDate", "Deleted Visits.TimeOutTime",
            "Deleted Visits.DeletedOn"};
}

const QList<NamedIndex>& AddedIndexes() {
    static const QList<NamedIndex> indexes = {
        {"qvindexPayeeDate", "Payment Journal", {"Payee", "Date"}, QString()},
        {"qvindexUnpaid", "Work Journal", {"name", "TimeInDate"}, kUnpaidCondition},
        {"qvindexVisitKey", "Work Journal", {"VisitKey"}, QString()},
        {"qvindexDeletedVisitKey", "Deleted Visits", {"VisitKey"}, QString()}};
    return indexes;
}

void AddMissingIndexes(dao::Database& db) {
    // Only the missing ones are created: a file that has them all is not written.
    // A table the file lacks keeps its index out: the open reports the table.
    QSet<QString> present, tables;
    for (const dao::RecordsetPtr rs = db.OpenRecordset(
             "SELECT [type], [name] FROM sqlite_master WHERE [type] IN ('index', 'table')", dao::dbOpenForwardOnly);
         !rs->IsEOF(); rs->MoveNext())
        (vb::TextOf(rs->Get("type")) == "table" ? tables : present).insert(vb::TextOf(rs->Get("name")).toLower());
    for (const NamedIndex& index : AddedIndexes()) {
        if (present.contains(index.name.toLower()) || !tables.contains(index.table.toLower()))
            continue;
        // A column an upgrade adds later in the open: the index comes with it.
        const TableDef table = db.TableDefs(index.table);
        if (!std::all_of(index.columns.begin(), index.columns.end(),
                         [&](const QString& c) { return table.HasField(c); }))
            continue;
        QStringList quoted;
        for (const QString& c : index.columns)
            quoted << "[" + c + "]";
        db.Execute(QStringLiteral("CREATE INDEX IF NOT EXISTS [%1] ON [%2] (%3)")
                       .arg(index.name, index.table, quoted.join(", ")) +
                   (index.condition.isEmpty() ? QString() : " WHERE " + index.condition));
    }
}

bool PaymentsRepaired(dao::Database& db) {
    return vb::CLng(db.Scalar(QStringLiteral("PRAGMA user_version"))) >= kPaymentsRepairedVersion;
}

bool AddPaymentIds(dao::Database& db, QStringList* notes) {
    const bool missing = !db.TableDefs("Work Journal").HasField("PaymentId");
    // By what the entries hold, not by the mark: an older copy of the program may
    // have paid entries since the mark was set.
    if (!missing && !modPaymentRepair::HasEntriesToRepair(db))
        return false;
    // The column, the checks of the entries already paid and the file's mark that
    // they were looked for come in together, or not at all.
    dao::Transaction transaction(db);
    if (missing)
        db.TableDefs("Work Journal").AppendField(longInt("PaymentId"));
    const QStringList repaired = modPaymentRepair::RepairPaymentIds(db);
    if (!PaymentsRepaired(db))
        db.Execute(QStringLiteral("PRAGMA user_version = %1").arg(kPaymentsRepairedVersion));
    transaction.Commit();
    if (notes)
        *notes << repaired;
    return missing;
}

namespace {

// The key of a visit an older file holds without one: the same in every copy of
// that file (a restored backup, the remote workstation's copy made from it), so
// that a pull knows the visit in either copy however the other corrected it
// since. Made of what every copy holds alike at its upgrade: the row's number,
// assistant, date and times as stored; the number keeps the visits of one file
// apart. 32 hexadecimal digits, as the random keys.
void keyOlderVisits(dao::Database& db) {
    static const QStringList kColumns = {"ID",          "name",        "Date",      "TimeInDate",
                                         "TimeInTime",  "TimeOutDate", "TimeOutTime", "loginDate",
                                         "loginTime",   "LogoutDate",  "LogoutTime"};
    QStringList stored;
    for (const QString& column : kColumns)
        stored << "quote([" + column + "])";
    std::vector<std::pair<long long, QString>> keys;
    for (const dao::RecordsetPtr rs = db.OpenRecordset("SELECT rowid AS [row], " + stored.join(" || '|' || ") +
                                                           " AS [stored] FROM [Work Journal] WHERE [VisitKey] IS NULL",
                                                       dao::dbOpenForwardOnly);
         !rs->IsEOF(); rs->MoveNext())
        keys.emplace_back(static_cast<long long>(rs->Get("row").toDouble()),
                          QString::fromLatin1(QCryptographicHash::hash(vb::TextOf(rs->Get("stored")).toUtf8(),
                                                                       QCryptographicHash::Sha256)
                                                  .toHex()
                                                  .left(32)));
    for (const auto& [row, key] : keys)
        db.Execute("UPDATE [Work Journal] SET [VisitKey] = ? WHERE rowid = ?", {key, vb::Variant(row)});
}

// A trigger of that name (whose statement holds that text, when one is given).
bool hasTrigger(dao::Database& db, const QString& name, const QString& holding = QString()) {
    if (!holding.isEmpty())
        return db.Scalar("SELECT Count(*) FROM sqlite_master WHERE [type] = 'trigger' AND [name] = ? COLLATE NOCASE "
                         "AND instr([sql], ?) > 0",
                         {name, holding})
                   .toLong() > 0;
    return db.Scalar("SELECT Count(*) FROM sqlite_master WHERE [type] = 'trigger' AND [name] = ? COLLATE NOCASE",
                     {name})
               .toLong() > 0;
}

// A random 128-bit key as 32 hexadecimal digits.
const QString kNewVisitKey = QStringLiteral("lower(hex(randomblob(16)))");

// When an inserted visit needs a key of its own: it has none, a blank one (which
// is none), or one that another visit of this file holds already.
const QString kNeedsVisitKey =
    QStringLiteral("WHEN COALESCE(trim(NEW.[VisitKey], ' ' || char(9, 10, 11, 12, 13)), '') = '' OR EXISTS "
                   "(SELECT 1 FROM [Work Journal] AS o WHERE o.[VisitKey] = NEW.[VisitKey] AND o.rowid <> NEW.rowid)");

void createVisitKeyTriggers(dao::Database& db) {
    db.Execute(QStringLiteral("CREATE TRIGGER [%1] AFTER INSERT ON [Work Journal] FOR EACH ROW "
                              "%3 BEGIN "
                              "UPDATE [Work Journal] SET [VisitKey] = %2 WHERE rowid = NEW.rowid; END")
                   .arg(kVisitKeyTrigger, kNewVisitKey, kNeedsVisitKey));
    // Only while a remote workstation is set or once a push was made. The list is
    // kept: a remote copy restored from an older backup still holds the visit.
    db.Execute(QStringLiteral("CREATE TRIGGER [%1] AFTER DELETE ON [Work Journal] FOR EACH ROW "
                              "WHEN OLD.[VisitKey] IS NOT NULL AND EXISTS (SELECT 1 FROM [Master] "
                              "WHERE [last_synchronized] IS NOT NULL OR trim(COALESCE([remote_path], '')) <> '') "
                              "BEGIN "
                              "INSERT INTO [Deleted Visits] ([VisitKey], [name], [Date], [TimeInDate], [TimeInTime], "
                              "[TimeOutDate], [TimeOutTime], [%2]) VALUES (OLD.[VisitKey], OLD.[name], OLD.[Date], "
                              "OLD.[TimeInDate], OLD.[TimeInTime], OLD.[TimeOutDate], OLD.[TimeOutTime], "
                              "strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')); END")
                   .arg(kVisitDeletedTrigger, kDeletedOn));
}

} // namespace

bool AddVisitKeys(dao::Database& db) {
    if (!db.HasTable("Work Journal"))
        return false;
    const bool hasColumn = db.TableDefs("Work Journal").HasField("VisitKey");
    const bool hasList = db.HasTable("Deleted Visits");
    QList<FieldDef> missingListColumns;
    if (hasList) {
        const TableDef list = db.TableDefs("Deleted Visits");
        for (const FieldDef& f : FindTable("Deleted Visits")->fields)
            if (!list.HasField(f.name))
                missingListColumns << f;
    }
    const bool hasPushedRows = db.HasTable("Pushed Rows");
    if (hasColumn && hasList && missingListColumns.isEmpty() && hasPushedRows &&
        hasTrigger(db, kVisitKeyTrigger, kNeedsVisitKey) && hasTrigger(db, kVisitDeletedTrigger, kDeletedOn))
        return false;
    // The column, a key for every visit, the lists and the triggers come in together.
    dao::Transaction transaction(db);
    if (!hasColumn)
        db.TableDefs("Work Journal").AppendField(text("VisitKey"));
    if (!hasList)
        db.CreateTable("Deleted Visits", FindTable("Deleted Visits")->fields);
    for (const FieldDef& f : missingListColumns)
        db.TableDefs("Deleted Visits").AppendField(f);
    if (!hasPushedRows)
        db.CreateTable("Pushed Rows", FindTable("Pushed Rows")->fields);
    keyOlderVisits(db);
    for (const QString& trigger : {kVisitKeyTrigger, kVisitDeletedTrigger})
        db.Execute("DROP TRIGGER IF EXISTS [" + trigger + "]");
    createVisitKeyTriggers(db);
    // An earlier trigger kept a blank key, and a key two visits took alike: the
    // first of them keeps it, every other gets a key of its own.
    db.Execute("UPDATE [Work Journal] SET [VisitKey] = " + kNewVisitKey +
               " WHERE trim([VisitKey], ' ' || char(9, 10, 11, 12, 13)) = '' OR EXISTS (SELECT 1 FROM [Work Journal]"
               " AS o WHERE o.[VisitKey] = [Work Journal].[VisitKey] AND o.rowid < [Work Journal].rowid)");
    AddMissingIndexes(db);
    transaction.Commit();
    return true;
}

void CreateTables(dao::Database& db, const QStringList& omit) {
    dao::Transaction transaction(db);
    int indexNumber = 0;
    for (const auto& table : Tables()) {
        QList<FieldDef> fields;
        for (const auto& f : table.fields)
            if (!omit.contains(table.name + "." + f.name, Qt::CaseInsensitive))
                fields.append(f);
        // A table of a later layout: every column left out, or its first one (the
        // visit key's lists come with the key).
        if (fields.isEmpty() || fields.first().name != table.fields.first().name ||
            (table.name == QLatin1String("Pushed Rows") && omit.contains("Work Journal.VisitKey", Qt::CaseInsensitive)))
            continue;
        db.CreateTable(table.name, fields);
        for (const QStringList& columns : table.indexes) {
            QStringList quoted;
            for (const QString& c : columns)
                quoted << "[" + c + "]";
            db.Execute(QStringLiteral("CREATE INDEX [qvindex%1] ON [%2] (%3)")
                           .arg(++indexNumber)
                           .arg(table.name, quoted.join(", ")));
        }
    }
    AddMissingIndexes(db);
    // A new file's entries all record their check: nothing of an older file to look for.
    if (!omit.contains("Work Journal.PaymentId", Qt::CaseInsensitive))
        db.Execute(QStringLiteral("PRAGMA user_version = %1").arg(kPaymentsRepairedVersion));
    if (!omit.contains("Work Journal.VisitKey", Qt::CaseInsensitive))
        createVisitKeyTriggers(db);
    transaction.Commit();
}

void CreateDataFile(const QString& path, const QStringList& omit) {
    auto db = dao::Workspace::Default()->CreateDatabase(path);
    CreateTables(*db, omit);
    db->Close();
}

} // namespace modDataSchema
