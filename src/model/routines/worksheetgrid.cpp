#include "model/routines/worksheetgrid.h"

#include "core/validation.h"
#include "documents/html.h"

#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace modWorksheetGrid {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool Same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString WithoutAmpersand(QString text) { return text.remove(QLatin1Char('&')); }

const QString kSpace = QStringLiteral("Space");
const QString kStartTime = QStringLiteral("Start Time");
const QString kRoutineItem = QStringLiteral("RoutineItem");
const QString kRoutine = QStringLiteral("Routine");
const QString kAssistant = QStringLiteral("Assistant");
const QString kEndTime = QStringLiteral("End Time");
const QString kAddVisit = QStringLiteral("Add Visit");

} // namespace

QString WorksheetString(int id) {
    static const QHash<int, QString> table = {
        {0, "&What's This?"},
        {1, "&Undo"},
        {4, "&Insert..."},
        {18, "Clear"},
        {33, "Can't Undo"},
        {34, "Undo"},
        {300, "Sunday"},
        {301, "Monday"},
        {302, "Tuesday"},
        {303, "Wednesday"},
        {304, "Thursday"},
        {305, "Friday"},
        {306, "Saturday"},
        {400, "Add visit..."},
        {401, "&Copy Day"},
        {402, "&Paste Day"},
        {403, "&Reset Day"},
        {404, "C&lear Day"},
        {405, "&Validate Day"},
        {406, "&Delete Start Time"},
        {407, "&Edit Start Time..."},
        {408, "&Save Worksheet"},
        {409, "Save Worksheet &As..."},
        {410, "&Open As Web Page"},
        {411, "Rese&t Worksheet"},
        {412, "Clear &Worksheet"},
        {413, "Val&idate Worksheet"},
        {414, "Select Assistant..."},
        {416, "&Copy"},
        {417, "&Paste"},
        {418, "&Reset"},
        {419, "C&lear"},
        {420, "&Validate"},
        {421, "Set..."},
        {422, "Set Start Time..."},
        {423, "Edit Start Time..."},
        {424, "Delete Start Time"},
        {425, "Set End Time..."},
        {426, "Edit End Time..."},
        {427, "Delete End Time"},
        {428, "Add new..."},
        {429, "Add New Routine..."},
        {430, "Edit Routine..."},
        {431, "Delete Routine"},
        {432, "Select..."},
        {433, "Delete Assistant"},
        {434, "Previous Visit"},
        {435, "Insert Visit..."},
        {436, "Delete Visit"},
        {437, "Add New Visit..."},
        {438, "End"},
        {439, "Next Visit"},
        {440, "Routine(s)"},
        {441, "Confirm reset worksheet.|1Are you sure  you want to reset the|2worksheet?|1Note:  The reset cannot be "
              "undone.|1"},
        {442, "Confirm clear worksheet.|1Are you sure  you want to clear the|2worksheet?|1Note:  The clear cannot be "
              "undone.|1"},
        {443, "Invalid start time.|1You did not select a start time|2for |0.|1Please select a start time and|2try "
              "again.|1"},
        {444, "Invalid attendant.|1You did not select an attendant|2for |0.|1Please select an attendant and|2try "
              "again.|1"},
        {445, "Invalid end time.|1You did not select an end time|2for |0.|1Please select an end time and|2try "
              "again.|1"},
        {446, "Invalid time selection.|1The start time is not before|2the end time|2for |0.|1Please adjust your "
              "times|2and try again.|1"},
        {447, "Invalid routine|2selection.|1You did not select any|2routines for a visit on|2|0.|1Please select from "
              "routines or|2 'Clear' the schedule and try|2again.|1"},
        {448, "Duplicate routines.|1You selected the same routine more|2than once for same visit|2on |0.|1Please "
              "delete duplicate routines|2and try again.|1"},
        {449, "h:mm AM/PM"},
    };
    return table.value(id);
}

