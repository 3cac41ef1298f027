// Opening, reading, writing and finishing one access to the settings file.
#include "settings/settings_access.h"

#include "platform/app_paths.h"
#include "platform/message_box.h"
#include "platform/safe_write.h"

#include <QDebug>
#include <QFileInfo>
#include <optional>

using namespace Qt::StringLiterals;

namespace settings {

namespace {

SettingsSession*& currentSession()
{
    static SettingsSession* session = nullptr;
    return session;
}

// Told in the language of the windows, or in both while it is not known.
QString notWrittenText(const QString& path, const Reason& reason, std::optional<bool> english)
{
    const QString japaneseHead =
        u"設定ファイルに書き込めないため、設定の変更は保存されません：\n"_s;
    const QString englishHead = u"The settings file cannot be written, so changes to the "
                                u"settings will not be kept:\n"_s;
    if (!english)
        return japaneseHead + englishHead + path + u'\n' + reason.bothTexts();
    return (*english ? englishHead : japaneseHead) + path + u'\n' + reason.text(*english);
}

// What the file holds after a write refused for its size.
enum class Kept {
    // The file as the run found it.
    AsFound,
    // What an earlier write of this run made.
    LastWrite,
    // No file: none was there, and none was made.
    NoFile,
};

// Told when a write would make a file that the next start refuses as too large: what the file
// holds now, and why. In the window's language, or in both while it is not known yet.
QString tooLargeText(const QString& path, Kept kept, qint64 bytes, qint64 maxBytes,
                     std::optional<bool> english)
{
    struct Wording {
        QString head;
        QString kept;
        QString size;
    };
    const auto keptText = [kept](bool inEnglish) {
        switch (kept) {
        case Kept::AsFound:
            return inEnglish ? u"The file stays as it was when the program started, and changes "
                               u"to the settings will not be kept."_s
                             : u"ファイルは起動したときのままで、設定の変更は保存されません。"_s;
        case Kept::LastWrite:
            return inEnglish ? u"The file keeps the settings as this run last wrote them; the "
                               u"changes since then will not be kept."_s
                             : u"ファイルには、この実行で最後に書き込んだ設定が残っています。"
                               u"それより後の設定の変更は保存されません。"_s;
        case Kept::NoFile:
            break;
        }
        return inEnglish ? u"No settings file is made, and changes to the settings will not be "
                           u"kept."_s
                         : u"設定ファイルは作られず、設定の変更は保存されません。"_s;
    };
    const auto wording = [&](bool inEnglish) {
        return inEnglish ? Wording{u"The settings file would grow too large for the next start "
                                   u"to read, so it is not written:"_s,
                                   keptText(true),
                                   u"It would hold %1 bytes, more than the %2 bytes a start "
                                   u"reads. Once the file is made smaller by hand, the settings "
                                   u"are kept again."_s.arg(bytes)
                                       .arg(maxBytes)}
                         : Wording{u"設定ファイルが次の起動で読み込めない大きさになるため、"
                                   u"書き込みません："_s,
                                   keptText(false),
                                   u"書き込むと %1 バイトになり、起動時に読み込める %2 バイトを"
                                   u"超えます。ファイルを手で小さくすると、また保存されます。"_s
                                       .arg(bytes)
                                       .arg(maxBytes)};
    };
    if (english) {
        const Wording w = wording(*english);
        return w.head + u'\n' + path + u'\n' + w.kept + u'\n' + w.size;
    }
    // Told before the language is known: both languages at once.
    const Wording ja = wording(false);
    const Wording en = wording(true);
    return ja.head + u'\n' + en.head + u'\n' + path + u'\n' + ja.kept + u'\n' + en.kept + u'\n' +
           ja.size + u'\n' + en.size;
}

} // namespace

SettingsSession::SettingsSession(qint64 maxFileBytes)
    : outer_(currentSession()), maxFileBytes_(maxFileBytes)
{
    currentSession() = this;
}

SettingsSession::~SettingsSession()
{
    currentSession() = outer_;
}

void setSettingsLanguage(int langFlag)
{
    if (SettingsSession* session = currentSession())
        session->english_ = langFlag != 0;
}

void tellSettingsNotKept(const QString& text)
{
    if (SettingsSession* session = currentSession()) {
        if (session->told_)
            return;
        session->told_ = true;
    }
    ShowMessage(text);
}

SettingsAccess::SettingsAccess()
{
    const QString path = programIniPath();
    SettingsSession* session = currentSession();
    if (!session) {
        ini_ = std::make_shared<MemIniFile>(path);
        return;
    }
    if (!session->file_ || session->file_->FileName() != path) {
        // The run's first access: what a run killed while writing the file left beside it
        // goes now, as the file may not be written again in this run. It holds nothing but
        // settings, which the program keeps in the file anew from its own state.
        removeLeftoverSavesOf(path);
        session->file_ = std::make_shared<MemIniFile>(path, session->maxFileBytes_);
    }
    ini_ = session->file_;
}

SettingsAccess::~SettingsAccess()
{
    if (pending_ && !finish())
        qWarning().noquote() << "The settings could not be written to" << ini_->FileName() << ":"
                             << ini_->lastError().english;
}

void SettingsAccess::write(const IntKey& key, int value)
{
    writeInt(iniForWriting(), key, value);
}

void SettingsAccess::write(const BoolKey& key, bool value)
{
    writeBool(iniForWriting(), key, value);
}

void SettingsAccess::write(const StringKey& key, const QString& value)
{
    writeString(iniForWriting(), key, value);
}

void SettingsAccess::write(const DateTimeKey& key, const QDateTime& value)
{
    writeDateTime(iniForWriting(), key, value);
}

MemIniFile& SettingsAccess::iniForWriting()
{
    pending_ = true;
    return *ini_;
}

bool SettingsAccess::finish()
{
    if (!pending_)
        return true;
    pending_ = false;
    if (ini_->UpdateFile())
        return true;
    // Without a session (a test's window) the failure stays the caller's to tell.
    SettingsSession* session = currentSession();
    if (!session)
        return false;
    if (ini_->refusedFileBytes() > 0) {
        const Kept kept = ini_->wroteFile()                     ? Kept::LastWrite
                          : QFileInfo::exists(ini_->FileName()) ? Kept::AsFound
                                                                : Kept::NoFile;
        tellSettingsNotKept(tooLargeText(ini_->FileName(), kept, ini_->refusedFileBytes(),
                                         ini_->maxFileBytes(), session->english_));
    } else {
        tellSettingsNotKept(notWrittenText(ini_->FileName(), ini_->lastError(), session->english_));
    }
    return false;
}

} // namespace settings
