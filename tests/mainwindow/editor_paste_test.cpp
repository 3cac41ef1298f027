// Tests of pastes into the main window's editors: every command that pastes, from a clipboard
// that offers nothing, and pastes through a real X clipboard whose owner leaves, whose text
// holds a NUL, or that a read-only editor refuses; the copies that a paste brings back, the
// formats a copy offers, and the editor's own text moved within it, control codes and all.
#include "mainwindow/tmform.h"
#include "platform_ui/editor_text.h"
#include "platform_ui/plain_text_edit.h"
#include "support/bounded_wait.h"
#include "support/file_bytes.h"
#include "support/kept_clipboard.h"
#include "support/quiet_form.h"
#include "support/sent_drop.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QDropEvent>
#include <QHash>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Every multi-line field of the main window pastes through the program's own insertion.
TEST(EditorPaste, EveryTextFieldOfTheWindowIsTheProgramsOwn)
{
    QuietForm q;
    const QList<QPlainTextEdit*> edits = q.form.findChildren<QPlainTextEdit*>();
    ASSERT_FALSE(edits.isEmpty());
    for (QPlainTextEdit* edit : edits)
        EXPECT_NE(dynamic_cast<PlainTextEdit*>(edit), nullptr) << edit->objectName().toStdString();
}

// The window's paste commands on the editor, from a clipboard whose owner has gone, which offers
// no format at all: nothing changes and nothing is said.
TEST(EditorPaste, TheWindowsPasteCommandsPasteNothingFromAClipboardThatOffersNothing)
{
    KeptClipboard kept;
    QuietForm q;
    q.form.show();
    QApplication::setActiveWindow(&q.form);
    q.form.Memo->setFocus();
    q.form.Memo->setPlainText(u"\tLD\tGR1,A"_s);
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"Ctrl+V", [&] { QTest::keyClick(q.form.Memo, Qt::Key_V, Qt::ControlModifier); }},
        {"Edit menu", [&] { q.form.EditPaste1->trigger(); }},
        {"tool bar", [&] { q.form.PasteToolButton->click(); }},
    };
    for (const auto& [name, paste] : commands) {
        ASSERT_EQ(QApplication::focusWidget(), q.form.Memo) << name;
        paste();
        EXPECT_EQ(q.form.Memo->toPlainText(), u"\tLD\tGR1,A"_s) << name;
    }
    EXPECT_TRUE(q.boxes.texts.isEmpty()) << q.boxes.texts.join(u'\n').toStdString();
}

