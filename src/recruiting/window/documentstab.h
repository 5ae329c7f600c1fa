#pragma once
// The Recruitment Documents tab (fra(3)) of the Recruitment Manager: the
// shared documents pane on the "Recruitment" folder and the assistants'
// folders, with its index pages, and the sample form letters.
#include <QString>

namespace modRecruiting {

class frmMDIRecruit;

class RecruitDocumentsTab {
public:
    explicit RecruitDocumentsTab(frmMDIRecruit& window);

    void Load();
    void BrowseDocumentList();
    void BrowseAllFolderDocuments();
    // The Click of the type list qvcbol(400): the type search (the month not filtered on).
    void TypeClick();
    void UpdateButtons();

private:
    frmMDIRecruit& w;
};

} // namespace modRecruiting
