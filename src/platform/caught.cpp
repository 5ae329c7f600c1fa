/*
 * Puts a caught exception into words and passes it, with the place of the catch, to one
 * replaceable sink. Standard error takes the note when no sink is set or the sink throws.
 */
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

QString CauseOf(const std::exception& e) {
    const auto* error = dynamic_cast<const VBError*>(&e);
    return error ? QStringLiteral("Error %1. %2").arg(error->number()).arg(error->description())
                 : QString::fromLocal8Bit(e.what());
}

QString CauseInFlight() {
    // Rethrowing is how an exception of unknown type gets back to typed handlers. Outside a catch
    // the pointer is null and the general text is returned.
    if (const std::exception_ptr caught = std::current_exception()) {
        try {
            std::rethrow_exception(caught);
        } catch (const std::exception& e) {
            return CauseOf(e);
        } catch (...) {
            // Nothing more is known of it than that it happened.
        }
    }
    return QStringLiteral("an unknown failure");
}

void NoteCaught(std::source_location where) {
    // Taken before the sink runs: in the catch below, the exception in flight would be the sink's
    // own.
    const QString cause = CauseInFlight();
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
