/*
 * Reads, replaces and appends whole text files, choosing the encoding by the file's extension. A
 * replacing write goes through EncodeTextForFile and ReplaceFile, whose result decides whether the
 * caller's text is emptied, the denied box is shown or the failure stays silent. A read goes
 * through DecodeTextFromFile with the same extension test. Appending goes directly to the file,
 * without a temporary copy.
 */
#include "core/textfiles.h"
#include "core/folders.h"
#include "platform/msgbox.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace modFileIO {

namespace {

bool IsPageFile(const QString& path) {
    // Only the name part is looked at, so a dot in a folder name is not taken for an extension.
    // The extension arrives in upper case, so ".htm" and ".HTM" are alike.
    const QString ext = GetFileExtension(QFileInfo(path).fileName());
    return ext == QLatin1String("HTM") || ext == QLatin1String("HTML");
}

enum class WriteResult { Ok, Denied, Failed };

WriteResult ResultOfErrno(int err) {
    return (err == EACCES || err == EPERM || err == EROFS) ? WriteResult::Denied : WriteResult::Failed;
}

// mkstemp creates files with owner-only rights, so a new file needs its ordinary rights worked out
// here. The mask can be read only by setting it, hence the second call that puts it back; a mask
// of 022 gives 0644.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Writes the bytes into a temporary file beside path and renames it over path.
WriteResult ReplaceFile(const QString& path, const QByteArray& bytes) {
    const QFileInfo info(path);
    if (info.fileName().isEmpty() || info.isDir())
        return WriteResult::Failed;
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    // The temporary file lies in the target's own folder because rename cannot cross file systems.
    QByteArray temp = QFile::encodeName(info.absolutePath() + QLatin1String("/.") + info.fileName()) + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return ResultOfErrno(errno);
    // Takes the error number as an argument, since close and unlink may overwrite errno before it
    // is judged.
    auto fail = [&](int err) {
        ::close(fd);
        ::unlink(temp.constData());
        return ResultOfErrno(err);
    };
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        data += n;
        left -= n;
    }
    // A read-only file is replaced by an ordinary one, as deleting it first would.
    struct stat old {};
    const mode_t mode = ::stat(target.constData(), &old) == 0 ? ((old.st_mode & 07777) | S_IWUSR) : NewFileMode();
    // The data is forced to disk before the rename, so that after a crash the final name does not
    // stand for content that was never written.
    if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0)
        return fail(errno);
    // close can still report a write error. From here on fail is not used, as it would close the
    // descriptor a second time.
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.constData());
        return ResultOfErrno(err);
    }
    if (::rename(temp.constData(), target.constData()) != 0) {
        const int err = errno;
        ::unlink(temp.constData());
        return ResultOfErrno(err);
    }
    return WriteResult::Ok;
}

void ShowAccessDeniedMessage() {
    vb::MsgBox(QStringLiteral("The file operation was unsuccessful.   \r\n\r\n"
                              "File access permission was denied.  The   \r\n"
                              "program may be busy with a previous\r\n"
                              "display request.\r\n\r\n"
                              "Try again in a few minutes.\r\n\r\n"),
               vb::vbInformation);
}

} // namespace

// ---- The data folder ----

void EnsureDataFolder(const QString& subFolder) {
    const QString path = modMain::gstrDataPath + QLatin1Char('/') + subFolder;
    if (QFileInfo(path).isDir())
        return;
    QDir().mkdir(path); // the last level only; a failure is passed over
}

// ---- Text files ----

QByteArray EncodeTextForFile(const QString& text, const QString& path) {
    if (!IsPageFile(path))
        return text.toUtf8();
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text.at(i).unicode();
        // A surrogate pair is one character and must give one reference: U+1F600 becomes
        // "&#128512;", not two references. Below, a code under 256 is a single byte, so é takes
        // one byte while € becomes "&#8364;".
        if (QChar::isHighSurrogate(code) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text.at(i).unicode(), text.at(i + 1).unicode());
            ++i;
        }
        if (code < 256)
            out.append(static_cast<char>(code));
        else
            out.append("&#" + QByteArray::number(static_cast<quint32>(code)) + ';');
    }
    return out;
}

QString DecodeTextFromFile(const QByteArray& bytes, const QString& path) {
    if (IsPageFile(path))
        return QString::fromLatin1(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The conversion runs while the string is built, so hasError can be asked only after this
    // line. A single invalid sequence makes the whole file read as Latin-1.
    QString text = utf8(bytes);
    if (utf8.hasError()) // an older single-byte file
        return QString::fromLatin1(bytes);
    return text;
}

bool WriteTextFile(QString& text, const QString& path, bool& deniedShown) {
    deniedShown = false;
    switch (ReplaceFile(path, EncodeTextForFile(text, path))) {
    case WriteResult::Ok:
        text.clear();
        return true;
    case WriteResult::Denied:
        ShowAccessDeniedMessage();
        deniedShown = true;
        return false;
    case WriteResult::Failed:
        break;
    }
    return false;
}

bool WriteTextFile(QString& text, const QString& path) {
    bool deniedShown = false;
    return WriteTextFile(text, path, deniedShown);
}

bool WriteTextFile(const QString& text, const QString& path) {
    QString copy = text;
    return WriteTextFile(copy, path);
}

bool AppendTextFile(QString& text, const QString& path) {
    const QByteArray bytes = EncodeTextForFile(text, path);
    text.clear();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // write may only fill a buffer that close then flushes, so both this count and the error state
    // after closing are needed.
    const bool ok = file.write(bytes) == bytes.size();
    file.close();
    return ok && file.error() == QFileDevice::NoError;
}

QString ReadTextFile(const QString& path) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return QString();
    return DecodeTextFromFile(file.readAll(), path);
}

bool FileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QString GetFileBaseName(const QString& fileName) {
    // The last dot counts: "a.tar.gz" gives "a.tar" here and "GZ" from GetFileExtension.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.left(dot);
}

QString GetFileExtension(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : fileName.mid(dot + 1).toUpper();
}

} // namespace modFileIO
