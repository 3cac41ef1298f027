// The boxes of the file commands, in both languages.
#include "file_commands/file_command_texts.h"

#include "foundation/lang_flag.h"
#include "platform/file_read.h"
#include "platform/link_walk.h"
#include "platform/text_utf16.h"

#include <algorithm>

using namespace Qt::StringLiterals;

// Each text in this file is English when langFlag is nonzero and Japanese when it is 0; here the
// reason's two fields follow the same choice. The two-argument arg fills %1 and %2 in one pass, so
// a "%2" inside the path is left as it is.
QString saveFailedText(const QString& path, const Reason& reason, int langFlag)
{
    // The old file is untouched; the text must not look saved.
    return langFlag != 0
               ? u"The file could not be saved.\n%1\n%2\n"
                 u"The text stays in the editor, still marked as modified."_s.arg(path,
                                                                                  reason.english)
               : u"ファイルを保存できませんでした。\n%1\n%2\n"
                 u"テキストはエディタに残り、変更ありのままです。"_s.arg(path, reason.japanese);
}

// Pairs with saveModifiedQuestionTitle, which follows the same language rule.
QString saveModifiedQuestionText(int langFlag)
{
    return langFlag != 0 ? u"Your source code has been modified.\n"
                           u"Do you save the modified source code?"_s
                         : u"ソースコードは変更されています。\n"
                           u"変更を「上書き保存」しますか？"_s;
}

QString saveModifiedQuestionTitle(int langFlag)
{
    return langFlag != 0 ? u"Do you save the modified text?"_s
                         : u"問い合わせ：テキスト変更の保存"_s;
}

QString saveBeforeNewText(int langFlag)
{
    return langFlag != 0 ? u"Do you want to save changes?"_s
                         : u"テキストに変更があります。\n保存をしますか？"_s;
}

QString saveBeforeNewTitle(bool fromTemplate, int langFlag)
{
    // Only the English title depends on fromTemplate; the Japanese title is the same in both
    // cases.
    const QString english =
        fromTemplate ? u"Overwrite it or not?"_s : u"Save and overwrite it or not?"_s;
    return langFlag != 0 ? english : u"上書き保存しますか？"_s;
}

QString changedOnDiskText(const QString& path, int langFlag)
{
    // The meanings of Yes and No are spelled out in the text, so the caller must treat Yes as
    // overwrite and No as keep-and-reload for the box to describe what happens.
    return langFlag != 0 ? u"The file on disk is not what the editor read or saved last:\n%1\n"
                           u"Another program may have changed it.\n\n"
                           u"Do you overwrite it with the text in the editor?\n"
                           u"Yes: overwrite the file.\n"
                           u"No: keep the file as it is and load it into the editor."_s.arg(path)
                         : u"ディスク上のファイルは、エディタが最後に読み込んだか保存した内容と"
                           u"違います：\n%1\nほかのプログラムが変更した可能性があります。\n\n"
                           u"エディタのテキストで上書きしますか？\n"
                           u"はい：ファイルを上書きする。\n"
                           u"いいえ：ファイルをそのまま残し、エディタに読み込む。"_s.arg(path);
}

QString changedOnDiskTitle(int langFlag)
{
    return langFlag != 0 ? u"The file has changed on disk"_s
                         : u"確認：ディスク上のファイルの変更"_s;
}

QString saveAsDialogFilter()
{
    // The filter takes no language flag, so it is Japanese in both languages.
    return u"ソースコード　テキスト　ファイル|*.txt;*.asm|すべてのファイル|*.*"_s;
}

QString savedAsUtf8Text(const QString& path, int langFlag)
{
    // Shift_JIS would have turned some characters into substitutes.
    return langFlag != 0 ? u"Some characters cannot be written in Shift_JIS,\n"
                           u"so the file was saved in UTF-8.\n%1"_s.arg(path)
                         : u"Shift_JIS で表せない文字があるため、\n"
                           u"UTF-8 で保存しました。\n%1"_s.arg(path);
}

