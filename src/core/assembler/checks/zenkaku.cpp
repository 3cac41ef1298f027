// Finding the first look-alike full-width character and explaining it in a note.
#include "assembler/checks/zenkaku.h"

#include "assembler/checks/finding.h"
#include "assembler/pipeline/correct_scode.h"
#include "foundation/tool.h"

using namespace Qt::StringLiterals;

namespace zenkaku {

namespace {

// Japanese explanation lines that several kinds share.
const QString kJpNoZenkaku = u"CASL2 では全角文字は使えない（コメントを除く）。　"_s;
// Each kind of character pairs a "not usable" line, a "write it all in half-width" line and a
// matching mend line from these constants.
const QString kJpNoZenkakuSpace = u"CASL2 では全角の空白文字は使えない（コメントを除く）。　"_s;
const QString kJpNoZenkakuDigit = u"CASL2 では全角数字は使えない（コメントを除く）。　"_s;
const QString kJpAllHankaku = u"ソースコードはすべて半角文字で記述すること。"_s;
const QString kJpAllHankakuDigit = u"ソースコードはすべて半角数字で記述すること。"_s;
const QString kJpMendSpace = u"削除するあるいは半角の空白文字に書き換える必要がある。"_s;
const QString kJpMendUpper = u"削除するあるいは半角の英大文字に書き換える必要がある。"_s;
const QString kJpMendLower = u"削除するあるいは半角英大文字に書き換える必要がある。"_s;
const QString kJpMendDigit = u"削除するあるいは半角の数字に書き換える必要がある。"_s;
const QString kEnAllHankaku = u"All source code must be written in half-width characters."_s;
const QString kEnNo2Byte = u"A 2-byte character cannnot be used in CASL2."_s;

// Every explanation line gets tool.Indent, so it sits under the head line that was appended before
// it.
void addIndented(Tool& tool, const QStringList& lines)
{
    for (const QString& line : lines)
        tool.mslMsg.append(tool.Indent + line);
}

// The ordinal phrase is always the English one here, whatever the base's own flag says.
QString englishCharPosition(int column, const QString& text)
{
    // A separate Tool carries the English flag, so the caller's own flag is left unchanged.
    Tool english;
    english.EnglishFlag = 1;
    return english.ZenKakuCharMsg(column, text);
}

} // namespace

QStringList JapaneseMendSpaceLines()
{
    // These are the general, half-width and mend-space lines in that order, for a caller to write
    // under its own head.
    return {kJpNoZenkaku, kJpAllHankaku, kJpMendSpace};
}

Found FindFirst(const QString& text)
{
    // The scan stops at the end of the text or at a NUL character, whichever comes first.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == 0)
            break;
        Kind kind = Kind::None;
        // U+3000 is the ideographic space, and FF21-FF3A, FF41-FF5A and FF10-FF19 are the
        // full-width A-Z, a-z and 0-9. Other full-width characters are not found.
        if (c == 0x3000)
            kind = Kind::Space;
        else if (c >= 0xFF21 && c <= 0xFF3A)
            kind = Kind::Upper;
        else if (c >= 0xFF41 && c <= 0xFF5A)
            kind = Kind::Lower;
        else if (c >= 0xFF10 && c <= 0xFF19)
            kind = Kind::Digit;
        if (kind != Kind::None)
            return {kind, static_cast<int>(i) + 1, text[i]};
    }
    // The callers treat this empty result as kind None and return 0.
    return {};
}

