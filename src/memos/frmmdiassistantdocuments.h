#pragma once
// The Message Inbox: the assistant's module window 4. Lists the documents of
// the user's own inbox folder (the emulated assistant's while the Master is
// Emulating): all of them, those of one type (and month), or those holding a
// text; opens, deletes and browses them through the index pages.
#include "shell/assistantwindow.h"

#include <QStringList>

class QvCboList3;
class QvDT3;
class QvLabel3;
class QvLV3;
class QvOpt3;
class QvText3;

class frmMDIAssistantDocuments : public modShell::QvAssistantWindow, public modShell::IDocumentSearchWindow {
    Q_OBJECT
public:
    explicit frmMDIAssistantDocuments(QWidget* parent = nullptr);

    // The button handler: 400 Open, 401 Delete, 403 Search, 404 Reset, 405 Browse
    // Folder, 407 Browse List (the menu items pass the button of their row).
    void qvcmd_click(int index) override;
    // Runs LastSearch again and keeps the selected row.
    void DoPreviousDocumentSearch() override;
    // A listing of the inbox folder; it also sets LastSearch.
    void ListInboxDocuments(const QString& type, const QString& month, const QString& findText);
    void SelectListingMode(int index);
    void UpdateDocumentButtons();
    void BrowseDocumentList();
    void BrowseAllInboxDocuments();
    void UpdateFont() override;

    // The inbox folder relative to the data folder; "" for a name that cannot be a folder.
    static QString InboxFolder();

    // Type, month ("mm/yyyy") and search text, each followed by "'".
    QString LastSearch;

    QvCboList3* qvcbol = nullptr;  // qvcbol(400)
    QvDT3* qvdt = nullptr;         // qvdt(400)
    QvText3* qvtxt = nullptr;      // qvtxt(400)
    QvLV3* qvlv = nullptr;         // qvlv(400)
    modShell::MenuArray mnuInbox, mnuInboxPopup;

protected:
    const QWidget* MouseMoveSpare() const override;
    void AddPopupItems(QMenu* popup) override;
    void UpdatePopupItems() override;
    QStringList OwnStateValues() const override;
    void ApplyOwnState(const QStringList& fields) override;
    void LayoutContent(int w, int h) override;
    void AfterLayout(int h) override;

private:
    void MenuCommand(int index);
    void TypeOrMonthListing(bool withMonth);
    bool m_loading = true;
};
