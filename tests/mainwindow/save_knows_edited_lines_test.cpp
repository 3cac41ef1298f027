// A save knows which lines the user edited: the editor keeps where each line came from through
// typing, Enter, Backspace, paste, cut, Undo, Redo and Replace All, and the lines it cannot place
// are matched by a diff's alignment. Every line the edits did not touch keeps its bytes: its
// stray bytes, its Shift_JIS codes and its line end. Driven through the window: Open, keys,
// the clipboard's paste, the replace dialog and Ctrl+S, with the bytes compared on disk.
#include "file_commands/file_command_texts.h"
#include "file_commands/source_files.h"
#include "platform/line_ends.h"
#include "platform/text_codec.h"
#include "support/file_bytes.h"
#include "support/kept_clipboard.h"
#include "support/quiet_form.h"
#include "support/replace_all_dialog.h"
#include "support/sent_drop.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A line of a file's bytes: its text's bytes and the bytes of its break (none for the last).
struct ByteLine {
    QByteArray text;
    QByteArray ending;
    bool operator==(const ByteLine&) const = default;
};

// The lines of a file's bytes, past its mark, as the reader ends them: at LF, CR LF or a lone CR,
// in units of the encoding.
std::vector<ByteLine> byteLines(const QByteArray& bytes, TextEncoding encoding)
{
    qsizetype at = encodeText(QString(), encoding).size();
    const qsizetype unit = isUtf16(encoding) ? 2 : 1;
    const bool big = encoding == TextEncoding::Utf16BE;
    const auto unitAt = [&](qsizetype i) -> char16_t {
        if (unit == 1)
            return uchar(bytes[i]);
        const auto a = uchar(bytes[i]);
        const auto b = uchar(bytes[i + 1]);
        return big ? char16_t(a << 8 | b) : char16_t(b << 8 | a);
    };
    std::vector<ByteLine> lines;
    qsizetype start = at;
    while (at + unit <= bytes.size()) {
        const char16_t u = unitAt(at);
        if (u != u'\n' && u != u'\r') {
            at += unit;
            continue;
        }
        qsizetype next = at + unit;
        if (u == u'\r' && next + unit <= bytes.size() && unitAt(next) == u'\n')
            next += unit;
        lines.push_back({bytes.sliced(start, at - start), bytes.sliced(at, next - at)});
        start = at = next;
    }
    lines.push_back({bytes.sliced(start), QByteArray()});
    return lines;
}

// The bytes of a line but those of ASCII characters (in UTF-16, units below 0x80), in order:
// what typing ASCII into it leaves. Shift_JIS trail bytes below 0x80 go too, alike on both sides.
QByteArray beyondAscii(const QByteArray& bytes, TextEncoding encoding)
{
    QByteArray out;
    if (!isUtf16(encoding)) {
        for (const char b : bytes)
            if (uchar(b) >= 0x80)
                out += b;
        return out;
    }
    const bool big = encoding == TextEncoding::Utf16BE;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        const int unit = big ? uchar(bytes[i]) << 8 | uchar(bytes[i + 1])
                             : uchar(bytes[i + 1]) << 8 | uchar(bytes[i]);
        if (unit >= 0x80)
            out += bytes.sliced(i, 2);
    }
    return out;
}

class RandomEdits;

class SaveKnowsEditedLinesTest : public ::testing::Test, protected QuietForm {
    friend class RandomEdits;

protected:
    SaveKnowsEditedLinesTest() : path(dir.filePath(u"kept.cas"_s))
    {
        form.files().chooseOpenFile() = [this](const FileDialogRequest&) { return path; };
        form.show();
        QApplication::setActiveWindow(&form);
        form.Memo->setFocus();
    }
    ~SaveKnowsEditedLinesTest() override { form.hide(); }