// This writes a head with the 1-based line number and the quoted text, then the lines for the kind
// found. It returns that character's column, or 0 when none was found.
int NoteInField(Tool& tool, bool english, const QString& text, int line)
{
    const Found f = FindFirst(text);
    if (f.kind == Kind::None)
        return 0;
    const QString n = QString::number(line + 1);
    const QString col = QString::number(f.column);
    const QString ch(f.ch);
    const QString quoted = tool.QuoteText(text);
    if (english) {
        tool.mslMsg.append(tool.NoteHeadE + tool.LineWordE + n + tool.ColonBlank + quoted);
        // Kind::None never reaches the switch after the early return. Its label sits beside Digit,
        // so every enumerator has a case.
        switch (f.kind) {
        case Kind::Space:
            addIndented(
                tool,
                {u"A full-width space is found at column of "_s + col + u"."_s,
                 u"A full-width space cannot be used in CASL2."_s,
                 u"A full-width space should be deleted or replaced with a half-width space."_s});
            break;
        case Kind::Upper:
            addIndented(
                tool, {u"A full-width uppercase letter is found in "_s + quoted + u"."_s,
                       u"It is "_s + ch + u".  "_s + englishCharPosition(f.column, text),
                       u"A full-width uppercase alphabetical character "_s +
                           u"cannot be used in CASL2."_s,
                       u"It should be deleted or  replaced with a half-width uppercase letter."_s});
            break;
        case Kind::Lower:
            addIndented(
                tool,
                {u"A 2-byte small character is found in "_s + quoted + u"."_s, kEnNo2Byte,
                 u"It should be deleted, or it should be replaced with a 1-byte character in lower case."_s});
            break;
        case Kind::Digit:
        case Kind::None:
            addIndented(tool,
                        {u"A full-width numeral of '"_s + ch + u"' is found in the line."_s,
                         u"A full-width numeral cannot be used in CASL2 (except for comments)."_s,
                         u"It should be deleted or replaced with a half-width numeral."_s});
            break;
        }
    } else {
        QString head = tool.NoteHeadJ + n + tool.LineWordJ + quoted;
        // The Japanese head names the character found, except when it is a full-width space.
        if (f.kind != Kind::Space)
            head += u" の中の "_s + ch;
        tool.mslMsg.append(head);
        switch (f.kind) {
        case Kind::Space:
            addIndented(tool, {col + u" 文字目に全角の空白文字がある。　"_s, kJpNoZenkakuSpace,
                               kJpAllHankaku, kJpMendSpace});
            break;
        case Kind::Upper:
            addIndented(tool, {col + u" 文字目に全角英大文字がある。　"_s, kJpNoZenkaku,
                               kJpAllHankaku, kJpMendUpper});
            break;
        case Kind::Lower:
            addIndented(tool, {col + u" 文字目に全角の英小文字がある。　"_s, kJpNoZenkaku,
                               kJpAllHankaku, kJpMendLower});
            break;
        case Kind::Digit:
        case Kind::None:
            addIndented(tool, {col + u" 文字目に全角の数字がある。　"_s, kJpNoZenkakuDigit,
                               kJpAllHankakuDigit, kJpMendDigit});
            break;
        }
    }
    finding::Count(tool, finding::Kind::Note);
    return f.column;
}