QString LoadWorksheetMessage(int id, const QString& day) {
    QString text = WorksheetString(id);
    text.replace(QStringLiteral("|0"), day);
    text.replace(QStringLiteral("|1"), kCrLf + kCrLf);
    text.replace(QStringLiteral("|2"), kCrLf);
    return text;
}

QString EmptyWorksheetMessage() {
    return QStringLiteral("Invalid worksheet.") + kCrLf + kCrLf + QStringLiteral("The worksheet does not contain any   ") +
           kCrLf + QStringLiteral("visits.") + kCrLf + kCrLf;
}

int DayIndex(const QString& sDay) {
    for (int d = 0; d < WorksheetGridModel::kDays; ++d)
        if (Same(sDay, WorksheetString(300 + d)))
            return d;
    return -1;
}

QString DayName(int day) { return WorksheetString(300 + day); }

bool KeyIs(const QString& key, const QString& kind) { return key.contains(kind, Qt::CaseInsensitive); }

std::optional<QTime> ReadTimeOfDay(const QString& text) {
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*([AaPp][Mm])?\\s*$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    int hour = m.captured(1).toInt();
    const int minute = m.captured(2).toInt();
    const int second = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    const QString marker = m.captured(4).toUpper();
    if (!marker.isEmpty()) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        hour = hour % 12 + (marker == QLatin1String("PM") ? 12 : 0);
    }
    if (hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return QTime(hour, minute, second);
}

