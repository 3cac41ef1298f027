// Tests of the editor's tab stops: as many characters of its font wide at every size as at the
// default size, so the columns a TAB lines up stay lined up, on the drawn editor.
#include "mainwindow/tmform.h"
#include "settings/settings_access.h"

#include <QAction>
#include <QFont>
#include <QFontDialog>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

#include "support/message_recorder.h"
#include "support/modal_recorder.h"
#include "support/quiet_form.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

// Labels of different widths, each then an instruction and its operand after a TAB each.
const QStringList kProgram = {
    u"\tLD\tGR1,A"_s,
    u"A\tLD\tGR1,A"_s,
    u"LOOP\tLD\tGR1,A"_s,
    u"LABEL\tLD\tGR1,A"_s,
};
constexpr int kDigitsLine = 4;
constexpr int kDigits = 100;

// The x of the character at column col of line, from the start of that line, as the editor
// draws it.
int xOf(const QPlainTextEdit* memo, int line, int col)
{
    const QTextBlock block = memo->document()->findBlockByNumber(line);
    QTextCursor at(block);
    at.setPosition(block.position() + col);
    return memo->cursorRect(at).left() - memo->cursorRect(QTextCursor(block)).left();
}

// The editor holding the program and a line of digits, drawn.
void typeProgram(QPlainTextEdit* memo)
{
    memo->setPlainText(kProgram.join(u'\n') + u'\n' + QString(kDigits, u'0'));
    memo->grab();
}

// The width of a digit as the editor draws it.
double digitWidth(const QPlainTextEdit* memo)
{
    return xOf(memo, kDigitsLine, kDigits) / double(kDigits);
}

// Every line's instruction starts at the first stop and its operand at the second.
void expectColumnsAt(const QPlainTextEdit* memo, double stop)
{
    for (int line = 0; line < kProgram.size(); ++line) {
        SCOPED_TRACE(kProgram[line].toStdString());
        const int opcode = kProgram[line].indexOf(u'\t') + 1;
        const int operand = kProgram[line].indexOf(u'\t', opcode) + 1;
        EXPECT_NEAR(xOf(memo, line, opcode), stop, 1.0);
        EXPECT_NEAR(xOf(memo, line, operand), 2 * stop, 1.0);
    }
}

// The stops of the default font and size, in pixels and in digits of that font.
struct DefaultStops {
    explicit DefaultStops(QPlainTextEdit* memo)
    {
        typeProgram(memo);
        digits = xOf(memo, 0, 1) / digitWidth(memo);
        pixels = xOf(memo, 0, 1);
    }
    double digits = 0;
    int pixels = 0;
};

struct FontChoice {
    const char* name;
    const char* family; // empty: the family the dialog starts with, the editor's own
    int pointSize;
};

void PrintTo(const FontChoice& c, std::ostream* os)
{
    *os << c.name;
}

const FontChoice kChoices[] = {
    {"ProjectorSize", "", 24},
    {"SmallSize", "", 9},
    {"LargestUsualSize", "", 72},
    {"FixedPitchFamily", "IPAGothic", 20},
};

class EditorTabStops : public ::testing::TestWithParam<FontChoice> {};

TEST_P(EditorTabStops, AStopSpansAsManyCharactersAtTheChosenFontAsAtTheDefault)
{
    QuietForm q;
    q.form.show();
    QPlainTextEdit* memo = q.form.Memo;
    const DefaultStops defaults(memo);
    // The default font keeps its look: a stop every 80 pixels.
    EXPECT_EQ(defaults.pixels, 80);

    const FontChoice& choice = GetParam();
    q.dialogs.answer = [&](QDialog& dialog) {
        auto& fonts = dynamic_cast<QFontDialog&>(dialog);
        QFont font = fonts.currentFont();
        if (*choice.family)
            font.setFamily(QString::fromLatin1(choice.family));
        font.setPointSize(choice.pointSize);
        fonts.setCurrentFont(font);
        fonts.accept();
    };
    q.form.DialogFontEdit1->trigger();
    ASSERT_EQ(memo->font().pointSize(), choice.pointSize);

    typeProgram(memo);
    expectColumnsAt(memo, defaults.digits * digitWidth(memo));
}

INSTANTIATE_TEST_SUITE_P(FontDialog, EditorTabStops, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EditorTabStopsAtStart, AFontSizeReadFromTheSettingsKeepsTheStopInCharacters)
{
    double defaultDigits = 0;
    {
        QuietForm q;
        q.form.show();
        const DefaultStops defaults(q.form.Memo);
        EXPECT_EQ(defaults.pixels, 80);
        defaultDigits = defaults.digits;
    }
    IsolatedSettings isolated;
    {
        settings::SettingsAccess access;
        access.write(settings::MemoFont::Size, 24);
        ASSERT_TRUE(access.finish());
    }
    const NoStartupLoad noLoad;
    MessageRecorder boxes(MsgNo);
    ModalRecorder dialogs;
    TMForm form;
    form.show();
    ASSERT_EQ(form.Memo->font().pointSize(), 24);
    typeProgram(form.Memo);
    expectColumnsAt(form.Memo, defaultDigits * digitWidth(form.Memo));
    EXPECT_TRUE(form.close());
}

} // namespace