QString leftoverSavesOfText(const QString& path, const QStringList& left, int langFlag)
{
    // The leftover names are listed one per line.
    const QString list = left.join(u'\n');
    // Both texts end mid-sentence and openLeftoverText supplies the ending; arg is applied before
    // that ending is joined on, so nothing in it is read as a placeholder.
    return langFlag != 0
               ? u"A save of this file did not finish: the text being saved was left in a "
                 u"file of its own, which is kept, as it may be the only copy of that "
                 u"text.\n%1\nText left behind:\n%2\n"
                 u"The editor shows the file as it is. To see the text left behind, "_s.arg(path,
                                                                                            list) +
                     openLeftoverText(langFlag)
               : u"このファイルの保存が終わっていません。保存中のテキストが別のファイルに"
                 u"残っています。そのテキストのただ一つの写しかもしれないので、削除せずに"
                 u"残してあります。\n%1\n残っているテキスト：\n%2\n"
                 u"エディタに表示しているのは、いまのファイルです。残っているテキストを"
                 u"見るには、"_s.arg(path, list) +
                     openLeftoverText(langFlag);
}

QString leftoverSavesInText(const QList<LeftoverSave>& left, int langFlag)
{
    // A folder full of them would make a box too tall for the screen.
    constexpr qsizetype kListed = 10;
    const bool english = langFlag != 0;
    QStringList entries;
    // first() needs a count no larger than the list, hence the min; with 13 leftovers, 10 are
    // listed here and the step below adds "... and 3 more".
    for (const LeftoverSave& leftover : left.first(std::min(left.size(), kListed))) {
        // An empty target means the file it was saved for is not known, and the entry says so
        // instead of naming one.
        const QString target =
            !leftover.target.isEmpty()
                ? (english ? u"  saved for: "_s : u"  保存先："_s) + leftover.target
            : english ? u"  saved for a file that is not in this folder (its name is not known)"_s
                      : u"  保存先のファイルはこのフォルダにありません（名前は分かりません）"_s;
        // Each entry takes two lines: the leftover's own path, then its indented target.
        entries.append(leftover.path + u'\n' + target);
    }
    QString list = entries.join(u'\n');
    // The tail is added only when more than ten were given; for ten or fewer, more is zero or
    // negative, and an empty list leaves the list section empty.
    if (const qsizetype more = left.size() - kListed; more > 0)
        list += english ? u"\n... and %1 more"_s.arg(more) : u"\n... ほか %1 個"_s.arg(more);
    // As in leftoverSavesOfText, the sentence is finished by openLeftoverText.
    return english ? u"Saves that did not finish left texts in files of their own, which are "
                     u"kept, as each may be the only copy of its text.\n"
                     u"Text left behind:\n%1\nTo see such a text, "_s.arg(list) +
                         openLeftoverText(langFlag)
                   : u"終わっていない保存のテキストが、それぞれ別のファイルに残っています。"
                     u"どれもそのテキストのただ一つの写しかもしれないので、削除せずに残して"
                     u"あります。\n残っているテキスト：\n%1\nそのテキストを見るには、"_s.arg(list) +
                         openLeftoverText(langFlag);
}

QString notLoadedDuringRunText(const QString& path, int langFlag)
{
    // This is the box that refuseLoadDuringRun shows, with the window's langFlag and the refused
    // path.
    return langFlag != 0 ? u"The file is not loaded into the editor while a program runs:\n%1\n"
                           u"The editor keeps the text the program was assembled from. "
                           u"Open the file once the run has ended."_s.arg(path)
                         : u"プログラムの実行中は、ファイルをエディタに読み込みません：\n%1\n"
                           u"エディタは、プログラムをアセンブルしたテキストを保ちます。"
                           u"ファイルは実行が終わってから開いてください。"_s.arg(path);
}

QString openDuringRunText()
{
    // This text takes no language flag and is English in both languages.
    return u"You cannnot open a file now.\nBecause the comet2 is running.\n"
           u"FileOpenBeforeExecute(Sender)"_s;
}

QString openDialogTitle()
{
    // Japanese only; no language flag.
    return u"ファイル（ソースコード）を開く"_s;
}

QString openDialogFilter()
{
    // Japanese only, like the save dialog's filter.
    return u"ソース|*.txt;*.asm|すべてのファイル|*.*"_s;
}

QString temporaryNameText(const QString& path, int langFlag)
{
    return langFlag != 0 ? u"This name is kept for the files the program writes before a save or "
                           u"a print is done, so no file is written under it:\n%1\n"
                           u"Choose another name."_s.arg(path)
                         : u"この名前は、保存や印刷が終わるまでプログラムが書くファイルのための"
                           u"名前なので、この名前ではファイルを書きません：\n%1\n"
                           u"別の名前を選んでください。"_s.arg(path);
}