    void open(const QByteArray& bytes)
    {
        writeBytes(path, bytes);
        form.OnFileOpenMenuItemClick();
        boxes.texts.clear();
    }
    // Puts the caret at a line (from 0) and column, or selects from there to another place.
    // A column between the two halves of a surrogate pair is taken as the one before, where
    // the caret stops.
    void caretAt(int line, int column)
    {
        QTextCursor cursor(form.Memo->document()->findBlockByNumber(line));
        const QString text = cursor.block().text();
        if (column > 0 && column < text.size() && text[column].isLowSurrogate())
            --column;
        cursor.setPosition(cursor.block().position() + column);
        form.Memo->setTextCursor(cursor);
    }
    void select(int line, int column, int toLine, int toColumn)
    {
        QTextDocument* doc = form.Memo->document();
        QTextCursor cursor(doc);
        cursor.setPosition(doc->findBlockByNumber(line).position() + column);
        cursor.setPosition(doc->findBlockByNumber(toLine).position() + toColumn,
                           QTextCursor::KeepAnchor);
        form.Memo->setTextCursor(cursor);
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(form.Memo, key, modifiers);
    }
    // Typed as an input method gives it, Japanese included.
    void type(const QString& text)
    {
        QTest::sendKeyEvent(QTest::Click, form.Memo, Qt::Key_unknown, text, Qt::NoModifier);
    }
    void paste(const QString& text)
    {
        QGuiApplication::clipboard()->setText(text);
        press(Qt::Key_V, Qt::ControlModifier);
    }
    void replaceAll(const QString& text, const QString& replacement)
    {
        replaceAllThroughDialog(form, text, replacement);
        form.Memo->setFocus();
    }
    void save() { press(Qt::Key_S, Qt::ControlModifier); }
    // End and Enter on line 3, then " X" typed at the end of the line of the file numbered
    // edited (from 1), and Ctrl+S: the bytes expected of the lines make() makes, an empty line
    // after the third and " X" on the edited one.
    QByteArray insertTypeAndSave(int edited, int count, const std::function<QByteArray(int)>& make,
                                 std::initializer_list<int> crlf, const QByteArray& usual);
    QString lineText(int line) const
    {
        return form.Memo->document()->findBlockByNumber(line).text();
    }

    const QString path;
    KeptClipboard clipboard;
};

// Lines of a source, numbered from 1, each made by make and ended by LF but for those in crlf.
QByteArray sourceLines(int count, const std::function<QByteArray(int)>& make,
                       std::initializer_list<int> crlf, const QByteArray& usual = "\n")
{
    QByteArray out;
    for (int i = 1; i <= count; ++i)
        out += make(i) + (std::find(crlf.begin(), crlf.end(), i) != crlf.end() ? "\r\n" : usual);
    return out;
}

QByteArray SaveKnowsEditedLinesTest::insertTypeAndSave(int edited, int count,
                                                       const std::function<QByteArray(int)>& make,
                                                       std::initializer_list<int> crlf,
                                                       const QByteArray& usual)
{
    caretAt(2, 0);
    press(Qt::Key_End);
    press(Qt::Key_Return);
    caretAt(edited, 0);
    EXPECT_TRUE(lineText(edited).contains(u"GR1,A"_s + QString::number(edited)));
    press(Qt::Key_End);
    type(u" X"_s);
    save();
    std::vector<int> shifted;
    for (const int line : crlf)
        shifted.push_back(line < 4 ? line : line + 1);
    QByteArray out;
    for (int i = 1; i <= count + 1; ++i) {
        const int was = i < 4 ? i : i - 1;
        const QByteArray line = i == 4 ? QByteArray() : make(was) + (was == edited ? " X" : "");
        out +=
            line + (std::find(shifted.begin(), shifted.end(), i) != shifted.end() ? "\r\n" : usual);
    }
    return out;
}

// One empty line inserted near the top and one edit near the bottom leave every other line as
// it was: a stray byte, CR LF ends and Shift_JIS IBM codes of lines in between included.
TEST_F(SaveKnowsEditedLinesTest, AnEmptyLineNearTheTopMovesNoOtherLine)
{
    const auto utf8 = [](int i) -> QByteArray {
        if (i % 5 == 4)
            return {};
        if (i == 10)
            return "        LD      GR1,A10 ; stray \x80 byte here";
        return "        LD      GR1,A" + QByteArray::number(i) + " ; " + u"あ"_s.toUtf8() +
               " line " + QByteArray::number(i);
    };
    // あ, and ⅰ in its IBM code, which its NEC-selected one EE EF would replace.
    const auto shiftJis = [](int i) -> QByteArray {
        if (i % 5 == 4)
            return {};
        if (i == 10)
            return "        LD      GR1,A10 ; stray \x80 byte here";
        return "        LD      GR1,A" + QByteArray::number(i) + " ; \x82\xa0 \xfa\x40 line " +
               QByteArray::number(i);
    };
    struct Case {
        const char* name;
        std::function<QByteArray(int)> make;
        TextEncoding encoding;
    };
    const Case cases[] = {{"UTF-8", utf8, TextEncoding::Utf8},
                          {"Shift_JIS", shiftJis, TextEncoding::ShiftJis}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray file = sourceLines(40, c.make, {12, 13});
        open(file);
        ASSERT_EQ(form.files().format().encoding, c.encoding);
        // The A30 line is line 31 after the new one.
        const QByteArray expected = insertTypeAndSave(30, 40, c.make, {12, 13}, "\n");
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
        EXPECT_EQ(bytesOf(path).toHex(' ').toStdString(), expected.toHex(' ').toStdString());
    }
}

