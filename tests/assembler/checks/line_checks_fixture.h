// A fixture holding the tables as the field split leaves them and the editor lines checks read.
#pragma once

#include "assembler/asm_tables_fixture.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <initializer_list>
#include <ostream>
#include <vector>

// The four counters of the checker, compared whole so a test pins which one a finding raises.
struct Counters {
    int errors = 0;
    int warnings = 0;
    int notes = 0;
    int memos = 0;
    bool operator==(const Counters&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Counters& c)
{
    return os << "{errors " << c.errors << ", warnings " << c.warnings << ", notes " << c.notes
              << ", memos " << c.memos << "}";
}

// The lines a case expects in each language, from a case that holds them
// directly or in a member texts.
template <class Case> auto expectedLines(const Case& c, bool english) -> decltype(c.english)
{
    return english ? c.english : c.japanese;
}

template <class Case> auto expectedLines(const Case& c, bool english) -> decltype(c.texts.english)
{
    return english ? c.texts.english : c.texts.japanese;
}

// The tables as the field split leaves them, and the editor's lines the checks read, held
// by the checker as an assembly hands them over.
class LineChecksTest : public AsmTablesTest {
protected:
    LineChecksTest() : previousEditor(cs().EditorLines) { editor.clear(); }
    ~LineChecksTest() override { editor = previousEditor; }

    static Counters counters()
    {
        return {cs().ErrorKazu, cs().WarningKazu, cs().NoteKazu, cs().MemoKazu};
    }

    // One line's opcode and operand slots 1, 2, ...; slot 0 is the whole field joined.
    static void setLine(int line, const QString& opcode, std::initializer_list<QString> operands)
    {
        cs().Opcode[line] = opcode;
        for (QString& slot : cs().Oprnd[line])
            slot.clear();
        QString whole;
        int k = 1;
        for (const QString& o : operands) {
            cs().Oprnd[line][k++] = o;
            whole += o;
        }
        cs().Oprnd[line][0] = whole;
        cs().OprndKazu[line] = static_cast<int>(operands.size());
    }

    // A source line "LABEL OPCODE OPERANDS" (blanks only between the fields) as
    // the editor shows it and as the field split leaves it: each operand keeps
    // the comma that followed it.
    void setSource(int line, const QString& text)
    {
        if (editor.size() <= line)
            editor.resize(line + 1);
        editor[line] = text;
        const QStringList fields = text.split(u' ');
        cs().Label[line] = fields.value(0);
        std::vector<QString> operands;
        const QString field = fields.value(2);
        qsizetype from = 0;
        while (from < field.size()) {
            const qsizetype comma = field.indexOf(u',', from);
            const qsizetype end = comma < 0 ? field.size() : comma + 1;
            operands.push_back(field.mid(from, end - from));
            from = end;
        }
        setLine(line, fields.value(1), {});
        for (size_t k = 0; k < operands.size() && k < 3; ++k)
            cs().Oprnd[line][k + 1] = operands[k];
        cs().Oprnd[line][0] = field;
        cs().OprndKazu[line] = static_cast<int>(operands.size());
    }

    // Runs each case in English and in Japanese on a fresh message list, then
    // compares the lines written and the counters raised.
    template <class Case, size_t N, class Run>
    void checkInBothLanguages(const Case (&cases)[N], Run run)
    {
        for (const bool english : {true, false}) {
            setEnglish(english);
            for (const Case& c : cases) {
                SCOPED_TRACE(english ? "English" : "Japanese");
                SCOPED_TRACE(c.name);
                cs().ClearMsg();
                run(c);
                EXPECT_EQ(takeMessages(), expectedLines(c, english));
                EXPECT_EQ(counters(), c.counted);
            }
        }
    }

    // Messages written since the list was last emptied, then emptied again.
    static QStringList takeMessages()
    {
        QStringList m = cs().mslMsg;
        cs().mslMsg.clear();
        return m;
    }

    QStringList& editor = cs().EditorLines;
    QStringList previousEditor;
};