QString openLeftoverText(int langFlag)
{
    // The English text starts in lower case because it finishes a sentence begun by
    // leftoverSavesOfText or leftoverSavesInText.
    return langFlag != 0 ? u"open that file (its name begins with a dot, so the open dialog may "
                           u"hide it: type its name) and save it under a name of your own."_s
                         : u"そのファイルを開き（名前がドットで始まるので、開くダイアログ"
                           u"では隠れていることがあります。名前を入力してください）、自分の名前を"
                           u"付けて保存してください。"_s;
}

QString notTextFileText(const QString& path, int langFlag)
{
    // Opening it would show garbage, and a save would destroy the file.
    return langFlag != 0 ? u"This file is not a text file, so it is not opened.\n%1\n"
                           u"It holds NUL bytes, or mostly bytes that no supported encoding "
                           u"(UTF-8, UTF-16, Shift_JIS) reads."_s.arg(path)
                         : u"このファイルはテキストファイルではないので、開きません。\n%1\n"
                           u"NUL バイトを含むか、対応する文字コード（UTF-8、UTF-16、Shift_JIS）で"
                           u"読めないバイトがほとんどです。"_s.arg(path);
}

QString untoldUtf16FileText(const QString& path, bool holdsNul, int langFlag)
{
    // Saying that no encoding reads them would be false: UTF-16 may read every byte. Of bytes
    // without a NUL, no more is said than that their encoding cannot be told.
    const bool english = langFlag != 0;
    // Built in three parts: the refusal and the path, then the NUL sentence only when holdsNul is
    // set, and the UTF-16 sentence always at the end.
    QString text = english
                       ? u"The encoding of this file cannot be told from its bytes, so it is "
                         u"not opened.\n"_s
                       : u"このファイルの文字コードはバイトからは分からないので、開きません。\n"_s;
    text += path + u'\n';
    if (holdsNul)
        text += english ? u"It holds NUL bytes, which no text in UTF-8 or Shift_JIS holds. "_s
                        : u"UTF-8 や Shift_JIS のテキストにはない NUL バイトを含みます。"_s;
    return text + (english
                       ? u"It may be UTF-16 without a byte-order mark, but its bytes do not "
                         u"show that. Saved in UTF-16 with a byte-order mark, or in UTF-8, it "
                         u"opens."_s
                       : u"バイトオーダーマークのない UTF-16 かもしれませんが、"
                         u"バイトからは判断できません。"
                         u"バイトオーダーマーク付きの UTF-16 か UTF-8 で保存すれば開けます。"_s);
}

QString notOpenedAsTextText(const QString& path, QByteArrayView bytes, int langFlag)
{
    // mayBeUnmarkedUtf16 chooses between the UTF-16 explanation and the plain not-text box;
    // holdsNul comes from the same bytes, so a file that may be unmarked UTF-16 and holds a NUL
    // gets both sentences.
    return mayBeUnmarkedUtf16(bytes) ? untoldUtf16FileText(path, bytes.contains('\0'), langFlag)
                                     : notTextFileText(path, langFlag);
}

QString notRegularFileText(const QString& path, int langFlag)
{
    const bool english = langFlag != 0;
    // The reason line comes from notRegularFileReason, chosen by the same english flag.
    return (english ? u"This file is not opened.\n"_s : u"このファイルは開きません。\n"_s) + path +
           u'\n' + notRegularFileReason().text(english);
}

namespace {

// A file's size against the largest the editor opens, after the file's path; a size of -1
// for one known only to pass it.
QString sizeAgainstOpenLimitText(const QString& path, qint64 size, int langFlag)
{
    // The limit is formatted once and used in both texts.
    const QString limit = QString::number(kMaxSourceFileBytes);
    // A negative size marks a file known only to exceed the limit: %2 appears twice, so the limit
    // is stated twice and no size is given.
    if (size < 0)
        return (langFlag != 0
                    ? u"%1\nIt holds more than %2 bytes; files of up to %2 bytes are opened."_s
                    : u"%1\n%2 バイトを超えています。開くのは %2 バイトまでのファイルです。"_s)
            .arg(path, limit);
    const QString text = langFlag != 0
                             ? u"%1\nIt holds %2 bytes; files of up to %3 bytes are opened."_s
                             : u"%1\n%2 バイトあります。開くのは %3 バイトまでのファイルです。"_s;
    // Otherwise the size itself is shown, e.g. size 1234 gives "It holds 1234 bytes; files of up
    // to" followed by the limit.
    return text.arg(path, QString::number(size), limit);
}

} // namespace