// Every command that copies or cuts offers the selected text as the editor holds it, so that a
// line cut and pasted back is the same line: a no-break space stays no blank and a line
// separator (U+2028) no line break.
TEST(EditorPaste, ACopyOrCutOffersTheTextAsTheEditorHoldsIt)
{
    KeptClipboard kept;
    QuietForm q;
    TMForm& f = q.form;
    f.show();
    QApplication::setActiveWindow(&f);
    f.Memo->setFocus();
    const QString line = u"MSG\tDC\t'a\u00A0b' ; note\u2028next\n"_s;
    const QString rest = u"\tRET \n"_s;
    const struct {
        const char* name;
        std::function<void()> run;
        bool cuts;
    } commands[] = {
        {"Ctrl+C", [&] { QTest::keyClick(f.Memo, Qt::Key_C, Qt::ControlModifier); }, false},
        {"Edit > Copy", [&] { f.CopyMenuItem->trigger(); }, false},
        {"tool bar Copy", [&] { f.CopyToolButton->click(); }, false},
        {"Ctrl+X", [&] { QTest::keyClick(f.Memo, Qt::Key_X, Qt::ControlModifier); }, true},
        {"Edit > Cut", [&] { f.CutMenuItem->trigger(); }, true},
        {"tool bar Cut", [&] { f.CutToolButton->click(); }, true},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        f.Memo->setPlainText(line + rest);
        QTextCursor first(f.Memo->document());
        first.setPosition(f.Memo->document()->findBlockByNumber(1).position(),
                          QTextCursor::KeepAnchor);
        f.Memo->setTextCursor(first);
        ASSERT_EQ(QApplication::focusWidget(), f.Memo);
        QGuiApplication::clipboard()->clear();

        c.run();

        EXPECT_EQ(QGuiApplication::clipboard()->text(), line);
        EXPECT_EQ(editorText(f.Memo), c.cuts ? rest : line + rest);
        f.Memo->moveCursor(QTextCursor::End);
        QTest::keyClick(f.Memo, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(editorText(f.Memo), (c.cuts ? rest : line + rest) + line);
    }
}

// What a reader of HTML takes from the page a copy offers: the text of its pre element in the
// charset the page names, without the line break right behind <pre>, with markup left out and
// character references read as HTML reads them, where one of a code from 0x80 to 0x9F stands
// for another character (U+FFFD here).
QString textOfPage(const QByteArray& page)
{
    static const QRegularExpression charset(u"<meta charset=\"([^\"]+)\">"_s);
    const QRegularExpressionMatch named = charset.match(QString::fromLatin1(page));
    QStringDecoder decoder(named.hasMatch() ? named.captured(1).toLatin1().constData() : "");
    if (!decoder.isValid()) {
        ADD_FAILURE() << "the page names no charset that reads it";
        return {};
    }
    QString html = decoder.decode(page);
    html.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    const qsizetype open = html.indexOf(u"<pre>"_s);
    const qsizetype close = html.lastIndexOf(u"</pre>"_s);
    if (open < 0 || close < open) {
        ADD_FAILURE() << "the page has no pre element";
        return {};
    }
    QString body = html.sliced(open + 5, close - open - 5);
    if (body.startsWith(u'\n'))
        body.remove(0, 1);
    static const QHash<QString, QString> entities{{u"amp"_s, u"&"_s},  {u"lt"_s, u"<"_s},
                                                  {u"gt"_s, u">"_s},   {u"quot"_s, u"\""_s},
                                                  {u"apos"_s, u"'"_s}, {u"nbsp"_s, u"\u00A0"_s}};
    QString text;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body.at(i);
        if (c == u'<') {
            const qsizetype end = body.indexOf(u'>', i);
            i = end < 0 ? body.size() : end;
            continue;
        }
        const qsizetype end = c == u'&' ? body.indexOf(u';', i) : -1;
        const QString name = end > i ? body.sliced(i + 1, end - i - 1) : QString();
        bool number = false;
        const char32_t code = name.startsWith(u"#x"_s, Qt::CaseInsensitive)
                                  ? name.sliced(2).toUInt(&number, 16)
                              : name.startsWith(u'#') ? name.sliced(1).toUInt(&number, 10)
                                                      : 0;
        if (number) {
            text += code >= 0x80 && code <= 0x9F ? QString(QChar::ReplacementCharacter)
                                                 : QString::fromUcs4(&code, 1);
            i = end;
        } else if (entities.contains(name)) {
            text += entities.value(name);
            i = end;
        } else {
            text += c;
        }
    }
    return text;
}

// A text with what a page or a clipboard could change: markup, control codes from C0 and C1,
// page breaks, a no-break space, a line separator, TABs, Japanese, and a line break first.
const QString kOfferedText =
    u"\n; <b>&amp;</b> \"q\"\tMSG\tDC\t'a\u00A0b'\u2028"
    u"esc\x1B del\x7F c1\u0080\u0085\u009F ff\f vt\v 面積\n\tRET\t; 戻る"_s;

// The main window shown, its editor holding the focus.
void showFocused(TMForm& f)
{
    f.resize(900, 600);
    f.show();
    QApplication::setActiveWindow(&f);
    f.Memo->setFocus();
}

// A key pressed with Ctrl in the editor itself.
void pressInEditor(TMForm& f, Qt::Key key)
{
    QTest::keyClick(f.Memo, key, Qt::ControlModifier);
}

// Presses each key with Ctrl in turn.
std::function<void(TMForm&)> pressEach(std::initializer_list<Qt::Key> keys)
{
    return [list = std::vector<Qt::Key>(keys)](TMForm& f) {
        for (const Qt::Key key : list)
            pressInEditor(f, key);
    };
}

// Shows the window with the text in its editor and copies the whole text with the keys.
void copyAllOf(TMForm& f, const QString& text)
{
    showFocused(f);
    f.Memo->setPlainText(text);
    ASSERT_EQ(QApplication::focusWidget(), f.Memo);
    pressInEditor(f, Qt::Key_A);
    pressInEditor(f, Qt::Key_C);
}

