#pragma once
// Keeping a remote workstation in step: the other installation's data folder
// (the folder holding its "Quorv.dat"), named by the Master row's remote_path.
// The push sends this data file and the assistants' inbox folders there; the
// pull brings memos, visits, day schedules and the assistants' records back.
#include <QString>
#include <functional>

namespace modFileIO {

// The module window that asked for the update (all members optional).
struct RemoteUpdateCaller {
    // Enables its File menu's "&Update Workstation" exactly when a remote path is set.
    std::function<void(bool enabled)> setUpdateWorkstationEnabled;
    // Refreshes its document list after a push that was not silent.
    std::function<void()> doPreviousDocumentSearch;
};

// The push. Replaces the remote data file by a consistent copy of the open
// local one (with the remote path, option_7 and option_8 cleared in the copy
// only) and merges the assistants' inbox folders; on success stamps
// last_synchronized. bSilent: no message at all and the window left alone.
// Every error is handled inside (failure message unless silent).
void UpdateRemoteWorkstation(bool bSilent, const RemoteUpdateCaller* frmCaller = nullptr);

// The pull: copies new memos of the remote inboxes, appends the remote visits
// not yet here, takes the remote day schedules of the days since the last push
// and, when both sides have as many assistants, the remote assistants. Every
// error is handled inside and reported with the pull's message.
void SyncFromRemoteWorkstation();

// The remote data file's temporary copy in the data folder, kept between pulls.
inline const QString kRemoteDataCopyName = QStringLiteral("QuorvDat.tmp");

// Tests only: called by the push after the copy is written, before it replaces
// the remote data file (an exception thrown there fails the push).
void SetPushAfterCopyHookForTests(std::function<void()> hook);

} // namespace modFileIO
