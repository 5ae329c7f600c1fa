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

// The push. Writes into the remote data file, through the database and under
// its own lock, a copy of the open local one (with the remote path, option_7
// and option_8 cleared in the copy only), so that a program open there goes on
// with the new contents; takes the visits recorded there first, notes the
// assistants and day plans it sent, and merges the assistants' inbox folders; on
// success stamps last_synchronized. The remote file is held from its first
// opening to the commit, so that no compaction there falls between. A remote
// file kept locked by a write there, or held by its compaction, changes nothing
// and is said to be in use; a damaged one is kept aside under a dated name and
// replaced. bSilent: no message at all (the failure is logged)
// and the window left alone. Every error is handled inside.
void UpdateRemoteWorkstation(bool bSilent, const RemoteUpdateCaller* frmCaller = nullptr);

// The pull: copies new memos of the remote inboxes, copies the remote data file
// whole (under its lock, while the program there may write it), appends the
// remote visits not yet here and the day schedules of the days since the last
// push that this file lacks. Only from the file the last push wrote (it carries
// that push's mark) does it take the day schedules and (when both sides have as
// many) the assistants the remote side changed since that push and this side
// did not; another data file or an older copy put there replaces nothing here.
// Every error is handled inside and reported with the pull's message, which
// names a damaged file.
void SyncFromRemoteWorkstation();

// The remote data file's temporary copy in the data folder, kept between pulls.
inline const QString kRemoteDataCopyName = QStringLiteral("QuorvDat.tmp");

// Tests only: called by the push inside its transaction, after the remote file
// got its new contents and before they are committed (an exception thrown there
// fails the push).
void SetPushAfterCopyHookForTests(std::function<void()> hook);

} // namespace modFileIO