// Each format a copy offers holds the editor's text as it is, read as a reader of that format
// reads it; the plain text in UTF-8, and no OpenDocument text, whose XML cannot hold ESC.
TEST(EditorCopyFormats, EachFormatHoldsTheTextAsTheEditorHoldsIt)
{
    KeptClipboard kept;
    QuietForm q;
    ASSERT_NO_FATAL_FAILURE(copyAllOf(q.form, kOfferedText));
    const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(offered->formats(), (QStringList{u"text/plain"_s, u"text/html"_s}));
    for (const QString& format : offered->formats()) {
        SCOPED_TRACE(format.toStdString());
        const QByteArray bytes = offered->data(format);
        EXPECT_EQ(format == u"text/html"_s ? textOfPage(bytes) : QString::fromUtf8(bytes),
                  editorText(q.form.Memo));
    }
}

// The editor's own text moved within it, in a file opened through the window and saved with
// Ctrl+S: the control codes that a paste from another program marks stay what they were.
struct OwnMove {
    const char* name;
    std::function<void(TMForm&)> run;
    QString saved;
    friend void PrintTo(const OwnMove& m, std::ostream* os) { *os << m.name; }
};

const QString kControlLine = u"\tRET\t; esc\x1B del\x7F nel\u0085 a\u00A0b\u2028end\n"_s;
const QString kMovedSource = u"MAIN\tSTART\n"_s + kControlLine + u"\tEND\n"_s;

// Selects the line with its line break.
void selectLine(TMForm& f, int line)
{
    QTextCursor c(f.Memo->document()->findBlockByNumber(line));
    c.setPosition(f.Memo->document()->findBlockByNumber(line + 1).position(),
                  QTextCursor::KeepAnchor);
    f.Memo->setTextCursor(c);
}

// Drags the selection with the mouse and drops it at the caret place to. The editor starts the
// drag with the data it makes, which a drop within the program hands back to it; without a real
// display no drag loop runs, so the events of that drop are sent here with the drag's own data.
void dropSelectionAt(TMForm& f, int to)
{
    QWidget* page = f.Memo->viewport();
    QTextCursor inside(f.Memo->document());
    inside.setPosition(f.Memo->textCursor().selectionStart() + 1);
    const QPoint from = f.Memo->cursorRect(inside).center();
    QTest::mousePress(page, Qt::LeftButton, {}, from);
    QTest::mouseMove(page, from + QPoint(QApplication::startDragDistance() + 20, 0));
    const QList<QDrag*> drags = f.Memo->findChildren<QDrag*>();
    ASSERT_EQ(drags.size(), 1);
    const QMimeData* data = drags[0]->mimeData();
    QTextCursor place(f.Memo->document());
    place.setPosition(to);
    const QPoint at = f.Memo->cursorRect(place).center();
    EXPECT_TRUE(sendDrop(page, at, data, Qt::CopyAction | Qt::MoveAction));
    QTest::mouseRelease(page, Qt::LeftButton, {}, at);
}

const OwnMove kOwnMoves[] = {
    {"CtrlACtrlXCtrlV", pressEach({Qt::Key_A, Qt::Key_X, Qt::Key_V}), kMovedSource},
    {"CopyPastedOverItself", pressEach({Qt::Key_A, Qt::Key_C, Qt::Key_V}), kMovedSource},
    {"EditMenuCutAndPasteOfALine",
     [](TMForm& f) {
         selectLine(f, 1);
         f.CutMenuItem->trigger();
         f.Memo->moveCursor(QTextCursor::End);
         f.EditPaste1->trigger();
     },
     u"MAIN\tSTART\n\tEND\n"_s + kControlLine},
    {"DropOfTheEditorsOwnDrag",
     [](TMForm& f) {
         selectLine(f, 1);
         dropSelectionAt(f, 0);
     },
     kControlLine + kMovedSource},
};

class EditorOwnMove : public ::testing::TestWithParam<OwnMove>, protected QuietForm {};

TEST_P(EditorOwnMove, KeepsTheControlCodesOfAnOpenedFile)
{
    KeptClipboard kept;
    const QString path = dir.filePath(u"controls.cas"_s);
    writeBytes(path, kMovedSource.toUtf8());
    form.files().chooseOpenFile() = [&path](const FileDialogRequest&) { return path; };
    form.FileOpen1->trigger();
    ASSERT_EQ(editorText(form.Memo), kMovedSource);
    showFocused(form);
    ASSERT_EQ(QApplication::focusWidget(), form.Memo);

    GetParam().run(form);
    pressInEditor(form, Qt::Key_S);

    EXPECT_FALSE(form.Memo->document()->isModified());
    EXPECT_EQ(QString::fromUtf8(bytesOf(path)), GetParam().saved);
}