QString tooLargeFileText(const QString& path, qint64 size, int langFlag)
{
    // A refusal heading, then the path and size lines; pass -1 as the size when only the excess is
    // known.
    return (langFlag != 0 ? u"This file is too large to be a source, so it is not opened.\n"_s
                          : u"このファイルはソースとしては大きすぎるので、開きません。\n"_s) +
           sizeAgainstOpenLimitText(path, size, langFlag);
}

QString savedTooLargeText(const QString& path, qint64 size, int langFlag)
{
    // Same size lines as tooLargeFileText, under a heading that says the save itself went through.
    return (langFlag != 0
                ? u"The file was saved, but it is too large to be opened again as a source.\n"_s
                : u"ファイルは保存しましたが、ソースとして開き直すには大きすぎます。\n"_s) +
           sizeAgainstOpenLimitText(path, size, langFlag);
}

QString savedAsUtf8NotMisreadText(const QString& path, int langFlag)
{
    // In Shift_JIS its bytes would open again as other characters, read as UTF-8.
    return langFlag != 0 ? u"In Shift_JIS this text would open again as other characters,\n"
                           u"so the file was saved in UTF-8.\n%1"_s.arg(path)
                         : u"Shift_JIS では開き直したときに別の文字として読まれるため、\n"
                           u"UTF-8 で保存しました。\n%1"_s.arg(path);
}

QString savedWithMarkText(const QString& path, bool utf16, int langFlag)
{
    // Another program that reads the file may take the mark for text.
    const QString name = utf16 ? u"UTF-16"_s : u"UTF-8"_s;
    return langFlag != 0
               ? u"Without a byte-order mark this file would open again as another encoding,\n"
                 u"so it was saved with the byte-order mark of %1 at its start.\n%2"_s.arg(name,
                                                                                         path)
               : u"バイト順マーク（BOM）がないと別の文字コードとして開かれるため、\n"
                 u"先頭に %1 のバイト順マークを付けて保存しました。\n%2"_s.arg(name, path);
}

QString savedNotTextText(const QString& path, int langFlag)
{
    // A file read with its control codes kept can be cut down to little else.
    return langFlag != 0
               ? u"The file was saved, but it is mostly control codes, so it is not "
                 u"opened again as a text file.\n%1"_s.arg(path)
               : u"ファイルは保存しましたが、ほとんどが制御文字なので、テキストファイルとして"
                 u"開き直すことはできません。\n%1"_s.arg(path);
}

QString shippedFileText(const QString& path, int langFlag)
{
    return langFlag != 0 ? u"This file came with the program and is not changed:\n%1\n"
                           u"Save your text under a name of your own."_s.arg(path)
                         : u"このファイルはプログラムに付属するもので、変更しません：\n%1\n"
                           u"テキストは自分のファイル名を付けて保存してください。"_s.arg(path);
}

QString untitledFileName(int langFlag)
{
    // Default name for a new text, in the window's language.
    return langFlag != 0 ? u"Untitled.txt"_s : u"無題.txt"_s;
}

QString templateNoteText()
{
    // English only; no language flag.
    return u"(A template file to make a new program.)"_s;
}

QString fileNotFoundText(const QString& path)
{
    // A bare name names no folder, and the box says none.
    const QString dir = path.contains(u'/') ? folderOf(path) : QString();
    // The Dir line is empty for a bare name; the file name comes from LangFlag::FileNameOnly.
    return u"The file is not found there.\nDir="_s + dir + u"\nfilename="_s +
           LangFlag::FileNameOnly(path) + u"\nFileOpen1Accept(Sender), FileExists(), MainA"_s;
}

QString folderNotAnsweringText(const QString& folder, int langFlag)
{
    // The folder may be on a share that stopped answering: asking it would freeze the window.
    return langFlag != 0
               ? u"The folder %1 does not answer yet. Try again in a moment."_s.arg(folder)
               : u"フォルダ %1 がまだ応答しません。しばらくしてからもう一度お試しください。"_s.arg(
                     folder);
}

QString fileOpenErrorText(const QString& path)
{
    // Fixed English with no language flag; the path stands on its own line.
    return u"Exception of File Open Error(EFOpenError)\n"_s + path + u"\n"_s +
           u"FileExAndMemoLoadFromFileMFA10  646EF4E8"_s;
}