// A Shift_JIS file with a lost byte stays Shift_JIS when only ASCII is typed, with no box, and
// keeps every line the edits did not touch.
TEST_F(SaveKnowsEditedLinesTest, TypingAsciiKeepsAShiftJisFileWithALostByte)
{
    const auto make = [](int i) -> QByteArray {
        if (i % 5 == 4)
            return {};
        if (i == 10)
            return "\tLD\tGR1,A10\t; lost \x85\x20 byte";
        return "\tLD\tGR1,A" + QByteArray::number(i) + "\t; \x82\xa0 " + QByteArray::number(i);
    };
    const QByteArray file = sourceLines(30, make, {}, "\r\n");
    for (const int lang : {0, 1}) {
        SCOPED_TRACE(lang);
        form.SetLangFlag(lang);
        open(file);
        ASSERT_EQ(form.files().format().encoding, TextEncoding::ShiftJis);
        const QByteArray expected = insertTypeAndSave(25, 30, make, {}, "\r\n");
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
        EXPECT_EQ(form.files().format().encoding, TextEncoding::ShiftJis);
        EXPECT_EQ(bytesOf(path).toHex(' ').toStdString(), expected.toHex(' ').toStdString());
    }
}

// After a line is deleted, Replace All's edited lines keep the stray bytes in the parts of them
// it left alone: each edited line is written from its own line, not from the one at its place.
TEST_F(SaveKnowsEditedLinesTest, EditedLinesAfterADeletedLineKeepTheirOwnBytes)
{
    const QByteArray file = "MAIN\tSTART\n\tLD\tGR1,A\n\tNOP\n\tADDA\tGR1,B\t; \xC9 sum\n"
                            "\tST\tGR1,C\t; \x98 kept\n\tRET\nA\tDC\t1\nB\tDC\t2\nC\tDS\t1\n"
                            "\tEND\n" +
                            u"; 合計\n"_s.toUtf8();
    open(file);
    ASSERT_EQ(form.files().format().encoding, TextEncoding::Utf8);
    // The NOP line with its break.
    select(2, 0, 3, 0);
    press(Qt::Key_Delete);
    replaceAll(u"GR"_s, u"gr"_s);
    save();
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
    QByteArray expected = file;
    expected.replace("\tNOP\n", "").replace("GR", "gr");
    EXPECT_EQ(bytesOf(path).toHex(' ').toStdString(), expected.toHex(' ').toStdString());
}

// A line the editor shows as two, broken at a paragraph separator, is written with that
// separator, and leaves every line after it its own line end.
TEST_F(SaveKnowsEditedLinesTest, ALineTheEditorBreaksMovesNoLineEnd)
{
    open("A\xe2\x80\xa9" "B\n\r\n\nX");
    ASSERT_EQ(form.Memo->document()->blockCount(), 5);
    caretAt(4, 1);
    type(u"z"_s);
    save();
    EXPECT_EQ(bytesOf(path).toHex(' ').toStdString(),
              QByteArray("A\xe2\x80\xa9" "B\n\r\n\nXz").toHex(' ').toStdString());
}

// Deleting the one line that told a file's UTF-8 leaves bytes that would open as Shift_JIS:
// they keep their stray bytes and take the mark of UTF-8, so the file opens as it was saved,
// and a box says so.
TEST_F(SaveKnowsEditedLinesTest, KeptBytesThatWouldOpenAsAnotherEncodingTakeTheMark)
{
    const QByteArray rest = "MAIN\tSTART\n\tLD\tGR1,A\t; \x82\xa0\n\tRET\n\tEND\n";
    open(u"; 合計を求める\n"_s.toUtf8() + rest);
    ASSERT_EQ(form.files().format().encoding, TextEncoding::Utf8);
    select(0, 0, 1, 0);
    press(Qt::Key_Delete);
    save();
    EXPECT_EQ(boxes.texts, QStringList{savedWithMarkText(path, false, form.GetLangFlag())});
    const QByteArray saved = bytesOf(path);
    EXPECT_EQ(saved.toHex(' ').toStdString(), ("\xEF\xBB\xBF" + rest).toHex(' ').toStdString());
    const DecodedText reread = decodeText(saved);
    EXPECT_EQ(reread.encoding, TextEncoding::Utf8Bom);
    EXPECT_EQ(withLfBreaks(reread.text), form.Memo->toPlainText());
    EXPECT_EQ(form.files().format().encoding, TextEncoding::Utf8Bom);
}

