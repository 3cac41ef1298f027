// The links between the editor and the memory grid on a source of one million characters: a
// key typed into the shown editor, and what a click on a line or a word asks of the text
// before it follows a link (whether the editor holds the text assembled, whether its lines
// stand where they stood), unedited and after an edit within a line.
#include "controller/tmainform.h"
#include "mainwindow/tmform.h"
#include "platform/app_paths.h"
#include "platform/message_box.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A short program, then comment lines up to one million characters.
QString millionCharacterSource()
{
    QString text = u"PGM\tSTART\n\tLD\tGR1,A\n\tRET\nA\tDC\t3\n\tEND\n"_s;
    const QString comment = u"; a comment line of the kind a long source holds, 60 chars\n"_s;
    while (text.size() < 1'000'000)
        text += comment;
    return text;
}

// The window holding the source, assembled once, shown.
class AssembledWindow {
public:
    AssembledWindow() : previous_(setMessageHook([](const MessageRequest&) { return MsgOk; }))
    {
        setProgramIniPath(dir_.filePath(u"vorkenta.ini"_s));
        TMForm::firstPaintCount = 1;
        form = std::make_unique<TMForm>();
        form->SetFilenameAtPresent(dir_.filePath(u"long.txt"_s));
        form->Memo->setPlainText(millionCharacterSource());
        form->AssembleActionExecute();
        form->resize(1280, 800);
        form->show();
        QApplication::processEvents();
    }
    ~AssembledWindow()
    {
        form.reset();
        setMessageHook(previous_);
        setProgramIniPath(QString());
    }
    // A character typed at the end of line 1 and taken back, untimed: the text is the one
    // assembled again, but no longer known to be.
    void touch()
    {
        QTextCursor cursor(form->Memo->document()->findBlockByNumber(1));
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.insertText(u"X"_s);
        cursor.deletePreviousChar();
    }
    // An edit within line 1 that stays.
    void editInPlace()
    {
        QTextCursor cursor(form->Memo->document()->findBlockByNumber(1));
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.insertText(u" "_s);
    }

    std::unique_ptr<TMForm> form;

private:
    QTemporaryDir dir_;
    MessageHook previous_;
};

// A key typed at the end of line 1 of the shown editor, with its layout and painting.
void BM_TypeIntoMillionCharacterSource(benchmark::State& state)
{
    AssembledWindow w;
    QTextCursor cursor(w.form->Memo->document()->findBlockByNumber(1));
    cursor.movePosition(QTextCursor::EndOfBlock);
    w.form->Memo->setTextCursor(cursor);
    w.form->Memo->setFocus();
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, u"x"_s);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, u"x"_s);
        QApplication::sendEvent(w.form->Memo, &press);
        QApplication::sendEvent(w.form->Memo, &release);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_TypeIntoMillionCharacterSource)->Unit(benchmark::kMicrosecond);

// A question asked of the window, timed; with prepare, after an untimed prepare each time.
template <typename Ask>
void askTimed(benchmark::State& state, const std::function<void()>& prepare, Ask ask,
              const char* expectation)
{
    bool answer = false;
    for (auto _ : state) {
        if (prepare) {
            state.PauseTiming();
            prepare();
            state.ResumeTiming();
        }
        answer = ask();
        benchmark::DoNotOptimize(answer);
    }
    if (!answer)
        state.SkipWithError(expectation);
}

// The question of a click on a line: with the text untouched since the assembly (0), and
// after an edit undone, when the lines are read again and compared (1).
void BM_HoldsAssembledMillionCharacterText(benchmark::State& state)
{
    AssembledWindow w;
    std::function<void()> prepare;
    if (state.range(0) == 1)
        prepare = [&w] { w.touch(); };
    askTimed(
        state, prepare, [] { return MainForm->EditorHoldsAssembledText(); },
        "the editor should hold the text assembled");
}
BENCHMARK(BM_HoldsAssembledMillionCharacterText)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The question of a click on a word, and of each step's selected line, after an edit within a
// line: asked again with the text unchanged, as by the steps of a run (0), and with the marks
// looked at anew after each edit (1).
void BM_AssembledLinesStandInMillionCharacterText(benchmark::State& state)
{
    AssembledWindow w;
    w.editInPlace();
    std::function<void()> prepare;
    if (state.range(0) == 1)
        prepare = [&w] { w.editInPlace(); };
    askTimed(
        state, prepare, [] { return MainForm->AssembledLinesStand(); }, "the lines should stand");
}
BENCHMARK(BM_AssembledLinesStandInMillionCharacterText)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

} // namespace
