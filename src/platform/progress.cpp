/*
 * Reports the progress of long work to one process-wide sink, and copies files in pieces that feed
 * those reports. Open reports form a stack per thread, linked through m_outer, so deep code can
 * step the innermost without being handed it. Its percent is mapped into the share the owner set
 * beforehand with SetShare.
 */
#include "platform/progress.h"

#include "platform/vberror.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>

namespace vb {

namespace {
ProgressSink& sink() {
    static ProgressSink s;
    return s;
}
Progress*& innermost() {
    static thread_local Progress* p = nullptr;
    return p;
}
} // namespace

ProgressSink SetProgressSink(ProgressSink s) {
    ProgressSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

Progress::Progress(const QString& caption) : m_caption(caption), m_outer(innermost()) {
    innermost() = this;
    // Calls the sink directly, since Step would drop a 0 while m_last is 0.
    if (sink())
        sink()(m_caption, 0);
}

Progress::~Progress() {
    // Unwinds the stack, which needs reports to end in reverse order of opening and on the thread
    // that opened them.
    innermost() = m_outer;
    if (sink())
        sink()(m_caption, 100);
}

void Progress::Step(int percent) {
    percent = std::clamp(percent, 0, 99);  // 100 is the end, which only the destructor says
    if (percent <= m_last)
        return;
    m_last = percent;
    if (sink())
        sink()(m_caption, percent);
}

void Progress::SetShare(int from, int to) {
    m_from = std::clamp(from, 0, 100);
    m_to = std::clamp(to, m_from, 100);
    Step(m_from);
}

void Progress::StepCurrent(int innerPercent) {
    // With a share of 50 to 80, an inner 50 gives 50 + 30 * 50 / 100 = 65.
    if (Progress* p = innermost())
        p->Step(p->m_from + (p->m_to - p->m_from) * std::clamp(innerPercent, 0, 100) / 100);
}

void CopyFileStepping(const QString& from, const QString& to) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        throw VBError(errPathFileAccess, "Could not read '" + from + "'.");
    QSaveFile target(to);
    // Makes open fail where no temporary file can be made beside the target, rather than write
    // over the target itself. A throw before commit then leaves the old file as it was.
    target.setDirectWriteFallback(false);
    if (!target.open(QIODevice::WriteOnly))
        throw VBError(errPathFileAccess, "Could not write '" + to + "'.");
    const qint64 total = source.size();
    qint64 done = 0;
    while (!source.atEnd()) {
        const QByteArray piece = source.read(1 << 20);
        // An empty piece alone is not a failure; the error state tells a failed read from the end
        // of the file.
        if (piece.isEmpty() && source.error() != QFileDevice::NoError)
            throw VBError(errPathFileAccess, "Could not read '" + from + "'.");
        if (target.write(piece) != piece.size())
            throw VBError(errPathFileAccess, "Could not write '" + to + "'.");
        done += piece.size();
        // The product is computed in 64 bits and only the percent narrowed to int. A file that
        // grows while being copied can pass 100 here, which StepCurrent clamps.
        if (total > 0)
            Progress::StepCurrent(int(done * 100 / total));
    }
    source.close();
    if (!target.commit())
        throw VBError(errPathFileAccess, "Could not write '" + to + "'.");
}

} // namespace vb
