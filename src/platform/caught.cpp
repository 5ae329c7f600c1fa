#include "platform/caught.h"

#include "platform/vberror.h"

#include <cstdio>
#include <exception>

namespace vb {

namespace {

CaughtSink& Sink() {
    static CaughtSink sink;
    return sink;
}

} // namespace

CaughtSink SetCaughtSink(CaughtSink sink) {
    CaughtSink previous = std::move(Sink());
    Sink() = std::move(sink);
    return previous;
}

void NoteCaught(std::source_location where) {
    QString cause = QStringLiteral("an unknown failure");
    if (const std::exception_ptr caught = std::current_exception()) {
        try {
            std::rethrow_exception(caught);
        } catch (const VBError& e) {
            cause = QStringLiteral("Error %1. %2").arg(e.number()).arg(e.description());
        } catch (const std::exception& e) {
            cause = QString::fromLocal8Bit(e.what());
        } catch (...) {
            // Nothing more is known of it than that it happened.
        }
    }
    if (const CaughtSink& sink = Sink()) {
        try {
            sink(where, cause);
            return;
        } catch (...) {
            // A sink that fails leaves the note to the standard error.
        }
    }
    std::fprintf(stderr, "Caught at %s:%u (%s): %s\n", where.file_name(), unsigned(where.line()),
                 where.function_name(), qPrintable(cause));
}

} // namespace vb
