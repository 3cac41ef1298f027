// A main window with a source file of its own, assembled as a user does: typed text, then Assemble.
#pragma once

#include "assembler/pipeline/game.h"
#include "controller/tmainform.h"
#include "foundation/asm_setting.h"
#include "machine/comet2.h"
#include "support/quiet_form.h"
#include "support/source_lines.h"
#include "support/start_taken.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QStringList>
#include <gtest/gtest.h>

// A main window with a source file of its own, assembled the way a user does it:
// the text typed into the editor, then the Assemble command.
class AssembleCommandTest : public ::testing::Test, protected QuietForm {
protected:
    AssembleCommandTest()
    {
        form.SetFilenameAtPresent(dir.filePath(QStringLiteral("source.txt")));
        QFile file(form.GetFilenameAtPresent());
        if (file.open(QIODevice::WriteOnly))
            file.close();
        savedOptions = *pAsmSetting;
        MainForm->SetMrySetRadioGroup(0);
        MainForm->SetDSmSetRadioGroup(0);
    }
    ~AssembleCommandTest() override { *pAsmSetting = savedOptions; }

    void setLanguage(bool english)
    {
        if (english)
            form.OnMenuItemENUClick();
        else
            form.OnMenuItemJPNClick();
    }

    // The first paint again, on the editor as a start leaves it: empty and unedited, so that a
    // read that comes after the start's moment is taken, as at a start; then waits for it.
    [[nodiscard]] ::testing::AssertionResult firstPaintAgain()
    {
        form.Memo->setPlainText(QString());
        form.files().setModified(false);
        TMForm::firstPaintCount = 0;
        form.OnFormPaint();
        return waitForTheStart(form);
    }

    void assemble(const QStringList& lines)
    {
        form.Memo->setPlainText(lines.join(u'\n'));
        form.AssembleActionExecute();
    }

    // Column 1 of a message grid from row 0 up to the last non-empty row.
    static QStringList gridLines(const StringGrid* grid)
    {
        QStringList rows;
        for (int r = 0; r < grid->rowCount(); ++r)
            rows << grid->cell(1, r);
        while (!rows.isEmpty() && rows.last().isEmpty())
            rows.removeLast();
        return rows;
    }

    QStringList errorRows() const { return gridLines(MainForm->MsgErrorStrGrid); }
    QStringList messageRows() const { return gridLines(MainForm->MsgStrGrid); }

    // The 0-based editor line the selection lies on.
    int selectedLine() const { return form.Memo->textCursor().blockNumber(); }
    QString selectedText() const { return form.Memo->textCursor().selectedText(); }

    AsmSetting savedOptions;
};
