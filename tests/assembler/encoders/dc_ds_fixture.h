// A fixture holding one program whose DC and DS source rows the test writes directly.
#pragma once

#include "assembler/asm_tables_fixture.h"

#include <QStringList>
#include <vector>

// The tables of one program whose source rows the test writes directly: the
// START line first, the rows given, then END; the def line is set as the test
// says, as the opcode-field check would leave it.
class DcDsTest : public AsmTablesTest {
protected:
    // Rows from line 1 on, START on line 0 and END after the last row. The
    // opcode of each row is the word after its first blank.
    void setProgram(const QStringList& rows, int defLine = 1)
    {
        const int end = static_cast<int>(rows.size()) + 1;
        setPrograms({{0, end}});
        setRow(0, QStringLiteral("PRG START"));
        for (int i = 0; i < rows.size(); ++i)
            setRow(i + 1, rows[i]);
        setRow(end, QStringLiteral(" END"));
        cs().DefLine[0] = defLine;
        bd().SetDefLine(0, defLine);
    }

    static void setRow(int line, const QString& row)
    {
        bd().SrcRow[line] = row;
        cs().Opcode[line] = row.section(QLatin1Char(' '), 1, 1);
        cs().Label[line] = row.section(QLatin1Char(' '), 0, 0);
    }

    // Runs check on fresh tables in English, then in Japanese.
    template <class Check> void inBothLanguages(const char* name, Check check)
    {
        for (bool english : {true, false}) {
            SCOPED_TRACE(name);
            SCOPED_TRACE(english ? "English" : "Japanese");
            resetTables();
            setEnglish(english);
            check(english);
        }
    }

    // One program whose rows are already canonical, walked as the driver does.
    void walk(const QStringList& rows)
    {
        setProgram(rows, 1);
        cs().ResetDcPerPrg();
        cs().ClearDcMryVal();
        ASSERT_EQ(cs().CkDCDS(0, &bd()), 0);
    }

    static std::vector<int> dataWords()
    {
        std::vector<int> words;
        for (int i = 0; i < cs().GetDcWordKazu(); ++i)
            words.push_back(cs().GetDcMryVal(i));
        return words;
    }

    static const QString& row(int line) { return bd().SrcRow[line]; }
    static QStringList messages() { return cs().mslMsg; }
};
