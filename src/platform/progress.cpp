#include "platform/progress.h"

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
    if (sink())
        sink()(m_caption, 0);
}

Progress::~Progress() {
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
    if (Progress* p = innermost())
        p->Step(p->m_from + (p->m_to - p->m_from) * std::clamp(innerPercent, 0, 100) / 100);
}

} // namespace vb
