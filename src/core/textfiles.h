#pragma once
// Whole text files, each write replacing its file in one step, and the data
// folder's sub-folders.
//
// Encoding: HTML pages (".htm", ".html") are written in the charset their head
// declares (iso-8859-1), characters outside it as numeric character references;
// every other text file (state files, the log, the tax file) is UTF-8.
#include <QByteArray>
#include <QString>

namespace modFileIO {

// ---- The data folder ----

// Creates gstrDataPath + "/" + subFolder (only its last level) when missing.
// Failures (missing parent, a file of that name, no rights) are ignored.
void EnsureDataFolder(const QString& subFolder);

// ---- Text files ----

// Replaces the file at path by the text: writes a temporary file beside it and
// renames it over the old one, so a failed write leaves the old file whole.
// A read-only file is replaced too. On success the caller's text is emptied
// and true returned. A denied access shows the "permission was denied" box;
// every other failure is silent. On failure the text keeps its value.
bool WriteTextFile(QString& text, const QString& path);
bool WriteTextFile(const QString& text, const QString& path);
// The same; deniedShown tells the caller that the failure was a denied access
// whose box has been shown, so that it does not report the failure again.
bool WriteTextFile(QString& text, const QString& path, bool& deniedShown);

// Adds the text at the end of the file (created when missing). The caller's
// text is always emptied. Returns whether the text was written.
bool AppendTextFile(QString& text, const QString& path);

// The whole content of the text file, or "" when missing, locked or empty.
QString ReadTextFile(const QString& path);

// True when a file (not a folder) exists at path.
bool FileExists(const QString& path);

// The file name without its last extension / the last extension in upper case.
QString GetFileBaseName(const QString& fileName);
QString GetFileExtension(const QString& fileName);

// The bytes a text becomes in the file at path, and back (see the top).
QByteArray EncodeTextForFile(const QString& text, const QString& path);
QString DecodeTextFromFile(const QByteArray& bytes, const QString& path);

} // namespace modFileIO