QString TimeText(const QTime& time) {
    const int h12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QString::number(h12) + QLatin1Char(':') + QStringLiteral("%1").arg(time.minute(), 2, 10, QLatin1Char('0')) +
           (time.hour() < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

// --- The model ---------------------------------------------------------------

WorksheetGridModel::WorksheetGridModel() {
    for (int d = 0; d < kDays; ++d)
        InsertRow(d, 1, WorksheetString(400), kAddVisit);
}

int WorksheetGridModel::RowCount(int day) const { return ValidDay(day) ? int(m_days[size_t(day)].size()) : 0; }

GridRow WorksheetGridModel::Row(int day, int row) const {
    if (!ValidDay(day) || row < 1 || row > RowCount(day))
        return {};
    return m_days[size_t(day)].at(row - 1);
}

const QList<GridRow>& WorksheetGridModel::Rows(int day) const {
    static const QList<GridRow> none;
    return ValidDay(day) ? m_days[size_t(day)] : none;
}

int WorksheetGridModel::RowOfKey(int day, const QString& key) const {
    if (!ValidDay(day) || key.isEmpty())
        return 0;
    const QList<GridRow>& rows = m_days[size_t(day)];
    for (int i = 0; i < rows.size(); ++i)
        if (Same(rows[i].key, key))
            return i + 1;
    return 0;
}

bool WorksheetGridModel::HasKey(int day, const QString& key) const { return RowOfKey(day, key) != 0; }

int WorksheetGridModel::Selected(int day) const {
    if (!ValidDay(day))
        return 0;
    const int s = m_selected[size_t(day)];
    return s >= 1 && s <= RowCount(day) ? s : 0;
}

void WorksheetGridModel::Select(int day, int row) {
    if (ValidDay(day))
        m_selected[size_t(day)] = row >= 1 && row <= RowCount(day) ? row : 0;
}

void WorksheetGridModel::SetCurrentDay(int day) {
    if (ValidDay(day))
        m_currentDay = day;
}

void WorksheetGridModel::SetLeftRightNavHistory(const QList<int16_t>& hist) {
    for (int i = 0; i < kDays && i < hist.size(); ++i)
        m_history[size_t(i)] = hist[i];
}

void WorksheetGridModel::SetHistory(int day, int row) {
    if (ValidDay(day))
        m_history[size_t(day)] = int16_t(row);
}

QString WorksheetGridModel::DayString(int day) const {
    QString out;
    for (const GridRow& row : Rows(day))
        out += row.text + QLatin1Char('|') + row.key + QLatin1Char('|');
    return out;
}

QString WorksheetGridModel::OutputBarDelimitedString(const QString& sDay) const {
    const int d = DayIndex(sDay);
    return d < 0 ? QString() : DayString(d);
}

void WorksheetGridModel::FillDay(int day, const QString& dayString) {
    if (!ValidDay(day))
        return;
    Col(day).clear();
    m_selected[size_t(day)] = 0;
    if (dayString.isEmpty())
        return;
    const QStringList fields = dayString.split(QLatin1Char('|'));
    for (int i = 0; i + 1 < fields.size(); i += 2) {
        if (HasKey(day, fields[i + 1]))
            continue;
        Col(day).append({fields[i], fields[i + 1]});
    }
}

void WorksheetGridModel::InitializeWithBarDelimitedString(const QString& sDay, const QString& dayString) {
    const int d = DayIndex(sDay);
    if (d >= 0)
        FillDay(d, dayString);
}

void WorksheetGridModel::SetItemText(const QString& sDay, int index, const QString& text, const QString& key) {
    const int d = std::max(DayIndex(sDay), 0);
    if (index < 1)
        return;
    if (index <= RowCount(d)) {
        GridRow& row = Col(d)[index - 1];
        row.text = text;
        const int holder = RowOfKey(d, key);
        if (holder == 0 || holder == index)
            row.key = key;
        return;
    }
    if (!HasKey(d, key))
        Col(d).append({text, key});
}

QString WorksheetGridModel::OutputHTMLTableRows() const {
    QString out = QStringLiteral("<tr><th>") + DayName(0);
    for (int d = 1; d < kDays; ++d)
        out += QStringLiteral("</th><th>") + DayName(d);
    out += QStringLiteral("</th></tr>") + kCrLf;
    out += QStringLiteral("<tr>");
    for (int d = 0; d < kDays; ++d)
        out += QStringLiteral("<td>&nbsp;</td>");
    out += QStringLiteral("</tr>") + kCrLf;
    int most = 0;
    for (int d = 0; d < kDays; ++d)
        most = std::max(most, RowCount(d));
    for (int r = 1; r <= most; ++r) {
        out += QStringLiteral("<tr>");
        for (int d = 0; d < kDays; ++d) {
            if (RowCount(d) < r) {
                out += QStringLiteral("<td>&nbsp;</td>");
                continue;
            }
            const QString text = Row(d, r).text;
            if (Same(text, WorksheetString(400)) || modValidation::IsBlank(text))
                out += QStringLiteral("<td>&nbsp;</td>");
            else if (Same(text, WorksheetString(439)))
                out += QStringLiteral("<td class=WorksheetSubheading>") + modHTML::EscapeHtml(text) +
                       QStringLiteral("</td>");
            else
                out += QStringLiteral("<td>") + modHTML::EscapeHtml(text) + QStringLiteral("</td>");
        }
        out += QStringLiteral("</tr>") + kCrLf;
    }
    return out;
}

QString WorksheetGridModel::MakeUniqueKey(int day, const QString& kind) {
    auto random = [] { return QRandomGenerator::global()->generateDouble(); };
    QString candidate = kind + QString::number(float(random()), 'g', 7) + QStringLiteral("10");
    for (;;) {
        bool met = false;
        for (const GridRow& row : Rows(day)) {
            if (Same(row.key, candidate)) {
                met = true;
                candidate = kind + QString::number(float(10.0 * random()), 'g', 7);
            }
        }
        if (!met)
            return candidate;
    }
}

void WorksheetGridModel::InsertRow(int day, int at, const QString& text, const QString& kind) {
    const QString key = MakeUniqueKey(day, kind);
    QList<GridRow>& rows = Col(day);
    at = std::clamp(at, 1, int(rows.size()) + 1);
    rows.insert(at - 1, {text, key});
    int& sel = m_selected[size_t(day)];
    if (sel >= at)
        ++sel;
}

void WorksheetGridModel::UndoPoint(int day, const QString& caption, std::optional<int> rowIndex) {
    m_undo.day = QString::number(day);
    m_undo.dayString = DayString(day);
    m_undo.row = QString::number(rowIndex.value_or(Selected(day)));
    m_undo.caption = caption;
}

QString WorksheetGridModel::UndoCaption() const {
    if (!CanUndo())
        return WorksheetString(33);
    QString caption = m_undo.caption;
    caption.remove(QStringLiteral("..."));
    return WorksheetString(34) + QLatin1Char(' ') + caption;
}

void WorksheetGridModel::InsertVisit(int day, const QString& mode) {
    if (!ValidDay(day))
        return;
    const int s = Selected(day);
    const bool first = Same(mode, QStringLiteral("First"));
    const bool insert = Same(mode, WithoutAmpersand(WorksheetString(4)));
    const bool end = Same(mode, WorksheetString(438));
    if (!first && !insert && !end)
        return;
    if (!first && s < 1)
        return;
    UndoPoint(day, QString(), RowCount(day) == 0 ? 1 : s);
    m_changed = true;
    int p = 1;
    if (first) {
        m_undo.caption = WithoutAmpersand(WorksheetString(403));
        Col(day).clear();
        m_selected[size_t(day)] = 0;
    } else if (insert) {
        m_undo.caption = WorksheetString(435);
        GridRow& row = Col(day)[s - 1];
        row.text = WorksheetString(439);
        row.key = MakeUniqueKey(day, WorksheetString(434));
        InsertRow(day, s + 2, QString(), kSpace);
        p = s + 2;
    } else {
        QString caption = WorksheetString(400);
        m_undo.caption = caption.remove(QStringLiteral("..."));
        if (s == 1) {
            Col(day).removeAt(0);
            p = 1;
        } else {
            GridRow& row = Col(day)[s - 1];
            row.text = WorksheetString(439);
            row.key = MakeUniqueKey(day, WorksheetString(434));
            InsertRow(day, s + 1, QString(), kSpace);
            p = s + 2;
        }
    }
    const struct {
        const QString& kind;
        QString text;
    } block[] = {
        {kSpace, kStartTime},         {kStartTime, WorksheetString(421)}, {kSpace, QString()},
        {kSpace, WorksheetString(440)}, {kSpace, QString()},                {kRoutine, WorksheetString(428)},
        {kSpace, QString()},          {kSpace, kAssistant},               {kAssistant, WorksheetString(432)},
        {kSpace, QString()},          {kSpace, kEndTime},                 {kEndTime, WorksheetString(421)},
        {kSpace, QString()},
    };
    int at = p;
    for (const auto& r : block)
        InsertRow(day, at++, r.text, r.kind);
    if (insert)
        InsertRow(day, p + 13, WorksheetString(439), WorksheetString(434));
    else
        InsertRow(day, p + 13, WorksheetString(400), kAddVisit);
    Select(day, p + 1);
}

int WorksheetGridModel::CommitEdit(int day, const QString& rowKey, const std::optional<QString>& choice,
                                   const QTime& pickerTime) {
    int r = RowOfKey(day, rowKey);
    if (r == 0)
        return 0;
    const QString key = Row(day, r).key;
    if (KeyIs(key, kAssistant)) {
        UndoPoint(day, QStringLiteral("Select Assistant"));
        m_changed = true;
        if (choice)
            Col(day)[r - 1].text = *choice;
    } else if (KeyIs(key, kRoutine)) {
        const QString keptCaption = m_undo.caption;
        UndoPoint(day, keptCaption);
        m_changed = true;
        if (choice && r < RowCount(day)) {
            if (KeyIs(key, kRoutineItem)) {
                m_undo.caption = QStringLiteral("Edit Routine");
                Col(day)[r - 1].text = *choice;
            } else {
                m_undo.caption = QStringLiteral("Add New Routine");
                if (r > 2 && KeyIs(Row(day, r - 2).key, kRoutineItem)) {
                    GridRow& blank = Col(day)[r - 2];
                    blank.text = *choice;
                    blank.key = MakeUniqueKey(day, kRoutineItem);
                    InsertRow(day, r, QString(), kSpace);
                    ++r;
                } else {
                    GridRow& row = Col(day)[r - 1];
                    row.text = *choice;
                    row.key = MakeUniqueKey(day, kRoutineItem);
                    InsertRow(day, r + 1, QString(), kSpace);
                    InsertRow(day, r + 2, WorksheetString(428), kRoutine);
                }
            }
        }
    } else if (KeyIs(key, kStartTime) || KeyIs(key, kEndTime)) {
        UndoPoint(day, KeyIs(key, kStartTime) ? QStringLiteral("Set Start Time") : QStringLiteral("Set End Time"));
        m_changed = true;
        Col(day)[r - 1].text = TimeText(pickerTime);
    }
    return r;
}

bool WorksheetGridModel::SetAttendant(int day, int row, const QString& name) {
    if (row < 1 || row > RowCount(day))
        return false;
    UndoPoint(day, QStringLiteral("Select Assistant"));
    m_changed = true;
    Col(day)[row - 1].text = name;
    Select(day, row);
    return true;
}

bool WorksheetGridModel::DeleteEdit(int day) {
    const int s = Selected(day);
    if (s < 1)
        return false;
    const GridRow row = Row(day, s);
    if (KeyIs(row.key, kRoutineItem)) {
        UndoPoint(day, WorksheetString(431));
        m_changed = true;
        Col(day).removeAt(s - 1);
        if (KeyIs(Row(day, s).key, kRoutineItem)) {
            Select(day, s);
        } else if (KeyIs(Row(day, s - 1).key, kRoutineItem)) {
            Select(day, s - 1);
        } else {
            Select(day, 0);
            for (int i = s; i <= s + 10 && i <= RowCount(day); ++i) {
                if (Row(day, i).text.contains(QStringLiteral("Add new"), Qt::CaseInsensitive)) {
                    if (i > 1) {
                        Col(day).removeAt(i - 2);
                        Select(day, i - 1);
                    }
                    break;
                }
            }
        }
        return true;
    }
    if (KeyIs(row.key, WorksheetString(434))) {
        UndoPoint(day, WorksheetString(436));
        m_changed = true;
        Col(day).removeAt(s - 1);
        while (s <= RowCount(day) && !KeyIs(Row(day, s).key, kAddVisit) &&
               !KeyIs(Row(day, s).key, WorksheetString(434)))
            Col(day).removeAt(s - 1);
        Select(day, s);
        return true;
    }
    struct Emptied {
        const QString& kind;
        int emptyText;
        int caption;
    };
    for (const Emptied e : {Emptied{kAssistant, 432, 433}, Emptied{kStartTime, 421, 424}, Emptied{kEndTime, 421, 427}}) {
        if (!KeyIs(row.key, e.kind))
            continue;
        if (Same(row.text, WorksheetString(e.emptyText)))
            return false;
        UndoPoint(day, WorksheetString(e.caption));
        m_changed = true;
        Col(day)[s - 1].text = WorksheetString(e.emptyText);
        return true;
    }
    return false;
}

void WorksheetGridModel::CopyDay(int day) {
    if (ValidDay(day))
        m_clipboard = DayString(day);
}

void WorksheetGridModel::PasteDay(int day) {
    if (!ValidDay(day) || m_clipboard.isEmpty())
        return;
    UndoPoint(day, WithoutAmpersand(WorksheetString(417)));
    FillDay(day, m_clipboard);
    m_changed = true;
}

void WorksheetGridModel::ClearDay(int day) {
    if (!ValidDay(day))
        return;
    UndoPoint(day, WorksheetString(18), 1);
    Col(day).clear();
    m_selected[size_t(day)] = 0;
    InsertRow(day, 1, WorksheetString(400), kAddVisit);
    m_changed = true;
}

void WorksheetGridModel::ResetWorksheet() {
    for (int d = 0; d < kDays; ++d) {
        m_currentDay = d;
        InsertVisit(d, QStringLiteral("First"));
    }
    m_currentDay = 0;
    m_undo = {};
    m_changed = true;
}

void WorksheetGridModel::ClearWorksheet() {
    for (int d = 0; d < kDays; ++d) {
        m_currentDay = d;
        ClearDay(d);
    }
    m_currentDay = 0;
    m_undo = {};
    m_changed = true;
}

void WorksheetGridModel::NewWorkSheet() { ClearWorksheet(); }

bool WorksheetGridModel::Undo() {
    if (!CanUndo())
        return false;
    bool ok = false;
    const int day = m_undo.day.toInt(&ok);
    if (!ok || !ValidDay(day)) {
        m_undo = {};
        return false;
    }
    FillDay(day, m_undo.dayString);
    Select(day, m_undo.row.toInt());
    m_undo = {};
    m_changed = true;
    return true;
}

DayFault WorksheetGridModel::ValidateDay(int day) const {
    if (RowCount(day) == 1)
        return {};
    QString startText;
    int startRow = 0;
    int addNewRow = 0;
    QList<std::pair<QString, int>> routines;
    for (int r = 1; r <= RowCount(day); ++r) {
        const GridRow row = Row(day, r);
        if (KeyIs(row.key, kStartTime)) {
            routines.clear();
            startText = row.text;
            startRow = r;
            if (Same(row.text, WorksheetString(421)) || !ReadTimeOfDay(row.text))
                return {443, r};
        }
        if (Same(row.text, WorksheetString(428)))
            addNewRow = r;
        if (KeyIs(row.key, kRoutineItem))
            routines.append({row.text, r});
        if (KeyIs(row.key, kAssistant) && Same(row.text, WorksheetString(432)))
            return {444, r};
        if (KeyIs(row.key, kEndTime)) {
            if (Same(row.text, WorksheetString(421)) || !ReadTimeOfDay(row.text))
                return {445, r};
            if (!modValidation::IsBlank(startText)) {
                const auto start = ReadTimeOfDay(startText);
                const auto end = ReadTimeOfDay(row.text);
                if (start && end && start->secsTo(*end) / 60 <= 0)
                    return {446, startRow};
            }
            if (routines.isEmpty())
                return {447, addNewRow};
            for (int i = 0; i < routines.size(); ++i)
                for (int j = 0; j < routines.size(); ++j)
                    if (j != i && Same(routines[i].first, routines[j].first))
                        return {448, routines[std::max(i, j)].second};
        }
    }
    return {};
}

bool WorksheetGridModel::IsWorksheetValid() const {
    for (int d = 0; d < kDays; ++d)
        if (!ValidateDay(d).valid())
            return false;
    return true;
}

bool WorksheetGridModel::HasVisit() const {
    for (int d = 0; d < kDays; ++d)
        if (RowCount(d) != 1)
            return true;
    return false;
}

CellMenu WorksheetGridModel::CellMenuFor(int day) const {
    const int s = Selected(day);
    if (s < 1)
        return {};
    const GridRow row = Row(day, s);
    const bool set = Same(row.text, WorksheetString(421));
    if (KeyIs(row.key, kStartTime))
        return set ? CellMenu{WorksheetString(422), {}} : CellMenu{WorksheetString(423), WorksheetString(424)};
    if (KeyIs(row.key, kEndTime))
        return set ? CellMenu{WorksheetString(425), {}} : CellMenu{WorksheetString(426), WorksheetString(427)};
    if (KeyIs(row.key, kRoutineItem))
        return {WorksheetString(430), WorksheetString(431)};
    if (KeyIs(row.key, kRoutine) && Same(row.text, WorksheetString(428)))
        return {WorksheetString(429), {}};
    if (KeyIs(row.key, kAssistant))
        return Same(row.text, WorksheetString(432)) ? CellMenu{WorksheetString(414), {}}
                                                    : CellMenu{WorksheetString(414), WorksheetString(433)};
    if (KeyIs(row.key, WorksheetString(434)))
        return {WorksheetString(435), WorksheetString(436)};
    if (KeyIs(row.key, kAddVisit))
        return {WorksheetString(437), {}};
    return {};
}

} // namespace modWorksheetGrid
