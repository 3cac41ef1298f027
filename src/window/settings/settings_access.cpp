// Opening, reading, writing and finishing one access to the settings file.
#include "settings/settings_access.h"

#include "platform/app_paths.h"
#include "platform/message_box.h"
#include "platform/text_codec.h"

#include <QDebug>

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

// Told when a write would make a file that the next start refuses as too large.
QString tooLargeText(const QString& path, qint64 bytes, qint64 maxBytes)
{
    // Told at any moment, before the language is known: both languages at once.
    return u"設定ファイルが次の起動で読み込めない大きさになるため、書き込みません。"
           u"ファイルは元のままで、設定の変更は保存されません：\n"
           u"The settings file would grow too large for the next start to read, so it is not "
           u"written: it stays as it was, and changes to the settings will not be kept:\n"_s +
           path + u'\n' +
           u"書き込むと %1 バイトになり、起動時に読み込める %2 バイトを超えます。"
           u"ファイルを手で小さくすると、また保存されます。\n"
           u"It would hold %1 bytes, more than the %2 bytes a start reads. Once the file is "
           u"made smaller by hand, the settings are kept again."_s.arg(bytes)
               .arg(maxBytes);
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
    if (SettingsSession* session = currentSession())
        tellSettingsNotKept(
            ini_->refusedFileBytes() > 0
                ? tooLargeText(ini_->FileName(), ini_->refusedFileBytes(), ini_->maxFileBytes())
                : notWrittenText(ini_->FileName(), ini_->lastError(), session->english_));
    return false;
}

} // namespace settings
