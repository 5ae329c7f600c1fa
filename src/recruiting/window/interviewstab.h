#pragma once
// The Screenings & Interviews tab (fra(2)) of the Recruitment Manager: blank
// interview sheets (table Interview Sheets, seeded from Default Interview) and
// completed interviews (table Interviews), one at a time in qvInterview; the
// edit and update cycle, new, delete, reload of the samples, the start of an
// interview in the Telephone Interviewer and the page of the shown item.
#include "platform/dao/dao.h"

#include <QString>

class QvCboList3;

namespace modRecruiting {

class frmMDIRecruit;

class RecruitInterviewsTab {
public:
    explicit RecruitInterviewsTab(frmMDIRecruit& window);

    void FillInterviewSheetList(QvCboList3& list);
    void FillCompletedInterviewList(QvCboList3& list);
    void UpdateInterviewSheet();
    void UpdateCompletedInterviewSheet();
    bool InterviewSheetCleanUP();
    void NewInterviewSheet();
    void ToggleInterviewSheetEdit();
    void RestoreInterviewSheet();
    void DeleteInterviewSheet();
    void DeleteCompletedInterview();
    void ReloadSampleInterviewSheets();
    void StartInterview();
    void OpenInterviewSheetAsWebPage();
    QString BuildInterviewSheetHtml(const QString& typeCode, const QString& assistant, const QString& date) const;
    // The Update command's save of the shown item; false when nothing was stored
    // (cancelled, or the write failed: then the sheet keeps its changes).
    bool SaveInterviewSheet();
    void UpdateButtons();

private:
    void Show(bool completed);
    bool Find(bool completed, const QString& name);
    // The sheet shows the row's interview, unchanged, with nothing to undo.
    void LoadShown(dao::Recordset& row, bool completed);
    // After a delete: the sheet emptied and out of edit mode (its name forgotten when asked).
    void ClearShownAfterDelete(bool forgetName);
    // After a delete: the sheet's buttons off when the list is empty, then the file buttons.
    void ListEmptied(const QvCboList3& list);
    frmMDIRecruit& w;
};

} // namespace modRecruiting