// Lines whose stray bytes and codes of several for one character the editor lost track of never
// take another line's: each line's bytes go with it through Delete and Undo, Upper case of all
// lines and Ctrl+A, Ctrl+X, Ctrl+V.
TEST_F(SaveKnowsEditedLinesTest, ALinesBytesGoWhereTheLineGoes)
{
    // 値 with a stray byte, Ⅰ in NEC row 13 and in IBM, each with a stray byte, CR LF ends.
    const QByteArray lines[] = {"L0\t; \x92\x6c\x80", "L1\t; \x92\x6c\xa0", "L2\t; \x87\x54\xfd",
                                "L3\t; \xfa\x4a\xff"};
    QByteArray file;
    for (const QByteArray& line : lines)
        file += line + "\r\n";
    struct Case {
        const char* name;
        std::function<void()> between;
        // Upper case of all lines takes the last break with the blanks at the text's end.
        bool lastBreakGoes;
    };
    const Case cases[] = {
        {"Delete and Undo",
         [&] {
             select(1, 0, 3, 0);
             press(Qt::Key_Delete);
             press(Qt::Key_Z, Qt::ControlModifier);
         },
         false},
        {"Upper case of all lines", [&] { form.AllLineUpperCaseActionExecute(); }, true},
        {"Ctrl+A, Ctrl+X, Ctrl+V",
         [&] {
             press(Qt::Key_A, Qt::ControlModifier);
             press(Qt::Key_X, Qt::ControlModifier);
             press(Qt::Key_V, Qt::ControlModifier);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(file);
        ASSERT_EQ(form.files().format().encoding, TextEncoding::ShiftJis);
        c.between();
        caretAt(1, 2);
        type(u"x"_s);
        caretAt(2, 2);
        type(u"x"_s);
        save();
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
        QByteArray expected = file;
        expected.replace("L1", "L1x").replace("L2", "L2x");
        if (c.lastBreakGoes)
            expected.chop(2);
        EXPECT_EQ(bytesOf(path).toHex(' ').toStdString(), expected.toHex(' ').toStdString());
    }
    // A line copied, pasted elsewhere and edited has the bytes of the line it was copied from.
    open(file);
    select(3, 0, 4, 0);
    press(Qt::Key_C, Qt::ControlModifier);
    caretAt(1, 0);
    press(Qt::Key_V, Qt::ControlModifier);
    caretAt(1, 2);
    type(u"y"_s);
    save();
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
    EXPECT_EQ(bytesOf(path).toHex(' ').toStdString(),
              (lines[0] + "\r\nL3y\t; \xfa\x4a\xff\r\n" + file.sliced(lines[0].size() + 2))
                  .toHex(' ')
                  .toStdString());
}

// In UTF-8 too: Upper case, Undo and Replace All leave each line its own stray bytes.
TEST_F(SaveKnowsEditedLinesTest, StrayBytesStayWithTheirLinesThroughWholeTextCommands)
{
    const QByteArray file = "\tld\tgr1,a\t; \x80\n\tld\tgr2,b\t; \xC9\n\tadda\tgr1,gr2\t; \xFF\n"
                            "\tret\t; \xC0\xAF\n" +
                            u"; 値\n"_s.toUtf8();
    open(file);
    ASSERT_EQ(form.files().format().encoding, TextEncoding::Utf8);
    form.AllLineUpperCaseActionExecute();
    press(Qt::Key_Z, Qt::ControlModifier);
    form.AllLineUpperCaseActionExecute();
    replaceAll(u"GR"_s, u"gr"_s);
    save();
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
    QByteArray expected = file;
    expected.replace("\tld", "\tLD").replace("\tadda", "\tADDA").replace("\tret", "\tRET");
    expected.replace(",a", ",A").replace(",b", ",B");
    expected.chop(1);
    EXPECT_EQ(bytesOf(path).toHex(' ').toStdString(), expected.toHex(' ').toStdString());
}

// A line end stays with its line when an Undo takes back Enter pressed at the line's start.
TEST_F(SaveKnowsEditedLinesTest, AnUndoneEnterLeavesTheLineItsEnd)
{
    open("\tLD\tGR1,A\n\tLD\tGR2,B\n\tADDA\tGR1,GR2\r\n\tRET\n\tEND\n");
    caretAt(2, 0);
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    press(Qt::Key_Z, Qt::ControlModifier);
    press(Qt::Key_End);
    type(u" X"_s);
    save();
    const std::vector<ByteLine> saved = byteLines(bytesOf(path), TextEncoding::Utf8);
    ASSERT_EQ(std::size_t(form.Memo->document()->blockCount()), saved.size());
    for (std::size_t k = 0; k + 1 < saved.size(); ++k) {
        SCOPED_TRACE(saved[k].text.toStdString());
        EXPECT_EQ(saved[k].ending, saved[k].text.contains("ADDA") ? "\r\n" : "\n");
    }
}

// A Shift_JIS file whose lines hold bytes that read as nothing stays Shift_JIS through Upper
// case and Replace All, with no box: only digits were typed.
TEST_F(SaveKnowsEditedLinesTest, WholeTextCommandsKeepAShiftJisFileShiftJis)
{
    const QByteArray file = "; \x92\x6c\r\nL12\t; \x82\r\nL13\t; \xff\x82\r\n\t\x87\x54 \xfa\x4a\r\n";
    open(file);
    ASSERT_EQ(form.files().format().encoding, TextEncoding::ShiftJis);
    form.AllLineUpperCaseActionExecute();
    replaceAll(u"1"_s, u"2"_s);
    save();
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
    EXPECT_EQ(form.files().format().encoding, TextEncoding::ShiftJis);
    QByteArray expected = file;
    expected.replace("L12", "L22").replace("L13", "L23");
    // The last break, which Upper case of all lines takes with the blanks at the end.
    expected.chop(2);
    EXPECT_EQ(bytesOf(path).toHex(' ').toStdString(), expected.toHex(' ').toStdString());
}

// A mark a save adds is said in a box, in the window's language.
TEST_F(SaveKnowsEditedLinesTest, AMarkTheSaveAddsIsSaid)
{
    for (const int lang : {0, 1}) {
        SCOPED_TRACE(lang);
        form.SetLangFlag(lang);
        open(u"; 値\n"_s.toUtf8() + "; \x82\n; \x82\n");
        ASSERT_EQ(form.files().format().encoding, TextEncoding::Utf8);
        caretAt(1, 3);
        type(u"a"_s);
        caretAt(2, 3);
        type(u"a"_s);
        save();
        EXPECT_EQ(boxes.texts, QStringList{savedWithMarkText(path, false, lang)});
        EXPECT_EQ(bytesOf(path).toHex(' ').toStdString(),
                  ("\xEF\xBB\xBF" + u"; 値\n"_s.toUtf8() + "; \x82" "a\n; \x82" "a\n")
                      .toHex(' ')
                      .toStdString());
    }
}

// Random files whose lines carry stray bytes, Shift_JIS codes of several for one character and
// mixed line ends, edited by random sequences of real editing operations, saved with Ctrl+S:
// every line the sequence did not touch is written back byte for byte, its line end included,
// and the text opens again as the editor held it.
class RandomEdits {
public:
    RandomEdits(SaveKnowsEditedLinesTest& t, QRandomGenerator& random) : t_(t), random_(random) {}

    // A file of lines in the encoding, each ended by LF or CR LF.
    QByteArray makeFile(TextEncoding encoding, int count)
    {
        QByteArray out = encodeText(QString(), encoding);
        for (int i = 0; i < count; ++i) {
            const QByteArray line = makeLine(encoding, i);
            out += line + encodeBody(random_.bounded(3) == 0 ? u"\r\n"_s : u"\n"_s, encoding);
        }
        if (random_.bounded(2) == 0)
            out += makeLine(encoding, count);
        return out;
    }

    enum class Saved { No, Yes };

    // Applies one random operation through the editor and follows it in the model; whether it
    // saved the file.
    Saved step()
    {
        const int lines = t_.form.Memo->document()->blockCount();
        const int k = random_.bounded(lines);
        const int length = int(t_.lineText(k).size());
        const int kind = random_.bounded(13);
        log_ += std::to_string(kind) + "@" + std::to_string(k) + " ";
        switch (kind) {
        case 0: { // type in a line
            const int column = random_.bounded(length + 1);
            t_.caretAt(k, column);
            t_.type(random_.bounded(2) == 0 ? u" X"_s : u"ab"_s);
            edit(k);
            break;
        }
        case 1: { // break a line
            const int column = random_.bounded(length + 1);
            t_.caretAt(k, column);
            t_.press(Qt::Key_Return);
            // An empty line broken stays the line before the break, as one broken at its end.
            if (column == length) {
                insertNew(k + 1);
            } else if (column == 0) {
                insertNew(k);
            } else {
                touch(k);
                insertNew(k + 1);
            }
            break;
        }
        case 2: { // join with the line before
            if (k == 0)
                return Saved::No;
            // Joined to an empty line, a line stays as it was; an empty line joined to one
            // leaves that one as it was.
            const bool emptyBefore = t_.lineText(k - 1).isEmpty();
            t_.caretAt(k, 0);
            t_.press(Qt::Key_Backspace);
            if (emptyBefore) {
                entries_.erase(entries_.begin() + k - 1);
            } else {
                if (length > 0)
                    touch(k - 1);
                entries_.erase(entries_.begin() + k);
            }
            break;
        }
        case 3: { // delete whole lines
            const int n = 1 + random_.bounded(3);
            if (k + n >= lines)
                return Saved::No;
            t_.select(k, 0, k + n, 0);
            t_.press(Qt::Key_Delete);
            entries_.erase(entries_.begin() + k, entries_.begin() + k + n);
            break;
        }
        case 4: { // duplicate a line before another, copied with its break
            if (k + 1 >= lines)
                return Saved::No;
            const int to = random_.bounded(lines);
            t_.select(k, 0, k + 1, 0);
            t_.press(Qt::Key_C, Qt::ControlModifier);
            const bool emptyBesideEmpty = length == 0 && t_.lineText(to).isEmpty();
            t_.caretAt(to, 0);
            t_.press(Qt::Key_V, Qt::ControlModifier);
            // An empty line put beside another stays the one before, as with Enter.
            insertNew(emptyBesideEmpty ? to + 1 : to);
            break;
        }
        case 5: { // move a block of lines with cut and paste
            const int n = 1 + random_.bounded(3);
            if (k + n >= lines)
                return Saved::No;
            const bool oneEmpty = n == 1 && length == 0;
            t_.select(k, 0, k + n, 0);
            t_.press(Qt::Key_X, Qt::ControlModifier);
            entries_.erase(entries_.begin() + k, entries_.begin() + k + n);
            // The cut and the paste are two steps of Undo.
            remember();
            const int to = random_.bounded(lines - n);
            const bool emptyBesideEmpty = oneEmpty && t_.lineText(to).isEmpty();
            t_.caretAt(to, 0);
            t_.press(Qt::Key_V, Qt::ControlModifier);
            for (int i = 0; i < n; ++i)
                insertNew(emptyBesideEmpty ? to + 1 : to);
            break;
        }
        case 6: { // paste a line or two into a line
            const int column = random_.bounded(length + 1);
            t_.caretAt(k, column);
            const bool two = random_.bounded(2) == 0;
            t_.paste(two ? u"\tLD\tGR2,=1\n; ペースト"_s : u"\tRET"_s);
            touch(k);
            if (two)
                insertNew(k + 1);
            break;
        }
        case 7: // undo
            t_.press(Qt::Key_Z, Qt::ControlModifier);
            restore();
            return Saved::No;
        case 8: // redo
            t_.press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            restore();
            return Saved::No;
        case 10: { // drop a line from another program at a line's start
            // The line is shown, where the drop's point finds it.
            t_.caretAt(k, 0);
            t_.form.Memo->ensureCursorVisible();
            QTextCursor place(t_.form.Memo->document()->findBlockByNumber(k));
            QMimeData data;
            data.setText(u"\tNOP\n"_s);
            sendDrop(t_.form.Memo->viewport(),
                     t_.form.Memo->cursorRect(place).topLeft() + QPoint(1, 2), &data);
            insertNew(k);
            break;
        }
        case 9: { // Replace All
            const QStringList lines = editorLines();
            t_.replaceAll(u"GR1,A1"_s, u"GR3,A1"_s);
            const QStringList now = editorLines();
            for (int i = 0; i < now.size() && i < lines.size(); ++i)
                if (now[i] != lines[i])
                    edit(i);
            remember();
            return Saved::Yes;
        }
        case 11: { // Upper case of all lines, which takes the blanks and breaks at the end
            const QStringList lines = editorLines();
            t_.form.AllLineUpperCaseActionExecute();
            const QStringList now = editorLines();
            entries_.resize(std::size_t(now.size()));
            for (int i = 0; i < now.size() && i < lines.size(); ++i)
                if (now[i] != lines[i])
                    edit(i);
            break;
        }
        case 12: // everything cut and pasted back
            // An empty text cuts nothing, and the paste would bring back what was cut before.
            if (lines == 1 && length == 0)
                return Saved::No;
            t_.press(Qt::Key_A, Qt::ControlModifier);
            t_.press(Qt::Key_X, Qt::ControlModifier);
            t_.press(Qt::Key_V, Qt::ControlModifier);
            // Two steps of Undo, the first of which leaves nothing.
            history_.push_back({QStringList{QString()}, std::vector<int>{-1}});
            break;
        }
        remember();
        return Saved::No;
    }

    // Starts the model on the text as the file holds it: opened, or saved (afterSave), where
    // Undo may reach a text from before, whose lines all count as touched.
    void start(bool afterSave = false)
    {
        afterSave_ = afterSave;
        opened_ = editorLines();
        entries_.clear();
        log_.clear();
        for (int i = 0; i < t_.form.Memo->document()->blockCount(); ++i)
            entries_.push_back(i);
        history_.clear();
        remember();
    }

    // Of each line of the editor, the line of the file it is as read, -2 - that line for one
    // edited in ASCII, or -1 for one touched otherwise.
    const std::vector<int>& entries() const { return entries_; }
    // The steps taken, for the message of a failure.
    const std::string& log() const { return log_; }

private:
    QByteArray makeLine(TextEncoding encoding, int i)
    {
        const QByteArray n = QByteArray::number(i);
        switch (random_.bounded(8)) {
        case 0:
            return {};
        case 1:
            return encodeBody(u"\tRET"_s, encoding);
        case 2:
            return encodeBody(u"\tLD\tGR1,A"_s + QString::number(i % 7), encoding);
        default:
            break;
        }
        if (encoding == TextEncoding::Utf8) {
            static const QByteArray stray[] = {"\x80", "\xC9", "\x98", "\xE3\x81", "\xFF"};
            return "\tLD\tGR1,A" + n + "\t; " + u"値"_s.toUtf8() + " " +
                   (random_.bounded(2) == 0 ? stray[random_.bounded(5)] : QByteArray());
        }
        if (encoding == TextEncoding::ShiftJis) {
            // ⅰ in IBM and NEC-selected codes, 髙 in IBM, Ⅰ in NEC row 13, a lost byte.
            static const QByteArray codes[] = {"\xfa\x40", "\xee\xef", "\xfb\xfc",
                                               "\x87\x54", "\x80",     "\xfd"};
            return "\tLD\tGR1,A" + n + "\t; \x92\x6c " + codes[random_.bounded(6)];
        }
        return encodeBody(u"\tLD\tGR1,A"_s + QString::fromLatin1(n) + u"\t; 値 😀"_s, encoding);
    }

    QStringList editorLines() const
    {
        QStringList lines;
        for (QTextBlock b = t_.form.Memo->document()->begin(); b.isValid(); b = b.next())
            lines.append(b.text());
        return lines;
    }
    void touch(int k) { entries_[std::size_t(k)] = -1; }
    // A line typed into or replaced in, in ASCII: the rest of it, its end included, stays as
    // read (an entry of -2 - the line of the file).
    void edit(int k)
    {
        int& entry = entries_[std::size_t(k)];
        if (entry >= 0)
            entry = -2 - entry;
    }
    void insertNew(int k) { entries_.insert(entries_.begin() + k, -1); }
    // Each step is followed: every line the model holds as read reads as it was opened.
    void remember()
    {
        const QStringList lines = editorLines();
        EXPECT_EQ(std::size_t(lines.size()), entries_.size()) << log_;
        for (std::size_t k = 0; k < entries_.size() && k < std::size_t(lines.size()); ++k) {
            if (entries_[k] >= 0) {
                EXPECT_EQ(lines[qsizetype(k)], opened_[entries_[k]]) << log_ << " line " << k;
            }
        }
        history_.push_back({lines, entries_});
    }
    // After Undo or Redo, the model of the latest state the editor's text is again.
    void restore()
    {
        const QStringList lines = editorLines();
        for (auto h = history_.rbegin(); h != history_.rend(); ++h)
            if (h->first == lines) {
                entries_ = h->second;
                remember();
                return;
            }
        if (!afterSave_)
            ADD_FAILURE() << "Undo or Redo reached a text no step made";
        entries_.assign(std::size_t(lines.size()), -1);
        remember();
    }

    SaveKnowsEditedLinesTest& t_;
    QRandomGenerator& random_;
    std::vector<int> entries_;
    std::vector<std::pair<QStringList, std::vector<int>>> history_;
    std::string log_;
    QStringList opened_;
    bool afterSave_ = false;
};

TEST_F(SaveKnowsEditedLinesTest, EveryLineRandomEditsDidNotTouchKeepsItsBytes)
{
    // Another start of the random sequence for a longer search: VORKENTA_EDIT_SEED.
    bool seeded = false;
    const int seed = qEnvironmentVariableIntValue("VORKENTA_EDIT_SEED", &seeded);
    QRandomGenerator random(seeded ? quint32(seed) : 20261217u);
    RandomEdits edits(*this, random);
    const TextEncoding encodings[] = {TextEncoding::Utf8, TextEncoding::ShiftJis,
                                      TextEncoding::Utf16LE, TextEncoding::Utf16BE};
    int checked = 0;
    // Checks the file saved against the one it was saved over: the text opens again as the
    // editor holds it, and each line the model holds as read has the bytes it was read with.
    const auto check = [&](const std::vector<ByteLine>& was) {
        const QByteArray saved = bytesOf(path);
        const DecodedText reread = decodeText(saved);
        EXPECT_EQ(withLfBreaks(reread.text), form.Memo->toPlainText());
        const std::vector<ByteLine> now = byteLines(saved, reread.encoding);
        const std::vector<int>& entries = edits.entries();
        SCOPED_TRACE(edits.log());
        EXPECT_EQ(now.size(), entries.size());
        for (std::size_t k = 0; k < entries.size() && k < now.size(); ++k) {
            if (entries[k] == -1)
                continue;
            const bool edited = entries[k] < -1;
            const ByteLine& line = was[std::size_t(edited ? -2 - entries[k] : entries[k])];
            SCOPED_TRACE(testing::Message() << "line " << k << " was " << entries[k]);
            // A line that comes to end the file, which no break ends now, reads a character
            // cut off at its end otherwise: such bytes are written anew.
            if (k + 1 == now.size() && !line.ending.isEmpty())
                continue;
            // An edited line keeps every byte that ASCII typed in it left.
            if (edited) {
                EXPECT_EQ(beyondAscii(now[k].text, reread.encoding).toHex(' ').toStdString(),
                          beyondAscii(line.text, reread.encoding).toHex(' ').toStdString());
            } else {
                EXPECT_EQ(now[k].text.toHex(' ').toStdString(), line.text.toHex(' ').toStdString());
            }
            if (!line.ending.isEmpty() && !now[k].ending.isEmpty()) {
                EXPECT_EQ(now[k].ending, line.ending);
            }
            ++checked;
        }
        return byteLines(saved, reread.encoding);
    };
    for (int file = 0; file < 48; ++file) {
        const TextEncoding encoding = encodings[file % 4];
        const QByteArray bytes = edits.makeFile(encoding, 12 + random.bounded(30));
        SCOPED_TRACE(testing::Message()
                     << "file " << file << ": " << bytes.toHex(' ').toStdString());
        open(bytes);
        if (form.files().format().encoding != encoding)
            continue;
        std::vector<ByteLine> was = byteLines(bytes, encoding);
        edits.start();
        const int steps = 1 + random.bounded(12);
        for (int s = 0; s < steps; ++s) {
            // The replace dialog saves as it closes: that file is what the next save is
            // written over.
            if (edits.step() == RandomEdits::Saved::Yes) {
                was = check(was);
                edits.start(true);
            }
        }
        boxes.texts.clear();
        save();
        // The one box a save of these files may show: the mark of UTF-8 added to bytes that
        // would open as Shift_JIS once the lines that told UTF-8 are gone.
        for (const QString& box : std::as_const(boxes.texts))
            EXPECT_EQ(box, savedWithMarkText(path, false, form.GetLangFlag()));
        check(was);
        if (HasFailure())
            return;
    }
    EXPECT_GT(checked, 400);
}

} // namespace