int NoteInConstant(Tool& tool, bool english, const QString& text)
{
    // Unlike NoteInField, no head or line number is written. The indented lines follow whatever
    // was appended before, and the column is still returned.
    const Found f = FindFirst(text);
    if (f.kind == Kind::None)
        return 0;
    const QString ch(f.ch);
    const QString quoted = tool.QuoteText(text);
    if (english) {
        switch (f.kind) {
        case Kind::Space:
            addIndented(
                tool,
                {u"A full-width space is found in "_s + quoted + u"."_s,
                 u"A full-width space cannot be used in CASl2."_s,
                 u"The full-width space should be deleted or replaced with a half-width space."_s});
            break;
        case Kind::Upper:
            addIndented(tool,
                        {u"A full-width uppercase letter in the "_s + quoted + u"."_s,
                         u"It is "_s + ch + u"."_s,
                         u"A full-width alphanumeric character cannot be used in CASL2."_s,
                         u"It should be deleted or replaced with a half-width uppercase letter."_s,
                         kEnAllHankaku});
            break;
        case Kind::Lower:
            addIndented(tool, {u"A 2-byte lowercase character is found in "_s + quoted + u"."_s,
                               kEnNo2Byte, kEnAllHankaku,
                               u"It should be deleted or replaced with a 1-byte character."_s});
            break;
        case Kind::Digit:
        case Kind::None:
            addIndented(
                tool, {u"A 2-byte numerical charcter is found."_s,
                       u"A 2-byte numeral of '"_s + ch + u"' is found in "_s + quoted + u"."_s,
                       u"It is "_s + ch + u"."_s, u"A 2-byte numeral cannot be used in CASL2."_s,
                       kEnAllHankaku,
                       u"It should be deleted, or it should be replaced with a 1-byte numeral."_s});
            break;
        }
    } else {
        switch (f.kind) {
        case Kind::Space:
            addIndented(tool, {quoted + u"の中に全角の空白文字がある。　"_s, kJpNoZenkakuSpace,
                               kJpAllHankaku, kJpMendSpace});
            break;
        case Kind::Upper:
            addIndented(tool, {quoted + u" の中の "_s + ch + u" は、全角英大文字 である。　"_s,
                               kJpNoZenkaku, kJpAllHankaku, kJpMendUpper});
            break;
        case Kind::Lower:
            addIndented(tool, {quoted + u" の中の "_s + ch + u" は、全角の英小文字 である。　"_s,
                               kJpNoZenkaku, kJpAllHankaku, kJpMendLower});
            break;
        case Kind::Digit:
        case Kind::None:
            addIndented(tool, {quoted + u" の中の "_s + ch + u" は、全角の数字 である。　"_s,
                               kJpNoZenkakuDigit, kJpAllHankakuDigit, kJpMendDigit});
            break;
        }
    }
    finding::Count(tool, finding::Kind::Note);
    return f.column;
}

int NoteSpaceInString(Tool& tool, bool english, const QString& text)
{
    qsizetype p = -1;
    // Only the full-width space is sought, with the same stop at a NUL as FindFirst.
    for (qsizetype i = 0; i < text.size() && text[i].unicode() != 0; ++i) {
        if (text[i].unicode() == 0x3000) {
            p = i;
            break;
        }
    }
    if (p < 0)
        return 0;
    const QString quoted = tool.QuoteText(text);
    if (english) {
        // The head carries the quoted text but no line number.
        tool.mslMsg.append(tool.NoteHeadE + quoted);
        addIndented(tool, {u"A full-width space is found in the string."_s,
                           u"A full-width space cannot be used in CASL2."_s});
    } else {
        tool.mslMsg.append(tool.NoteHeadJ + quoted);
        addIndented(tool, {u"文字列の中に全角の空白文字がある。　"_s,
                           u"CASL2 では全角空白文字は使えない（コメントを除く）。　"_s});
    }
    finding::Count(tool, finding::Kind::Note);
    // The result is the 1-based column, so a string starting with a full-width space gives 1.
    return static_cast<int>(p) + 1;
}

} // namespace zenkaku

// The mode and the location text of some callers change nothing.
int CorrectScode::DetZenKakuMojiShurui(const QString& text, int line, int, const QString&)
{
    // The result is the column of the first full-width character, or 0. CkGRxCommaR and
    // CkStartPrgName ignore it.
    return zenkaku::NoteInField(*this, GetEnglishFlag(), text, line);
}

// The callers' source line is not part of the lines written.
int CorrectScode::DetZenKakuMojiKind(const QString& text, int)
{
    // The English or Japanese choice comes from GetEnglishFlag, as in the two neighbouring
    // members.
    return zenkaku::NoteInConstant(*this, GetEnglishFlag(), text);
}

int CorrectScode::DetZenKakuSpace(const QString& text)
{
    // A full-width space is the only character reported; other full-width characters pass unnoted.
    return zenkaku::NoteSpaceInString(*this, GetEnglishFlag(), text);
}
