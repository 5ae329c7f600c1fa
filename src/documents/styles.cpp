/*
 * Builds the style sheet put into a document's page: rules common to all documents, then those of
 * one style kind, or of every kind for "All". Rules are kept as selector and declaration pairs in
 * a shorthand with colour names and edge words, which becomes real CSS only when a rule is
 * written. GetDocumentStyleSheet turns the kind into a category, reads that category's
 * printer-friendly option, picks a palette from it and hands both to BuildDocumentStyleSheet. The
 * order in which rules are written matters, since CSS lets the later of two equally specific rules
 * win.
 */
#include "core/sessionuser.h"
#include "documents/html.h"

#include <utility>
#include <vector>

namespace modHTML {

namespace {

using Rule = std::pair<QString, QString>; // selector, declarations
using Rules = std::vector<Rule>;

// Declarations name palette fields (strBorderColor...) and the edge
// abbreviations; both are replaced when the rule is written.
const Rules& CommonRules() {
    // Built on the first call and shared afterwards. These rules are written first, so a group
    // rule of equal rank beats them: "table.memoindex td" ranks the same as "tr.e td" and comes
    // later, and its white background would hide the row shading but for the !important here.
    // "td.center" ranks lower than a rule such as "table.payrollitems td", so it needs !important
    // to keep its centring.
    static const Rules rules = {
        {"body", "color:#000;font:normal normal normal xx-small Verdana, Arial, 'Sans Serif';"},
        {"p,td,li,div", "font:normal normal normal xx-small Verdana, Arial, 'Sans Serif';"},
        {"th",
         "color:strCellHeadColor;background:strShadeColor;padding:6px .062in;text-align:center;font-weight:bold;"},
        {"td", "padding:3px .062in;"},
        {"td.center", "text-align:center !important;"},
        {"tr.e td", "background-color:strAltRowColor !important;"},
        {"h1", "color:strHeadingColor;font-size:small;text-align:center;"},
        {"h2", "color:strHeadingColor;font-weight:bold;font-size:x-small;"},
        {"span.bold", "font-weight:bold;"},
        {"span.subtext", "font-size:x-small;font-weight:bold;text-align:center;"},
        {"p.printdate", "color:strPrintDateColor;font-size:xx-small;"},
        {"a:active, a:link, a", "color:strLinkColor;text-decoration:underline;"},
        {"a:visited", "color:strVisitedColor;text-decoration:underline;"},
        {"a:hover", "color:strHoverColor;text-decoration:none;"},
        {"a.copyright:active,a.copyright:link,a.copyright,a.copyright:visited",
         "color:strPrintDateColor;text-decoration:none;"},
        {"a.copyright:hover", "color:strPrintDateColor;text-decoration:underline;"},
        {"p.master,span.master", "color:strMasterColor;font-weight:bold;"},
        {"td.headerblankline", "padding-bottom:12px;border-top:1px solid strBorderColor;"},
        {"div.writeline", "margin:1px 0px;width:100%;height:1.5em;border-top:1px solid #000;"},
        {"hr.blankline", "color:#000;background-color:#000;"},
    };
    return rules;
}

// Makes the plain ruled grid. The table draws only its left and top edges and each cell its right
// and bottom ones, so neighbouring cells share one line and no border is doubled.
Rules GridGroup(const QString& k) {
    const QString t = "table." + k;
    return {
        {t, "width:100%; edge-left; edge-top;"},
        {t + " th", "white-space:nowrap; edge-bottom; edge-right;"},
        {t + " td", "edge-right; edge-bottom;"},
    };
}

// Makes the ruled lists that can have subheading rows. Borders are split between table and cells
// as in GridGroup; "worksheet" changes only the body cells, while "assistantdefaults" also changes
// the headings and adds an indent.
Rules ListGroup(const QString& k) {
    const QString t = "table." + k;
    const bool worksheet = k == QLatin1String("worksheet");
    const bool defaults = k == QLatin1String("assistantdefaults");
    Rules rules = {{t, "width:100%; edge-left; edge-top;"}};
    // This selector isn't tied to the table, so in a sheet for "All" it reaches every div of class
    // indent.
    if (defaults)
        rules.push_back({"div.indent", "padding-left:.25in;"});
    // The QString wrapper is needed because two plain character literals can't be joined with +.
    rules.push_back(
        {t + " th", QString(defaults ? "vertical-align:top; " : "") + "white-space:nowrap; edge-bottom; edge-right;"});
    // The extra class makes this outrank the plain td rule below, so its position before that rule
    // does no harm.
    rules.push_back(
        {t + " td.subheading", "background-color:strShadeColor; white-space:nowrap; edge-bottom; edge-right;"});
    // Worksheets and assistant defaults leave out the top alignment that the other lists give
    // their cells.
    rules.push_back({t + " td", (worksheet || defaults) ? "edge-right; edge-bottom;"
                                                        : "vertical-align:top; edge-right; edge-bottom;"});
    return rules;
}

// Makes the rules of an index page: white cells on a tinted body, with links that lose their
// underline until hovered over. The two memo-like indexes also get blue links whatever the palette
// says.
Rules IndexGroup(const QString& k) {
    const QString t = "table." + k;
    const bool memo = k == QLatin1String("memoindex") || k == QLatin1String("assistantindex");
    // The body rule works only if the page's body element carries the kind as its class. For the
    // memo-like indexes the print date rule is not tied to that class, so in a sheet for "All" it
    // centres p.printdate on other pages too, unless a more specific rule says otherwise.
    return {
        {"body." + k, "background:#f5f6f5"},
        {t, "width:100%; edge-left; edge-top;"},
        {t + " th", "background-color:#fff; edge-bottom; edge-right;"},
        {t + " td", "vertical-align:top; background:#fff; edge-right; edge-bottom;"},
        {t + " a, " + t + " a:link, " + t + " a:active, " + t + " a:visited",
         memo ? "color:blue; text-decoration:none;" : "text-decoration:none;"},
        {t + " a:hover", "background-color:strShadeColor; text-decoration:underline;"},
        memo ? Rule{"p.printdate", "text-align:center;"} : Rule{"body." + k + " p.printdate", "text-align:center"},
    };
}

// Holds the kinds whose rules are written out in full because they share no pattern with others. A
// kind that isn't found gives an empty list, which writes nothing.
Rules FixedGroup(const QString& k) {
    // Ordinary cells draw no top or bottom line; the day cells draw a top one, and td.top leaves
    // it out where the table's own top edge already serves. A width of 14.25% lets seven cells
    // fill 99.75% of the row.
    if (k == QLatin1String("monthlyschedule"))
        return {
            {"table.monthlyschedule", "width:100%; edge-left; edge-top; edge-bottom;"},
            {"table.monthlyschedule th", "edge-bottom; edge-right; padding-top:.062in;"},
            {"table.monthlyschedule td.day",
             "vertical-align:middle; color:strCellHeadColor; background:strShadeColor; edge-right; edge-top; "
             "padding-left:3px; font-weight:bold; height:2.5em;"},
            {"table.monthlyschedule td.top",
             "vertical-align:middle; color:strCellHeadColor; background:strShadeColor; edge-right; "
             "padding-left:3px; font-weight:bold; height:2.5em;"},
            {"table.monthlyschedule td", "width:14.25%; vertical-align:top; edge-right; padding:1px .062in;"},
            {"p.thankyou", "color:strMasterColor; font-weight:bold; text-align:center;"},
        };
    // The checklist is a table inside the table, so the outer "td" padding of 6px also reaches its
    // cells. Only td.left and td.checkbox change it, and their extra class lets them win. td.left
    // also drops its right border, so it runs into the next cell without a line.
    if (k == QLatin1String("dayinstructions"))
        return {
            {"table.dayinstructions", "width:100%;"},
            {"table.dayinstructions th", "font-size:xx-small; padding-top:3px;"},
            {"table.dayinstructions td", "padding:6px;"},
            {"table.dayinstructions td.subsection p", "margin:0px 5% 6px 5%"},
            {"table.dayinstructions table.checklist", "width:90%; edge-left; edge-top;"},
            {"table.dayinstructions table.checklist th",
             "padding:8px .062in; white-space:nowrap; edge-bottom; edge-right;"},
            {"table.dayinstructions table.checklist td", "vertical-align:top; edge-right; edge-bottom;"},
            {"table.dayinstructions table.checklist td.left",
             "white-space:nowrap; border-right:0px solid #fff; padding-right:0px"},
            {"table.dayinstructions table.checklist td.checkbox", "padding:3px .062in 1px 3px;"},
            {"p.thankyou", "color:strMasterColor; font-weight:bold; text-align:center;"},
        };
    // Headings are centred by the common "th" rule; class left is how a heading opts out.
    if (k == QLatin1String("timesheet"))
        return {
            {"table.timesheet", "width:100%; edge-left; edge-top;"},
            {"table.timesheet th", "white-space:nowrap; edge-bottom; edge-right;"},
            {"table.timesheet th.left", "text-align:left;"},
            {"table.timesheet td", "edge-right; edge-bottom;"},
            // The cells' alignments come with the page, from the time sheet's columns.
        };
    // Of these tables only table.paycheck draws left and top edges; the heading and item cells add
    // just right and bottom ones. Item cells are right-aligned by default, as suits amounts, and
    // the text and void classes override that through their higher rank.
    if (k == QLatin1String("paycheck"))
        return {
            {"table.paycheckframe", "width:100%;"},
            {"body.paycheck h1", "text-align:left"},
            {"table.paycheck", "edge-left; edge-top; width:100%;"},
            {"table.paycheckheading", "width:100%;"},
            {"table.paycheckheading td", "edge-right; edge-bottom; width:33%;"},
            {"table.paycheckheading td.checkdate", "text-align:right"},
            {"table.paycheckheading td.checkdate span.checknumber", "font-weight:bold;"},
            {"table.payrollitems", "width:100%"},
            {"table.payrollitems td.void", "text-align:center; color:red; font-size:small; font-weight:bold;"},
            {"table.payrollitems th", "vertical-align:top; edge-bottom; edge-right;"},
            {"table.payrollitems td", "vertical-align:top; text-align:right; edge-right; edge-bottom;"},
            {"table.payrollitems td.text", "text-align:left;"},
            {"table.payrollitems td.totals", "text-align:right; font-weight:bold;"},
        };
    // These come out the same as GridGroup would make them for this kind, so a change to the
    // grid's look has to be made here as well.
    if (k == QLatin1String("paymentjournal"))
        return {
            {"table.paymentjournal", "width:100%; edge-left; edge-top;"},
            {"table.paymentjournal th", "white-space:nowrap; edge-bottom; edge-right;"},
            {"table.paymentjournal td", "edge-right; edge-bottom;"},
            // The cells' alignments come with the page, from the journal's columns.
        };
    // The last rule turns off alternate row shading. Both it and the common "tr.e td" rule are
    // !important, so the table class in the selector is what makes this one win.
    if (k == QLatin1String("financialstatement"))
        return {
            {"table.financialstatement", "width:100%; edge-left; edge-top;"},
            {"table.financialstatement th", "white-space:nowrap; edge-bottom; edge-right;"},
            {"table.financialstatement th.left", "text-align:left;"},
            {"table.financialstatement td", "edge-right; edge-bottom;"},
            // The cells' alignments come with the page, from the statement's columns, here.
            {"table.financialstatement tr.e td", "background:#fff !important;"},
        };
    // The withholdings table gets its top line from its heading cells and its left line from the
    // table, and its headings are made to look like plain text rather than shaded bold ones.
    if (k == QLatin1String("employeecard"))
        return {
            {"table.employeecard", "width:100%; edge-left; edge-top;"},
            {"table.employeecard th", "white-space:nowrap; edge-bottom; edge-right;"},
            {"table.employeecard td", "edge-right; edge-bottom;"},
            {"table.employeecard td.right", "text-align:right;"},
            {"table.withholdings", "edge-left;"},
            {"table.withholdings th", "background:#fff; font-weight:normal; edge-top;"},
            {"table.withholdings caption", "font-size:xx-small; font-style:italic;"},
        };
    // Paragraphs are indented by a quarter inch, and the closing p.printdate rule takes that off
    // again for the print date; it wins by its extra class. The four bordered tables are 94% wide
    // and use the same split of edges as GridGroup.
    if (k == QLatin1String("manual"))
        return {
            {"table.manual", "width:100%;"},
            {"body.manual h2", "text-align:left;"},
            {"body.manual p", "margin-left:.25in;"},
            {"body.manual table.toc", "margin-left:.25in;"},
            {"body.manual table.toc td", "padding:1px .062in; margin-left:.25in;"},
            {"body.manual table.toc a,table.toc a:link,table.toc a:active,table.toc a:visited",
             "text-decoration:none;"},
            {"body.manual table.toc a:hover", "text-decoration:underline; background-color:strShadeColor;"},
            {"body.manual table.specialinstructions", "width:94%; edge-top; edge-left;"},
            {"body.manual table.specialinstructions th", "edge-bottom; edge-right;"},
            {"body.manual table.specialinstructions td", "vertical-align:top; edge-bottom; edge-right;"},
            {"body.manual table.categorylist", "width:94%; edge-top; edge-left;"},
            {"body.manual table.categorylist th", "edge-bottom; edge-right;"},
            {"body.manual table.categorylist td", "vertical-align:top; edge-bottom; edge-right;"},
            {"body.manual table.defaultslist", "width:94%; edge-top; edge-left;"},
            {"body.manual table.defaultslist th", "edge-bottom; edge-right;"},
            {"body.manual table.defaultslist td", "vertical-align:top; edge-bottom; edge-right;"},
            {"body.manual table.emergencycontacts", "width:94%; edge-top; edge-left;"},
            {"body.manual table.emergencycontacts th", "edge-bottom; edge-right;"},
            {"body.manual table.emergencycontacts td", "vertical-align:top; padding:3px; edge-bottom; edge-right;"},
            {"body.manual p.printdate", "margin-left: 0in;"},
        };
    // Follows the manual's layout for headings, paragraphs, contents table and print date, but
    // without its bordered tables.
    if (k == QLatin1String("evaluation"))
        return {
            {"table.evaluation", "width:100%;"},
            {"body.evaluation h2", "text-align:left;"},
            {"body.evaluation p", "margin-left:.25in;"},
            {"body.evaluation table.toc", "margin-left:.25in;"},
            {"body.evaluation table.toc a,table.toc a:link,table.toc a:active,table.toc a:visited",
             "text-decoration:none;"},
            {"body.evaluation table.toc a:hover", "text-decoration: underline; background-color: strShadeColor;"},
            {"body.evaluation p.printdate", "margin-left: 0in;"},
        };
    // Has a box around the whole list and a line under the headings, with no lines between rows.
    // In the td rule padding:0px must stay ahead of padding-left, since the shorthand would
    // otherwise clear the left padding. The last rule beats the common row shading by its higher
    // rank.
    if (k == QLatin1String("employeelist"))
        return {
            {"table.employeelist", "width:100%; edge-all;"},
            {"table.employeelist th", "text-align:left; white-space:nowrap; edge-bottom;"},
            {"table.employeelist td", "padding:0px; padding-left:.062in;"},
            {"table.employeelist td.col2", "text-align:right;"},
            {"table.employeelist tr.e td", "background-color:#fff !important;"},
        };
    // The box comes from the table alone, and the body cells add no lines.
    if (k == QLatin1String("contact"))
        return {
            {"table.contact", "width:100%; edge-all;"},
            {"table.contact th", "text-align:left; edge-bottom;"},
            {"table.contact a, table.contact a:link, table.contact a:active, table.contact a:visited",
             "text-decoration:none;"},
            {"table.contact a:hover", "background-color: strShadeColor; text-decoration:underline;"},
        };
    // Every cell draws its bottom line, so the last row closes the box and the table drops its own
    // bottom edge. That reset must follow edge-all, which expands to the border shorthand and
    // would bring the edge back.
    if (k == QLatin1String("contactdirectory"))
        return {
            {"table.contactdirectory", "width:100%; edge-all; border-bottom:0px solid #fff;"},
            {"table.contactdirectory th", "text-align:left; edge-bottom;"},
            {"table.contactdirectory td", "vertical-align:top; edge-bottom;"},
            {"table.contactdirectory a, table.contactdirectory a:link, table.contactdirectory a:active, "
             "table.contactdirectory a:visited",
             "text-decoration:none;"},
            {"table.contactdirectory a:hover", "background-color: strShadeColor; text-decoration:underline;"},
        };
    // Cells of a heading row lose their right border so the row reads as one band, and
    // td.headingright puts it back at the end of the row. It wins by having one more class than
    // the rule before it.
    if (k == QLatin1String("preferenceworksheet"))
        return {
            {"table.preferenceworksheet", "width:100%; edge-left; edge-top;"},
            {"table.preferenceworksheet th", "edge-bottom; edge-right;"},
            {"table.preferenceworksheet td", "edge-right; edge-bottom;"},
            {"table.preferenceworksheet tr.heading td",
             "color: strHeadingColor; padding:6px .062in; border-right:0px solid strBorderColor; edge-bottom;"},
            {"table.preferenceworksheet tr.heading td.headingright", "edge-right;"},
            {"table.preferenceworksheet a,table.preferenceworksheet a:link, table.preferenceworksheet a:active, "
             "table.preferenceworksheet a:visited",
             "text-decoration:none;"},
            {"table.preferenceworksheet a:hover", "background-color: strShadeColor; text-decoration:underline;"},
        };
    // The flyer classes centre what the plain h2 rule puts on the left; being more specific, they
    // win wherever they stand.
    if (k == QLatin1String("jobdescription"))
        return {
            {"table.jobdescription", "font: normal normal normal xx-small verdana, arial; width:100%;"},
            {"table.jobdescription h2",
             "color:strHeadingColor; text-align: left; font: normal normal bold x-small verdana, arial;"},
            {"table.jobdescription li", "font: normal normal normal xx-small verdana, arial;"},
            {"table.jobdescription a, table.jobdescription a:link, table.jobdescription a:active, "
             "table.jobdescription a:visited",
             "font: normal normal normal xx-small verdana, arial; color: blue; text-decoration:none;"},
            {"table.jobdescription a:hover", "background-color: strShadeColor; text-decoration:underline;"},
            {"table.jobdescription td.flyer", "text-align: center;"},
            {"table.jobdescription h2.flyer", "text-align: center;"},
        };
    // The font shorthand in the paragraph rule resets line-height to normal. The later rule for p
    // and td has the same rank for paragraphs and sets 1.5em again, so it must stay after the
    // first.
    if (k == QLatin1String("jobapplication"))
        return {
            {"body.jobapplication h1", "color:strHeadingColor; text-align: center; font-size: small;"},
            {"body.jobapplication h2", "color:strHeadingColor; text-align:left; font-size: x-small;"},
            {"body.jobapplication span.subtext",
             "text-align: center; font: normal normal bold x-small verdana, arial;"},
            {"body.jobapplication p", "font: normal normal normal xx-small verdana, arial; width:100%;"},
            {"table.jobapplication a, table.jobapplication a:link, table.jobapplication a:active, "
             "table.jobapplication a:visited",
             "text-decoration:none;"},
            {"table.jobapplication a:hover", "text-decoration:underline;"},
            {"body.jobapplication p,body.jobapplication td", "line-height:1.5em"},
            {"span.writeline", "padding:1px 0px; line-height:1.5em;"},
        };
    // Heading rows use the same borderless band and headingright cell as the preference worksheet.
    if (k == QLatin1String("interview"))
        return {
            {"table.interview", "width:100%; edge-left; edge-top;"},
            {"table.interview th", "edge-bottom; edge-right;"},
            {"table.interview td", "padding:3px; edge-bottom; edge-right;"},
            {"table.interview td.center", "text-align:center;"},
            {"table.interview tr.heading td",
             "color: strHeadingColor; padding:6px .062in; border-right:0px solid strBorderColor; edge-bottom;"},
            {"table.interview tr.heading td.headingright", "edge-right;"},
            {"table.interview a, table.interview a:link, table.interview a:active, table.interview a:visited",
             "text-decoration:none;"},
            {"table.interview a:hover", "text-decoration:underline;"},
        };
    // Only the headings are ruled here; messages are set apart by indent and by the thin divider,
    // which takes the heading colour.
    if (k == QLatin1String("memo"))
        return {
            {"table.memo", "width:100%;"},
            {"table.memo th", "edge-bottom; edge-right;"},
            {"table.memo div.divider", "width:85%; height:1px; border-top:1px solid strHeadingColor;"},
            {"table.memo span.lead", "font-weight:bold; color:strHeadingColor;"},
            {"table.memo a, table.memo a:link, table.memo a:active, table.memo a:visited", "text-decoration:none;"},
            {"table.memo a:hover", "background-color: strShadeColor; text-decoration:underline;"},
            {"table.memo td.message", "padding-left:.25in;"},
        };
    return {};
}

// Lists the kinds that can be written, in the order they are written. A kind missing here gets
// only the common rules, even if GroupRules knows it. For "All" the order also settles clashes
// between groups whose selectors rank the same, so moving an entry can change how pages look.
const QStringList& GroupOrder() {
    static const QStringList order = {
        "monthlyschedule",
        "dayinstructions",
        "dayschedule",
        "routinesearch",
        "scheduleindex",
        "routinejournal",
        "masterlist",
        "categorylist",
        "assistantdefaults",
        "worksheet",
        "routinesindex",
        "timesheet",
        "paycheck",
        "paymentjournal",
        "financialstatement",
        "financialindex",
        "employeecard",
        "manual",
        "evaluation",
        "employeelist",
        "employeeindex",
        "contact",
        "contactdirectory",
        "preferenceworksheet",
        "jobdescription",
        "jobapplication",
        "interview",
        "recruitmentindex",
        "memo",
        "memoindex",
        "assistantindex",
    };
    return order;
}

// Sends a kind to the function that makes its rules. A kind needing a pattern of its own must be
// tested before the "index" ending.
Rules GroupRules(const QString& k) {
    if (k == QLatin1String("dayschedule") || k == QLatin1String("routinesearch"))
        return GridGroup(k);
    if (k == QLatin1String("routinejournal") || k == QLatin1String("masterlist") ||
        k == QLatin1String("categorylist") || k == QLatin1String("worksheet") ||
        k == QLatin1String("assistantdefaults"))
        return ListGroup(k);
    // Takes any name with this ending, such as "scheduleindex" or "memoindex", so a new index kind
    // needs no line here, only its place in GroupOrder. A fixed kind must not end this way, or
    // FixedGroup would never be asked for it.
    if (k.endsWith(QLatin1String("index")))
        return IndexGroup(k);
    return FixedGroup(k);
}

// Turns the shorthand into CSS. It works on its own copy, so the shared static rules stay
// unchanged and can be written again with another palette.
QString ApplyPalette(QString declarations, const DocumentPalette& p) {
    // Edges are expanded first because their text contains strBorderColor, which the loop below
    // then fills in. With a border colour of "#d4d4d4", "edge-top;" becomes "border-top:1px solid
    // strBorderColor;" and then "border-top:1px solid #d4d4d4;". The semicolon is part of the
    // word, so an edge written without one is left as it is.
    declarations.replace(QLatin1String("edge-left;"), QLatin1String("border-left:1px solid strBorderColor;"));
    declarations.replace(QLatin1String("edge-top;"), QLatin1String("border-top:1px solid strBorderColor;"));
    declarations.replace(QLatin1String("edge-right;"), QLatin1String("border-right:1px solid strBorderColor;"));
    declarations.replace(QLatin1String("edge-bottom;"), QLatin1String("border-bottom:1px solid strBorderColor;"));
    declarations.replace(QLatin1String("edge-all;"), QLatin1String("border:1px solid strBorderColor;"));
    // Pointers to the palette's strings avoid copying them. No name here is part of another, so
    // the order of replacement doesn't matter; a new name must keep to that.
    const std::pair<const char*, const QString*> fields[] = {
        {"strBorderColor", &p.strBorderColor},   {"strShadeColor", &p.strShadeColor},
        {"strAltRowColor", &p.strAltRowColor},   {"strCellHeadColor", &p.strCellHeadColor},
        {"strHeadingColor", &p.strHeadingColor}, {"strPrintDateColor", &p.strPrintDateColor},
        {"strMasterColor", &p.strMasterColor},   {"strLinkColor", &p.strLinkColor},
        {"strVisitedColor", &p.strVisitedColor}, {"strHoverColor", &p.strHoverColor},
    };
    for (const auto& [name, value] : fields)
        declarations.replace(QLatin1String(name), *value);
    return declarations;
}

// Appends one line for each rule, as "selector{declarations}". Only the declarations go through
// the palette, so colour names and edge words have no effect in a selector.
void WriteRules(QString& out, const Rules& rules, const DocumentPalette& palette) {
    for (const auto& [selector, declarations] : rules)
        out += selector + QLatin1Char('{') + ApplyPalette(declarations, palette) + QLatin1String("}\r\n");
}

} // namespace

DocumentPalette GetDocumentPalette(bool printerFriendly) {
    // The colours are given by position and must follow the order in which DocumentPalette takes
    // them. They are the starting values, and the cases below replace only what differs.
    DocumentPalette p{"#ddd", "#fff", "#fff", "#000", "#000", "#000", "#000", "#00f", "#4169e1", "#00f"};
    // Printing ignores the colour scheme altogether, hence the early return. Borders and links
    // turn black and shading white.
    if (printerFriendly) {
        p.strBorderColor = "#000";
        p.strShadeColor = "#fff";
        p.strLinkColor = "#000";
        p.strVisitedColor = "#000";
        return p;
    }
    // The first and third schemes change only border and shade; the second also recolours
    // alternate rows, headings, print date and master text. None of them touches the links, and an
    // unlisted number keeps the starting colours.
    switch (modMain::gintColorScheme) {
    case 10: // Sporty
        p.strBorderColor = "#ddd";
        p.strShadeColor = "#F0F8FF";
        break;
    case 20: // Standard
        p.strBorderColor = "#d4d4d4";
        p.strShadeColor = "#f5f5f5";
        p.strAltRowColor = "#f8f8f8";
        p.strCellHeadColor = "#f00";
        p.strHeadingColor = "#f00";
        p.strPrintDateColor = "#bbb";
        p.strMasterColor = "#00f";
        break;
    case 30: // Domestic
        p.strBorderColor = "#ddd";
        p.strShadeColor = "#FFE4E1";
        break;
    default:
        break;
    }
    return p;
}

// Gives the category name under which a kind's document options are kept. The index kinds and
// "All" have no entry, and for these the result is an empty string.
QString DocumentCategoryOfStyleKind(const QString& styleKind) {
    static const QHash<QString, QString> categories = {
        {"monthlyschedule", "MonthlySchedules"},
        {"dayinstructions", "DayInstructions&Checklists"},
        {"dayschedule", "DayRoutineSchedules"},
        {"routinesearch", "ScheduleReports"},
        {"routinejournal", "RoutineJournals"},
        {"masterlist", "MasterLists"},
        {"categorylist", "CategoryLists"},
        {"assistantdefaults", "PreferredSchedules"},
        {"worksheet", "Worksheets"},
        {"timesheet", "TimeSheets"},
        {"paycheck", "CheckStubs"},
        {"paymentjournal", "TransactionJournals"},
        {"financialstatement", "FinancialStatements"},
        {"employeecard", "EmployeeCardFiles"},
        {"manual", "TrainingManuals"},
        {"evaluation", "Evaluations"},
        {"employeelist", "EmployeeLists"},
        {"contact", "ContactCards"},
        {"contactdirectory", "ContactDirectories"},
        {"preferenceworksheet", "PreferencesWorksheets"},
        {"jobdescription", "JobDescriptions"},
        {"jobapplication", "JobApplications"},
        {"interview", "InterviewSheets"},
        {"memo", "Memos"},
    };
    return categories.value(styleKind);
}

// Takes the palette from its caller, so a sheet can be built in given colours without reading any
// option. An unknown kind still gives a valid sheet with the common rules alone.
QString BuildDocumentStyleSheet(const QString& styleKind, const DocumentPalette& palette) {
    QString rules;
    WriteRules(rules, CommonRules(), palette);
    // The comparison is case-sensitive, as is the one with each group name.
    const bool all = styleKind == QLatin1String("All");
    // Goes through the fixed order rather than calling GroupRules directly, so only listed kinds
    // are written and "All" comes out in the same order each time.
    for (const QString& group : GroupOrder()) {
        if (all || group == styleKind)
            WriteRules(rules, GroupRules(group), palette);
    }
    return QLatin1String("<style type=\"text/css\">") + rules + QLatin1String("</style>");
}

QString GetDocumentStyleSheet(const QString& styleKind) {
    const QString category = DocumentCategoryOfStyleKind(styleKind);
    // The option's name is the category plus a suffix: "timesheet" gives "TimeSheets" and so
    // "TimeSheetsPrinterFriendly". A kind without a category asks for plain "PrinterFriendly".
    // Renaming a category therefore changes which option is read.
    const bool printerFriendly = GetDocumentOption(category + QLatin1String("PrinterFriendly"));
    return BuildDocumentStyleSheet(styleKind, GetDocumentPalette(printerFriendly));
}

} // namespace modHTML
