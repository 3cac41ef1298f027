// Tests of the editor's tab stops: every eight characters of the face it draws with, in any font,
// at any size and in any locale (the test runs again under a Japanese one, whose default face is
// another), on the drawn editor of the main window.
#include "mainwindow/tmform.h"
#include "settings/settings_access.h"

#include <QAction>
#include <QFont>
#include <QFontDialog>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

#include "support/message_recorder.h"
#include "support/modal_recorder.h"
#include "support/quiet_form.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

// Lines like those of the shipped sample: labels of lengths from none to seven, then an
// instruction and its operand, each after a TAB.
const QString kTabProgram[] = {
    u"MAIN\tSTART"_s, u"\tLAD\tGR1,0"_s,  u"LOOP\tADDA\tGR1,GR2"_s,
    u"SUM\tDS\t1"_s,  u"DECOUT\tSTART"_s, u"COUNTUP\tCPL\tGR1,GR5"_s,
    u"A\tDC\t1"_s,
};
// A label of eight characters, whose TAB in a fixed-pitch face goes on to the second stop as
// eight blanks more would.
const QString kLongLabel[] = {u"PUTDIGIT\tST\tGR4,0,GR2"_s};
// Lines that start with TABs, which line up in any face.
const QString kLeadingTabs[] = {u"\tLD"_s, u"\t\tLD"_s};

// The line with each TAB replaced by filler up to the next eighth column.
QString expanded(const QString& line, QChar filler)
{
    QString out;
    for (const QChar c : line) {
        if (c == u'\t')
            out += QString(8 - out.size() % 8, filler);
        else
            out += c;
    }
    return out;
}

// The x of column col of line in the editor's own layout, from the start of that line.
qreal xOf(const QPlainTextEdit* memo, int line, qsizetype col)
{
    const QTextLayout* layout = memo->document()->findBlockByNumber(line).layout();
    if (!layout || layout->lineCount() == 0) {
        ADD_FAILURE() << "line " << line << " is not laid out";
        return -1;
    }
    return layout->lineAt(0).cursorToX(int(col));
}

// The editor holding lines, drawn.
void typeLines(QPlainTextEdit* memo, const QStringList& lines)
{
    memo->setPlainText(lines.join(u'\n'));
    memo->grab();
}

// The text after each TAB of lines starts where it does in the same line with filler in place of
// the TABs.
template <int N>
void expectTabsLineUpWith(QPlainTextEdit* memo, const QString (&lines)[N], QChar filler)
{
    QStringList text;
    for (const QString& line : lines)
        text << line << expanded(line, filler);
    typeLines(memo, text);
    for (int n = 0; n < N; ++n) {
        SCOPED_TRACE(text[2 * n + 1].toStdString());
        int column = 0;
        for (qsizetype i = 0; i < lines[n].size(); ++i) {
            column = lines[n][i] == u'\t' ? (column / 8 + 1) * 8 : column + 1;
            if (lines[n][i] == u'\t') {
                EXPECT_NEAR(xOf(memo, 2 * n, i + 1), xOf(memo, 2 * n + 1, column), 0.05)
                    << "the text after the TAB at " << i;
            }
        }
    }
}

// Every line's instruction starts in one column, and every operand in another.
template <int N> void expectColumns(QPlainTextEdit* memo, const QString (&lines)[N])
{
    typeLines(memo, QStringList(std::begin(lines), std::end(lines)));
    for (int field = 1; field <= 2; ++field) {
        SCOPED_TRACE(field == 1 ? "instruction" : "operand");
        const qreal first = xOf(memo, 2, lines[2].section(u'\t', 0, field - 1).size() + 1);
        for (int n = 0; n < N; ++n) {
            if (lines[n].count(u'\t') < field)
                continue;
            const qsizetype col = lines[n].section(u'\t', 0, field - 1).size() + 1;
            EXPECT_NEAR(xOf(memo, n, col), first, 0.05) << lines[n].toStdString();
        }
    }
}

// Every character of the editor's face as wide as a blank: the capitals, digits and comma of a
// program's lines.
bool fixedPitch(const QPlainTextEdit* memo)
{
    const QFontMetricsF metrics(memo->font(), memo);
    const qreal blank = metrics.horizontalAdvance(u' ');
    for (const QChar c : u"ABCDEFGHIKLMNOPQRSTUVWXYZ0123456789,"_s) {
        if (metrics.horizontalAdvance(c) != blank)
            return false;
    }
    return true;
}

// What the face the editor draws with is, for a failure's message.
std::string faceOf(const QPlainTextEdit* memo)
{
    const QFontInfo info(memo->font());
    return QStringLiteral("%1 %2 px under %3")
        .arg(info.family())
        .arg(info.pixelSize())
        .arg(QLocale::system().name())
        .toStdString();
}

// In every face a TAB lines up with eight digits and a program's columns hold; in a fixed-pitch
// face a TAB also lines up with blanks to the next eighth column, whatever stands before it.
void expectStopsEveryEightCharacters(QPlainTextEdit* memo, bool expectFixedPitch)
{
    SCOPED_TRACE(faceOf(memo));
    const bool fixed = fixedPitch(memo);
    if (expectFixedPitch) {
        ASSERT_TRUE(fixed);
    }
    expectTabsLineUpWith(memo, kLeadingTabs, u'0');
    expectColumns(memo, kTabProgram);
    if (fixed) {
        expectTabsLineUpWith(memo, kTabProgram, u' ');
        expectTabsLineUpWith(memo, kLongLabel, u' ');
    }
}

struct FontChoice {
    const char* name;
    const char* family; // empty: the editor's own face, with no font chosen
    int pointSize;
    bool expectFixedPitch; // else whatever the face is
};

void PrintTo(const FontChoice& c, std::ostream* os)
{
    *os << c.name;
}

const FontChoice kChoices[] = {
    {"DefaultFace", "", 0, false},
    {"FixedPitchAt14Points", "IPAGothic", 14, true},
    {"FixedPitchAt9Points", "IPAGothic", 9, true},
    {"FixedPitchAt31Points", "IPAGothic", 31, true},
    {"ProportionalAt20Points", "IPAPGothic", 20, false},
};

class EditorTabStops : public ::testing::TestWithParam<FontChoice> {};

TEST_P(EditorTabStops, AStopIsEveryEightCharactersOfTheFaceTheEditorDrawsWith)
{
    QuietForm q;
    q.form.show();
    QPlainTextEdit* memo = q.form.Memo;
    const FontChoice& choice = GetParam();
    if (*choice.family) {
        q.dialogs.answer = [&](QDialog& dialog) {
            auto& fonts = dynamic_cast<QFontDialog&>(dialog);
            QFont font = fonts.currentFont();
            font.setFamily(QString::fromLatin1(choice.family));
            font.setPointSize(choice.pointSize);
            fonts.setCurrentFont(font);
            fonts.accept();
        };
        q.form.DialogFontEdit1->trigger();
        ASSERT_EQ(memo->font().pointSize(), choice.pointSize);
    }
    expectStopsEveryEightCharacters(memo, choice.expectFixedPitch);
}

INSTANTIATE_TEST_SUITE_P(FontDialog, EditorTabStops, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EditorTabStopsAtStart, AFontSizeReadFromTheSettingsKeepsAStopEveryEightCharacters)
{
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
    expectStopsEveryEightCharacters(form.Memo, false);
    EXPECT_TRUE(form.close());
}

} // namespace