INSTANTIATE_TEST_SUITE_P(Moves, EditorOwnMove, ::testing::ValuesIn(kOwnMoves),
                         [](const auto& info) { return std::string(info.param.name); });

// Another program that offers text on the X clipboard or selection.
class OtherProgram {
public:
    // Starts offering text in mode until it has answered requests times; zero: until it is
    // closed.
    OtherProgram(QClipboard::Mode mode, const QByteArray& text, int requests)
    {
        // Whether anyone offers text is asked at each change: a change may be told late, the
        // end of an owner of an earlier test's among them, after this program has begun to
        // offer or after it has gone. What the window took last is what a paste gets.
        QObject::connect(QGuiApplication::clipboard(), &QClipboard::changed, &watcher_,
                         [this, mode](QClipboard::Mode changed) {
                             if (changed != mode)
                                 return;
                             const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
                             offered_ = data && !data->formats().isEmpty();
                             ++changes_;
                         });
        QStringList arguments{u"-selection"_s,
                              mode == QClipboard::Selection ? u"primary"_s : u"clipboard"_s,
                              u"-in"_s, u"-quiet"_s};
        if (requests > 0)
            arguments << u"-loops"_s << QString::number(requests);
        xclip_.start(u"xclip"_s, arguments);
        xclip_.write(text);
        xclip_.closeWriteChannel();
    }
    ~OtherProgram()
    {
        xclip_.kill();
        xclip_.waitForFinished();
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // The offer has reached the window.
    ::testing::AssertionResult offers()
    {
        if (!xclip_.waitForStarted())
            return ::testing::AssertionFailure()
                   << "xclip did not start: " << xclip_.errorString().toStdString();
        return waitFor([this] { return changes_ > 0 && offered_; }, "the other program's offer");
    }
    // The program has gone, by its own choice after its last answer or closed by the user.
    ::testing::AssertionResult gone(bool close)
    {
        if (close)
            xclip_.terminate();
        if (::testing::AssertionResult ended =
                waitFor([this] { return xclip_.state() == QProcess::NotRunning; },
                        "the other program's end");
            !ended)
            return ended;
        // A program that leaves by itself may have gone, and the window been told, before this
        // is asked.
        return waitFor([this] { return !offered_; }, "the clipboard's owner to go");
    }

private:
    QObject watcher_;
    QProcess xclip_;
    int changes_ = 0;
    bool offered_ = false;
};

// The editor on an X display, with a few typed lines. Skipped without one: ctest runs these on a
// display of their own.
class RealClipboardPaste : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != u"xcb"_s)
            GTEST_SKIP() << "needs an X display";
        q.form.show();
        QTest::keyClicks(q.form.Memo, u"ABC"_s);
    }
    QString text() const { return q.form.Memo->toPlainText(); }

    QuietForm q;
};

// The owner answers the first paste and then leaves: the second paste ended the program, and
// the typed text was lost.
TEST_F(RealClipboardPaste, AProgramThatAnswersOnceThenLeaves)
{
    OtherProgram other(QClipboard::Clipboard, "FROM", 1);
    ASSERT_TRUE(other.offers());
    QTest::keyClick(q.form.Memo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text(), u"ABCFROM"_s);
    ASSERT_TRUE(other.gone(false));
    QTest::keyClick(q.form.Memo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text(), u"ABCFROM"_s);
    EXPECT_TRUE(q.boxes.texts.isEmpty());
}

