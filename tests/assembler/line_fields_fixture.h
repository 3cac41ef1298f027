// A fixture holding source rows as the intake leaves them, and the checker's messages after a pass.
#pragma once

#include "assembler/checks/line_checks_fixture.h"
#include "assembler/intake/source_rows.h"
#include "assembler/intake/take_prg_out.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// Source rows as the intake leaves them, one or more programs over them, and
// the messages and counters of the checking object after a pass.
class LineFieldsTest : public LineChecksTest {
protected:
    LineFieldsTest()
    {
        pVersionText->Reset();
        pTakePrgOut->ResetTPO();
    }
    ~LineFieldsTest() override
    {
        pVersionText->Reset();
        pTakePrgOut->ResetTPO();
    }

    // The rows, the programs by START and END line, and each program's def line
    // (its END line unless given).
    void source(const QStringList& rows, const std::vector<std::pair<int, int>>& programs,
                const std::vector<int>& defLines = {})
    {
        intake::SetRows(&bd(), rows);
        setPrograms(programs);
        for (size_t p = 0; p < programs.size(); ++p) {
            const int def = p < defLines.size() ? defLines[p] : programs[p].second;
            cs().DefLine[p] = def;
            bd().SetDefLine(static_cast<int>(p), def);
        }
    }

    static QStringList rows() { return intake::Rows(&bd()); }

    // A source file of tests/data, read as UTF-8, then extracted.
    int extractFile(const QString& name)
    {
        QFile file(QStringLiteral(VORKENTA_TEST_DATA_DIR "/") + name);
        if (!file.open(QIODevice::ReadOnly))
            return -1000;
        QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return extractLines(lines);
    }

    // Lines read, normalised and extracted as an assembly does, each program's
    // def line found as the search before the pre-pass finds it; the first
    // non-zero result of those steps, or 0.
    int extractLines(const QStringList& lines)
    {
        TakePrgOut& tpo = *pTakePrgOut;
        tpo.ResetTPO();
        tpo.FileInGuard = 0;
        if (int r = tpo.FileIn(&bd(), {lines, lines, {}}))
            return r;
        if (int r = tpo.EditSrcLines(&bd()))
            return r;
        // Findings of the extraction itself stay in its own list: the passes
        // after it run on, so that their findings show as well.
        if (int r = tpo.CkStartEndAriNasi(&bd()))
            return r;
        if (int r = tpo.CkStartEndKazu(&bd()))
            return r;
        tpo.SetPrgKazuToAll();
        tpo.SetStartEndLinesToAll();
        const QStringList all = rows();
        for (int p = 0; p < tpo.GetPrgKazu(); ++p) {
            cs().CopyStartEndFromBD(p, &bd());
            int def = cs().StartLine[p];
            while (def < cs().EndLine[p] && !all.value(def).contains(QStringLiteral(" DC")) &&
                   !all.value(def).contains(QStringLiteral(" DS")) &&
                   !all.value(def).contains(QStringLiteral(" EN")))
                ++def;
            cs().DefLine[p] = def;
        }
        return 0;
    }
};