QString unreadBytesKindText(UnreadableKind kind, TextEncoding encoding, int langFlag)
{
    const bool english = langFlag != 0;
    switch (kind) {
    // InNoEncoding breaks out to the text after the switch, which names no encoding.
    case UnreadableKind::InNoEncoding:
        break;
    case UnreadableKind::NotInItsEncoding: {
        // Any encoding that is neither Shift_JIS nor UTF-16 is named UTF-8.
        const QString name = encoding == TextEncoding::ShiftJis ? u"Shift_JIS"_s
                             : isUtf16(encoding)                ? u"UTF-16"_s
                                                                : u"UTF-8"_s;
        return english ? u"bytes that %1 does not read"_s.arg(name)
                       : u"%1 では読めないバイト"_s.arg(name);
    }
    case UnreadableKind::CutOffAtEnd:
        return english ? u"a character cut off at the end of the file"_s
                       : u"ファイルの末尾で途切れた文字"_s;
    }
    // Reached by InNoEncoding and by any value the switch does not list.
    return english ? u"bytes that no supported encoding reads"_s
                   : u"対応するどの文字コードでも読めないバイト"_s;
}

QString loneCrKindText(int langFlag)
{
    return langFlag != 0 ? u"a carriage return (CR) without a line feed"_s
                         : u"改行 (LF) を伴わない復帰 (CR)"_s;
}

QString paragraphSeparatorKindText(int langFlag)
{
    return langFlag != 0 ? u"a paragraph separator (U+2029)"_s : u"段落区切り (U+2029)"_s;
}

QString noncharacterKindText(char16_t unit, int langFlag)
{
    // Upper-case hex without padding or prefix, e.g. unit 0xFFFE gives "U+FFFE".
    const QString code = QString::number(int(unit), 16).toUpper();
    return langFlag != 0 ? u"a noncharacter (U+"_s + code + u')' : u"非文字 (U+"_s + code + u')';
}

QString unpairedSurrogateKindText(int langFlag)
{
    return langFlag != 0 ? u"an unpaired surrogate"_s : u"対になっていないサロゲート"_s;
}

QString unkeptPlaceText(int line, qsizetype column, const QString& kind, int langFlag)
{
    const QString place = QString::number(line) + u", "_s + QString::number(column);
    return (langFlag != 0 ? u"  line, column "_s : u"  行, 桁 "_s) + place + u": "_s + kind;
}

QString unkeptCharactersText(const QStringList& entries, int more, const QString& path,
                             UnkeptKinds kinds, int langFlag)
{
    const bool english = langFlag != 0;
    QString list = entries.join(u'\n');
    // Places beyond the listed entries are counted in more; zero or less adds nothing.
    if (more > 0)
        list += english ? u"\n... and %1 more"_s.arg(more) : u"\n... ほか %1 か所"_s.arg(more);
    // Bytes read as no character are written back where the edit leaves them: only the other
    // places change at every save.
    QString why;
    // With no unread bytes, kinds.changed is not looked at; unread without changed gives the
    // second text, and both together give the third.
    if (!kinds.unread)
        why = english ? u"Some characters of this file cannot be kept as they are; "
                        u"saving will change them."_s
                      : u"このファイルには、そのままでは保てない文字があります。"
                        u"保存するとそれらは変わります。"_s;
    else if (!kinds.changed)
        why = english ? u"Some bytes of this file are read as no character, and the editor shows "
                        u"each place as U+FFFD; a save writes them back as they are, unless an "
                        u"edit reaches them or the file is saved in another encoding."_s
                      : u"このファイルには文字として読めないバイトがあり、エディタではそれぞれを "
                        u"U+FFFD で表示します。保存しても、編集が及ぶか別の文字コードで保存しない"
                        u"限り、それらはそのまま書き戻されます。"_s;
    else
        why = english ? u"Some characters of this file cannot be kept as they are; saving will "
                        u"change them, but for bytes read as no character, which a save writes "
                        u"back as they are, unless an edit reaches them or the file is saved in "
                        u"another encoding."_s
                      : u"このファイルには、そのままでは保てない文字があります。保存するとそれらは"
                        u"変わります。ただし文字として読めないバイトは、編集が及ぶか別の文字コードで"
                        u"保存しない限り、そのまま書き戻されます。"_s;
    // The path and the list fill %1 and %2 in one pass, after the reason sentence.
    return why + (english ? u"\n%1\n%2\nThe file stays as it is unless the text is saved."_s
                          : u"\n%1\n%2\nテキストを保存しない限り、ファイルはそのままです。"_s)
                     .arg(path, list);
}
