#pragma once
// Failures the ground layer catches and gets over (a destructor never throws):
// each is noted with its place and cause through a sink that the program's
// error log installs. Without a sink the note goes to the standard error.
#include <QString>
#include <exception>
#include <functional>
#include <source_location>

namespace vb {

using CaughtSink = std::function<void(const std::source_location& where, const QString& cause)>;
// Installs the sink; returns the previous one.
CaughtSink SetCaughtSink(CaughtSink sink);

// "Error N. text" for a VBError, the text of any other std::exception.
QString CauseOf(const std::exception& e);
// Called inside a catch: the cause of the exception in flight, or "an unknown
// failure" where it is no std::exception.
QString CauseInFlight();

// Called inside a catch: notes the exception in flight ("Error N. text" for a
// VBError, the text of any other std::exception) with the place of the call.
void NoteCaught(std::source_location where = std::source_location::current());

} // namespace vb