// Text copied in a program that the user then closed.
TEST_F(RealClipboardPaste, AProgramClosedBeforeThePaste)
{
    OtherProgram other(QClipboard::Clipboard, "COPIED", 0);
    ASSERT_TRUE(other.offers());
    ASSERT_TRUE(other.gone(true));
    QTest::keyClick(q.form.Memo, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(q.form.Memo, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(text(), u"ABC"_s);
    EXPECT_TRUE(q.boxes.texts.isEmpty());
}

// The middle button pastes the selection of a program that leaves after it.
TEST_F(RealClipboardPaste, TheMiddleButtonPastesASelectionWhoseOwnerLeaves)
{
    OtherProgram other(QClipboard::Selection, "PRIM", 1);
    ASSERT_TRUE(other.offers());
    QWidget* page = q.form.Memo->viewport();
    const QPoint lineStart(2, 2);
    QTest::mouseClick(page, Qt::MiddleButton, {}, lineStart);
    EXPECT_EQ(text(), u"PRIMABC"_s);
    ASSERT_TRUE(other.gone(false));
    QTest::mouseClick(page, Qt::MiddleButton, {}, lineStart);
    EXPECT_EQ(text(), u"PRIMABC"_s);
    EXPECT_TRUE(q.boxes.texts.isEmpty());
}

// Another program offers text holding a NUL: it comes in marked, so the file saved from the text
// opens again.
TEST_F(RealClipboardPaste, ANulThatAProgramOffersComesInMarked)
{
    OtherProgram other(QClipboard::Clipboard, QByteArray("LD\0GR1", 6), 0);
    ASSERT_TRUE(other.offers());
    QTest::keyClick(q.form.Memo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text(), u"ABCLD\uFFFDGR1"_s);
}

// While a run holds the editor read-only, neither the selection nor the clipboard of another
// program comes in.
TEST_F(RealClipboardPaste, AReadOnlyEditorTakesNoPasteFromAnotherProgram)
{
    OtherProgram selection(QClipboard::Selection, "PRIM", 0);
    ASSERT_TRUE(selection.offers());
    OtherProgram clipboard(QClipboard::Clipboard, "COPIED", 0);
    ASSERT_TRUE(clipboard.offers());
    QApplication::setActiveWindow(&q.form);
    q.form.Memo->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), q.form.Memo);
    q.form.Memo->setReadOnly(true);
    QTest::mouseClick(q.form.Memo->viewport(), Qt::MiddleButton, {}, QPoint(2, 2));
    QTest::keyClick(q.form.Memo, Qt::Key_V, Qt::ControlModifier);
    q.form.EditPaste1->trigger();
    EXPECT_EQ(text(), u"ABC"_s);
    q.form.Memo->setReadOnly(false);
}

// The editor's own copy comes back through the X clipboard as it was, and so does its own
// selection, which the middle button pastes.
TEST_F(RealClipboardPaste, TheEditorsOwnCopyAndSelectionComeBackAsTheyWere)
{
    ASSERT_NO_FATAL_FAILURE(copyAllOf(q.form, kControlLine));
    q.form.Memo->moveCursor(QTextCursor::End);
    pressInEditor(q.form, Qt::Key_V);
    EXPECT_EQ(editorText(q.form.Memo), kControlLine + kControlLine);

    q.form.Memo->setPlainText(kControlLine);
    pressInEditor(q.form, Qt::Key_A);
    QTest::mouseClick(q.form.Memo->viewport(), Qt::MiddleButton, {}, QPoint(2, 2));
    EXPECT_EQ(editorText(q.form.Memo), kControlLine + kControlLine);
    EXPECT_TRUE(q.boxes.texts.isEmpty());
}

// Another program reads the editor's copy as the editor holds it, as plain text and as HTML, and
// is offered no OpenDocument text.
TEST_F(RealClipboardPaste, AnotherProgramReadsTheCopyAsTheEditorHoldsIt)
{
    ASSERT_NO_FATAL_FAILURE(copyAllOf(q.form, kOfferedText));
    // The window answers the other program's asks meanwhile.
    auto read = [](const QString& target) {
        QProcess xclip;
        xclip.start(u"xclip"_s, {u"-selection"_s, u"clipboard"_s, u"-o"_s, u"-t"_s, target});
        EXPECT_TRUE(xclip.waitForStarted()) << xclip.errorString().toStdString();
        EXPECT_TRUE(waitFor([&xclip] { return xclip.state() == QProcess::NotRunning; },
                            "xclip to read " + target.toStdString()));
        return xclip.readAllStandardOutput();
    };
    const QList<QByteArray> targets = read(u"TARGETS"_s).split('\n');
    EXPECT_TRUE(targets.contains("text/html"));
    EXPECT_TRUE(targets.contains("UTF8_STRING"));
    EXPECT_FALSE(targets.contains("application/vnd.oasis.opendocument.text"));
    EXPECT_EQ(QString::fromUtf8(read(u"UTF8_STRING"_s)), editorText(q.form.Memo));
    EXPECT_EQ(textOfPage(read(u"text/html"_s)), editorText(q.form.Memo));
}

} // namespace
